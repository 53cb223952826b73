/*
 * Hands out the machine's OpenGL settings and state, and answers the interpreter's questions about
 * the renderer. The answer is a structure built from the arguments of the first call that needs
 * it, then kept for the machine until a reset drops it.
 */
#include <corvana/machine.h>
#include <corvana/opengl_state.h>
#include <corvana/string_array.h>
#include <corvana/values.h>

#include "interpreter/functions.h"
#include "interpreter/machine_state.h"

using namespace corvana;

GraphicsState::OpenGLSettings& GraphicsState::OpenGLSettings::instance() {
    return machineState<OpenGLSettings>();
}

GraphicsState::OpenGLState& GraphicsState::OpenGLState::instance() { return machineState<OpenGLState>(); }

namespace {

/// What was found out about the renderer; null until it is asked for.
struct RendererReport {
    Value data;
};

/// (option, isSoftware, hardwareSupportLevel), where the option is "data", "info" or "resetInfoAndData".
void describeRenderer(const Call& call) {
    call.expectInputs(3, 3);
    const std::string option = matrix::get_string(call[0]);
    Value& data = machineState<RendererReport>().data;
    if (utStrmatchi(option, "resetInfoAndData")) {
        // Only forgets the report. The next call with another option builds it anew from its own
        // arguments.
        data = {};
        return;
    }

    // Once the report exists, the second and third arguments are ignored, though they must still
    // be passed. This also runs before the option is checked, so an unknown one fills the report
    // before it fails.
    if (!data) data = structure({{"Software", call[1]}, {"HardwareSupportLevel", call[2]}});
    if (utStrmatchi(option, "data")) return call.give(data);
    if (!utStrmatchi(option, "info"))
        fail("CORVANA:opengl:unknownOption", "opengl has no option '", option,
             "'. Ask for 'info' or 'data'.");
    utPrintf("Software: %s\nHardwareSupportLevel: %s\n",
             mxIsLogicalScalarTrue(mxGetField(data, 0, "Software")) ? "true" : "false",
             matrix::get_string(mxGetField(data, 0, "HardwareSupportLevel")).c_str());
}

const Module openglFunction([] { defineFunction("graphics/private/vqopengl", describeRenderer); });

}  // namespace
