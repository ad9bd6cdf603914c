#pragma once

// The iTunes Search side of the cover lookups: search terms from artist and album, the request,
// the albums of an answer, the best match and its enlarged artwork address.

#include "core/Artwork/ArtworkAttempt.hpp"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

namespace orvi {

struct ITunesAlbum {
    QString collectionName;
    QString artistName;
    QString artworkURL100;

    friend bool operator==(const ITunesAlbum &, const ITunesAlbum &) = default;
};

namespace ITunesSearch {
inline const QString host = QStringLiteral("itunes.apple.com");
inline constexpr int limit = 5;
inline constexpr int artworkSize = 600;
inline constexpr qsizetype maxTermLength = 200;

// "<primary artist> <album>" (when there is a primary artist), then "<album>"; none without album.
QStringList terms(const QString &artist, const std::optional<QString> &album);
// Without trailing " - single", " – EP" and the like, each dash tried once.
QString stripReleaseSuffix(const QString &title);
// https://<host>/search?term=…&entity=album&limit=1…25; none for an empty or over-long term.
std::optional<QUrl> searchURL(const QString &term, int limit);
// The usable albums in answer order; none when the answer is malformed.
std::optional<QList<ITunesAlbum>> parseAlbums(const QByteArray &data);
std::optional<ITunesAlbum> bestAlbum(
    const QList<ITunesAlbum> &albums, const QString &artist, const QString &album);
// The address with its size segment set to size × size, through the URL policy.
std::optional<QUrl> upscaledArtworkURL(const QString &url, int size);
ArtworkParseOutcome parseBest(const QByteArray &data, const QString &artist, const QString &album);
} // namespace ITunesSearch

} // namespace orvi
