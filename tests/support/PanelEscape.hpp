#pragma once

// A view's window taken as the open panel's: Esc goes through the panel's own key handling, as a
// real key pressed in the panel does, and the test counts the times that Esc closed the panel.

#include "app/Shell/OrviPanel.hpp"
#include "platform/sim/SimPanelWindows.hpp"

#include <QQuickItem>

namespace orvi::test {

class PanelEscape {
public:
    explicit PanelEscape(QQuickItem *content)
        : m_panel(m_windows.create())
    {
        m_panel.onEscape = [this] { ++m_panelCloses; };
        m_panel.setContent(content);
    }

    // Presses Esc in the panel; true when the panel took the key.
    bool press()
    {
        return static_cast<SimPanelWindow &>(m_panel.window()).pressKey({Qt::Key_Escape, {}, Qt::NoModifier});
    }
    int panelCloses() const { return m_panelCloses; }

private:
    SimPanelWindows m_windows;
    OrviPanel m_panel;
    int m_panelCloses = 0;
};

} // namespace orvi::test
