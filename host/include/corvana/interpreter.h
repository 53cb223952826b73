// Calls by name, function handles and interrupts.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <corvana/array.h>
#include <corvana/call.h>

/// Calls a host-language function. A method of the first input's class wins over a function of the same name.
///
/// The caller owns the outputs. All `nlhs` of them are stored, or the call raises and stores none. When
/// `nlhs` is 0 and `plhs` is not null, the first slot receives the function's first output or null. Returns
/// 0.
int inCallFcn(int nlhs, mxArray** plhs, int nrhs, const mxArray* const* prhs, std::string_view name);

/// The same, but a user error is swallowed and reported by a result other than 0.
int inCallFcnWithTrap(int nlhs, mxArray** plhs, int nrhs, const mxArray* const* prhs, std::string_view name);

/// inCallFcn with one output, and with none.
ArrayPtr inCallForResult(std::string_view name, mxInputs inputs);
int inCallForEffect(std::string_view name, mxInputs inputs);

/// inCallFcn that passes methods over.
void inCallBuiltin(int nlhs, mxArray** plhs, mxInputs inputs, std::string_view name);

/// How deep calls by name and callbacks may nest.
int inGetMaxFrameCount();
void inSetMaxFrameCount(int count);

/// A handle to the function that has this name when the handle is invoked.
ArrayPtr mxCreateFunctionHandle(std::string_view name);
ArrayPtr mxCreateFunctionHandle(corvana::Function function);
/// The name that a function handle wraps; nothing when it wraps a C++ callable.
std::optional<std::string> mxGetFunctionName(const mxArray* handle);
/// Outputs are as for inCallFcn.
void mxInvokeFunctionHandle(const mxArray* handle, int nlhs, mxArray** plhs, mxInputs inputs);

/// Switches interrupts on or off for a scope. While they are on, a pending one stops the next call by name.
class utInterruptMode {
public:
    enum Mode : bool { off, on };

    explicit utInterruptMode(Mode mode);
    utInterruptMode(const utInterruptMode&) = delete;
    utInterruptMode& operator=(const utInterruptMode&) = delete;
    ~utInterruptMode();

    /// Lets a pending interrupt through, if interrupts were on before this scope.
    void throwIfInterruptsPendingAndOriginallyEnabled() const;

private:
    Mode original_;
};
