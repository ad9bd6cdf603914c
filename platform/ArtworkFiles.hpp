#pragma once

// The folder of the cover cache: whole files by name, their recency, the listing the trim needs.
// Called from one serial work queue at a time.

#include "core/Artwork/ArtworkCachePolicy.hpp"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace orvi {

class ArtworkFiles {
public:
    virtual ~ArtworkFiles() = default;
    // The whole file; none when it is missing, unreadable or larger than `maxBytes` (not read then).
    virtual std::optional<QByteArray> read(const QString &name, qint64 maxBytes) = 0;
    // Sets the file's modification date to now; a failure is ignored.
    virtual void touch(const QString &name) = 0;
    // Replaces the file atomically (private file in a private folder, created when missing).
    virtual bool write(const QString &name, const QByteArray &bytes) = 0;
    // The folder's files whose extension is exactly "img"; none when it cannot be listed.
    virtual std::optional<QList<ArtworkCacheEntry>> list() = 0;
    virtual void remove(const QString &name) = 0;
};

} // namespace orvi
