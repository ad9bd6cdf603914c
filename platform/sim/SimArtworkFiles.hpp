/*
 * Cache files sit in a public map keyed by name, and each write and touch is stamped with the
 * injected clock's time, so advancing that clock ages the entries. Clearing writable makes every
 * write fail, while reads, listing and removal keep working.
 */
#pragma once

// A cover cache folder in memory, dated by the sim clock; a test can make it unwritable.

#include "platform/ArtworkFiles.hpp"
#include "platform/Clock.hpp"

#include <QMap>

namespace orvi {

class SimArtworkFiles final : public ArtworkFiles {
public:
    explicit SimArtworkFiles(const Clock &clock)
        : m_clock(clock)
    {
    }

    struct File {
        QByteArray bytes;
        QDateTime modified;
    };
    QMap<QString, File> files;
    bool writable = true;

    std::optional<QByteArray> read(const QString &name, qint64 maxBytes) override
    {
        const auto it = files.constFind(name);
        // A file larger than maxBytes reads as absent, just like a missing one: 10 bytes with
        // maxBytes 8 gives nullopt.
        if (it == files.cend() || it->bytes.size() > maxBytes)
            return std::nullopt;
        return it->bytes;
    }
    void touch(const QString &name) override
    {
        if (files.contains(name))
            files[name].modified = m_clock.now();
    }
    bool write(const QString &name, const QByteArray &bytes) override
    {
        if (!writable)
            return false;
        files.insert(name, {bytes, m_clock.now()});
        return true;
    }
    std::optional<QList<ArtworkCacheEntry>> list() override
    {
        QList<ArtworkCacheEntry> entries;
        // Only names ending in .img are listed; other entries in the map stay out of the listing.
        for (auto it = files.cbegin(); it != files.cend(); ++it)
            if (it.key().endsWith(QStringLiteral(".img")))
                entries.append({it.key(), it->bytes.size(), it->modified});
        return entries;
    }
    void remove(const QString &name) override { files.remove(name); }

private:
    const Clock &m_clock;
};

} // namespace orvi
