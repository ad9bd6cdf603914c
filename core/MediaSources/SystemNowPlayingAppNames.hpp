#pragma once

// The names of applications by bundle identifier, as the music texts and logs show them.

#include <QString>

namespace orvi::SystemNowPlayingAppNames {

// A known browser or player's name ("com.apple.Music" → "Música"); otherwise the last non-empty
// dot-separated piece, or the identifier itself.
QString displayName(const QString &bundleID);

} // namespace orvi::SystemNowPlayingAppNames
