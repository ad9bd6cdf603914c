/*
 * Orders tab ids from a saved list and the available ones. Converts between tab positions and the
 * digits 1 to 9 of the keyboard shortcuts.
 */
#include "core/Modules/ModuleLayout.hpp"

#include <QSet>

namespace orvi::ModuleLayout {

QList<ModuleID> ordered(const QList<ModuleID> &available, const QList<ModuleID> &saved)
{
    // Sets make the membership tests cheap and let both passes share one record of placed ids;
    // e.g. available a,b,c with saved c,x,c gives c,a,b.
    const QSet<ModuleID> known(available.cbegin(), available.cend());
    QSet<ModuleID> seen;
    QList<ModuleID> out;
    for (const ModuleID &id : saved) {
        if (known.contains(id) && !seen.contains(id)) {
            out.append(id);
            seen.insert(id);
        }
    }
    for (const ModuleID &id : available) {
        if (!seen.contains(id)) {
            out.append(id);
            seen.insert(id);
        }
    }
    return out;
}

std::optional<int> digit(int tabIndex)
{
    // Index 9 and above get no digit, since maxDigitShortcuts is 9.
    if (tabIndex < 0 || tabIndex >= maxDigitShortcuts)
        return std::nullopt;
    return tabIndex + 1;
}

std::optional<int> tabIndex(int digit, int tabCount)
{
    // E.g. digit 4 with three tabs gives none, while digit 3 gives index 2.
    if (digit < 1 || digit > maxDigitShortcuts || digit > tabCount)
        return std::nullopt;
    return digit - 1;
}

} // namespace orvi::ModuleLayout
