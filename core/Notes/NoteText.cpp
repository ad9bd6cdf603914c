/*
 * Classifies characters, trims, tests for blankness and splits text into lines for the rest of the
 * notes code. trimmed, trimmedWhiteSpace and isBlank all go through isTrimmable, so they agree on
 * what counts as trimmable. forEachLine splits only at line feeds and carriage returns.
 */
#include "core/Notes/NoteText.hpp"

namespace orvi::NoteText {

namespace {
// Line breaks count only when asked: trimmed and isBlank ask, trimmedWhiteSpace does not.
bool isTrimmable(QChar c, bool lineBreaksToo)
{
    return isWhiteSpace(c.unicode()) || (lineBreaksToo && isLineBreak(c.unicode()));
}

// Both characters classes are in the BMP, so UTF-16 units can be tested one by one.
QString trimmedBy(QStringView text, bool lineBreaksToo)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isTrimmable(text[begin], lineBreaksToo))
        ++begin;
    while (end > begin && isTrimmable(text[end - 1], lineBreaksToo))
        --end;
    return text.sliced(begin, end - begin).toString();
}
} // namespace

bool isWhiteSpace(char32_t c)
{
    return c == U'\t' || QChar::category(c) == QChar::Separator_Space;
}

bool isLineBreak(char32_t c)
{
    return (c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029;
}

QString trimmed(QStringView text)
{
    return trimmedBy(text, true);
}

QString trimmedWhiteSpace(QStringView text)
{
    return trimmedBy(text, false);
}

bool isBlank(QStringView text)
{
    for (const QChar c : text)
        if (!isTrimmable(c, true))
            return false;
    return true;
}

void forEachLine(QStringView text, const std::function<bool(QStringView line)> &fn)
{
    qsizetype start = 0;
    // Running one step past the end lets the last piece, which has no break after it, be passed on
    // too.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool atEnd = i == text.size();
        if (!atEnd && text[i] != u'\n' && text[i] != u'\r')
            continue;
        if (i > start && !fn(text.sliced(start, i - start)))
            return;
        // A carriage return followed by a line feed is one break, so no empty piece falls between
        // them. For "a\r\nb" the pieces are "a" and "b".
        if (!atEnd && text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
}

// Names that differ only in composed or decomposed accents, or in case, get the same key.
QString key(QStringView text)
{
    return text.toString().normalized(QString::NormalizationForm_C).toLower();
}

qsizetype byteLength(QStringView text)
{
    return text.toUtf8().size();
}

} // namespace orvi::NoteText
