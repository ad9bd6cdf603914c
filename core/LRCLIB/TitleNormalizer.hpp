#pragma once

// Titles and artists as players report them, reduced to what the lyrics service and the album
// search store: noisy additions dropped, the primary artist, and comparison keys.

#include "core/LRCLIB/TrackQuery.hpp"

#include <QString>
#include <optional>

namespace orvi::TitleNormalizer {

// Without noisy brackets, noisy dash parts and a featuring tail; the trimmed title when nothing
// would be left.
QString cleanTitle(const QString &title);
// The first artist named ("A & B" → "A"); the trimmed text when the cut leaves nothing.
QString primaryArtist(const QString &artist);
// Folded for case and diacritics; every run of other characters than letters, marks and digits
// becomes one space ("AC/DC" → "ac dc").
QString comparisonKey(const QString &text);
// The cleaned title and primary artist without album; none when cleaning changes neither.
std::optional<TrackQuery> normalizedQuery(const TrackQuery &query);
// Whether the inside of a bracket, or a dash part, is noise: a year, a featuring lead, a
// remaster or edition word.
bool isNoise(const QString &text);

} // namespace orvi::TitleNormalizer
