#pragma once

// One searchable control of the settings window: where it lives and the words that find it.

#include "core/Settings/OrviSettingsOptionID.hpp"
#include "core/Settings/OrviSettingsTab.hpp"

#include <QString>
#include <QStringList>

namespace orvi {

struct OrviSettingsEntry {
    OrviSettingsOptionID id = OrviSettingsOptionID::shellMode;
    OrviSettingsTab tab = OrviSettingsTab::general;
    QString group;
    QString title;
    QString summary;
    // Lower case, without accents.
    QStringList keywords;

    // The tab's title, " › ", then the group: "Clipboard e Notas › Armazenamento".
    QString locationText() const;

    friend bool operator==(const OrviSettingsEntry &, const OrviSettingsEntry &) = default;
};

} // namespace orvi
