/*
 * Runs the overview-mode watcher: start chooses the source (the desktop overview object where the
 * window list has no overview mode, else Dock and window-manager windows), subscribes to desktop,
 * activation and overview changes, and leaves polling to updatePoll. Each reading passes through
 * sample into feed, where the hysteresis turns raw active flags into confirmed changes that are
 * logged and handed to onChange. Window readings also go into a bounded snapshot log, and the last
 * active one is kept apart; diagnosticSections turns both into report lines. Queued polls hold a
 * weak copy of m_self so they do nothing once the monitor is gone.
 */
#include "app/Shell/MissionControlMonitor.hpp"

#include "core/Diagnostics/DiagnosticsLog.hpp"
#include "core/Shell/MissionControlDiagnostics.hpp"
#include "core/Shell/OrviMissionControl.hpp"
#include "core/Text/NumberText.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

MissionControlMonitor::MissionControlMonitor(
    WindowList &windows, Workspace &workspace, MainQueue &mainQueue, Clock &clock, DesktopOverview *overview)
    : m_windows(windows)
    , m_workspace(workspace)
    , m_mainQueue(mainQueue)
    , m_clock(clock)
    , m_overview(overview)
    , m_hysteresis(false, confirmReads())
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
    // With neither an overview mode in the window list nor a desktop overview object there is
    // nothing to read, so the monitor stays stopped.
    if (m_running || !(m_windows.hasOverviewMode() || m_overview))
        return;
    m_running = true;
    // Rebuilt on each start so confirmations counted before a stop don't carry over; it is seeded
    // with m_isActive, which stop resets to false.
    m_hysteresis = MissionControlHysteresis(m_isActive, confirmReads());
    if (m_overview) {
        m_overviewObserver = m_overview->onChanged([this] {
            // The desktop that answers may have changed, and with it whether it must be asked.
            updatePoll();
            sample();
        });
    }
    m_desktopObserver = m_workspace.onDesktopChanged([this] { sample(); });
    m_activationObserver = m_workspace.onApplicationActivated([this] { sample(); });
    updatePoll();
    // Reads once at once so the state is known without waiting for the first poll or event.
    sample();
}

void MissionControlMonitor::stop()
{
    if (!m_running)
        return;
    m_running = false;
    m_desktopObserver.reset();
    m_activationObserver.reset();
    m_overviewObserver.reset();
    m_poll.cancel();
    // Stop forgets the mode without calling onChange, so a later start begins from closed.
    m_isActive = false;
    m_hysteresis = MissionControlHysteresis(false, confirmReads());
}

int MissionControlMonitor::confirmReads() const
{
    // The desktop's reading flips the state on the first differing value; the window list needs
    // OrviMissionControl::confirmReads agreeing readings.
    return readsDesktop() ? 1 : OrviMissionControl::confirmReads;
}

void MissionControlMonitor::screensChanged()
{
    sample();
}

void MissionControlMonitor::updatePoll()
{
    // The pending poll is cancelled first so a change of interval never leaves two polls running;
    // a desktop that announces its changes gets no poll at all.
    m_poll.cancel();
    if (!readsDesktop())
        schedulePoll(OrviMissionControl::pollInterval);
    else if (m_overview->needsAsking())
        schedulePoll(OrviMissionControl::desktopPollInterval);
}

void MissionControlMonitor::schedulePoll(double interval)
{
    // The interval is captured so each rerun keeps the same period until updatePoll replaces the
    // chain.
    m_poll = m_mainQueue.after(interval, [weak = std::weak_ptr(m_self), interval] {
        const auto self = weak.lock();
        if (!self || !(*self)->m_running)
            return;
        (*self)->schedulePoll(interval);
        (*self)->sample();
    });
}

QList<MissionControlWindow> MissionControlMonitor::readWindows() const
{
    QList<MissionControlWindow> out;
    for (const ListedWindow &w : m_windows.onScreenWindows()) {
        // Only windows owned by the Dock or the window manager are kept; any other window plays no
        // part in detection.
        MissionControlWindow window {w.ownerName, std::nullopt, w.layer, w.bounds, true};
        if (window.isDock() || window.isWindowManager())
            out.append(window);
    }
    return out;
}

MissionControlReading MissionControlMonitor::readDesktop() const
{
    return MissionControlDetector::fromDesktop(m_overview->source(), m_overview->isShown());
}

void MissionControlMonitor::sample()
{
    if (!m_running)
        return;
    if (readsDesktop()) {
        // A desktop that announces no change answers the next reading.
        if (m_overview->needsAsking())
            m_overview->refresh();
        feed(readDesktop());
        return;
    }
    const QList<MissionControlWindow> windows = readWindows();
    // Without a provider the detector gets an empty list of screen frames.
    const QList<Rect> frames = screenFramesProvider ? screenFramesProvider() : QList<Rect> {};
    const MissionControlReading reading = MissionControlDetector::evaluate(windows, frames);
    const QDateTime now = m_clock.now();
    // Every window reading is recorded, active or not; the latest active one is also kept
    // separately from the log.
    m_snapshots.record(windows, now);
    if (reading.active)
        m_lastActiveSnapshot = MissionControlSnapshot(now, windows);
    feed(reading);
}

void MissionControlMonitor::feed(const MissionControlReading &reading)
{
    // The last reading is stored even when the hysteresis does not confirm a change.
    m_lastReading = reading;
    // The hysteresis returns a value only when the confirmed state flips; otherwise nothing is
    // logged and onChange is not called.
    if (const auto changed = m_hysteresis.feed(reading.active)) {
        m_isActive = *changed;
        // The wording depends on the source (desktop overview or Mission Control), and the
        // reading's reason is appended to the log line.
        const QString what = readsDesktop()
            ? (m_isActive ? u"visão geral ABERTA"_s : u"visão geral fechada"_s)
            : u"Mission Control "_s + (m_isActive ? u"ABERTO"_s : u"fechado"_s);
        OrviLog::shared().log(u"casca"_s, what + u": "_s + reading.reason);
        if (onChange)
            onChange(m_isActive);
    }
}

QString MissionControlMonitor::desktopMonitorLine() const
{
    // Three cases: a desktop asked on a timer, no desktop source found yet (empty source), or one
    // followed through its notifications.
    const QString how = m_overview->needsAsking() ? u"pergunta ao ambiente a cada "_s
            + NumberText::formatShortest(OrviMissionControl::desktopPollInterval) + u" s"_s
        : m_overview->source().isEmpty() ? u"sem consultas até um ambiente aparecer no barramento"_s
                                         : u"segue os avisos do ambiente, sem polling"_s;
    return (m_running ? u"monitor rodando; "_s : u"monitor parado (só roda com painel visível); "_s) + how;
}

QList<DiagnosticsSection> MissionControlMonitor::diagnosticSections() const
{
    namespace D = MissionControlDiagnostics;
    // A desktop source gives a single section: the confirmed state, the source, the reason of a
    // fresh reading and how the source is followed.
    if (readsDesktop()) {
        const QString source = m_overview->source();
        return {{u"Visão geral da área de trabalho"_s,
            {u"visão geral="_s + (m_isActive ? u"aberta"_s : u"fechada"_s) + u", fonte: "_s
                    + (source.isEmpty() ? u"nenhuma (nem GNOME Shell nem KWin no barramento)"_s : source)
                    + u", motivo: "_s + readDesktop().reason,
                desktopMonitorLine()}}};
    }
    // Without the desktop's word or an overview mode in the window list there is nothing to describe.
    if (!m_windows.hasOverviewMode())
        return {{u"Visão geral da área de trabalho"_s,
            {u"este ambiente não informa a visão geral; a pílula nunca se esconde por ela"_s}}};
    // The report takes a fresh evaluation rather than m_lastReading, so the status line shows the
    // current reading next to the confirmed m_isActive.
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
    // Each snapshot expands into a block of lines stamped with its local time.
    for (const MissionControlSnapshot &snapshot : m_snapshots.entries) {
        for (const QString &line : D::snapshotBlock(snapshot, snapshot.time.toLocalTime().time(), frames))
            history.append(line);
    }
    // An empty history gets a single placeholder line, so the section is never blank.
    if (history.isEmpty())
        history.append(D::noSnapshotsLine());
    sections.append({u"Janelas do Dock: últimas mudanças (mais recente primeiro)"_s, history});
    // Shows a placeholder when no reading has ever been active.
    sections.append({u"Janelas do Dock: último momento com Mission Control detectado"_s,
        m_lastActiveSnapshot
            ? D::snapshotBlock(*m_lastActiveSnapshot, m_lastActiveSnapshot->time.toLocalTime().time(), frames)
            : QStringList {D::neverDetectedLine()}});
    return sections;
}

} // namespace orvi
