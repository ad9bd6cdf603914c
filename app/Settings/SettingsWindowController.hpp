#pragma once

// The settings window and the state it keeps for the rest of the run: its view model, the general
// tab's bindings, the module rows and the links form. Made on the first request to open the
// settings; the window itself is made on the first show(). Closing it only hides it, and the next
// show() brings back the same window with its size, position, tab, search and typed texts.

#include "app/Settings/GeneralSettingsModel.hpp"

#include <QPointer>
#include <QQuickWindow>
#include <functional>
#include <memory>

class QQmlEngine;

namespace orvi {

class Clock;
class FeedbackFormController;
class LyricsSettingsModel;
class FilePanels;
class HttpLoader;
class MainQueue;
class NamedShortcutModel;
class SettingsBackupController;
class ToolsSettingsModel;
class UserFiles;
class ModuleListModel;
class ModuleRegistryModel;
class MusicModel;
class NotesModel;
class OrviShortcutStore;
class ClipboardModel;
class SettingsNavigation;
class DialogNotice;
class SettingsPageRegistry;
class SettingsViewModel;
class ShortcutsSettingsModel;

struct SettingsWindowServices {
    QQmlEngine &engine;
    SettingsNavigation &navigation;
    SettingsPageRegistry &pages;
    ModuleRegistryModel &modules;
    OrviShortcutStore &shortcutStore;
    MainQueue &mainQueue;
    GeneralSettingsServices general;
    // Absent in runs without the music module.
    MusicModel *music = nullptr;
    // Absent in runs without the notes module.
    NotesModel *notes = nullptr;
    std::function<bool()> reduceMotion;
    // Brings Orvi's windows to the front.
    std::function<void()> activateApp;
    // Gives each new Home link its id.
    std::function<QString()> makeLinkID;
    // Absent in runs without the clipboard module; with the notes it has the clipboard tab's page.
    ClipboardModel *clipboard = nullptr;
    // The backup card needs these with the clipboard and the notes; without any of them it is left out.
    ToolsSettingsModel *tools = nullptr;
    FilePanels *filePanels = nullptr;
    UserFiles *userFiles = nullptr;
    Clock *clock = nullptr;
    // The feedback tab's network; without it the tab is left out. The build number and the
    // system's version go with each message ("?" when empty).
    HttpLoader *feedbackHttp = nullptr;
    QString appBuild = {};
    QString systemVersion = {};
    // What an alert that could not show had to say; without it the window shows none.
    DialogNotice *dialogNotice = nullptr;
};

class SettingsWindowController {
public:
    static constexpr int width = 820;
    static constexpr int height = 560;
    static constexpr int minimumWidth = 720;
    static constexpr int minimumHeight = 480;

    // Registers the window's own pages (general, modules, music, notes, links). Everything given must
    // outlive the controller.
    explicit SettingsWindowController(SettingsWindowServices services);
    ~SettingsWindowController();

    // Makes the window if there is none, then shows it, raises it and asks for the focus.
    void show();
    // A shortcut changed outside the window (the desktop's settings): its recorders show it.
    void refreshShortcuts();
    // Absent until the first show(), and when the window's view failed to load.
    QQuickWindow *window() const { return m_window; }

    SettingsViewModel &viewModel() { return *m_viewModel; }
    GeneralSettingsModel &general() { return *m_general; }
    ShortcutsSettingsModel &links() { return *m_links; }
    // Absent when a service it needs is missing.
    SettingsBackupController *backup() { return m_backup.get(); }
    // Absent without the feedback loader.
    FeedbackFormController *feedback() { return m_feedback.get(); }

private:
    QQuickWindow *make();
    void registerPages();

    SettingsWindowServices m_services;
    std::unique_ptr<SettingsViewModel> m_viewModel;
    std::unique_ptr<GeneralSettingsModel> m_general;
    std::unique_ptr<ModuleListModel> m_moduleList;
    // The music tab's lyrics card; absent without the music model.
    std::unique_ptr<LyricsSettingsModel> m_lyrics;
    std::unique_ptr<ShortcutsSettingsModel> m_links;
    std::unique_ptr<SettingsBackupController> m_backup;
    // The clipboard page's two shortcuts.
    std::unique_ptr<NamedShortcutModel> m_openClipboard;
    std::unique_ptr<NamedShortcutModel> m_pastePlain;
    std::unique_ptr<FeedbackFormController> m_feedback;
    QPointer<QQuickWindow> m_window;
};

} // namespace orvi
