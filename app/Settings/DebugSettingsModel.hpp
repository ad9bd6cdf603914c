#pragma once

// The hidden debug page of the settings window: copies the diagnostics report, follows split
// screen live, edits the closed surface, the panel's opacity and each screen's style, shows the
// pill diagnostics with the panel actions, and sets the clipboard's limits. Its own texts start
// empty each time the page is shown.

#include "app/MediaSources/SafariMediaProvider.hpp"
#include "app/MediaSources/SystemNowPlayingSectionModel.hpp"
#include "app/Shell/ShellDiagnostics.hpp"
#include "app/Support/SettingsChoiceModel.hpp"
#include "platform/MainQueue.hpp"

#include <QAbstractListModel>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <functional>

namespace orvi {

class ClipboardModel;
class ShellPreferencesModel;
class SplitScreenController;

// One row per screen of the running shell: its picker's label, its style override and whether the
// top bar stands in for a missing notch.
class DebugScreensModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the debug page")
public:
    enum Role { KeyRole = Qt::UserRole + 1, LabelRole, OverrideIndexRole, FallbackRole };

    struct Row {
        QString key;
        QString label;
        // 0 follows the general mode, 1 notch, 2 pill.
        int overrideIndex = 0;
        bool isNotchFallback = false;

        bool operator==(const Row &) const = default;
    };

    explicit DebugScreensModel(QObject *parent = nullptr);

    void setRows(const QList<Row> &rows);
    const QList<Row> &rows() const { return m_rows; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<Row> m_rows;
};

// What the page asks of the running shell.
struct DebugShellHooks {
    std::function<QList<ShellScreenInfo>()> screenInfos;
    std::function<QString()> pillDiagnosticsText;
    std::function<void()> recreatePanels;
    std::function<bool(const QString &screenKey)> showTestPill;
};

struct DebugSettingsServices {
    ShellPreferencesModel &prefs;
    MainQueue &mainQueue;
    DebugShellHooks shell;
    // The diagnostics report of the running program.
    std::function<QString()> buildReport;
    // Writes plain text to the clipboard and answers the change count after it.
    std::function<qint64(const QString &)> copyText;
    // Absent when split screen does not run; its card is left out then.
    SplitScreenController *split = nullptr;
    // Absent without the clipboard module; its card is left out then.
    ClipboardModel *clipboard = nullptr;
    // The music model's media sources; a section is left out when its source is absent.
    SystemNowPlayingProvider *systemNowPlaying = nullptr;
    SafariMediaProvider *safari = nullptr;
    // The running system's version, for the Now Playing details.
    QString system {};
    // Whether the system has an Accessibility grant, whose state the split-screen card then shows.
    bool accessibilityGrant = true;
};

class DebugSettingsModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the settings window")
    Q_PROPERTY(QString diagnosticsMessage READ diagnosticsMessage NOTIFY localChanged)
    Q_PROPERTY(bool hasSplit READ hasSplit CONSTANT)
    Q_PROPERTY(QString splitStateLine READ splitStateLine NOTIFY splitChanged)
    Q_PROPERTY(QString splitMonitorsLine READ splitMonitorsLine NOTIFY splitChanged)
    Q_PROPERTY(QString splitEventLine READ splitEventLine NOTIFY splitChanged)
    Q_PROPERTY(QString logHint READ logHint CONSTANT)
    Q_PROPERTY(orvi::SettingsChoiceModel *surfaceChoices READ surfaceChoices CONSTANT)
    Q_PROPERTY(int surfaceIndex READ surfaceIndex NOTIFY prefsChanged)
    Q_PROPERTY(QString surfaceNote READ surfaceNote CONSTANT)
    Q_PROPERTY(double opacity READ opacity NOTIFY prefsChanged)
    Q_PROPERTY(QString opacityText READ opacityText NOTIFY prefsChanged)
    Q_PROPERTY(QString opacityNote READ opacityNote NOTIFY prefsChanged)
    Q_PROPERTY(orvi::DebugScreensModel *screens READ screens CONSTANT)
    Q_PROPERTY(orvi::SettingsChoiceModel *overrideChoices READ overrideChoices CONSTANT)
    Q_PROPERTY(orvi::SettingsChoiceModel *screenChoices READ screenChoices CONSTANT)
    Q_PROPERTY(int pickedScreenIndex READ pickedScreenIndex NOTIFY localChanged)
    Q_PROPERTY(QString pillDiagnosticText READ pillDiagnosticText NOTIFY localChanged)
    Q_PROPERTY(QString pillMessage READ pillMessage NOTIFY localChanged)
    Q_PROPERTY(bool hasClipboard READ hasClipboard CONSTANT)
    Q_PROPERTY(orvi::SettingsChoiceModel *itemLimitChoices READ itemLimitChoices CONSTANT)
    Q_PROPERTY(int itemLimitIndex READ itemLimitIndex NOTIFY clipboardChanged)
    Q_PROPERTY(orvi::SettingsChoiceModel *videoLimitChoices READ videoLimitChoices CONSTANT)
    Q_PROPERTY(int videoLimitIndex READ videoLimitIndex NOTIFY clipboardChanged)
    Q_PROPERTY(QString storageLine READ storageLine NOTIFY clipboardChanged)
    Q_PROPERTY(QString captureLine READ captureLine NOTIFY clipboardChanged)
    Q_PROPERTY(orvi::SystemNowPlayingSectionModel *systemNowPlaying READ systemNowPlaying CONSTANT)
    Q_PROPERTY(orvi::SafariMediaProvider *safari READ safari CONSTANT)
public:
    static constexpr double refreshDelay = 0.5;

    explicit DebugSettingsModel(DebugSettingsServices services, QObject *parent = nullptr);
    ~DebugSettingsModel() override;

    // "Só no Preto sólido. Real aberto: colada ao topo N% (mín. 60%), pílula M% (mín. 50%)."
    static QString opacityNoteText(double opacity);

    QString diagnosticsMessage() const { return m_diagnosticsMessage; }
    bool hasSplit() const;
    QString splitStateLine() const;
    QString splitMonitorsLine() const;
    QString splitEventLine() const;
    static QString logHint();
    SettingsChoiceModel *surfaceChoices() const { return m_surfaceChoices; }
    int surfaceIndex() const;
    static QString surfaceNote();
    double opacity() const;
    QString opacityText() const;
    QString opacityNote() const { return opacityNoteText(opacity()); }
    DebugScreensModel *screens() const { return m_screens; }
    SettingsChoiceModel *overrideChoices() const { return m_overrideChoices; }
    SettingsChoiceModel *screenChoices() const { return m_screenChoices; }
    int pickedScreenIndex() const;
    QString pickedScreenKey() const;
    QString pillDiagnosticText() const { return m_pillDiagnosticText; }
    QString pillMessage() const { return m_pillMessage; }
    bool hasClipboard() const;
    SettingsChoiceModel *itemLimitChoices() const { return m_itemLimitChoices; }
    int itemLimitIndex() const;
    SettingsChoiceModel *videoLimitChoices() const { return m_videoLimitChoices; }
    int videoLimitIndex() const;
    QString storageLine() const;
    QString captureLine() const;
    SystemNowPlayingSectionModel *systemNowPlaying() const { return m_systemNowPlaying; }
    SafariMediaProvider *safari() const { return m_services.safari; }

    // A new page: its own texts empty, the screens read again, the pill diagnostics refreshed.
    Q_INVOKABLE void pageShown();
    Q_INVOKABLE void copyDiagnostics();
    Q_INVOKABLE void setSurfaceIndex(int index);
    Q_INVOKABLE void setOpacity(double opacity);
    // `choice` 0 removes the screen's override, 1 sets notch, 2 pill.
    Q_INVOKABLE void setScreenOverride(int row, int choice);
    Q_INVOKABLE void pickScreen(int index);
    Q_INVOKABLE void refreshPillDiagnostics();
    Q_INVOKABLE void recreatePanels();
    Q_INVOKABLE void showTestPill();
    Q_INVOKABLE void setItemLimitIndex(int index);
    Q_INVOKABLE void setVideoLimitIndex(int index);

Q_SIGNALS:
    void localChanged();
    void splitChanged();
    void prefsChanged();
    void clipboardChanged();

private:
    void refreshScreens();

    DebugSettingsServices m_services;
    QPointer<SplitScreenController> m_split;
    QPointer<ClipboardModel> m_clipboard;
    SettingsChoiceModel *m_surfaceChoices;
    DebugScreensModel *m_screens;
    SettingsChoiceModel *m_overrideChoices;
    SettingsChoiceModel *m_screenChoices;
    SettingsChoiceModel *m_itemLimitChoices;
    SettingsChoiceModel *m_videoLimitChoices;
    SystemNowPlayingSectionModel *m_systemNowPlaying = nullptr;
    QList<ShellScreenInfo> m_screenInfos;
    QString m_diagnosticsMessage;
    QString m_pillDiagnosticText;
    QString m_pillTestKey;
    QString m_pillMessage;
    WorkItem m_refresh;
};

} // namespace orvi
