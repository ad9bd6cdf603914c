#pragma once

// Everything the shell reads about how the panel looks, opens and where it shows.

#include "core/Geometry/Geometry.hpp"
#include "core/Shell/DisplayPreference.hpp"
#include "core/Shell/ScreenMetrics.hpp"
#include "core/Shell/SurfaceStyle.hpp"

#include <QList>
#include <QMap>
#include <QString>
#include <functional>
#include <optional>

namespace orvi {

enum class ShellStyleMode { automatic, notch, pill };

namespace ShellStyleModes {
QString rawValue(ShellStyleMode mode);
std::optional<ShellStyleMode> fromRaw(const QString &raw);
QList<ShellStyleMode> allCases();
} // namespace ShellStyleModes

enum class OpenTrigger { hover, click };

namespace OpenTriggers {
QString rawValue(OpenTrigger trigger);
std::optional<OpenTrigger> fromRaw(const QString &raw);
QList<OpenTrigger> allCases();
} // namespace OpenTriggers

struct ShellPreferences {
    struct Range {
        double lower;
        double upper;
    };
    static constexpr Range widthRange {380, 760};
    static constexpr Range heightRange {220, 560};
    static constexpr Range opacityRange {0.5, 1.0};
    static constexpr double defaultWidth = 520;
    static constexpr double defaultHeight = 320;
    static constexpr double defaultOpacity = 1.0;

    ShellStyleMode styleMode = ShellStyleMode::automatic;
    // Screen key to the style that wins over the general mode on that screen.
    QMap<QString, ShellStyle> screenOverrides;
    OpenTrigger openTrigger = OpenTrigger::hover;
    double panelWidth = defaultWidth;
    double panelHeight = defaultHeight;
    double backgroundOpacity = defaultOpacity;
    SurfaceStylePreference surfaceStyle = SurfaceStylePreference::automatic;
    ClosedSurfacePreference closedSurface = ClosedSurfacePreference::solidBlack;
    bool hideInFullScreen = true;
    bool tolpaEnabled = true;
    bool splitByNotch = true;
    bool onboardingDone = false;
    OrviDisplayMode displayMode = OrviDisplayMode::all;
    std::optional<QString> displayTargetID;
    std::optional<QString> displayTargetName;

    // Size and opacity limited to their ranges; a non-finite one becomes its default.
    ShellPreferences clamped() const;
    // The one rule of every write: `edit` applied to a copy of `current`, clamped; nothing when the
    // result equals `current`, so that an unchanged value is neither saved nor announced.
    static std::optional<ShellPreferences> applying(
        const ShellPreferences &current, const std::function<void(ShellPreferences &)> &edit);
    // Size, opacity and both surfaces back to their defaults; everything else kept.
    ShellPreferences resettingSizeAndStyle() const;

    Size expandedSize() const { return {panelWidth, panelHeight}; }
    OrviDisplayPreference displayPreference() const
    {
        return {displayMode, displayTargetID, displayTargetName};
    }
    void setDisplayPreference(const OrviDisplayPreference &preference);

    friend bool operator==(const ShellPreferences &, const ShellPreferences &) = default;
};

} // namespace orvi
