/*
 * Reduces titles and artist strings to the forms used for lookups and comparisons. cleanTitle
 * drops the bracketed and dash-separated parts that isNoise flags, cuts a featuring tail and
 * collapses spaces. primaryArtist cuts at the first listing separator. Both fall back to the
 * trimmed input when nothing is left. comparisonKey folds text through UserText::foldedForSearch
 * and keeps only runs of letters, marks and digits, joined by single spaces. normalizedQuery
 * combines cleanTitle and primaryArtist and returns nothing when neither changes the query.
 */
#include "core/LRCLIB/TitleNormalizer.hpp"

#include "core/Text/UserText.hpp"

#include <QRegularExpression>
#include <QSet>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {

bool isWhiteSpace(QChar c)
{
    // Only tabs and Unicode space separators count; line breaks and other control characters are
    // not trimmed.
    return c == u'\t' || c.category() == QChar::Separator_Space;
}

QString trimmedWhiteSpace(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isWhiteSpace(text[begin]))
        ++begin;
    while (end > begin && isWhiteSpace(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

const QSet<QString> &noiseWords()
{
    // These are matched against whole letter-only words after lower-casing; words beginning with
    // "remaster" are checked separately in isNoise.
    static const QSet<QString> words {u"version"_s, u"versão"_s, u"versao"_s, u"edit"_s, u"deluxe"_s,
        u"bonus"_s, u"bônus"_s, u"mono"_s, u"stereo"_s, u"explicit"_s, u"anniversary"_s, u"expanded"_s};
    return words;
}

const QSet<QString> &noiseLeadWords()
{
    static const QSet<QString> words {u"feat"_s, u"ft"_s, u"featuring"_s, u"with"_s, u"prod"_s};
    return words;
}

QStringList words(const QString &text)
{
    QStringList out;
    QString current;
    for (const char32_t c : text.toUcs4()) {
        if (QChar::isLetter(c)) {
            // Only letters build a word, so digits and punctuation split words: "re-edit" gives
            // "re" and "edit".
            current += QString::fromUcs4(&c, 1);
        } else if (!current.isEmpty()) {
            out.append(current);
            current.clear();
        }
    }
    if (!current.isEmpty())
        out.append(current);
    return out;
}

bool isFourDigitNumber(const QString &text)
{
    if (text.size() != 4)
        return false;
    // A leading sign counts toward the four characters, so "1999" and "-999" pass, while "+1999"
    // has five characters and fails.
    const qsizetype first = text.front() == u'+' || text.front() == u'-' ? 1 : 0;
    if (first == text.size())
        return false;
    for (qsizetype i = first; i < text.size(); ++i)
        if (text[i] < u'0' || text[i] > u'9')
            return false;
    return true;
}

QString removeNoisyBrackets(const QString &text)
{
    // Only innermost brackets match: in "(a (b))" just "(b)" is found, so the outer pair stays.
    static const QRegularExpression brackets(uR"(\(([^()]*)\)|\[([^\[\]]*)\])"_s);
    QList<QRegularExpressionMatch> matches;
    for (auto it = brackets.globalMatch(text); it.hasNext();)
        matches.append(it.next());
    QString out = text;
    // Removing from the last match backward keeps the captured offsets of earlier matches valid.
    for (auto m = matches.crbegin(); m != matches.crend(); ++m) {
        // The match without its brackets: "(Remastered 2011)" gives "Remastered 2011".
        const QString inside = m->captured(0).sliced(1).chopped(1);
        if (TitleNormalizer::isNoise(inside))
            out.remove(m->capturedStart(0), m->capturedLength(0));
    }
    return out;
}

QString removeNoisySuffixes(const QString &text)
{
    QString unified = text;
    // Spaced en and em dashes count as " - ". "Song — 2011 Remaster" splits into "Song" and "2011
    // Remaster"; the second part is noise and is dropped. The first part is always kept.
    unified.replace(u" – "_s, u" - "_s).replace(u" — "_s, u" - "_s);
    const QStringList parts = unified.split(u" - "_s);
    if (parts.size() < 2)
        return text;
    QStringList kept {parts.first()};
    for (qsizetype i = 1; i < parts.size(); ++i)
        if (!TitleNormalizer::isNoise(parts.at(i)))
            kept.append(parts.at(i));
    return kept.join(u" - "_s);
}

// Cut just before the earliest of the separators, compared ignoring case.
QString cutBeforeAny(const QString &text, std::initializer_list<QStringView> separators)
{
    QString out = text;
    for (const QStringView separator : separators) {
        // Each separator truncates the text already cut, so the result ends before the earliest
        // one present; " FEAT. " matches too.
        const qsizetype at = out.indexOf(separator, 0, Qt::CaseInsensitive);
        if (at >= 0)
            out.truncate(at);
    }
    return out;
}

QString collapseSpaces(const QString &text)
{
    static const QRegularExpression blanks(u"[ \t]+"_s);
    // Runs of spaces and tabs become one space; other white space is only trimmed at the ends.
    return trimmedWhiteSpace(text.split(blanks, Qt::SkipEmptyParts).join(u' '));
}

} // namespace

bool TitleNormalizer::isNoise(const QString &text)
{
    // Blank text is never noise.
    const QString lower = trimmedWhiteSpace(text.toLower());
    if (lower.isEmpty())
        return false;
    if (isFourDigitNumber(lower))
        return true;
    const QStringList found = words(lower);
    if (found.isEmpty())
        return false;
    // Featuring words count only in first position: "feat. X" is noise, while "Love With You" is
    // not noise by this rule.
    if (noiseLeadWords().contains(found.first()))
        return true;
    for (const QString &word : found)
        if (word.startsWith(u"remaster"_s) || noiseWords().contains(word))
            return true;
    return false;
}

QString TitleNormalizer::cleanTitle(const QString &title)
{
    const QString trimmed = title.trimmed();
    // The steps run in order: brackets, dash parts, featuring tail, spaces. "Song (feat. X) - 2011
    // Remaster" becomes "Song  - 2011 Remaster", then "Song ", then "Song".
    const QString cleaned = collapseSpaces(cutBeforeAny(removeNoisySuffixes(removeNoisyBrackets(trimmed)),
        {u" feat. ", u" feat ", u" ft. ", u" featuring "}));
    // A title that is all noise, such as "[Remastered]", is returned trimmed rather than empty.
    return cleaned.isEmpty() ? trimmed : cleaned;
}

QString TitleNormalizer::primaryArtist(const QString &artist)
{
    const QString trimmed = artist.trimmed();
    // The separators carry their surrounding spaces, so "Xander" is not cut; matching ignores
    // case, so " X " also splits.
    const QString cut = collapseSpaces(cutBeforeAny(
        trimmed, {u", ", u"; ", u" & ", u" feat. ", u" feat ", u" ft. ", u" featuring ", u" x ", u" × "}));
    return cut.isEmpty() ? trimmed : cut;
}

QString TitleNormalizer::comparisonKey(const QString &text)
{
    const QString folded = UserText::foldedForSearch(text);
    QString key;
    key.reserve(folded.size());
    bool previousAlphanumeric = false;
    for (const char32_t c : folded.toUcs4()) {
        // Marks count as word characters, so combining marks left after folding stay inside their
        // word.
        const bool alphanumeric = QChar::isLetterOrNumber(c) || QChar::isMark(c);
        if (alphanumeric)
            key += QString::fromUcs4(&c, 1);
        else if (previousAlphanumeric)
            key += u' ';
        previousAlphanumeric = alphanumeric;
    }
    return trimmedWhiteSpace(key);
}

std::optional<TrackQuery> TitleNormalizer::normalizedQuery(const TrackQuery &query)
{
    const QString cleaned = cleanTitle(query.title);
    const QString primary = primaryArtist(query.artist);
    // Comparing with the trimmed inputs means a difference in outer white space alone yields no
    // second query.
    if (cleaned == query.title.trimmed() && primary == query.artist.trimmed())
        return std::nullopt;
    return TrackQuery {cleaned, primary, std::nullopt, query.duration};
}

} // namespace orvi
