/*
 * Decides which cache files to delete. Going from newest to oldest, it keeps each file that still
 * fits under both the file-count limit and the byte limit, and evicts the rest.
 */
#include "core/Artwork/ArtworkCachePolicy.hpp"

#include <algorithm>
#include <limits>

namespace orvi {

namespace {

// An unreadable date sorts as the oldest of all.
qint64 recency(const QDateTime &date)
{
    return date.isValid() ? date.toMSecsSinceEpoch() : std::numeric_limits<qint64>::min();
}

} // namespace

QStringList ArtworkCachePolicy::namesToEvict(
    const QList<ArtworkCacheEntry> &entries, int maxFiles, qint64 maxTotalBytes)
{
    QList<ArtworkCacheEntry> ordered = entries;
    std::stable_sort(
        ordered.begin(), ordered.end(), [](const ArtworkCacheEntry &a, const ArtworkCacheEntry &b) {
            const qint64 ra = recency(a.modified);
            const qint64 rb = recency(b.modified);
            return ra != rb ? ra > rb : a.name < b.name;
        });
    QStringList evicted;
    int keptCount = 0;
    qint64 keptBytes = 0;
    for (const ArtworkCacheEntry &entry : ordered) {
        // A file that does not fit is evicted while smaller, older ones may still be kept. With 10
        // bytes allowed and files of 6, 8 and 3 bytes from newest to oldest, only the 8-byte one
        // goes.
        if (keptCount < maxFiles && entry.bytes <= maxTotalBytes - keptBytes) {
            ++keptCount;
            keptBytes += entry.bytes;
        } else {
            evicted.append(entry.name);
        }
    }
    return evicted;
}

} // namespace orvi
