#pragma once

// Text from outside (a player, a web answer) cut to a sane length before it is kept or compared, so
// that a hostile megabyte costs no more than a long title. Counted in Unicode scalars, as the
// now-playing adapter counts: a surrogate pair is never split.

#include <QString>
#include <QStringView>

namespace orvi::OutsideText {

// The adapter's own cut: no title, artist or album a person reads is longer.
inline constexpr qsizetype maxCharacters = 1000;

// The first `limit` scalars of the text (the whole text when it is shorter); work stops at the cut.
QString bounded(QStringView text, qsizetype limit = maxCharacters);

} // namespace orvi::OutsideText
