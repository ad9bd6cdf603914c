#include "core/Clipboard/ClipboardFilter.hpp"

#include "core/Clipboard/ClipboardPaths.hpp"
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
    QList<ClipboardItem> ofKind;
    for (const ClipboardItem &item : items)
        if (ClipboardKindFilters::lets(kind, item))
            ofKind.append(item);
    const QString needle = query.trimmed();
    if (needle.isEmpty())
        return ofKind;

    const QString folded = UserText::foldedForSearch(needle);
    const auto contains
        = [&](const QString &text) { return UserText::foldedForSearch(text).contains(folded); };
    QList<ClipboardItem> found;
    for (const ClipboardItem &item : std::as_const(ofKind)) {
        const auto label = ClipboardOrigins::label(item.origin);
        bool match = (label && contains(*label)) || (item.sourceAppName && contains(*item.sourceAppName));
        if (!match) {
            if (const QString *text = item.content.asText())
                match = contains(*text);
            else if (const QStringList *paths = item.content.asFiles())
                match = std::any_of(paths->cbegin(), paths->cend(), contains);
        }
        if (match)
            found.append(item);
    }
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
