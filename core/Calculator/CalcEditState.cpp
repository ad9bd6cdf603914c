/*
 * `atEnd` puts a caret after the text; `clamped` pulls a stale selection back inside it.
 */
#include "core/Calculator/CalcEditState.hpp"

#include <algorithm>

namespace orvi {

CalcEditState CalcEditState::atEnd(const QString &text)
{
    return CalcEditState {text, int(text.size()), 0};
}

CalcEditState CalcEditState::clamped() const
{
    const int length = int(text.size());
    const int location = std::clamp(selectionLocation, 0, length);
    // Location is limited first, then length fits the remainder: in "12+3", location 6 and length
    // 2 become 4 and 0.
    return CalcEditState {text, location, std::clamp(selectionLength, 0, length - location)};
}

} // namespace orvi
