#pragma once

// Where the mouse meets the pills: entries into each screen's activation zone, the hover
// suppression around split-screen window drags, and the last hover of each screen for the
// diagnostics. Main thread only.

#include "core/Shell/OrviHoverSuppression.hpp"
#include "core/Shell/ZoneEntryTracker.hpp"
#include "platform/Clock.hpp"
#include "platform/EventMonitors.hpp"
#include "platform/MainQueue.hpp"

#include <QDateTime>
#include <QHash>
#include <QStringList>
#include <memory>
#include <optional>

namespace orvi {

class ShellPlacement;

struct HoverRecord {
    QDateTime time;
    Point mouse;
    QString mouseScreenName;
    QString source;
};

class ShellHoverTracker {
public:
    // A zone event that asks for the panel: a click on a pill, or a hover entry to open it by.
    struct ZoneHit {
        QString key;
        bool isClick = false;
    };

    ShellHoverTracker(
        const ShellPlacement &placement, Clock &clock, MainQueue &mainQueue, EventMonitors &events);
    ~ShellHoverTracker();
    ShellHoverTracker(const ShellHoverTracker &) = delete;
    ShellHoverTracker &operator=(const ShellHoverTracker &) = delete;

    // `closedPillsTakeInput` is false while a panel is open: then only the entry state is kept.
    std::optional<ZoneHit> zoneEvent(const PointerEvent &event, bool opensOnHover, bool closedPillsTakeInput);
    // Zones of screens that are no longer chosen forget the mouse.
    void keepOnly(const QStringList &keys);

    void noteFreshEntry();
    // A hover of the screen `key`'s pill, with the point its own event saw the pointer at: a later
    // reading may be elsewhere (XWayland keeps a point the compositor's pointer has left).
    void record(const QString &key, const QString &source, Point mouse);
    // The last hover, the pointer in the desktop's coordinates (from the top-left of the primary
    // screen, `primaryHeight` high, y down).
    QString hoverText(const QString &key, double primaryHeight) const;

    void windowDragBegan(const QString &reason);
    void windowDragEnded(const QString &reason);
    void windowDragActivity();
    void expireIfNeeded(double now);
    bool hoverAllowed();

private:
    void scheduleTick();
    WorkItem later(double seconds, std::function<void(ShellHoverTracker &)> fn);

    const ShellPlacement &m_placement;
    Clock &m_clock;
    MainQueue &m_mainQueue;
    EventMonitors &m_events;
    QHash<QString, ZoneEntryTracker> m_zoneTrackers;
    QHash<QString, HoverRecord> m_lastHovers;
    OrviHoverSuppression m_suppression {0.3, 10.0, 3.0};
    WorkItem m_suppressionTimer;
    std::shared_ptr<ShellHoverTracker *> m_self;
};

} // namespace orvi
