/*
 * Turns successive folder listings into finished captures. seed must run first to record the names
 * already present. Each tick then prunes every set to the names still listed, counts ticks for new
 * matching names and compares sizes through FileSettleTracker. A name is delivered once stable or
 * given up after maxTicks, and either way it is marked handled.
 */
#include "core/Capture/CaptureWatchState.hpp"

#include "core/Capture/CaptureNameMatcher.hpp"

namespace orvi {

// The size is recorded on every call, so a first sighting never settles, and a size of 0 never
// does; sizes 0, 0, 120, 120 settle on the fourth call.
bool FileSettleTracker::isSettled(const QString &path, qint64 currentSize)
{
    const auto previous = lastSize.constFind(path);
    const bool settled = previous != lastSize.constEnd() && currentSize > 0 && *previous == currentSize;
    lastSize.insert(path, currentSize);
    return settled;
}

// With maxTicks 1, every new name is given up on its first tick, since a first sighting never
// settles.
CaptureWatchState::CaptureWatchState(int maxTicks, std::optional<QString> customPrefix)
    : m_maxTicks(std::max(maxTicks, 1))
    , m_customPrefix(std::move(customPrefix))
{
}

void CaptureWatchState::seed(const QStringList &existing)
{
    // The delivered and given-up counts survive a reseed.
    m_existing = QSet<QString>(existing.begin(), existing.end());
    m_handled.clear();
    m_pending.clear();
    m_settle = {};
}

QList<CaptureReady> CaptureWatchState::tick(const QList<CaptureEntry> &listing)
{
    QSet<QString> present;
    for (const CaptureEntry &entry : listing)
        present.insert(entry.name);
    // Names that left the folder are forgotten, so a file deleted and recreated under the same
    // name is new again.
    m_existing.intersect(present);
    m_handled.intersect(present);
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        if (present.contains(it.key())) {
            ++it;
            continue;
        }
        m_settle.forget(it.key());
        it = m_pending.erase(it);
    }

    QList<CaptureReady> ready;
    for (const CaptureEntry &entry : listing) {
        if (m_existing.contains(entry.name) || m_handled.contains(entry.name))
            continue;
        const std::optional<CaptureKind> kind = CaptureNameMatcher::match(entry.name, m_customPrefix);
        if (!kind)
            continue;
        const int ticks = m_pending.value(entry.name) + 1;
        m_pending.insert(entry.name, ticks);
        const bool settled = m_settle.isSettled(entry.name, entry.size);
        // Settling wins over the limit: with maxTicks 3, sizes 10, 20, 20 deliver on tick three,
        // while 10, 20, 30 give up.
        if (settled || ticks >= m_maxTicks) {
            m_pending.remove(entry.name);
            m_settle.forget(entry.name);
            m_handled.insert(entry.name);
            if (settled) {
                ++m_deliveredCount;
                ready.append({entry.name, *kind});
            } else {
                ++m_gaveUpCount;
            }
        }
    }
    return ready;
}

} // namespace orvi
