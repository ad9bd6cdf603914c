#pragma once

// Which renderer Orvi's windows draw with. Where OpenGL has a graphics card behind it, Qt's
// default; where the display offers no direct rendering, OpenGL would only be a software
// rasteriser (llvmpipe), which costs more memory, start-up time and CPU than Qt Quick's own
// software renderer: that one is chosen. Qt's variables for the choice win over it.

#include <QString>

namespace orvi {

struct RendererFacts {
    // The environment: QT_QUICK_BACKEND, QSG_RHI_BACKEND, LIBGL_ALWAYS_SOFTWARE, GALLIUM_DRIVER.
    QString quickBackend;
    QString rhiBackend;
    QString glAlwaysSoftware;
    QString galliumDriver;
    // The Qt platform plugin ("xcb" on X11).
    QString platformName;
    // The X server hands its clients a graphics device (DRI2, DRI3) or NVIDIA's own GLX.
    bool directRendering = false;
};

struct RendererDecision {
    enum class Renderer { qtDefault, software };

    Renderer renderer = Renderer::qtDefault;
    // Why, for the log.
    QString reason;

    friend bool operator==(const RendererDecision &, const RendererDecision &) = default;
};

namespace RendererChoice {
RendererDecision choose(const RendererFacts &facts);
} // namespace RendererChoice

} // namespace orvi
