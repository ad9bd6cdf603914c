/*
 * Folds note text and queries into UTF-8 bytes and matches queries as a set of substrings that
 * must all occur. filter runs a Query over each summary's precomputed searchText, and narrows lets
 * a caller reuse an earlier, wider result.
 */
#include "core/Notes/NoteSearch.hpp"

#include "core/Text/UserText.hpp"

#include <algorithm>
#include <cstring>

namespace orvi::NoteSearch {

namespace {
QByteArray folded(QStringView text)
{
    return UserText::foldedForSearch(text, UserText::OtherSpaces::kept).toUtf8();
}

// UTF-8 keeps a folded term a run of whole code points, so a byte search finds exactly the
// character matches.
bool contains(const QByteArray &haystack, const QByteArray &needle)
{
    // This uses memmem from the C library. The terms are never empty, since the Query constructor
    // drops empty pieces.
    return ::memmem(haystack.constData(), size_t(haystack.size()), needle.constData(), size_t(needle.size()))
        != nullptr;
}
} // namespace

QByteArray searchText(QStringView title, QStringView body)
{
    QByteArray out = folded(title);
    // The newline separator keeps a term without a line break from matching across the end of the
    // title and the start of the body.
    out += '\n';
    out += folded(body);
    return out;
}

Query::Query(QStringView query)
{
    // Splitting only at U+0020 and dropping empty pieces means leading, trailing or repeated
    // spaces add no terms.
    for (const QByteArray &term : folded(query).split(' '))
        if (!term.isEmpty())
            m_terms.append(term);
}

bool Query::matches(const QByteArray &searchText) const
{
    return std::ranges::all_of(m_terms, [&](const QByteArray &term) { return contains(searchText, term); });
}

bool Query::narrows(const Query &wider) const
{
    // For example, "cat" narrows "ca" because the term "cat" contains "ca", so the notes it
    // matches are a subset.
    return std::ranges::all_of(wider.m_terms, [this](const QByteArray &w) {
        return std::ranges::any_of(m_terms, [&](const QByteArray &t) { return t.contains(w); });
    });
}

QList<NoteSummary> filter(const QList<NoteSummary> &notes, const QString &query)
{
    const Query q(query);
    // An empty query returns the input list as it is, without scanning any note.
    if (q.isEmpty())
        return notes;
    QList<NoteSummary> out;
    for (const NoteSummary &note : notes)
        if (q.matches(note.searchText))
            out.append(note);
    return out;
}

} // namespace orvi::NoteSearch
