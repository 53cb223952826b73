// What follows the source in a call of addlistener.
#pragma once

#include <string>
#include <string_view>

#include <corvana/exception_envelope.h>

#include "bridge/frame.h"

namespace vqbuiltins {

inline constexpr std::string_view invalidListenerInput = "CORVANA:addlistener:invalidinput";

/// The errors of addlistener have a catalog text under an identifier of their own.
template <class M>
[[noreturn]] void throwListenerError(std::string_view identifier) {
    throw CrvExceptionEnvelope(std::string(identifier), messageText<M>());
}

/// The arrays are borrowed from the call.
struct EventListenerArgs {
    std::string eventName;
    const mxArray* callback;
};

struct PropertyListenerArgs {
    /// Used when `propertyNames` is null.
    std::string propertyName;
    /// A cell array of character arrays.
    const mxArray* propertyNames = nullptr;
    std::string eventName;
    const mxArray* callback = nullptr;
};

/// Throws unless there are three or four inputs.
void checkListenerArgumentCount(Arguments inputs);

/// (source, event, callback)
EventListenerArgs parseEventListenerArgs(Arguments inputs);
/// (source, properties, event, callback)
PropertyListenerArgs parsePropertyListenerArgs(Arguments inputs);

}  // namespace vqbuiltins
