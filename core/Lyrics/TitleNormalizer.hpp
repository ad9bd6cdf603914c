#pragma once

// Titles and artists as players report them, reduced to what the lyrics service stores: no
// remaster years, version notes or featured artists, the first artist only, and comparison keys
// with case, accents and punctuation folded away.

#include "core/LRCLIB/TrackQuery.hpp"

#include <QString>
#include <optional>

namespace orvi::TitleNormalizer {

// Never empty unless the trimmed input is.
QString cleanTitle(const QString &title);
QString primaryArtist(const QString &artist);
// Folded letters, marks and digits, every other run of characters one space: "AC/DC" -> "ac dc".
QString comparisonKey(const QString &text);
// Cleaned title, primary artist, no album; nothing when cleaning changes neither.
std::optional<TrackQuery> normalizedQuery(const TrackQuery &query);

// A bracket's inside or a dash-separated part that only decorates a title.
bool isNoise(const QString &text);

} // namespace orvi::TitleNormalizer
