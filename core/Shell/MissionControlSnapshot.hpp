#pragma once

// The arrangement of the Dock's and window manager's windows at one moment, and the short log of
// its last changes.

#include "core/Shell/MissionControlDetector.hpp"

#include <QDateTime>
#include <QList>
#include <QString>

namespace orvi {

struct MissionControlSnapshot {
    QDateTime time;
    QList<MissionControlWindow> windows;
    QString signature;

    MissionControlSnapshot(const QDateTime &time, const QList<MissionControlWindow> &windows);

    static QString signatureOf(const QList<MissionControlWindow> &windows);

    friend bool operator==(const MissionControlSnapshot &, const MissionControlSnapshot &) = default;
};

struct MissionControlSnapshotLog {
    QList<MissionControlSnapshot> entries; // newest first
    qsizetype capacity = 1;

    explicit MissionControlSnapshotLog(qsizetype capacity);

    // Adds a snapshot only when the arrangement differs from the newest one.
    bool record(const QList<MissionControlWindow> &windows, const QDateTime &at);
};

} // namespace orvi
