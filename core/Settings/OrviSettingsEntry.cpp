/*
 * Builds an entry's location label from its tab's display title and its group, joined by an arrow.
 */
#include "core/Settings/OrviSettingsEntry.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

QString OrviSettingsEntry::locationText() const
{
    return OrviSettingsTabs::title(tab) + u" › "_s + group;
}

} // namespace orvi
