/*
 * Carries out the drag machine's decisions for split screen. Pointer events from the global and
 * local monitors, and moves the compositor reports, are filtered by whether the feature is on and
 * trusted, then fed to m_machine. perform() executes the effects the machine returns, in order.
 * Window look-ups and position reads run on the worker through background(), and their answers
 * re-enter the machine on the main thread with the serial their effect carried. While the feature
 * is on and untrusted, trust is polled every permissionPollInterval. Drops go to the snapper:
 * animated through window access, or placed in one step by the compositor when the handle is above
 * firstCompositorHandle.
 */
#include "app/Split/SplitScreenController.hpp"

#include "app/Shell/OrviDisplayLog.hpp"
#include "app/Shell/OrviScreens.hpp"
#include "app/Split/SplitWork.hpp"
#include "core/Settings/UserDefaults.hpp"
#include "core/Split/OrviSplitGeometry.hpp"
#include "platform/Clock.hpp"
#include "platform/Permissions.hpp"

#include <QLocale>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
// The three left-button kinds every monitor subscribes to; handle dispatches on these three alone.
constexpr PointerEventKinds kMouseKinds
    = PointerEventKind::leftMouseDown | PointerEventKind::leftMouseUp | PointerEventKind::leftMouseDragged;
using SplitWork::flag;

// Text of the event source for the lastEvent line; local, and any value outside the enum, fall
// through to "local".
QString sourceText(SplitScreenController::EventSource source)
{
    switch (source) {
    case SplitScreenController::EventSource::tap:
        return u"tap"_s;
    case SplitScreenController::EventSource::global:
        return u"global"_s;
    case SplitScreenController::EventSource::local:
        break;
    }
    return u"local"_s;
}

// Anything that is neither down nor up reads as "drag", which within kMouseKinds leaves only the
// dragged kind.
QString kindText(PointerEventKind kind)
{
    return kind == PointerEventKind::leftMouseDown ? u"down"_s
        : kind == PointerEventKind::leftMouseUp    ? u"up"_s
                                                   : u"drag"_s;
}

// Identifies a screen across screen lists by name and serial joined with '|', so two screens with
// the same name but different serials stay distinct; spots, screensChanged and lookOn all match on
// it.
QString screenKey(const ScreenInfo &screen)
{
    return screen.identity.name + u'|' + screen.identity.serialNumber;
}
} // namespace

// Binds SplitWork::run to the controller's worker, main queue, window access and liveness token,
// so each caller supplies only the job and the completion.
template <typename Result>
void SplitScreenController::background(
    std::function<Result(WindowAccess &)> job, std::function<void(Result)> done)
{
    SplitWork::run<Result>(
        m_services.worker, m_services.mainQueue, m_services.access, m_alive, std::move(job), std::move(done));
}

// Trust is read once here so isTrusted holds a real answer before the feature is first enabled.
SplitScreenController::SplitScreenController(const SplitServices &services, QObject *parent)
    : QObject(parent)
    , m_services(services)
    , m_isTrusted(services.permissions.isAccessibilityTrusted())
    , m_monitorSummary(u"nenhum"_s)
    , m_lastEvent(u"nenhum"_s)
{
    log(SplitLogLevel::normal, u"init do SplitScreenController; acesso às janelas="_s + flag(m_isTrusted));
}

SplitScreenController::~SplitScreenController()
{
    // Cancels a pending permission poll; the poll's callback also returns early once the weak copy
    // of m_alive has expired.
    m_permissionTimer.cancel();
}

void SplitScreenController::log(SplitLogLevel level, const QString &text)
{
    SplitWork::log(m_services.systemLog, level, text);
}

// MARK: switching and trust

void SplitScreenController::setEnabled(bool on)
{
    // Repeating the current value does nothing, so monitors are never reinstalled by a redundant
    // call.
    if (on == m_isEnabled)
        return;
    m_isEnabled = on;
    Q_EMIT isEnabledChanged();
    log(SplitLogLevel::normal,
        u"feature "_s + (on ? u"ligada"_s : u"desligada"_s) + u"; acesso às janelas="_s
            + flag(m_services.permissions.isAccessibilityTrusted()));
    // Teardown order: monitors first so no new event arrives, then the poll, then the drag is
    // cancelled and whatever effects the cancel returns are performed.
    if (!on) {
        removeMonitors();
        stopObservingPermission();
        perform(m_machine.cancelDrag(u"split desligado"_s));
        return;
    }
    observePermission();
    applyTrust(m_services.permissions.isAccessibilityTrusted());
    // Asked once per account at most; this desktop has no dialog of its own to show, so the
    // answer is only read again.
    if (!m_isTrusted && !m_services.defaults.boolValue(promptedKey)) {
        m_services.defaults.setBool(promptedKey, true);
        // Unlike applyTrust, setTrusted neither logs nor reinstalls monitors; installMonitors runs
        // right after in either case.
        setTrusted(m_services.permissions.isAccessibilityTrusted());
    }
    // Returns early if either pointer monitor is already active.
    installMonitors();
}

// Only the stored flag and its signal; logging, the poll and the monitor reinstall belong to
// applyTrust.
void SplitScreenController::setTrusted(bool trusted)
{
    if (trusted == m_isTrusted)
        return;
    m_isTrusted = trusted;
    Q_EMIT isTrustedChanged();
}

// Example: false to true while enabled logs, sets the flag, reinstalls the monitors, then cancels
// the poll; true to false logs and sets it but returns before the poll branch; an unchanged true
// only cancels the poll.
void SplitScreenController::applyTrust(bool trusted)
{
    if (trusted != m_isTrusted) {
        log(SplitLogLevel::normal,
            u"acesso às janelas mudou: "_s + flag(m_isTrusted) + u" -> "_s + flag(trusted));
        setTrusted(trusted);
        if (!trusted)
            return;
        if (m_isEnabled) {
            removeMonitors();
            installMonitors();
        }
    }
    if (trusted) {
        m_permissionTimer.cancel();
        m_permissionTimer = {};
    }
}

void SplitScreenController::observePermission()
{
    // A pending, uncancelled poll is left alone, so repeated enabling never stacks timers.
    if (m_permissionTimer.isValid() && !m_permissionTimer.isCancelled())
        return;
    if (m_services.permissions.isAccessibilityTrusted())
        return;
    m_permissionTimer
        = m_services.mainQueue.after(permissionPollInterval, [this, alive = std::weak_ptr(m_alive)] {
              if (!alive.lock())
                  return;
              // Cleared first so the observePermission call below sees no pending timer and
              // schedules the next poll; the chain stops once trusted or disabled.
              m_permissionTimer = {};
              applyTrust(m_services.permissions.isAccessibilityTrusted());
              if (!m_isTrusted && m_isEnabled)
                  observePermission();
          });
}

void SplitScreenController::stopObservingPermission()
{
    m_permissionTimer.cancel();
    m_permissionTimer = {};
}

void SplitScreenController::checkTrustOffMain(bool prompt, std::function<void(bool)> completion)
{
    // prompt only records promptedKey; the trust read is the same either way.
    if (prompt)
        m_services.defaults.setBool(promptedKey, true);
    Permissions &permissions = m_services.permissions;
    background<bool>([&permissions](WindowAccess &) { return permissions.isAccessibilityTrusted(); },
        [this, completion = std::move(completion)](bool trusted) {
            applyTrust(trusted);
            if (completion)
                completion(trusted);
        });
}

void SplitScreenController::evaluateAccessOffMain(std::function<void(bool, AXProbeResult)> completion)
{
    Permissions &permissions = m_services.permissions;
    background<std::pair<bool, AXProbeResult>>(
        [&permissions](WindowAccess &) {
            return std::pair(permissions.isAccessibilityTrusted(), permissions.accessibilityProbe());
        },
        [this, completion = std::move(completion)](std::pair<bool, AXProbeResult> answer) {
            // A probe that succeeds counts as trust even when the trust query said no; the
            // completion still gets both raw answers.
            applyTrust(answer.first || answer.second.kind == AXProbeResult::Kind::success);
            if (completion)
                completion(answer.first, answer.second);
        });
}

void SplitScreenController::openAccessibilitySettings()
{
    m_services.permissions.openPrivacyPane(u"Privacy_Accessibility"_s);
}

// MARK: mouse sources

void SplitScreenController::installMonitors()
{
    // Either pointer monitor being active counts as installed, so nothing is added until
    // removeMonitors has reset both.
    if (m_globalMonitor.isActive() || m_localMonitor.isActive())
        return;
    if (!m_screenObserver.isActive()) {
        // The screen observer survives a reinstall; only removeMonitors resets it.
        m_screenObserver = m_services.screens.changes.subscribe([this] { screensChanged(); });
    }
    // No listen-only tap here: the pointer monitors are the only source.
    m_globalMonitor = m_services.events.addGlobalMonitor(
        kMouseKinds, [this](const PointerEvent &event) { receive(event.kind, EventSource::global); });
    log(SplitLogLevel::normal,
        u"monitor global: "_s + (m_globalMonitor.isActive() ? u"instalado"_s : u"nil (falhou)"_s));
    m_localMonitor = m_services.events.addLocalMonitor(
        kMouseKinds, [this](const PointerEvent &event) { receive(event.kind, EventSource::local); });
    log(SplitLogLevel::normal,
        u"monitor local: "_s + (m_localMonitor.isActive() ? u"instalado"_s : u"nil (falhou)"_s));
    // Compositor moves are watched only when the services carry a compositor.
    if (CompositorScripting *compositor = m_services.compositor) {
        m_compositorMoves = compositor->watchWindowMoves(
            [this](const CompositorWindowMove &move) { compositorMoved(move); });
        log(SplitLogLevel::normal,
            u"monitor do compositor: "_s
                + (m_compositorMoves.isActive() ? u"instalado"_s : u"nil (falhou)"_s));
    }
    // The summary covers the two pointer monitors only; the compositor watch is logged but left
    // out of it.
    const auto yes = [](bool v) { return v ? u"sim"_s : u"não"_s; };
    setMonitorSummary(
        u"global="_s + yes(m_globalMonitor.isActive()) + u", local="_s + yes(m_localMonitor.isActive()));
}

void SplitScreenController::removeMonitors()
{
    m_screenObserver.reset();
    m_globalMonitor.reset();
    m_localMonitor.reset();
    m_compositorMoves.reset();
    setMonitorSummary(u"nenhum"_s);
}

void SplitScreenController::setMonitorSummary(const QString &summary)
{
    if (summary == m_monitorSummary)
        return;
    m_monitorSummary = summary;
    Q_EMIT monitorSummaryChanged();
}

// Every event reaches handle; only the lastEvent text is throttled. Example: with a publish at
// uptime 10.0, drags at 10.2 and 10.6 give 10.2 skipped (0.2 is not above 0.5) and 10.6 published.
// Presses and releases always publish.
void SplitScreenController::receive(PointerEventKind kind, EventSource source)
{
    const double now = m_services.clock.uptime();
    const bool publish
        = kind != PointerEventKind::leftMouseDragged || now - m_lastEventPublished > lastEventInterval;
    if (publish) {
        m_lastEventPublished = now;
        m_lastEvent = kindText(kind) + u" via "_s + sourceText(source) + u" · "_s
            + QLocale().toString(m_services.clock.now().toLocalTime().time(), u"HH:mm:ss"_s);
        Q_EMIT lastEventChanged();
    }
    handle(kind);
}

void SplitScreenController::handle(PointerEventKind kind)
{
    if (!m_isEnabled)
        return;
    // A move the compositor reports follows its reports alone: what X11 also sees of it (a press on
    // a title bar the application draws itself hands the move to the compositor) would handle it
    // twice. A new press ends it.
    if (kind != PointerEventKind::leftMouseDown && isCompositorMove())
        return;
    // While untrusted, trust is re-read on each event, so a grant takes effect before the next
    // poll.
    if (!m_isTrusted) {
        applyTrust(m_services.permissions.isAccessibilityTrusted());
        if (!m_isTrusted) {
            if (kind == PointerEventKind::leftMouseDown) {
                log(SplitLogLevel::info,
                    u"mouseDown ignorado: acesso às janelas=false (sem ele não dá para achar a janela)"_s);
            }
            return;
        }
    }
    if (kind == PointerEventKind::leftMouseDown) {
        mouseDown();
    } else if (kind == PointerEventKind::leftMouseDragged) {
        perform(m_machine.mouseDragged(dragInput()));
    } else if (kind == PointerEventKind::leftMouseUp) {
        const QList<ScreenInfo> all = m_services.screens.screens();
        // The machine gets the first listed screen's frame height, 0 when there are no screens.
        perform(m_machine.mouseUp(all.isEmpty() ? 0 : all.first().frame.height));
    }
}

// MARK: the drag

void SplitScreenController::mouseDown()
{
    const Point location = m_services.events.pointerLocation();
    const QList<ScreenInfo> all = m_services.screens.screens();
    const double primaryHeight = all.isEmpty() ? 0 : all.first().frame.height;
    // Tells the machine whether the press lands on one of Orvi's own windows; a missing
    // ownWindowContains counts as not own.
    const bool own = m_services.ownWindowContains && m_services.ownWindowContains(location);
    perform(m_machine.mouseDown(location, primaryHeight, own));
}

bool SplitScreenController::isCompositorMove() const
{
    const std::optional<SplitWindowHandle> window = m_machine.dragWindow();
    // Only compositorMoved hands out handles above firstCompositorHandle, so this marks the
    // current drag as one the compositor reports.
    return window && *window > firstCompositorHandle;
}

// A move the compositor reports is a title-bar grab already, of a window X11 cannot look up or,
// during that move, see.
void SplitScreenController::compositorMoved(const CompositorWindowMove &move)
{
    if (!m_isEnabled)
        return;
    switch (move.phase) {
    case CompositorWindowMove::Phase::start:
        // Moves of Orvi's own windows are ignored.
        if (move.pid == m_services.ownPid)
            return;
        // Incremented before use, so the first move gets firstCompositorHandle + 1 and each later
        // start gets a new handle that an earlier move's step or finish cannot match.
        ++m_compositorHandle;
        m_compositorWindow = move.window;
        perform(m_machine.moveStarted(m_compositorHandle, move.windowOrigin));
        return;
    case CompositorWindowMove::Phase::step:
        // Steps of another window, or after the machine has let go of this drag, are ignored.
        if (move.window != m_compositorWindow || m_machine.dragWindow() != m_compositorHandle)
            return;
        perform(m_machine.moveStepped(
            move.windowOrigin, {move.pointer, m_services.clock.uptime(), [this] { return spots(); }}));
        return;
    case CompositorWindowMove::Phase::finish:
        if (move.window != m_compositorWindow || m_machine.dragWindow() != m_compositorHandle)
            return;
        // The last step's pointer is where it was let go.
        const QList<ScreenInfo> all = m_services.screens.screens();
        perform(m_machine.mouseUp(all.isEmpty() ? 0 : all.first().frame.height));
        return;
    }
}

// spots is passed as a function rather than a list, so the screens are read only if the machine
// calls it.
SplitDragInput SplitScreenController::dragInput()
{
    return {m_services.events.pointerLocation(), m_services.clock.uptime(), [this] { return spots(); }};
}

QList<ScreenInfo> SplitScreenController::usableScreens() const
{
    return OrviScreens::usable(m_services.screens.screens(), u"split"_s, false);
}

QList<SplitScreenSpot> SplitScreenController::spots() const
{
    QList<SplitScreenSpot> result;
    // One spot per usable screen: its key, name, anchor pill and the region below the pill within
    // the visible frame.
    for (const ScreenInfo &screen : usableScreens()) {
        const Rect pill = anchor(screen);
        result.append({screenKey(screen), screen.identity.name, pill,
            OrviSplitGeometry::belowAnchor(screen.visibleFrame, pill)});
    }
    return result;
}

Rect SplitScreenController::anchor(const ScreenInfo &screen) const
{
    if (appearanceProvider) {
        if (const std::optional<Rect> capsule = appearanceProvider(screen).capsule)
            return *capsule;
    }
    // No screen here reports a camera housing, so there is no notch width.
    const double topHeight
        = screen.safeAreaTop > 0 ? screen.safeAreaTop : screen.frame.maxY() - screen.visibleFrame.maxY();
    return OrviSplitGeometry::anchor(screen.frame, 0, topHeight);
}

// Effects run in list order; probes, position reads and snaps finish later and feed their answers
// back in.
void SplitScreenController::perform(const SplitDragEffects &effects)
{
    namespace E = SplitEffect;
    for (const SplitDragEffect &effect : effects) {
        if (const auto *line = std::get_if<E::Log>(&effect)) {
            if (line->display)
                OrviDisplayLog::write(SystemLogLevel::info, line->text);
            else
                log(line->level, line->text);
        } else if (const auto *probe = std::get_if<E::ProbeWindow>(&effect)) {
            // The values are copied into the lambdas, since the effect itself is gone once this
            // loop returns; the serial goes back so the machine can match the answer to its
            // request.
            const quint64 serial = probe->serial;
            const Point point = probe->axPoint;
            const qint32 ownPid = m_services.ownPid;
            background<SplitWindowProbe>(
                [point, ownPid](WindowAccess &access) { return access.probe(point, ownPid); },
                [this, serial, point, ownPid](SplitWindowProbe answer) {
                    // The button state is read when the answer arrives, so the machine learns
                    // whether the press ended while the probe ran.
                    perform(m_machine.probeAnswered(
                        serial, answer, point, ownPid, m_services.events.isLeftButtonDown()));
                });
        } else if (const auto *read = std::get_if<E::ReadPosition>(&effect)) {
            const quint64 serial = read->serial;
            const SplitWindowHandle window = read->window;
            background<std::optional<Point>>(
                [window](WindowAccess &access) { return access.position(window); },
                [this, serial](std::optional<Point> origin) {
                    // The drag input is taken fresh when the answer arrives, not from when the
                    // read was asked.
                    perform(m_machine.positionAnswered(serial, origin, dragInput()));
                });
        } else if (const auto *announce = std::get_if<E::Announce>(&effect)) {
            if (onWindowDragChanged)
                onWindowDragChanged(announce->active, announce->reason);
        } else if (std::holds_alternative<E::Activity>(effect)) {
            if (onWindowDragActivity)
                onWindowDragActivity();
        } else if (const auto *show = std::get_if<E::ShowTray>(&effect)) {
            m_tray.show(show->screen, show->tray, lookOn(show->screen));
        } else if (std::holds_alternative<E::HideTray>(effect)) {
            m_tray.hide();
        } else if (const auto *hover = std::get_if<E::Hover>(&effect)) {
            m_tray.setHovered(hover->layout);
        } else if (const auto *drop = std::get_if<E::Snap>(&effect)) {
            // After the press is cleaned up.
            m_services.mainQueue.post(
                [this, alive = std::weak_ptr(m_alive), window = drop->window, target = drop->target] {
                    if (alive.lock())
                        place(window, target);
                });
        } else if (std::holds_alternative<E::FinishSnap>(effect)) {
            m_snapper.finishNow();
        } else if (std::holds_alternative<E::StopSnap>(effect)) {
            m_snapper.stop();
        } else if (std::holds_alternative<E::CloseTrayNow>(effect)) {
            m_tray.closeNow();
        }
    }
}

// A screen change matters to the machine through whether the active screen has left the usable
// list; with no active screen, gone stays false.
void SplitScreenController::screensChanged()
{
    const std::optional<SplitScreenSpot> &active = m_machine.activeScreen();
    bool gone = false;
    if (active) {
        const QList<ScreenInfo> usable = usableScreens();
        gone = std::ranges::none_of(usable, [&](const ScreenInfo &s) { return screenKey(s) == active->key; });
    }
    perform(m_machine.screensChanged(gone, m_tray.isVisible(), m_snapper.isRunning()));
}

// Empty without a provider, or when the spot's screen is no longer usable.
std::optional<SplitTrayAppearance> SplitScreenController::lookOn(const SplitScreenSpot &spot) const
{
    if (!appearanceProvider)
        return std::nullopt;
    for (const ScreenInfo &screen : usableScreens()) {
        if (screenKey(screen) == spot.key)
            return appearanceProvider(screen);
    }
    return std::nullopt;
}

// A drop of an earlier compositor move is late: that window is no longer the one named.
void SplitScreenController::place(SplitWindowHandle window, const Rect &target)
{
    // Handles at or below firstCompositorHandle are X11 windows and go to the animated snap.
    if (window <= firstCompositorHandle) {
        m_snapper.snap(window, target);
        return;
    }
    // Any X11 snap still running gets its final frame before the compositor places this window.
    m_snapper.finishNow();
    if (window == m_compositorHandle && m_services.compositor)
        m_snapper.placeThroughCompositor(m_compositorWindow, target);
}

} // namespace orvi
