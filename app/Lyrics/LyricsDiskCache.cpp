/*
 * Keeps lyrics records as files in a record folder, one file per key, named by the cache policy. A
 * read decodes and checks a record and discards any it cannot use. A write stores the record, then
 * trims the folder to the sizes the eviction policy allows.
 */
#include "app/Lyrics/LyricsDiskCache.hpp"

#include "platform/RecordFolder.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

LyricsDiskCache::LyricsDiskCache(RecordFolder &folder)
    : m_folder(folder)
{
}

std::optional<LyricsDiskEntry> LyricsDiskCache::read(const QString &key, const QDateTime &now)
{
    const QString name = LyricsCachePolicy::fileName(key);
    // A record larger than the whole cache may hold was not written by us.
    const auto bytes = m_folder.read(name, LyricsCachePolicy::maxBytes);
    if (!bytes)
        return std::nullopt;
    const auto entry = LyricsDiskEntry::decode(*bytes);
    // A record that does not decode is set aside, not deleted, so it is never read again under
    // this name.
    if (!entry) {
        m_folder.setAside(name);
        return std::nullopt;
    }
    // Only version 1 records are accepted; another version or a stale record is deleted and reads
    // as absent.
    if (entry->version != 1 || !LyricsCachePolicy::isFresh(*entry, now)) {
        m_folder.remove(name);
        return std::nullopt;
    }
    return entry;
}

void LyricsDiskCache::write(const LyricsDiskEntry &entry, const QString &key)
{
    m_folder.write(LyricsCachePolicy::fileName(key), entry.encoded());
    evictIfNeeded(LyricsCachePolicy::maxBytes, LyricsCachePolicy::maxEntries);
}

void LyricsDiskCache::evictIfNeeded(qint64 maxBytes, int maxEntries)
{
    QList<LyricsCachePolicy::FileInfo> records;
    // Only names ending in ".json" with at least one character before it count, so a file named
    // just ".json" and any other file are never evicted.
    for (const RecordFileInfo &file : m_folder.list())
        if (file.name.endsWith(u".json"_s, Qt::CaseSensitive) && file.name.size() > 5)
            records.append({file.name, file.bytes, file.modified});
    // The policy picks which names go; each one is deleted in the order returned.
    for (const QString &name : LyricsCachePolicy::evictions(records, maxBytes, maxEntries))
        m_folder.remove(name);
}

void LyricsDiskCache::remove(const QString &key)
{
    m_folder.remove(LyricsCachePolicy::fileName(key));
}

} // namespace orvi
