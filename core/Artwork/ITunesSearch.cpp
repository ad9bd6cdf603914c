/*
 * Builds the iTunes album lookups for a cover. terms() gives the queries, and searchURL() turns
 * each query into a request. parseBest() takes an answer through parseAlbums(), bestAlbum() and
 * upscaledArtworkURL() in that order. Candidates are scored on folded title keys and artist keys.
 * The chosen artwork address is resized and checked against the URL policy, so a disallowed host
 * is reported by name instead of fetched.
 */
#include "core/Artwork/ITunesSearch.hpp"

#include "core/Artwork/ArtworkURLPolicy.hpp"
#include "core/Lyrics/LRCLIBMatcher.hpp"
#include "core/Lyrics/TitleNormalizer.hpp"
#include "core/Text/OutsideText.hpp"
#include "core/Text/UserText.hpp"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {

// Only the first characters of a name are folded and compared: a hostile answer's long name costs
// no more than a real one.
QString albumKey(const QString &album)
{
    // The release suffix is stripped before cleaning, so "Album - Single" and "Album" give the
    // same key.
    return TitleNormalizer::comparisonKey(
        TitleNormalizer::cleanTitle(ITunesSearch::stripReleaseSuffix(OutsideText::bounded(album))));
}

// Every character but ASCII letters, digits and "-._~" escaped, "+", "&", "=" and "#" included.
QString queryValue(const QString &value)
{
    // With no include or exclude lists, escaping leaves only the unreserved characters as they
    // are; "AC/DC & Co" becomes "AC%2FDC%20%26%20Co".
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

} // namespace

QStringList ITunesSearch::terms(const QString &artist, const std::optional<QString> &album)
{
    if (!album || album->trimmed().isEmpty())
        return {};
    const QString stripped = stripReleaseSuffix(album->trimmed());
    const QString primary = TitleNormalizer::primaryArtist(artist);
    QStringList out;
    // When no primary artist comes out, the list holds only the bare album term.
    if (!primary.isEmpty())
        out.append(primary + u' ' + stripped);
    out.append(stripped);
    return out;
}

QString ITunesSearch::stripReleaseSuffix(const QString &title)
{
    QString out = title.trimmed();
    // Each dash kind is tried once, at its last occurrence, hyphen first. In "X - EP – Single" the
    // hyphen pass sees the marker "EP – Single" and keeps the text; the en dash pass then removes
    // " – Single", leaving "X - EP".
    for (const QStringView separator : {u" - ", u" – ", u" — "}) {
        const qsizetype at = out.lastIndexOf(separator);
        if (at < 0)
            continue;
        // Only spaces and tabs are trimmed around the marker, and case is ignored.
        const QString marker = UserText::trimmedSpacesAndTabs(out.sliced(at + separator.size())).toLower();
        if (marker == u"single"_s || marker == u"ep"_s)
            out = UserText::trimmedSpacesAndTabs(out.first(at));
    }
    return out;
}

std::optional<QUrl> ITunesSearch::searchURL(const QString &term, int limit)
{
    const QString trimmed = term.trimmed();
    // The term is limited by UserText::characterCount, not by its UTF-16 size.
    if (trimmed.isEmpty() || UserText::characterCount(trimmed) > maxTermLength)
        return std::nullopt;
    QUrl url;
    url.setScheme(u"https"_s);
    url.setHost(host);
    url.setPath(u"/search"_s);
    // The limit is clamped to 1..25, so 0 asks for 1 and 100 asks for 25. The term is already
    // percent-encoded, so it cannot add query separators of its own.
    url.setQuery(u"term="_s + queryValue(trimmed) + u"&entity=album&limit="_s
            + QString::number(std::clamp(limit, 1, 25)),
        QUrl::StrictMode);
    return url;
}

std::optional<QList<ITunesAlbum>> ITunesSearch::parseAlbums(const QByteArray &data)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(data, &error);
    // Invalid JSON, a top-level array or a missing "results" array gives none. An answer with no
    // usable albums gives an empty list instead.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonValue results = document.object().value(u"results"_s);
    if (!results.isArray())
        return std::nullopt;
    QList<ITunesAlbum> albums;
    // Elements that are not objects read as empty objects and are skipped. An empty artist name is
    // accepted, but the name and the artwork address must be non-empty strings.
    for (const QJsonValue &element : results.toArray()) {
        const QJsonObject o = element.toObject();
        const QJsonValue name = o.value(u"collectionName"_s);
        const QJsonValue artist = o.value(u"artistName"_s);
        const QJsonValue artwork = o.value(u"artworkUrl100"_s);
        if (!name.isString() || !artist.isString() || !artwork.isString() || name.toString().isEmpty()
            || artwork.toString().isEmpty())
            continue;
        albums.append({name.toString(), artist.toString(), artwork.toString()});
    }
    return albums;
}

std::optional<ITunesAlbum> ITunesSearch::bestAlbum(
    const QList<ITunesAlbum> &albums, const QString &artist, const QString &album)
{
    const QString wantTitle = albumKey(album);
    const QStringList wantArtists = LRCLIBMatcher::artistKeys(artist);
    // A wanted title or artist that folds to nothing returns none before any candidate is scored.
    if (wantTitle.isEmpty() || wantArtists.isEmpty() || albums.isEmpty())
        return std::nullopt;
    std::optional<ITunesAlbum> best;
    int bestScore = 0;
    for (const ITunesAlbum &candidate : albums) {
        const QString key = albumKey(candidate.collectionName);
        if (key.isEmpty())
            continue;
        // An exact title scores 10, and a title whose words contain, or are contained by, the
        // wanted one scores 4; any other title drops the candidate. An exact title with a
        // word-contained artist scores 13, which beats a word-contained title with an exact artist
        // at 10.
        int titleScore = 0;
        if (key == wantTitle)
            titleScore = 10;
        else if (LRCLIBMatcher::containsWords(key, wantTitle) || LRCLIBMatcher::containsWords(wantTitle, key))
            titleScore = 4;
        else
            continue;
        int artistScore = 0;
        for (const QString &want : wantArtists)
            for (const QString &have : LRCLIBMatcher::artistKeys(candidate.artistName)) {
                if (want == have)
                    artistScore = std::max(artistScore, 6);
                else if (LRCLIBMatcher::containsWords(want, have) || LRCLIBMatcher::containsWords(have, want))
                    artistScore = std::max(artistScore, 3);
            }
        if (artistScore == 0)
            continue;
        // The test is strictly greater, so on a tie the earlier candidate in answer order stays.
        if (titleScore + artistScore > bestScore) {
            bestScore = titleScore + artistScore;
            best = candidate;
        }
    }
    return best;
}

std::optional<QUrl> ITunesSearch::upscaledArtworkURL(const QString &url, int size)
{
    // Only a trailing "/<w>x<h>bb.<ext>" segment is rewritten: "…/100x100bb.jpg" with size 600
    // becomes "…/600x600bb.jpg". Without that segment the address goes to the policy unchanged.
    static const QRegularExpression sizeSegment(uR"(/\d+x\d+bb(\.[A-Za-z0-9]+)$)"_s);
    QString rewritten = url;
    const QRegularExpressionMatch match = sizeSegment.match(url);
    if (match.hasMatch()) {
        const QString side = QString::number(size);
        rewritten.replace(match.capturedStart(0), match.capturedLength(0),
            u'/' + side + u'x' + side + u"bb"_s + match.captured(1));
    }
    return ArtworkURLPolicy::validate(rewritten);
}

ArtworkParseOutcome ITunesSearch::parseBest(
    const QByteArray &data, const QString &artist, const QString &album)
{
    const auto albums = parseAlbums(data);
    if (!albums)
        return ArtworkParseOutcome::malformed();
    const auto best = bestAlbum(*albums, artist, album);
    if (!best)
        return ArtworkParseOutcome::missing();
    // A matched album whose address fails the policy is reported as blocked, with its host, rather
    // than as missing.
    if (const auto url = upscaledArtworkURL(best->artworkURL100, artworkSize))
        return ArtworkParseOutcome::found(*url);
    return ArtworkParseOutcome::blocked(ArtworkURLPolicy::hostForDiagnostics(best->artworkURL100));
}

} // namespace orvi
