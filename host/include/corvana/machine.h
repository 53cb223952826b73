// What an embedding program does with the host. The library has no use for this header.
#pragma once

#include <functional>
#include <string_view>

#include <corvana/call.h>
#include <corvana/errors.h>

namespace corvana {

/// A running host-language virtual machine; there is one at a time. All state that a program can change
/// belongs to it: ending it deletes every object, without callbacks, and the next one starts afresh.
class VirtualMachine {
public:
    VirtualMachine();
    VirtualMachine(const VirtualMachine&) = delete;
    VirtualMachine& operator=(const VirtualMachine&) = delete;
    ~VirtualMachine();

    /// Binds a name for the life of this machine, in front of a host function of that name.
    void bindFunction(std::string_view name, Function function);

    /// Until this is called, warnings go to the standard error stream.
    void setWarningHandler(std::function<void(const Warning&)> handler);

    /// Asks the running code to stop with "CORVANA:interrupted" at its next opportunity.
    void requestInterrupt();
};

/// A piece of the host that defines classes, functions or messages. Declare one at namespace scope; its body
/// runs once, when the next machine starts. Modules must not depend on the order in which they run.
class Module {
public:
    explicit Module(void (*define)());
};

}  // namespace corvana
