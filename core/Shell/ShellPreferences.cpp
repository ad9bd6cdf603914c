#include "core/Shell/ShellPreferences.hpp"

#include <algorithm>
#include <array>
#include <cmath>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
const std::array<std::pair<ShellStyleMode, QString>, 3> &modeTable()
{
    static const std::array<std::pair<ShellStyleMode, QString>, 3> table {{
        {ShellStyleMode::automatic, u"automatic"_s},
        {ShellStyleMode::notch, u"notch"_s},
        {ShellStyleMode::pill, u"pill"_s},
    }};
    return table;
}

const std::array<std::pair<OpenTrigger, QString>, 2> &triggerTable()
{
    static const std::array<std::pair<OpenTrigger, QString>, 2> table {{
        {OpenTrigger::hover, u"hover"_s},
        {OpenTrigger::click, u"click"_s},
    }};
    return table;
}

template <typename E, size_t N> QString rawOf(const std::array<std::pair<E, QString>, N> &table, E value)
{
    for (const auto &[v, raw] : table)
        if (v == value)
            return raw;
    return {};
}

template <typename E, size_t N>
std::optional<E> valueOf(const std::array<std::pair<E, QString>, N> &table, const QString &raw)
{
    for (const auto &[v, text] : table)
        if (text == raw)
            return v;
    return std::nullopt;
}

template <typename E, size_t N> QList<E> casesOf(const std::array<std::pair<E, QString>, N> &table)
{
    QList<E> out;
    for (const auto &entry : table)
        out.append(entry.first);
    return out;
}

double clampedOrDefault(double value, ShellPreferences::Range range, double fallback)
{
    return std::isfinite(value) ? std::clamp(value, range.lower, range.upper) : fallback;
}
} // namespace

QString ShellStyleModes::rawValue(ShellStyleMode mode)
{
    return rawOf(modeTable(), mode);
}

std::optional<ShellStyleMode> ShellStyleModes::fromRaw(const QString &raw)
{
    return valueOf(modeTable(), raw);
}

QList<ShellStyleMode> ShellStyleModes::allCases()
{
    return casesOf(modeTable());
}

QString OpenTriggers::rawValue(OpenTrigger trigger)
{
    return rawOf(triggerTable(), trigger);
}

std::optional<OpenTrigger> OpenTriggers::fromRaw(const QString &raw)
{
    return valueOf(triggerTable(), raw);
}

QList<OpenTrigger> OpenTriggers::allCases()
{
    return casesOf(triggerTable());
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
    out.surfaceStyle = SurfaceStylePreference::automatic;
    out.closedSurface = ClosedSurfacePreferences::defaultValue;
    return out;
}

void ShellPreferences::setDisplayPreference(const OrviDisplayPreference &preference)
{
    displayMode = preference.mode;
    displayTargetID = preference.targetID;
    displayTargetName = preference.targetName;
}

} // namespace orvi
