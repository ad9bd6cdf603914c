/*
 * Names the two watched players itself and passes every other bundle ID to the system feed's
 * names, so Spotify and Música read the same wherever the engine names them.
 */
#include "app/Music/MusicPlayerNames.hpp"

#include "app/Music/MusicModel.hpp"
#include "core/MediaSources/SystemNowPlayingAppNames.hpp"

using namespace Qt::StringLiterals;

namespace orvi::MusicPlayerNames {

QString displayName(const QString &bundleID)
{
    if (bundleID == MusicModel::spotifyID)
        return u"Spotify"_s;
    if (bundleID == MusicModel::musicID)
        return u"Música"_s;
    return SystemNowPlayingAppNames::displayName(bundleID);
}

} // namespace orvi::MusicPlayerNames
