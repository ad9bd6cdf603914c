/*
 * Captures the window list with a text signature of its on-screen Dock and window-manager windows.
 * It keeps a newest-first log that skips a capture matching the newest signature and drops the
 * oldest entries past capacity.
 */
#include "core/Shell/MissionControlSnapshot.hpp"

#include <QStringList>
#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
// Nearest whole number; a coordinate that is not finite must not break the text.
QString rounded(double value)
{
    if (!std::isfinite(value))
        return u"0"_s;
    // Clamping before the cast keeps very large values within qint64's range.
    return QString::number(static_cast<qint64>(std::clamp(std::round(value), -9.0e18, 9.0e18)));
}
} // namespace

MissionControlSnapshot::MissionControlSnapshot(
    const QDateTime &time, const QList<MissionControlWindow> &windows)
    : time(time)
    , windows(windows)
    , signature(signatureOf(windows))
{
}

QString MissionControlSnapshot::signatureOf(const QList<MissionControlWindow> &windows)
{
    QStringList parts;
    for (const MissionControlWindow &w : windows) {
        if (!w.isOnScreen || !(w.isDock() || w.isWindowManager()))
            continue;
        const Rect &b = w.bounds;
        // Positions and absolute sizes are rounded to whole numbers, so fractional jitter does not
        // create a new entry. Windows are identified by owner name rather than bundle ID.
        parts.append(w.ownerName + u"|"_s + QString::number(w.layer) + u"|"_s + rounded(b.minX()) + u","_s
            + rounded(b.minY()) + u","_s + rounded(std::abs(b.width)) + u","_s + rounded(std::abs(b.height)));
    }
    return parts.join(u";"_s);
}

MissionControlSnapshotLog::MissionControlSnapshotLog(qsizetype capacity)
    : capacity(std::max<qsizetype>(capacity, 1))
{
}

bool MissionControlSnapshotLog::record(const QList<MissionControlWindow> &windows, const QDateTime &at)
{
    MissionControlSnapshot snapshot(at, windows);
    // Only the newest entry is compared, so an arrangement that returns after a different one is
    // recorded again.
    if (!entries.isEmpty() && entries.first().signature == snapshot.signature)
        return false;
    entries.prepend(std::move(snapshot));
    while (entries.size() > capacity)
        entries.removeLast();
    return true;
}

} // namespace orvi
