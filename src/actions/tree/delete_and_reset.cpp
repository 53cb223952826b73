// delete, vqclose and reset for numeric handles. Objects reach their own methods of those names directly.
#include <algorithm>

#include <corvana/interpreter.h>
#include <corvana/yorr.h>

#include "bridge/frame.h"
#include "bridge/handle_tests.h"
#include "bridge/handles.h"

using namespace vqbuiltins;
using zobj::COSInterfacePtr;

namespace {

using SparseArgs = Message<"CORVANA:vq:g_object", "sparseArgs">;
using CannotDelete = Message<"CORVANA:vq:yorr_interface", "CannotDelete", Text>;
using InvalidInput = Message<"CORVANA:reset", "InvalidInput">;
using InvalidHandle = Message<"CORVANA:reset", "InvalidHandle">;
using DestroyedHandle = Message<"CORVANA:reset", "DestroyedHandle">;
using InvalidMethod = Message<"CORVANA:reset", "InvalidMethod">;

// The try covers the whole body, so a failure while reading the handles is reported in the same
// way as one while destroying. Objects destroyed before the failing one stay destroyed.
void destroyOlderObjects(const mxArray* handles) try {
    for (const YRInterfaceRef& object : YRInterfaceVectorType::fromArray(handles)) {
        if (object) object->destroy();
    }
} catch (const yorr::Exception& error) {
    raiseError<CannotDelete>(error.getTempStaticMessage());
}

void resetObject(const mxArray* handle) {
    if (!mxIsDouble(handle) || !mxIsScalar(handle)) raiseError<InvalidInput>();
    const COSInterfacePtr object = objectForHandle(mxGetScalar(handle));
    if (!object) raiseError<InvalidHandle>();
    // Tested before the deleted state, so a reset that arrives while the object is being torn down
    // does nothing instead of raising.
    if (object->isBeingDeleted()) return;
    if (object->isDeleted()) raiseError<DestroyedHandle>();

    // Interrupts stay off until the function returns, which covers the method call itself.
    const utInterruptMode uninterrupted(utInterruptMode::off);
    const corvana::Method* reset = object->getClass().findMethod("reset"_name);
    if (!reset) raiseError<InvalidMethod>();
    reset->invoke(0, nullptr, {corvana::Value(object)});
}

}  // namespace

void vqDeleteWrapper(int nlhs, mxArray*[], int nrhs, const mxArray* prhs[]) {
    checkArgumentCounts(nlhs, 0, nrhs, 1, unlimited);
    const Arguments args = argumentsOf(nrhs, prhs);
    // All arguments are tested before the first deletion, so a sparse last argument leaves the
    // objects of the earlier ones alive.
    if (std::ranges::any_of(args, mxIsSparse)) raiseError<SparseArgs>();
    for (const mxArray* handles : args) {
        ArrayPtr objects = doubleHandlesToObjects(handles);
        // An empty conversion sends the whole argument to the older object system. Each argument
        // is decided separately, so one call may mix both kinds.
        if (mxIsEmpty(objects.get())) {
            destroyOlderObjects(handles);
        } else {
            callArrayMethod(std::move(objects), "delete"_name, 0, nullptr, {});
        }
    }
}

void vqCloseWrapper(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    checkArgumentCounts(nlhs, 1, nrhs, 1, 1);
    if (!isLiveGraphicsArray(prhs[0])) throwInvalidArrayError();
    const COSInterfacePtr figure = doubleToGraphicsObject(prhs[0]);
    // A live graphics object that is no figure gets the same error as a dead handle.
    if (!isInstanceOf(figure, "corvana.ui.Figure"_name)) throwInvalidArrayError();
    callObjectMethod(figure, "vqclose"_name, nlhs, plhs, {});
}

void resetWrapper(int nlhs, mxArray*[], int nrhs, const mxArray* prhs[]) {
    checkArgumentCounts(nlhs, 0, nrhs, 1, 1);
    // An empty array is accepted and does nothing, as there is no object to reset.
    if (mxIsEmpty(prhs[0])) return;
    if (!containsLiveGraphicsHandle(prhs[0])) throwInvalidArrayError();
    // The liveness test does not limit the size; an array of several handles that passes it is
    // refused in resetObject as invalid input.
    resetObject(prhs[0]);
}
