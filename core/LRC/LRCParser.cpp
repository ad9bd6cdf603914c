/*
 * Parses LRC lyrics text into a LyricsDocument and answers time queries on it. parse normalises
 * line endings and a leading byte-order mark, and reads any run of [mm:ss] stamps at the start of
 * each line. It treats bracketed key:value headers before the first stamp as metadata, with offset
 * stored apart, and strips inline <mm:ss> word stamps from the text. When any line carries a
 * stamp, the document is synced and holds only stamped lines sorted by time; otherwise it keeps
 * the plain lines in order. The queries subtract the offset and rely on that sorted order.
 */
#include "core/LRC/LRCParser.hpp"
#include "core/Text/NumberText.hpp"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {

bool isWhite(QChar c)
{
    // Tab plus Unicode space separators; newlines are not needed here, as lines are split before
    // trimming.
    return c == u'\t' || c.category() == QChar::Separator_Space;
}

QStringView trimmedWhite(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isWhite(text[begin]))
        ++begin;
    while (end > begin && isWhite(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

bool allDigits(QStringView text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), NumberText::isAsciiDigit);
}

// Digits and at most one inner ".".
bool isDecimal(QStringView text)
{
    // A leading or trailing dot is refused, so "5." and ".5" are not decimals.
    if (text.isEmpty() || text.front() == u'.' || text.back() == u'.')
        return false;
    qsizetype dots = 0;
    for (QChar c : text) {
        if (c == u'.')
            ++dots;
        else if (!NumberText::isAsciiDigit(c))
            return false;
    }
    return dots <= 1;
}

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

} // namespace

size_t qHash(const LyricLine &line, size_t seed)
{
    // Minus zero hashes like zero, as it compares equal.
    const double time = line.time == 0 ? 0.0 : line.time;
    return qHashMulti(seed, time, line.text);
}

double LyricsDocument::effectiveTime(const LyricLine &line) const
{
    // A positive offset makes every line come earlier: time 10 with offset 500 gives 9.5.
    return line.time - offsetMilliseconds / 1000.0;
}

std::optional<qsizetype> LyricsDocument::currentLineIndex(double time) const
{
    if (!isSynced || lines.isEmpty())
        return std::nullopt;
    // Binary search for the last line whose shifted time is at or before the given time; it needs
    // the lines sorted, as parse leaves them. Before the first line the answer stays empty.
    qsizetype low = 0;
    qsizetype high = lines.size() - 1;
    std::optional<qsizetype> answer;
    while (low <= high) {
        const qsizetype middle = (low + high) / 2;
        if (effectiveTime(lines[middle]) > time) {
            high = middle - 1;
        } else {
            answer = middle;
            low = middle + 1;
        }
    }
    return answer;
}

std::optional<LyricLine> LyricsDocument::currentLine(double time) const
{
    const auto index = currentLineIndex(time);
    if (!index)
        return std::nullopt;
    return lines[*index];
}

std::optional<double> LyricsDocument::nextLineTime(double after) const
{
    if (!isSynced)
        return std::nullopt;
    // A linear scan that returns the first shifted time strictly after `after`.
    for (const LyricLine &line : lines) {
        const double t = effectiveTime(line);
        if (t > after)
            return t;
    }
    return std::nullopt;
}

namespace LRCParser {

std::optional<double> parseTimestamp(QStringView body)
{
    const auto pieces = body.split(u':');
    // Two pieces mean mm:ss or mm:ss.xx; three mean mm:ss:xx, where the third piece is read as a
    // fraction.
    if (pieces.size() != 2 && pieces.size() != 3)
        return std::nullopt;
    if (!allDigits(pieces[0]))
        return std::nullopt;
    bool ok = false;
    const qint64 minutes = pieces[0].toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    double seconds = 0;
    if (pieces.size() == 2) {
        if (!isDecimal(pieces[1]))
            return std::nullopt;
        seconds = pieces[1].toDouble(&ok);
    } else {
        if (!allDigits(pieces[1]) || !allDigits(pieces[2]))
            return std::nullopt;
        const double whole = pieces[1].toDouble(&ok);
        if (!ok)
            return std::nullopt;
        // For example, "01:02:50" gives 2 + 0.50, so 62.5 seconds in all.
        seconds = whole + (u"0."_s + pieces[2].toString()).toDouble(&ok);
    }
    // Seconds of 60 or more are refused, so "1:60" is not a stamp; minutes have no upper limit.
    if (!ok || !(seconds >= 0 && seconds < 60))
        return std::nullopt;
    return static_cast<double>(minutes) * 60 + seconds;
}

std::optional<std::pair<QString, QString>> parseMetadataTag(QStringView body)
{
    const qsizetype colon = body.indexOf(u':');
    if (colon < 0)
        return std::nullopt;
    const QStringView key = trimmedWhite(body.first(colon));
    // Keys must be ASCII letters and are lowered: "[Ar: Name]" gives the pair "ar" and "Name".
    if (key.isEmpty() || !std::all_of(key.begin(), key.end(), isAsciiLetter))
        return std::nullopt;
    return std::pair {key.toString().toLower(), trimmedWhite(body.sliced(colon + 1)).toString()};
}

std::optional<int> parseOffset(QStringView value)
{
    QStringView rest = trimmedWhite(value);
    // A leading plus is removed first, because toInt is given `rest`; "+250" gives 250 and "-250"
    // gives -250.
    if (rest.startsWith(u'+'))
        rest = rest.sliced(1);
    QStringView digits = rest;
    if (digits.startsWith(u'-') || digits.startsWith(u'+'))
        digits = digits.sliced(1);
    if (!allDigits(digits))
        return std::nullopt;
    bool ok = false;
    // toInt fails on overflow, so an out-of-range offset is ignored.
    const int ms = rest.toInt(&ok);
    if (!ok)
        return std::nullopt;
    return ms;
}

QString stripWordTags(const QString &text)
{
    // Text without '<' is returned as it is, so the double-space collapse below runs only on
    // tagged text.
    if (!text.contains(u'<'))
        return text;
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        if (text[i] == u'<') {
            const qsizetype close = text.indexOf(u'>', i + 1);
            // Only brackets holding a valid stamp are removed; other <...> text, and a '<' with no
            // '>', stay.
            if (close >= 0 && parseTimestamp(QStringView(text).sliced(i + 1, close - i - 1))) {
                i = close + 1;
                continue;
            }
        }
        out.append(text[i]);
        ++i;
    }
    // Removing tags between words can leave two spaces. One pass turns each pair into one, so
    // three spaces become two.
    out.replace(u"  "_s, u" "_s);
    return out;
}

LyricsDocument parse(const QString &input)
{
    LyricsDocument doc;
    struct Entry {
        qsizetype order;
        LyricLine line;
    };
    QList<Entry> timed;
    QList<LyricLine> plain;
    qsizetype order = 0;

    QString text = input;
    // CRLF and lone CR both become LF before splitting.
    text.replace(u"\r\n"_s, u"\n"_s);
    text.replace(u'\r', u'\n');
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);

    for (const QStringView raw : QStringView(text).split(u'\n')) {
        const QStringView line = trimmedWhite(raw);
        if (line.isEmpty())
            continue;
        QStringView rest = line;
        QList<double> times;
        // Reads stamps while the line starts with a bracket: "[00:01.00][00:05.00]Hi" yields two
        // times and leaves "Hi".
        while (rest.startsWith(u'[')) {
            const qsizetype close = rest.indexOf(u']');
            if (close < 0)
                break;
            const QStringView body = rest.sliced(1, close - 1);
            if (const auto time = parseTimestamp(body)) {
                times.append(*time);
                rest = rest.sliced(close + 1);
                continue;
            }
            // Metadata is read only from a bracket before any stamp; a non-stamp bracket after
            // stamps ends the loop and stays in the text.
            if (times.isEmpty()) {
                if (const auto tag = parseMetadataTag(body)) {
                    if (tag->first == u"offset"_s) {
                        // An unreadable offset keeps the previous value.
                        if (const auto offset = parseOffset(tag->second))
                            doc.offsetMilliseconds = *offset;
                    } else {
                        doc.metadata.insert(tag->first, tag->second);
                    }
                }
            }
            break;
        }
        if (!times.isEmpty()) {
            const QString lineText = trimmedWhite(stripWordTags(rest.toString())).toString();
            // A line with several stamps is added once per stamp, each copy with the same text.
            for (double time : std::as_const(times))
                timed.append({order++, LyricLine {time, lineText}});
            continue;
        }
        // A whole-line metadata header is dropped, while bracketed text without a colon, such as
        // "[chorus]", stays as a lyric.
        const bool header = line.size() >= 3 && line.startsWith(u'[') && line.endsWith(u']')
            && parseMetadataTag(line.sliced(1, line.size() - 2));
        if (!header)
            plain.append(LyricLine {0, stripWordTags(line.toString())});
    }

    if (!timed.isEmpty()) {
        // Entries were appended in file order, which the stable sort keeps among equal times.
        std::stable_sort(timed.begin(), timed.end(),
            [](const Entry &a, const Entry &b) { return a.line.time < b.line.time; });
        doc.lines.reserve(timed.size());
        for (const Entry &entry : std::as_const(timed))
            doc.lines.append(entry.line);
        // Plain lines are discarded as soon as any stamped line exists.
        doc.isSynced = true;
    } else {
        doc.lines = std::move(plain);
    }
    return doc;
}

} // namespace LRCParser

} // namespace orvi
