/*
 * Defines value types that graphics properties share, and helpers that turn arrays into texts and
 * back. A parser returns the value in the form to be stored, or nullopt to refuse it, so code
 * behind a property can rely on one layout, such as a row for data vectors and limits. Besides
 * real numbers, the types for data and limits take coded arrays such as datetime or categorical
 * values and keep them coded. Sparse input to the numeric types is stored as a full array.
 */
#include "graphics/data_types.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include <corvana/coded_arrays.h>
#include <corvana/image_data.h>
#include <corvana/string_array.h>
#include <corvana/values.h>

using namespace zobj;
using namespace graphics::datatype::CompositeColorData;

namespace corvana {
namespace {

bool isData(const mxArray* array) { return isReal(array) || codingOf(array) != Coding::none; }

Value full(const mxArray* array) { return mxIsSparse(array) ? Value(mxMustBeFull(array)) : Value(array); }
// The conversion to a full array runs only for accepted input.
Parsed fullIf(bool isAccepted, const mxArray* array) {
    return isAccepted ? Parsed(COSValue(full(array))) : std::nullopt;
}

Parsed parseDataVector(const mxArray* array) {
    if (!isData(array) || !(mxIsVector(array) || mxIsEmpty(array))) return std::nullopt;
    const std::size_t count = mxGetNumberOfElements(array);
    // Columns and empty arrays become rows: 3-by-1 turns into 1-by-3, and 0-by-0 into 1-by-0. The
    // count is tested as well because an empty array can have one row and still more than two
    // dimensions.
    return COSValue(mxGetM(array) == 1 && count > 0 ? full(array) : reshaped(full(array), {1, count}));
}

Parsed parseColorList(const mxArray* array) {
    if (!mxIsNumeric(array) || !isColormapped(array)) return std::nullopt;
    // Any empty list is stored as 0-by-3, so readers find three columns even without colours.
    if (mxIsEmpty(array)) return COSValue(mxCreateDoubleMatrix(0, 3));
    // Converted to double before the check, which reads the elements as doubles. Whole numbers are
    // not scaled, so a 255 is out of range and refused.
    const Value colors = mxMustBeFullDouble(array);
    return fullIf(mxGetN(colors) == 3 && std::ranges::all_of(mxElements<double>(colors), isFraction), colors);
}

Parsed parseLimits(const mxArray* array) {
    if (!isData(array) || mxGetNumberOfElements(array) != 2) return std::nullopt;
    // Coded values are compared by their codes.
    const std::vector<double> ends = toNumbers(isReal(array) ? Value(array) : codesOf(array));
    // Categories only need two codes that are not NaN, in either order and even equal. All other
    // limits must strictly increase, so [1 1] is refused, and so is a NaN, for which the
    // comparison is false.
    const bool areUsable =
        codingOf(array) == Coding::categorical ? !std::isunordered(ends[0], ends[1]) : ends[0] < ends[1];
    if (!areUsable) return std::nullopt;
    // Real limits become a row of doubles, while coded ones keep their class and only change
    // shape.
    return COSValue(isReal(array) ? row(ends) : reshaped(array, {1, 2}));
}

}  // namespace

// A count of 3 gives [1 2 3], and 0 gives a 1-by-0 row.
Value countingRow(std::size_t count) {
    ArrayPtr numbers = mxCreateDoubleMatrix(1, count);
    const std::span<double> elements = mxMutableElements<double>(numbers.get());
    std::iota(elements.begin(), elements.end(), 1.0);
    return numbers;
}

// Nullopt means the array is not text, an empty list that it is empty. Empty characters therefore
// give no texts, not one empty text.
std::optional<std::vector<std::string>> textsOf(const mxArray* array) {
    std::vector<std::string> texts;
    if (mxIsEmpty(array)) return texts;
    if (mxIsCell(array)) {
        for (std::size_t k = 0; k < mxGetNumberOfElements(array); ++k) {
            // A missing string in a cell refuses the whole array, whereas one in a string array
            // becomes an empty text further down.
            if (!Talvenor::String::isNonMissingScalarText(mxGetCell(array, k))) return std::nullopt;
            texts.push_back(matrix::get_string(mxGetCell(array, k)));
        }
        return texts;
    }
    if (!Talvenor::String::isString(array) && !(mxIsChar(array) && mxGetDimensions(array).size() == 2))
        return std::nullopt;
    const ArrayPtr strings = Talvenor::String::mustBeString(array);
    for (const auto& text : Talvenor::String::getString(strings.get()))
        texts.push_back(fl::i18n::to_string(text.value_or(u"")));
    return texts;
}

// No texts give a 0-by-1 cell array.
Value textColumn(const std::vector<std::string>& texts) {
    return reshaped(cell(std::vector<Value>(texts.begin(), texts.end())), {texts.size(), 1});
}

COSDataTypePtr types::dataVector() {
    return define("corvana.graphics.datatype.DataVector",
                  "a vector of real numbers, or of datetime, duration or categorical values",
                  parseDataVector);
}

COSDataTypePtr types::dataMatrix() {
    return define("corvana.graphics.datatype.DataMatrix",
                  "a matrix of real numbers, or of datetime, duration or categorical values",
                  [](const mxArray* array) {
                      return fullIf(isData(array) && mxGetDimensions(array).size() == 2, array);
                  });
}

COSDataTypePtr types::realArray() {
    return define("corvana.graphics.datatype.RealArray", "an array of real numbers",
                  [](const mxArray* array) { return fullIf(isReal(array), array); });
}

COSDataTypePtr types::colorData() {
    return define(
        "corvana.graphics.datatype.CompositeColorData",
        "a matrix of real numbers, or three such planes of red, green and blue",
        [](const mxArray* array) { return fullIf(isColormapped(array) || isTruecolor(array), array); });
}

COSDataTypePtr types::colorList() {
    return define("corvana.graphics.datatype.ColorList", "rows of three numbers from 0 to 1", parseColorList);
}

COSDataTypePtr types::limits() {
    return define("corvana.graphics.datatype.Limits", "two values, of which the second is the greater",
                  parseLimits);
}

// The order fixes the codes, and primitiveLineStyles in world_primitives.cpp is indexed by them,
// so a style added or moved here needs the same change there.
COSDataTypePtr types::lineStyle() {
    return enumeration("corvana.graphics.datatype.LineStyle", {"-", "--", ":", "-.", "none"});
}

COSDataTypePtr types::marker() {
    return enumeration("corvana.graphics.datatype.MarkerStyle",
                       {"+", "o", "*", ".", "x", "square", "diamond", "^", "v", ">", "<", "pentagram",
                        "hexagram", "_", "|", "none"});
}

COSDataTypePtr types::textInterpreter() {
    return enumeration("corvana.graphics.datatype.TextInterpreter", {"none", "tex", "latex"});
}

COSDataTypePtr types::fraction() {
    return numberWhere("corvana.graphics.datatype.Fraction", "a number from 0 to 1", isFraction);
}

COSDataTypePtr types::positiveInteger() {
    // Up to 2 to the power of 53 a double holds every whole number exactly. NaN fails the first
    // comparison, infinity the second, and 2.5 differs from its floor of 2.
    return numberWhere(
        "corvana.graphics.datatype.PositiveInteger", "a whole number from 1 on",
        [](double number) { return number >= 1 && number <= 0x1p53 && number == std::floor(number); });
}

}  // namespace corvana
