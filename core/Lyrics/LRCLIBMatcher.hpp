#pragma once

// Picks the search record that is the wanted track: first a strict duration with loose names,
// then, only when that finds nothing, a wider duration with exact names.

#include "core/LRCLIB/LRCLIBTrack.hpp"
#include "core/LRCLIB/TrackQuery.hpp"

#include <QList>
#include <QString>
#include <optional>

namespace orvi::LRCLIBMatcher {

inline constexpr double durationTolerance = 3.0;
inline constexpr double relaxedDurationTolerance = 10.0;

std::optional<LRCLIBTrack> best(const QList<LRCLIBTrack> &candidates, const TrackQuery &query);
// Nothing when the candidate does not match; at most 68.
std::optional<double> score(const LRCLIBTrack &candidate, const QString &wantTitle,
    const QList<QString> &wantArtists, const TrackQuery &query, double tolerance, bool exactOnly);
// The artist's key, then its primary artist's key when that differs; none for an empty key.
QList<QString> artistKeys(const QString &artist);
// The needle's words appear as a run of whole words in the haystack.
bool containsWords(const QString &haystack, const QString &needle);
bool hasText(const std::optional<QString> &text);

} // namespace orvi::LRCLIBMatcher
