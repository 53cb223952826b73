// The property types of axes and of the objects in them. Those for data neither copy nor scan a full array.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "graphics/types.h"

namespace corvana {

/// Numbers without an imaginary part, or logical values. Accepts null.
inline bool isReal(const mxArray* array) {
    return array && (mxIsNumeric(array) || mxIsLogical(array)) && !mxIsComplex(array);
}

/// The row 1, 2, ..., count.
Value countingRow(std::size_t count);

/// The rows of a character array, or the texts of a cell or string array; nothing for any other array.
std::optional<std::vector<std::string>> textsOf(const mxArray* array);
/// The texts as a column of cells.
Value textColumn(const std::vector<std::string>& texts);

}  // namespace corvana

namespace corvana::types {

/// Real numbers, logical values, or datetime, duration or categorical data: as a row; as a matrix.
zobj::COSDataTypePtr dataVector();
zobj::COSDataTypePtr dataMatrix();
/// Real numbers or logical values, in any shape.
zobj::COSDataTypePtr realArray();
/// A matrix of colormap values, or three planes of red, green and blue.
zobj::COSDataTypePtr colorData();
/// Rows of red, green and blue from 0 to 1, as doubles; there may be none.
zobj::COSDataTypePtr colorList();
/// Two ascending numbers, times or durations, or two categories.
zobj::COSDataTypePtr limits();

zobj::COSDataTypePtr lineStyle();
zobj::COSDataTypePtr marker();
zobj::COSDataTypePtr textInterpreter();
/// A number from 0 to 1.
zobj::COSDataTypePtr fraction();
/// A whole number from 1 on.
zobj::COSDataTypePtr positiveInteger();

}  // namespace corvana::types
