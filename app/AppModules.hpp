#pragma once

// The tab modules the application registers, each made on first use, and the Home tab's
// Accessibility card they share.

#include "app/Calculator/CalculatorModule.hpp"
#include "app/Clipboard/ClipboardModule.hpp"
#include "app/Home/HomeModule.hpp"
#include "app/Notes/NotesModule.hpp"

#include <functional>
#include <memory>

namespace orvi {

struct AppPlatform;
class ClipboardModel;
class MusicModel;
class NotesModel;
class OrviShortcutStore;
class SettingsNavigation;
class ShellUIState;
class SplitScreenController;

struct AppModulesServices {
    AppPlatform &platform;
    MusicModel &music;
    OrviShortcutStore &shortcutStore;
    SettingsNavigation &settingsNavigation;
    ShellUIState &ui;
    // Absent when the platform has no notes folders, or no clipboard history services.
    NotesModel *notesModel;
    ClipboardModel *clipboardModel;
    // Split screen's controller while it runs; none before launch and in runs without it.
    std::function<SplitScreenController *()> splitScreen;
    std::function<void()> openSettings;
};

class AppModules {
public:
    explicit AppModules(AppModulesServices services);
    ~AppModules();

    HomeAccessibilityModel &homeAccessibility();
    HomeModule &home();
    // Absent until Home is first asked for.
    HomeModule *homeIfMade() { return m_homeModule.get(); }
    CalculatorModule &calculator();
    // Only when there is a notes model.
    NotesModule &notes();
    // Only when there is a clipboard model.
    ClipboardModule &clipboard();

    // At launch, with split screen: the Accessibility card starts watching; its first check comes
    // later.
    void startHomeAccessibility();
    // The card checks again as the panel opens and closes, while split screen runs.
    void panelOpened();
    void panelClosed();

private:
    AppModulesServices m_services;
    std::unique_ptr<HomeAccessibilityModel> m_homeAccessibility;
    std::unique_ptr<HomeModule> m_homeModule;
    std::unique_ptr<CalculatorModule> m_calculatorModule;
    std::unique_ptr<NotesModule> m_notesModule;
    std::unique_ptr<ClipboardModule> m_clipboardModule;
};

} // namespace orvi
