#pragma once

// Everything that decides whether and where one screen's pill shows, as indented text lines for
// the diagnostics report and the debug page.

#include "core/Geometry/Geometry.hpp"
#include "core/Shell/ScreenMetrics.hpp"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace orvi {

// Rectangles in the desktop's coordinates: from the primary screen's top-left, y down.
struct PillScreenDiagnostics {
    std::optional<quint32> displayID;
    QString name;
    Rect frame;
    Rect visibleFrame;
    double safeInsetTop = 0;
    double safeInsetLeft = 0;
    double safeInsetBottom = 0;
    double safeInsetRight = 0;
    double scale = 1;
    bool hasNotch = false;
    ShellStyle effectiveStyle = ShellStyle::pill;
    QString styleReason;
    bool panelCreated = false;
    std::optional<qint64> levelRaw;
    QString collectionBehavior;
    std::optional<Rect> panelFrame;
    std::optional<Rect> collapsedFrame;
    std::optional<Rect> expandedFrame;
    std::optional<Rect> hoverZone;
    bool orderedFront = false;
    bool windowVisible = false;
    std::optional<bool> occlusionVisible;
    QString lastHover;
    qint64 recreateCount = 0;
    QStringList blockers;
    QString topPanelText; // filled after construction
    friend bool operator==(const PillScreenDiagnostics &, const PillScreenDiagnostics &) = default;
};

namespace PillDiagnosticsFormatter {

QStringList lines(const PillScreenDiagnostics &diagnostics);

// The desktop's top panel as the screen's work area leaves room for it (none at or below 0), and
// how far below the screen's top edge the pill's window is; `pillTop` is absent without a panel.
QString topPanelText(double topPanel, std::optional<double> pillTop);

// The display-target line, then every screen's lines; without screens, a line saying so.
QString text(const QString &displayLine, const QList<PillScreenDiagnostics> &screens);

} // namespace PillDiagnosticsFormatter

} // namespace orvi
