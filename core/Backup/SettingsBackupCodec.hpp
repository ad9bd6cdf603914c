#pragma once

// Writes a settings backup as file bytes and turns a picked file into an import plan: strict about
// what makes a file a backup at all, lenient inside it (a bad section is dropped with a note, values
// out of range are brought back with a note).

#include "core/Backup/BackupSettings.hpp"

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QStringList>
#include <expected>
#include <functional>
#include <map>
#include <optional>

namespace orvi {

struct SettingsImportPlan {
    // At least one section present.
    BackupSettings settings;
    qint64 schemaVersion = SettingsBackupDocument::currentVersion;
    // Shown only, never parsed; cut to 40 characters and "…".
    std::optional<QString> exportedAt;
    // Section label, ": " and the note, in section order.
    QStringList issues;
    // Keys of "settings" that are not sections, sorted, at most ten, each cut to 40 characters.
    QStringList ignoredKeys;

    friend bool operator==(const SettingsImportPlan &, const SettingsImportPlan &) = default;
};

struct SettingsBackupError {
    enum class Kind {
        tooLarge,
        versionTooNew,
        versionInvalid,
        notJSON,
        notOrviFile,
        missingVersion,
        missingSettings,
        nothingToImport
    };
    Kind kind = Kind::notJSON;
    // The file's size for tooLarge, the version for versionTooNew and versionInvalid.
    qint64 value = 0;

    QString message() const;

    friend bool operator==(const SettingsBackupError &, const SettingsBackupError &) = default;
};

namespace SettingsBackupCodec {

inline constexpr qint64 maxBytes = 131072;
inline constexpr qsizetype maxModules = 64;
inline constexpr qsizetype maxIgnoredApps = 200;
inline constexpr qsizetype maxShortcuts = 16;
inline constexpr qint64 modifierMask = 0x1B00;
// Longest key or date text shown, in user-perceived characters.
inline constexpr qsizetype maxShownCharacters = 40;

// Version v to v + 1 of the whole document.
using Migration = std::function<QJsonObject(const QJsonObject &)>;
using Migrations = std::map<qint64, Migration>;
const Migrations &migrations();

// Pretty printed with every object's keys in ascending order; nothing when a number cannot be written.
std::optional<QByteArray> encode(const SettingsBackupDocument &document);
// "2026-03-05T14:07:09Z"
QString isoString(const QDateTime &moment);
std::expected<SettingsImportPlan, SettingsBackupError> plan(
    const QByteArray &data, const Migrations &migrations, qint64 currentVersion);

} // namespace SettingsBackupCodec

} // namespace orvi
