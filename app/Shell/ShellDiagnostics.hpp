/*
 * A value built on demand that holds the shell's parts by const reference and copies of the
 * preferences and the mission-control flag, so it must not outlive the parts it borrows.
 */
#pragma once

// What the shell reports about its screens and pills for the diagnostics window and report.

#include "core/Shell/PillDiagnosticsFormatter.hpp"
#include "core/Shell/PillGuard.hpp"
#include "core/Shell/ScreenMetrics.hpp"
#include "core/Shell/ShellPreferences.hpp"

#include <QList>
#include <QString>

namespace orvi {

class Screens;
class ShellHoverTracker;
class ShellPlacement;
class ShellVisibility;

// One row per usable screen in placement order, with `debugLine` formatted by
// `ScreenDebugFormatter`.
struct ShellScreenInfo {
    QString key;
    QString name;
    bool hasNotch = false;
    ShellStyle style = ShellStyle::pill;
    bool isNotchFallback = false;
    QString debugLine;
};

struct ShellDiagnostics {
    const ShellPlacement &placement;
    const ShellVisibility &visibility;
    const ShellHoverTracker &hover;
    const Screens &screens;
    ShellPreferences prefs;
    // Read only by `guardInput`, where it is handed to the pill guard.
    bool missionControlActive = false;

    QList<ShellScreenInfo> screenInfos() const;
    QString displayDiagnosticLine() const;
    PillGuardInput guardInput(const QString &key, const Rect &screenFrame) const;
    QList<PillScreenDiagnostics> pillDiagnostics() const;
    QString pillDiagnosticsText() const;
};

} // namespace orvi
