// String arrays: opaque arrays of texts, any of which may be missing.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include <corvana/array.h>

namespace Talvenor::String {

/// One element; nothing when it is missing.
using Element = std::optional<std::u16string>;

/// These three accept null. Scalar text is a character row, a 0-by-0 character array or a single string.
bool isString(const mxArray* array);
bool isScalarText(const mxArray* array);
bool isNonMissingScalarText(const mxArray* array);

/// The elements, valid while the array lives. Raises for an array of another class.
std::span<const Element> getString(const mxArray* array);

/// There must be as many elements as the dimensions ask for.
ArrayPtr createStringArray(mxDimensions dimensions, std::vector<Element> elements);

/// A string array from strings, from the rows of a character array or from a cell array of character rows.
ArrayPtr mustBeString(const mxArray* array);

/// A cell array of character arrays with the same dimensions; a missing string gives an empty text.
ArrayPtr convertStringToCellstr(const mxArray* array);

}  // namespace Talvenor::String

namespace matrix {

/// The text of non-missing scalar text; raises for anything else, null included.
std::string get_string(const mxArray* array);

}  // namespace matrix

namespace graphics::datatype::utils {

inline std::string getStdStringFromTextMxArray(const mxArray* array) { return matrix::get_string(array); }

/// A single string as a character array, other strings as a cell array of them, any other array as it is.
ArrayPtr qzStringToMxArray(const mxArray* array);

}  // namespace graphics::datatype::utils
