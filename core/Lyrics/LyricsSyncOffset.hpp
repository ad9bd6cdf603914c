#pragma once

// The user's correction of the lyrics timing in milliseconds: a positive offset shows the lines
// earlier. Stored in the user defaults, changed in steps of half a second.

#include <QString>

namespace orvi {

class UserDefaults;

namespace LyricsSyncOffset {

inline constexpr int defaultMilliseconds = 0;
inline constexpr int minMilliseconds = -10000;
inline constexpr int maxMilliseconds = 10000;
inline constexpr int stepMilliseconds = 500;
inline const QString defaultsKey = QStringLiteral("orvi.music.lyricsOffsetMs");

qint64 clamp(qint64 value);
// To the nearest multiple of the step, halves away from zero, then clamped.
int snapped(qint64 value);
int adjusted(qint64 value, qint64 delta);
// The playback time the lyrics use, in seconds.
double appliedTime(double elapsed, qint64 offsetMilliseconds);
// "+1,5 s", "−2,0 s" (minus sign), "0,0 s".
QString label(qint64 value);
QString explanation(qint64 value);

int load(const UserDefaults &defaults);
void save(qint64 value, UserDefaults &defaults);

} // namespace LyricsSyncOffset

} // namespace orvi
