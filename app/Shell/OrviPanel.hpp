#pragma once

// One screen's floating panel window with the shell's key handling: Ctrl+digit picks a tab, the
// bare arrows step through tabs, Esc closes, and the edit keys act on a focused text field. The
// window itself comes from the platform's PanelWindows.

#include "core/Shell/OrviEditShortcut.hpp"
#include "platform/PanelWindows.hpp"

#include <functional>
#include <memory>

namespace orvi {

class OrviPanel {
public:
    explicit OrviPanel(std::unique_ptr<PanelWindow> window);
    ~OrviPanel();
    OrviPanel(const OrviPanel &) = delete;
    OrviPanel &operator=(const OrviPanel &) = delete;

    PanelWindow &window() { return *m_window; }
    const PanelWindow &window() const { return *m_window; }

    // The shell's decision for a key press; edit keys count as editing only while a text field has
    // the focus.
    static OrviKeyInput input(const PanelKeyPress &press);
    static bool isTextEditor(const QObject *object);

    std::function<void(int digit)> onCommandDigit;
    std::function<void(bool forward)> onTabStep;
    std::function<void()> onEscape;
    std::function<void()> onResignKey;

private:
    bool keyPressed(const PanelKeyPress &press);

    std::unique_ptr<PanelWindow> m_window;
};

} // namespace orvi
