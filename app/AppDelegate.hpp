#pragma once

// The composition root: creates the long-lived models in a fixed order, connects them at launch,
// owns the status item and its menu, and runs the quit sequence.

#include "app/AppPlatform.hpp"
#include "app/Calculator/CalculatorModule.hpp"
#include "app/Clipboard/ClipboardModule.hpp"
#include "app/Home/HomeModule.hpp"
#include "app/Modules/ModuleRegistryModel.hpp"
#include "app/Music/MusicAppOpener.hpp"
#include "app/Music/MusicModule.hpp"
#include "app/Notes/NotesModule.hpp"
#include "app/Settings/SettingsNavigation.hpp"
#include "app/Settings/SettingsPageRegistry.hpp"
#include "app/Shell/ShellPreferencesModel.hpp"
#include "app/Shell/ShellUIState.hpp"
#include "app/Support/ToolsSettingsModel.hpp"
#include "core/Diagnostics/DiagnosticsReport.hpp"
#include "core/Home/OrviShortcutStore.hpp"
#include "core/Settings/DefaultsDataStore.hpp"
#include "platform/MainQueue.hpp"

#include <QObject>
#include <QQmlEngine>
#include <memory>

namespace orvi {

class AppClipboardWiring;
class AppKeyCommands;
class AppModules;
class AppStatusMenu;
class DesktopShortcutModel;
class GlobalShortcut;
class IslandActivityModel;
class NotificationRouter;
class OrviUpdater;
class SettingsWindowController;
class SettingsSupportPages;
class ShellCoordinator;
class SplitScreenController;
class StatusBarPresenter;
class SystemNowPlayingProvider;
class UnsavedNoteAtQuit;

class AppDelegate final : public QObject {
    Q_OBJECT
public:
    // Creates the models; nothing shows and nothing runs before applicationDidFinishLaunching().
    explicit AppDelegate(AppPlatform &platform, QObject *parent = nullptr);
    ~AppDelegate() override;

    void applicationDidFinishLaunching();
    // Runs the quit sequence once, then ends the event loop ("Sair do Orvi", SIGTERM, SIGINT).
    void terminate();
    void openSettings();

    // The status menu's titles for the current state (refreshed before the menu opens).
    QString toggleItemTitle() const;
    QString hideItemTitle() const;

    // Status menu actions.
    void togglePanel();
    // Opens the panel as the shortcut would, unless it is open already (a second start of Orvi).
    void openPanel();
    void toggleHidden();
    void copyDiagnostics();
    // The shell's hook when a panel opens: the system Now Playing source may refresh.
    void panelOpened();

    QString buildDiagnosticsReport() const;

    ModuleRegistryModel &registry() { return m_registry; }
    ShellPreferencesModel &prefsModel() { return m_prefsModel; }
    ShellUIState &ui() { return m_ui; }
    ToolsSettingsModel &toolsSettings() { return m_toolsSettings; }
    GlobalShortcut &shortcuts() { return *m_shortcuts; }
    // The one notes model the tab and the settings share; absent when the platform has no notes
    // folders.
    NotesModel *notesModel() { return m_notesModel.get(); }
    // The clipboard controller; absent when the platform has no clipboard history services.
    ClipboardModel *clipboardModel() { return m_clipboardModel.get(); }
    MusicModel &music() { return m_music; }
    // The system Now Playing source the music model follows; absent when the platform has no
    // now-playing adapter or no scripting.
    SystemNowPlayingProvider *systemNowPlaying() { return m_systemNowPlaying.get(); }
    NotificationRouter &notificationRouter() { return *m_notificationRouter; }
    OrviUpdater &updater() { return *m_updater; }
    // Absent until launch, and in runs whose platform has no panel windows.
    ShellCoordinator *shell() { return m_shell.get(); }
    // Absent until launch, and in runs whose platform cannot reach other windows.
    SplitScreenController *splitScreen() { return m_split.get(); }
    SettingsNavigation &settingsNavigation() { return m_settingsNavigation; }
    // Where other areas add their settings pages, sections and sheets.
    SettingsPageRegistry &settingsPages() { return m_settingsPages; }
    // Absent until the settings are first opened.
    SettingsWindowController *settingsWindow() { return m_settingsWindow.get(); }
    OrviShortcutStore &shortcutStore() { return m_shortcutStore; }
    HomeModule &homeModule();
    MusicModule &musicModule() { return m_musicModule; }
    HomeAccessibilityModel &homeAccessibility();
    // Draws the status item; absent until launch.
    StatusBarPresenter *statusPresenter();

private:
    void registerModules();
    void makeSupportPages();
    bool hasShell() const;
    bool hasSplitScreen() const;
    void startShell();
    void startSplitScreen();
    void applyFixedSettings();
    void setUpStatusItem();
    void showOnboardingIfNeeded();
    void showWelcome(bool trayHost);
    // Under sway, the command its bindsym line runs to open and close the panel; empty elsewhere.
    QString swayToggleCommand() const;
    void applicationWillTerminate();
    void finishTerminating();

    AppPlatform &m_platform;
    std::unique_ptr<NotesModel> m_notesModel;
    // Made at the first quit that leaves note text unsaved.
    std::unique_ptr<UnsavedNoteAtQuit> m_unsavedNote;
    std::unique_ptr<ClipboardModel> m_clipboardModel;
    // Modules are made on first use and declared before the registry, which keeps pointers to them.
    std::unique_ptr<AppModules> m_modules;
    ModuleRegistryModel m_registry;
    // Made before the music model, which follows it.
    std::unique_ptr<SystemNowPlayingProvider> m_systemNowPlaying;
    std::unique_ptr<MusicAppOpener> m_musicOpener;
    // Made eagerly: its model runs from launch, and Home, the island and the settings read it.
    MusicModule m_musicModule;
    MusicModel &m_music;
    ShellPreferencesModel m_prefsModel;
    ShellUIState m_ui;
    DefaultsDataStore m_toolsStore;
    ToolsSettingsModel m_toolsSettings;
    std::unique_ptr<GlobalShortcut> m_shortcuts;
    // The panel shortcut in the desktop's own service, where the platform offers one.
    std::unique_ptr<DesktopShortcutModel> m_desktopShortcut;
    std::unique_ptr<AppClipboardWiring> m_clipboardWiring;
    std::unique_ptr<NotificationRouter> m_notificationRouter;
    std::unique_ptr<OrviUpdater> m_updater;
    std::unique_ptr<QQmlEngine> m_qmlEngine;
    std::unique_ptr<AppKeyCommands> m_keyCommands;
    std::unique_ptr<IslandActivityModel> m_island;
    std::unique_ptr<ShellCoordinator> m_shell;
    std::unique_ptr<SplitScreenController> m_split;
    SettingsNavigation m_settingsNavigation;
    SettingsPageRegistry m_settingsPages;
    OrviShortcutStore m_shortcutStore;
    // Outlives the window, whose sheets show its models.
    std::unique_ptr<SettingsSupportPages> m_supportPages;
    std::unique_ptr<SettingsWindowController> m_settingsWindow;
    std::unique_ptr<AppStatusMenu> m_statusMenu;
    WorkItem m_onboarding;
    bool m_launched = false;
    bool m_terminating = false;
};

} // namespace orvi
