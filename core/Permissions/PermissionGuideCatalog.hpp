#pragma once

// The permissions guide: what each grant is used for, when the system asks for it, what stops
// working without it, where its settings pane is, and what to try when it is on but does not
// work. Fixed data and pure rules; the program never runs a reset command, it only builds its text.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace orvi {

struct PermissionGuideEntry {
    QString id;
    QString title;
    // The symbol image shown before the title.
    QString symbol;
    QStringList usedFor;
    QString whenAsked;
    QString withoutIt;
    // Inside the privacy pane of the system settings.
    std::optional<QString> anchor;
    // Nothing reads it.
    bool anchorConfirmed = false;
    std::optional<QString> tccService;
    // A complete link to a pane outside the privacy pane.
    std::optional<QString> directURL;

    bool operator==(const PermissionGuideEntry &) const = default;

    // The direct link when there is one, else the privacy pane's prefix and the anchor.
    std::optional<QString> settingsURLString() const;
};

namespace PermissionGuideCatalog {

extern const QString settingsURLPrefix;
extern const QString defaultBundleID;
extern const QString noPermissionNote;
extern const QString noPermissionNoteV01;
extern const QString pasteboardNote;

// All five, hidden ones included.
const QList<PermissionGuideEntry> &entries();
const QStringList &hiddenInV01();
// Accessibility (with the first release's own texts), automation, files.
QList<PermissionGuideEntry> visibleEntries();
// Exact id match.
std::optional<PermissionGuideEntry> entry(const QString &id);
// Without the Terminal, the steps that do not mention it.
QStringList troubleshootingSteps(bool includingTerminal);

// 1 to 155 ASCII letters, digits, "." and "-", not starting with "-" or ".".
bool isValidBundleID(const QString &bundleID);
// Nothing for an invalid identifier, or a service that is empty or holds anything but letters and
// numbers (of any script).
std::optional<QString> resetCommand(const QString &service, const QString &bundleID);
std::optional<QString> resetAllCommand(const QString &bundleID);
QStringList resetVisibleCommands(const QString &bundleID);

} // namespace PermissionGuideCatalog

} // namespace orvi
