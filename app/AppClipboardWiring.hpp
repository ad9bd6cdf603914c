#pragma once

// The clipboard wiring: a paste goes to the application that was in front before the panel
// opened, the clipboard's tab and its plain-text paste get their global shortcuts, and Orvi's own
// copies are not recorded as the user's.

#include "platform/Workspace.hpp"

#include <functional>
#include <optional>

namespace orvi {

class ClipboardModel;
class GlobalShortcut;
class ShellCoordinator;

class AppClipboardWiring {
public:
    // Connects the model and switches its history and screenshot capture on. `shell` is the shell
    // while there is one; everything given must outlive the wiring.
    AppClipboardWiring(ClipboardModel &model, GlobalShortcut &shortcuts, Workspace *workspace,
        std::function<ShellCoordinator *()> shell);
    ~AppClipboardWiring();

private:
    void openTab();

    ClipboardModel &m_model;
    Workspace *m_workspace;
    std::function<ShellCoordinator *()> m_shell;
    // The application a paste of the clipboard goes to: the one in front before the panel opened.
    std::optional<RunningApplication> m_pasteTarget;
};

} // namespace orvi
