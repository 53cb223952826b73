// Corvana's graphics builtins for a C++ program.
//
//     corvana::Runtime runtime;
//     const corvana::Value line = runtime.call("plot", corvana::row({1, 4, 9}), "r--");
//     runtime.run("set", line, "LineWidth", 2);
#pragma once

#include <string_view>
#include <vector>

#include <corvana/errors.h>
#include <corvana/machine.h>
#include <corvana/values.h>

namespace corvana {

/// A virtual machine with the library loaded and its builtins bound to their names. There is one at a time.
///
/// Inputs are anything that makes a Value. Every failure is a corvana::Error, with an identifier and a text;
/// so is a requested output that the function did not give.
class Runtime : public VirtualMachine {
public:
    /// As in the host language, a method of the first input's class wins over a function of the same name.
    enum class Dispatch { methodsFirst, functionsOnly };

    Runtime();

    /// Calls a function for one output.
    template <class... Inputs>
    Value call(std::string_view name, const Inputs&... inputs) {
        return std::move(invoke(1, name, {Value(inputs)...}).front());
    }

    /// Calls a function for no output.
    template <class... Inputs>
    void run(std::string_view name, const Inputs&... inputs) {
        invoke(0, name, {Value(inputs)...});
    }

    /// Calls a function for any number of outputs. With 0, the result holds the first output if there is one.
    std::vector<Value> invoke(int outputCount, std::string_view name, ListView<Value> inputs,
                              Dispatch dispatch = Dispatch::methodsFirst);

    /// The names bound to the library's gateways.
    static std::vector<std::string_view> builtinNames();
};

}  // namespace corvana
