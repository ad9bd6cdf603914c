#pragma once

// The switch of the automatic lyrics lookup (on unless a Bool says otherwise) and whether the
// engine looks lyrics up for what plays.

#include <QString>
#include <QVariant>

namespace orvi {

class UserDefaults;

namespace LyricsPreference {

inline const QString currentKey = QStringLiteral("orvi.music.lyricsAuto.v2");

enum class Action { disabled, waitingForTrack, lookup };

// A stored Bool as it is; nothing, or anything else, is on.
bool resolve(const QVariant &stored);
bool load(const UserDefaults &defaults);
void save(bool enabled, UserDefaults &defaults);
Action action(bool enabled, bool hasTrack);

} // namespace LyricsPreference

} // namespace orvi
