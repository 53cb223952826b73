// Querying and switching the renderer. Most forms are deprecated, and warn before they act.
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include <corvana/dispatcher.h>
#include <corvana/interpreter.h>
#include <corvana/opengl_state.h>
#include <corvana/string_array.h>

#include "bridge/frame.h"

namespace vqbuiltins {
namespace {

using corvana::Value;
using GraphicsState::OpenGLState;
using Renderer = GraphicsState::OpenGLSettings::RendererEnum;

using DeprecatedNoArgs = Message<"CORVANA:opengl", "deprecatedNoArgs">;
using DeprecatedArgument = Message<"CORVANA:opengl", "deprecatedArgument", Text>;
using SwitchRendererDeprecated = Message<"CORVANA:opengl", "switchRendererDeprecated">;
using DeprecatedRendererPreference = Message<"CORVANA:opengl", "deprecatedRendererPreference">;
using DeprecatedRendererQuery = Message<"CORVANA:opengl", "deprecatedRendererQuery">;
using UnableToSelectHardware = Message<"CORVANA:opengl", "unableToSelectHWGL">;
using InvalidInputArgument = Message<"CORVANA:opengl", "invalidInputArgument", Text>;
using CannotLeaveMesa = Message<"CORVANA:opengl", "alterWindowsMesaOGLNotSupported">;
using CrvFileNotFound = Message<"CORVANA:opengl", "CrvFileNotFound", WideText>;

// These options are still accepted, but parseOpenGLOption does nothing for them beyond the
// warning.
constexpr std::string_view ignoredOptions[] = {"autoselect", "neverselect", "advise", "verbose", "quiet"};

// Lower-casing here lets the comparisons in parseOpenGLOption and savePreference ignore the case
// that the user typed.
std::string optionText(const mxArray* array) {
    return utLowerCase(graphics::datatype::utils::getStdStringFromTextMxArray(array));
}

// An unknown name gives nullopt rather than an error, because parseOpenGLOption uses this as a
// test and goes on to its other options. "none" is left out on purpose of switching: only
// savePreference accepts it.
std::optional<Renderer> rendererNamed(std::string_view name) {
    if (name == "software") return Renderer::software;
    if (name == "hardware") return Renderer::fullHardware;
    if (name == "hardwarebasic") return Renderer::basicHardware;
    return std::nullopt;
}

// Every renderer other than the two hardware ones, software included, reports "none".
const char* hardwareSupportLevel(Renderer renderer) {
    if (renderer == Renderer::fullHardware) return "full";
    return renderer == Renderer::basicHardware ? "basic" : "none";
}

/// `plhs` may be null when `nlhs` is 0.
void callVqOpenGLFile(int nlhs, mxArray** plhs, const mxArray* option) {
    constexpr std::string_view path = "graphics/private/vqopengl";
    const ArrayPtr function = crvdFindFunctionFromUserSpecifiedName(path);
    if (!function) raiseError<CrvFileNotFound>(fl::i18n::to_ustring(corvana::concat(path, ".crv")));

    // The state is read afresh on each call, so a call made after setOpenGLRenderer passes on what
    // the state reports then.
    const OpenGLState& state = OpenGLState::instance();
    const Value isSoftware(state.isSoftwareOpenGL());
    const Value level(hardwareSupportLevel(state.getCurrentOpenGLRenderer()));
    // The function takes the option, the software flag and the support level, in that order.
    // Outputs are written straight into `plhs`, whose arrays then belong to the caller.
    mxInvokeFunctionHandle(function.get(), nlhs, nlhs > 0 ? plhs : nullptr, {option, isSoftware, level});
}

ArrayPtr getOpenGLData() {
    corvana::Outputs<> data;
    callVqOpenGLFile(1, data.slots(), Value("data"));
    return data.take();
}

/// Whether the renderer took effect.
bool applyOpenGLRenderer(Renderer renderer) {
    // The order matters: set the renderer, have the function reset its data, and only then ask for
    // the data that shows the outcome.
    OpenGLState::instance().setOpenGLRenderer(renderer);
    callVqOpenGLFile(0, nullptr, Value("resetInfoAndData"));
    const bool isSoftware = mxIsLogicalScalarTrue(mxGetField(getOpenGLData().get(), 0, "Software"));
    // The switch worked when the software flag is the opposite of what was asked for in hardware.
    // Asking for hardware and finding Software true compares true with true and gives false;
    // asking for software and finding it true gives true.
    return isSoftware != OpenGLState::isHardwareOpenGLRenderer(renderer);
}

// Refuses under Mesa before anything is changed. When a hardware renderer does not take effect, it
// warns and falls back to software; the outcome of a switch to software, asked for or as the
// fallback, is not reported.
void switchOpenGLRenderer(Renderer renderer) {
    if (OpenGLState::isSoftwareOpenGLMesa()) raiseError<CannotLeaveMesa>();
    if (applyOpenGLRenderer(renderer) || !OpenGLState::isHardwareOpenGLRenderer(renderer)) return;
    issueWarning<UnableToSelectHardware>();
    applyOpenGLRenderer(Renderer::software);
}

void savePreference(const std::string& name) {
    // "none" is a valid preference although it cannot be switched to. Any other unknown name
    // raises the error before the stored setting is touched.
    const std::optional<Renderer> renderer = name == "none" ? Renderer::none : rendererNamed(name);
    if (!renderer) raiseError<InvalidInputArgument>(name);
    GraphicsState::OpenGLSettings::instance().setRendererSetting(*renderer);
}

// The branches are tried from top to bottom, and the last one takes whatever is left. The argument
// counts are narrowed per option, since openglWrapper only applies the widest limits.
void parseOpenGLOption(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    const std::string option = optionText(prhs[0]);
    if (std::ranges::count(ignoredOptions, option) != 0) {
        issueWarning<DeprecatedArgument>(option);
    } else if (const std::optional<Renderer> renderer = rendererNamed(option)) {
        issueWarning<SwitchRendererDeprecated>();
        // This return comes after the warning but before the count check, so in this mode a wrong
        // number of arguments goes unreported.
        if (GraphicsState::isDecaf()) return;
        checkArgumentCounts(nlhs, 1, nrhs, 1, 1);
        switchOpenGLRenderer(*renderer);
    } else if (option == "save") {
        issueWarning<DeprecatedRendererPreference>();
        if (GraphicsState::isDecaf()) return;
        // "save" needs its second argument, and this check must come before prhs[1] is read: the
        // gateway also lets a lone "save" through.
        checkArgumentCounts(nlhs, 1, nrhs, 2, 2);
        savePreference(optionText(prhs[1]));
    } else if (option.starts_with("opengl")) {
        // Matches any option that begins with "opengl" and answers 0 without a warning. The output
        // is created only on request, and release() hands it to the caller.
        if (nlhs == 1) plhs[0] = mxCreateDoubleScalar(0).release();
    } else if (option == "isfullhardware") {
        const bool isFull = OpenGLState::instance().getCurrentOpenGLRenderer() == Renderer::fullHardware;
        if (nlhs == 1) plhs[0] = mxCreateLogicalScalar(isFull).release();
    } else {
        issueWarning<DeprecatedRendererQuery>();
        // The function gets the caller's own array, not the lower-cased text, and unrecognized
        // options end up here too.
        callVqOpenGLFile(nlhs, plhs, prhs[0]);
    }
}

}  // namespace
}  // namespace vqbuiltins

void openglWrapper(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    using namespace vqbuiltins;
    // The upper limit of 2 inputs exists for "save" with its renderer name.
    checkArgumentCounts(nlhs, 1, nrhs, 0, 2);
    if (nrhs > 0) return parseOpenGLOption(nlhs, plhs, nrhs, prhs);
    issueWarning<DeprecatedNoArgs>();
    if (nlhs > 0) matrix::detail::error_maxlhs();
}
