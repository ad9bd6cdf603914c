/*
 * Cleans a track's title and artist for a second, looser lookup. Titles lose bracketed and
 * dash-separated segments judged as noise and any featured-artist tail, and their spaces are
 * collapsed; the artist keeps only its first listed name. normalizedQuery returns a cleaned query
 * only when something changed. comparisonKey separately reduces text to folded letters and numbers
 * separated by single spaces, for matching.
 */
#include "core/Lyrics/TitleNormalizer.hpp"

#include "core/Text/UserText.hpp"

#include <QRegularExpression>
#include <QSet>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace orvi::TitleNormalizer {

namespace {

const QSet<QString> &noiseWords()
{
    // Matched against whole lowercase words from wordsOf; words beginning with "remaster" are
    // handled separately in isNoise.
    static const QSet<QString> words {u"version"_s, u"versão"_s, u"versao"_s, u"edit"_s, u"deluxe"_s,
        u"bonus"_s, u"bônus"_s, u"mono"_s, u"stereo"_s, u"explicit"_s, u"anniversary"_s, u"expanded"_s};
    return words;
}

const QSet<QString> &noiseLeadWords()
{
    // These words count only as the first word of a segment, so "(with Y)" is noise.
    static const QSet<QString> words {u"feat"_s, u"ft"_s, u"featuring"_s, u"with"_s, u"prod"_s};
    return words;
}

bool isWhite(QChar c)
{
    // Line breaks are kept apart so that trimmed can choose whether to strip them.
    return c == u'\t' || c.category() == QChar::Separator_Space;
}

bool isLineBreak(QChar c)
{
    return c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' || c == QChar(0x85) || c == QChar(0x2028)
        || c == QChar(0x2029);
}

QString trimmed(QStringView text, bool lineBreaks)
{
    const auto strip = [lineBreaks](QChar c) { return isWhite(c) || (lineBreaks && isLineBreak(c)); };
    qsizetype begin = 0, end = text.size();
    while (begin < end && strip(text[begin]))
        ++begin;
    while (end > begin && strip(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin).toString();
}

// Runs of letters of any script, surrogate pairs included.
QStringList wordsOf(const QString &text)
{
    QStringList words;
    QString current;
    for (qsizetype i = 0; i < text.size();) {
        const char32_t cp = text.at(i).isHighSurrogate() && i + 1 < text.size()
            ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1))
            : text.at(i).unicode();
        const qsizetype width = cp > 0xFFFF ? 2 : 1;
        // Anything that is not a letter, digits included, ends the current word.
        if (QChar::isLetter(cp)) {
            current += text.mid(i, width);
        } else if (!current.isEmpty()) {
            words.append(current);
            current.clear();
        }
        i += width;
    }
    if (!current.isEmpty())
        words.append(current);
    return words;
}

// A four-character whole number with an optional sign, such as a year.
bool isFourCharacterNumber(const QString &text)
{
    if (UserText::characterCount(text) != 4)
        return false;
    // A leading sign is allowed, so "+123" counts as well as "2011".
    qsizetype i = (text.startsWith(u'+') || text.startsWith(u'-')) ? 1 : 0;
    if (i == text.size())
        return false;
    for (; i < text.size(); ++i)
        if (text[i] < u'0' || text[i] > u'9')
            return false;
    return true;
}

QString removeNoisyBrackets(const QString &text)
{
    // Most titles carry no bracket: no expression to run.
    if (!text.contains(u'(') && !text.contains(u'['))
        return text;
    // Only brackets with no bracket inside them match: "(Live (2011))" matches just "(2011)",
    // which is removed and leaves "(Live )".
    static const QRegularExpression brackets(u"\\(([^()]*)\\)|\\[([^\\[\\]]*)\\]"_s);
    QList<QRegularExpressionMatch> matches;
    for (auto it = brackets.globalMatch(text); it.hasNext();)
        matches.append(it.next());
    QString result = text;
    // Removing from the last match backwards keeps the offsets of earlier matches valid.
    for (auto m = matches.crbegin(); m != matches.crend(); ++m) {
        const QString inside = m->captured(0).sliced(1, m->capturedLength(0) - 2);
        if (isNoise(inside))
            result.remove(m->capturedStart(0), m->capturedLength(0));
    }
    return result;
}

QString removeNoisySuffixes(QString text)
{
    // Spaced en and em dashes become " - ", so "Song – 2011 Remaster" splits too.
    text.replace(u" \u2013 "_s, u" - "_s);
    text.replace(u" \u2014 "_s, u" - "_s);
    const QStringList parts = text.split(u" - "_s);
    if (parts.size() < 2)
        return text;
    // The first part is always kept: "Song - Live - 2011 Remaster" becomes "Song - Live".
    QStringList kept {parts.first()};
    for (qsizetype i = 1; i < parts.size(); ++i)
        if (!isNoise(parts[i]))
            kept.append(parts[i]);
    return kept.join(u" - "_s);
}

// Cut before the earliest of the separators, ignoring case.
QString cutBefore(const QString &text, std::initializer_list<QStringView> separators)
{
    qsizetype cut = text.size();
    for (QStringView separator : separators) {
        // Every separator is spaced, so a word such as "Feather" does not trigger a cut.
        const qsizetype at = text.indexOf(separator, 0, Qt::CaseInsensitive);
        if (at >= 0)
            cut = std::min(cut, at);
    }
    return text.left(cut);
}

QString collapseSpaces(const QString &text)
{
    QString result;
    result.reserve(text.size());
    bool gap = false;
    for (QChar c : text) {
        if (c == u' ' || c == u'\t') {
            // Leading spaces add no gap, and a run inside the text becomes one space; a trailing
            // run is never written.
            gap = !result.isEmpty();
            continue;
        }
        if (gap)
            result += u' ';
        gap = false;
        result += c;
    }
    return trimmed(result, false);
}

} // namespace

bool isNoise(const QString &text)
{
    const QString lower = trimmed(text.toLower(), false);
    // Empty or whitespace-only text is not noise.
    if (lower.isEmpty())
        return false;
    if (isFourCharacterNumber(lower))
        return true;
    const QStringList words = wordsOf(lower);
    // Text with no letters, unless it is a four-character number, is not noise.
    if (words.isEmpty())
        return false;
    if (noiseLeadWords().contains(words.first()))
        return true;
    for (const QString &word : words)
        if (word.startsWith(u"remaster"_s) || noiseWords().contains(word))
            return true;
    return false;
}

QString cleanTitle(const QString &title)
{
    const QString trimmedTitle = trimmed(title, true);
    const QString cleaned = collapseSpaces(cutBefore(removeNoisySuffixes(removeNoisyBrackets(trimmedTitle)),
        {u" feat. ", u" feat ", u" ft. ", u" featuring "}));
    // When cleaning leaves nothing, as for a title that is only "(Remastered)", the trimmed
    // original is returned.
    return cleaned.isEmpty() ? trimmedTitle : cleaned;
}

QString primaryArtist(const QString &artist)
{
    const QString trimmedArtist = trimmed(artist, true);
    // Cuts at the earliest list or collaboration separator, so "A & B" and "A, B" both give "A".
    const QString cut = collapseSpaces(cutBefore(trimmedArtist,
        {u", ", u"; ", u" & ", u" feat. ", u" feat ", u" ft. ", u" featuring ", u" x ", u" \u00d7 "}));
    return cut.isEmpty() ? trimmedArtist : cut;
}

QString comparisonKey(const QString &text)
{
    const QString folded = UserText::foldedForSearch(text);
    QString key;
    key.reserve(folded.size());
    bool previousAlnum = false;
    for (qsizetype i = 0; i < folded.size();) {
        const QChar c = folded.at(i);
        const bool pair = c.isHighSurrogate() && i + 1 < folded.size() && folded.at(i + 1).isLowSurrogate();
        const char32_t cp = pair ? QChar::surrogateToUcs4(c, folded.at(i + 1)) : c.unicode();
        const qsizetype width = pair ? 2 : 1;
        // Marks count as part of a word, so combining marks left by folding stay in the key.
        const bool alnum = QChar::isLetterOrNumber(cp) || QChar::isMark(cp);
        if (alnum)
            key += folded.mid(i, width);
        else if (previousAlnum)
            key += u' ';
        previousAlnum = alnum;
        i += width;
    }
    return trimmed(key, false);
}

std::optional<TrackQuery> normalizedQuery(const TrackQuery &query)
{
    const QString cleaned = cleanTitle(query.title);
    const QString primary = primaryArtist(query.artist);
    // Compared with the trimmed originals, so a change in surrounding whitespace alone gives no
    // cleaned query.
    if (cleaned == trimmed(query.title, true) && primary == trimmed(query.artist, true))
        return std::nullopt;
    // The album is dropped and the duration kept.
    return TrackQuery {cleaned, primary, std::nullopt, query.duration};
}

} // namespace orvi::TitleNormalizer
