/*
 * Derives the extra window space below the pill from OrviTolpaMetrics' paw style, and gives none
 * while showsTolpa() is false.
 */
#include "core/Layout/OrviTolpaLayout.hpp"

#include "core/Layout/OrviTolpaMetrics.hpp"

namespace orvi {

bool OrviTolpaLayout::hasPawOverhang() const
{
    return showsTolpa() && OrviTolpaMetrics::pawStyle == OrviTolpaPawStyle::overhang;
}

double OrviTolpaLayout::windowExtraBottom() const
{
    return showsTolpa() ? OrviTolpaMetrics::windowExtraBottom(OrviTolpaMetrics::pawStyle) : 0;
}

} // namespace orvi
