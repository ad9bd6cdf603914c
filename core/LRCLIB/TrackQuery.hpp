#pragma once

// The track as the lyrics stack asks for it, and its text identity shared by the lyrics caches,
// the now-playing engine and the island.

#include <QString>
#include <optional>

namespace orvi {

struct TrackQuery {
    QString title;
    QString artist;
    std::optional<QString> album;
    std::optional<double> duration; // seconds

    // title|artist|album, each trimmed as the requests trim it and lower-cased, then "|" and the
    // duration rounded to whole seconds, or "-" without one ("hello|adele||296"). A backslash or "|"
    // inside a field is escaped with a backslash.
    QString cacheKey() const;

    // A field without Unicode space separators and tabs at either end; line breaks stay.
    static QString trimmed(const QString &field);

    friend bool operator==(const TrackQuery &, const TrackQuery &) = default;
};

} // namespace orvi
