#pragma once

// One screen's floating panel window with the shell's key handling: Ctrl+digit picks a tab, the
// bare arrows step through tabs, Esc closes an open menu, else the innermost card or question open
// in the content (see DismissibleLayer), else the panel, and the edit keys act on a focused text
// field. The window itself comes from the platform's PanelWindows.

#include "core/Shell/OrviEditShortcut.hpp"
#include "platform/PanelWindows.hpp"

#include <QPointer>
#include <QQuickItem>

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

    // The item drawn in the window, whose menus the panel closes.
    void setContent(QQuickItem *item);
    // Closes every menu and popup open in the content (tooltips aside); true when one was open.
    bool closePopups();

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
    QPointer<QQuickItem> m_content;
};

} // namespace orvi
