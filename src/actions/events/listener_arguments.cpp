/*
 * Turns the inputs that follow the source of an addlistener call into checked structures, one for
 * the event form and one for the property form. The count check has to come first, because the
 * parsers index their inputs without testing the size. Names are copied into strings, while cell
 * arrays and callbacks stay borrowed from the call. Each failure throws under an addlistener
 * identifier with its own catalog text.
 */
#include "actions/events/listener_arguments.h"

#include <algorithm>

namespace vqbuiltins {
namespace {

using InvalidNumberOfArgs = Message<"CORVANA:vqbuiltins", "AddlistenerInvalidNumberOfArgs">;
using EventIsNoText = Message<"CORVANA:vqbuiltins", "AddlistenerInvalidPropertyEventNames">;
using NamesAreNoTextOrCell = Message<"CORVANA:vqbuiltins", "AddlistenerInvalidPropertyCell">;
using NameIsNoText = Message<"CORVANA:vqbuiltins", "AddlistenerInvalidProperty">;
using PropertyEventIsNoText = Message<"CORVANA:vqbuiltins", "AddlistenerInvalidPropertyCallbackStrings">;
using UnknownPropertyEvent = Message<"CORVANA:vqbuiltins", "AddlistenerInvalidPropertyCallback">;
using CallbackIsNoFunction = Message<"CORVANA:vqbuiltins", "AddlistenerUndefined">;

constexpr std::string_view invalidProperty = "CORVANA:addlistener:invalidproperty";
// Compared exactly, so "postset" is rejected.
constexpr std::string_view propertyEvents[] = {"PostSet", "PostGet", "PreSet", "PreGet"};

std::string parseListenerEventName(const mxArray* event) {
    if (!mxIsChar(event)) throwListenerError<EventIsNoText>(invalidProperty);
    return mxArrayToStdString(event);
}

void validatePropertyNameCell(const mxArray* names) {
    for (std::size_t k = 0; k < numberOfElements(names); ++k) {
        const mxArray* name = mxGetCell(names, k);
        // A cell that was never filled reads as null and is refused like any other non-text, since
        // later code converts each cell without checking. An empty cell array passes.
        if (!name || !mxIsChar(name)) throwListenerError<NameIsNoText>(invalidProperty);
    }
}

// Fills one of the two name members: a character array is copied into propertyName, a cell array
// is borrowed through propertyNames.
void parsePropertyNames(PropertyListenerArgs& args, const mxArray* names) {
    if (mxIsChar(names)) {
        args.propertyName = mxArrayToStdString(names);
    } else if (mxIsCell(names)) {
        validatePropertyNameCell(names);
        args.propertyNames = names;
    } else {
        throwListenerError<NamesAreNoTextOrCell>(invalidProperty);
    }
}

std::string parsePropertyEventName(const mxArray* event) {
    if (!mxIsChar(event)) throwListenerError<PropertyEventIsNoText>(invalidProperty);
    std::string name = mxArrayToStdString(event);
    if (std::ranges::count(propertyEvents, name) == 0)
        throwListenerError<UnknownPropertyEvent>(invalidProperty);
    return name;
}

const mxArray* checkListenerCallback(const mxArray* callback) {
    if (!mxIsA(callback, "function_handle"))
        throwListenerError<CallbackIsNoFunction>("CORVANA:UndefinedFunction");
    return callback;
}

}  // namespace

void checkListenerArgumentCount(Arguments inputs) {
    if (inputs.size() != 3 && inputs.size() != 4)
        throwListenerError<InvalidNumberOfArgs>("CORVANA:addlistener:InvalidNumberOfArgs");
}

EventListenerArgs parseEventListenerArgs(Arguments inputs) {
    // Braced initialisers are evaluated left to right, so a bad event name is reported before a
    // bad callback.
    return {parseListenerEventName(inputs[1]), checkListenerCallback(inputs[2])};
}

PropertyListenerArgs parsePropertyListenerArgs(Arguments inputs) {
    // When both the names and the event are wrong, the event is the one to report.
    PropertyListenerArgs args{.eventName = parsePropertyEventName(inputs[2])};
    parsePropertyNames(args, inputs[1]);
    // Checked last, so a wrong callback shows up once the event and the names are in order.
    args.callback = checkListenerCallback(inputs[3]);
    return args;
}

}  // namespace vqbuiltins
