// get and set. They find out what kind of handle they were given and hand the call to its class.
#include <vector>

#include <corvana/interpreter.h>

#include "bridge/frame.h"
#include "bridge/handles.h"
#include "bridge/legacy_root.h"

using corvana::Value;

namespace vqbuiltins {
namespace {

using GetMethodUnknown = Message<"CORVANA:graphics", "GetMethodUnknown", Text>;
using GetMethodFailed = Message<"CORVANA:graphics", "GetMethodFailed", Text>;
using SetMethodUnknown = Message<"CORVANA:graphics", "SetMethodUnknown", Text>;
using SetMethodFailed = Message<"CORVANA:graphics", "SetMethodFailed", Text>;
using InvalidArgGet = Message<"CORVANA:system", "invalidArgGet">;
using BadHandleType = Message<"CORVANA:set", "BadHandleType">;
using BadHandle1 = Message<"CORVANA:get", "BadHandle1">;
using BadHandle2 = Message<"CORVANA:get", "BadHandle2">;
using InvalidHandle = Message<"CORVANA:class", "InvalidHandle">;

/// What the host raises for an array that it cannot convert to double.
constexpr std::string_view hostNotConvertible = "CORVANA:invalidConversion";

/// A call of get or set, without its handle.
struct Request {
    // Also the name of the host function in callHostGetSet, so both routes ask for the same
    // operation.
    zobj::COSInternedBase method() const { return isSet ? "set"_name : "get"_name; }

    // Chooses the method and the set of error messages; the rest of the request is treated alike
    // for get and set.
    bool isSet;
    int nlhs;
    mxArray** plhs;
    Arguments arguments;
};

/// Answers the host's success flag.
bool callMethod(const Request& request, const mxArray* target) {
    // The method is looked up in the target's own class. raiseError does not return, so no path
    // runs off the end without an answer.
    const corvana::Method* method = findMethod(target, request.method());
    if (method) return invokeMethod(*method, target, request.nlhs, request.plhs, request.arguments);
    if (request.isSet) raiseError<SetMethodUnknown>(mxGetClassName(target));
    raiseError<GetMethodUnknown>(mxGetClassName(target));
}

// Turns a false success flag into an error that names the class. The other callers of callMethod
// ignore the flag.
void getSetObjects(const Request& request, const mxArray* objects) {
    if (callMethod(request, objects)) return;
    if (request.isSet) raiseError<SetMethodFailed>(mxGetClassName(objects));
    raiseError<GetMethodFailed>(mxGetClassName(objects));
}

ArrayPtr callHandleFunction(const mxArray* handle) {
    return inCallForResult("builtin", {Value("handle"), handle});
}

// Replaces the host's own error by InvalidHandle, so a stale number is reported as a bad handle.
// Exceptions of other types pass through.
ArrayPtr makeHandleObject(const mxArray* handle) {
    try {
        return callHandleFunction(handle);
    } catch (const UserException&) {
        throwError<InvalidHandle>();
    }
}

void callHostGetSet(const Request& request, const mxArray* handleObject) {
    // The handle object goes first, as in get(h, name), and the arguments follow in their order.
    std::vector<const mxArray*> inputs{handleObject};
    for (const mxArray* argument : request.arguments) inputs.push_back(argument);
    inCallFcn(request.nlhs, request.plhs, checkedSizeToInt(inputs.size()), inputs.data(),
              request.method().text());
}

/// Whether the host's conversion to double gives an array. One that it cannot make (a string, a time or a
/// category) gives none rather than the host's own error, so that such a handle is reported as bad.
bool convertsToDouble(const mxArray* handle) {
    try {
        return mxMustBe(handle, mxClassID::float64) != nullptr;
    } catch (const UserException& error) {
        // Only this identifier means that the class cannot be converted. Any other error is a real
        // failure and goes on to the caller.
        if (error.errorIdentifier() != hostNotConvertible) throw;
        return false;
    }
}

// The last resort for handles that no newer route took. Only older handle arrays and full doubles
// can succeed; for the rest the conversion merely selects the error. A sparse double, for
// instance, is not passed to the host, and a string ends in BadHandle1.
void legacyGetSet(const Request& request, const mxArray* handle) {
    if (isOlderHandleArray(handle)) {
        callMethod(request, handle);
    } else if (mxIsDouble(handle) && !mxIsSparse(handle)) {
        callHostGetSet(request, makeHandleObject(handle).get());
    } else if (convertsToDouble(handle)) {
        raiseError<BadHandle2>();
    } else {
        raiseError<BadHandle1>();
    }
}

// Tries the numbers as graphics objects first. If they are none, or their class lacks the method,
// the original numbers go to legacyGetSet, which reports the error if that fails too.
void getSetNumericHandles(const Request& request, const mxArray* handles) {
    const ArrayPtr objects = asGraphicsObject(handles) ? doubleHandlesToObjects(handles) : nullptr;
    const corvana::Method* method = objects ? findMethod(objects.get(), request.method()) : nullptr;
    if (!method) return legacyGetSet(request, handles);
    invokeMethod(*method, objects.get(), request.nlhs, request.plhs, request.arguments);
}

/// Null when nothing is to be stored.
ArrayPtr getOfEmptyHandle(const Request& request, const mxArray* handle) {
    if (request.arguments.empty()) {
        // With no output requested, an empty handle gives nothing at all, except that an empty
        // cell array still gives a 0-by-0 double.
        return request.nlhs >= 1 || mxIsCell(handle) ? mxCreateDoubleMatrix(0, 0) : nullptr;
    }
    const mxArray* names = request.arguments.front();
    // Two names in a cell array with [] as the handle give a 0-by-1 cell array. An empty list of
    // names, or an empty cell array as the handle, gives 0-by-0.
    if (mxIsCell(names)) return mxCreateCellMatrix(0, mxIsEmpty(names) || mxIsCell(handle) ? 0 : 1);
    if (!mxIsChar(names)) raiseError<InvalidArgGet>();
    return mxCreateDoubleMatrix(0, 0);
}

// Looks at the first argument only and ignores case: "ActionPerformedCallback" matches, "Visible"
// does not. No argument, or one without text, gives false.
bool namesCallback(Arguments arguments) {
    const std::optional<std::string> name =
        arguments.empty() ? std::nullopt : mxArrayToString(arguments.front());
    return name && utLowerCase(*name).find("callback") != std::string::npos;
}

void setJavaObject(const Request& request, const mxArray* object) {
    const Value function("handle");
    const Value option("callbackProperties");
    // Always prepared, but passed on only when the property names a callback: the input count
    // below is then 3 instead of 2.
    const mxArray* const inputs[] = {function, object, option};
    corvana::Outputs<> handleObject;
    // Callers may rely on the silence when the object cannot be made a handle.
    if (inCallFcnWithTrap(1, handleObject.slots(), namesCallback(request.arguments) ? 3 : 2, inputs,
                          "builtin") != 0)
        return;
    callMethod(request, handleObject[0]);
}

}  // namespace
}  // namespace vqbuiltins

using namespace vqbuiltins;

// The order of the tests matters. Emptiness comes first, so an empty array of any class, objects
// included, is answered without a method call. Doubles are then tried as the root before they are
// treated as general handles, and whatever is left goes to legacyGetSet.
void vqGetWrapper(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    checkArgumentCounts(nlhs, 1, nrhs, 1, 2);
    const mxArray* handle = prhs[0];
    const Request request{false, nlhs, plhs, argumentsOf(nrhs, prhs).subspan(1)};
    if (mxIsEmpty(handle)) {
        plhs[0] = getOfEmptyHandle(request, handle).release();
    } else if (omIsZOBJ(handle)) {
        getSetObjects(request, handle);
    } else if (mxIsDouble(handle)) {
        // The root is asked only when a property name is given. A null answer means that this
        // route does not apply, and the call goes on as for any number.
        plhs[0] = nrhs == 2 ? getLegacyRootProperty(handle, prhs[1]).release() : nullptr;
        if (!plhs[0]) getSetNumericHandles(request, handle);
    } else if (mxIsA(handle, "java")) {
        // The temporary handle object lives until the method has returned.
        callMethod(request, callHandleFunction(handle).get());
    } else {
        legacyGetSet(request, handle);
    }
}

// Takes the same steps as vqGetWrapper with any number of arguments. They differ in the answer for
// an empty handle and in how Java objects are treated.
void vqSetWrapper(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    checkArgumentCounts(nlhs, 1, nrhs, 1, unlimited);
    const mxArray* handle = prhs[0];
    const Request request{true, nlhs, plhs, argumentsOf(nrhs, prhs).subspan(1)};
    if (mxIsEmpty(handle)) {
        // A single text after an empty handle is an error, whereas a name with a value is accepted
        // and changes nothing.
        if (nrhs == 2 && mxIsChar(prhs[1])) raiseError<BadHandleType>();
        if (nlhs >= 1) plhs[0] = mxCreateDoubleMatrix(0, 0).release();
    } else if (omIsZOBJ(handle)) {
        getSetObjects(request, handle);
    } else if (mxIsDouble(handle)) {
        // The root is tried only for exactly one name and value. With two pairs, nrhs is 5 and the
        // call goes straight on to the general route.
        if (nrhs != 3 || !setLegacyRootProperty(handle, prhs[1], prhs[2]))
            getSetNumericHandles(request, handle);
    } else if (mxIsA(handle, "java")) {
        setJavaObject(request, handle);
    } else {
        legacyGetSet(request, handle);
    }
}
