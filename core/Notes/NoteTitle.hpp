#pragma once

// A note's title and preview, both read from its Markdown text.

#include <QString>
#include <QStringView>

namespace orvi::NoteTitle {

inline constexpr qsizetype maxLength = 80;
// Every list row shows this many characters of preview.
inline constexpr qsizetype previewLimit = 120;

// The first line that is not empty once trimmed and stripped of its leading Markdown marks
// ("#", ">", "-", "*", "+"), cut to 80 characters; "Sem título" when there is none.
QString derive(QStringView text);

// The non-empty lines after the first one, trimmed and joined by single spaces, cut to `limit`
// characters. The first non-empty line is skipped even when its marks leave nothing of it.
QString preview(QStringView text, qsizetype limit);

} // namespace orvi::NoteTitle
