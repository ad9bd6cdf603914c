/*
 * Builds the clipboard tab's filtered list and one-line previews. A Matcher holds one folded query
 * and tests an entry's folded texts, then its source application name and, for origins other than
 * a plain copy, its origin label. Session::apply runs the kind filter and the Matcher over every
 * entry, or over the previous matches when it can, and stores the matching indexes for the next
 * call; the free apply uses a fresh Session. preview chooses image size, file names or flattened
 * text and cuts by user-perceived characters.
 */
#include "core/Clipboard/ClipboardFilter.hpp"

#include "core/Clipboard/ClipboardPaths.hpp"
#include "core/Clipboard/ClipboardTextMatch.hpp"
#include "core/Text/UserText.hpp"

#include <QHash>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace orvi::ClipboardFilter {

namespace {
bool isNewline(char16_t c)
{
    // LF, VT, FF, CR, NEL and the Unicode line and paragraph separators each end a line.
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
    // Runs one step past the end so the last line is handled like the others; " a \n\n b" gives
    // the pieces "a" and "b" and the result "a b", since blank lines are dropped.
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
    // Three names a, b, c give "a, b e mais 1"; one or two names are simply joined with ", ".
    if (names.size() > 2)
        return names[0] + u", "_s + names[1] + u" e mais "_s + QString::number(names.size() - 2);
    return names.join(u", "_s);
}
} // namespace

namespace {
QString foldedNeedle(const QString &query)
{
    return ClipboardTextMatch::folded(query.trimmed());
}

// One query over many entries. The entries' own folds are ready; the few distinct application
// names and labels are folded once per query.
class Matcher {
public:
    explicit Matcher(const QString &foldedNeedle)
        : m_needle(foldedNeedle)
    {
    }
    const QString &needle() const { return m_needle.text(); }

    bool operator()(const ClipboardItem &item)
    {
        // A blank query folds to an empty needle, which lets every entry through.
        if (m_needle.isEmpty())
            return true;
        const QStringList &texts = item.content.foldedSearchTexts();
        if (std::any_of(texts.cbegin(), texts.cend(), [&](const QString &t) { return m_needle.isIn(t); }))
            return true;
        if (item.sourceAppName && nameMatches(*item.sourceAppName))
            return true;
        // A plain copy's origin label is never searched.
        if (item.origin == ClipboardOrigin::copy)
            return false;
        const auto label = ClipboardOrigins::label(item.origin);
        return label && nameMatches(*label);
    }

private:
    bool nameMatches(const QString &name)
    {
        auto found = m_names.constFind(name);
        if (found == m_names.cend())
            found = m_names.insert(name, ClipboardTextMatch::contains(name, m_needle.text()));
        return *found;
    }

    ClipboardTextMatch::Needle m_needle;
    QHash<QString, bool> m_names;
};
} // namespace

QList<ClipboardItem> apply(const QList<ClipboardItem> &items, const QString &query, ClipboardKindFilter kind)
{
    return Session().apply(items, query, kind);
}

QList<ClipboardItem> Session::apply(
    const QList<ClipboardItem> &items, const QString &query, ClipboardKindFilter kind)
{
    // Runs over the whole history on every keystroke; typing on narrows what the last one found.
    Matcher matches(foldedNeedle(query));
    // Refining is sound only when the list shares the very same data, the kind is unchanged and
    // the new needle contains the old one, because any entry containing the longer needle also
    // contains the shorter. Typing "ab" after "a" tests only the entries "a" matched.
    const bool refine = m_valid && items.constData() == m_items.constData() && items.size() == m_items.size()
        && kind == m_kind && matches.needle().contains(m_foldedNeedle);
    QList<qsizetype> found;
    const auto test = [&](qsizetype i) {
        if (ClipboardKindFilters::lets(kind, items[i]) && matches(items[i]))
            found.append(i);
    };
    if (refine) {
        found.reserve(m_matches.size());
        // m_matches holds ascending indexes, so found stays in list order.
        for (const qsizetype i : std::as_const(m_matches))
            test(i);
    } else {
        found.reserve(items.size());
        for (qsizetype i = 0; i < items.size(); ++i)
            test(i);
    }
    m_items = items;
    m_kind = kind;
    m_foldedNeedle = matches.needle();
    m_matches = found;
    m_valid = true;

    QList<ClipboardItem> result;
    result.reserve(found.size());
    for (const qsizetype i : std::as_const(found))
        result.append(items[i]);
    return result;
}

QString preview(const ClipboardContent &content, qsizetype maxLength)
{
    if (const ImageDescriptor *image = content.asImage())
        return u"Imagem "_s + QString::number(image->pixelWidth) + u"×"_s
            + QString::number(image->pixelHeight);
    // Content that is neither an image nor files is read as text.
    const QString full
        = content.asFiles() ? filesPreview(*content.asFiles()) : textPreview(*content.asText());
    if (UserText::characterCount(full) <= maxLength)
        return full;
    // Keeps maxLength - 1 characters and adds the ellipsis, so the result has exactly maxLength
    // characters: maxLength 5 on "abcdefg" gives "abcd…".
    return UserText::leftCharacters(full, maxLength - 1) + u"…"_s;
}

} // namespace orvi::ClipboardFilter
