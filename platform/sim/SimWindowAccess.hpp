/*
 * Hit-tests a point against the windows in list order, front to back. Writes move a window, may
 * snap it back to a fixed spot, and change its size unless it refuses. Each write reports position
 * and size success separately, and setFrame and apply each record the frames they are given.
 */
#pragma once

// Windows of other applications that exist only in memory, front to back: each with its owner,
// frame and title-bar height, and what it does when written (refuse a size, jump back, hide its
// position). Every write is recorded.

#include "platform/WindowAccess.hpp"

#include <QList>

namespace orvi {

struct SimWindow {
    SplitWindowHandle handle = 0;
    qint32 pid = 0;
    Rect frame; // window coordinates
    double titleHeight = 24;
    bool refusesSize = false;
    // After each position write, the window puts itself back here.
    std::optional<Point> snapsBackTo;
    bool positionReadable = true;
    bool sizeReadable = true;
};

class SimWindowAccess final : public WindowAccess {
public:
    SplitWindowProbe probe(Point point, qint32 ownPid) override
    {
        ++probes;
        // The first window containing the point wins, with right and bottom edges excluded; a hit
        // on one of Orvi's own windows stops the search with a reason and no handle.
        for (const SimWindow &w : windows) {
            const Rect f = w.frame;
            if (!(point.x >= f.x && point.x < f.x + f.width && point.y >= f.y && point.y < f.y + f.height))
                continue;
            if (w.pid == ownPid)
                return {std::nullopt, std::nullopt, ownPid, std::nullopt,
                    QStringLiteral("elemento do próprio Orvi")};
            // Points within titleHeight of the top report the title-bar role, so with y 100 and
            // height 24, y 123 is on the title bar and y 124 is not.
            const std::optional<QString> role = point.y < f.y + w.titleHeight
                ? std::optional<QString>(QStringLiteral("AXTitleBar"))
                : std::nullopt;
            return {w.handle, role, w.pid, w.positionReadable ? std::optional(f.origin()) : std::nullopt, {}};
        }
        return {std::nullopt, std::nullopt, 0, std::nullopt, QStringLiteral("nenhuma janela no ponto")};
    }
    std::optional<Point> position(SplitWindowHandle handle) override
    {
        const SimWindow *w = find(handle);
        return w && w->positionReadable ? std::optional(w->frame.origin()) : std::nullopt;
    }
    std::optional<Size> size(SplitWindowHandle handle) override
    {
        const SimWindow *w = find(handle);
        return w && w->sizeReadable ? std::optional(w->frame.size()) : std::nullopt;
    }
    WindowFrameWrite setFrame(SplitWindowHandle handle, const Rect &frame) override
    {
        frameWrites.append(frame);
        return write(handle, frame);
    }
    bool apply(SplitWindowHandle handle, const Rect &frame) override
    {
        applied.append(frame);
        const WindowFrameWrite result = write(handle, frame);
        // Succeeds only when both position and size were written.
        return result.position && result.size;
    }

    SimWindow *find(SplitWindowHandle handle)
    {
        for (SimWindow &w : windows)
            if (w.handle == handle)
                return &w;
        return nullptr;
    }

    // List order is stacking order, so probe reports the frontmost match.
    QList<SimWindow> windows;
    int probes = 0;
    QList<Rect> frameWrites;
    QList<Rect> applied;

private:
    WindowFrameWrite write(SplitWindowHandle handle, const Rect &frame)
    {
        SimWindow *w = find(handle);
        // An unknown handle changes nothing and returns the default result.
        if (!w)
            return {};
        w->frame.x = frame.x;
        w->frame.y = frame.y;
        // The position write still reports success after a snap-back: with snapsBackTo (0,0),
        // writing x 100 leaves x at 0.
        if (w->snapsBackTo) {
            w->frame.x = w->snapsBackTo->x;
            w->frame.y = w->snapsBackTo->y;
        }
        if (!w->refusesSize) {
            w->frame.width = frame.width;
            w->frame.height = frame.height;
        }
        return {true, !w->refusesSize};
    }
};

} // namespace orvi
