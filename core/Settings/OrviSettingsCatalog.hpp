#pragma once

// The fixed catalogue of the settings window's searchable controls. Its order breaks ties between
// equal search scores.

#include "core/Settings/OrviSettingsEntry.hpp"

#include <QList>
#include <optional>

namespace orvi::OrviSettingsCatalog {

// The host the lyrics lookup sends a track's details to, as its entry names it.
inline const QString lyricsServiceHost = QStringLiteral("lrclib.net");

const QList<OrviSettingsEntry> &entries();
// The first entry with `id`, in catalogue order.
std::optional<OrviSettingsEntry> entry(OrviSettingsOptionID id);

} // namespace orvi::OrviSettingsCatalog
