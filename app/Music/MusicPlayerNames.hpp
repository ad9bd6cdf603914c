#pragma once

// How the music engine's texts and log name the players it watches.

#include <QString>

namespace orvi::MusicPlayerNames {

// The log category of the player watching, the transport and the covers.
inline const QString logCategory = QStringLiteral("musica");

// "Spotify", "Música", or the system feed's name for any other application.
QString displayName(const QString &bundleID);

} // namespace orvi::MusicPlayerNames
