#include "core/Notes/NoteSearch.hpp"

#include "core/Text/UserText.hpp"

namespace orvi::NoteSearch {

QList<NoteSummary> filter(const QList<NoteSummary> &notes, const QString &query)
{
    const QStringList terms = UserText::foldedForSearch(query).split(u' ', Qt::SkipEmptyParts);
    if (terms.isEmpty())
        return notes;
    QList<NoteSummary> out;
    for (const NoteSummary &note : notes) {
        const QString haystack
            = UserText::foldedForSearch(note.title + u'\n' + note.text.value_or(note.preview));
        const bool matches = std::all_of(
            terms.cbegin(), terms.cend(), [&](const QString &term) { return haystack.contains(term); });
        if (matches)
            out.append(note);
    }
    return out;
}

} // namespace orvi::NoteSearch
