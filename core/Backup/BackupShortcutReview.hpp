#pragma once

// Which imported global shortcuts this computer can take: each needs Ctrl, Alt or Super (or is a
// function key), a key this keyboard has, and a combination no other name holds afterwards. The
// others are left as they are, with the reason.

#include "core/Backup/BackupSettings.hpp"
#include "core/Backup/BackupShortcutText.hpp"

#include <QMap>
#include <QStringList>
#include <optional>

namespace orvi {

struct BackupShortcutReview {
    // The entries to apply, in their order.
    QList<BackupShortcut> accepted;
    // One line per entry left out, in entry order.
    QStringList warnings;

    friend bool operator==(const BackupShortcutReview &, const BackupShortcutReview &) = default;
};

namespace BackupShortcutRules {
// `current` holds each name's combination now (none when off). Turning a shortcut off is always
// accepted and frees its combination for the entries that follow.
BackupShortcutReview review(
    const QList<BackupShortcut> &incoming, const QMap<QString, std::optional<BackupKeyStroke>> &current);
} // namespace BackupShortcutRules

} // namespace orvi
