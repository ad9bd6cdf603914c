/*
 * Drives the tray window through show, hide and closeNow, keeping its SplitTrayModel in step. The
 * panel and its content are made on the first show and kept afterwards. Opening is posted to the
 * main queue, and a token raised by every show, hide and closeNow drops stale openings. Hiding
 * closes the model, then orders the panel out after a delay long enough for the closing to run.
 * Deferred work captures a weak pointer to m_alive so it does nothing once the presenter is gone.
 */
#include "app/Split/SplitTrayPresenter.hpp"

#include "app/Split/SplitScreenController.hpp"
#include "app/Split/SplitWork.hpp"
#include "platform/PanelWindows.hpp"

#include <QQuickItem>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
// The tray is ordered out once its closing has run.
constexpr double kHideDelay = 0.26;
// Shorter wait used when reduced motion is on.
constexpr double kReducedHideDelay = 0.19;
} // namespace

SplitTrayPresenter::SplitTrayPresenter(const SplitServices &services)
    : m_services(services)
{
}

SplitTrayPresenter::~SplitTrayPresenter()
{
    // Pending order-out is cancelled and the panel released before the content item is deleted.
    m_hideWork.cancel();
    m_panel.reset();
    delete m_content;
}

bool SplitTrayPresenter::isVisible() const
{
    return m_panel && m_panel->isVisible();
}

void SplitTrayPresenter::show(
    const SplitScreenSpot &spot, const Rect &tray, const std::optional<SplitTrayAppearance> &look)
{
    // Any pending order-out from an earlier hide is dropped so it cannot hide the tray just shown.
    m_hideWork.cancel();
    m_hideWork = {};
    // Lazy creation: the window ignores the mouse, and content is set only when the factory exists
    // and returns an item.
    if (!m_panel) {
        m_panel = m_services.windows.create();
        m_panel->setIgnoresMouse(true);
        if (m_services.makeTrayContent) {
            m_content = m_services.makeTrayContent(m_model);
            if (m_content)
                m_panel->setContent(m_content);
        }
    }
    m_model.setAnchorSize({spot.anchor.width, spot.anchor.height});
    if (look && m_model.setAppearance(*look)) {
        SplitWork::log(m_services.systemLog, SplitLogLevel::debug,
            u"painel: modo="_s + ShellStyles::rawValue(look->style) + u" fundo="_s
                + SurfaceStylePreferences::rawValue(look->surfaceStyle));
    }
    m_model.setHovered(std::nullopt);
    m_model.setReduceMotion(m_services.reduceMotion && m_services.reduceMotion());
    // Already visible: the frame moves and the open state is left alone, so no closing animation
    // plays.
    if (m_panel->isVisible()) {
        m_panel->setFrame(tray);
    } else {
        // Closed before ordering front so the posted opening below has a change to animate.
        m_model.setOpen(false);
        m_panel->setFrame(tray);
        m_panel->orderFront();
    }
    // A hide or another show before the post runs raises the token, so this opening is skipped.
    const quint64 token = ++m_showToken;
    m_services.mainQueue.post([this, alive = std::weak_ptr(m_alive), token] {
        if (alive.lock() && token == m_showToken)
            m_model.setOpen(true);
    });
}

void SplitTrayPresenter::hide()
{
    // A show whose opening has not run yet must not open after this.
    ++m_showToken;
    if (!isVisible())
        return;
    if (!m_model.isOpen()) {
        // Shown but never opened: nothing to animate, and no closing is on its way.
        if (m_hideWork.isCancelled())
            m_panel->orderOut();
        return;
    }
    m_model.setOpen(false);
    m_model.setHovered(std::nullopt);
    // Delay picked to match the closing animation's length for the motion setting.
    const double delay = m_model.reduceMotion() ? kReducedHideDelay : kHideDelay;
    // Also skips ordering out if the model was opened again before the delay ran out.
    m_hideWork = m_services.mainQueue.after(delay, [this, alive = std::weak_ptr(m_alive)] {
        if (alive.lock() && !m_model.isOpen() && m_panel)
            m_panel->orderOut();
    });
}

void SplitTrayPresenter::closeNow()
{
    // Drops any opening still queued by show.
    ++m_showToken;
    m_hideWork.cancel();
    m_hideWork = {};
    m_model.setOpen(false);
    m_model.setHovered(std::nullopt);
    // Ordered out at once, with no closing animation waited for.
    if (m_panel)
        m_panel->orderOut();
}

} // namespace orvi
