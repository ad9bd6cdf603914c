/*
 * Each panel window adds itself to its owner's list when built and leaves it when destroyed. The
 * list keeps creation order, and later windows win pointer hits. Windows record frame history,
 * visibility, alpha and key state. They run their callbacks when a test moves the pointer, presses
 * a key or the mouse, or when they lose the keyboard.
 */
#include "platform/sim/SimPanelWindows.hpp"

namespace orvi {

SimPanelWindow::SimPanelWindow(SimPanelWindows &owner)
    : m_owner(owner)
{
    m_owner.m_windows.push_back(this);
}

SimPanelWindow::~SimPanelWindow()
{
    std::erase(m_owner.m_windows, this);
}

void SimPanelWindow::setFrame(const Rect &frame)
{
    m_frame = frame;
    m_frameHistory.append(frame);
}

void SimPanelWindow::orderFront()
{
    m_visible = true;
    ++m_orderFrontCount;
}

void SimPanelWindow::orderOut()
{
    m_visible = false;
    if (m_pointerInside) {
        m_pointerInside = false;
        if (onExit)
            onExit();
    }
    // A hidden window cannot keep the keyboard.
    resignKey();
}

void SimPanelWindow::setAlpha(double alpha, double seconds)
{
    m_alpha = alpha;
    m_lastFadeSeconds = seconds;
}

void SimPanelWindow::makeKey()
{
    ++m_makeKeyRequests;
    // Refused when already key, hidden, or when the owner's keyAllowed check says no; the request
    // is still counted.
    if (m_key || !m_visible || (m_owner.m_keyAllowed && !m_owner.m_keyAllowed()))
        return;
    // The previous key window resigns first, so this path leaves one key window.
    if (SimPanelWindow *previous = m_owner.keyWindow())
        previous->resignKey();
    m_key = true;
}

PanelWindowTraits SimPanelWindow::traits() const
{
    return {m_level, true, true, true, true, m_visible};
}

bool SimPanelWindow::takesPointerAt(Point point) const
{
    if (!m_visible || m_ignoresMouse)
        return false;
    // A strip of m_inertStrip, clamped to 0..height, at the frame's y edge ignores the pointer.
    // With y 0, height 100 and strip 20, points from 20 to 100 are live.
    const double strip = std::clamp(m_inertStrip, 0.0, m_frame.height);
    const Rect live {m_frame.x, m_frame.y + strip, m_frame.width, m_frame.height - strip};
    return live.contains(point);
}

void SimPanelWindow::pointerMoved(Point point)
{
    const bool inside = takesPointerAt(point);
    const bool moved = point != m_lastPointer;
    m_lastPointer = point;
    // While entry awaits a move, a pointer already inside gets onEnter only once it moves to a
    // different point.
    if (inside && m_pointerInside && m_enterAwaitsMove && moved) {
        m_enterAwaitsMove = false;
        if (onEnter)
            onEnter(point);
        return;
    }
    if (inside == m_pointerInside)
        return;
    m_pointerInside = inside;
    // Crossing in while entry awaits a move marks the pointer inside but defers onEnter.
    if (inside && m_enterAwaitsMove)
        return;
    m_enterAwaitsMove = false;
    if (inside && onEnter)
        onEnter(point);
    else if (!inside && onExit)
        onExit();
}

bool SimPanelWindow::pressKey(const PanelKeyPress &press)
{
    return onKeyPress && onKeyPress(press);
}

void SimPanelWindow::pressMouse()
{
    if (onMouseDown)
        onMouseDown();
}

void SimPanelWindow::resignKey()
{
    if (!m_key)
        return;
    m_key = false;
    if (onResignKey)
        onResignKey();
}

std::unique_ptr<PanelWindow> SimPanelWindows::create()
{
    return std::make_unique<SimPanelWindow>(*this);
}

SimPanelWindow *SimPanelWindows::windowTakingPointerAt(Point point) const
{
    // Searched from the newest window back, so the most recently created window on a point wins.
    for (auto it = m_windows.rbegin(); it != m_windows.rend(); ++it) {
        if ((*it)->takesPointerAt(point))
            return *it;
    }
    return nullptr;
}

SimPanelWindow *SimPanelWindows::keyWindow() const
{
    for (SimPanelWindow *window : m_windows) {
        if (window->isKey())
            return window;
    }
    return nullptr;
}

} // namespace orvi
