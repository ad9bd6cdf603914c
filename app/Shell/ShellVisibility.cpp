/*
 * Decides which pills are ordered in or out from the user's hide flag, the set of screens whose
 * front application is full screen, and one panel that may be forced open. refreshFullScreen
 * recomputes that set and reports whether it changed, so a caller can re-run order only on a
 * change. Turning monitoring off stops the monitor and empties the set, so no screen stays hidden
 * by an old reading.
 */
#include "app/Shell/ShellVisibility.hpp"

#include "app/Shell/ShellPlacement.hpp"
#include "core/Diagnostics/DiagnosticsLog.hpp"
#include "core/Shell/PanelBehavior.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

ShellVisibility::ShellVisibility(const Services &services)
    : m_fullScreen(services.windowList, services.workspace, services.screens, services.mainQueue)
    , m_missionControl(
          services.windowList, services.workspace, services.mainQueue, services.clock, services.overview)
{
}

bool ShellVisibility::refreshFullScreen(const ShellPreferences &prefs, const ShellPlacement &placement)
{
    // With the preference off, nothing is read and false is returned; the kept set stays as it
    // was.
    if (!prefs.hideInFullScreen)
        return false;
    const QSet<QString> keys
        = m_fullScreen.fullScreenKeys(placement.currentScreens(), placement.orderedKeys());
    // An equal set is not a change: nothing is logged and false is returned, so the caller can
    // skip reordering.
    if (keys == m_fullScreenKeys)
        return false;
    m_fullScreenKeys = keys;
    OrviLog::shared().log(u"casca"_s, u"telas em tela cheia: "_s + QString::number(keys.size()));
    return true;
}

void ShellVisibility::setFullScreenMonitoring(bool on)
{
    if (on) {
        m_fullScreen.start();
        return;
    }
    m_fullScreen.stop();
    m_fullScreenKeys.clear();
}

bool ShellVisibility::order(
    const ShellPlacement &placement, const ShellPreferences &prefs, const std::optional<QString> &forcedKey)
{
    bool anyShown = false;
    for (auto &[key, c] : placement.controllers()) {
        const bool visible = PanelBehavior::isShellVisible(
            prefs.hideInFullScreen, m_fullScreenKeys.contains(key), m_userHidden, forcedKey == key);
        // A window is touched only when its visibility changes, so repeated calls with the same
        // inputs order nothing. On showing, the frame is applied again after orderFront and the
        // state is marked presented.
        if (visible != c->isShown) {
            c->isShown = visible;
            if (visible) {
                c->panel().window().orderFront();
                c->setPanelFrame(c->currentWindowFrame());
                c->state().setPresented(true);
            } else {
                c->panel().window().orderOut();
            }
        }
        // Pills that were already shown count as well as pills shown just now.
        anyShown = anyShown || c->isShown;
    }
    return anyShown;
}

} // namespace orvi
