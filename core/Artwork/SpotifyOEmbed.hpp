#pragma once

// The Spotify side of the cover lookups: track ids in their three written forms, the oEmbed
// request and the thumbnail of its answer.

#include "core/Artwork/ArtworkAttempt.hpp"

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <optional>

namespace orvi {

namespace SpotifyTrackID {
inline constexpr qsizetype maxInputLength = 200;
// 10 to 32 ASCII letters and digits.
bool isValidID(const QString &id);
// The id inside "spotify:track:<id>", a track link on the Spotify web host, or a bare id; its case
// kept.
std::optional<QString> normalize(const std::optional<QString> &raw);
} // namespace SpotifyTrackID

namespace SpotifyOEmbed {
inline const QString host = QStringLiteral("open.spotify.com");
// https://<host>/oembed?url=spotify:track:<id>; none for an invalid id.
std::optional<QUrl> requestURL(const QString &trackID);
ArtworkParseOutcome parseThumbnail(const QByteArray &data);
} // namespace SpotifyOEmbed

} // namespace orvi
