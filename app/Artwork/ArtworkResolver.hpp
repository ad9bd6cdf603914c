#pragma once

// The cover chain of a Spotify track: the player's artwork address, then Spotify oEmbed, then the
// iTunes album search, tried in order until one delivers an image; every step recorded. The web
// lookups' answers are parsed and matched off the main thread.

#include "app/Artwork/ArtworkLoader.hpp"
#include "app/Support/OffMainThread.hpp"
#include "core/Artwork/ArtworkAttempt.hpp"

#include <QList>

namespace orvi {

struct ArtworkQuery {
    QString appleScriptURL; // empty when the player reported none
    std::optional<QString> trackID; // a Spotify URI, track link or bare id
    QString artist;
    std::optional<QString> album;
};

struct ArtworkResolution {
    std::optional<QByteArray> data; // only on success
    std::optional<QUrl> url; // only on success
    ArtworkStatus status;
    std::optional<ArtworkSource> usedSource;
    QList<ArtworkAttempt> attempts;
    std::optional<QString> finalReason;
};

class ArtworkResolver {
public:
    static inline const QString nothingFound = QStringLiteral("nenhuma fonte entregou a capa");

    // `parsing` is where the lookups' answers are parsed and matched; by default at once, on the main
    // thread.
    explicit ArtworkResolver(ArtworkLoader &loader, OffMainThread parsing = {});

    // `done` runs once on the main thread. Cancelling stops the chain at its next step: the request
    // under way answers "cancelada", and the resolution is failed("cancelada").
    ArtworkRequest resolve(const ArtworkQuery &query, std::function<void(const ArtworkResolution &)> done);

private:
    ArtworkLoader &m_loader;
    OffMainThread m_parsing;
};

} // namespace orvi
