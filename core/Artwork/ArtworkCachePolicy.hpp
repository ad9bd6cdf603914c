#pragma once

// Which cover files leave the disk cache: newest first, a file stays while both the file count and
// the byte total still fit.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace orvi {

// One file of the cover cache as the loader lists it.
struct ArtworkCacheEntry {
    QString name;
    qint64 bytes = 0; // 0 when the size cannot be read
    QDateTime modified; // invalid (the distant past) when the date cannot be read

    friend bool operator==(const ArtworkCacheEntry &, const ArtworkCacheEntry &) = default;
};

namespace ArtworkCachePolicy {

inline constexpr int maxFiles = 40;
inline constexpr qint64 maxTotalBytes = 12 * 1024 * 1024;

// The names to delete, in walk order (newest first, equal dates by name).
QStringList namesToEvict(const QList<ArtworkCacheEntry> &entries, int maxFiles, qint64 maxTotalBytes);

} // namespace ArtworkCachePolicy
} // namespace orvi
