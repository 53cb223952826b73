#include <corvana/grids.h>

#include "bridge/frame.h"

using namespace vqbuiltins;

namespace {

using InvalidXData = Message<"CORVANA:convertXYZToFaceVertex", "InvalidXData">;
using InvalidYData = Message<"CORVANA:convertXYZToFaceVertex", "InvalidYData">;
using InvalidZData = Message<"CORVANA:convertXYZToFaceVertex", "InvalidZData">;

}  // namespace

void convertXYZToFaceVertex(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    checkArgumentCounts(nlhs, 2, nrhs, 2, 3);
    const ArrayPtr flat = nrhs == 2 ? mxCreateDoubleMatrix(mxGetM(prhs[0]), mxGetN(prhs[0])) : nullptr;

    gui_objects::FaceVertexDescriptor mesh{mxCreateDoubleMatrix(0, 0), mxCreateDoubleMatrix(0, 3)};
    if (!convert_XYZ_to_FaceVertex(mesh, prhs[0], 0)) raiseError<InvalidXData>();
    if (!convert_XYZ_to_FaceVertex(mesh, prhs[1], 1)) raiseError<InvalidYData>();
    if (!convert_XYZ_to_FaceVertex(mesh, flat ? flat.get() : prhs[2], 2)) raiseError<InvalidZData>();

    plhs[0] = mesh.vertices.release();
    if (nlhs == 2) plhs[1] = mesh.faces.release();
}
