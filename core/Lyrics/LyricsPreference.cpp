/*
 * Reads and writes the automatic-lyrics switch under currentKey and derives the engine's action
 * from it.
 */
#include "core/Lyrics/LyricsPreference.hpp"

#include "core/Settings/UserDefaults.hpp"

namespace orvi::LyricsPreference {

bool resolve(const QVariant &stored)
{
    // Only a Bool-typed value counts, so a stored string "false" or an integer 0 still means on.
    return stored.typeId() == QMetaType::Bool ? stored.toBool() : true;
}

bool load(const UserDefaults &defaults)
{
    return resolve(defaults.value(currentKey));
}

void save(bool enabled, UserDefaults &defaults)
{
    defaults.setBool(currentKey, enabled);
}

Action action(bool enabled, bool hasTrack)
{
    // Being disabled wins over having a track.
    if (!enabled)
        return Action::disabled;
    return hasTrack ? Action::lookup : Action::waitingForTrack;
}

} // namespace orvi::LyricsPreference
