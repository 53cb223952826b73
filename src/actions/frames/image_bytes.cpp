#include <corvana/images.h>

#include "bridge/frame.h"

void vqbuiltins::convertImageBytesToCData(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    checkArgumentCounts(nlhs, 1, nrhs, 1, 1);
    if (mxGetClassID(prhs[0]) != mxClassID::uint8 || mxIsComplex(prhs[0]))
        mxErrMsg(mxErrorNumber::wrongArgumentType);
    if (nlhs != 1) return;
    gui_objects::CData colors;
    graphics::getQtInterface()->decode(colors, mxElements<std::uint8_t>(prhs[0]));
    plhs[0] = colors.convertToMxArray().release();
}
