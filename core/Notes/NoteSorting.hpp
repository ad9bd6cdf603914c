#pragma once

// The order of the notes list.

#include "core/Notes/NoteSortOrder.hpp"
#include "core/Notes/NoteSummary.hpp"

#include <QList>

namespace orvi::NoteSorting {

// A stable sort. Newest first breaks ties by title, then file name; by title breaks ties by file
// name. Titles compare without case and diacritics (no locale, no numeric order); file names by the
// code points of their NFC forms.
QList<NoteSummary> sorted(QList<NoteSummary> notes, NoteSortOrder order);

} // namespace orvi::NoteSorting
