#pragma once

// Panel windows that exist only in memory: they record every frame, visibility, alpha and focus
// change, and let a test move the pointer over them, press keys in them and take the keyboard away.

#include "platform/PanelWindows.hpp"

#include <QList>
#include <QPointer>
#include <QQuickItem>

#include <vector>

namespace orvi {

class SimPanelWindows;

class SimPanelWindow final : public PanelWindow {
public:
    explicit SimPanelWindow(SimPanelWindows &owner);
    ~SimPanelWindow() override;

    void setContent(QQuickItem *item) override { m_content = item; }
    void setFrame(const Rect &frame) override;
    Rect frame() const override { return m_frame; }
    void orderFront() override;
    void orderOut() override;
    bool isVisible() const override { return m_visible; }
    void setAlpha(double alpha, double seconds) override;
    double alpha() const override { return m_alpha; }
    void setIgnoresMouse(bool ignores) override { m_ignoresMouse = ignores; }
    bool ignoresMouse() const override { return m_ignoresMouse; }
    void setInertBottomStrip(double points) override { m_inertStrip = points; }
    double inertBottomStrip() const override { return m_inertStrip; }
    void makeKey() override;
    bool isKey() const override { return m_key; }
    void giveUpKey() override
    {
        ++m_keyGiveUps;
        resignKey();
    }
    void pointerLeftUnseen() override
    {
        ++m_unseenLeaves;
        m_enterAwaitsMove = true;
    }
    QObject *focusObject() const override { return m_focusObject; }
    PanelWindowTraits traits() const override;

    // What the test reads.
    QQuickItem *content() const { return m_content; }
    const QList<Rect> &frameHistory() const { return m_frameHistory; }
    double lastFadeSeconds() const { return m_lastFadeSeconds; }
    int orderFrontCount() const { return m_orderFrontCount; }
    int makeKeyRequests() const { return m_makeKeyRequests; }
    int keyGiveUps() const { return m_keyGiveUps; }
    int unseenLeaves() const { return m_unseenLeaves; }
    bool isPointerInside() const { return m_pointerInside; }

    // Whether a pointer event at `point` (shell coordinates) reaches this window.
    bool takesPointerAt(Point point) const;

    // What the test drives.
    void pointerMoved(Point point);
    bool pressKey(const PanelKeyPress &press);
    // A button pressed inside the window.
    void pressMouse();
    // Another window took the keyboard.
    void resignKey();
    void setFocusObject(QObject *object) { m_focusObject = object; }
    void setLevel(std::optional<int> level) { m_level = level; }

private:
    friend class SimPanelWindows;
    SimPanelWindows &m_owner;
    QPointer<QQuickItem> m_content;
    QPointer<QObject> m_focusObject;
    Rect m_frame;
    QList<Rect> m_frameHistory;
    bool m_visible = false;
    double m_alpha = 1;
    double m_lastFadeSeconds = 0;
    bool m_ignoresMouse = false;
    double m_inertStrip = 0;
    bool m_key = false;
    bool m_pointerInside = false;
    // As on X11: after an unseen leave, only a move inside the window enters it.
    bool m_enterAwaitsMove = false;
    Point m_lastPointer;
    int m_unseenLeaves = 0;
    int m_orderFrontCount = 0;
    int m_makeKeyRequests = 0;
    int m_keyGiveUps = 0;
    std::optional<int> m_level;
};

class SimPanelWindows final : public PanelWindows {
public:
    std::unique_ptr<PanelWindow> create() override;

    // Live windows in creation order.
    const std::vector<SimPanelWindow *> &windows() const { return m_windows; }
    // The newest visible window that takes a pointer event at `point`, if any.
    SimPanelWindow *windowTakingPointerAt(Point point) const;
    SimPanelWindow *keyWindow() const;

    // Decides whether makeKey() succeeds (true when unset); a window system that refuses the
    // keyboard to an inactive application is a test that answers false until Orvi activates itself.
    void setKeyAllowed(std::function<bool()> allowed) { m_keyAllowed = std::move(allowed); }

private:
    friend class SimPanelWindow;
    std::vector<SimPanelWindow *> m_windows;
    std::function<bool()> m_keyAllowed;
};

} // namespace orvi
