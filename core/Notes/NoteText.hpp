#pragma once

// The text rules every notes function shares: what counts as white space and as a line break,
// trimming, splitting a note into lines, and the key under which two file names count as the same.

#include <QString>
#include <QStringView>
#include <functional>

namespace orvi::NoteText {

// General category Zs, and the tab.
bool isWhiteSpace(char32_t c);
// U+000A to U+000D, U+0085, U+2028 and U+2029.
bool isLineBreak(char32_t c);

// Without white space and line breaks at either end.
QString trimmed(QStringView text);
// Without white space at either end; line breaks are kept.
QString trimmedWhiteSpace(QStringView text);
// Nothing but white space and line breaks (or nothing at all).
bool isBlank(QStringView text);

// Calls `fn` with each line of a note, in order, until it answers false. A line ends at a line
// feed, a carriage return followed by a line feed, or a lone carriage return; empty pieces are
// skipped.
void forEachLine(QStringView text, const std::function<bool(QStringView line)> &fn);

// The form in which names are compared: NFC, then lower-cased without a locale.
QString key(QStringView text);

// UTF-8 length in bytes.
qsizetype byteLength(QStringView text);

} // namespace orvi::NoteText
