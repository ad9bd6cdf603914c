/*
 * Names a player for the tab's texts: the two scripted players by fixed names, any other
 * identifier through the system app-name table.
 */
#include "app/Music/MusicTabTexts.hpp"

#include "core/MediaSources/SystemNowPlayingAppNames.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

QString MusicTabTexts::playerName(const std::optional<QString> &bundleID)
{
    if (bundleID == u"com.spotify.client"_s)
        return u"Spotify"_s;
    if (bundleID == u"com.apple.Music"_s)
        return u"Música"_s;
    return SystemNowPlayingAppNames::displayName(bundleID.value_or(u"?"_s));
}

} // namespace orvi
