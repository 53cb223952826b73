// Calls by name, function handles and interrupts.
#include "interpreter/functions.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include <boost/container/small_vector.hpp>

#include <corvana/dispatcher.h>
#include <corvana/errors.h>
#include <corvana/interpreter.h>
#include <corvana/machine.h>

#include "array/contents.h"
#include "interpreter/machine_state.h"
#include "zobj/name_map.h"

using namespace corvana;

namespace {

/// Shared, so that a function survives being rebound while it runs.
using FunctionPtr = std::shared_ptr<const Function>;

struct HostFunctions : zobj::NameMap<FunctionPtr> {};

struct Interpreter {
    // Looked up before the host's table, so binding a name that the host defines hides the host's
    // function until the machine ends.
    zobj::NameMap<FunctionPtr> boundFunctions;
    int depth = 0;
    int maxDepth = 500;
    utInterruptMode::Mode interruptMode = utInterruptMode::on;
    bool interruptPending = false;
};

/// Beyond this the C++ stack could overflow, whatever limit the user sets.
constexpr int deepestNesting = 500;

void throwIfInterruptPending(Interpreter& interpreter) {
    // The flag is cleared before the throw, so one request stops one operation and not also the
    // calls that handle the error.
    if (std::exchange(interpreter.interruptPending, false))
        fail("CORVANA:interrupted", "The operation was stopped.");
}

FunctionPtr findFunction(zobj::COSInternedBase name) {
    const FunctionPtr& bound = machineState<Interpreter>().boundFunctions.find(name);
    return bound ? bound : processWide<HostFunctions>().find(name);
}

// An unset first input has no class to search, and static methods are passed over. In both cases
// inCallFcn goes on to a plain function of that name.
const Method* findMethodOfFirstInput(zobj::COSInternedBase name, mxInputs inputs) {
    if (inputs.empty() || !inputs.front()) return nullptr;
    const Method* method = mxGetInfo(inputs.front()).findMethod(name);
    return method && !method->isStatic() ? method : nullptr;
}

/// Runs `callee` one level deeper, and hands its outputs over only when all that were asked for are there.
template <class Callee>
void runFrame(std::string_view name, int nlhs, mxArray** plhs, mxInputs inputs, Callee callee) {
    auto& interpreter = machineState<Interpreter>();
    if (interpreter.interruptMode == utInterruptMode::on) throwIfInterruptPending(interpreter);
    // The depth is 0 while no call runs, so a limit of 500 admits 500 nested frames and refuses
    // the next. Settings outside the range are pulled in here: 0 acts as 1, so that an outermost
    // call still runs, and 10000 acts as 500.
    if (interpreter.depth >= std::clamp(interpreter.maxDepth, 1, deepestNesting)) {
        fail("CORVANA:recursionLimit", "Calls are nested ", std::to_string(interpreter.depth),
             " deep, which is the limit. Look for a callback that triggers itself.");
    }
    if (std::ranges::find(inputs, nullptr) != inputs.end()) {
        fail("CORVANA:unsetInput", "An input of '", name, "' has no value.");
    }
    const ScopedValue depth(interpreter.depth, interpreter.depth + 1);

    // Owns the outputs until they are handed over. If the callee throws or leaves one out, those
    // already given are destroyed and the caller's `plhs` stays untouched.
    struct Slots : boost::container::small_vector<mxArray*, 4> {
        ~Slots() { std::ranges::for_each(*this, matrix::destroyArray); }
    } slots;
    // One slot exists even when no output is asked for, so that a callee may still give its first.
    // With `nlhs` 0 the check below covers nothing, and with 2 it covers both slots.
    slots.resize(std::max(nlhs, 1));
    callee(slots.data());

    if (std::find(slots.begin(), slots.begin() + nlhs, nullptr) != slots.begin() + nlhs) {
        fail("CORVANA:unassignedOutputs", "'", name, "' did not give all the outputs that were requested.");
    }
    if (!plhs) return;
    // Copies max(nlhs, 1) pointers, so a caller that passes `plhs` with `nlhs` 0 needs room for
    // one, which can come back null. Clearing the vector then drops the pointers without
    // destroying the arrays, which the caller now owns.
    std::ranges::copy(slots, plhs);
    slots.clear();
}

[[noreturn]] void failUndefined(std::string_view name) {
    fail("CORVANA:UndefinedFunction", "There is no function '", name, "' for these inputs.");
}

// Holds either a name, resolved anew at each call, or a function of its own with an empty name.
// mxGetFunctionName and mxInvokeFunctionHandle tell the two apart by whether `function` is null.
struct FunctionContents final : Contents {
    static constexpr std::string_view description = "a function handle";

    FunctionContents(std::string_view givenName, FunctionPtr givenFunction)
        : name(givenName), function(std::move(givenFunction)) {}

    Contents* clone() const override { return new FunctionContents(*this); }
    bool equals(const Contents& other, bool) const override {
        const auto& handle = static_cast<const FunctionContents&>(other);
        // A clone shares its function with the original and so equals it, while two handles made
        // from separate functions differ even if those do the same. Handles by name are equal when
        // their names are.
        return name == handle.name && function == handle.function;
    }

    std::string name;
    FunctionPtr function;
};

const Module functionsByName([] {
    defineFunction("str2func",
                   [](const Call& call) { call.give(mxCreateFunctionHandle(mxArrayToStdString(call[0]))); });
    defineFunction("builtin", [](const Call& call) {
        const std::string name = mxArrayToStdString(call[0]);
        // Goes past the methods of the inputs, straight to the functions. Reading `call[0]` first
        // also ensures that there is an input, without which subspan(1) would be out of range.
        inCallBuiltin(call.outputCount(), call.outputSlots(), call.inputs().subspan(1), name);
    });
});

}  // namespace

namespace corvana {

const mxArray* Call::operator[](std::size_t index) const {
    if (index >= inputs_.size()) matrix::detail::error_minrhs();
    return inputs_[index];
}

void Call::expectInputs(std::size_t minimum, std::size_t maximum) const {
    if (inputs_.size() > maximum) matrix::detail::error_maxrhs();
    if (inputs_.size() < minimum) matrix::detail::error_minrhs();
}

void Call::give(Value output, int index) const {
    // Index 0 is accepted even when `nlhs_` is 0, which matches the spare slot in runFrame.
    // Outputs beyond those asked for are dropped and destroyed with `output`.
    if (plhs_ && index < std::max(nlhs_, 1)) plhs_[index] = std::move(output).toArray().release();
}

bool Method::invoke(int nlhs, mxArray** plhs, mxInputs inputs) const {
    if (!body_) return false;
    body_(Call(nlhs, plhs, inputs));
    return true;
}

bool Method::invokeOn(const mxArray* target, int nlhs, mxArray** plhs, mxInputs furtherInputs) const {
    boost::container::small_vector<const mxArray*, 8> inputs{target};
    for (const mxArray* input : furtherInputs) inputs.push_back(input);
    return invoke(nlhs, plhs, mxInputs(inputs.data(), inputs.size()));
}

void defineFunction(std::string_view name, Function function) {
    FunctionPtr& entry = processWide<HostFunctions>()[zobj::internal::makeInterned(name)];
    if (entry) throw std::logic_error(concat("The function ", name, " is defined twice."));
    entry = std::make_shared<const Function>(std::move(function));
}

void VirtualMachine::bindFunction(std::string_view name, Function function) {
    machineState<Interpreter>().boundFunctions[zobj::internal::makeInterned(name)] =
        std::make_shared<const Function>(std::move(function));
}

void VirtualMachine::requestInterrupt() { machineState<Interpreter>().interruptPending = true; }

}  // namespace corvana

int inCallFcn(int nlhs, mxArray** plhs, int nrhs, const mxArray* const* prhs, std::string_view name) {
    const mxInputs inputs(prhs, nrhs);
    if (const Method* method = findMethodOfFirstInput(zobj::internal::findInterned(name), inputs)) {
        runFrame(name, nlhs, plhs, inputs, [&](mxArray** slots) {
            if (!method->invoke(nlhs, slots, inputs)) failUndefined(name);
        });
    } else {
        inCallBuiltin(nlhs, plhs, inputs, name);
    }
    return 0;
}

int inCallFcnWithTrap(int nlhs, mxArray** plhs, int nrhs, const mxArray* const* prhs, std::string_view name) {
    try {
        return inCallFcn(nlhs, plhs, nrhs, prhs, name);
    } catch (const Error&) {
        return 1;
    }
}

ArrayPtr inCallForResult(std::string_view name, mxInputs inputs) {
    Outputs<> result;
    inCallFcn(1, result.slots(), static_cast<int>(inputs.size()), inputs.data(), name);
    return result.take();
}

int inCallForEffect(std::string_view name, mxInputs inputs) {
    return inCallFcn(0, nullptr, static_cast<int>(inputs.size()), inputs.data(), name);
}

void inCallBuiltin(int nlhs, mxArray** plhs, mxInputs inputs, std::string_view name) {
    const FunctionPtr function = findFunction(zobj::internal::findInterned(name));
    if (!function) failUndefined(name);
    runFrame(name, nlhs, plhs, inputs, [&](mxArray** slots) { (*function)(Call(nlhs, slots, inputs)); });
}

int inGetMaxFrameCount() { return machineState<Interpreter>().maxDepth; }
// Stored as given, since runFrame applies the bounds. The getter can therefore report 10000 while
// calls stop at 500.
void inSetMaxFrameCount(int count) { machineState<Interpreter>().maxDepth = count; }

ArrayPtr mxCreateFunctionHandle(std::string_view name) {
    return makeArray(mxClassID::function, {1, 1}, new FunctionContents(name, nullptr));
}

ArrayPtr crvdFindFunctionFromUserSpecifiedName(std::string_view name) {
    return findFunction(zobj::internal::findInterned(name)) ? mxCreateFunctionHandle(name) : nullptr;
}

ArrayPtr mxCreateFunctionHandle(Function function) {
    auto shared = std::make_shared<const Function>(std::move(function));
    return makeArray(mxClassID::function, {1, 1}, new FunctionContents("", std::move(shared)));
}

std::optional<std::string> mxGetFunctionName(const mxArray* handle) {
    const auto& contents = contentsOf<FunctionContents>(handle);
    if (contents.function) return std::nullopt;
    return contents.name;
}

void mxInvokeFunctionHandle(const mxArray* handle, int nlhs, mxArray** plhs, mxInputs inputs) {
    // `contents` refers into the array, and the callee may release the caller's handle while it
    // runs.
    const Value keptAlive(handle);
    const auto& contents = contentsOf<FunctionContents>(keptAlive);
    if (!contents.function) {
        // Resolved like an ordinary call, so methods of the first input and later rebinding count.
        // inCallFcn opens the frame itself; opening one here as well would count the call twice.
        inCallFcn(nlhs, plhs, static_cast<int>(inputs.size()), inputs.data(), contents.name);
        return;
    }
    runFrame("function handle", nlhs, plhs, inputs,
             [&](mxArray** slots) { (*contents.function)(Call(nlhs, slots, inputs)); });
}

utInterruptMode::utInterruptMode(Mode mode)
    : original_(std::exchange(machineState<Interpreter>().interruptMode, mode)) {}

utInterruptMode::~utInterruptMode() { machineState<Interpreter>().interruptMode = original_; }

void utInterruptMode::throwIfInterruptsPendingAndOriginallyEnabled() const {
    // Goes by the mode from before this object. A wait that switches interrupts on thus still
    // leaves the request pending if its caller had them off.
    if (original_ == on) throwIfInterruptPending(machineState<Interpreter>());
}
