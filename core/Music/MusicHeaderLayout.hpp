#pragma once

// The Music tab's fixed sizes and how its header (cover, titles, transport buttons) fits the width
// the tab has: a wide cover keeps one row while the titles keep 150 points, the buttons move to a
// row of their own first, then the titles go under the cover.

#include "core/Visuals/CoverLayout.hpp"

#include <optional>

namespace orvi {

enum class MusicControlsPlacement { beside, below };
enum class MusicTitlePlacement { besideCover, belowCover };

struct MusicHeaderPlan {
    CoverLayoutSize cover;
    MusicControlsPlacement controls = MusicControlsPlacement::beside;
    MusicTitlePlacement title = MusicTitlePlacement::besideCover;

    friend bool operator==(const MusicHeaderPlan &, const MusicHeaderPlan &) = default;
};

namespace MusicHeaderLayout {
inline constexpr double coverHeight = 72;
inline constexpr double spacing = 12;
inline constexpr double sideButtonSize = 28;
inline constexpr double playButtonSize = 34;
inline constexpr double controlsSpacing = 10;
inline constexpr double controlsWidth = 110;
inline constexpr double minTitleWidth = 150;
inline constexpr double titleFontSize = 15;
inline constexpr double artistFontSize = 12;
inline constexpr double statusFontSize = 11;
// `rowWidth` is the measured width of the header row; 0 (or anything not a positive number) before
// the first measurement, which lays everything out in one row.
MusicHeaderPlan plan(double imageWidth, double imageHeight, double rowWidth);
} // namespace MusicHeaderLayout

namespace MusicLyricsMetrics {
inline constexpr double currentLineSize = 20;
inline constexpr double nextLineSize = 13;
inline constexpr double previousLineSize = 12;
inline constexpr double plainTextSize = 13;
// Reserved for the sung line, so the lines around it stay put when it wraps.
inline constexpr double currentLineMinHeight = 56;
} // namespace MusicLyricsMetrics

// How the Safari indicator shows: nothing, a problem the user must act on, or a remark.
enum class SafariIndicatorState { hidden, attention, info };

namespace SafariIndicator {
SafariIndicatorState state(bool safariEnabled, const std::optional<QString> &bannerText, bool needsAction);
// The information card shows only when asked for and while there is something to say.
bool cardVisible(bool requested, SafariIndicatorState state);
} // namespace SafariIndicator

} // namespace orvi
