/*
 * Maps style modes and open triggers to stored text and keeps ShellPreferences in range. clamped()
 * bounds size and opacity, applying() runs an edit through clamped() and returns a value only on a
 * real change, and resettingSizeAndStyle() restores the look's defaults.
 */
#include "core/Shell/ShellPreferences.hpp"

#include "core/Text/EnumTable.hpp"

#include <algorithm>
#include <cmath>

namespace orvi {

namespace {
constexpr auto modeTable = enumTable<ShellStyleMode>({
    {ShellStyleMode::automatic, u"automatic"},
    {ShellStyleMode::notch, u"notch"},
    {ShellStyleMode::pill, u"pill"},
});

constexpr auto triggerTable = enumTable<OpenTrigger>({
    {OpenTrigger::hover, u"hover"},
    {OpenTrigger::click, u"click"},
});

// NaN and infinities get the fallback because std::clamp would pass NaN through. A width of 900
// becomes 760, and a NaN width becomes 520.
double clampedOrDefault(double value, ShellPreferences::Range range, double fallback)
{
    return std::isfinite(value) ? std::clamp(value, range.lower, range.upper) : fallback;
}
} // namespace

QString ShellStyleModes::rawValue(ShellStyleMode mode)
{
    return modeTable.rawValue(mode);
}

std::optional<ShellStyleMode> ShellStyleModes::fromRaw(const QString &raw)
{
    return modeTable.fromRaw(raw);
}

QList<ShellStyleMode> ShellStyleModes::allCases()
{
    return modeTable.allCases();
}

QString OpenTriggers::rawValue(OpenTrigger trigger)
{
    return triggerTable.rawValue(trigger);
}

std::optional<OpenTrigger> OpenTriggers::fromRaw(const QString &raw)
{
    return triggerTable.fromRaw(raw);
}

QList<OpenTrigger> OpenTriggers::allCases()
{
    return triggerTable.allCases();
}

ShellPreferences ShellPreferences::clamped() const
{
    ShellPreferences out = *this;
    out.panelWidth = clampedOrDefault(panelWidth, widthRange, defaultWidth);
    out.panelHeight = clampedOrDefault(panelHeight, heightRange, defaultHeight);
    out.backgroundOpacity = clampedOrDefault(backgroundOpacity, opacityRange, defaultOpacity);
    return out;
}

std::optional<ShellPreferences> ShellPreferences::applying(
    const ShellPreferences &current, const std::function<void(ShellPreferences &)> &edit)
{
    ShellPreferences candidate = current;
    edit(candidate);
    // Clamping comes before the comparison. An edit that only pushes a value past its limit, such
    // as a width of 760 set to 800, therefore equals current and yields nothing.
    candidate = candidate.clamped();
    if (candidate == current)
        return std::nullopt;
    return candidate;
}

ShellPreferences ShellPreferences::resettingSizeAndStyle() const
{
    ShellPreferences out = *this;
    out.panelWidth = defaultWidth;
    out.panelHeight = defaultHeight;
    out.backgroundOpacity = defaultOpacity;
    // Both surfaces reset: the open panel's to automatic and the closed pill's to solid black.
    out.surfaceStyle = SurfaceStylePreference::automatic;
    out.closedSurface = ClosedSurfacePreferences::defaultValue;
    return out;
}

void ShellPreferences::setDisplayPreference(const OrviDisplayPreference &preference)
{
    // All three fields are copied, so an absent target id or name clears the one held here.
    displayMode = preference.mode;
    displayTargetID = preference.targetID;
    displayTargetName = preference.targetName;
}

} // namespace orvi
