/*
 * Computes the Music header's cover size and where the controls and titles go for a measured row
 * width, and decides how the Safari indicator and its card show. plan tries the roomiest layout
 * first and falls back step by step.
 */
#include "core/Music/MusicHeaderLayout.hpp"

#include <cmath>

namespace orvi {

MusicHeaderPlan MusicHeaderLayout::plan(double imageWidth, double imageHeight, double rowWidth)
{
    // The wide branch dereferences ratio, so it relies on decide choosing wide16x9 only when ratio
    // has a value.
    const std::optional<double> ratio = CoverAspects::ratio(imageWidth, imageHeight);
    const bool wide = CoverAspects::decide(imageWidth, imageHeight) == CoverAspect::wide16x9;
    CoverLayoutSize cover = wide ? CoverLayoutSize {coverHeight * *ratio, coverHeight, CoverAspect::wide16x9}
                                 : CoverLayoutSize {coverHeight, coverHeight, CoverAspect::square};
    if (!std::isfinite(rowWidth) || rowWidth <= 0)
        return {cover, MusicControlsPlacement::beside, MusicTitlePlacement::besideCover};
    const double titleRoom = rowWidth - cover.width - spacing;
    // For a square cover, titleRoom is rowWidth − 84, and everything stays in one row once
    // rowWidth ≥ 72 + 12 + 12 + 110 + 150 = 356.
    if (titleRoom - spacing - controlsWidth >= minTitleWidth)
        return {cover, MusicControlsPlacement::beside, MusicTitlePlacement::besideCover};
    // A square cover never pushes the titles below; only a wide cover does, and only when even
    // titleRoom alone is under 150.
    if (!wide || titleRoom >= minTitleWidth)
        return {cover, MusicControlsPlacement::below, MusicTitlePlacement::besideCover};
    // A row narrower than the wide cover shrinks the cover to the row width while keeping its
    // ratio.
    if (rowWidth < cover.width)
        cover = {rowWidth, rowWidth / *ratio, CoverAspect::wide16x9};
    return {cover, MusicControlsPlacement::below, MusicTitlePlacement::belowCover};
}

SafariIndicatorState SafariIndicator::state(
    bool safariEnabled, const std::optional<QString> &bannerText, bool needsAction)
{
    // A missing or empty banner hides the indicator even when Safari is enabled.
    if (!safariEnabled || !bannerText || bannerText->isEmpty())
        return SafariIndicatorState::hidden;
    return needsAction ? SafariIndicatorState::attention : SafariIndicatorState::info;
}

bool SafariIndicator::cardVisible(bool requested, SafariIndicatorState state)
{
    return requested && state != SafariIndicatorState::hidden;
}

} // namespace orvi
