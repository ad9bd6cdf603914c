/*
 * Picks the search record that best matches a wanted track. Titles and artists are reduced to
 * comparison keys. score adds points for duration closeness, title, artist, album and the kind of
 * lyrics, and rejects a record outright on any hard mismatch. best runs a strict-duration pass
 * with loose names first, and a wider-duration pass with exact names only when the first finds
 * nothing and the query has a duration.
 */
#include "core/Lyrics/LRCLIBMatcher.hpp"

#include "core/Lyrics/TitleNormalizer.hpp"
#include "core/Text/OutsideText.hpp"

#include <cmath>

namespace orvi::LRCLIBMatcher {

namespace {

// Tab, line breaks, vertical tab, form feed, U+0085 and the Unicode space, line and paragraph
// separators count as blank.
bool isBlank(QChar c)
{
    return c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' || c == QChar(0x85)
        || c.category() == QChar::Separator_Space || c.category() == QChar::Separator_Line
        || c.category() == QChar::Separator_Paragraph;
}

// Only the first characters of a name are folded and compared: a hostile answer's megabyte title
// costs no more than a real one.
QString titleKey(const QString &title)
{
    return TitleNormalizer::comparisonKey(TitleNormalizer::cleanTitle(OutsideText::bounded(title)));
}

// Keeps the highest score; the strict comparison lets an earlier candidate win ties.
std::optional<LRCLIBTrack> pass(const QList<LRCLIBTrack> &candidates, const QString &wantTitle,
    const QList<QString> &wantArtists, const TrackQuery &query, double tolerance, bool exactOnly)
{
    std::optional<LRCLIBTrack> kept;
    double keptScore = 0;
    for (const LRCLIBTrack &candidate : candidates) {
        const auto s = score(candidate, wantTitle, wantArtists, query, tolerance, exactOnly);
        if (s && (!kept || *s > keptScore)) {
            kept = candidate;
            keptScore = *s;
        }
    }
    return kept;
}

} // namespace

// Missing text or text made only of blanks does not count as lyrics.
bool hasText(const std::optional<QString> &text)
{
    return text && std::any_of(text->begin(), text->end(), [](QChar c) { return !isBlank(c); });
}

bool containsWords(const QString &haystack, const QString &needle)
{
    if (needle.isEmpty())
        return false;
    // Padding with spaces makes only whole words match: "love" is found in "i love you" but not in
    // "lovely".
    return (u' ' + haystack + u' ').contains(u' ' + needle + u' ');
}

QList<QString> artistKeys(const QString &artist)
{
    QList<QString> keys;
    const QString bounded = OutsideText::bounded(artist);
    const QString k1 = TitleNormalizer::comparisonKey(bounded);
    if (!k1.isEmpty())
        keys.append(k1);
    const QString k2 = TitleNormalizer::comparisonKey(TitleNormalizer::primaryArtist(bounded));
    if (!k2.isEmpty() && k2 != k1)
        keys.append(k2);
    return keys;
}

std::optional<double> score(const LRCLIBTrack &candidate, const QString &wantTitle,
    const QList<QString> &wantArtists, const TrackQuery &query, double tolerance, bool exactOnly)
{
    // A record with neither kind of lyrics, and not marked instrumental, can never match.
    const bool synced = hasText(candidate.syncedLyrics);
    const bool plain = hasText(candidate.plainLyrics);
    const bool instrumental = candidate.instrumental.value_or(false);
    if (!synced && !plain && !instrumental)
        return std::nullopt;

    double durationPart = 0;
    // The duration counts only when both sides know it. A NaN difference fails the check, and a
    // difference of 1.5 scores 8.5.
    if (query.duration && candidate.duration) {
        const double d = std::abs(*query.duration - *candidate.duration);
        if (!(d <= tolerance))
            return std::nullopt;
        durationPart = 10 - d;
    }

    const QString title = titleKey(candidate.trackName.value_or(QString()));
    if (title.isEmpty() || wantTitle.isEmpty())
        return std::nullopt;
    double titlePart = 20;
    if (title != wantTitle) {
        // In exact mode any title difference rejects the record. Otherwise one title must hold the
        // other as whole words, for 5 instead of 20 points.
        if (exactOnly || !(containsWords(title, wantTitle) || containsWords(wantTitle, title)))
            return std::nullopt;
        titlePart = 5;
    }

    double artistPart = 0;
    // The best pairing across all candidate and wanted artist keys counts, and a record with no
    // artist match is rejected.
    for (const QString &candidateKey : artistKeys(candidate.artistName.value_or(QString())))
        for (const QString &wanted : wantArtists) {
            if (wanted == candidateKey)
                artistPart = std::max(artistPart, 20.0);
            else if (!exactOnly
                && (containsWords(wanted, candidateKey) || containsWords(candidateKey, wanted)))
                artistPart = std::max(artistPart, 5.0);
        }
    if (artistPart == 0)
        return std::nullopt;

    double sum = durationPart + titlePart + artistPart;
    // The album adds 3 points only when the query names a non-empty album that matches.
    if (query.album && !query.album->isEmpty()
        && TitleNormalizer::comparisonKey(OutsideText::bounded(candidate.albumName.value_or(QString())))
            == TitleNormalizer::comparisonKey(OutsideText::bounded(*query.album)))
        sum += 3;
    // Synced lyrics outweigh plain ones by 13 points. An instrumental flag costs one point, so an
    // otherwise equal record without it wins.
    if (synced)
        sum += 15;
    else if (plain)
        sum += 2;
    if (instrumental)
        sum -= 1;
    return sum;
}

std::optional<LRCLIBTrack> best(const QList<LRCLIBTrack> &candidates, const TrackQuery &query)
{
    const QString wantTitle = titleKey(query.title);
    const QList<QString> wantArtists = artistKeys(query.artist);
    if (auto first = pass(candidates, wantTitle, wantArtists, query, durationTolerance, false))
        return first;
    // Without a query duration, durations are never compared, so the exact pass could only find a
    // subset of what the first pass rejected.
    if (!query.duration)
        return std::nullopt;
    return pass(candidates, wantTitle, wantArtists, query, relaxedDurationTolerance, true);
}

} // namespace orvi::LRCLIBMatcher
