#pragma once

// The shell's floating panel windows: one borderless window per screen that floats above every
// other window on every desktop, stays out of the taskbar and pager, never takes the keyboard when
// it appears and takes it only when asked. Frames are in shell coordinates: points, origin at the
// bottom-left of the primary screen, y up. Main thread only.

#include "core/Geometry/Geometry.hpp"

#include <QString>
#include <Qt>

#include <functional>
#include <memory>
#include <optional>

class QObject;
class QQuickItem;

namespace orvi {

// A key pressed in a panel, offered to the shell before the panel's content sees it.
struct PanelKeyPress {
    int key = 0; // a Qt::Key
    // The character the key types without modifiers ("c" for Ctrl+C, "5" for Ctrl+5), or empty.
    QString characters;
    Qt::KeyboardModifiers modifiers;
    friend bool operator==(const PanelKeyPress &, const PanelKeyPress &) = default;
};

// How the window system treats the window, read back for diagnostics.
struct PanelWindowTraits {
    std::optional<int> level; // the platform's numeric window level, where it has one
    bool onAllDesktops = false;
    bool keptAbove = false;
    bool skipsTaskbar = false;
    bool skipsPager = false;
    std::optional<bool> exposed; // drawn on screen now; absent when it cannot be told
    friend bool operator==(const PanelWindowTraits &, const PanelWindowTraits &) = default;
};

class PanelWindow {
public:
    virtual ~PanelWindow() = default;

    // The QML item drawn in the window, kept at the window's size. The caller keeps ownership.
    virtual void setContent(QQuickItem *item) = 0;

    // Moves and resizes at once, without animation.
    virtual void setFrame(const Rect &frame) = 0;
    // Where the window system has the window now.
    virtual Rect frame() const = 0;

    // Shows the window above everything without taking the keyboard.
    virtual void orderFront() = 0;
    virtual void orderOut() = 0;
    virtual bool isVisible() const = 0;

    // Fades the window's content to `alpha` (0...1) over `seconds` (0 = at once).
    virtual void setAlpha(double alpha, double seconds) = 0;
    // The alpha last asked for.
    virtual double alpha() const = 0;

    // Lets every pointer event through to what lies below.
    virtual void setIgnoresMouse(bool ignores) = 0;
    virtual bool ignoresMouse() const = 0;
    // A strip along the bottom edge, in points, that neither reports hover nor takes clicks.
    virtual void setInertBottomStrip(double points) = 0;
    virtual double inertBottomStrip() const = 0;

    // Takes the keyboard. The window gives it up again, raising onResignKey, once another window
    // takes it.
    virtual void makeKey() = 0;
    virtual bool isKey() const = 0;
    // Gives the keyboard up with no window named to take it: the window system hands it to the
    // window it deems next, the one that had it before (a Wayland window, which X11 cannot name).
    virtual void giveUpKey() = 0;
    // The pointer went where the window system does not follow it (onto a Wayland window, as the
    // compositor tells): an enter that comes before a move inside the window is not the pointer's.
    virtual void pointerLeftUnseen() = 0;
    // The object inside the window that has the keyboard focus, if any.
    virtual QObject *focusObject() const = 0;

    virtual PanelWindowTraits traits() const = 0;

    // The pointer came in, at the point (shell coordinates) its own event saw it.
    std::function<void(Point)> onEnter;
    std::function<void()> onExit;
    std::function<void()> onResignKey;
    // A button pressed inside the window, before its content sees the press.
    std::function<void()> onMouseDown;
    // Returns true when the key was used; false lets the window's content have it.
    std::function<bool(const PanelKeyPress &)> onKeyPress;
};

class PanelWindows {
public:
    virtual ~PanelWindows() = default;
    // A new window, hidden, with a zero frame.
    virtual std::unique_ptr<PanelWindow> create() = 0;
};

} // namespace orvi
