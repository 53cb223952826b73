/*
 * Keeps a table of named features for each machine and offers it to interpreted code as the
 * function "feature", and to C++ through a lookup and a yes-or-no query. An entry holds either a
 * settable value or, where the value is null, a counter that can only be read. All three ways in
 * go through the same lookup, so they see the same entries.
 */
#include <map>

#include <corvana/errors.h>
#include <corvana/machine.h>
#include <corvana/services.h>
#include <corvana/string_array.h>
#include <corvana/values.h>

#include "interpreter/functions.h"
#include "interpreter/machine_state.h"

using namespace corvana;

namespace {

struct Features {
    std::map<std::string_view, svFeatureEntry> entries{
        {"CaptureScreenCount", {}},   {"HasDisplay", {true}},          {"NoFigureWindows", {false}},
        {"OnOffSwitchState", {true}}, {"WaitForBypassFcn", {empty()}}, {"webui", {false}},
        {"Decaf", {false}},           {"HardwareOpenGL", {false}},     {"MesaOpenGL", {false}},
    };
};

const Module featureFunction([] {
    defineFunction("feature", [](const Call& call) {
        call.expectInputs(1, 2);
        const std::string name = matrix::get_string(call[0]);
        svFeatureEntry* entry = svFindFeatureEntry(name);
        if (!entry) fail("CORVANA:feature:Unknown", "There is no feature '", name, "'.");
        entry->function(call.outputCount(), call.outputSlots(), static_cast<int>(call.size()) - 1,
                        call.inputs().data() + 1);
    });
});

}  // namespace

void svFeatureEntry::function(int nlhs, mxArray** plhs, int nrhs, const mxArray* const* prhs) {
    if (nrhs > 0 && !value) fail("CORVANA:feature:ReadOnly", "A counter cannot be set.");
    // The old value is given out before the new one is stored, so a call that sets a feature
    // returns what was there before.
    Call(nlhs, plhs, {}).give(value ? value : Value(count));
    if (nrhs > 0) value = prhs[0];
}

svFeatureEntry* svFindFeatureEntry(std::string_view name) {
    auto& entries = machineState<Features>().entries;
    const auto found = entries.find(name);
    // Points into the map itself, so a change through it is seen by later lookups. Map nodes stay
    // in place when others are added.
    return found == entries.end() ? nullptr : &found->second;
}

bool svIsFeatureEnabled(std::string_view name) {
    const svFeatureEntry* entry = svFindFeatureEntry(name);
    const mxArray* value = entry ? entry->value.get() : nullptr;
    // An unknown name, a counter, text and an empty array all count as not enabled; the emptiness
    // test has to come before the first element is read.
    return value && (mxIsNumeric(value) || mxIsLogical(value)) && !mxIsEmpty(value) &&
           mxGetScalar(value) != 0;
}
