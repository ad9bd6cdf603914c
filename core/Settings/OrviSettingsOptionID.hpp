#pragma once

// The searchable controls of the settings window. Each raw value is also the scroll anchor of the
// control that carries it.

#include <QList>
#include <QString>
#include <optional>

namespace orvi {

enum class OrviSettingsOptionID {
    shellMode,
    openTrigger,
    hideFullScreen,
    displayTarget,
    tolpa,
    globalShortcut,
    loginItem,
    splitByNotch,
    panelSize,
    surfaceStyle,
    appIcon,
    backup,
    permissionGuide,
    shortcutList,
    feedback,
    moduleList,
    coverTintPanel,
    coverTintPill,
    lyrics,
    lyricsSync,
    clipboardHistory,
    clipboardCapture,
    clipboardShortcuts,
    clipboardIgnoredApps,
    clipboardStorage,
    notesFolder,
    notesEditor,
    updates,
};

namespace OrviSettingsOptionIDs {
QList<OrviSettingsOptionID> allCases();
// The case name itself ("shellMode", …).
QString rawValue(OrviSettingsOptionID id);
std::optional<OrviSettingsOptionID> fromRaw(const QString &raw);
} // namespace OrviSettingsOptionIDs

} // namespace orvi
