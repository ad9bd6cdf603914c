/*
 * Maps a bundle identifier to the short name shown in texts and logs. A fixed table of known
 * identifiers is tried first, and an unknown identifier falls back to its last dot-separated
 * piece.
 */
#include "core/MediaSources/SystemNowPlayingAppNames.hpp"

#include <QHash>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace orvi::SystemNowPlayingAppNames {

QString displayName(const QString &bundleID)
{
    // Built once on the first call and then only read. Matching is exact and case-sensitive, so
    // "com.apple.safari" misses the table and falls through.
    static const QHash<QString, QString> names {
        {u"com.apple.Safari"_s, u"Safari"_s},
        {u"com.apple.SafariTechnologyPreview"_s, u"Safari Preview"_s},
        {u"com.google.Chrome"_s, u"Chrome"_s},
        {u"com.google.Chrome.canary"_s, u"Chrome Canary"_s},
        {u"org.mozilla.firefox"_s, u"Firefox"_s},
        {u"company.thebrowser.Browser"_s, u"Arc"_s},
        {u"com.microsoft.edgemac"_s, u"Edge"_s},
        {u"com.brave.Browser"_s, u"Brave"_s},
        {u"com.operasoftware.Opera"_s, u"Opera"_s},
        {u"com.vivaldi.Vivaldi"_s, u"Vivaldi"_s},
        {u"com.spotify.client"_s, u"Spotify"_s},
        {u"com.apple.Music"_s, u"Música"_s},
        {u"com.apple.podcasts"_s, u"Podcasts"_s},
        {u"com.apple.TV"_s, u"TV"_s},
        {u"org.videolan.vlc"_s, u"VLC"_s},
        {u"com.colliderli.iina"_s, u"IINA"_s},
    };
    if (const auto it = names.constFind(bundleID); it != names.cend())
        return *it;
    // "org.example.Player" gives "Player", and "a..b." gives "b" because empty pieces are skipped.
    // An empty identifier, or one made only of dots, has no pieces and comes back unchanged.
    const QStringList pieces = bundleID.split(u'.', Qt::SkipEmptyParts);
    return pieces.isEmpty() ? bundleID : pieces.last();
}

} // namespace orvi::SystemNowPlayingAppNames
