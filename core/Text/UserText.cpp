#include "core/Text/UserText.hpp"

#include <QTextBoundaryFinder>

namespace orvi::UserText {

namespace {
// Offset (UTF-16 units) at which the character after `count` characters starts, or -1 when the
// text holds no more than `count` characters.
qsizetype boundaryAfter(QStringView text, qsizetype count)
{
    if (count <= 0)
        return text.isEmpty() ? -1 : 0;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.data(), text.size());
    qsizetype seen = 0;
    while (finder.toNextBoundary() != -1) {
        ++seen;
        if (seen == count)
            return finder.position() < text.size() ? finder.position() : -1;
    }
    return -1;
}
} // namespace

qsizetype characterCount(QStringView text)
{
    if (text.isEmpty())
        return 0;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.data(), text.size());
    qsizetype count = 0;
    while (finder.toNextBoundary() != -1)
        ++count;
    return count;
}

QString leftCharacters(QStringView text, qsizetype count)
{
    const qsizetype end = boundaryAfter(text, count);
    return end < 0 ? text.toString() : text.first(end).toString();
}

QString truncated(QStringView text, qsizetype limit, QStringView marker)
{
    const qsizetype end = boundaryAfter(text, limit);
    if (end < 0)
        return text.toString();
    return text.first(end).toString() + marker.toString();
}

QString trimmedSpacesAndTabs(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (begin < end && blank(text[begin]))
        ++begin;
    while (end > begin && blank(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin).toString();
}

QString flattenedToOneLine(QStringView text)
{
    QString out = text.toString();
    out.replace(QLatin1Char('\n'), QLatin1Char(' '));
    out.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return out;
}

QString foldedWithoutMarks(QStringView text, QString::NormalizationForm form)
{
    const QString decomposed = text.toString().normalized(form);
    QString out;
    out.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        const auto category = c.category();
        if (category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining
            || category == QChar::Mark_Enclosing)
            continue;
        out.append(c);
    }
    return out.toCaseFolded();
}

QString foldedForSearch(QStringView text)
{
    return foldedWithoutMarks(text, QString::NormalizationForm_KD);
}

bool containsFolded(QStringView haystack, QStringView needle)
{
    if (needle.isEmpty())
        return true;
    return foldedForSearch(haystack).contains(foldedForSearch(needle));
}

} // namespace orvi::UserText
