/*
 * Implements the shared helpers that call the library's own gateways and read texts out of host
 * arrays. The strict readers throw for what is not a text, while nameText turns it into an empty
 * one.
 */
#include "bridge/frame.h"

#include <corvana/string_array.h>

namespace vqbuiltins {

ArrayPtr callGateway(Gateway& gateway, mxInputs inputs) {
    corvana::Outputs<> output;
    // The inputs are only borrowed. The const_cast merely fits the pointer type of the gateway's
    // signature.
    gateway(1, output.slots(), checkedSizeToInt(inputs.size()), const_cast<const mxArray**>(inputs.data()));
    return output.take();
}

int checkedSizeToInt(std::size_t size) {
    if (!std::in_range<int>(size)) throwError<P64BitSize>();
    return static_cast<int>(size);
}

zobj::COSInternedBase internNameIfNotEmpty(std::string_view text) {
    return text.empty() ? zobj::COSInternedBase() : internName(text);
}

std::u16string_view getTextView(const mxArray* array, bool rowOnly) {
    if (array && mxIsChar(array)) {
        const std::span<const std::size_t> size = mxGetDimensions(array);
        // Takes 1-by-5, 1-by-0 and 0-by-0, but not 0-by-5, 3-by-1 or an array of three dimensions.
        // With `rowOnly` these others reach the throw at the end.
        const bool isRow = size.size() == 2 && (size[0] == 1 || (size[0] == 0 && size[1] == 0));
        if (isRow || !rowOnly) {
            // A character matrix is read in the order of its elements in memory, not row by row.
            const std::span<const char16_t> characters = mxElements<char16_t>(array);
            return {characters.data(), characters.size()};
        }
    } else if (Talvenor::String::isString(array) && mxIsScalar(array)) {
        const Talvenor::String::Element& element = Talvenor::String::getString(array).front();
        if (!element) throwMissingNotSupported();
        return *element;
    }
    throwError<MustBeStringScalarOrCharacterVector>();
}

std::u16string stringScalarText(const mxArray* array) {
    const std::span<const Talvenor::String::Element> elements = Talvenor::String::getString(array);
    // This test has to come before front(), which is undefined on an empty span.
    if (elements.empty()) return {};
    if (!elements.front()) throwMissingNotSupported();
    return *elements.front();
}

std::string nameText(const mxArray* array) {
    if (Talvenor::String::isString(array)) return fl::i18n::to_string(stringScalarText(array));
    return mxArrayToString(array).value_or("");
}

}  // namespace vqbuiltins
