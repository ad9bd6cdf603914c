#pragma once

// Panel windows on X11: frameless Qt Quick windows kept above all others, on every desktop and
// out of the taskbar and pager (EWMH states, set again before every showing because window
// managers drop them when a window is withdrawn). They appear without taking the keyboard
// (WM_HINTS input off) and accept it only between makeKey() and losing it; makeKey() asks for it
// as a pager does for the user, so focus-stealing prevention does not refuse it. Ignoring the mouse and
// the inert strip are the window's X Shape input region. Where the window manager keeps windows that
// stay above others above full-screen windows it cannot tell X11 about (GNOME's, with Wayland
// windows), the windows are docks instead, which it puts under a full-screen window. Where the
// window manager places every window itself (sway centres them), they are unmanaged.

#include "platform/PanelWindows.hpp"

#include <QPointer>
#include <QQuickWindow>

class QPropertyAnimation;

namespace orvi {

class SystemLog;
class X11StackingGuard;

enum class X11PanelType { keptAbove, dock, unmanaged };

class X11PanelWindow final : public QQuickWindow, public PanelWindow {
    Q_OBJECT
public:
    // Calls made off the main thread are written to `faults` (the display log), when given.
    explicit X11PanelWindow(SystemLog *faults = nullptr, X11PanelType type = X11PanelType::keptAbove);

    void setContent(QQuickItem *item) override;
    // Main thread only: a call from elsewhere is logged and carried out later on the main thread.
    void setFrame(const Rect &frame) override;
    Rect frame() const override;
    void orderFront() override;
    void orderOut() override;
    bool isVisible() const override { return QQuickWindow::isVisible(); }
    void setAlpha(double alpha, double seconds) override;
    double alpha() const override { return m_alpha; }
    void setIgnoresMouse(bool ignores) override;
    bool ignoresMouse() const override { return m_ignoresMouse; }
    void setInertBottomStrip(double points) override;
    double inertBottomStrip() const override { return m_inertStrip; }
    void makeKey() override;
    void giveUpKey() override;
    void pointerLeftUnseen() override { m_enterAwaitsMove = true; }
    // Also while one of Orvi's own menus holds the keyboard for the panel.
    bool isKey() const override { return isActive() || m_wasKey; }
    QObject *focusObject() const override { return QQuickWindow::focusObject(); }
    PanelWindowTraits traits() const override;

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void exposeEvent(QExposeEvent *event) override;

private:
    void applyInputRegion();
    void applyType();
    void activeStateChanged();

    QPointer<QQuickItem> m_content;
    QPropertyAnimation *m_fade = nullptr;
    double m_alpha = 1;
    bool m_ignoresMouse = false;
    double m_inertStrip = 0;
    bool m_wasKey = false;
    // After losing the keyboard only a pointer move inside counts as entering.
    bool m_enterAwaitsMove = false;
    bool m_exposed = false;
    SystemLog *m_faults = nullptr;
    X11PanelType m_type;
};

// Unmanaged windows are kept above the others by a stacking guard of the factory's.
class X11PanelWindows final : public PanelWindows {
public:
    explicit X11PanelWindows(SystemLog *faults = nullptr, X11PanelType type = X11PanelType::keptAbove);
    ~X11PanelWindows() override;
    std::unique_ptr<PanelWindow> create() override;

private:
    SystemLog *m_faults;
    X11PanelType m_type;
    QList<QPointer<X11PanelWindow>> m_windows;
    std::unique_ptr<X11StackingGuard> m_guard;
};

} // namespace orvi
