/*
 * Runs a callback value, which is text, a function handle or a cell with either of these and extra
 * inputs, and keeps its source available to callbackObject() meanwhile.
 */
#include "graphics/callbacks.h"

#include <vector>

#include <corvana/datatypes.h>
#include <corvana/interpreter.h>

#include "interpreter/machine_state.h"

using namespace corvana;

namespace {

struct RunningCallback {
    zobj::COSInterfacePtr source;
};

void invoke(const mxArray* function, mxInputs inputs) {
    if (mxIsChar(function)) {
        inCallForEffect(mxArrayToStdString(function), inputs);
    } else {
        mxInvokeFunctionHandle(function, 0, nullptr, inputs);
    }
}

}  // namespace

const zobj::COSInterfacePtr& corvana::callbackObject() { return machineState<RunningCallback>().source; }

bool CrvCallback::isExecutable() const { return value_ && !mxIsEmpty(value_); }

void CrvCallback::execute(const mxArray* source, const mxArray* eventData) const {
    if (!isExecutable()) return;
    // The earlier source returns when this scope ends, so a callback that triggers another finds
    // its own object again afterwards.
    const ScopedValue running(machineState<RunningCallback>().source, omGetArrayElement(source, 0));
    if (!mxIsCell(value_)) {
        mxIsChar(value_) ? invoke(value_, {}) : invoke(value_, {source, eventData});
        return;
    }
    std::vector<const mxArray*> inputs{source, eventData};
    // A cell {f, a, b} calls f(source, eventData, a, b). Text inside a cell gets these inputs too,
    // while plain text gets none.
    for (std::size_t k = 1; k < mxGetNumberOfElements(value_); ++k) inputs.push_back(mxGetCell(value_, k));
    invoke(mxGetCell(value_, 0), inputs);
}
