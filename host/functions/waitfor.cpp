// The function "waitfor", and the operations and conditions that a library builds its waits from.
#include <corvana/event_queue.h>
#include <corvana/machine.h>
#include <corvana/string_array.h>
#include <corvana/waiting.h>

#include "graphics/graphics_object.h"
#include "interpreter/functions.h"
#include "interpreter/machine_state.h"
#include "zobj/objects.h"

using namespace corvana;

namespace zobj {
namespace {

/// Libraries register when they are loaded, which may be before any machine runs.
struct WaitForHooks {
    // Both start as a function that returns at once, so "waitfor" does not block until an
    // implementation is registered.
    WaitForImpl legacy = ignoreWaitFor;
    WaitForImpl graphics = ignoreWaitFor;
};

/// No value when a listener of the read deletes the object, which ends a wait and is no error.
COSValue watchedValue(COSInterface& object, const COSPropInfo& property) {
    try {
        return object.getValue(property);
    } catch (const Error&) {
        // Only a deletion turns the error into an empty result; an error from an object that still
        // exists goes on to the caller.
        if (!object.isDeleted()) throw;
        return {};
    }
}

const Module waitforFunction([] {
    defineFunction("waitfor", [](const Call& call) {
        const auto& hooks = processWide<WaitForHooks>();
        // The size test keeps call[0] from being read when there are no inputs; such a call goes
        // to the legacy hook.
        const bool isOfThisSystem = call.size() > 0 && (omIsZOBJ(call[0]) || objectNamedBy(call[0]));
        std::vector<const mxArray*> inputs(call.inputs().begin(), call.inputs().end());
        (isOfThisSystem ? hooks.graphics : hooks.legacy)(call.outputCount(), call.outputSlots(),
                                                         static_cast<int>(inputs.size()), inputs.data());
    });
});

}  // namespace

void registerWaitForImpl_Legacy(WaitForImpl implementation) {
    processWide<WaitForHooks>().legacy = implementation;
}

void registerWaitForImpl_VQ(WaitForImpl implementation) {
    processWide<WaitForHooks>().graphics = implementation;
}

void ignoreWaitFor(int, mxArray*[], int, const mxArray*[]) {}

// The condition is captured by reference and must stay alive until the loop ends.
void BlockingOperation::executeWaitLoop(TerminatingCondition& condition) {
    services::svWS_ProcessEventsUntil([&] { return condition.shouldTerminate(); });
}

COSInterfacePtr WaitForOpZobj::getObjectFromMatrix(const mxArray* array) {
    return omIsZOBJ(array) && mxIsScalar(array) ? omGetArrayElement(array, 0) : objectNamedBy(array);
}

// Leaves an output untouched when its input is absent, so the caller must set the defaults
// beforehand.
void WaitForOpZobj::parseOptionalArguments(mxInputs inputs, std::string& propertyName,
                                           const mxArray*& value) {
    if (inputs.size() > 1) propertyName = matrix::get_string(inputs[1]);
    if (inputs.size() > 2) value = inputs[2];
}

// Sets up one of three waits. Without a property name, only the object's end stops the wait. With
// a value, it is converted to the property's type and awaited; without one, the present value is
// kept and any departure from it ends the wait. The object must not be null.
WaitforTerminatingConditionZobj::WaitforTerminatingConditionZobj(COSInterfacePtr object,
                                                                 const std::string& propertyName,
                                                                 const mxArray* value,
                                                                 const PropertyLookup& lookup)
    : object_(std::move(object)), waitForEqual_(value != nullptr) {
    if (propertyName.empty() || object_->isInvalid()) return;
    property_ = lookup(object_, propertyName);
    if (!property_) failNoSuchProperty(object_->getClass(), propertyName);
    comparison_ =
        value ? property_->getDataType()->forward(value, property_) : watchedValue(*object_, *property_);
}

bool WaitforTerminatingConditionZobj::shouldTerminate() {
    if (object_->isInvalid()) return true;
    if (!property_) return false;
    const COSValue current = watchedValue(*object_, *property_);
    // Reading the property can delete the object, so validity is tested again before the
    // comparison. When waiting for a value, equality ends the wait; when waiting for a change,
    // both sides must be false, meaning the current value differs from the stored one.
    return object_->isInvalid() || property_->getDataType()->equal(current, comparison_) == waitForEqual_;
}

}  // namespace zobj
