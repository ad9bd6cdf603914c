#pragma once

// The surfaces the user chooses for the open panel and the closed pill, and what a surface draws.

#include <QList>
#include <QString>
#include <optional>

namespace orvi {

enum class SurfaceStylePreference { automatic, material, solid };

namespace SurfaceStylePreferences {
QString rawValue(SurfaceStylePreference preference);
std::optional<SurfaceStylePreference> fromRaw(const QString &raw);
QList<SurfaceStylePreference> allCases();
// The settings picker's text.
QString title(SurfaceStylePreference preference);
} // namespace SurfaceStylePreferences

enum class ClosedSurfacePreference { solidBlack, matchPanel };

namespace ClosedSurfacePreferences {
inline constexpr ClosedSurfacePreference defaultValue = ClosedSurfacePreference::solidBlack;
QString rawValue(ClosedSurfacePreference preference);
std::optional<ClosedSurfacePreference> fromRaw(const QString &raw);
QList<ClosedSurfacePreference> allCases();
QString title(ClosedSurfacePreference preference);
// Shown under the closed-surface picker.
QString settingsNote();
} // namespace ClosedSurfacePreferences

enum class SurfaceRendering { liquidGlass, material, solid };

} // namespace orvi
