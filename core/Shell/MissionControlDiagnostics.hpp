#pragma once

// The lines that the diagnostics report shows about the Mission Control heuristic.

#include "core/Shell/MissionControlDetector.hpp"
#include "core/Shell/MissionControlSnapshot.hpp"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>

namespace orvi {

namespace MissionControlDiagnostics {

QString statusLine(bool stableActive, const MissionControlReading &reading, bool enabled);
QString windowLine(const MissionControlWindow &window, const QList<Rect> &screenFrames);

// The Dock's windows first, then the window manager's, at most `limit` of each.
QStringList windowLines(
    const QList<MissionControlWindow> &windows, const QList<Rect> &screenFrames, qsizetype limit);

QString monitorLine(bool running);
QString thresholdsLine();
QString screensLine(const QList<Rect> &screenFrames);

// One snapshot as its heading (with its local time of day) and its indented window lines.
QStringList snapshotBlock(
    const MissionControlSnapshot &snapshot, QTime localTime, const QList<Rect> &screenFrames);

QString noSnapshotsLine();
QString neverDetectedLine();

} // namespace MissionControlDiagnostics

} // namespace orvi
