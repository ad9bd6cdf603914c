/*
 * Reads and writes the switch under currentKey; a stored value that is not a boolean loads as on.
 */
#include "core/MediaSources/SystemNowPlayingPreference.hpp"

namespace orvi::SystemNowPlayingPreference {

bool load(const UserDefaults &defaults)
{
    const QVariant value = defaults.value(currentKey);
    if (value.metaType().id() != QMetaType::Bool)
        return true;
    return value.toBool();
}

void save(bool enabled, UserDefaults &defaults)
{
    defaults.setBool(currentKey, enabled);
}

} // namespace orvi::SystemNowPlayingPreference
