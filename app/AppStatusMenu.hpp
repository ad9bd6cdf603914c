#pragma once

// The status item and its menu: opening and closing the panel, hiding the pills (both titled for
// the shell's state when the menu opens), the settings, the diagnostics copy and quit.

#include "app/Support/StatusBarPresenter.hpp"

#include <QString>
#include <functional>

namespace orvi {

class StatusItem;

struct AppStatusMenuActions {
    std::function<void()> togglePanel;
    std::function<void()> toggleHidden;
    std::function<void()> openSettings;
    std::function<void()> copyDiagnostics;
    std::function<void()> quit;
    // The two toggles' titles for the current state.
    std::function<QString()> toggleTitle;
    std::function<QString()> hideTitle;
};

class AppStatusMenu {
public:
    // Draws the item and sets its menu at once. The item must outlive the menu.
    AppStatusMenu(StatusItem &item, AppStatusMenuActions actions);
    ~AppStatusMenu();

    static QString toggleItemTitle(bool panelOpen);
    static QString hideItemTitle(bool userHidden);

    StatusBarPresenter &presenter() { return m_presenter; }

private:
    void menuNeedsUpdate();

    StatusItem &m_item;
    AppStatusMenuActions m_actions;
    StatusBarPresenter m_presenter;
};

} // namespace orvi
