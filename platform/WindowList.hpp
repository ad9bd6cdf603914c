#pragma once

// The windows on screen as the window system lists them, front to back: who owns each, its layer,
// its bounds and whether it is full screen. Bounds use the list's own coordinates: points, origin
// at the top-left of the primary screen, y down.

#include "core/Geometry/Geometry.hpp"
#include "platform/Subscription.hpp"

#include <QString>

#include <vector>

namespace orvi {

struct ListedWindow {
    qint32 ownerPid = 0;
    QString ownerName;
    // 0 for ordinary application windows; higher for windows kept above them, lower below.
    int layer = 0;
    Rect bounds;
    bool isFullScreen = false;
    friend bool operator==(const ListedWindow &, const ListedWindow &) = default;
};

class WindowList {
public:
    virtual ~WindowList() = default;
    // Windows on the current desktop, shown and not minimized, front to back; desktop
    // backgrounds are left out. Empty when the list cannot be read.
    virtual std::vector<ListedWindow> onScreenWindows() const = 0;
    // Whether the system has an overview mode that covers the screens with its own windows.
    virtual bool hasOverviewMode() const = 0;
    // The areas that full-screen windows the list cannot show cover (Wayland windows, where the
    // compositor tells: sway), whichever application is in front; empty elsewhere.
    virtual std::vector<Rect> compositorFullScreenAreas() const { return {}; }

    // Whether onChanged is ever called; where it is not, a watcher must read the list again
    // from time to time.
    virtual bool announcesChanges() const = 0;
    // Called, once per burst of changes, when another window may have come to the front, windows
    // came or went, the front window changed its state (full screen) or its size, or the
    // compositor's full-screen areas changed.
    [[nodiscard]] Subscription onChanged(std::function<void()> fn)
    {
        return m_changed.subscribe(std::move(fn));
    }

protected:
    Notifier<> m_changed;
};

} // namespace orvi
