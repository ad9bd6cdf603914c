/*
 * Derives dense-content insets from the notch shape's top radius.
 */
#include "core/Shell/DensePanelMetrics.hpp"

#include <algorithm>

namespace orvi {

double DensePanelMetrics::contentSide(NotchRadii radii)
{
    return std::max(radii.top, 0.0) + sideInset;
}

DensePanelMetrics::StripInsets DensePanelMetrics::tabStripInsets(NotchRadii radii, double capsuleInset)
{
    const double side = contentSide(radii);
    // A negative capsule inset keeps the full side; otherwise the leading inset is side minus
    // inset, floored at zero. For example, top radius 10 and inset 5 give 17 - 5 = 12.
    const double leading = capsuleInset >= 0 ? std::max(side - capsuleInset, 0.0) : side;
    return {leading, side};
}

} // namespace orvi
