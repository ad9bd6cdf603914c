#include "core/Calculator/CalculatorLayoutMetrics.hpp"

#include "core/Calculator/CalculatorKeypadLayout.hpp"

#include <algorithm>
#include <cmath>

namespace orvi {

// Key height is the height left over after the fixed parts of the column, divided among the rows.
// With four rows there are three gaps of keySpacing plus one sectionSpacing above the keypad. A
// height that is non-finite or below minKeyHeight gives the default plan, and a larger one is
// capped at maxKeyHeight.
CalculatorLayoutMetrics::Plan CalculatorLayoutMetrics::plan(double availableHeight, bool keypadWanted)
{
    if (!keypadWanted)
        return {};
    // The column without the keypad: padding, field, spacing, result row, padding.
    const double rest = verticalPadding + fieldHeight + sectionSpacing + resultHeight + verticalPadding;
    const double rows = double(CalculatorKeypadLayout::rows().size());
    const double keyHeight = (availableHeight - rest - ((rows - 1) * keySpacing + sectionSpacing)) / rows;
    if (!std::isfinite(keyHeight) || keyHeight < minKeyHeight)
        return {};
    return {true, std::min(keyHeight, maxKeyHeight)};
}

} // namespace orvi
