#pragma once

// A compositor the test drives: whether it answers, where it sees the pointer (over any window),
// and the areas watched now. Like KWin's script, a watch hears the pointer's side of its area when
// it starts and at each crossing after; nothing while the test has placed no pointer. Window moves
// are the test's to report; placements are recorded and answered at once.

#include "platform/CompositorScripting.hpp"

#include <QList>
#include <QString>

#include <map>
#include <optional>
#include <vector>

namespace orvi {

class SimCompositorScripting final : public CompositorScripting {
public:
    bool isAvailable() const override { return m_available; }
    Subscription watchPointer(const Rect &area, std::function<void(bool inside)> handler) override
    {
        const int id = ++m_nextId;
        m_watches[id] = {area, std::move(handler), std::nullopt};
        report(id);
        return Subscription([this, id] { m_watches.erase(id); });
    }

    Subscription watchWindowMoves(std::function<void(const CompositorWindowMove &)> handler) override
    {
        const int id = ++m_nextId;
        m_moveWatches[id] = std::move(handler);
        return Subscription([this, id] { m_moveWatches.erase(id); });
    }
    void placeWindow(const QString &window, const Rect &frame, std::function<void(bool)> done) override
    {
        placements.append({window, frame});
        done(placesWindows);
    }

    struct Placement {
        QString window;
        Rect frame;
        friend bool operator==(const Placement &, const Placement &) = default;
    };
    QList<Placement> placements;
    bool placesWindows = true;

    int moveWatchCount() const { return int(m_moveWatches.size()); }
    void reportMove(const CompositorWindowMove &move)
    {
        std::vector<std::function<void(const CompositorWindowMove &)>> handlers;
        for (const auto &[id, handler] : m_moveWatches)
            handlers.push_back(handler);
        for (const auto &handler : handlers)
            handler(move);
    }

    void setAvailable(bool available) { m_available = available; }
    void movePointer(Point location)
    {
        m_pointer = location;
        std::vector<int> ids;
        for (const auto &[id, watch] : m_watches)
            ids.push_back(id);
        for (int id : ids)
            report(id);
    }
    QList<Rect> watchedAreas() const
    {
        QList<Rect> areas;
        for (const auto &[id, watch] : m_watches)
            areas.append(watch.area);
        return areas;
    }

private:
    struct Watch {
        Rect area;
        std::function<void(bool)> handler;
        std::optional<bool> inside;
    };

    void report(int id)
    {
        const auto it = m_watches.find(id);
        if (it == m_watches.end())
            return;
        if (!m_pointer)
            return;
        const Rect &a = it->second.area;
        const Point p = *m_pointer;
        const bool inside = p.x >= a.minX() && p.x <= a.maxX() && p.y >= a.minY() && p.y <= a.maxY();
        if (it->second.inside == inside)
            return;
        it->second.inside = inside;
        const auto handler = it->second.handler;
        handler(inside);
    }

    bool m_available = true;
    std::optional<Point> m_pointer;
    int m_nextId = 0;
    std::map<int, Watch> m_watches;
    std::map<int, std::function<void(const CompositorWindowMove &)>> m_moveWatches;
};

} // namespace orvi
