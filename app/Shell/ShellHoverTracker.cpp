/*
 * Turns pointer events into pill clicks and hover entries and gates hover opening around window
 * drags. `zoneEvent` updates the entry tracker of every chosen zone before it decides, so entry
 * state stays current even while closed pills take no input; the first qualifying key in placement
 * order wins. Suppression is started, touched and ended by the drag hooks; while it is active a
 * self-rescheduling tick calls `expireIfNeeded`, so it can lift on its timeout with no further
 * pointer events. Delayed work goes through `later`, which holds a weak pointer to `m_self` and
 * does nothing once the tracker is destroyed.
 */
#include "app/Shell/ShellHoverTracker.hpp"

#include "app/Shell/ShellLog.hpp"

#include "app/Shell/OrviDisplayLog.hpp"
#include "app/Shell/ShellPlacement.hpp"
#include "core/Diagnostics/DiagnosticsLog.hpp"
#include "core/Shell/ScreenCoordinateConverter.hpp"
#include "core/Shell/ScreenLocator.hpp"

#include <cmath>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
// Seconds between suppression checks while a drag suppresses hover; a lapsed timeout is noticed at
// the next tick.
constexpr double kSuppressionTick = 1.0;
} // namespace

ShellHoverTracker::ShellHoverTracker(
    const ShellPlacement &placement, Clock &clock, MainQueue &mainQueue, EventMonitors &events)
    : m_placement(placement)
    , m_clock(clock)
    , m_mainQueue(mainQueue)
    , m_events(events)
    , m_self(std::make_shared<ShellHoverTracker *>(this))
{
}

ShellHoverTracker::~ShellHoverTracker()
{
    m_suppressionTimer.cancel();
}

// The closure captures a weak pointer to `m_self`; after the destructor drops it, `lock` fails and
// `fn` is skipped.
WorkItem ShellHoverTracker::later(double seconds, std::function<void(ShellHoverTracker &)> fn)
{
    return m_mainQueue.after(seconds, [weak = std::weak_ptr(m_self), fn = std::move(fn)] {
        if (const auto self = weak.lock())
            fn(**self);
    });
}

std::optional<ShellHoverTracker::ZoneHit> ShellHoverTracker::zoneEvent(
    const PointerEvent &event, bool opensOnHover, bool closedPillsTakeInput)
{
    const bool isClick = event.kind == PointerEventKind::leftMouseDown;
    const Point mouse = event.location;
    const double now = m_clock.uptime();
    // Read before `noteMouse`, so the comparison below can tell whether this very event cleared
    // the rearm flag.
    const bool neededRearm = m_suppression.needsRearm;
    if (!isClick)
        m_suppression.noteMouse(mouse, now);
    // True only on the one movement that rearmed hover; clicks never call `noteMouse`, so a click
    // never rearms.
    const bool justRearmed = neededRearm && !m_suppression.needsRearm;

    for (const QString &key : m_placement.orderedKeys()) {
        const auto z = m_placement.zone(key);
        if (!z)
            continue;
        const bool inside = z->contains(mouse);
        // `operator[]` adds a default tracker for a key seen first here; every zone is updated
        // before any filtering so entries are counted even while a panel is open.
        const bool entered = m_zoneTrackers[key].update(inside);
        const ScreenPanelController *c = m_placement.controller(key);
        if (!closedPillsTakeInput || !c || !c->isShown)
            continue;
        // A click inside a pill is reported whether or not hover opening is on, and before any
        // hover case.
        if (isClick && inside)
            return ZoneHit {key, true};
        QString source;
        // Only the event that crosses into the zone opens by hover; staying inside does not repeat
        // it.
        if (entered && opensOnHover) {
            m_suppression.noteFreshEntry(now);
            source = u"zona global do mouse"_s;
        } else if (justRearmed && inside && opensOnHover) {
            source = u"zona global (movimento após o arrasto)"_s;
        } else {
            continue;
        }
        // Stored with the event's own point, not a fresh reading of the pointer.
        record(key, source, mouse);
        return ZoneHit {key, false};
    }
    return std::nullopt;
}

void ShellHoverTracker::keepOnly(const QStringList &keys)
{
    // `keys()` returns a list, so removing entries inside the loop does not disturb the iteration.
    for (const QString &key : m_zoneTrackers.keys()) {
        if (!keys.contains(key))
            m_zoneTrackers.remove(key);
    }
}

void ShellHoverTracker::noteFreshEntry()
{
    m_suppression.noteFreshEntry(m_clock.uptime());
}

// Names the screen under the point from the placement's chosen screens, or "fora de qualquer tela"
// when it lies on none; the time is wall-clock, not uptime.
void ShellHoverTracker::record(const QString &key, const QString &source, Point mouse)
{
    const QList<ScreenInfo> &screens = m_placement.currentScreens();
    QList<Rect> frames;
    for (const ScreenInfo &screen : screens)
        frames.append(screen.frame);
    const auto index = ScreenLocator::index(mouse, frames);
    const QString name = index ? screens[*index].identity.name : u"fora de qualquer tela"_s;
    m_lastHovers.insert(key, {m_clock.now(), mouse, name, source});
}

// Coordinates are truncated toward zero: a point at 100.7 reads 100.
QString ShellHoverTracker::hoverText(const QString &key, double primaryHeight) const
{
    const auto it = m_lastHovers.constFind(key);
    if (it == m_lastHovers.constEnd())
        return u"nenhum hover registrado"_s;
    const Rect mouse = ScreenCoordinateConverter::cgRect({it->mouse.x, it->mouse.y, 0, 0}, primaryHeight);
    return it->time.toLocalTime().toString(u"HH:mm:ss"_s) + u" — mouse ("_s
        + QString::number(qint64(std::trunc(mouse.x))) + u", "_s
        + QString::number(qint64(std::trunc(mouse.y))) + u") na tela "_s + it->mouseScreenName + u", via "_s
        + it->source;
}

void ShellHoverTracker::windowDragBegan(const QString &reason)
{
    // Logs only when `begin` reports a start, so repeated drag notices add no lines.
    if (m_suppression.begin(m_clock.uptime())) {
        OrviDisplayLog::write(SystemLogLevel::info, u"hover suprimido: "_s + reason);
        ShellLog::write(u"hover suprimido ("_s + reason + u')');
    }
    // A tick already pending is kept, so repeated begins do not stack timers.
    if (!m_suppressionTimer.isValid())
        scheduleTick();
}

void ShellHoverTracker::windowDragEnded(const QString &reason)
{
    // An end with no suppression active does nothing, not even a log line.
    if (!m_suppression.isActive)
        return;
    // Passes the current pointer location along with the time.
    m_suppression.end(m_clock.uptime(), m_events.pointerLocation());
    m_suppressionTimer.cancel();
    m_suppressionTimer = {};
    OrviDisplayLog::write(SystemLogLevel::info, u"hover liberado (cooldown 0,3 s): "_s + reason);
    ShellLog::write(u"hover liberado ("_s + reason + u')');
}

void ShellHoverTracker::scheduleTick()
{
    // The handle is cleared first so a cancel inside `expireIfNeeded` acts on nothing; the tick
    // reschedules itself only while suppression stays active.
    m_suppressionTimer = later(kSuppressionTick, [](ShellHoverTracker &self) {
        self.m_suppressionTimer = {};
        self.expireIfNeeded(self.m_clock.uptime());
        if (self.m_suppression.isActive)
            self.scheduleTick();
    });
}

void ShellHoverTracker::windowDragActivity()
{
    m_suppression.touch(m_clock.uptime());
}

void ShellHoverTracker::expireIfNeeded(double now)
{
    // Returns early unless the suppression reports that it lapsed at this moment; only then are
    // the timer and log handled.
    if (!m_suppression.expireIfNeeded(now, m_events.pointerLocation()))
        return;
    m_suppressionTimer.cancel();
    m_suppressionTimer = {};
    OrviDisplayLog::write(
        SystemLogLevel::info, u"hover liberado: timeout de segurança (10 s sem eventos do arrasto)"_s);
    ShellLog::write(u"hover liberado (timeout de segurança)"_s);
}

bool ShellHoverTracker::hoverAllowed()
{
    // Expiry is checked first so a lapsed suppression cannot go on blocking hover between ticks.
    const double now = m_clock.uptime();
    expireIfNeeded(now);
    return m_suppression.allowsHover(now);
}

} // namespace orvi
