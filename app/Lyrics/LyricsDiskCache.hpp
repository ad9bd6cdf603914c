#pragma once

// The lyrics answers kept across runs: one JSON record per track in the lyrics folder, fresh for
// 30 days (12 hours when nothing was found), the oldest deleted once the folder passes 500 files
// or 5 MiB. It never fails a lookup: a record it cannot use reads as absent.

#include "core/Lyrics/LyricsDiskEntry.hpp"

#include <QDateTime>
#include <QString>
#include <optional>

namespace orvi {

class RecordFolder;

class LyricsDiskCache {
public:
    // The folder must outlive the cache.
    explicit LyricsDiskCache(RecordFolder &folder);

    // The fresh record; a stale or foreign-version one is deleted, an unreadable one set aside.
    std::optional<LyricsDiskEntry> read(const QString &key, const QDateTime &now);
    // Replaces the key's record, then evicts.
    void write(const LyricsDiskEntry &entry, const QString &key);
    void evictIfNeeded(qint64 maxBytes, int maxEntries);
    void remove(const QString &key);

private:
    RecordFolder &m_folder;
};

} // namespace orvi
