#pragma once

// The players' playback notifications: their names and the decoders of their dictionaries.

#include "core/NowPlaying/NowPlayingTrack.hpp"

#include <QVariantMap>

namespace orvi {

namespace SpotifyNotification {
inline const QString bundleID = QStringLiteral("com.spotify.client");
inline const QString name = QStringLiteral("com.spotify.client.PlaybackStateChanged");
// "Name" must be a non-empty text and the state must not be "stopped" (a missing state gives a
// paused track); "Duration" is in milliseconds.
NowPlayingSnapshot snapshot(const QVariantMap &userInfo, const QDateTime &now);
} // namespace SpotifyNotification

namespace AppleMusicNotification {
inline const QString bundleID = QStringLiteral("com.apple.Music");
inline const QString name = QStringLiteral("com.apple.Music.playerInfo");
// "Name" must be a non-empty text and the state "playing" or "paused"; "Total Time" is in
// milliseconds.
NowPlayingSnapshot snapshot(const QVariantMap &userInfo, const QDateTime &now);
} // namespace AppleMusicNotification

} // namespace orvi
