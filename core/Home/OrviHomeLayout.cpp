/*
 * Computes the Home tab's tile column count and formats the version text shown in its corner.
 */
#include "core/Home/OrviHomeLayout.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace orvi {

int OrviHomeLayout::columnsThatFit(double contentWidth)
{
    // The negated test also sends NaN here, where it gives 0.
    if (!(contentWidth >= shortcutWidth))
        return contentWidth > 0 ? 1 : 0;
    // An endless width holds as many as an int counts, not an overflow.
    const double columns = std::floor((contentWidth + shortcutSpacing) / (shortcutWidth + shortcutSpacing));
    // Each extra tile needs its width plus one gap: 300 points gives floor(308 / 100) = 3 columns.
    return int(std::min(columns, double(std::numeric_limits<int>::max())));
}

QString OrviVersionLabel::text(const std::optional<QString> &shortVersion)
{
    if (!shortVersion)
        return {};
    const QString trimmed = shortVersion->trimmed();
    if (trimmed.isEmpty())
        return {};
    // Only the first character is replaced, so "V1.2" and "1.2" both give "v1.2".
    if (trimmed.front() == u'v' || trimmed.front() == u'V')
        return u'v' + trimmed.sliced(1);
    return u'v' + trimmed;
}

} // namespace orvi
