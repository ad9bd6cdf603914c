#pragma once

// The user-defaults keys of the structured settings documents.

#include <QString>

namespace orvi::SettingsKeys {

inline const QString meetings = QStringLiteral("orvi.settings.meetings");
inline const QString caffeine = QStringLiteral("orvi.settings.caffeine");
inline const QString pomodoro = QStringLiteral("orvi.settings.pomodoro");
// Reserved for the Cursor usage module; nothing in this release reads or writes it.
inline const QString cursor = QStringLiteral("orvi.settings.cursor");

} // namespace orvi::SettingsKeys
