/*
 * Writes sway's bindsym line for a combination, with Mod4 standing for Super and the command
 * appended unchanged.
 */
#include "core/System/SwayBinding.hpp"

#include "core/System/KeysymNames.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

std::optional<QString> SwayBinding::line(QKeyCombination combination, const QString &command)
{
    const auto keys = KeysymNames::combination(combination, {"Ctrl+"_L1, "Alt+"_L1, "Shift+"_L1, "Mod4+"_L1});
    if (!keys)
        return std::nullopt;
    return u"bindsym "_s + *keys + u" exec "_s + command;
}

} // namespace orvi
