/*
 * Builds the /bin/sh arguments that wait and then replace the shell with the program.
 */
#include "core/System/RelaunchCommand.hpp"

#include "core/Text/NumberText.hpp"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace orvi::RelaunchCommand {

namespace {
constexpr double minDelay = 0.1;
constexpr double maxDelay = 5.0;
} // namespace

QStringList arguments(const QString &executablePath, double delaySeconds)
{
    // NaN falls to the longest wait; infinities clamp to the bounds.
    const double delay = std::isnan(delaySeconds) ? maxDelay : std::clamp(delaySeconds, minDelay, maxDelay);
    // One decimal always shown ("5.0"), whatever the process locale.
    const double rounded = std::round(delay * 10) / 10;
    QString text = NumberText::formatDouble(rounded, 1);
    // ".0" is added only when the formatted text has no dot, as when 5 is written bare.
    if (!text.contains(u'.'))
        text += u".0"_s;
    // "orvi-relaunch" becomes $0 and the path $1, quoted in the script so that spaces survive.
    return {u"-c"_s, u"sleep "_s + text + u"; exec \"$1\""_s, u"orvi-relaunch"_s, executablePath};
}

} // namespace orvi::RelaunchCommand
