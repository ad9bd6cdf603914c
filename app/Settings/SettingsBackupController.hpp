#pragma once

// Export of the live settings to a JSON file the user names, and import in two steps: the file is
// read and checked and every change is shown; only a confirmation writes the settings, through the
// same models and stores the settings screens use.

#include "app/Settings/BackupChangesModel.hpp"
#include "app/Support/TextLinesModel.hpp"
#include "core/Backup/SettingsBackupCodec.hpp"
#include "platform/FilePanels.hpp"

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

namespace orvi {

class ClipboardModel;
class Clock;
class GlobalShortcut;
class ModuleRegistry;
class NotesModel;
class ShellPreferencesModel;
class ToolsSettingsModel;
class UserFiles;

struct SettingsBackupServices {
    ModuleRegistry &registry;
    ShellPreferencesModel &prefs;
    ClipboardModel &clipboard;
    NotesModel &notes;
    ToolsSettingsModel &tools;
    GlobalShortcut &shortcuts;
    FilePanels &filePanels;
    UserFiles &files;
    Clock &clock;
    // Brings Orvi to the front before a chooser shows.
    std::function<void()> activateApp = {};
};

class SettingsBackupController final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("SettingsBackupController belongs to the settings window")
    Q_PROPERTY(QString message READ message NOTIFY messageChanged)
    Q_PROPERTY(bool messageIsError READ messageIsError NOTIFY messageChanged)
    Q_PROPERTY(bool hasPreview READ hasPreview NOTIFY previewChanged)
    Q_PROPERTY(QString previewHeadline READ previewHeadline NOTIFY previewChanged)
    Q_PROPERTY(orvi::BackupChangesModel *changes READ changes CONSTANT)
    Q_PROPERTY(orvi::TextLinesModel *warnings READ warnings CONSTANT)
public:
    struct Preview {
        // Its settings are exactly what a confirmation applies.
        SettingsImportPlan plan;
        QList<BackupChange> changes;
        QStringList warnings;
        QString fileName;
    };

    // Every service must outlive the controller.
    explicit SettingsBackupController(SettingsBackupServices services, QObject *parent = nullptr);

    QString message() const { return m_message; }
    bool messageIsError() const { return m_messageIsError; }
    bool hasPreview() const { return m_preview.has_value(); }
    const std::optional<Preview> &preview() const { return m_preview; }
    QString previewHeadline() const;
    BackupChangesModel *changes() { return &m_changes; }
    TextLinesModel *warnings() { return &m_warnings; }

    Q_INVOKABLE void exportToFile();
    Q_INVOKABLE void chooseFileToImport();
    Q_INVOKABLE void confirmImport();
    Q_INVOKABLE void cancelImport();

    // The live settings, every section present.
    BackupSettings currentSnapshot() const;
    // "Orvi-ajustes-2026-03-05.json", the date in the local zone.
    static QString defaultFileName(const QDateTime &now);

Q_SIGNALS:
    void messageChanged();
    void previewChanged();

private:
    void setMessage(const QString &message, bool isError);
    void setPreview(std::optional<Preview> preview);
    void tellChooserFailed(const QString &why);
    // The line that says why a chooser asked for does not show yet, taken back once it shows.
    PanelWaiting chooserWaiting();
    void write(const QString &path, const QByteArray &bytes);
    void loadPreview(const QString &path);
    void buildPreview(const SettingsImportPlan &plan, const QString &fileName);
    int apply(const BackupSettings &settings);
    void applyIgnoredApps(const QStringList &apps);

    SettingsBackupServices m_s;
    QString m_message;
    bool m_messageIsError = false;
    std::optional<Preview> m_preview;
    BackupChangesModel m_changes;
    TextLinesModel m_warnings;
};

} // namespace orvi
