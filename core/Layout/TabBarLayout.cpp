/*
 * Pure functions on tab positions: choosing the selection, wrapping arrow-key moves, labelling
 * shortcuts, and splitting the tabs into visible and overflow lists.
 */
#include "core/Layout/TabBarLayout.hpp"

#include "core/System/KeyLabels.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace orvi {

std::optional<QString> TabBarLayout::resolveSelection(
    const std::optional<QString> &current, const QStringList &tabs)
{
    // A stored tab that is still present is kept; otherwise the first tab is used, or nothing for
    // no tabs.
    if (current && tabs.contains(*current))
        return current;
    if (tabs.isEmpty())
        return std::nullopt;
    return tabs.first();
}

std::optional<int> TabBarLayout::neighbor(std::optional<int> of, int count, bool forward)
{
    if (count <= 0)
        return std::nullopt;
    if (!of || *of < 0 || *of >= count)
        return 0;
    // Adding count before the modulo keeps the backward step non-negative: count 3 from 0 backward
    // gives 2.
    return forward ? (*of + 1) % count : (*of + count - 1) % count;
}

std::optional<QString> TabBarLayout::shortcutLabel(int tabIndex)
{
    // Only positions 0–8 get a shortcut, shown as the command key plus 1–9.
    if (tabIndex < 0 || tabIndex > 8)
        return std::nullopt;
    return KeyLabels::combination({ShortcutModifiers::command}, QString::number(tabIndex + 1));
}

int TabBarLayout::maxVisible(double width, double tabWidth, double reserved)
{
    // A zero, negative or NaN tab width would make the division meaningless, so one tab shows.
    if (!(tabWidth > 0))
        return 1;
    const double n = std::floor((width - reserved) / tabWidth);
    // Widths that are not finite would make no count at all; one chip still shows.
    if (!std::isfinite(n))
        return 1;
    // Even when the reserved space exceeds the width, one tab shows; the upper bound keeps the
    // cast to int defined.
    return static_cast<int>(std::clamp(n, 1.0, static_cast<double>(std::numeric_limits<int>::max())));
}

TabBarSplit TabBarLayout::split(int count, int maxVisible, std::optional<int> selected)
{
    if (count <= 0)
        return {};
    const int m = std::max(maxVisible, 1);
    TabBarSplit result;
    for (int i = 0; i < std::min(m, count); ++i)
        result.visible.append(i);
    if (m >= count)
        return result;
    // A selected tab beyond the visible ones takes the last slot: count 6, max 3, selected 4 gives
    // visible 0,1,4 and overflow 2,3,5.
    if (selected && *selected >= 0 && *selected < count && !result.visible.contains(*selected)) {
        result.visible.last() = *selected;
        std::sort(result.visible.begin(), result.visible.end());
    }
    for (int i = 0; i < count; ++i)
        if (!result.visible.contains(i))
            result.overflow.append(i);
    return result;
}

} // namespace orvi
