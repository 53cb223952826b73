#include <corvana/string_array.h>
#include <corvana/typography.h>
#include <corvana/zobj.h>

#include "bridge/frame.h"

using namespace vqbuiltins;

namespace {

vq::TextInterpreter toInterpreter(const mxArray* array) {
    const zobj::COSTypeConversion* conversion =
        zobj::COSTypeRepository::getConversion("any"_name, "corvana.graphics.datatype.TextInterpreter"_name);
    return static_cast<vq::TextInterpreter>(conversion->forward(array).code());
}

}  // namespace

void escapeInterpretedCharacters(int nlhs, ArrayPtr plhs[], int nrhs, const mxArray* prhs[]) {
    checkArgumentCounts(nlhs, 1, nrhs, 2, 2);
    const vq::TextInterpreter interpreter = toInterpreter(prhs[0]);
    std::u16string text = getText(prhs[1], true);
    vq::escapeInterpretedCharacters(text, interpreter);
    plhs[0] = mxIsChar(prhs[1]) ? createCharArray(text) : Talvenor::String::createStringArray({1, 1}, {text});
}

void texWrapper(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    checkArgumentCounts(nlhs, 3, nrhs, 1, 1);
    // Only characters can be valid: a string never is, whatever it says.
    const bool isValid =
        !Talvenor::String::isString(prhs[0]) && qzlatex::LaTeXParser().parse(mxArrayToStdString(prhs[0]));

    const auto nothing = [] { return mxCreateDoubleMatrix(0, 0); };
    if (nlhs >= 1) plhs[0] = (isValid ? mxCreateDoubleScalar(1) : nothing()).release();
    if (nlhs >= 2) plhs[1] = (isValid ? nothing() : createCharArray("invalid LaTeX syntax")).release();
    if (nlhs >= 3) plhs[2] = nothing().release();
}
