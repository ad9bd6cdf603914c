#pragma once

// The fixed look of the Home tab: the metrics its views draw with, how many tiles fit in a width,
// and the version text of its corner.

#include <QString>
#include <optional>

namespace orvi {

namespace OrviHomeLayout {

inline constexpr double sectionSpacing = 10;
inline constexpr double musicHeight = 72;
inline constexpr double coverSize = 52;
inline constexpr double musicPadding = 10;
inline constexpr double musicSpacing = 10;
inline constexpr double shortcutWidth = 92;
inline constexpr double shortcutMinWidth = 88;
inline constexpr double shortcutMaxWidth = 96;
inline constexpr double shortcutHeight = 72;
inline constexpr double shortcutIconSize = 36;
inline constexpr double shortcutIconLabelSpacing = 2;
inline constexpr double shortcutLabelHorizontalPadding = 8;
inline constexpr int shortcutLabelLineLimit = 2;
inline constexpr double accessibilityCardWidth = 192;
inline constexpr double shortcutSpacing = 8;
inline constexpr double addIconSize = 20;
inline constexpr double addFillOpacity = 0.05;
inline constexpr double addFillHoverOpacity = 0.1;
inline constexpr double shortcutCornerRadius = 12;
inline constexpr double shortcutLabelFontSize = 10;

// Tiles of `shortcutWidth` with `shortcutSpacing` gaps side by side in `contentWidth`; a width
// narrower than one tile still holds one when it is above 0.
int columnsThatFit(double contentWidth);

} // namespace OrviHomeLayout

namespace OrviVersionLabel {

// "v" and the trimmed version, whose own leading "v" or "V" is replaced; empty for none or blanks.
QString text(const std::optional<QString> &shortVersion);

} // namespace OrviVersionLabel

} // namespace orvi
