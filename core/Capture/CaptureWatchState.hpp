#pragma once

// The memory of one watch of the capture folder: which names were already there, which new ones
// are still being written, and which were delivered or given up. Fed one listing per tick.

#include "core/Capture/CaptureFileClassifier.hpp"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

namespace orvi {

// A file settles when two checks in a row see the same non-zero size.
struct FileSettleTracker {
    QHash<QString, qint64> lastSize;

    bool isSettled(const QString &path, qint64 currentSize);
    void forget(const QString &path) { lastSize.remove(path); }
};

struct CaptureEntry {
    QString name;
    // 0 when the size cannot be read.
    qint64 size = 0;

    friend bool operator==(const CaptureEntry &, const CaptureEntry &) = default;
};

struct CaptureReady {
    QString fileName;
    CaptureKind kind = CaptureKind::screenshot;

    friend bool operator==(const CaptureReady &, const CaptureReady &) = default;
};

class CaptureWatchState {
public:
    explicit CaptureWatchState(int maxTicks, std::optional<QString> customPrefix = std::nullopt);

    // Forgets the previous watch; these names are never delivered.
    void seed(const QStringList &existing);
    // The captures that settled in this listing, in listing order.
    QList<CaptureReady> tick(const QList<CaptureEntry> &listing);

    int maxTicks() const { return m_maxTicks; }
    qsizetype pendingCount() const { return m_pending.size(); }
    qsizetype existingCount() const { return m_existing.size(); }
    qint64 gaveUpCount() const { return m_gaveUpCount; }
    qint64 deliveredCount() const { return m_deliveredCount; }

private:
    int m_maxTicks;
    std::optional<QString> m_customPrefix;
    QSet<QString> m_existing;
    QSet<QString> m_handled;
    QHash<QString, int> m_pending;
    FileSettleTracker m_settle;
    qint64 m_gaveUpCount = 0;
    qint64 m_deliveredCount = 0;
};

} // namespace orvi
