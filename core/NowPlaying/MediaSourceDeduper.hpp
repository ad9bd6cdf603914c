#pragma once

// Drops the system feed's copies of media that a richer source already reports: the native
// Spotify and Música players, and Safari tabs read directly.

#include "core/NowPlaying/MediaSource.hpp"

namespace orvi::MediaSourceDeduper {

inline const QString spotifyBundleID = QStringLiteral("com.spotify.client");
inline const QString musicBundleID = QStringLiteral("com.apple.Music");
inline const QString safariBundleID = QStringLiteral("com.apple.Safari");

// Exactly the Spotify and Música bundle ids (case-sensitive).
bool isNativePlayer(const std::optional<QString> &bundleID);
// Removes every system source of a native player, whether or not the native source is listed.
QList<MediaSource> dropNativeDuplicates(const QList<MediaSource> &sources);
// Removes the system's Safari sources whose title matches a Safari tab's: equal keys, or the
// shorter key (over 3 characters) inside the longer.
QList<MediaSource> dropSafariDuplicates(const QList<MediaSource> &sources);
// Both, native first.
QList<MediaSource> apply(const QList<MediaSource> &sources);

} // namespace orvi::MediaSourceDeduper
