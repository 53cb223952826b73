// Arrays to bytes and back. The format and its validation are the host's.
#include <corvana/serialization.h>

#include "bridge/frame.h"

using namespace vqbuiltins;

namespace {

using NotOneStream = Message<"CORVANA:scribe:getarrayfrombytestream", "invalidinput">;
using NotBytes = Message<"CORVANA:scribe:getarrayfrombytestream", "invalidclass">;
using NotOneArray = Message<"CORVANA:scribe:getbytestreamfromarray", "invalidinput">;

}  // namespace

void getArrayFromByteStreamWrapper(int, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    // The count comes first because prhs[0] is there only with an argument; the class comes next
    // because the elements are read as raw bytes below.
    if (nrhs != 1) raiseError<NotOneStream>();
    if (mxGetClassID(prhs[0]) != mxClassID::uint8) raiseError<NotBytes>();
    // release() gives up ownership, since the raw pointer in plhs leaves the result to the caller.
    plhs[0] = mxDeserialize(mxBytes(prhs[0]).first(numberOfElements(prhs[0]))).release();
}

void getByteStreamFromArrayWrapper(int, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    if (nrhs != 1) raiseError<NotOneArray>();
    plhs[0] = mxSerialize(prhs[0]).release();
}
