#pragma once

// The system Now Playing state as a media source, the adapter's play/pause command ids and when
// the system source offers play and pause.

#include "core/MediaSources/SystemNowPlayingFeed.hpp"
#include "core/NowPlaying/MediaSource.hpp"

namespace orvi {

namespace SystemNowPlayingControlPolicy {
inline constexpr int playCommandID = 0;
inline constexpr int pauseCommandID = 1;
inline const QString electedAppNote
    = QStringLiteral("Play e pausa vão para o player que tocou por último; as abas de um navegador não são "
                     "controladas uma a uma.");
inline const QString unavailableNote = QStringLiteral("O controle não está disponível para esta fonte.");

// Pause while playing, else play.
int sendCommandID(bool isPlaying);
// Play and pause until a send has failed.
QSet<MediaCapability> capabilities(int sendFailures);
QString note(int sendFailures);
} // namespace SystemNowPlayingControlPolicy

namespace SystemNowPlayingMapper {
inline const QString idPrefix = QStringLiteral("system:");

QString sourceID(const QString &bundleID);
bool isSystemID(const QString &id);
// Named, identified and de-duplicated as the elected application (the parent when reported).
MediaSource source(const SystemNowPlayingState &state, int sendFailures);
} // namespace SystemNowPlayingMapper

namespace MusicSeekCopy {
inline const QString unavailable = QStringLiteral("Avançar indisponível neste player");
} // namespace MusicSeekCopy

} // namespace orvi
