#pragma once

// The addresses of the lyrics service's requests and the message of its error bodies. Only the
// base address's scheme, host and port are kept; every value is percent-encoded, "+" included.

#include "core/LRCLIB/TrackQuery.hpp"

#include <QByteArray>
#include <QUrl>
#include <optional>

namespace orvi::LRCLIBRequests {

// /api/get?track_name&artist_name[&album_name][&duration]
QUrl makeGetURL(const QUrl &base, const TrackQuery &query);
// /api/search?track_name&artist_name
QUrl makeSearchURL(const QUrl &base, const TrackQuery &query);
// /api/search?q=title artist
QUrl makeSearchTextURL(const QUrl &base, const TrackQuery &query);
// The JSON "message", else the first 300 bytes as trimmed UTF-8 text, else nothing.
std::optional<QString> parseMessage(const QByteArray &body);

} // namespace orvi::LRCLIBRequests
