/*
 * Creates event and property listeners on arrays of older graphics handles. addOlderHandleListener
 * first makes sure that the handles are live graphics objects, then lets the input count choose
 * the event or the property path. Both paths check the requested name against the object, or
 * against the common class when there isn't exactly one handle, before they ask the external
 * adapter for the listener. The finished listener is then saved together with its handles.
 */
#include "actions/events/older_listeners.h"

#include <algorithm>
#include <string>
#include <vector>

#include <corvana/interpreter.h>
#include <corvana/yorr.h>

#include "actions/events/listener_arguments.h"
#include "bridge/external_call_adapter.h"
#include "bridge/handle_tests.h"

namespace vqbuiltins {
namespace {

using corvana::concat;

using NotAGraphicsObject = Message<"CORVANA:vqbuiltins", "AddlistenerInvalidInputVQOrJava">;
using NotAllGraphicsObjects = Message<"CORVANA:vqbuiltins", "AddlistenerInvalidInputVectorVQ">;
using ObjectLacksEvent = Message<"CORVANA:vqbuiltins", "AddlistenerInvalidEvent">;
using CommonClassLacksEvent = Message<"CORVANA:vqbuiltins", "AddlistenerInvalidEventVector">;
using ActionEventWillBeRenamed = Message<"CORVANA:class", "ActionEventWillBeRenamed", Text>;
using EventWillBeRenamed = Message<"CORVANA:class", "EventWillBeRenamed", Text>;
using EventWillBeRemoved = Message<"CORVANA:class", "EventWillBeRemoved">;

// An empty array passes as long as the graphics class is registered, so the later steps must cope
// with having no first element. Liveness is tested before the object's class is read.
bool areOlderGraphicsObjects(std::span<const YRInterfaceRef> objects) {
    const YRClass* graphics = YRApplication::getClassFromFullName("vq.GObject");
    return graphics && std::ranges::all_of(objects, [graphics](const YRInterfaceRef& object) {
               return isOlderObjectAlive(object.get()) && YRClass::isa(object->getDatabaseClass(), graphics);
           });
}

/// An array's class name leaves the graphics package out.
std::string commonClassName(const mxArray* handles) {
    const std::string_view name = mxGetClassName(handles);
    // A name without a dot gets the prefix, so "axes" becomes "vq.axes"; a name that already has a
    // package stays as it is.
    return concat(name.find('.') == std::string_view::npos ? "vq." : "", name);
}

// ---- Events ----------------------------------------------------------------------------------------------

struct RenamedEvent {
    std::string_view oldName;
    /// Empty when the event was removed.
    std::string_view newName;
};

// Maps in both directions: resolveEventName accepts either name and yields the old one for the
// lookup on older objects.
constexpr RenamedEvent renamedEvents[] = {
    {"ActionEvent", "ContinuousValueChange"},
    {"FigureUpdateEvent", ""},
    {"ResizeEvent", "SizeChanged"},
    {"WindowButtonDownEvent", "WindowMousePress"},
    {"WindowButtonMotionEvent", "WindowMouseMotion"},
    {"WindowButtonUpEvent", "WindowMouseRelease"},
    {"WindowPostChangeEvent", ""},
    {"WindowPreChangeEvent", ""},
};

/// The names under which an older object may have the event that a user means.
struct EventCandidates {
    std::string first;
    std::string second;
};

void warnOfOldName(std::string_view given, const RenamedEvent& event) {
    // Only the short form "Action" takes this message; the full "ActionEvent" gets the general
    // renaming warning.
    if (given == "Action") {
        issueWarning<ActionEventWillBeRenamed>(event.newName);
    } else if (event.newName.empty()) {
        issueWarning<EventWillBeRemoved>();
    } else {
        issueWarning<EventWillBeRenamed>(event.newName);
    }
}

// Both candidates are the same for a name in the table. "WindowButtonDown" matches
// "WindowButtonDownEvent" through the suffix, warns and yields that old name twice;
// "WindowMousePress" yields the same pair without a warning. A name outside the table, such as
// "Custom", yields "Custom" and "CustomEvent".
EventCandidates resolveEventName(const std::string& given) {
    const std::string withSuffix = given + "Event";
    for (const RenamedEvent& event : renamedEvents) {
        const bool isOldName = event.oldName == given || event.oldName == withSuffix;
        if (isOldName) warnOfOldName(given, event);
        // Removed events have an empty new name, so without the second test an empty input would
        // match the first of them.
        if (isOldName || (event.newName == given && !given.empty()))
            return {std::string(event.oldName), std::string(event.oldName)};
    }
    return {given, withSuffix};
}

bool classHasEvent(const YRClass* objectClass, const EventCandidates& event) {
    return objectClass && (objectClass->hasEvent(event.first) || objectClass->hasEvent(event.second));
}

void checkEvent(const mxArray* handles, const EventCandidates& event) {
    constexpr std::string_view invalidEvent = "CORVANA:class:invalidEvent";
    // A single handle is judged by its own internal events as well as its class. Several handles,
    // or none, are judged by the class of the array alone, which avoids reading a first element
    // that may not exist.
    if (mxIsScalar(handles)) {
        const YRInterface& object = *yriGetArrayElements(handles).front();
        const bool hasEvent =
            object.hasInternalEvent(event.first) || classHasEvent(object.getDatabaseClass(), event);
        if (!object.isAlive() || !hasEvent) throwListenerError<ObjectLacksEvent>(invalidEvent);
    } else if (!classHasEvent(YRApplication::getClassFromFullName(commonClassName(handles)), event)) {
        throwListenerError<CommonClassLacksEvent>(invalidEvent);
    }
}

ArrayPtr createEventListener(const mxArray* handles, const EventListenerArgs& args) {
    const EventCandidates event = resolveEventName(args.eventName);
    // Must precede the adapter call, so that an unknown event is reported under the class
    // identifier and no listener is made.
    checkEvent(handles, event);
    return getExternalCallAdapter().handleListener(
        {handles, createCharArray(event.first).get(), args.callback});
}

// ---- Properties ------------------------------------------------------------------------------------------

[[noreturn]] void throwInvalidProperty(std::string text) {
    throw CrvExceptionEnvelope("CORVANA:class:InvalidProperty", std::move(text));
}

[[noreturn]] void throwCommonClassLacksProperty(const mxArray* handles) {
    throwInvalidProperty(concat("The common base class, ", commonClassName(handles),
                                " for this vector does not have this property"));
}

void checkCommonClassProperty(const mxArray* handles, std::string_view name) {
    const YRClass* common = YRApplication::getClassFromFullName(commonClassName(handles));
    try {
        // Accepts whatever the common class resolves; a missing class and a missing property lead
        // to the same error below.
        if (common && common->findProperty(name)) return;
    } catch (const yorr::Exception&) {
        // The name abbreviates several properties; the first object has the last word.
        return;
    }
    throwCommonClassLacksProperty(handles);
}

/// Null also when the name abbreviates several properties.
const YRPropInfo* closestMatch(const YRInterface& object, std::string_view name) {
    try {
        return object.getProperty(name);
    } catch (const yorr::AmbiguousPropertyException&) {
        // Turns an ambiguous name into "no match", so the caller reports it without suggesting a
        // property.
        return nullptr;
    }
}

// If "Vis" resolves to "Visible" on a single object, the message names "Vis" and ends with
// "Closest match is: Visible". With a null match that last sentence is left out.
std::string makeClosestMatchMessage(std::string_view name, const YRPropInfo* match) {
    return concat("One of the property names specified, namely ", name, " does not match (check case/typo). ",
                  match ? "Closest match is: " + match->getName() : "");
}

/// One object takes only a property's exact name; several take whatever their common class resolves.
YRInterfaceRef propertyHandle(const mxArray* handles, std::string_view name) {
    const bool isSingle = mxIsScalar(handles);
    if (!isSingle) checkCommonClassProperty(handles, name);
    // Needs at least one handle; propertyHandles rejects empty arrays beforehand.
    YRInterface& first = *yriGetArrayElements(handles).front();
    const YRPropInfo* match = closestMatch(first, name);
    // The exact comparison applies to one object only. If "Vis" resolves to "Visible", one handle
    // is refused while two handles of a common class with that property are accepted, and the
    // reference is taken from the first.
    if (!match || (isSingle && match->getName() != name))
        throwInvalidProperty(makeClosestMatchMessage(name, match));
    return first.getExternalReference(*match);
}

ArrayPtr propertyHandles(const mxArray* handles, const PropertyListenerArgs& args) {
    // Has to come before propertyHandle, which reads the first element.
    if (mxIsEmpty(handles)) throwCommonClassLacksProperty(handles);
    if (!args.propertyNames) return YRInterfaceType::toArray(propertyHandle(handles, args.propertyName));

    const std::size_t count = numberOfElements(args.propertyNames);
    // All names are resolved before the array is built, so one bad name throws and no listener is
    // created for the others. The result is a row with one reference for each name, in the order
    // given.
    std::vector<YRInterfaceRef> properties;
    for (std::size_t k = 0; k < count; ++k)
        properties.push_back(propertyHandle(handles, mxArrayToStdString(mxGetCell(args.propertyNames, k))));
    return yriCreateArray({1, count}, std::move(properties));
}

ArrayPtr createPropertyListener(const mxArray* handles, const PropertyListenerArgs& args) {
    const ArrayPtr properties = propertyHandles(handles, args);
    // The older system's event names carry this prefix, so "PostSet" becomes "PropertyPostSet".
    const ArrayPtr event = createCharArray("Property" + args.eventName);
    return getExternalCallAdapter().handleListener({handles, properties.get(), event.get(), args.callback});
}

}  // namespace

ArrayPtr addOlderHandleListener(Arguments inputs) {
    const mxArray* handles = inputs[0];
    if (!areOlderGraphicsObjects(yriGetArrayElements(handles))) {
        // The same failed check gets a different message for one handle than for several.
        if (mxIsScalar(handles)) throwListenerError<NotAGraphicsObject>(invalidListenerInput);
        throwListenerError<NotAllGraphicsObjects>(invalidListenerInput);
    }
    ArrayPtr listener = inputs.size() == 3
                            ? createEventListener(handles, parseEventListenerArgs(inputs))
                            : createPropertyListener(handles, parsePropertyListenerArgs(inputs));
    // Runs before the listener is returned, and ties it to the handles so that it lasts even if
    // the caller drops the result.
    inCallForEffect("uitools/uitools/private/save__listener__", {handles, listener.get()});
    return listener;
}

}  // namespace vqbuiltins
