/*
 * Keeps failures with an expiry time in a hash, alongside a list of their keys in insertion order.
 * lookup drops an expired entry when it is met. store first purges every expired entry, then
 * evicts the entry expiring soonest when the cache is at capacity. m_entries and m_order must hold
 * the same keys, and both store and remove change them together.
 */
#include "core/Lyrics/LyricsNegativeCache.hpp"

#include <algorithm>
#include <cmath>

namespace orvi {

LyricsNegativeCache::LyricsNegativeCache(double ttl, int capacity)
    : m_ttl(ttl)
    , m_capacity(std::max(1, capacity))
{
}

std::optional<LyricsNegativeCache::Entry> LyricsNegativeCache::lookup(
    const QString &key, const QDateTime &now)
{
    const auto it = m_entries.constFind(key);
    if (it == m_entries.cend())
        return std::nullopt;
    // An entry expiring exactly at now already counts as expired.
    if (it->expiresAt <= now) {
        remove(key);
        return std::nullopt;
    }
    return *it;
}

void LyricsNegativeCache::store(
    const QString &key, const LyricsFailure &failure, const QList<LookupStep> &steps, const QDateTime &now)
{
    // Walks backwards so that removeAt does not skip the element after a removed one.
    for (qsizetype i = m_order.size() - 1; i >= 0; --i)
        if (m_entries.value(m_order[i]).expiresAt <= now) {
            m_entries.remove(m_order[i]);
            m_order.removeAt(i);
        }
    if (m_entries.size() >= m_capacity) {
        qsizetype earliest = 0;
        for (qsizetype i = 1; i < m_order.size(); ++i)
            if (m_entries.value(m_order[i]).expiresAt < m_entries.value(m_order[earliest]).expiresAt)
                earliest = i;
        m_entries.remove(m_order[earliest]);
        m_order.removeAt(earliest);
    }
    // A lifetime that is not a finite number of milliseconds keeps nothing.
    const double ms = m_ttl * 1000;
    // Negative values clamp to 0, which makes the entry already expired at now. A TTL of 60 gives
    // 60000 ms.
    const qint64 lifetime = std::isfinite(ms) ? qint64(std::clamp(ms, 0.0, 1e15)) : 0;
    // Storing an existing key again keeps its original place in m_order.
    if (!m_entries.contains(key))
        m_order.append(key);
    m_entries.insert(key, Entry {failure, steps, now.addMSecs(lifetime)});
}

void LyricsNegativeCache::remove(const QString &key)
{
    if (m_entries.remove(key))
        m_order.removeOne(key);
}

} // namespace orvi
