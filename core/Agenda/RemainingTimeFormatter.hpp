#pragma once

// The compact remaining-time text ("5 min", "1 h 05") and its sentence form ("em 5 min",
// "começou há 3 min").

#include <QString>

namespace orvi::RemainingTimeFormatter {

// Zero or less "agora"; under a minute "<1 min"; then minutes rounded up, hours from 60 minutes on.
// A value that is not a number reads as zero; huge values are capped.
QString shortText(double seconds);

// "em " + the short text before the start; "agora" in its first minute; then "começou há N min".
QString sentence(double secondsUntilStart);

} // namespace orvi::RemainingTimeFormatter
