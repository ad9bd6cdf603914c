#pragma once

// How names are compared when lyrics candidates and albums are matched: artist keys and whole-word
// containment of comparison keys.

#include <QString>
#include <QStringList>
#include <optional>

namespace orvi::LRCLIBMatcher {

// The comparison key of the artist text, then that of its primary artist when it differs; empty
// keys left out.
QStringList artistKeys(const QString &artist);
// Whether the needle's words appear as a run of whole words in the haystack; never for an empty
// needle.
bool containsWords(const QString &haystack, const QString &needle);
// Whether the text has anything besides white space and line breaks.
bool hasText(const std::optional<QString> &text);

} // namespace orvi::LRCLIBMatcher
