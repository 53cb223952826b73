/*
 * Tests how the opengl built-in switches the renderer, stores a preference, answers queries and
 * rejects bad arguments. Feature switches decide what the simulated machine allows, and each step
 * is checked through the active renderer, the stored setting or the list of warnings.
 */
#include <corvana/opengl_state.h>

#include "support/builtin_test.h"

namespace corvana::testing {
namespace {

using OpenGL = BuiltinTest;
using Renderer = GraphicsState::OpenGLSettings::RendererEnum;
using Texts = std::vector<std::string>;

// The renderer in use now, which is separate from the stored preference read by saved().
Renderer current() { return GraphicsState::OpenGLState::instance().getCurrentOpenGLRenderer(); }
Renderer saved() { return GraphicsState::OpenGLSettings::instance().getRendererSetting(); }

TEST_F(OpenGL, SwitchesToHardwareOrFallsBack) {
    // Options are matched without regard to case. Hardware rendering is not available until the
    // feature below is switched on, so this request warns twice and stays with software.
    run("opengl", "HARDWARE");
    EXPECT_EQ(takeWarnings(),
              (Texts{"CORVANA:opengl:switchRendererDeprecated", "CORVANA:opengl:unableToSelectHWGL"}));
    EXPECT_EQ(current(), Renderer::software);

    run("feature", "HardwareOpenGL", true);
    for (const auto& [option, level] :
         {std::pair{"hardware", "full"}, {"hardwarebasic", "basic"}, {"software", "none"}}) {
        run("opengl", option);
        // Wrapping both sides in Value compares the text; comparing the two character pointers
        // directly would compare addresses.
        EXPECT_EQ(call("opengl", "isfullhardware"), Value(Value(level) == Value("full")));
        EXPECT_EQ(call("opengl", "data"),
                  structure({{"Software", Value(level) == Value("none")}, {"HardwareSupportLevel", level}}));
        // Two queries were made, but only one query warning is expected. The exact list in each
        // round also relies on takeWarnings emptying it.
        EXPECT_EQ(takeWarnings(), (Texts{"CORVANA:opengl:switchRendererDeprecated",
                                         "CORVANA:opengl:deprecatedRendererQuery"}));
    }
}

TEST_F(OpenGL, SavesAPreferenceUnlessTheRendererIsFixed) {
    run("opengl", "save", "HardwareBasic");
    EXPECT_EQ(saved(), Renderer::basicHardware);
    EXPECT_EQ(current(), Renderer::software);

    run("feature", "Decaf", true);
    // With hardware available, the renderer can stay on software only because the feature set just
    // before fixes it. The surplus argument causes no error in that state either.
    run("feature", "HardwareOpenGL", true);
    run("opengl", "save", "none");
    run("opengl", "hardware", "surplus");
    EXPECT_EQ(saved(), Renderer::basicHardware);
    EXPECT_EQ(current(), Renderer::software);
    EXPECT_EQ(takeWarnings().size(), 3U);
}

TEST_F(OpenGL, OtherFormsGiveNothingUnasked) {
    const std::pair<std::vector<Value>, Texts> cases[] = {
        {{}, {"CORVANA:opengl:deprecatedNoArgs"}},
        {{"Verbose"}, {"CORVANA:opengl:deprecatedArgument"}},
        {{"data"}, {"CORVANA:opengl:deprecatedRendererQuery"}},
        {{"openglinfo"}, {}},
    };
    for (const auto& [inputs, expected] : cases) {
        // With no output requested the list of results is empty, even for the queries; openglinfo
        // returns 0 when asked for a value.
        EXPECT_TRUE(builtin(0, "opengl", inputs).empty());
        EXPECT_EQ(takeWarnings(), expected);
    }
    EXPECT_EQ(call("opengl", "openglinfo"), Value(0));
}

TEST_F(OpenGL, RejectsBadInputs) {
    run("feature", "MesaOpenGL", true);
    // The trailing 1 requests an output. A call without inputs merely warns when no output is
    // wanted, but fails here. The plain "software" request fails because of the Mesa feature set
    // above.
    expectErrors("opengl", {
                               {{}, "CORVANA:maxlhs", 1},
                               {{"save"}, "CORVANA:minrhs"},
                               {{"save", "fast"}, "CORVANA:opengl:invalidInputArgument", 1},
                               {{"software", "now"}, "CORVANA:maxrhs"},
                               {{"software"}, "CORVANA:opengl:alterWindowsMesaOGLNotSupported"},
                               {{"soft"}, "CORVANA:opengl:unknownOption"},
                           });
}

}  // namespace
}  // namespace corvana::testing
