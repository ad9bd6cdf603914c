/*
 * Coordinates the panels of every screen. m_placement owns the per-screen controllers, m_hover
 * judges pointer zones, m_visibility orders pills on screen, and m_machine holds the open and
 * close state. Window callbacks set in wire, global pointer monitors, the compositor pointer
 * watch, shortcuts, and desktop, wake, full screen and Mission Control observers all become calls
 * on m_machine. run then carries out the PanelEffects those calls return, in order, and is where
 * controllers are opened or closed and pending open and close work items are scheduled or
 * cancelled. Delayed work goes through later, whose weak reference to m_self drops callbacks that
 * arrive after destruction.
 */
#include "app/Shell/ShellCoordinator.hpp"

#include "app/Shell/ShellLog.hpp"

#include "app/Shell/ShellPreferencesModel.hpp"
#include "app/Shell/ShellUIState.hpp"
#include "core/Diagnostics/DiagnosticsLog.hpp"
#include "core/Layout/TabBarLayout.hpp"
#include "core/Modules/ModuleRegistry.hpp"
#include "core/Modules/OrviModule.hpp"
#include "core/Modules/OrviModuleAvailability.hpp"
#include "core/Shell/IslandGeometry.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

namespace {

// How long a test pill stays open before the timer closes it.
constexpr double kTestPillSeconds = 5.0;
// Wait before checking whether the panel really received the keyboard.
constexpr double kKeyCheckDelay = 0.15;
// Slack passed to IslandGeometry when judging whether the pointer has left the expanded panel.
constexpr double kExitSlack = 8;

// Grows a rect by the same amount on every side. For example, {10,10,100,30} grown by 2 becomes
// {8,8,104,34}.
Rect grown(const Rect &r, double by)
{
    return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by};
}

} // namespace

ShellCoordinator::ShellCoordinator(ShellPreferencesModel &prefsModel, ModuleRegistry &registry,
    ShellUIState &ui, const ShellServices &services)
    : m_prefsModel(prefsModel)
    , m_registry(registry)
    , m_ui(ui)
    , m_services(services)
    , m_placement(prefsModel, registry,
          {services.mainQueue, services.screens,
              {services.windows, services.mainQueue, services.reduceMotion, services.makeContent}})
    , m_hover(m_placement, services.clock, services.mainQueue, services.events)
    , m_visibility({services.windowList, services.workspace, services.screens, services.mainQueue,
          services.clock, services.desktopOverview})
    , m_self(std::make_shared<ShellCoordinator *>(this))
{
    // Set up here so that every controller placement creates later gets wired, a leaving screen
    // with the open panel collapses it, and rebuilds refresh hover, full screen and visibility.
    m_placement.onControllerCreated = [this](ScreenPanelController &c) { wire(c); };
    m_placement.onPanelLeaving = [this](const QString &key) {
        if (m_machine.expandedKey() == key)
            run(m_machine.collapse(true));
    };
    m_placement.onRebuilt = [this](const std::optional<QSet<QString>> &changedKeys) { rebuilt(changedKeys); };
}

ShellCoordinator::~ShellCoordinator()
{
    // screens.onChange captures this, so it is cleared. The three stored work items are cancelled
    // as well.
    m_services.screens.onChange = nullptr;
    m_closeWorkItem.cancel();
    m_pendingOpenItem.cancel();
    m_testWorkItem.cancel();
}

// Returns the WorkItem so the caller can cancel it.
WorkItem ShellCoordinator::later(double seconds, std::function<void(ShellCoordinator &)> fn)
{
    return m_services.mainQueue.after(seconds, [weak = std::weak_ptr(m_self), fn = std::move(fn)] {
        if (const auto self = weak.lock())
            fn(**self);
    });
}

ShellPreferences ShellCoordinator::prefs() const
{
    return m_prefsModel.prefs();
}

bool ShellCoordinator::opensOnHover() const
{
    return prefs().openTrigger == OpenTrigger::hover;
}

ShellDiagnostics ShellCoordinator::diagnostics() const
{
    return {
        m_placement, m_visibility, m_hover, m_services.screens, prefs(), m_machine.missionControlActive()};
}

// MARK: start and screens

void ShellCoordinator::start()
{
    // Observers come first, then screens are built and full screen monitoring is set. The zone
    // monitor is added only if none is active, so a repeated start does not add a second one.
    m_services.screens.onChange = [this] { m_placement.screensChanged(); };
    m_spaceObserver = m_services.workspace.onDesktopChanged([this] {
        // On a desktop change, only the controllers shown on screen are reasserted.
        for (auto &[key, c] : m_placement.controllers()) {
            if (c->isShown)
                c->reassert();
        }
        m_placement.scheduleVerify(u"Space mudou"_s);
    });
    m_wakeObserver = m_services.workspace.onWake([this] {
        ShellLog::write(u"computador acordou; reposicionando"_s);
        rebuildScreens();
        m_placement.scheduleVerify(u"computador acordou"_s);
    });
    m_visibility.fullScreen().onChange = [this] { refreshFullScreen(); };
    m_visibility.missionControl().screenFramesProvider
        = [this] { return m_placement.windowListScreenFrames(); };
    m_visibility.missionControl().onChange = [this](bool active) { missionControlChanged(active); };
    rebuildScreens();
    updateFullScreenMonitoring();
    if (!m_zoneMonitor.isActive()) {
        m_zoneMonitor = m_services.events.addGlobalMonitor(
            PointerEventKind::leftMouseDown | PointerEventKind::mouseMoved,
            [this](const PointerEvent &event) { zoneMouseEvent(event); });
    }
    m_placement.scheduleVerify(u"início"_s);
}

void ShellCoordinator::wire(ScreenPanelController &c)
{
    const QString key = c.screenKey();
    // A new controller starts with the current Mission Control hidden state, without a fade.
    c.setMissionControlHidden(m_machine.missionControlActive(), false);
    ScreenContentState &state = c.state();
    state.onTapCollapsed = [this, key] { expand(key, OpenOrigin::click); };
    state.onHideNow = [this] { setUserHidden(true); };
    state.onClosePanel = [this] { closeWithReason(u"engrenagem (menu de contexto)"_s); };
    state.onOpenSettings = [this] {
        if (onOpenSettings)
            onOpenSettings();
    };
    c.onMouseEntered = [this, key](Point point) {
        // Shown again under where X11 last saw a pointer the compositor saw leave, the window gets
        // an enter no pointer made: only a move from there is the pointer coming back.
        if (m_unseenPointerAt && *m_unseenPointerAt == m_services.events.pointerLocation()) {
            if (ScreenPanelController *panel = m_placement.controller(key))
                panel->panel().window().pointerLeftUnseen();
            return;
        }
        // Any enter that is not the stale one clears the unseen marker, records the point for
        // hover, and leaves the rest to the machine.
        m_unseenPointerAt.reset();
        m_hover.record(key, u"janela da pílula"_s, point);
        m_hover.noteFreshEntry();
        run(m_machine.pointerEntered(key, opensOnHover()));
    };
    c.onMouseExited = [this, key] {
        const ScreenPanelController *panel = m_placement.controller(key);
        // Exits from pills that are not the expanded panel are ignored.
        if (m_machine.expandedKey() == key && panel) {
            run(m_machine.pointerExited(key, opensOnHover(), panel->panel().window().isKey(),
                PanelBehavior::exitDelay(panel->state().style())));
        }
    };
    c.onMousePressed = [this, key] {
        if (const ScreenPanelController *panel = m_placement.controller(key))
            run(m_machine.panelPressed(key, panel->panel().window().isKey(), now()));
    };
    c.onEscape = [this] { closeWithReason(u"Esc"_s); };
    c.onResignKey = [this, key] { run(m_machine.resignedKey(key, now())); };
    c.onDigit = [this](int digit) { selectTab(digit); };
    c.onTabStep = [this](bool forward) { stepTab(forward); };
}

void ShellCoordinator::rebuilt(const std::optional<QSet<QString>> &changedKeys)
{
    // Hover records for screens that are gone are dropped. Full screen state is touched only when
    // changed keys are given. Compact views and visibility are always redone.
    m_hover.keepOnly(m_placement.orderedKeys());
    if (changedKeys) {
        m_visibility.keepFullScreenKeys(*changedKeys);
        refreshFullScreen();
    }
    applyCompact();
    updateVisibility();
}

void ShellCoordinator::applyCompact()
{
    // Modules offer no compact views yet: both sides stay empty on every screen.
    for (auto &[key, c] : m_placement.controllers()) {
        c->state().setCompactLeading(std::nullopt);
        c->state().setCompactTrailing(std::nullopt);
    }
}

void ShellCoordinator::updateVisibility()
{
    // While the panel is open with an origin that forces visibility, its screen's pill is passed
    // to order. A true result starts the Mission Control watch.
    const bool forced = m_machine.isOpen() && PanelBehavior::forcesVisible(m_machine.origin());
    if (m_visibility.order(m_placement, prefs(), forced ? m_machine.expandedKey() : std::nullopt)) {
        m_visibility.missionControl().start();
        return;
    }
    m_visibility.missionControl().stop();
    // With the watch stopped, a machine that still believes Mission Control is active is reset to
    // inactive, and the panels are unhidden without a fade.
    if (m_machine.missionControlActive()) {
        run(m_machine.missionControlChanged(false));
        applyMissionControl(false);
    }
}

void ShellCoordinator::recreatePanels()
{
    m_testWorkItem.cancel();
    m_placement.recreatePanels();
}

void ShellCoordinator::setUserHidden(bool hidden)
{
    // Hiding while open collapses the panel first, with focus restore, and then updates
    // visibility.
    if (hidden && isOpen()) {
        ShellLog::write(u"painel fechado (ocultar agora)"_s);
        run(m_machine.collapse(true));
    }
    m_visibility.setUserHidden(hidden);
    ShellLog::write(hidden ? u"ocultada pelo usuário"_s : u"mostrada de novo"_s);
    updateVisibility();
}

bool ShellCoordinator::showTestPill(const QString &screenKey)
{
    // A missing controller triggers one rebuild. If the controller is still missing, the failure
    // is logged and false is returned.
    if (!m_placement.controller(screenKey))
        rebuildScreens();
    if (!m_placement.controller(screenKey)) {
        ShellLog::write(
            u"pílula de teste: não há painel para a tela escolhida (fora de \"Mostrar em\" ou desconectada)"_s);
        return false;
    }
    // An earlier test timer is cancelled so only the newest test's 5 s count. Any open panel
    // collapses before the test opening.
    m_testWorkItem.cancel();
    if (isOpen()) {
        ShellLog::write(u"painel fechado (pílula de teste)"_s);
        run(m_machine.collapse(true));
    }
    expand(screenKey, OpenOrigin::test);
    m_testWorkItem = later(kTestPillSeconds, [](ShellCoordinator &self) {
        // Closes only if the panel is still open from the test; an opening of another origin is
        // left alone.
        if (self.origin() == OpenOrigin::test && self.isOpen()) {
            ShellLog::write(u"painel fechado (fim do teste de 5 s)"_s);
            self.run(self.m_machine.collapse(true));
        }
    });
    return true;
}

void ShellCoordinator::missionControlChanged(bool active)
{
    run(m_machine.missionControlChanged(active));
    // A live Mission Control change fades the panels, while the reset in updateVisibility does
    // not.
    applyMissionControl(true);
}

void ShellCoordinator::applyMissionControl(bool animated)
{
    for (auto &[key, c] : m_placement.controllers())
        c->setMissionControlHidden(m_machine.missionControlActive(), animated);
}

void ShellCoordinator::updateFullScreenMonitoring()
{
    // Turning monitoring on goes through refreshFullScreen, which updates visibility only when the
    // refresh reports a change. Turning it off updates visibility directly.
    if (prefs().hideInFullScreen) {
        m_visibility.setFullScreenMonitoring(true);
        refreshFullScreen();
    } else {
        m_visibility.setFullScreenMonitoring(false);
        updateVisibility();
    }
}

void ShellCoordinator::refreshFullScreen()
{
    // Compared with the set taken before the refresh, so only a screen that has just turned full
    // screen closes the panel.
    const QSet<QString> before = m_visibility.fullScreenKeys();
    if (!m_visibility.refreshFullScreen(prefs(), m_placement))
        return;
    // A panel whose screen turns full screen closes, as for user hiding: hidden but open, it
    // would keep every other pill from opening.
    const std::optional<QString> &key = m_machine.expandedKey();
    if (isOpen() && key && m_visibility.fullScreenKeys().contains(*key) && !before.contains(*key))
        closeWithReason(u"tela cheia"_s);
    updateVisibility();
}

// MARK: opening and closing

void ShellCoordinator::expand(const QString &key, OpenOrigin origin)
{
    // Keys with no controller are ignored.
    if (!m_placement.controller(key))
        return;
    run(m_machine.open(key, origin, now()));
}

void ShellCoordinator::closeWithReason(const QString &reason, bool restoreFocus)
{
    run(m_machine.close(reason, restoreFocus));
}

void ShellCoordinator::finishCollapse(bool restoreFocus)
{
    // Collapses only when the machine holds an open panel.
    if (m_machine.isOpen())
        run(m_machine.collapse(restoreFocus));
}

void ShellCoordinator::run(const PanelEffects &effects)
{
    for (const PanelEffect &e : effects) {
        switch (e.kind) {
        case PanelEffect::Kind::log:
            ShellLog::write(e.text);
            break;
        case PanelEffect::Kind::expand:
            expanded(e.key, e.origin);
            break;
        case PanelEffect::Kind::collapse:
            collapsed(e.key, e.restoreFocus);
            break;
        case PanelEffect::Kind::takeKeyboard:
            enterKeyboardMode(e.key);
            break;
        case PanelEffect::Kind::requestHover:
            scheduleHoverExpand(e.key);
            break;
        // Premounts content and replaces any pending open. When the delay ends, the open still
        // needs the machine's consent, hover allowed, and the pointer on the collapsed pill.
        case PanelEffect::Kind::scheduleOpen:
            if (ScreenPanelController *c = m_placement.controller(e.key))
                c->prepareExpandedContent();
            m_pendingOpenItem.cancel();
            m_pendingOpenItem = later(e.delay, [key = e.key](ShellCoordinator &self) {
                if (self.m_machine.canOpenOnHover() && self.m_hover.hoverAllowed()
                    && self.isMouseOnCollapsedPill(key))
                    self.expand(key, OpenOrigin::hover);
            });
            break;
        case PanelEffect::Kind::cancelOpen:
            m_pendingOpenItem.cancel();
            break;
        // Replaces any pending close. When it is due, the machine's closeDue decides, and its
        // effects run.
        case PanelEffect::Kind::scheduleClose:
            m_closeWorkItem.cancel();
            m_closeWorkItem
                = later(e.delay, [](ShellCoordinator &self) { self.run(self.m_machine.closeDue()); });
            break;
        case PanelEffect::Kind::cancelClose:
            m_closeWorkItem.cancel();
            break;
        }
    }
}

void ShellCoordinator::expanded(const QString &key, OpenOrigin origin)
{
    // Each open resets the tab to home, if that module is registered, unless openTabAt asked to
    // keep the selection. The flag is consumed here either way.
    if (!m_keepSelectionOnNextExpand && m_registry.module(OrviModuleAvailability::homeID()))
        m_ui.setSelectedTab(OrviModuleAvailability::homeID());
    m_keepSelectionOnNextExpand = false;
    // The front application is recorded before the panel takes the keyboard, so collapsed can hand
    // focus back to it.
    m_previousApp = m_services.workspace.frontApplication();
    if (ScreenPanelController *c = m_placement.controller(key))
        c->setExpanded(true);
    updateVisibility();
    installGlobalMouseMonitor();
    ShellLog::write(u"painel aberto ("_s + OpenOrigins::logWord(origin) + u')');
    if (onPanelOpened)
        onPanelOpened();
}

void ShellCoordinator::collapsed(const QString &key, bool restoreFocus)
{
    if (onPanelClosed)
        onPanelClosed();
    m_closeWorkItem.cancel();
    // Both pointer watches end with the panel, so outside clicks and compositor reports stop
    // reaching the machine.
    m_globalMouseMonitor.reset();
    m_compositorPointer.reset();
    bool wasKey = false;
    if (ScreenPanelController *c = key.isEmpty() ? nullptr : m_placement.controller(key)) {
        // Read before setExpanded(false), so it tells whether the open panel held the keyboard.
        wasKey = c->panel().window().isKey();
        c->setExpanded(false);
    }
    updateVisibility();
    // Focus is handed back only when the panel had the keyboard or Orvi activated itself. Both
    // flags are reset on every collapse, whatever happened.
    if (restoreFocus && (wasKey || m_didActivateSelf)) {
        // Orvi's own windows (its settings, for one) never get the focus "back".
        const bool own = m_previousApp && m_previousApp->pid == m_services.workspace.ownPid();
        const bool handedBack = m_previousApp && !own && m_services.workspace.activate(*m_previousApp);
        // No application to name (a Wayland window had the keyboard): the window manager picks.
        if (!own && !handedBack && wasKey)
            if (ScreenPanelController *c = m_placement.controller(key))
                c->panel().window().giveUpKey();
    }
    m_didActivateSelf = false;
    m_previousApp.reset();
}

void ShellCoordinator::installGlobalMouseMonitor()
{
    // At most one monitor exists at a time. Moves run the exit check; clicks go to the machine as
    // outside clicks unless they land on the tray icon.
    if (m_globalMouseMonitor.isActive())
        return;
    m_globalMouseMonitor = m_services.events.addGlobalMonitor(
        PointerEventKind::leftMouseDown | PointerEventKind::rightMouseDown | PointerEventKind::mouseMoved,
        [this](const PointerEvent &event) {
            if (event.kind == PointerEventKind::mouseMoved)
                hoverExitCheck();
            else if (!isOnTrayIcon(event.location))
                run(m_machine.outsideClick(opensOnHover()));
        });
    watchPointerOnCompositor();
}

// XWayland reports no leave when the pointer goes from an X11 window onto a Wayland one, and keeps
// the pointer where it last saw it, inside the panel: the compositor tells where it really is.
void ShellCoordinator::watchPointerOnCompositor()
{
    const std::optional<QString> &key = m_machine.expandedKey();
    PointerWatch *watch = m_services.pointerWatch;
    // No watch is made when there is no service, it is unavailable, no panel is open, or the
    // controller or screen frame is missing.
    if (!watch || !watch->isAvailable() || !key)
        return;
    const ScreenPanelController *c = m_placement.controller(*key);
    const auto frame = m_placement.screenFrame(*key);
    if (!c || !frame)
        return;
    m_compositorPointer = watch->watchPointer(
        IslandGeometry::expandedInsideArea(c->expandedFrame(), *frame, kExitSlack), [this](bool inside) {
            const std::optional<QString> &open = m_machine.expandedKey();
            ScreenPanelController *panel = open ? m_placement.controller(*open) : nullptr;
            if (!isOpen() || !panel)
                return;
            // The panel shrinks back to the pill under where X11 last saw the pointer: the enter
            // that brings is no hover.
            if (!inside) {
                // The current pointer location is marked unseen so that the enter it produces, and
                // hover checks there, are not taken as the pointer coming back.
                panel->panel().window().pointerLeftUnseen();
                m_unseenPointerAt = m_services.events.pointerLocation();
            }
            run(m_machine.pointerMoved(!inside, opensOnHover(), panel->panel().window().isKey(),
                PanelBehavior::exitDelay(panel->state().style())));
        });
}

// The tray menu offers "Fechar painel": the click that opens it must find the panel open.
bool ShellCoordinator::isOnTrayIcon(Point location) const
{
    if (!m_services.statusItem)
        return false;
    const auto icon = m_services.statusItem->frame();
    return icon && icon->contains(location);
}

void ShellCoordinator::enterKeyboardMode(const QString &key)
{
    ScreenPanelController *controller = m_placement.controller(key);
    if (!controller)
        return;
    // If the window is still not key after 0.15 s while the panel is open, Orvi activates itself
    // and retries. m_didActivateSelf then makes collapsed restore focus.
    controller->panel().window().makeKey();
    later(kKeyCheckDelay, [key](ShellCoordinator &self) {
        ScreenPanelController *c = self.m_placement.controller(key);
        if (!c || !self.isOpen() || c->panel().window().isKey())
            return;
        ShellLog::write(u"o painel não recebeu o teclado; ativando o Orvi (plano B)"_s);
        self.m_didActivateSelf = true;
        self.m_services.workspace.activateSelf();
        c->panel().window().makeKey();
    });
}

// MARK: the mouse

void ShellCoordinator::scheduleHoverExpand(const QString &key)
{
    // No hover opening for unknown screens or while Mission Control is active.
    if (!m_placement.controller(key) || m_machine.missionControlActive())
        return;
    run(m_machine.hoverRequested(key, m_hover.hoverAllowed()));
}

bool ShellCoordinator::isMouseOnCollapsedPill(const QString &key) const
{
    const Point mouse = m_services.events.pointerLocation();
    // Where X11 last saw a pointer the compositor saw leave is no hover.
    if (m_unseenPointerAt == mouse)
        return false;
    if (const auto z = m_placement.zone(key))
        return z->contains(mouse);
    if (const ScreenPanelController *c = m_placement.controller(key))
        return grown(c->currentWindowFrame(), 2).contains(mouse);
    return false;
}

void ShellCoordinator::zoneMouseEvent(const PointerEvent &event)
{
    // The marker survives only while events stay at that exact point; any other location clears
    // it.
    if (m_unseenPointerAt != event.location)
        m_unseenPointerAt.reset();
    const auto hit = m_hover.zoneEvent(event, opensOnHover(), !isOpen());
    if (!hit)
        return;
    // A click opens at once, while a hover goes through the machine's delayed open.
    if (hit->isClick)
        expand(hit->key, OpenOrigin::click);
    else
        scheduleHoverExpand(hit->key);
}

void ShellCoordinator::hoverExitCheck()
{
    const std::optional<QString> &key = m_machine.expandedKey();
    if (!isOpen() || !key)
        return;
    const ScreenPanelController *c = m_placement.controller(*key);
    const auto frame = m_placement.screenFrame(*key);
    if (!c || !frame)
        return;
    // Tested against the expanded frame with the slack, so the pointer may stray up to 8 points
    // before counting as outside.
    const bool outside = IslandGeometry::isOutsideExpanded(
        m_services.events.pointerLocation(), c->expandedFrame(), *frame, kExitSlack);
    run(m_machine.pointerMoved(
        outside, opensOnHover(), c->panel().window().isKey(), PanelBehavior::exitDelay(c->state().style())));
}

void ShellCoordinator::windowDragChanged(bool active, const QString &reason)
{
    // Only the start of a drag affects the machine and the pending open; its end just informs
    // hover.
    if (!active) {
        m_hover.windowDragEnded(reason);
        return;
    }
    m_hover.windowDragBegan(reason);
    run(m_machine.windowDragStarted());
    m_pendingOpenItem = {};
}

// MARK: tabs

void ShellCoordinator::toggleFromShortcut()
{
    // When open with no pending question, the toggle closes at the pointer. Otherwise the focused
    // output is asked first.
    if (isOpen() && !m_askingOutput)
        return toggleAt(m_services.events.pointerLocation());
    atFocusedOutput([](ShellCoordinator &shell, Point point) { shell.toggleAt(point); });
}

void ShellCoordinator::openFromShortcut()
{
    // Acts only when closed and no output question is pending.
    if (!isOpen() && !m_askingOutput)
        toggleFromShortcut();
}

void ShellCoordinator::atFocusedOutput(std::function<void(ShellCoordinator &, Point)> open)
{
    // A second press while the compositor is asked takes the first back: the panel stays as it was.
    if (std::exchange(m_askingOutput, false)) {
        ++m_outputQuestion;
        return;
    }
    // Without the output service, the action runs at once at the pointer.
    if (!m_services.outputFocus)
        return open(*this, m_services.events.pointerLocation());
    // X11 keeps the pointer where it last saw it over an X11 window: the compositor tells which
    // output the user works on, or, silent, leaves it to that point.
    m_askingOutput = true;
    // The question number ties the answer to this request. Answers to older questions, or arriving
    // after destruction, are ignored. An answered output is used at its centre.
    const quint64 question = ++m_outputQuestion;
    m_services.outputFocus->askFocusedOutput(
        [weak = std::weak_ptr(m_self), question, open = std::move(open)](std::optional<Rect> output) {
            const auto self = weak.lock();
            if (!self || (*self)->m_outputQuestion != question)
                return;
            ShellCoordinator &shell = **self;
            shell.m_askingOutput = false;
            open(shell,
                output ? Point {output->midX(), output->midY()} : shell.m_services.events.pointerLocation());
        });
}

void ShellCoordinator::toggleAt(Point point)
{
    // When open, the toggle gets no key and closes; otherwise it gets the screen under the point.
    run(m_machine.toggle(isOpen() ? std::nullopt : m_placement.keyAt(point), now()));
}

void ShellCoordinator::openTab(const ModuleID &module)
{
    // Disabled modules are ignored. The same tab while open closes the panel, another tab switches
    // to it, and while closed the panel opens with that tab at the focused output.
    if (!m_registry.isEnabled(module)) {
        ShellLog::write(u"atalho de módulo ignorado: "_s + module.rawValue + u" está desligado"_s);
        return;
    }
    if (isOpen() && m_ui.selectedTab() == module) {
        closeWithReason(u"atalho do módulo"_s);
        return;
    }
    if (isOpen()) {
        m_ui.setSelectedTab(module);
        return;
    }
    atFocusedOutput([module](ShellCoordinator &shell, Point point) { shell.openTabAt(module, point); });
}

void ShellCoordinator::openTabAt(const ModuleID &module, Point point)
{
    m_ui.setSelectedTab(module);
    if (isOpen())
        return;
    const auto key = m_placement.keyAt(point);
    if (!key)
        return;
    // Set only around expand so expanded keeps this tab instead of home. It is cleared afterwards,
    // because a refused open never reaches expanded.
    m_keepSelectionOnNextExpand = true;
    expand(*key, OpenOrigin::shortcut);
    // An opening that was refused must not keep the tab for some later, unrelated opening.
    m_keepSelectionOnNextExpand = false;
}

void ShellCoordinator::selectTab(int digit)
{
    const QList<OrviModule *> tabs = m_registry.tabs();
    // Digits 1 to 9 select tabs[digit - 1]; for example, 3 selects tabs[2]. Digits beyond the tab
    // count are ignored.
    if (digit < 1 || digit > 9 || digit > tabs.size())
        return;
    m_ui.setSelectedTab(tabs[digit - 1]->descriptor().id);
}

void ShellCoordinator::stepTab(bool forward)
{
    const QList<OrviModule *> tabs = m_registry.tabs();
    QStringList ids;
    for (const OrviModule *tab : tabs)
        ids.append(tab->descriptor().id.rawValue);
    const std::optional<QString> current
        = m_ui.selectedTab() ? std::optional<QString>(m_ui.selectedTab()->rawValue) : std::nullopt;
    // The selection is resolved against the tab ids. A position exists only if the resolved id is
    // in the list, and neighbor may return no index, in which case nothing changes.
    const auto resolved = TabBarLayout::resolveSelection(current, ids);
    std::optional<int> position;
    if (resolved && ids.contains(*resolved))
        position = int(ids.indexOf(*resolved));
    if (const auto next = TabBarLayout::neighbor(position, int(ids.size()), forward))
        m_ui.setSelectedTab(tabs[*next]->descriptor().id);
}

} // namespace orvi
