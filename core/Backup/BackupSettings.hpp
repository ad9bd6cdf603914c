#pragma once

// The settings backup file as records: the document, its eight optional sections, the shortcut names
// it knows, and each record's JSON form. Reading a user's file goes through SettingsBackupCodec.

#include "core/Caffeine/CaffeineSettings.hpp"
#include "core/Pomodoro/PomodoroSettings.hpp"
#include "core/Shell/ShellPreferences.hpp"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

namespace orvi {

struct BackupModules {
    // Module ids in tab order.
    QStringList order;
    // Module id to whether its tab is on; iterated in ascending id order.
    QMap<QString, bool> enabled;

    QJsonObject toJson() const;
    // Both keys required with their JSON types; ids are not checked here.
    static std::optional<BackupModules> fromJson(const QJsonValue &value);

    friend bool operator==(const BackupModules &, const BackupModules &) = default;
};

struct BackupShell {
    ShellStyleMode styleMode = ShellStyleMode::automatic;
    OpenTrigger openTrigger = OpenTrigger::hover;
    double panelWidth = ShellPreferences::defaultWidth;
    double panelHeight = ShellPreferences::defaultHeight;
    double backgroundOpacity = ShellPreferences::defaultOpacity;
    bool hideInFullScreen = true;

    QJsonObject toJson() const;
    static std::optional<BackupShell> fromJson(const QJsonValue &value);

    friend bool operator==(const BackupShell &, const BackupShell &) = default;
};

struct BackupClipboard {
    qint64 retentionDays = 7;
    qint64 itemLimitMB = 10;
    bool pasteOnClick = false;
    QStringList ignoredApps;

    QJsonObject toJson() const;
    static std::optional<BackupClipboard> fromJson(const QJsonValue &value);

    friend bool operator==(const BackupClipboard &, const BackupClipboard &) = default;
};

struct BackupNotes {
    bool monospaced = false;
    // The sort order's raw text, kept as read so that an unknown one can be reported.
    QString sort;

    QJsonObject toJson() const;
    static std::optional<BackupNotes> fromJson(const QJsonValue &value);

    friend bool operator==(const BackupNotes &, const BackupNotes &) = default;
};

// The meeting options without the alerts switch, which a backup never carries.
struct BackupMeetings {
    bool showTextInMenuBar = true;
    qint64 lookaheadHours = 4;
    qint64 titleMaxChars = 18;
    qint64 leadMinutes = 5;

    QJsonObject toJson() const;
    static std::optional<BackupMeetings> fromJson(const QJsonValue &value);

    friend bool operator==(const BackupMeetings &, const BackupMeetings &) = default;
};

// One named global shortcut in the stored key-code numbering; no key means turned off.
struct BackupShortcut {
    QString name;
    std::optional<qint64> keyCode;
    std::optional<qint64> modifiers;

    QJsonObject toJson() const;
    // "name" required; a missing or null key or mask is absent, one of another type fails.
    static std::optional<BackupShortcut> fromJson(const QJsonValue &value);
    // An array of entries; one bad entry fails the whole list.
    static std::optional<QList<BackupShortcut>> listFromJson(const QJsonValue &value);

    friend bool operator==(const BackupShortcut &, const BackupShortcut &) = default;
};

struct BackupSettings {
    std::optional<BackupModules> modules;
    std::optional<BackupShell> shell;
    std::optional<BackupClipboard> clipboard;
    std::optional<BackupNotes> notes;
    std::optional<BackupMeetings> meetings;
    std::optional<CaffeineSettings> caffeine;
    std::optional<PomodoroSettings> pomodoro;
    std::optional<QList<BackupShortcut>> shortcuts;

    // The section keys in the order sections are read and listed.
    static const QStringList &knownSectionKeys();

    // No section present; an empty shortcut list is present.
    bool isEmpty() const;
    // The module section keeps only the given ids (it stays present even when emptied).
    BackupSettings restrictingModules(const QSet<QString> &ids) const;

    // Absent sections are left out, never written as null.
    QJsonObject toJson() const;
    // Every section optional; a missing or null one is absent.
    static std::optional<BackupSettings> fromJson(const QJsonValue &value);

    friend bool operator==(const BackupSettings &, const BackupSettings &) = default;
};

struct SettingsBackupDocument {
    static inline const QString appName = QStringLiteral("Orvi");
    static constexpr qint64 currentVersion = 1;

    QString app = appName;
    qint64 schemaVersion = currentVersion;
    QString exportedAt;
    BackupSettings settings;

    SettingsBackupDocument(qint64 schemaVersion, QString exportedAt, BackupSettings settings);

    QJsonObject toJson() const;

    friend bool operator==(const SettingsBackupDocument &, const SettingsBackupDocument &) = default;
};

namespace BackupShortcutNames {
// "togglePanel", "openClipboard", "pastePlainText", "toggleCaffeine", in export order.
const QStringList &allowed();
// The name's label; any other text as it is.
QString label(const QString &name);
} // namespace BackupShortcutNames

} // namespace orvi
