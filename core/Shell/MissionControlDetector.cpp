/*
 * Decides whether Mission Control is showing from the on-screen windows of the Dock and the window
 * manager. evaluate measures each window against the screen it covers best, counts windows by
 * owner and layer, and reports the strongest signal with a reason text. fromDesktop builds the
 * same kind of reading from a desktop's own report instead.
 */
#include "core/Shell/MissionControlDetector.hpp"

#include "core/Shell/OrviMissionControl.hpp"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
QString noSignal()
{
    return u"nenhum sinal do Mission Control"_s;
}
} // namespace

bool MissionControlWindow::isDock() const
{
    return ownerBundleID == OrviMissionControl::dockBundleID
        || ownerName == OrviMissionControl::dockOwnerName;
}

bool MissionControlWindow::isWindowManager() const
{
    return ownerBundleID == OrviMissionControl::windowManagerBundleID
        || ownerName == OrviMissionControl::windowManagerOwnerName;
}

MissionControlReading MissionControlReading::inactive()
{
    return {false, 0, u"sem leitura ainda"_s};
}

double MissionControlDetector::coverage(const Rect &window, const Rect &screen)
{
    // A screen with no positive width or height, including a NaN size, is covered by nothing.
    if (!(screen.width > 0) || !(screen.height > 0))
        return 0;
    const Rect overlap = window.intersected(screen);
    if (overlap.isEmpty())
        return 0;
    // Taking the smaller fraction means a window must span the screen in both directions. Example:
    // a 1440x900 screen with a 1440x450 overlap gives min(1.0, 0.5) = 0.5.
    return std::min(overlap.width / screen.width, overlap.height / screen.height);
}

double MissionControlDetector::bestCoverage(const Rect &window, const QList<Rect> &screens)
{
    double best = 0;
    for (const Rect &screen : screens)
        best = std::max(best, coverage(window, screen));
    return best;
}

MissionControlReading MissionControlDetector::evaluate(
    const QList<MissionControlWindow> &windows, const QList<Rect> &screenFrames)
{
    if (windows.isEmpty())
        return {false, 0, noSignal()};
    using namespace OrviMissionControl;
    qsizetype dockCount = 0;
    qsizetype dockAtLayers = 0;
    qsizetype coveringDock = 0;
    qsizetype coveringWindowManager = 0;
    for (const MissionControlWindow &w : windows) {
        // Windows marked off screen are ignored entirely, including for the Dock count.
        if (!w.isOnScreen)
            continue;
        const bool covers = bestCoverage(w.bounds, screenFrames) >= minCoverage;
        // A Dock window is counted at any layer, but it counts as covering only at dockLayer.
        // Window-manager windows must be at windowManagerLayer to count as covering.
        if (w.isDock()) {
            ++dockCount;
            if (w.layer == dockLayer || w.layer == windowManagerLayer)
                ++dockAtLayers;
            if (w.layer == dockLayer && covers)
                ++coveringDock;
        } else if (w.isWindowManager() && w.layer == windowManagerLayer && covers) {
            ++coveringWindowManager;
        }
    }
    // Signals are checked from strongest to weakest: a covering Dock window, then a covering
    // window-manager window, then merely enough Dock windows at either layer.
    if (coveringDock > 0)
        return {true, dockCount,
            u"janela do Dock na camada "_s + QString::number(dockLayer) + u" cobrindo a tela ("_s
                + QString::number(coveringDock) + u")"_s};
    if (coveringWindowManager > 0)
        return {true, dockCount,
            u"janela do WindowManager na camada "_s + QString::number(windowManagerLayer)
                + u" cobrindo a tela ("_s + QString::number(coveringWindowManager) + u")"_s};
    if (dockAtLayers >= looseDockWindowCount)
        return {true, dockCount,
            QString::number(dockAtLayers) + u" janelas do Dock nas camadas "_s + QString::number(dockLayer)
                + u"/"_s + QString::number(windowManagerLayer) + u" (sinal frouxo)"_s};
    return {false, dockCount, noSignal()};
}

MissionControlReading MissionControlDetector::fromDesktop(const QString &source, std::optional<bool> shown)
{
    // An unknown state or an unnamed source gives an inactive reading.
    if (!shown || source.isEmpty())
        return {false, 0, u"nenhum ambiente informa a visão geral"_s};
    return {*shown, 0, source + (*shown ? u" mostra a visão geral"_s : u" não mostra a visão geral"_s)};
}

} // namespace orvi
