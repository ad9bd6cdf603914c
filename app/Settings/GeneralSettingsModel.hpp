#pragma once

// The general tab's bindings and actions: the shell preferences (each write through the one apply
// step, so a value that does not change saves and rebuilds nothing), the screens the pill shows
// on, the panel shortcut and its advice, the login item, the icon choice and the reset.

#include "app/Support/SettingsChoiceModel.hpp"
#include "app/Updates/OrviUpdater.hpp"
#include "core/Settings/OrviAppIconChoice.hpp"
#include "core/Shell/OrviDisplayChoice.hpp"
#include "core/Shell/ShellPreferences.hpp"

#include <QKeyCombination>
#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <functional>

namespace orvi {

class DesktopShortcutModel;
class GlobalShortcut;
class LoginItem;
class Screens;
class ShellPreferencesModel;
class UserDefaults;

struct GeneralSettingsServices {
    ShellPreferencesModel &prefs;
    GlobalShortcut &shortcuts;
    LoginItem &loginItem;
    Screens &screens;
    UserDefaults &defaults;
    OrviUpdater *updater = nullptr;
    std::function<void(const QUrl &)> openUrl;
    // Where the desktop keeps the programs started at login, opened for the user.
    QUrl loginItemsFolder;
    std::function<void(OrviAppIconChoice)> applyIcon;
    std::function<bool()> mascotAvailable;
    // Split screen by the pill exists in this build.
    bool splitAvailable = false;
    // Absent where the system has no Accessibility grant.
    std::function<bool()> accessibilityTrusted;
    QString version;
    // What the program was built from (the commit); "?" when empty.
    QString build = {};
    // The action that writes the panel shortcut into the desktop's own service; absent where the
    // X11 grab is enough or the desktop has no such service Orvi writes to.
    DesktopShortcutModel *desktopShortcut = nullptr;
    // Under sway, the command its bindsym line runs to open and close the panel; empty elsewhere.
    QString swayToggleCommand = {};
};

class GeneralSettingsModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("GeneralSettingsModel belongs to the settings window")
    Q_PROPERTY(orvi::SettingsChoiceModel *styleModes READ styleModes CONSTANT)
    Q_PROPERTY(int styleModeIndex READ styleModeIndex WRITE setStyleModeIndex NOTIFY prefsChanged)
    Q_PROPERTY(orvi::SettingsChoiceModel *triggers READ triggers CONSTANT)
    Q_PROPERTY(int triggerIndex READ triggerIndex WRITE setTriggerIndex NOTIFY prefsChanged)
    Q_PROPERTY(orvi::SettingsChoiceModel *displays READ displays CONSTANT)
    Q_PROPERTY(int displayIndex READ displayIndex WRITE setDisplayIndex NOTIFY displaysChanged)
    Q_PROPERTY(QString displayCaption READ displayCaption NOTIFY displaysChanged)
    Q_PROPERTY(bool hideInFullScreen READ hideInFullScreen WRITE setHideInFullScreen NOTIFY prefsChanged)
    Q_PROPERTY(bool tolpaEnabled READ tolpaEnabled WRITE setTolpaEnabled NOTIFY prefsChanged)
    Q_PROPERTY(QString tolpaHelp READ tolpaHelp CONSTANT)
    Q_PROPERTY(bool splitAvailable READ splitAvailable CONSTANT)
    Q_PROPERTY(bool splitByNotch READ splitByNotch WRITE setSplitByNotch NOTIFY prefsChanged)
    Q_PROPERTY(QString splitHelp READ splitHelp NOTIFY prefsChanged)
    Q_PROPERTY(QString shortcutText READ shortcutText NOTIFY shortcutChanged)
    Q_PROPERTY(orvi::SettingsChoiceModel *shortcutAdvice READ shortcutAdvice CONSTANT)
    Q_PROPERTY(QString resetShortcutTitle READ resetShortcutTitle CONSTANT)
    Q_PROPERTY(QString shortcutHelp READ shortcutHelp NOTIFY shortcutChanged)
    Q_PROPERTY(orvi::DesktopShortcutModel *desktopShortcut READ desktopShortcut CONSTANT)
    Q_PROPERTY(bool loginOn READ loginOn WRITE setLoginOn NOTIFY loginChanged)
    Q_PROPERTY(QString loginMessage READ loginMessage NOTIFY loginChanged)
    Q_PROPERTY(double panelWidth READ panelWidth WRITE setPanelWidth NOTIFY prefsChanged)
    Q_PROPERTY(double panelHeight READ panelHeight WRITE setPanelHeight NOTIFY prefsChanged)
    Q_PROPERTY(QString widthText READ widthText NOTIFY prefsChanged)
    Q_PROPERTY(QString heightText READ heightText NOTIFY prefsChanged)
    Q_PROPERTY(orvi::SettingsChoiceModel *surfaceStyles READ surfaceStyles CONSTANT)
    Q_PROPERTY(int surfaceStyleIndex READ surfaceStyleIndex WRITE setSurfaceStyleIndex NOTIFY prefsChanged)
    Q_PROPERTY(QString surfaceHelp READ surfaceHelp NOTIFY surfaceHelpChanged)
    Q_PROPERTY(orvi::SettingsChoiceModel *appIcons READ appIcons CONSTANT)
    Q_PROPERTY(int appIconIndex READ appIconIndex WRITE setAppIconIndex NOTIFY appIconChanged)
    Q_PROPERTY(orvi::OrviUpdater *updater READ updater CONSTANT)
    Q_PROPERTY(QString footerVersion READ footerVersion CONSTANT)
public:
    static constexpr double sizeStep = 10;

    explicit GeneralSettingsModel(GeneralSettingsServices services, QObject *parent = nullptr);

    SettingsChoiceModel *styleModes() const { return m_styleModes; }
    SettingsChoiceModel *triggers() const { return m_triggers; }
    SettingsChoiceModel *displays() const { return m_displays; }
    SettingsChoiceModel *surfaceStyles() const { return m_surfaceStyles; }
    SettingsChoiceModel *appIcons() const { return m_appIcons; }
    SettingsChoiceModel *shortcutAdvice() const { return m_advice; }
    OrviUpdater *updater() const { return m_services.updater; }
    DesktopShortcutModel *desktopShortcut() const { return m_services.desktopShortcut; }

    int styleModeIndex() const;
    int triggerIndex() const;
    int displayIndex() const { return m_displayIndex; }
    QString displayCaption() const { return m_displayCaption; }
    bool hideInFullScreen() const;
    bool tolpaEnabled() const;
    QString tolpaHelp() const;
    bool splitAvailable() const { return m_services.splitAvailable; }
    bool splitByNotch() const;
    QString splitHelp() const;
    QString shortcutText() const;
    QString resetShortcutTitle() const;
    // What the shortcut does beyond opening and closing the panel, on the desktop Orvi runs on.
    QString shortcutHelp() const;
    bool loginOn() const { return m_loginOn; }
    QString loginMessage() const { return m_loginMessage; }
    double panelWidth() const;
    double panelHeight() const;
    // The stored size cut toward zero, no unit: 523.7 shows "523".
    QString widthText() const;
    QString heightText() const;
    int surfaceStyleIndex() const;
    // What the surface styles draw here: whether what lies behind the panel shows through.
    QString surfaceHelp() const;
    int appIconIndex() const;
    QString footerVersion() const;

    void setStyleModeIndex(int index);
    void setTriggerIndex(int index);
    void setDisplayIndex(int index);
    void setHideInFullScreen(bool on);
    void setTolpaEnabled(bool on);
    void setSplitByNotch(bool on);
    void setLoginOn(bool on);
    void setPanelWidth(double width);
    void setPanelHeight(double height);
    void setSurfaceStyleIndex(int index);
    void setAppIconIndex(int index);

    // The window came on screen: the login item's real state and the shortcut advice again.
    void refresh();
    // The panel shortcut changed elsewhere (the desktop's settings): its text and advice again.
    void refreshShortcut();
    // The screens changed: a fresh list, its entries, selection and caption.
    Q_INVOKABLE void refreshDisplays();
    // A key pressed in the recorder. Answers whether recording is over: Esc alone cancels,
    // Backspace or Delete alone clears the shortcut, a modifier alone waits for a key.
    Q_INVOKABLE bool recordShortcut(int key, int modifiers);
    Q_INVOKABLE void resetShortcut();
    Q_INVOKABLE void resetSizeAndStyle();
    Q_INVOKABLE void openLoginItemsFolder();

Q_SIGNALS:
    void prefsChanged();
    void displaysChanged();
    void shortcutChanged();
    void loginChanged();
    void appIconChanged();
    void surfaceHelpChanged();

private:
    void apply(const std::function<void(ShellPreferences &)> &edit);
    void refreshAdvice();
    const ShellPreferences &prefs() const;

    GeneralSettingsServices m_services;
    SettingsChoiceModel *m_styleModes;
    SettingsChoiceModel *m_triggers;
    SettingsChoiceModel *m_displays;
    SettingsChoiceModel *m_surfaceStyles;
    SettingsChoiceModel *m_appIcons;
    SettingsChoiceModel *m_advice;
    QList<OrviDisplayChoice> m_displayChoices;
    int m_displayIndex = 0;
    QString m_displayCaption;
    bool m_loginOn = false;
    QString m_loginMessage;
    OrviAppIconChoice m_appIcon = OrviAppIconChoice::standard;
};

} // namespace orvi
