#include "core/Clipboard/ClipboardFilter.hpp"

#include "core/Clipboard/ClipboardPaths.hpp"
#include "core/Clipboard/ClipboardTextMatch.hpp"
#include "core/Text/UserText.hpp"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace orvi::ClipboardFilter {

namespace {
bool isNewline(char16_t c)
{
    return (c >= 0x0a && c <= 0x0d) || c == 0x85 || c == 0x2028 || c == 0x2029;
}

// Unicode space separators and the tab; newlines are not among them.
bool isBlank(QChar c)
{
    return c == u'\t' || c.category() == QChar::Separator_Space;
}

QString textPreview(const QString &text)
{
    QStringList pieces;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !isNewline(text[i].unicode()))
            continue;
        qsizetype begin = start;
        qsizetype end = i;
        while (begin < end && isBlank(text[begin]))
            ++begin;
        while (end > begin && isBlank(text[end - 1]))
            --end;
        if (end > begin)
            pieces.append(text.sliced(begin, end - begin));
        start = i + 1;
    }
    return pieces.join(u' ');
}

QString filesPreview(const QStringList &paths)
{
    QStringList names;
    for (const QString &path : paths)
        names.append(ClipboardPaths::lastComponent(path));
    if (names.size() > 2)
        return names[0] + u", "_s + names[1] + u" e mais "_s + QString::number(names.size() - 2);
    return names.join(u", "_s);
}
} // namespace

QList<ClipboardItem> apply(const QList<ClipboardItem> &items, const QString &query, ClipboardKindFilter kind)
{
    // One pass: this runs over the whole history on every keystroke.
    const QString needle = query.trimmed();
    const QString folded = ClipboardTextMatch::folded(needle);
    const auto contains = [&](const QString &text) { return ClipboardTextMatch::contains(text, folded); };
    const auto matches = [&](const ClipboardItem &item) {
        if (needle.isEmpty())
            return true;
        const auto label = ClipboardOrigins::label(item.origin);
        if ((label && contains(*label)) || (item.sourceAppName && contains(*item.sourceAppName)))
            return true;
        if (const QString *text = item.content.asText())
            return contains(*text);
        if (const QStringList *paths = item.content.asFiles())
            return std::any_of(paths->cbegin(), paths->cend(), contains);
        return false;
    };
    QList<ClipboardItem> found;
    found.reserve(items.size());
    for (const ClipboardItem &item : items)
        if (ClipboardKindFilters::lets(kind, item) && matches(item))
            found.append(item);
    return found;
}

QString preview(const ClipboardContent &content, qsizetype maxLength)
{
    if (const ImageDescriptor *image = content.asImage())
        return u"Imagem "_s + QString::number(image->pixelWidth) + u"×"_s
            + QString::number(image->pixelHeight);
    const QString full
        = content.asFiles() ? filesPreview(*content.asFiles()) : textPreview(*content.asText());
    if (UserText::characterCount(full) <= maxLength)
        return full;
    return UserText::leftCharacters(full, maxLength - 1) + u"…"_s;
}

} // namespace orvi::ClipboardFilter
