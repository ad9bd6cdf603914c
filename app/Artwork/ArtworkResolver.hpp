#pragma once

// The cover chain of a Spotify track: the player's artwork address, then Spotify oEmbed, then the
// iTunes album search, tried in order until one delivers an image; every step recorded.

#include "app/Artwork/ArtworkLoader.hpp"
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

    explicit ArtworkResolver(ArtworkLoader &loader);

    // `done` runs once on the main thread. Cancelling stops the chain at its next step: the request
    // under way answers "cancelada", and the resolution is failed("cancelada").
    ArtworkRequest resolve(const ArtworkQuery &query, std::function<void(const ArtworkResolution &)> done);

private:
    ArtworkLoader &m_loader;
};

} // namespace orvi
