// addlistener for the sources that have no such method: numeric handles, older handles and Java objects.
#include <corvana/interpreter.h>

#include "actions/events/listener_arguments.h"
#include "actions/events/older_listeners.h"
#include "bridge/external_call_adapter.h"
#include "bridge/handles.h"

namespace vqbuiltins {
namespace {

using InvalidJavaArgumentCount = Message<"CORVANA:vqbuiltins", "AddlistenerInvalidInputArgsJava">;
using InvalidSourceKind = Message<"CORVANA:vqbuiltins", "AddlistenerInvalidInputFirstArg">;
using SeveralNumericHandles = Message<"CORVANA:vqbuiltins", "AddlistenerInvalidInputVectorVQHandles">;
using NumberNamesNoObject = Message<"CORVANA:vqbuiltins", "AddlistenerInvalidInput">;

// Runs after checkListenerArgumentCount, so any input count other than three is four, the property
// form.
ArrayPtr addNumericHandleListener(Arguments inputs) {
    const ArrayPtr object = getExternalCallAdapter().double2zobj(inputs[0]);
    // A number that names no object is reported before the other arguments are looked at.
    if (!object || mxIsEmpty(object.get())) throwListenerError<NumberNamesNoObject>(invalidListenerInput);

    if (inputs.size() == 3) {
        const EventListenerArgs args = parseEventListenerArgs(inputs);
        return getExternalCallAdapter().addlistener(
            {object.get(), createCharArray(args.eventName).get(), args.callback});
    }
    const PropertyListenerArgs args = parsePropertyListenerArgs(inputs);
    // A cell array of names is passed on as it came, while a single name becomes a new character
    // array. The local keeps either one available until the adapter call below has returned.
    const corvana::Value names =
        args.propertyNames ? corvana::Value(args.propertyNames) : createCharArray(args.propertyName);
    return getExternalCallAdapter().addlistener(
        {object.get(), names, createCharArray(args.eventName).get(), args.callback});
}

/// Null for the object alone, which only lists its events.
ArrayPtr addJavaListener(Arguments inputs) {
    constexpr std::string_view function = "uitools/uitools/private/javaaddlistener";
    if (inputs.size() == 3) return inCallForResult(function, inputs);
    // One input lists events and three create a listener, so two or four inputs end here.
    if (inputs.size() != 1)
        throwListenerError<InvalidJavaArgumentCount>("CORVANA:addlistener:invalidNumberOfArgs");
    inCallForEffect(function, inputs);
    return nullptr;
}

// The order of the tests matters. A scalar double is taken first, so a non-empty double that gets
// as far as the later test must hold several numbers and earns its own message. An empty double
// falls through to the general error about the source.
ArrayPtr addListener(Arguments inputs) {
    const mxArray* source = inputs[0];
    if (mxIsDouble(source) && mxIsScalar(source)) {
        checkListenerArgumentCount(inputs);
        return addNumericHandleListener(inputs);
    }
    if (isOlderHandleArray(source)) {
        checkListenerArgumentCount(inputs);
        return addOlderHandleListener(inputs);
    }
    if (mxIsOpaque(source) && mxIsA(source, "java")) return addJavaListener(inputs);
    if (mxIsDouble(source) && !mxIsEmpty(source))
        throwListenerError<SeveralNumericHandles>("CORVANA:addlistener:invalidFirstArgument");
    throwListenerError<InvalidSourceKind>(invalidListenerInput);
}

}  // namespace
}  // namespace vqbuiltins

void vqaddlistener(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    using namespace vqbuiltins;
    checkArgumentCounts(nlhs, 1, nrhs, 1, 4);
    // The count check above guarantees the first input that addListener reads. For a Java object
    // given alone the result is null, so the output slot stays null.
    plhs[0] = addListener(argumentsOf(nrhs, prhs)).release();
}
