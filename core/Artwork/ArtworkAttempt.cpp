/*
 * Maps each cover source to a stored name and a display label through one table, and formats one
 * attempt as a diagnostics line.
 */
#include "core/Artwork/ArtworkAttempt.hpp"

#include "core/Text/EnumTable.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

namespace {

constexpr auto sources = enumTable<ArtworkSource>({
    {ArtworkSource::appleScript, u"appleScript", u"player (endereço da capa)"},
    {ArtworkSource::spotifyOEmbed, u"spotifyOEmbed", u"oEmbed do Spotify"},
    {ArtworkSource::iTunes, u"iTunes", u"iTunes Search"},
});

} // namespace

QString ArtworkSources::rawValue(ArtworkSource source)
{
    return sources.rawValue(source);
}

std::optional<ArtworkSource> ArtworkSources::fromRaw(QStringView raw)
{
    return sources.fromRaw(raw);
}

QString ArtworkSources::label(ArtworkSource source)
{
    return sources.text(source);
}

QString ArtworkAttempt::text() const
{
    QString line = ArtworkSources::label(source) + u": "_s + outcome;
    // An empty URL is treated like a missing one, so the line never ends in " []".
    if (url && !url->isEmpty())
        line += u" ["_s + *url + u']';
    return line;
}

} // namespace orvi
