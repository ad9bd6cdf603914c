#pragma once

// The word search of the notes list.

#include "core/Notes/NoteSummary.hpp"

#include <QList>

namespace orvi::NoteSearch {

// The notes, in their order, whose title and text (or preview, when the text is not at hand) hold
// every space-separated word of the query, ignoring case and diacritics. An empty or all-space
// query keeps every note.
QList<NoteSummary> filter(const QList<NoteSummary> &notes, const QString &query);

} // namespace orvi::NoteSearch
