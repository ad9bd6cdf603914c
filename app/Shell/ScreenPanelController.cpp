/*
 * Drives one screen's panel window and the view state it draws. The constructor builds the state,
 * the window and the content item, and forwards window and panel events to the controller's public
 * callbacks. apply takes new geometry and preferences and sizes the window; when a shown,
 * collapsed pill changes size, the window first covers both the old and the new frames.
 * setExpanded and prepareExpandedContent step the view state through opening and closing. Delayed
 * steps go through later, which holds only a weak reference to m_self, and each step checks
 * m_frameToken or m_motionToken so that a newer resize, open or close voids it.
 */
#include "app/Shell/ScreenPanelController.hpp"

#include "app/Shell/OrviMainThread.hpp"

#include "core/Layout/OrviTolpaMetrics.hpp"
#include "core/Shell/OrviMissionControl.hpp"
#include "core/Shell/PanelMotionTiming.hpp"

#include <QQuickItem>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
// Seconds that prepareExpandedContent keeps premounted content before dropping it when no open
// follows.
constexpr double kPremountHold = 0.8;

// Bounding box of two rects, where an empty rect counts as absent. For example, {0,0,10,5} and
// {5,0,20,5} give minX 0 and maxX 25, so the result is {0,0,25,5}.
Rect unite(const Rect &a, const Rect &b)
{
    if (a.isEmpty())
        return b;
    if (b.isEmpty())
        return a;
    const double minX = std::min(a.minX(), b.minX());
    const double minY = std::min(a.minY(), b.minY());
    return {minX, minY, std::max(a.maxX(), b.maxX()) - minX, std::max(a.maxY(), b.maxY()) - minY};
}

// Passes the lowest double as the third argument of OrviTolpaMetrics::collapsedWindowFrame, for
// both the stored frame and the frames that apply compares.
Rect windowFrameOf(const Rect &capsule, double pawExtra)
{
    return OrviTolpaMetrics::collapsedWindowFrame(capsule, pawExtra, std::numeric_limits<double>::lowest());
}
} // namespace

// m_self exists so that later and the reposts in setPanelFrame and apply can hold weak references,
// which expire once the controller is destroyed.
ScreenPanelController::ScreenPanelController(
    QString screenKey, const Services &services, IslandActivityModel *island)
    : m_screenKey(std::move(screenKey))
    , m_services(services)
    , m_state(std::make_unique<ScreenContentState>())
    , m_panel(std::make_unique<OrviPanel>(services.windows.create()))
    , m_self(std::make_shared<ScreenPanelController *>(this))
{
    m_state->setIsland(island);
    // Without a factory, or when it returns null, the panel has no content. A built item is
    // parented to m_state, so it lives as long as the state.
    if (m_services.makeContent) {
        if (QQuickItem *item = m_services.makeContent(*m_state)) {
            item->setParent(m_state.get());
            m_panel->setContent(item);
        }
    }
    PanelWindow &window = m_panel->window();
    // Each lambda checks its public callback when it fires, so callers may set or clear those
    // callbacks at any time after construction.
    window.onEnter = [this](Point point) {
        if (onMouseEntered)
            onMouseEntered(point);
    };
    window.onExit = [this] {
        if (onMouseExited)
            onMouseExited();
    };
    window.onMouseDown = [this] {
        if (onMousePressed)
            onMousePressed();
    };
    m_panel->onCommandDigit = [this](int digit) {
        if (onDigit)
            onDigit(digit);
    };
    m_panel->onTabStep = [this](bool forward) {
        if (onTabStep)
            onTabStep(forward);
    };
    m_panel->onEscape = [this] {
        if (onEscape)
            onEscape();
    };
    m_panel->onResignKey = [this] {
        if (onResignKey)
            onResignKey();
    };
}

ScreenPanelController::~ScreenPanelController()
{
    // The window's callbacks capture this, so they are cleared first. The content item, whose
    // parent is m_state, is detached before the panel is released.
    PanelWindow &window = m_panel->window();
    window.onEnter = nullptr;
    window.onExit = nullptr;
    window.onMouseDown = nullptr;
    m_panel->setContent(nullptr);
    m_panel.reset();
}

void ScreenPanelController::later(double seconds, std::function<void(ScreenPanelController &)> step)
{
    // The step runs on the main queue only if m_self is still alive when the delay ends. Once the
    // controller is destroyed, lock fails and the step is dropped.
    m_services.mainQueue.after(seconds, [weak = std::weak_ptr(m_self), step = std::move(step)] {
        if (const auto self = weak.lock())
            step(**self);
    });
}

Rect ScreenPanelController::collapsedWindowFrame() const
{
    return windowFrameOf(m_collapsedFrame, m_pawExtra);
}

Rect ScreenPanelController::currentWindowFrame() const
{
    return m_isExpanded ? m_expandedFrame : collapsedWindowFrame();
}

void ScreenPanelController::setPanelFrame(const Rect &frame)
{
    // Off the main thread, the call is reposted with a copy of the frame, and the window is left
    // unchanged until the repost runs.
    if (!OrviMainThread::check(u"ScreenPanelController.setPanelFrame"_s)) {
        m_services.mainQueue.post([weak = std::weak_ptr(m_self), frame] {
            if (const auto self = weak.lock())
                (*self)->setPanelFrame(frame);
        });
        return;
    }
    m_panel->window().setFrame(frame);
    // The inert strip depends on the window height, so it is recomputed after every frame change.
    syncInertStrip();
}

void ScreenPanelController::apply(const PanelGeometry::Frames &frames, ShellStyle style, double topInset,
    const ShellPreferences &preferences, const QList<IslandSegment> &islandSegments,
    const OrviTolpaLayout &tolpa)
{
    if (!OrviMainThread::check(u"ScreenPanelController.apply"_s)) {
        m_services.mainQueue.post(
            [weak = std::weak_ptr(m_self), frames, style, topInset, preferences, islandSegments, tolpa] {
                if (const auto self = weak.lock())
                    (*self)->apply(frames, style, topInset, preferences, islandSegments, tolpa);
            });
        return;
    }
    // Read before the members below are overwritten, so that the old and new window frames can be
    // compared.
    const Rect oldWindowFrame = collapsedWindowFrame();
    const ShellStyle oldStyle = m_state->style();
    const bool reduced = reduceMotion();
    // The paw allowance applies only to the pill style; every other style uses 0.
    const double newPawExtra = style == ShellStyle::pill ? tolpa.windowExtraBottom() : 0;
    const Rect newWindowFrame = windowFrameOf(frames.collapsed, newPawExtra);
    // The first apply never counts, because the old frame is still empty, and differences of 0.5
    // or less are ignored. For example, 200x32 to 200.4x32 is no change, while 200x32 to 240x32 is
    // a change.
    const bool sizeChanged = !oldWindowFrame.isEmpty()
        && (std::abs(oldWindowFrame.width - newWindowFrame.width) > 0.5
            || std::abs(oldWindowFrame.height - newWindowFrame.height) > 0.5);
    // Animated only after a previous apply, while shown and collapsed, with the same style, a real
    // size change and motion not reduced. In every other case the window takes its new frame at
    // once.
    const bool animatedResize
        = m_hasApplied && isShown && !m_isExpanded && style == oldStyle && sizeChanged && !reduced;

    m_collapsedFrame = frames.collapsed;
    m_pawExtra = newPawExtra;
    m_expandedFrame = frames.expanded;
    m_state->setStyle(style);
    updateShadow();
    m_state->setTopInset(topInset);
    m_state->setOpacity(preferences.backgroundOpacity);
    // The views fade the surfaces themselves when the values change after the first apply.
    m_state->setSurfaceStyle(preferences.surfaceStyle);
    m_state->setClosedSurface(preferences.closedSurface);
    m_state->setPanelWidth(preferences.panelWidth);
    m_state->setExpandedSize(frames.expanded.size());
    m_hasApplied = true;

    if (animatedResize) {
        // A new frame token voids any shrink still pending from an earlier resize or close.
        const quint64 token = ++m_frameToken;
        // Both the old and the new pill fit while the views animate between them.
        setPanelFrame(unite(oldWindowFrame, newWindowFrame));
        m_state->setIslandSegments(islandSegments);
        m_state->setTolpa(tolpa);
        m_state->setCollapsedSize(frames.collapsed.size());
        later(PanelMotionTiming::resizeWindowDelay(), [token](ScreenPanelController &self) {
            // Skipped when a newer resize or close took the token, or when the panel opened
            // meanwhile; otherwise the window shrinks to the new collapsed frame.
            if (self.m_frameToken != token || self.m_isExpanded)
                return;
            self.setPanelFrame(self.collapsedWindowFrame());
            self.acceptMouseAgain();
        });
    } else {
        m_state->setIslandSegments(islandSegments);
        m_state->setTolpa(tolpa);
        m_state->setCollapsedSize(frames.collapsed.size());
        setPanelFrame(currentWindowFrame());
    }
}

void ScreenPanelController::acceptMouseAgain()
{
    m_wantsIgnoreMouse = false;
    // Mouse handling comes back only if Mission Control is not hiding the panel.
    m_panel->window().setIgnoresMouse(m_isMissionControlHidden);
}

void ScreenPanelController::setExpanded(bool expanded)
{
    m_isExpanded = expanded;
    updateShadow();
    // The frame token voids pending window shrinks; the motion token voids pending content and
    // compact visibility steps from earlier opens and closes.
    const quint64 frameToken = ++m_frameToken;
    const quint64 motion = ++m_motionToken;
    const bool reduced = reduceMotion();

    if (expanded) {
        acceptMouseAgain();
        // The window takes its full size at once; the shape grows inside it.
        setPanelFrame(m_expandedFrame);
        m_state->setContentMounted(true);
        m_state->setCompactVisible(false);
        m_state->setExpanded(true);
        // With reduced motion, the content shows at once instead of after the enter delay.
        if (reduced) {
            m_state->setContentVisible(true);
            return;
        }
        // Shows the content only if no later open or close happened and the panel is still
        // expanded.
        later(PanelMotionTiming::contentEnterDelay(false), [motion](ScreenPanelController &self) {
            if (self.m_motionToken == motion && self.m_isExpanded)
                self.m_state->setContentVisible(true);
        });
        return;
    }

    // A menu left open would go on drawing over the closed pill.
    m_panel->closePopups();
    m_state->setContentVisible(false);
    m_state->setExpanded(false);
    // Clicks during the shrink go to whatever lies below.
    m_wantsIgnoreMouse = true;
    m_panel->window().setIgnoresMouse(true);
    // Three delayed steps finish the close: the compact pill shows again, the content unmounts,
    // and the window shrinks to the collapsed frame and takes the mouse back. A reopen, or a newer
    // token, skips each one.
    later(PanelMotionTiming::compactEnterDelay(reduced), [motion](ScreenPanelController &self) {
        if (self.m_motionToken == motion && !self.m_isExpanded)
            self.m_state->setCompactVisible(true);
    });
    later(PanelMotionTiming::contentUnmountDelay, [motion](ScreenPanelController &self) {
        if (self.m_motionToken == motion && !self.m_isExpanded)
            self.m_state->setContentMounted(false);
    });
    later(PanelMotionTiming::windowSettleDelay(PanelMotionTiming::closeResponse, reduced),
        [frameToken](ScreenPanelController &self) {
            if (self.m_frameToken != frameToken || self.m_isExpanded)
                return;
            self.setPanelFrame(self.collapsedWindowFrame());
            self.acceptMouseAgain();
        });
}

void ScreenPanelController::prepareExpandedContent()
{
    // Does nothing while open or when content is already mounted.
    if (m_isExpanded || m_state->contentMounted())
        return;
    m_state->setContentMounted(true);
    // The current motion token is read without incrementing it, so any setExpanded in between
    // keeps the content mounted. The drop is also skipped if the state already reports expanded.
    const quint64 motion = m_motionToken;
    later(kPremountHold, [motion](ScreenPanelController &self) {
        if (self.m_motionToken == motion && !self.m_isExpanded && !self.m_state->expanded())
            self.m_state->setContentMounted(false);
    });
}

void ScreenPanelController::setMissionControlHidden(bool hidden, bool animated)
{
    // Repeated calls with the same value change nothing.
    if (hidden == m_isMissionControlHidden)
        return;
    m_isMissionControlHidden = hidden;
    // The window keeps ignoring the mouse while a close shrink wants it to, even when Mission
    // Control shows the panel again.
    m_panel->window().setIgnoresMouse(hidden || m_wantsIgnoreMouse);
    // Fades only when animated, motion is not reduced and the window is shown; otherwise the
    // duration is 0.
    const double seconds = animated && !reduceMotion() && isShown ? OrviMissionControl::fadeDuration : 0;
    m_panel->window().setAlpha(hidden ? 0 : 1, seconds);
}

void ScreenPanelController::reassert()
{
    setPanelFrame(currentWindowFrame());
    if (isShown)
        m_panel->window().orderFront();
    updateShadow();
}

bool ScreenPanelController::panelIsInside(const Rect &screenFrame) const
{
    const Rect f = m_panel->window().frame();
    // One point of tolerance on each edge. For a screen spanning x 0 to 1920, a window maxX of
    // 1920.8 is inside, but 1921.5 is not.
    return f.minX() >= screenFrame.minX() - 1 && f.maxX() <= screenFrame.maxX() + 1
        && f.minY() >= screenFrame.minY() - 1 && f.maxY() <= screenFrame.maxY() + 1;
}

QString ScreenPanelController::describe(const PanelWindowTraits &traits)
{
    // The window states the panel asked the window manager for.
    QStringList names;
    if (traits.onAllDesktops)
        names << u"todas as áreas de trabalho"_s;
    if (traits.keptAbove)
        names << u"sempre acima"_s;
    if (traits.skipsPager)
        names << u"fora do pager"_s;
    if (traits.skipsTaskbar)
        names << u"fora da barra de tarefas"_s;
    // Names are joined with '+'. For example, keptAbove plus skipsTaskbar gives "sempre acima+fora
    // da barra de tarefas".
    return names.isEmpty() ? u"nenhum"_s : names.join(u'+');
}

void ScreenPanelController::syncInertStrip()
{
    const double strip = OrviTolpaMetrics::inertBottomStrip(
        m_panel->window().frame().height, m_collapsedFrame.height, m_pawExtra);
    // The window is written only when the strip moves by more than 0.01.
    if (std::abs(strip - m_panel->window().inertBottomStrip()) > 0.01)
        m_panel->window().setInertBottomStrip(strip);
}

void ScreenPanelController::updateShadow()
{
    // Only an expanded pill has a shadow.
    m_hasShadow = m_state->style() == ShellStyle::pill && m_isExpanded;
}

} // namespace orvi
