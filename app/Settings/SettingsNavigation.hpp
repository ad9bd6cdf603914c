#pragma once

// Where the settings window is: the tab shown, the sheets presented and the control pointed at.
// The application owns one for the whole run; every way into the window writes it first, and the
// window follows it, so a closed and reopened window shows the tab last selected.

#include "core/Settings/OrviSettingsOptionID.hpp"
#include "core/Settings/OrviSettingsTab.hpp"

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace orvi {

// The searchable controls as the views name them, in the order of the core option ids; each is the
// scroll anchor of the control that carries it.
namespace SettingsOption {
Q_NAMESPACE
QML_ELEMENT
enum Value {
    ShellMode,
    OpenTrigger,
    HideFullScreen,
    DisplayTarget,
    Tolpa,
    GlobalShortcut,
    LoginItem,
    SplitByNotch,
    PanelSize,
    SurfaceStyle,
    AppIcon,
    Backup,
    PermissionGuide,
    ShortcutList,
    Feedback,
    ModuleList,
    CoverTintPanel,
    CoverTintPill,
    Lyrics,
    LyricsSync,
    ClipboardHistory,
    ClipboardCapture,
    ClipboardShortcuts,
    ClipboardIgnoredApps,
    ClipboardStorage,
    NotesFolder,
    NotesEditor,
    Updates,
};
Q_ENUM_NS(Value)
} // namespace SettingsOption

class SettingsNavigation : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("SettingsNavigation is owned by the application")
    Q_PROPERTY(Tab tab READ tab WRITE setTab NOTIFY tabChanged)
    Q_PROPERTY(
        bool openSafariOptIn READ openSafariOptIn WRITE setOpenSafariOptIn NOTIFY openSafariOptInChanged)
    Q_PROPERTY(bool showDebug READ showDebug WRITE setShowDebug NOTIFY showDebugChanged)
    Q_PROPERTY(bool showPermissionGuide READ showPermissionGuide WRITE setShowPermissionGuide NOTIFY
            showPermissionGuideChanged)
    Q_PROPERTY(orvi::SettingsOption::Value focusOption READ focusOption NOTIFY focusOptionChanged)
    Q_PROPERTY(bool hasFocusOption READ hasFocusOption NOTIFY focusOptionChanged)
public:
    // The window's tabs, in sidebar order: the core tabs, by position.
    enum Tab { General, Modules, Music, Clipboard, Shortcuts, Feedback };
    Q_ENUM(Tab)

    explicit SettingsNavigation(QObject *parent = nullptr);

    static Tab tab(OrviSettingsTab tab) { return static_cast<Tab>(tab); }
    static OrviSettingsTab coreTab(Tab tab) { return static_cast<OrviSettingsTab>(tab); }
    static SettingsOption::Value option(OrviSettingsOptionID id)
    {
        return static_cast<SettingsOption::Value>(id);
    }
    static OrviSettingsOptionID coreOption(SettingsOption::Value option)
    {
        return static_cast<OrviSettingsOptionID>(option);
    }

    Tab tab() const { return m_tab; }
    bool openSafariOptIn() const { return m_openSafariOptIn; }
    bool showDebug() const { return m_showDebug; }
    bool showPermissionGuide() const { return m_showPermissionGuide; }
    // ShellMode while nothing is pointed at; read `hasFocusOption` first.
    SettingsOption::Value focusOption() const { return m_focusOption.value_or(SettingsOption::ShellMode); }
    bool hasFocusOption() const { return m_focusOption.has_value(); }
    std::optional<OrviSettingsOptionID> focus() const;

    void setTab(Tab tab);
    void setOpenSafariOptIn(bool on);
    void setShowDebug(bool on);
    void setShowPermissionGuide(bool on);
    void setFocus(std::optional<OrviSettingsOptionID> option);

Q_SIGNALS:
    void tabChanged();
    void openSafariOptInChanged();
    void showDebugChanged();
    void showPermissionGuideChanged();
    void focusOptionChanged();

private:
    Tab m_tab = General;
    bool m_openSafariOptIn = false;
    bool m_showDebug = false;
    bool m_showPermissionGuide = false;
    std::optional<SettingsOption::Value> m_focusOption;
};

} // namespace orvi
