/*
 * Moves a dropped window onto its target through window access on the worker, either in one write
 * or as an eased animation driven by a main-queue timer ticking snapFPS times a second. m_window
 * marks a snap in progress. snap and animate call finishNow first, so only one snap runs at a
 * time. finishNow and stop both clear m_window, the first after queueing the final write. Worker
 * jobs go through SplitWork::run with m_alive, and timer callbacks check a weak copy of it.
 */
#include "app/Split/SplitSnapper.hpp"

#include "app/Split/SplitScreenController.hpp"
#include "app/Split/SplitWork.hpp"
#include "core/Split/OrviSplitGeometry.hpp"
#include "core/Split/OrviSplitMotion.hpp"
#include "platform/Clock.hpp"

#include <cmath>

using namespace Qt::StringLiterals;

namespace orvi {

SplitSnapper::SplitSnapper(const SplitServices &services)
    : m_services(services)
{
}

SplitSnapper::~SplitSnapper()
{
    m_timer.cancel();
}

void SplitSnapper::snap(SplitWindowHandle window, const Rect &target)
{
    finishNow();
    const bool reduce = m_services.reduceMotion && m_services.reduceMotion();
    struct Start {
        std::optional<Rect> current;
        bool written = false;
    };
    SplitWork::run<Start>(
        m_services.worker, m_services.mainQueue, m_services.access, m_alive,
        [window, target, reduce](WindowAccess &access) {
            // With reduced motion the reads are skipped and the target is written at once; a
            // failed position or size read falls back to that same single write.
            if (!reduce) {
                const std::optional<Point> position = access.position(window);
                const std::optional<Size> size = access.size(window);
                if (position && size)
                    return Start {Rect::fromPointSize(*position, *size), false};
            }
            return Start {std::nullopt, access.apply(window, target)};
        },
        [this, window, target, reduce](Start start) {
            // Only a start read from the window animates; the single-write case just logs the
            // result.
            if (start.current) {
                animate(window, *start.current, target);
                return;
            }
            SplitWork::log(m_services.systemLog, SplitLogLevel::normal,
                u"encaixe de uma vez (reduzir movimento="_s + SplitWork::flag(reduce)
                    + u"): AX setAttribute ok="_s + SplitWork::flag(start.written));
        });
}

void SplitSnapper::placeThroughCompositor(const QString &window, const Rect &target)
{
    // Needs a compositor in the services; the controller calls this only when one is set.
    m_services.compositor->placeWindow(window, target, [this, alive = std::weak_ptr(m_alive)](bool placed) {
        if (alive.lock())
            SplitWork::log(m_services.systemLog, SplitLogLevel::normal,
                u"encaixe pelo compositor, de uma vez: ok="_s + SplitWork::flag(placed));
    });
}

void SplitSnapper::animate(SplitWindowHandle window, const Rect &from, const Rect &to)
{
    finishNow();
    m_window = window;
    m_from = from;
    m_target = to;
    // Progress is measured on the uptime clock from this moment.
    m_start = m_services.clock.uptime();
    scheduleTick();
}

void SplitSnapper::scheduleTick()
{
    // At 60 frames a second the interval is 1/60 s, about 16.7 ms.
    m_timer
        = m_services.mainQueue.after(1.0 / OrviSplitMotion::snapFPS, [this, alive = std::weak_ptr(m_alive)] {
              if (alive.lock())
                  tick();
          });
}

void SplitSnapper::tick()
{
    m_timer = {};
    if (!m_window)
        return;
    // Elapsed time over the duration: half the duration gives 0.5, which easeOut reshapes before
    // interpolating; at 1 or beyond, finishNow writes the exact target.
    const double progress = (m_services.clock.uptime() - m_start) / OrviSplitMotion::snapDuration;
    if (progress >= 1) {
        finishNow();
        return;
    }
    // One write at a time: while the previous frame is still on the worker, this tick only
    // reschedules, so a slow application drops frames instead of queueing them.
    if (!m_writeInFlight) {
        m_writeInFlight = true;
        const Rect frame
            = OrviSplitGeometry::interpolate(m_from, m_target, OrviSplitGeometry::easeOut(progress));
        struct Step {
            WindowFrameWrite written;
            bool resists = false;
        };
        SplitWork::run<Step>(
            m_services.worker, m_services.mainQueue, m_services.access, m_alive,
            [window = *m_window, frame](WindowAccess &access) {
                const WindowFrameWrite written = access.setFrame(window, frame);
                // A refused position or size write counts as resisting.
                if (!written.position || !written.size)
                    return Step {written, true};
                const std::optional<Point> at = access.position(window);
                // The read-back origin landing farther than snapTolerance from the written one
                // also counts as resisting; a failed read does not.
                const bool away
                    = at && std::hypot(at->x - frame.x, at->y - frame.y) > OrviSplitMotion::snapTolerance;
                return Step {written, away};
            },
            [this](Step step) {
                m_writeInFlight = false;
                // Nothing more to do if the snap was finished or stopped while the write ran.
                if (!step.resists || !m_window)
                    return;
                SplitWork::log(m_services.systemLog, SplitLogLevel::normal,
                    u"encaixe: app resistindo (set pos="_s + SplitWork::flag(step.written.position)
                        + u" tam="_s + SplitWork::flag(step.written.size) + u"); aplicando de uma vez"_s);
                finishNow();
            });
    }
    // Rescheduled on every tick while running, whether or not a frame was sent.
    scheduleTick();
}

void SplitSnapper::finishNow()
{
    m_timer.cancel();
    m_timer = {};
    if (!m_window)
        return;
    const SplitWindowHandle window = *m_window;
    const Rect target = m_target;
    // isRunning turns false from here, though the final write is still on the worker.
    m_window.reset();
    SplitWork::run<std::pair<bool, std::optional<Point>>>(
        m_services.worker, m_services.mainQueue, m_services.access, m_alive,
        [window, target](WindowAccess &access) {
            const bool written = access.apply(window, target);
            return std::pair(written, access.position(window));
        },
        [this](std::pair<bool, std::optional<Point>> result) {
            // The read position is a coordinate: debug level.
            SplitWork::log(m_services.systemLog, SplitLogLevel::debug,
                u"encaixe final: AX setAttribute ok="_s + SplitWork::flag(result.first) + u"; posição lida="_s
                    + SplitDragMachine::pointText(result.second));
        });
}

void SplitSnapper::stop()
{
    // The window stays at whatever frame the last write gave it.
    m_timer.cancel();
    m_timer = {};
    m_window.reset();
}

} // namespace orvi
