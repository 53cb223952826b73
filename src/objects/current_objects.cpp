/*
 * Finds the current figure, axes, object and callback object, and makes a figure or axes where
 * none is current. The lookups go through the external call adapter, or through the CurrentAxes
 * and CurrentObject properties once a container or figure is known. The wrappers at the end check
 * the argument counts, call these functions and pass ownership of the results to the caller
 * through plhs.
 */
#include "objects/current_objects.h"

#include <corvana/datatypes.h>
#include <corvana/handle_table.h>
#include <corvana/interpreter.h>

#include "bridge/external_call_adapter.h"
#include "bridge/handles.h"
#include "bridge/properties.h"
#include "objects/creation_messages.h"

using corvana::Value;
using graphics::datatype::HandleOrEmpty;
using zobj::COSInterfacePtr;

namespace vqbuiltins {
namespace {

/// Null when the property holds no object.
ArrayPtr readHandle(const COSInterfacePtr& object, zobj::COSInternedBase property) {
    ArrayPtr handle = HandleOrEmpty(readProperty(object, property)).getSharedObjectCopy();
    return handle && !mxIsEmpty(handle.get()) ? std::move(handle) : nullptr;
}

ArrayPtr axesOfContainer(const mxArray* container) {
    // A container that is not an object array must be scalar to name one. Otherwise object stays
    // null, which fails the class test and raises the error.
    const bool canNameOne = omIsZOBJ(container) || mxIsScalar(container);
    const COSInterfacePtr object = canNameOne ? arrayToGraphicsObject(container) : nullptr;
    if (!isInstanceOf(object, "corvana.ui.internal.mixin.CanvasHostMixin"_name)) {
        raiseError<InvalidConvenienceArgHandle>();
    }
    ArrayPtr axes = readHandle(object, "CurrentAxes"_name);
    // The new axes get the container itself as parent, so they do not end up in whichever figure
    // is current.
    return axes ? std::move(axes) : callGateway(createAxes, {Value("Parent"), container});
}

/// Null when there is none, or when its callback has deleted it.
ArrayPtr liveCallbackObject() {
    ArrayPtr source = getExternalCallAdapter().getCallbackObject();
    if (!source || mxIsEmpty(source.get())) return nullptr;
    // An object array is judged by its first element alone.
    if (omIsZOBJ(source.get())) {
        const COSInterfacePtr object = omGetArrayElement(source.get(), 0);
        return object && !object->isDeleted() ? zobjConvertArrayToExternal(source.get()) : nullptr;
    }
    // A numeric handle is stale when no object is found for it any more. A source that is neither
    // an object nor a double is passed on unchecked.
    const bool isStale = mxIsDouble(source.get()) &&
                         !handle2pointer(mxGetScalar(source.get()), graphics_util::getContextIndex());
    return isStale ? nullptr : std::move(source);
}

}  // namespace

Crvprotected_mxArray getOrCreateCurrentFigure() {
    const COSInterfacePtr figure = getExternalCallAdapter().getCurrentFigure();
    return figure ? omCreateZOBJScalar(figure) : callGateway(createFigure, {});
}

Crvprotected_mxArray getOrCreateCurrentAxes(const Crvprotected_mxArray& container) {
    if (container) return axesOfContainer(container.get());
    const COSInterfacePtr axes = getExternalCallAdapter().getCurrentAxes();
    return axes ? omCreateZOBJScalar(axes) : callGateway(createAxes, {});
}

Crvprotected_mxArray getCurrentObject(const mxArray* figure) {
    const COSInterfacePtr object =
        figure ? omGetArrayElement(figure, 0) : getExternalCallAdapter().getCurrentFigure();
    // An object that is no figure, or no longer a valid one, leads to the empty result and not to
    // an error.
    if (isInstanceOf(object, "corvana.ui.Figure"_name) && !object->isInvalid()) {
        if (ArrayPtr current = readHandle(object, "CurrentObject"_name)) return current;
    }
    return HandleOrEmpty().getSharedObjectCopy();
}

}  // namespace vqbuiltins

using namespace vqbuiltins;

void vqGCFWrapper(int nlhs, mxArray* plhs[], int nrhs, const mxArray*[]) {
    checkArgumentCounts(nlhs, 1, nrhs, 0, 0);
    plhs[0] = getOrCreateCurrentFigure().Unprotect();
}

void vqGCAWrapper(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    checkArgumentCounts(nlhs, 1, nrhs, 0, 1);
    // The input still belongs to the caller, so it is only borrowed. Without one, the null
    // container selects the axes of the current figure.
    plhs[0] = getOrCreateCurrentAxes(Crvprotected_mxArray::borrow(nrhs == 1 ? prhs[0] : nullptr)).Unprotect();
}

void vqGCOWrapper(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    checkArgumentCounts(nlhs, 1, nrhs, 0, 1);
    // An empty argument counts as none, so [] asks for the current figure too.
    plhs[0] = getCurrentObject(nrhs == 1 && !mxIsEmpty(prhs[0]) ? prhs[0] : nullptr).Unprotect();
}

void vqGCBOWrapper(int nlhs, mxArray* plhs[], int nrhs, const mxArray*[]) {
    checkArgumentCounts(nlhs, 2, nrhs, 0, 0);
    ArrayPtr source = liveCallbackObject();
    // Takes the place of a missing or deleted source, so that plhs[0] is set in either case and
    // ancestor has an input.
    if (!source) source = omCreateZOBJEmpty("corvana.graphics.GraphicsPlaceholder"_name);
    // Ownership goes to the caller here; the ancestor call below must read plhs[0], as source is
    // null from now on.
    plhs[0] = source.release();
    if (nlhs == 2) plhs[1] = inCallForResult("ancestor", {plhs[0], Value("figure")}).release();
}
