/*
 * Turns numeric handles into graphics objects and calls methods on objects. A number goes through
 * the host's conversion from double to object; null means that it names nothing or that the host
 * has no such conversion. The lookups do not test whether the object is deleted, so a caller that
 * needs a live one must, as double2zobj does. callObjectMethod wraps its object in an array and
 * leaves the rest to callArrayMethod.
 */
#include "bridge/handles.h"

#include <corvana/datatypes.h>
#include <corvana/interpreter.h>

#include "bridge/frame.h"

namespace vqbuiltins {
namespace {

using MethodCallFailed = Message<"CORVANA:vqbuiltins", "MethodCallFailed">;

bool hasRealDoubles(const mxArray* array) {
    // The test for emptiness guards the callers' reads: mxGetScalar needs a first element.
    return mxIsDouble(array) && !mxIsComplex(array) && !mxIsEmpty(array);
}

ArrayPtr noObjects() { return omCreateZOBJEmpty("handle"_name); }

}  // namespace

const zobj::COSTypeConversion* handleConversion() {
    return zobj::COSTypeRepository::getConversion("double"_name,
                                                  "corvana.graphics.datatype.COSInterface"_name);
}

zobj::COSInterface* objectForHandle(double handle) {
    const zobj::COSTypeConversion* conversion = handleConversion();
    return conversion ? conversion->objectFor(handle) : nullptr;
}

zobj::COSInterface* doubleToGraphicsObject(const mxArray* array) {
    return hasRealDoubles(array) ? objectForHandle(mxGetScalar(array)) : nullptr;
}

zobj::COSInterface* asGraphicsObject(const mxArray* array) {
    zobj::COSInterface* object = doubleToGraphicsObject(array);
    if (!object || object->isA("corvana.graphics.Graphics"_name)) return object;
    // The host may supply no such test; an object outside the Graphics class then gives null.
    const auto isBlockDiagramObject = graphics::datatype::getIsCOSIDerivedFromPondrelObjectFcn();
    return isBlockDiagramObject && isBlockDiagramObject(object) ? object : nullptr;
}

zobj::COSInterfacePtr arrayToGraphicsObject(const mxArray* array) {
    if (!array || mxIsEmpty(array)) return {};
    // Unlike doubleToGraphicsObject, this takes complex doubles too and uses the real part.
    return mxIsDouble(array) ? objectForHandle(mxGetScalar(array)) : omGetArrayElement(array, 0);
}

ArrayPtr doubleHandlesToObjects(const mxArray* array) {
    const zobj::COSTypeConversion* conversion = handleConversion();
    if (!hasRealDoubles(array) || !conversion) return noObjects();

    const std::size_t count = numberOfElements(array);
    ArrayPtr objects = omCreateZOBJMatrix(count, 1, "corvana.mixin.Heterogeneous"_name);
    for (std::size_t k = 0; k < count; ++k) {
        // One unknown number discards the whole result: if the second of three handles names
        // nothing, the caller gets an empty array, not two objects.
        zobj::COSInterface* object = conversion->objectFor(mxGetNumber(array, k).real());
        if (!object) return noObjects();
        omSetArrayElement(objects.get(), k, object);
    }
    omSetClassOfHeterogeneousArray(objects.get());
    return objects;
}

bool isOlderHandleArray(const mxArray* array) { return mxGetSubclass(array) == "handle"; }

bool isHandleLike(const mxArray* array) {
    if (!array) return false;
    if (omIsZOBJ(array) || mxIsA(array, "java") || isOlderHandleArray(array)) return true;
    // Only what the tests above leave open, such as a number, costs a call into the interpreter.
    // Any answer but a single logical true counts as no.
    corvana::Outputs<> answer;
    inCallFcn(0, answer.slots(), 1, &array, "isvqhandle");
    return mxIsLogicalScalarTrue(answer[0]);
}

void callObjectMethod(const zobj::COSInterfacePtr& object, zobj::COSInternedBase method, int nlhs,
                      mxArray** plhs, mxInputs inputs) {
    callArrayMethod(object ? omCreateZOBJScalar(object) : nullptr, method, nlhs, plhs, inputs);
}

void callArrayMethod(ArrayPtr objects, zobj::COSInternedBase method, int nlhs, mxArray** plhs,
                     mxInputs inputs) {
    // A null array must not reach findMethod; it raises the same error as an unknown method.
    const corvana::Method* found = objects ? findMethod(objects.get(), method) : nullptr;
    if (!found) raiseError<MethodCallFailed>();
    invokeMethod(*found, objects.get(), nlhs, plhs, inputs);
}

}  // namespace vqbuiltins

void double2zobj(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    using namespace vqbuiltins;
    checkArgumentCounts(nlhs, 1, nrhs, 1, 1);
    zobj::COSInterface* object = doubleToGraphicsObject(prhs[0]);
    plhs[0] = (object && !object->isDeleted() ? omCreateZOBJScalar(object) : noObjects()).release();
}
