/*
 * Sorts note summaries by date or by title with precomputed keys, then copies them out in the new
 * order. Keys hold pointers into the input list, which stays alive and unchanged until the
 * copy-out.
 */
#include "core/Notes/NoteSorting.hpp"

#include "core/Text/UserText.hpp"

#include <algorithm>

namespace orvi::NoteSorting {

namespace {
struct Keyed {
    QString foldedTitle;
    QList<uint> nameCodePoints;
    const NoteSummary *note;
};

int compareTitleThenName(const Keyed &a, const Keyed &b)
{
    // Titles compare as folded strings, so "Éclair" and "eclair" tie here and fall back to the
    // file name.
    if (const int byTitle = a.foldedTitle.compare(b.foldedTitle); byTitle != 0)
        return byTitle;
    if (a.nameCodePoints == b.nameCodePoints)
        return 0;
    // Equal names return 0, so stable_sort keeps such notes in their input order.
    return std::ranges::lexicographical_compare(a.nameCodePoints, b.nameCodePoints) ? -1 : 1;
}
} // namespace

QList<NoteSummary> sorted(QList<NoteSummary> notes, NoteSortOrder order)
{
    // The folded titles and the names' code points are computed once per note, not per comparison.
    std::vector<Keyed> keyed;
    keyed.reserve(notes.size());
    // The pointers point into the by-value parameter notes, which this function keeps until the
    // copy-out below.
    for (const NoteSummary &note : notes)
        keyed.push_back({UserText::foldedForSearch(note.title),
            note.fileName.normalized(QString::NormalizationForm_C).toUcs4(), &note});
    std::ranges::stable_sort(keyed, [order](const Keyed &a, const Keyed &b) {
        // Only a newest-first sort looks at dates, and equal dates fall through to title and then
        // file name.
        if (order == NoteSortOrder::modifiedNewestFirst && a.note->modified != b.note->modified)
            return a.note->modified > b.note->modified;
        return compareTitleThenName(a, b) < 0;
    });
    QList<NoteSummary> out;
    out.reserve(notes.size());
    for (const Keyed &k : keyed)
        out.append(*k.note);
    return out;
}

} // namespace orvi::NoteSorting
