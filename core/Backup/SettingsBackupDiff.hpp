#pragma once

// The settings of a backup as readable lines, and the lines that an import would change.

#include "core/Backup/BackupSettings.hpp"

#include <QList>
#include <QString>

namespace orvi {

struct BackupItem {
    QString id;
    QString section;
    QString label;
    QString value;

    friend bool operator==(const BackupItem &, const BackupItem &) = default;
};

struct BackupChange {
    QString id;
    QString section;
    QString label;
    // "—" when the current settings have no such item.
    QString from;
    QString to;

    friend bool operator==(const BackupChange &, const BackupChange &) = default;
};

namespace SettingsBackupDiff {
// Sections in file order, absent ones contributing nothing.
QList<BackupItem> items(const BackupSettings &settings);
// The incoming items whose value text differs from the current one, in incoming order.
QList<BackupChange> compute(const BackupSettings &current, const BackupSettings &incoming);
} // namespace SettingsBackupDiff

} // namespace orvi
