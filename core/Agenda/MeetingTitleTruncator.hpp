#pragma once

// A meeting title on one line, cut to a number of characters with an ellipsis.

#include <QString>
#include <QStringView>

namespace orvi::MeetingTitleTruncator {

inline constexpr qsizetype defaultMax = 18;
inline constexpr qsizetype minChars = 8;
inline constexpr qsizetype maxChars = 40;

// Whitespace runs and line breaks become one space, ends are trimmed; a blank title is
// "(sem título)". The limit is brought into 8…40; a cut title has at most that many characters,
// "…" included, and no space before the ellipsis.
QString truncate(QStringView title, qsizetype maxChars);

} // namespace orvi::MeetingTitleTruncator
