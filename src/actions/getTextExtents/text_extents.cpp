#include <string>
#include <vector>

#include <corvana/services.h>
#include <corvana/string_array.h>
#include <corvana/typography.h>

#include "bridge/frame.h"

namespace vqbuiltins {
namespace {

using namespace pf::graphics;

[[noreturn]] void rejectArgument() { mxErrMsg(mxErrorNumber::wrongArgumentType); }

/// A missing string is an empty line.
std::vector<std::u16string> extractText(const mxArray* text) {
    using namespace Talvenor::String;
    if (isNonMissingScalarText(text)) return {getText(text, true)};
    if (isString(text)) return extractText(convertStringToCellstr(text).get());
    if (!mxIsCell(text)) rejectArgument();

    std::vector<std::u16string> lines;
    for (std::size_t k = 0; k < numberOfElements(text); ++k) {
        const mxArray* line = mxGetCell(text, k);
        if (!isScalarText(line) || !mxIsChar(line)) rejectArgument();
        lines.push_back(getText(line, true));
    }
    return lines;
}

double doubleScalar(const mxArray* array) {
    if (!mxIsPlainDouble(array) || !mxIsScalar(array)) rejectArgument();
    return mxGetScalar(array);
}

FontWeight parseFontWeight(std::u16string_view text) {
    if (text != u"normal" && text != u"bold") rejectArgument();
    return text == u"bold" ? FontWeight::bold : FontWeight::normal;
}

FontAngle parseFontAngle(std::u16string_view text) {
    if (text != u"normal" && text != u"italic") rejectArgument();
    return text == u"italic" ? FontAngle::italic : FontAngle::normal;
}

}  // namespace

void getTextExtents(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    checkArgumentCounts(nlhs, 1, nrhs, 6, 6);
    const std::vector<std::u16string> lines = extractText(prhs[0]);
    const std::u16string name = getText(prhs[1], true);
    const std::u16string_view angle = getTextView(prhs[3], true);
    const std::u16string_view weight = getTextView(prhs[4], true);
    const double size = doubleScalar(prhs[2]);
    const double resolution = doubleScalar(prhs[5]);

    Size extent{0, 0};
    if (svGraphicsHasDisplay()) {
        const FontInfo font{name, size, parseFontWeight(weight), parseFontAngle(angle), resolution};
        extent = pf::graphics::getTextExtents(lines, font);
    }
    plhs[0] = matrix::create<double>({1, 2}, {extent.width, extent.height}).release();
}

}  // namespace vqbuiltins
