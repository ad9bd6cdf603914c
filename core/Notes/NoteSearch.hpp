#pragma once

// The word search of the notes list. A note's title and text are folded once, when it is read or
// saved (NoteSummary::searchText); each query is folded once and looked for in those.

#include "core/Notes/NoteSummary.hpp"

#include <QByteArray>
#include <QList>
#include <QStringView>

namespace orvi::NoteSearch {

// What the search looks in: title + "\n" + body, case and diacritics folded away, in UTF-8. Space
// separators other than U+0020 (the no-break space among them) stay as they are.
QByteArray searchText(QStringView title, QStringView body);

// A query folded as the notes are and split at U+0020 into its terms; a tab or a no-break space
// belongs to its term.
class Query {
public:
    explicit Query(QStringView query);

    // No terms: every note matches.
    bool isEmpty() const { return m_terms.isEmpty(); }
    // Every term occurs in the folded text.
    bool matches(const QByteArray &searchText) const;
    // Whether every note this query matches is also matched by `wider`: each term of `wider` lies
    // inside a term of this one, as when a letter is typed after it.
    bool narrows(const Query &wider) const;

    friend bool operator==(const Query &, const Query &) = default;

private:
    QList<QByteArray> m_terms;
};

// The notes, in their order, whose title and text (or preview, when the text cannot be read) hold
// every space-separated word of the query, ignoring case and diacritics. An empty or all-space
// query keeps every note.
QList<NoteSummary> filter(const QList<NoteSummary> &notes, const QString &query);

} // namespace orvi::NoteSearch
