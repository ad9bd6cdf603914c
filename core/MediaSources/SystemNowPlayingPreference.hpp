#pragma once

// The on/off switch of the system Now Playing source (on by default).

#include "core/Settings/UserDefaults.hpp"

namespace orvi::SystemNowPlayingPreference {

inline const QString currentKey = QStringLiteral("orvi.music.systemNowPlaying.v1");
// The key of an earlier release; never read or written, so a value left there has no effect.
inline const QString legacyKey = QStringLiteral("orvi.music.adapterEnabled");

// The stored flag; true when absent or not a flag.
bool load(const UserDefaults &defaults);
void save(bool enabled, UserDefaults &defaults);

} // namespace orvi::SystemNowPlayingPreference
