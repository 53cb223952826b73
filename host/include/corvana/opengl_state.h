// The choice of renderer.
//
// What the machine offers is told by features, all off at first: "HardwareOpenGL" (a graphics processor),
// "MesaOpenGL" (a software implementation that cannot be left) and "Decaf" (the renderer is not for users to
// choose).
#pragma once

#include <corvana/services.h>

namespace GraphicsState {

/// The user's preference, which does not change the renderer in use.
class OpenGLSettings {
public:
    enum class RendererEnum { none = 0, fullHardware = 1, software = 2, basicHardware = 3 };

    static OpenGLSettings& instance();

    RendererEnum getRendererSetting() const { return renderer_; }
    void setRendererSetting(RendererEnum renderer) { renderer_ = renderer; }

private:
    RendererEnum renderer_ = RendererEnum::none;
};

class OpenGLState {
public:
    using Renderer = OpenGLSettings::RendererEnum;

    static OpenGLState& instance();

    static bool isHardwareOpenGLRenderer(Renderer renderer) {
        return renderer == Renderer::fullHardware || renderer == Renderer::basicHardware;
    }
    static bool isSoftwareOpenGLMesa() { return svIsFeatureEnabled("MesaOpenGL"); }

    Renderer getCurrentOpenGLRenderer() const { return renderer_; }
    void setOpenGLRenderer(Renderer renderer) { renderer_ = renderer; }
    /// Also when a hardware renderer was chosen that the machine does not have.
    bool isSoftwareOpenGL() const {
        return !isHardwareOpenGLRenderer(renderer_) || !svIsFeatureEnabled("HardwareOpenGL");
    }

private:
    Renderer renderer_ = Renderer::software;
};

inline bool isDecaf() { return svIsFeatureEnabled("Decaf"); }

}  // namespace GraphicsState
