#include <algorithm>
#include <new>
#include <stdexcept>

#include <corvana/interpreter.h>
#include <corvana/runtime.h>

#include "builtins.h"

namespace corvana {
namespace {

int inputCount(const Call& call) { return static_cast<int>(call.size()); }

/// Gateways only read the list of inputs, though their signature does not say so.
const mxArray** inputList(const Call& call) { return const_cast<const mxArray**>(call.inputs().data()); }

Function asFunction(vqbuiltins::Gateway* gateway) {
    return [gateway](const Call& call) {
        gateway(call.outputCount(), call.outputSlots(), inputCount(call), inputList(call));
    };
}

Function asFunction(vqbuiltins::OwningGateway* gateway) {
    return [gateway](const Call& call) {
        std::vector<ArrayPtr> outputs(std::max(call.outputCount(), 1));
        gateway(call.outputCount(), outputs.data(), inputCount(call), inputList(call));
        std::ranges::transform(outputs, call.outputSlots(),
                               [](ArrayPtr& output) { return output.release(); });
    };
}

}  // namespace

Runtime::Runtime() {
    CRVInitialize_vqbuiltins();
    for (const Builtin& builtin : builtins()) {
        bindFunction(builtin.name,
                     std::visit([](auto* gateway) { return asFunction(gateway); }, builtin.gateway));
    }
}

std::vector<Value> Runtime::invoke(int outputCount, std::string_view name, ListView<Value> inputs,
                                   Dispatch dispatch) try {
    if (outputCount < 0) throw std::invalid_argument("The number of outputs cannot be negative.");
    const std::vector<const mxArray*> arrays(inputs.begin(), inputs.end());
    std::vector<mxArray*> slots(std::max(outputCount, 1));
    std::vector<Value> outputs;
    outputs.reserve(slots.size());
    if (dispatch == Dispatch::methodsFirst) {
        inCallFcn(outputCount, slots.data(), static_cast<int>(arrays.size()), arrays.data(), name);
    } else {
        inCallBuiltin(outputCount, slots.data(), arrays, name);
    }
    for (mxArray* output : slots) {
        if (output) outputs.emplace_back(ArrayPtr(output));
    }
    return outputs;
} catch (const Error&) {
    throw;
} catch (const std::bad_alloc&) {
    mxErrMsg(mxErrorNumber::outOfMemory);
} catch (const foundation::core::except::IInternalException& error) {
    fail("CORVANA:internal:Aborted", error.what());
} catch (const std::exception& error) {
    fail("CORVANA:internal:UnexpectedException", error.what());
}

std::vector<std::string_view> Runtime::builtinNames() {
    std::vector<std::string_view> names;
    for (const Builtin& builtin : builtins()) names.push_back(builtin.name);
    return names;
}

}  // namespace corvana
