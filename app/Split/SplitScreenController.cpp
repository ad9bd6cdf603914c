#include "app/Split/SplitScreenController.hpp"

#include "app/Shell/OrviDisplayLog.hpp"
#include "app/Shell/OrviScreens.hpp"
#include "core/Settings/UserDefaults.hpp"
#include "core/Split/OrviSplitGeometry.hpp"
#include "core/Split/OrviSplitMotion.hpp"
#include "platform/Clock.hpp"
#include "platform/PanelWindows.hpp"
#include "platform/Permissions.hpp"
#include "platform/SystemLog.hpp"
#include "platform/WorkerQueue.hpp"

#include <QLocale>
#include <QQuickItem>

#include <cmath>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
constexpr PointerEventKinds kMouseKinds
    = PointerEventKind::leftMouseDown | PointerEventKind::leftMouseUp | PointerEventKind::leftMouseDragged;
// The tray is ordered out once its closing has run.
constexpr double kHideDelay = 0.26;
constexpr double kReducedHideDelay = 0.19;
const QString kCategory = u"split"_s;

QString flag(bool value)
{
    return value ? u"true"_s : u"false"_s;
}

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

QString kindText(PointerEventKind kind)
{
    return kind == PointerEventKind::leftMouseDown ? u"down"_s
        : kind == PointerEventKind::leftMouseUp    ? u"up"_s
                                                   : u"drag"_s;
}

QString screenKey(const ScreenInfo &screen)
{
    return screen.identity.name + u'|' + screen.identity.serialNumber;
}
} // namespace

template <typename Result>
void SplitScreenController::background(
    std::function<Result(WindowAccess &)> job, std::function<void(Result)> done)
{
    m_services.worker.run([job = std::move(job), done = std::move(done), &access = m_services.access,
                              &queue = m_services.mainQueue, alive = std::weak_ptr(m_alive)] {
        Result result = job(access);
        queue.post([done, alive, result = std::move(result)] {
            if (alive.lock())
                done(result);
        });
    });
}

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
    m_permissionTimer.cancel();
    m_hideWork.cancel();
    m_snapTimer.cancel();
    m_trayPanel.reset();
    delete m_trayContent;
}

void SplitScreenController::log(SplitLogLevel level, const QString &text)
{
    const SystemLogLevel system = level == SplitLogLevel::debug ? SystemLogLevel::debug
        : level == SplitLogLevel::error                         ? SystemLogLevel::error
                                                                : SystemLogLevel::info;
    m_services.systemLog.write(system, kCategory, text);
}

// MARK: switching and trust

void SplitScreenController::setEnabled(bool on)
{
    if (on == m_isEnabled)
        return;
    m_isEnabled = on;
    Q_EMIT isEnabledChanged();
    log(SplitLogLevel::normal,
        u"feature "_s + (on ? u"ligada"_s : u"desligada"_s) + u"; acesso às janelas="_s
            + flag(m_services.permissions.isAccessibilityTrusted()));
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
        setTrusted(m_services.permissions.isAccessibilityTrusted());
    }
    installMonitors();
}

void SplitScreenController::setTrusted(bool trusted)
{
    if (trusted == m_isTrusted)
        return;
    m_isTrusted = trusted;
    Q_EMIT isTrustedChanged();
}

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
    if (m_permissionTimer.isValid() && !m_permissionTimer.isCancelled())
        return;
    if (m_services.permissions.isAccessibilityTrusted())
        return;
    m_permissionTimer
        = m_services.mainQueue.after(permissionPollInterval, [this, alive = std::weak_ptr(m_alive)] {
              if (!alive.lock())
                  return;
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
    if (m_globalMonitor.isActive() || m_localMonitor.isActive())
        return;
    if (!m_screenObserver.isActive()) {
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
    if (CompositorScripting *compositor = m_services.compositor) {
        m_compositorMoves = compositor->watchWindowMoves(
            [this](const CompositorWindowMove &move) { compositorMoved(move); });
        log(SplitLogLevel::normal,
            u"monitor do compositor: "_s
                + (m_compositorMoves.isActive() ? u"instalado"_s : u"nil (falhou)"_s));
    }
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
        perform(m_machine.mouseUp(all.isEmpty() ? 0 : all.first().frame.height));
    }
}

// MARK: the drag

void SplitScreenController::mouseDown()
{
    const Point location = m_services.events.pointerLocation();
    const QList<ScreenInfo> all = m_services.screens.screens();
    const double primaryHeight = all.isEmpty() ? 0 : all.first().frame.height;
    const bool own = m_services.ownWindowContains && m_services.ownWindowContains(location);
    perform(m_machine.mouseDown(location, primaryHeight, own));
}

// A move the compositor reports is a title-bar grab already, of a window X11 cannot look up.
void SplitScreenController::compositorMoved(const CompositorWindowMove &move)
{
    if (!m_isEnabled)
        return;
    switch (move.phase) {
    case CompositorWindowMove::Phase::start:
        if (move.pid == m_services.ownPid)
            return;
        ++m_compositorHandle;
        m_compositorWindow = move.window;
        perform(m_machine.moveStarted(m_compositorHandle, move.windowOrigin));
        return;
    case CompositorWindowMove::Phase::step:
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
            const quint64 serial = probe->serial;
            const Point point = probe->axPoint;
            const qint32 ownPid = m_services.ownPid;
            background<SplitWindowProbe>(
                [point, ownPid](WindowAccess &access) { return access.probe(point, ownPid); },
                [this, serial, point, ownPid](SplitWindowProbe answer) {
                    perform(m_machine.probeAnswered(
                        serial, answer, point, ownPid, m_services.events.isLeftButtonDown()));
                });
        } else if (const auto *read = std::get_if<E::ReadPosition>(&effect)) {
            const quint64 serial = read->serial;
            const SplitWindowHandle window = read->window;
            background<std::optional<Point>>(
                [window](WindowAccess &access) { return access.position(window); },
                [this, serial](std::optional<Point> origin) {
                    perform(m_machine.positionAnswered(serial, origin, dragInput()));
                });
        } else if (const auto *announce = std::get_if<E::Announce>(&effect)) {
            if (onWindowDragChanged)
                onWindowDragChanged(announce->active, announce->reason);
        } else if (std::holds_alternative<E::Activity>(effect)) {
            if (onWindowDragActivity)
                onWindowDragActivity();
        } else if (const auto *show = std::get_if<E::ShowTray>(&effect)) {
            showTray(show->screen, show->tray);
        } else if (std::holds_alternative<E::HideTray>(effect)) {
            hideTray();
        } else if (const auto *hover = std::get_if<E::Hover>(&effect)) {
            m_trayModel.setHovered(hover->layout);
        } else if (const auto *drop = std::get_if<E::Snap>(&effect)) {
            // After the press is cleaned up.
            m_services.mainQueue.post(
                [this, alive = std::weak_ptr(m_alive), window = drop->window, target = drop->target] {
                    if (alive.lock())
                        snap(window, target);
                });
        } else if (std::holds_alternative<E::FinishSnap>(effect)) {
            finishSnapNow();
        } else if (std::holds_alternative<E::StopSnap>(effect)) {
            stopSnap();
        } else if (std::holds_alternative<E::CloseTrayNow>(effect)) {
            closeTrayNow();
        }
    }
}

void SplitScreenController::screensChanged()
{
    const std::optional<SplitScreenSpot> &active = m_machine.activeScreen();
    bool gone = false;
    if (active) {
        const QList<ScreenInfo> usable = usableScreens();
        gone = std::ranges::none_of(usable, [&](const ScreenInfo &s) { return screenKey(s) == active->key; });
    }
    perform(
        m_machine.screensChanged(gone, m_trayPanel && m_trayPanel->isVisible(), m_snapWindow.has_value()));
}

// MARK: the tray

void SplitScreenController::showTray(const SplitScreenSpot &spot, const Rect &tray)
{
    m_hideWork.cancel();
    m_hideWork = {};
    if (!m_trayPanel) {
        m_trayPanel = m_services.windows.create();
        m_trayPanel->setIgnoresMouse(true);
        if (m_services.makeTrayContent) {
            m_trayContent = m_services.makeTrayContent(m_trayModel);
            if (m_trayContent)
                m_trayPanel->setContent(m_trayContent);
        }
    }
    m_trayModel.setAnchorSize({spot.anchor.width, spot.anchor.height});
    if (appearanceProvider) {
        for (const ScreenInfo &screen : usableScreens()) {
            if (screenKey(screen) != spot.key)
                continue;
            if (m_trayModel.setAppearance(appearanceProvider(screen))) {
                const SplitTrayAppearance &look = m_trayModel.appearance();
                log(SplitLogLevel::debug,
                    u"painel: modo="_s + ShellStyles::rawValue(look.style) + u" fundo="_s
                        + SurfaceStylePreferences::rawValue(look.surfaceStyle));
            }
            break;
        }
    }
    m_trayModel.setHovered(std::nullopt);
    m_trayModel.setReduceMotion(m_services.reduceMotion && m_services.reduceMotion());
    if (m_trayPanel->isVisible()) {
        m_trayPanel->setFrame(tray);
    } else {
        m_trayModel.setOpen(false);
        m_trayPanel->setFrame(tray);
        m_trayPanel->orderFront();
    }
    const quint64 token = ++m_showToken;
    m_services.mainQueue.post([this, alive = std::weak_ptr(m_alive), token] {
        if (alive.lock() && token == m_showToken)
            m_trayModel.setOpen(true);
    });
}

void SplitScreenController::hideTray()
{
    // A show whose opening has not run yet must not open after this.
    ++m_showToken;
    if (!m_trayPanel || !m_trayPanel->isVisible())
        return;
    if (!m_trayModel.isOpen()) {
        // Shown but never opened: nothing to animate, and no closing is on its way.
        if (m_hideWork.isCancelled())
            m_trayPanel->orderOut();
        return;
    }
    m_trayModel.setOpen(false);
    m_trayModel.setHovered(std::nullopt);
    const double delay = m_trayModel.reduceMotion() ? kReducedHideDelay : kHideDelay;
    m_hideWork = m_services.mainQueue.after(delay, [this, alive = std::weak_ptr(m_alive)] {
        if (alive.lock() && !m_trayModel.isOpen() && m_trayPanel)
            m_trayPanel->orderOut();
    });
}

void SplitScreenController::closeTrayNow()
{
    ++m_showToken;
    m_hideWork.cancel();
    m_hideWork = {};
    m_trayModel.setOpen(false);
    m_trayModel.setHovered(std::nullopt);
    if (m_trayPanel)
        m_trayPanel->orderOut();
}

// MARK: snapping

void SplitScreenController::snap(SplitWindowHandle window, const Rect &target)
{
    finishSnapNow();
    if (window > firstCompositorHandle) {
        // A drop of an earlier move is late: that window is no longer the one named.
        if (window == m_compositorHandle && m_services.compositor)
            placeThroughCompositor(m_compositorWindow, target);
        return;
    }
    const bool reduce = m_services.reduceMotion && m_services.reduceMotion();
    struct Start {
        std::optional<Rect> current;
        bool written = false;
    };
    background<Start>(
        [window, target, reduce](WindowAccess &access) {
            if (!reduce) {
                const std::optional<Point> position = access.position(window);
                const std::optional<Size> size = access.size(window);
                if (position && size)
                    return Start {Rect::fromPointSize(*position, *size), false};
            }
            return Start {std::nullopt, access.apply(window, target)};
        },
        [this, window, target, reduce](Start start) {
            if (start.current) {
                startSnapAnimation(window, *start.current, target);
                return;
            }
            log(SplitLogLevel::normal,
                u"encaixe de uma vez (reduzir movimento="_s + flag(reduce) + u"): AX setAttribute ok="_s
                    + flag(start.written));
        });
}

// One placement: a frame a call through the compositor's scripting is too slow to animate.
void SplitScreenController::placeThroughCompositor(const QString &window, const Rect &target)
{
    m_services.compositor->placeWindow(window, target, [this, alive = std::weak_ptr(m_alive)](bool placed) {
        if (alive.lock())
            log(SplitLogLevel::normal, u"encaixe pelo compositor, de uma vez: ok="_s + flag(placed));
    });
}

void SplitScreenController::startSnapAnimation(SplitWindowHandle window, const Rect &from, const Rect &to)
{
    finishSnapNow();
    m_snapWindow = window;
    m_snapFrom = from;
    m_snapTarget = to;
    m_snapStart = m_services.clock.uptime();
    m_snapTimer
        = m_services.mainQueue.after(1.0 / OrviSplitMotion::snapFPS, [this, alive = std::weak_ptr(m_alive)] {
              if (alive.lock())
                  snapTick();
          });
}

void SplitScreenController::snapTick()
{
    m_snapTimer = {};
    if (!m_snapWindow)
        return;
    const double progress = (m_services.clock.uptime() - m_snapStart) / OrviSplitMotion::snapDuration;
    if (progress >= 1) {
        finishSnapNow();
        return;
    }
    // A slow application loses frames rather than queueing them.
    if (!m_snapWriteInFlight) {
        m_snapWriteInFlight = true;
        const Rect frame
            = OrviSplitGeometry::interpolate(m_snapFrom, m_snapTarget, OrviSplitGeometry::easeOut(progress));
        struct Step {
            WindowFrameWrite written;
            bool resists = false;
        };
        background<Step>(
            [window = *m_snapWindow, frame](WindowAccess &access) {
                const WindowFrameWrite written = access.setFrame(window, frame);
                if (!written.position || !written.size)
                    return Step {written, true};
                const std::optional<Point> at = access.position(window);
                const bool away
                    = at && std::hypot(at->x - frame.x, at->y - frame.y) > OrviSplitMotion::snapTolerance;
                return Step {written, away};
            },
            [this](Step step) {
                m_snapWriteInFlight = false;
                if (!step.resists || !m_snapWindow)
                    return;
                log(SplitLogLevel::normal,
                    u"encaixe: app resistindo (set pos="_s + flag(step.written.position) + u" tam="_s
                        + flag(step.written.size) + u"); aplicando de uma vez"_s);
                finishSnapNow();
            });
    }
    m_snapTimer
        = m_services.mainQueue.after(1.0 / OrviSplitMotion::snapFPS, [this, alive = std::weak_ptr(m_alive)] {
              if (alive.lock())
                  snapTick();
          });
}

void SplitScreenController::finishSnapNow()
{
    m_snapTimer.cancel();
    m_snapTimer = {};
    if (!m_snapWindow)
        return;
    const SplitWindowHandle window = *m_snapWindow;
    const Rect target = m_snapTarget;
    m_snapWindow.reset();
    background<std::pair<bool, std::optional<Point>>>(
        [window, target](WindowAccess &access) {
            const bool written = access.apply(window, target);
            return std::pair(written, access.position(window));
        },
        [this](std::pair<bool, std::optional<Point>> result) {
            // The read position is a coordinate: debug level.
            log(SplitLogLevel::debug,
                u"encaixe final: AX setAttribute ok="_s + flag(result.first) + u"; posição lida="_s
                    + SplitDragMachine::pointText(result.second));
        });
}

void SplitScreenController::stopSnap()
{
    m_snapTimer.cancel();
    m_snapTimer = {};
    m_snapWindow.reset();
}

} // namespace orvi
