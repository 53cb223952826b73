/*
 * Blocks the caller while events are processed, until an older object is destroyed, one of its
 * properties equals a given value, or that property differs from the value it had at the start.
 * legacyWaitfor fills a WaitState step by step: first the object, then the property and the value
 * to compare with, then whether a bypass hook has run. The event loop then asks that same state,
 * by reference, whether the wait is over. Conversion and lookup errors are raised before the loop
 * begins.
 */
#include "actions/events/legacy_waitfor.h"

#include <string>

#include <corvana/event_queue.h>
#include <corvana/interpreter.h>
#include <corvana/services.h>
#include <corvana/yorr.h>

#include "bridge/frame.h"
#include "bridge/handles.h"
#include "bridge/legacy_root.h"

namespace vqbuiltins {
namespace {

using InvalidConversion = Message<"CORVANA:legacy_two_part", "invalidConversion", Text, Text>;
using AmbiguousPropertyFound = Message<"CORVANA:vq:g_object", "AmbiguousPropertyFound">;
using NoSuchProperty = Message<"CORVANA:waitfor", "BadProperty1">;
using PropertyHasNoType = Message<"CORVANA:waitfor", "BadProperty2">;
using PropertyHasNoConverter = Message<"CORVANA:waitfor", "BadProperty3">;
using NeedsToUnblock = Message<"CORVANA:qeBlockedStateExecutor", "NeedsToUnblock">;

struct WaitState {
    bool isOver() const {
        // With no property the comparison yields false and waitForEqual is true, so destruction
        // alone ends the wait. When waiting for a change from 5, a reading of 5 gives true against
        // false and the wait goes on; a reading of 6 gives false against false and ends it.
        if (!object->isAlive() || propertyEqualsComparison() == waitForEqual) return true;
        // Reading may have run a listener.
        if (!object->isAlive()) return true;
        // The hook has already acted in place of the user, so an unmet condition raises an error
        // here instead of blocking.
        if (bypassCalled) raiseError<NeedsToUnblock>();
        return false;
    }

    bool propertyEqualsComparison() const {
        if (!property) return false;
        YRErrorStatus status;
        const corvana::Value current = object->getE(*property, status);
        // A failed read counts as unequal: a wait for a value goes on, but a wait for a change
        // ends.
        return status.getNumberOfErrors() == 0 && property->getDataType()->equal(current, comparison);
    }

    YRInterfaceRef object;
    /// Null when only destruction ends the wait.
    const YRPropInfo* property = nullptr;
    corvana::Value comparison;
    bool waitForEqual = true;
    bool bypassCalled = false;
};

/// Null when there is nothing to wait for.
YRInterfaceRef objectToWaitFor(const mxArray* array) {
    if (mxIsOpaque(array)) {
        if (!isOlderHandleArray(array))
            raiseError<InvalidConversion>(mxArrayClassIDName(mxClassID::float64), mxGetClassName(array));
        // An array of several older handles, or an empty one, gives null and so no wait, whereas
        // an opaque array of another kind raises an error.
        return mxIsScalar(array) ? yriGetArrayElements(array).front() : nullptr;
    }
    return mxIsDouble(array) && mxIsScalar(array) ? yriConvertHandleToYRInterface(mxGetScalar(array))
                                                  : nullptr;
}

// The type and converter are checked here because convertedValue and WaitState dereference them
// without a test.
const YRPropInfo& comparableProperty(const YRInterface& object, const std::string& name) {
    const YRPropInfo* property = nullptr;
    try {
        property = object.getProperty(name);
    } catch (const yorr::AmbiguousPropertyException&) {
        raiseError<FindObjFailed>(messageText<AmbiguousPropertyFound>(), object.getDatabaseClass()->getName(),
                                  name);
    }
    if (!property) raiseError<NoSuchProperty>();
    if (!property->getDataType()) raiseError<PropertyHasNoType>();
    if (!property->getDataType()->getConverter()) raiseError<PropertyHasNoConverter>();
    return *property;
}

corvana::Value convertedValue(const YRPropInfo& property, const mxArray* value) {
    try {
        return (*property.getDataType()->getConverter())(value);
    } catch (const yorr::Exception& error) {
        mxErrMsgIdAndTxt("CORVANA:waitfor:ArrayConversionFailed", "%s", error.getTempStaticMessage());
    }
}

corvana::Value presentValue(YRInterface& object, const YRPropInfo& property) {
    YRErrorStatus status;
    corvana::Value value = object.getE(property, status);
    // Unlike a failed read during the wait, this one is raised, because there would be no starting
    // value to compare with.
    if (status.getNumberOfErrors() > 0) {
        mxErrMsgIdAndTxt("CORVANA:waitfor:GetInternalClientFailed", "%s",
                         status.getLastError().getTempStaticMessage());
    }
    return value;
}

/// Whether the feature supplied a function to run in place of the user.
bool runBypassHook() {
    svFeatureEntry* entry = svFindFeatureEntry("WaitForBypassFcn");
    if (!entry) return false;
    corvana::Outputs<> hook;
    entry->function(1, hook.slots(), 0, nullptr);
    // The entry's function returns the hook as its output; null or empty means that there is none
    // to run.
    if (!hook[0] || mxIsEmpty(hook[0])) return false;
    mxInvokeFunctionHandle(hook[0], 0, nullptr, {});
    return true;
}

}  // namespace

void legacyWaitfor(int nlhs, mxArray*[], int nrhs, const mxArray* prhs[]) {
    checkArgumentCounts(nlhs, 0, nrhs, 1, 3);
    WaitState wait{.object = objectToWaitFor(prhs[0])};
    // Returns quietly, before the property name or the value is examined.
    if (!wait.object) return;

    if (nrhs > 1) {
        wait.property = &comparableProperty(*wait.object, nameText(prhs[1]));
        // Three inputs wait for equality with the third; two wait for the property to leave its
        // present value.
        wait.waitForEqual = nrhs == 3;
        wait.comparison = wait.waitForEqual ? convertedValue(*wait.property, prhs[2])
                                            : presentValue(*wait.object, *wait.property);
    }
    // Runs after the comparison value is taken, so a change made by the hook itself counts as the
    // awaited change.
    wait.bypassCalled = runBypassHook();
    services::svWS_ProcessEventsUntil([&wait] { return wait.isOver(); });
}

}  // namespace vqbuiltins
