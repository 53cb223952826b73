/*
 * Keeps string arrays as opaque arrays whose contents object holds a StringArray, and converts
 * between them and the other forms of text. Arrays come into being in createStringArray(), which
 * ties the element count to the dimensions, and the elements are read back through getString(),
 * which the other functions call once isString() has held. mustBeString() turns character and cell
 * arrays into string arrays, convertStringToCellstr() goes the other way, and matrix::get_string()
 * reduces one text of either kind to UTF-8.
 */
#include <corvana/errors.h>
#include <corvana/string_array.h>
#include <corvana/string_container.h>

#include "array/contents.h"

using namespace corvana;

namespace Talvenor::String {
namespace {

struct StringContents final : Contents {
    static constexpr std::string_view description = "a string array";

    explicit StringContents(StringArray given) : Contents(HoldingNoArrays()), strings(std::move(given)) {}

    Contents* clone() const override { return new StringContents(*this); }
    // Compares the elements but not the shape. The cast is unchecked, so `other` must hold strings
    // too.
    bool equals(const Contents& other, bool) const override {
        return strings.getVariant() == static_cast<const StringContents&>(other).strings.getVariant();
    }
    std::string_view className() const override { return "string"; }

    /// In the shape that they were made with; an array that shares them may have another.
    StringArray strings;
};

// Accepts 1-by-n, including 1-by-0, and the 0-by-0 of an empty text. A 0-by-3 array, a character
// matrix or a null pointer is refused.
bool isCharacterRow(const mxArray* array) {
    if (!array || !mxIsChar(array) || mxGetDimensions(array).size() != 2) return false;
    return mxGetM(array) == 1 || (mxGetM(array) == 0 && mxGetN(array) == 0);
}

std::u16string rowText(const mxArray* characters, std::size_t row) {
    const std::span<const char16_t> all = mxElements<char16_t>(characters);
    std::u16string text;
    // Elements lie column by column, so a row is read in steps of the row count: row 1 of a 2-by-3
    // array takes elements 1, 3 and 5.
    for (std::size_t k = row; k < all.size(); k += mxGetM(characters)) text += all[k];
    return text;
}

[[noreturn]] void failNotText() {
    fail("CORVANA:string:MustBeText",
         "The value must be a string array, a character array or a cell array of character vectors.");
}

}  // namespace

bool isString(const mxArray* array) { return contentsIf<StringContents>(array) != nullptr; }

bool isScalarText(const mxArray* array) {
    return isCharacterRow(array) || (isString(array) && mxIsScalar(array));
}

bool isNonMissingScalarText(const mxArray* array) {
    // The class is tested first because getString() applies only to string arrays.
    return isScalarText(array) && (mxIsChar(array) || getString(array).front().has_value());
}

std::span<const Element> getString(const mxArray* array) {
    return contentsOf<StringContents>(array).strings.getVariant();
}

ArrayPtr createStringArray(StringArray strings) {
    if (checkedProduct(strings.getDimensionsSpan()) != strings.getNumberOfElements()) {
        fail("CORVANA:array:ElementCount", "The strings do not fit the dimensions.");
    }
    auto* contents = new StringContents(std::move(strings));
    // `strings` has been moved from by now, so the dimensions come from the contents.
    return makeArray(mxClassID::opaque, contents->strings.getDimensionsSpan(), contents);
}

ArrayPtr createStringArray(mxDimensions dimensions, std::vector<Element> elements) {
    return createStringArray(StringArray(dimensions, {std::move(elements)}));
}

ArrayPtr mustBeString(const mxArray* array) {
    if (isString(array)) return mxCreateSharedDataCopy(array);
    if (mxIsChar(array)) {
        StringArray column;
        // An empty character array gives one empty string, not an empty string array.
        const std::size_t rows = mxIsEmpty(array) ? 1 : mxGetM(array);
        for (std::size_t row = 0; row < rows; ++row) column.push_back(rowText(array, row));
        return createStringArray(std::move(column));
    }
    if (!mxIsCell(array)) failNotText();
    std::vector<Element> elements;
    for (std::size_t k = 0; k < mxGetNumberOfElements(array); ++k) {
        // An unset cell fails here as well, since a null pointer is no character row.
        if (!isCharacterRow(mxGetCell(array, k))) failNotText();
        elements.emplace_back(rowText(mxGetCell(array, k), 0));
    }
    return createStringArray(mxGetDimensions(array), std::move(elements));
}

ArrayPtr convertStringToCellstr(const mxArray* array) {
    const std::span<const Element> elements = getString(array);
    ArrayPtr cells = mxCreateCellArray(mxGetDimensions(array));
    for (std::size_t k = 0; k < elements.size(); ++k) {
        // A missing string and an empty one both end up as empty text.
        mxSetCell(cells.get(), k, mxCreateString_UTF16(elements[k].value_or(u"")));
    }
    return cells;
}

}  // namespace Talvenor::String

std::string matrix::get_string(const mxArray* array) {
    if (!Talvenor::String::isNonMissingScalarText(array)) {
        fail("CORVANA:string:MustBeScalarText", "The value must be a character vector or a single string.");
    }
    // The check above has ruled out a missing string, so the element can be dereferenced.
    return mxIsChar(array) ? mxArrayToStdString(array)
                           : fl::i18n::to_string(*Talvenor::String::getString(array)[0]);
}

ArrayPtr graphics::datatype::utils::qzStringToMxArray(const mxArray* array) {
    using namespace Talvenor::String;
    if (!isString(array)) return mxCreateSharedDataCopy(array);
    return mxIsScalar(array) ? mxCreateString_UTF16(getString(array)[0].value_or(u""))
                             : convertStringToCellstr(array);
}
