#include "app/Shell/MissionControlMonitor.hpp"

#include "core/Diagnostics/DiagnosticsLog.hpp"
#include "core/Shell/MissionControlDiagnostics.hpp"
#include "core/Shell/OrviMissionControl.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

MissionControlMonitor::MissionControlMonitor(
    WindowList &windows, Workspace &workspace, MainQueue &mainQueue, Clock &clock)
    : m_windows(windows)
    , m_workspace(workspace)
    , m_mainQueue(mainQueue)
    , m_clock(clock)
    , m_hysteresis(false, OrviMissionControl::confirmReads)
    , m_snapshots(OrviMissionControl::snapshotCapacity)
    , m_self(std::make_shared<MissionControlMonitor *>(this))
{
}

MissionControlMonitor::~MissionControlMonitor()
{
    stop();
}

void MissionControlMonitor::start()
{
    if (m_running || !m_windows.hasOverviewMode())
        return;
    m_running = true;
    m_hysteresis = MissionControlHysteresis(m_isActive, OrviMissionControl::confirmReads);
    m_desktopObserver = m_workspace.onDesktopChanged([this] { sample(); });
    m_activationObserver = m_workspace.onApplicationActivated([this] { sample(); });
    schedulePoll();
    sample();
}

void MissionControlMonitor::stop()
{
    if (!m_running)
        return;
    m_running = false;
    m_desktopObserver.reset();
    m_activationObserver.reset();
    m_poll.cancel();
    m_isActive = false;
    m_hysteresis = MissionControlHysteresis(false, OrviMissionControl::confirmReads);
}

void MissionControlMonitor::screensChanged()
{
    sample();
}

void MissionControlMonitor::schedulePoll()
{
    m_poll = m_mainQueue.after(OrviMissionControl::pollInterval, [weak = std::weak_ptr(m_self)] {
        const auto self = weak.lock();
        if (!self || !(*self)->m_running)
            return;
        (*self)->schedulePoll();
        (*self)->sample();
    });
}

QList<MissionControlWindow> MissionControlMonitor::readWindows() const
{
    QList<MissionControlWindow> out;
    for (const ListedWindow &w : m_windows.onScreenWindows()) {
        MissionControlWindow window {w.ownerName, std::nullopt, w.layer, w.bounds, true};
        if (window.isDock() || window.isWindowManager())
            out.append(window);
    }
    return out;
}

void MissionControlMonitor::sample()
{
    if (!m_running)
        return;
    const QList<MissionControlWindow> windows = readWindows();
    const QList<Rect> frames = screenFramesProvider ? screenFramesProvider() : QList<Rect> {};
    m_lastReading = MissionControlDetector::evaluate(windows, frames);
    const QDateTime now = m_clock.now();
    m_snapshots.record(windows, now);
    if (m_lastReading.active)
        m_lastActiveSnapshot = MissionControlSnapshot(now, windows);
    if (const auto changed = m_hysteresis.feed(m_lastReading.active)) {
        m_isActive = *changed;
        OrviLog::shared().log(u"casca"_s,
            u"Mission Control "_s + (m_isActive ? u"ABERTO"_s : u"fechado"_s) + u": "_s
                + m_lastReading.reason);
        if (onChange)
            onChange(m_isActive);
    }
}

QList<DiagnosticsSection> MissionControlMonitor::diagnosticSections() const
{
    namespace D = MissionControlDiagnostics;
    // Without the desktop's word or an overview mode in the window list there is nothing to describe.
    if (!m_windows.hasOverviewMode())
        return {{u"Visão geral da área de trabalho"_s,
            {u"este ambiente não informa a visão geral; a pílula nunca se esconde por ela"_s}}};
    const QList<Rect> frames = screenFramesProvider ? screenFramesProvider() : QList<Rect> {};
    const QList<MissionControlWindow> windows = readWindows();
    const MissionControlReading fresh = MissionControlDetector::evaluate(windows, frames);
    QList<DiagnosticsSection> sections;
    sections.append({u"Mission Control"_s,
        {D::statusLine(m_isActive, fresh, OrviMissionControl::enabled), D::monitorLine(m_running),
            D::thresholdsLine(), D::screensLine(frames)}});
    sections.append(
        {u"Janelas do Dock"_s, D::windowLines(windows, frames, OrviMissionControl::diagnosticWindowLimit)});
    QStringList history;
    for (const MissionControlSnapshot &snapshot : m_snapshots.entries) {
        for (const QString &line : D::snapshotBlock(snapshot, snapshot.time.toLocalTime().time(), frames))
            history.append(line);
    }
    if (history.isEmpty())
        history.append(D::noSnapshotsLine());
    sections.append({u"Janelas do Dock: últimas mudanças (mais recente primeiro)"_s, history});
    sections.append({u"Janelas do Dock: último momento com Mission Control detectado"_s,
        m_lastActiveSnapshot
            ? D::snapshotBlock(*m_lastActiveSnapshot, m_lastActiveSnapshot->time.toLocalTime().time(), frames)
            : QStringList {D::neverDetectedLine()}});
    return sections;
}

} // namespace orvi
