#pragma once

// Recent failed lookups by track identity, kept for a short time so that the same track is not
// asked for again at once. Expired entries leave lazily.

#include "core/Lyrics/LyricsLookup.hpp"

#include <QDateTime>
#include <QHash>
#include <QString>

namespace orvi {

class LyricsNegativeCache {
public:
    struct Entry {
        LyricsFailure failure;
        QList<LookupStep> steps;
        QDateTime expiresAt;

        friend bool operator==(const Entry &, const Entry &) = default;
    };

    LyricsNegativeCache(double ttl, int capacity);

    // The live entry; an expired one is removed.
    std::optional<Entry> lookup(const QString &key, const QDateTime &now);
    void store(const QString &key, const LyricsFailure &failure, const QList<LookupStep> &steps,
        const QDateTime &now);
    void remove(const QString &key);

    qsizetype size() const { return m_entries.size(); }
    double ttl() const { return m_ttl; }

private:
    QHash<QString, Entry> m_entries;
    // Keys in insertion order, so that ties in eviction go to the first met.
    QList<QString> m_order;
    double m_ttl;
    int m_capacity;
};

} // namespace orvi
