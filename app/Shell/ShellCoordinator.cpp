#include "app/Shell/ShellCoordinator.hpp"

#include "app/Shell/OrviDisplayLog.hpp"
#include "app/Shell/OrviMainThread.hpp"
#include "app/Shell/OrviScreens.hpp"
#include "app/Shell/ScreenIdentity.hpp"
#include "app/Shell/ShellPreferencesModel.hpp"
#include "app/Shell/ShellUIState.hpp"
#include "core/Diagnostics/DiagnosticsLog.hpp"
#include "core/Layout/OrviTolpaPlanner.hpp"
#include "core/Layout/TabBarLayout.hpp"
#include "core/Modules/ModuleRegistry.hpp"
#include "core/Modules/OrviModule.hpp"
#include "core/Modules/OrviModuleAvailability.hpp"
#include "core/Shell/IslandGeometry.hpp"
#include "core/Shell/NotchGeometry.hpp"
#include "core/Shell/OrviDisplayTargetResolver.hpp"
#include "core/Shell/ScreenCoordinateConverter.hpp"
#include "core/Shell/ScreenDebugFormatter.hpp"
#include "core/Shell/ScreenLocator.hpp"
#include "core/Shell/ShellModeResolver.hpp"

#include <QFile>

#include <cmath>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {

const QString kCategory = u"casca"_s;
constexpr double kHoverOpenDelay = 0.03;
constexpr double kScreenDebounce = 0.3;
constexpr double kVerifyDelay = 0.6;
constexpr double kTestPillSeconds = 5.0;
constexpr double kResignGrace = 0.8;
constexpr double kKeyCheckDelay = 0.15;
constexpr double kSuppressionTick = 1.0;
constexpr double kExitSlack = 8;
const Size kNotchPillSize {180, 28};

void log(const QString &message)
{
    OrviLog::shared().log(kCategory, message);
}

ScreenMetrics metricsOf(const ScreenInfo &screen)
{
    return {screen.frame, screen.visibleFrame, screen.safeAreaTop, std::nullopt, std::nullopt, std::nullopt};
}

QString rectDescription(const Rect &r)
{
    return u"(%1, %2, %3, %4)"_s.arg(ScreenDebugFormatter::number(r.x), ScreenDebugFormatter::number(r.y),
        ScreenDebugFormatter::number(r.width), ScreenDebugFormatter::number(r.height));
}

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
    , m_fullScreen(services.windowList, services.workspace, services.screens, services.mainQueue)
    , m_missionControl(services.windowList, services.workspace, services.mainQueue, services.clock)
    , m_self(std::make_shared<ShellCoordinator *>(this))
{
}

ShellCoordinator::~ShellCoordinator()
{
    m_services.screens.onChange = nullptr;
    m_closeWorkItem.cancel();
    m_pendingOpenItem.cancel();
    m_verifyWorkItem.cancel();
    m_testWorkItem.cancel();
    m_screenDebounce.cancel();
    m_suppressionTimer.cancel();
}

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

ScreenPanelController *ShellCoordinator::controller(const QString &key) const
{
    const auto it = m_controllers.find(key);
    return it == m_controllers.end() ? nullptr : it->second.get();
}

std::optional<ActivationZone> ShellCoordinator::zone(const QString &key) const
{
    const auto it = m_zones.constFind(key);
    if (it == m_zones.constEnd())
        return std::nullopt;
    return *it;
}

// MARK: start and screens

void ShellCoordinator::start()
{
    m_services.screens.onChange = [this] { screensChanged(); };
    m_spaceObserver = m_services.workspace.onDesktopChanged([this] {
        for (auto &[key, c] : m_controllers) {
            if (c->isShown)
                c->reassert();
        }
        scheduleVerify(u"Space mudou"_s);
    });
    m_wakeObserver = m_services.workspace.onWake([this] {
        log(u"computador acordou; reposicionando"_s);
        rebuildScreens();
        scheduleVerify(u"computador acordou"_s);
    });
    m_fullScreen.onChange = [this] { refreshFullScreen(); };
    m_missionControl.screenFramesProvider = [this] { return cgScreenFrames(); };
    m_missionControl.onChange = [this](bool active) { missionControlChanged(active); };
    rebuildScreens();
    updateFullScreenMonitoring();
    if (!m_zoneMonitor.isActive()) {
        m_zoneMonitor = m_services.events.addGlobalMonitor(
            PointerEventKind::leftMouseDown | PointerEventKind::mouseMoved,
            [this](const PointerEvent &event) { zoneMouseEvent(event); });
    }
    scheduleVerify(u"início"_s);
}

void ShellCoordinator::rebuildScreens()
{
    if (!OrviMainThread::check(u"ShellCoordinator.rebuildScreens"_s)) {
        m_services.mainQueue.post([weak = std::weak_ptr(m_self)] {
            if (const auto self = weak.lock())
                (*self)->rebuildScreens();
        });
        return;
    }
    ++m_rebuildCount;
    const ShellPreferences p = prefs();
    const bool logScreens = std::exchange(m_logNextScreens, false);

    const QList<ScreenInfo> all = m_services.screens.screens();
    const QList<ScreenInfo> usable = OrviScreens::usable(all, u"rebuild"_s, logScreens);
    const QStringList keys = ScreenIdentity::keys(usable, all);
    const QList<OrviDisplayDescriptor> descriptors = ScreenIdentity::descriptors(usable, keys);
    const OrviDisplayDecision decision
        = OrviDisplayTargetResolver::resolve(descriptors, p.displayPreference());

    m_allScreens = usable;
    m_allKeys = keys;
    m_currentScreens.clear();
    m_orderedKeys.clear();
    for (qsizetype index : decision.activeIndices) {
        if (index < usable.size() && index < keys.size()) {
            m_currentScreens.append(usable[index]);
            m_orderedKeys.append(keys[index]);
        }
    }

    const QString displayLine = OrviDisplayTargetResolver::diagnosticLine(descriptors, p.displayPreference());
    if (displayLine != m_lastDisplayLine) {
        m_lastDisplayLine = displayLine;
        log(displayLine);
    }

    // Screens that left: no close animation, their windows just go.
    QStringList gone;
    for (const auto &[key, c] : m_controllers) {
        if (!m_orderedKeys.contains(key))
            gone.append(key);
    }
    for (const QString &key : gone) {
        auto node = m_controllers.extract(key);
        node.mapped()->panel().window().orderOut();
        node.mapped()->isShown = false;
        if (m_expandedKey == key)
            finishCollapse(true);
    }

    const auto candidate = m_registry.compactCandidate();
    if (!m_tolpaAssetsAvailable) {
        m_tolpaAssetsAvailable = QFile::exists(u":/qt/qml/Orvi/Support/resources/tolpa-fone.png"_s)
            && QFile::exists(u":/qt/qml/Orvi/Support/resources/tolpa-olhando.png"_s);
    }
    for (qsizetype i = 0; i < m_orderedKeys.size(); ++i) {
        const QString &key = m_orderedKeys[i];
        const ScreenInfo &screen = m_currentScreens[i];
        ScreenPanelController &c = controllerFor(key);
        const ScreenMetrics metrics = metricsOf(screen);
        const ShellStyle style = ShellModeResolver::style(metrics, key, p);
        PanelGeometry::Frames frames;
        ActivationZone zone;
        QList<IslandSegment> segments;
        OrviTolpaLayout tolpa = OrviTolpaLayout::disabled;
        if (style == ShellStyle::pill) {
            const bool tolpaOn = *m_tolpaAssetsAvailable && p.tolpaEnabled;
            segments = IslandGeometry::visibleSegments(m_islandActivity, tolpaOn);
            const IslandFrames island = IslandGeometry::frames(metrics, p.expandedSize(), segments, tolpaOn);
            tolpa = OrviTolpaPlanner::layout(
                OrviTolpaPlanner::mode(tolpaOn, segments), segments, island.collapsed.size());
            frames = {island.collapsed, island.expanded};
            zone = ActivationZone {island.hoverZone};
        } else {
            const PanelGeometry::Frames body = PanelGeometry::frames(style, metrics, p.expandedSize(),
                kNotchPillSize, candidate ? candidate->second.leadingWidth : 0,
                candidate ? candidate->second.trailingWidth : 0);
            frames = {NotchGeometry::windowFrame(body.collapsed, 6, screen.frame),
                NotchGeometry::windowFrame(body.expanded, 19, screen.frame)};
            zone = ActivationZone::make(frames.collapsed, screen.frame);
        }
        c.apply(frames, style, PanelGeometry::contentTopInset(style, metrics), p, segments, tolpa);
        m_zones.insert(key, zone);
        if (logScreens) {
            OrviDisplayLog::write(SystemLogLevel::info,
                u"reancorado: tela %1 modo=%2 recolhido=%3"_s.arg(screen.identity.name,
                    style == ShellStyle::pill ? u"pílula"_s : u"notch"_s, rectDescription(frames.collapsed)));
        }
    }
    for (const QString &key : m_zones.keys()) {
        if (!m_orderedKeys.contains(key))
            m_zones.remove(key);
    }
    for (const QString &key : m_zoneTrackers.keys()) {
        if (!m_orderedKeys.contains(key))
            m_zoneTrackers.remove(key);
    }
    const QSet<QString> active(m_orderedKeys.cbegin(), m_orderedKeys.cend());
    if (m_lastActiveKeys && *m_lastActiveKeys != active) {
        m_fullScreenKeys.intersect(active);
        refreshFullScreen();
    }
    m_lastActiveKeys = active;
    applyCompact();
    updateVisibility();
}

ScreenPanelController &ShellCoordinator::controllerFor(const QString &key)
{
    if (ScreenPanelController *existing = controller(key))
        return *existing;
    auto created = std::make_unique<ScreenPanelController>(key,
        ScreenPanelController::Services {
            m_services.windows, m_services.mainQueue, m_services.reduceMotion, m_services.makeContent},
        m_island);
    ScreenPanelController &c = *created;
    c.setMissionControlHidden(m_missionControlActive, false);
    ScreenContentState &state = c.state();
    state.onTapCollapsed = [this, key] { expand(key, OpenOrigin::click); };
    state.onHideNow = [this] { setUserHidden(true); };
    state.onClosePanel = [this] { closeWithReason(u"engrenagem (menu de contexto)"_s); };
    state.onOpenSettings = [this] {
        if (onOpenSettings)
            onOpenSettings();
    };
    c.onMouseEntered = [this, key] { mouseEntered(key); };
    c.onMouseExited = [this, key] { mouseExited(key); };
    c.onMousePressed = [this, key] { panelPressed(key); };
    c.onEscape = [this] { closeWithReason(u"Esc"_s); };
    c.onResignKey = [this, key] {
        if (m_expandedKey == key && m_services.clock.now() >= m_suppressResignUntil)
            closeWithReason(u"painel perdeu o teclado"_s);
    };
    c.onDigit = [this](int digit) { selectTab(digit); };
    c.onTabStep = [this](bool forward) { stepTab(forward); };
    m_controllers.emplace(key, std::move(created));
    return c;
}

void ShellCoordinator::applyCompact()
{
    // Modules offer no compact views yet: both sides stay empty on every screen.
    for (auto &[key, c] : m_controllers) {
        c->state().setCompactLeading(std::nullopt);
        c->state().setCompactTrailing(std::nullopt);
    }
}

void ShellCoordinator::updateVisibility()
{
    const ShellPreferences p = prefs();
    bool anyShown = false;
    for (auto &[key, c] : m_controllers) {
        const bool forced = m_expandedKey == key && isOpen() && PanelBehavior::forcesVisible(m_origin);
        const bool visible = PanelBehavior::isShellVisible(
            p.hideInFullScreen, m_fullScreenKeys.contains(key), m_userHidden, forced);
        if (visible != c->isShown) {
            c->isShown = visible;
            if (visible) {
                c->panel().window().orderFront();
                c->setPanelFrame(c->currentWindowFrame());
            } else {
                c->panel().window().orderOut();
            }
        }
        anyShown = anyShown || c->isShown;
    }
    if (anyShown) {
        m_missionControl.start();
    } else {
        m_missionControl.stop();
        if (m_missionControlActive) {
            m_missionControlActive = false;
            applyMissionControl(false);
        }
    }
}

void ShellCoordinator::screensChanged()
{
    m_screenDebounce.cancel();
    m_screenDebounce = later(kScreenDebounce, [](ShellCoordinator &self) {
        self.m_screenDebounce = {};
        log(u"telas mudaram; reposicionando"_s);
        self.m_logNextScreens = true;
        self.rebuildScreens();
        self.scheduleVerify(u"telas mudaram"_s);
    });
}

void ShellCoordinator::scheduleVerify(const QString &reason)
{
    m_verifyWorkItem.cancel();
    m_verifyWorkItem
        = later(kVerifyDelay, [reason](ShellCoordinator &self) { self.verifyPlacements(reason); });
}

void ShellCoordinator::verifyPlacements(const QString &reason)
{
    QStringList misplaced;
    for (const QString &key : m_orderedKeys) {
        ScreenPanelController *c = controller(key);
        const auto frame = screenFrame(key);
        if (!c || !c->isShown || !frame)
            continue;
        if (c->panelIsInside(*frame) && c->panel().window().isVisible())
            continue;
        log(u"verificação ("_s + reason + u"): painel de uma tela fora do lugar ou invisível; reafirmando"_s);
        c->reassert();
        if (!c->panelIsInside(*frame))
            misplaced.append(key);
    }
    if (misplaced.isEmpty())
        return;
    for (const QString &key : misplaced)
        discardController(key);
    rebuildScreens();
}

void ShellCoordinator::discardController(const QString &key)
{
    if (m_expandedKey == key)
        finishCollapse(true);
    auto node = m_controllers.extract(key);
    if (node.empty())
        return;
    node.mapped()->panel().window().orderOut();
    node.mapped()->isShown = false;
    const qint64 count = ++m_recreateCounts[key];
    log(u"painel recriado (total "_s + QString::number(count) + u')');
}

void ShellCoordinator::recreatePanels()
{
    m_testWorkItem.cancel();
    QStringList keys;
    for (const auto &[key, c] : m_controllers)
        keys.append(key);
    for (const QString &key : keys)
        discardController(key);
    rebuildScreens();
    for (auto &[key, c] : m_controllers) {
        if (c->isShown)
            c->reassert();
    }
}

void ShellCoordinator::setUserHidden(bool hidden)
{
    if (hidden && isOpen()) {
        log(u"painel fechado (ocultar agora)"_s);
        finishCollapse(true);
    }
    m_userHidden = hidden;
    log(hidden ? u"ocultada pelo usuário"_s : u"mostrada de novo"_s);
    updateVisibility();
}

bool ShellCoordinator::showTestPill(const QString &screenKey)
{
    if (!controller(screenKey))
        rebuildScreens();
    if (!controller(screenKey)) {
        log(u"pílula de teste: não há painel para a tela escolhida (fora de \"Mostrar em\" ou desconectada)"_s);
        return false;
    }
    m_testWorkItem.cancel();
    if (isOpen()) {
        log(u"painel fechado (pílula de teste)"_s);
        finishCollapse(true);
    }
    expand(screenKey, OpenOrigin::test);
    m_testWorkItem = later(kTestPillSeconds, [](ShellCoordinator &self) {
        if (self.m_origin == OpenOrigin::test && self.isOpen()) {
            log(u"painel fechado (fim do teste de 5 s)"_s);
            self.finishCollapse(true);
        }
    });
    return true;
}

void ShellCoordinator::setIsland(IslandActivityModel *island)
{
    m_island = island;
    if (island) {
        island->onActivityChanged = [weak = std::weak_ptr(m_self)](const IslandActivity &activity) {
            if (const auto self = weak.lock())
                (*self)->setIslandActivity(activity);
        };
    }
    for (auto &[key, c] : m_controllers)
        c->state().setIsland(island);
    setIslandActivity(island ? island->activity() : IslandActivity {});
}

void ShellCoordinator::setIslandActivity(const IslandActivity &activity)
{
    if (activity == m_islandActivity)
        return;
    m_islandActivity = activity;
    rebuildScreens();
}

void ShellCoordinator::missionControlChanged(bool active)
{
    m_missionControlActive = active;
    if (active) {
        m_pendingOpenItem.cancel();
        m_closeWorkItem.cancel();
        closeWithReason(u"Mission Control"_s);
    }
    applyMissionControl(true);
}

void ShellCoordinator::applyMissionControl(bool animated)
{
    for (auto &[key, c] : m_controllers)
        c->setMissionControlHidden(m_missionControlActive, animated);
}

QList<Rect> ShellCoordinator::cgScreenFrames() const
{
    const QList<ScreenInfo> all = m_services.screens.screens();
    QList<Rect> frames;
    if (all.isEmpty())
        return frames;
    const double primaryHeight = all.first().frame.height;
    for (const ScreenInfo &screen : all)
        frames.append(ScreenCoordinateConverter::cgRect(screen.frame, primaryHeight));
    return frames;
}

std::optional<Rect> ShellCoordinator::screenFrame(const QString &key) const
{
    const qsizetype index = m_orderedKeys.indexOf(key);
    if (index < 0 || index >= m_currentScreens.size())
        return std::nullopt;
    return m_currentScreens[index].frame;
}

// MARK: full screen

void ShellCoordinator::updateFullScreenMonitoring()
{
    if (prefs().hideInFullScreen) {
        m_fullScreen.start();
        refreshFullScreen();
    } else {
        m_fullScreen.stop();
        m_fullScreenKeys.clear();
        updateVisibility();
    }
}

void ShellCoordinator::refreshFullScreen()
{
    if (!prefs().hideInFullScreen)
        return;
    const QSet<QString> keys = m_fullScreen.fullScreenKeys(m_currentScreens, m_orderedKeys);
    if (keys == m_fullScreenKeys)
        return;
    // A panel whose screen turns full screen closes, as for user hiding: hidden but open, it
    // would keep every other pill from opening.
    const bool closesOpenPanel = isOpen() && m_expandedKey && keys.contains(*m_expandedKey)
        && !m_fullScreenKeys.contains(*m_expandedKey);
    m_fullScreenKeys = keys;
    log(u"telas em tela cheia: "_s + QString::number(keys.size()));
    if (closesOpenPanel)
        closeWithReason(u"tela cheia"_s);
    updateVisibility();
}

// MARK: opening and closing

void ShellCoordinator::expand(const QString &key, OpenOrigin origin)
{
    ScreenPanelController *c = controller(key);
    if (!c)
        return;
    if (m_missionControlActive) {
        log(u"abertura ignorada: Mission Control aberto"_s);
        return;
    }
    if (isOpen()) {
        if (m_expandedKey == key)
            return;
        log(u"painel fechado (outra tela)"_s);
        finishCollapse(true);
        c = controller(key);
        if (!c)
            return;
    }
    m_closeWorkItem.cancel();
    m_pendingOpenItem.cancel();
    if (!m_keepSelectionOnNextExpand && m_registry.module(OrviModuleAvailability::homeID()))
        m_ui.setSelectedTab(OrviModuleAvailability::homeID());
    m_keepSelectionOnNextExpand = false;
    m_phase = PanelPhase::expanded;
    m_origin = origin;
    m_expandedKey = key;
    m_previousApp = m_services.workspace.frontApplication();
    c->setExpanded(true);
    updateVisibility();
    installGlobalMouseMonitor();
    log(u"painel aberto ("_s + OpenOrigins::logWord(origin) + u')');
    if (onPanelOpened)
        onPanelOpened();
    if (PanelBehavior::shouldTakeKeyOnExpand(origin))
        enterKeyboardMode(*c);
}

void ShellCoordinator::installGlobalMouseMonitor()
{
    if (m_globalMouseMonitor.isActive())
        return;
    m_globalMouseMonitor = m_services.events.addGlobalMonitor(
        PointerEventKind::leftMouseDown | PointerEventKind::rightMouseDown | PointerEventKind::mouseMoved,
        [this](const PointerEvent &event) {
            if (event.kind == PointerEventKind::mouseMoved)
                hoverExitCheck();
            else
                outsideClick(event.location);
        });
}

void ShellCoordinator::finishCollapse(bool restoreFocus)
{
    if (onPanelClosed)
        onPanelClosed();
    m_closeWorkItem.cancel();
    m_globalMouseMonitor.reset();
    bool wasKey = false;
    if (m_expandedKey) {
        if (ScreenPanelController *c = controller(*m_expandedKey)) {
            wasKey = c->panel().window().isKey();
            c->setExpanded(false);
        }
    }
    m_phase = PanelPhase::collapsed;
    m_expandedKey.reset();
    m_origin = OpenOrigin::hover;
    updateVisibility();
    // Orvi's own windows (its settings, for one) never get the focus "back".
    if (restoreFocus && (wasKey || m_didActivateSelf) && m_previousApp
        && m_previousApp->pid != m_services.workspace.ownPid())
        m_services.workspace.activate(*m_previousApp);
    m_didActivateSelf = false;
    m_previousApp.reset();
}

void ShellCoordinator::closeWithReason(const QString &reason, bool restoreFocus)
{
    if (!isOpen())
        return;
    log(u"painel fechado ("_s + reason + u')');
    finishCollapse(restoreFocus);
}

void ShellCoordinator::mouseEntered(const QString &key)
{
    recordHover(key, u"janela da pílula"_s);
    m_hoverSuppression.noteFreshEntry(m_services.clock.uptime());
    m_closeWorkItem.cancel();
    if (PanelBehavior::shouldExpandOnMouseEnter(opensOnHover(), m_phase))
        scheduleHoverExpand(key);
}

void ShellCoordinator::scheduleHoverExpand(const QString &key)
{
    ScreenPanelController *c = controller(key);
    if (!c || m_missionControlActive)
        return;
    if (!hoverAllowed()) {
        log(u"hover ignorado: arrasto de janela do split (ou cooldown/rearme)"_s);
        return;
    }
    c->prepareExpandedContent();
    m_pendingOpenItem.cancel();
    m_pendingOpenItem = later(kHoverOpenDelay, [key](ShellCoordinator &self) {
        if (self.m_phase == PanelPhase::collapsed && !self.m_missionControlActive && self.hoverAllowed()
            && self.isMouseOnCollapsedPill(key))
            self.expand(key, OpenOrigin::hover);
    });
}

bool ShellCoordinator::isMouseOnCollapsedPill(const QString &key) const
{
    const Point mouse = m_services.events.pointerLocation();
    if (const auto z = zone(key))
        return z->contains(mouse);
    if (const ScreenPanelController *c = controller(key))
        return grown(c->currentWindowFrame(), 2).contains(mouse);
    return false;
}

void ShellCoordinator::zoneMouseEvent(const PointerEvent &event)
{
    const bool isClick = event.kind == PointerEventKind::leftMouseDown;
    const Point mouse = event.location;
    const bool hover = opensOnHover();
    const double now = m_services.clock.uptime();
    const bool neededRearm = m_hoverSuppression.needsRearm;
    if (!isClick)
        m_hoverSuppression.noteMouse(mouse, now);
    const bool justRearmed = neededRearm && !m_hoverSuppression.needsRearm;

    for (const QString &key : m_orderedKeys) {
        const auto z = zone(key);
        if (!z)
            continue;
        const bool inside = z->contains(mouse);
        const bool entered = m_zoneTrackers[key].update(inside);
        ScreenPanelController *c = controller(key);
        if (isOpen() || !c || !c->isShown)
            continue;
        if (isClick && inside) {
            expand(key, OpenOrigin::click);
            return;
        }
        QString source;
        if (entered && hover) {
            m_hoverSuppression.noteFreshEntry(now);
            source = u"zona global do mouse"_s;
        } else if (justRearmed && inside && hover) {
            source = u"zona global (movimento após o arrasto)"_s;
        } else {
            continue;
        }
        recordHover(key, source);
        scheduleHoverExpand(key);
        return;
    }
}

void ShellCoordinator::mouseExited(const QString &key)
{
    if (m_expandedKey != key)
        return;
    ScreenPanelController *c = controller(key);
    if (c
        && PanelBehavior::shouldCollapseOnMouseExit(
            opensOnHover(), m_phase, m_origin, c->panel().window().isKey()))
        scheduleCollapseAfterExit(*c);
}

void ShellCoordinator::scheduleCollapseAfterExit(ScreenPanelController &controller)
{
    m_closeWorkItem.cancel();
    m_closeWorkItem = later(PanelBehavior::exitDelay(controller.state().style()),
        [](ShellCoordinator &self) { self.closeWithReason(u"mouse saiu"_s); });
}

void ShellCoordinator::hoverExitCheck()
{
    if (!isOpen() || !m_expandedKey)
        return;
    ScreenPanelController *c = controller(*m_expandedKey);
    const auto frame = screenFrame(*m_expandedKey);
    if (!c || !frame
        || !PanelBehavior::shouldCollapseOnMouseExit(
            opensOnHover(), m_phase, m_origin, c->panel().window().isKey()))
        return;
    const bool outside = IslandGeometry::isOutsideExpanded(
        m_services.events.pointerLocation(), c->expandedFrame(), *frame, kExitSlack);
    if (m_closeWorkItem.isValid()) {
        if (outside && m_closeWorkItem.isCancelled())
            scheduleCollapseAfterExit(*c);
        else if (!outside && !m_closeWorkItem.isCancelled())
            m_closeWorkItem.cancel();
    } else if (outside) {
        scheduleCollapseAfterExit(*c);
    }
}

void ShellCoordinator::outsideClick(Point location)
{
    // The tray menu offers "Fechar painel": the click that opens it must find the panel open.
    if (m_services.statusItem) {
        if (const auto icon = m_services.statusItem->frame(); icon && icon->contains(location))
            return;
    }
    if (PanelBehavior::shouldCollapseOnOutsideClick(opensOnHover(), m_phase, m_origin))
        closeWithReason(u"clique fora"_s);
}

void ShellCoordinator::panelPressed(const QString &key)
{
    // A panel opened by hover or click does not have the keyboard: a click into it (a field, say)
    // asks for it, and the rules of a panel with the keyboard apply from then on.
    ScreenPanelController *c = controller(key);
    if (!c || !isOpen() || m_expandedKey != key || c->panel().window().isKey())
        return;
    m_closeWorkItem.cancel();
    log(u"clique no painel; pedindo o teclado"_s);
    enterKeyboardMode(*c);
}

void ShellCoordinator::enterKeyboardMode(ScreenPanelController &controller)
{
    m_suppressResignUntil = m_services.clock.now().addMSecs(qint64(kResignGrace * 1000));
    controller.panel().window().makeKey();
    const QString key = controller.screenKey();
    later(kKeyCheckDelay, [key](ShellCoordinator &self) {
        ScreenPanelController *c = self.controller(key);
        if (!c || !self.isOpen() || c->panel().window().isKey())
            return;
        log(u"makeKey não bastou; ativando o app (plano B)"_s);
        self.m_didActivateSelf = true;
        self.m_services.workspace.activateSelf();
        c->panel().window().makeKey();
    });
}

void ShellCoordinator::toggleFromShortcut()
{
    if (isOpen()) {
        closeWithReason(u"atalho"_s);
        return;
    }
    if (const auto key = keyForMouseScreen())
        expand(*key, OpenOrigin::shortcut);
}

std::optional<QString> ShellCoordinator::keyForMouseScreen() const
{
    QList<Rect> frames;
    for (const ScreenInfo &screen : m_currentScreens)
        frames.append(screen.frame);
    if (const auto index = ScreenLocator::index(m_services.events.pointerLocation(), frames))
        return m_orderedKeys.value(*index);
    if (m_orderedKeys.isEmpty())
        return std::nullopt;
    return m_orderedKeys.first();
}

void ShellCoordinator::openTab(const ModuleID &module)
{
    if (!m_registry.isEnabled(module)) {
        log(u"atalho de módulo ignorado: "_s + module.rawValue + u" está desligado"_s);
        return;
    }
    if (isOpen() && m_ui.selectedTab() == module) {
        closeWithReason(u"atalho do módulo"_s);
        return;
    }
    m_ui.setSelectedTab(module);
    if (isOpen())
        return;
    const auto key = keyForMouseScreen();
    if (!key)
        return;
    m_keepSelectionOnNextExpand = true;
    expand(*key, OpenOrigin::shortcut);
    // An opening that was refused must not keep the tab for some later, unrelated opening.
    m_keepSelectionOnNextExpand = false;
}

void ShellCoordinator::selectTab(int digit)
{
    const QList<OrviModule *> tabs = m_registry.tabs();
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
    const auto resolved = TabBarLayout::resolveSelection(current, ids);
    std::optional<int> position;
    if (resolved && ids.contains(*resolved))
        position = int(ids.indexOf(*resolved));
    if (const auto next = TabBarLayout::neighbor(position, int(ids.size()), forward))
        m_ui.setSelectedTab(tabs[*next]->descriptor().id);
}

// MARK: hover suppression

void ShellCoordinator::windowDragChanged(bool active, const QString &reason)
{
    const double now = m_services.clock.uptime();
    if (active) {
        if (m_hoverSuppression.begin(now)) {
            OrviDisplayLog::write(SystemLogLevel::info, u"hover suprimido: "_s + reason);
            log(u"hover suprimido ("_s + reason + u')');
        }
        m_pendingOpenItem.cancel();
        m_pendingOpenItem = {};
        closeWithReason(u"arrasto de janela do split"_s);
        if (!m_suppressionTimer.isValid())
            scheduleSuppressionTick();
        return;
    }
    if (!m_hoverSuppression.isActive)
        return;
    m_hoverSuppression.end(now, m_services.events.pointerLocation());
    m_suppressionTimer.cancel();
    m_suppressionTimer = {};
    OrviDisplayLog::write(SystemLogLevel::info, u"hover liberado (cooldown 0,3 s): "_s + reason);
    log(u"hover liberado ("_s + reason + u')');
}

void ShellCoordinator::scheduleSuppressionTick()
{
    m_suppressionTimer = later(kSuppressionTick, [](ShellCoordinator &self) {
        self.m_suppressionTimer = {};
        self.expireHoverSuppressionIfNeeded(self.m_services.clock.uptime());
        if (self.m_hoverSuppression.isActive)
            self.scheduleSuppressionTick();
    });
}

void ShellCoordinator::windowDragActivity()
{
    m_hoverSuppression.touch(m_services.clock.uptime());
}

void ShellCoordinator::expireHoverSuppressionIfNeeded(double now)
{
    if (!m_hoverSuppression.expireIfNeeded(now, m_services.events.pointerLocation()))
        return;
    m_suppressionTimer.cancel();
    m_suppressionTimer = {};
    OrviDisplayLog::write(
        SystemLogLevel::info, u"hover liberado: timeout de segurança (10 s sem eventos do arrasto)"_s);
    log(u"hover liberado (timeout de segurança)"_s);
}

bool ShellCoordinator::hoverAllowed()
{
    const double now = m_services.clock.uptime();
    expireHoverSuppressionIfNeeded(now);
    return m_hoverSuppression.allowsHover(now);
}

SplitTrayAppearance ShellCoordinator::splitAppearance(const ScreenInfo &screen) const
{
    const ShellPreferences p = prefs();
    const ScreenMetrics own = metricsOf(screen);
    SplitTrayAppearance appearance {own.hasNotch() ? ShellStyle::notch : ShellStyle::pill, p.surfaceStyle,
        p.closedSurface, p.backgroundOpacity, std::nullopt};
    for (qsizetype i = 0; i < m_allScreens.size() && i < m_allKeys.size(); ++i) {
        if (!(m_allScreens[i] == screen))
            continue;
        appearance.style = ShellModeResolver::style(metricsOf(m_allScreens[i]), m_allKeys[i], p);
        const ScreenPanelController *c = controller(m_allKeys[i]);
        if (c && c->isShown && !c->collapsedFrame().isEmpty())
            appearance.capsule = c->collapsedFrame();
    }
    return appearance;
}

// MARK: diagnostics

void ShellCoordinator::recordHover(const QString &key, const QString &source)
{
    const Point mouse = m_services.events.pointerLocation();
    QList<Rect> frames;
    for (const ScreenInfo &screen : m_currentScreens)
        frames.append(screen.frame);
    const auto index = ScreenLocator::index(mouse, frames);
    const QString name = index ? m_currentScreens[*index].identity.name : u"fora de qualquer tela"_s;
    m_lastHovers.insert(key, {m_services.clock.now(), mouse, name, source});
}

QString ShellCoordinator::hoverText(const QString &key) const
{
    const auto it = m_lastHovers.constFind(key);
    if (it == m_lastHovers.constEnd())
        return u"nenhum hover registrado"_s;
    return it->time.toLocalTime().toString(u"HH:mm:ss"_s) + u" — mouse ("_s
        + QString::number(qint64(std::trunc(it->mouse.x))) + u", "_s
        + QString::number(qint64(std::trunc(it->mouse.y))) + u") na tela "_s + it->mouseScreenName
        + u", via "_s + it->source;
}

QList<ShellScreenInfo> ShellCoordinator::screenInfos() const
{
    const ShellPreferences p = prefs();
    QList<ShellScreenInfo> infos;
    for (qsizetype i = 0; i < m_allScreens.size() && i < m_allKeys.size(); ++i) {
        const ScreenInfo &s = m_allScreens[i];
        const QString &k = m_allKeys[i];
        const ScreenMetrics metrics = metricsOf(s);
        const ShellStyle style = ShellModeResolver::style(metrics, k, p);
        const bool fallback = ShellModeResolver::isNotchFallback(style, metrics);
        const ScreenPanelController *c = controller(k);
        ScreenDebugSnapshot snapshot {s.identity.name, s.frame, s.visibleFrame, s.safeAreaTop,
            s.devicePixelRatio, metrics.hasNotch(), style, fallback, c != nullptr, c && c->isShown,
            c && c->panel().window().isVisible(),
            c ? std::optional<Rect>(c->panel().window().frame()) : std::nullopt,
            zone(k) ? std::optional<Rect>(zone(k)->rect) : std::nullopt, m_fullScreenKeys.contains(k),
            m_userHidden};
        infos.append(
            {k, s.identity.name, metrics.hasNotch(), style, fallback, ScreenDebugFormatter::line(snapshot)});
    }
    return infos;
}

QString ShellCoordinator::displayDiagnosticLine() const
{
    const QList<ScreenInfo> all = m_services.screens.screens();
    const QStringList keys = ScreenIdentity::uniqueKeys(all);
    return OrviDisplayTargetResolver::diagnosticLine(
        ScreenIdentity::descriptors(all, keys), prefs().displayPreference());
}

PillGuardInput ShellCoordinator::guardInput(const QString &key, const Rect &screenFrame) const
{
    const ScreenPanelController *c = controller(key);
    return {c != nullptr, c ? std::optional<Rect>(c->collapsedFrame()) : std::nullopt, screenFrame,
        c && c->isShown, m_userHidden, m_fullScreenKeys.contains(key), prefs().hideInFullScreen,
        m_missionControlActive};
}

QList<PillScreenDiagnostics> ShellCoordinator::pillDiagnostics() const
{
    const ShellPreferences p = prefs();
    QList<PillScreenDiagnostics> records;
    for (qsizetype i = 0; i < m_allScreens.size() && i < m_allKeys.size(); ++i) {
        const ScreenInfo &s = m_allScreens[i];
        const QString &k = m_allKeys[i];
        const ScreenMetrics metrics = metricsOf(s);
        const ScreenPanelController *c = controller(k);
        PillScreenDiagnostics d;
        d.blockers = PillGuard::screenBlockers(guardInput(k, s.frame),
            c && c->isShown && !c->panelIsInside(s.frame), !m_orderedKeys.contains(k));
        d.name = s.identity.name;
        d.frame = s.frame;
        d.visibleFrame = s.visibleFrame;
        d.safeInsetTop = s.safeAreaTop;
        d.scale = s.devicePixelRatio;
        d.hasNotch = metrics.hasNotch();
        d.effectiveStyle = ShellModeResolver::style(metrics, k, p);
        d.styleReason = ShellModeResolver::reason(metrics, k, p).text();
        d.panelCreated = c != nullptr;
        d.collectionBehavior = u"—"_s;
        if (c) {
            const PanelWindowTraits traits = c->panel().window().traits();
            if (traits.level)
                d.levelRaw = *traits.level;
            d.collectionBehavior = ScreenPanelController::describe(traits);
            d.panelFrame = c->panel().window().frame();
            d.collapsedFrame = c->collapsedFrame();
            d.expandedFrame = c->expandedFrame();
            d.orderedFront = c->isShown;
            d.windowVisible = c->panel().window().isVisible();
            d.occlusionVisible = traits.exposed;
        }
        if (const auto z = zone(k))
            d.hoverZone = z->rect;
        d.lastHover = hoverText(k);
        d.recreateCount = m_recreateCounts.value(k);
        d.menuBarText = PillDiagnosticsFormatter::menuBarText(
            metrics, c ? std::optional<double>(c->collapsedFrame().height) : std::nullopt);
        records.append(d);
    }
    return records;
}

QString ShellCoordinator::pillDiagnosticsText() const
{
    return PillDiagnosticsFormatter::text(displayDiagnosticLine(), pillDiagnostics());
}

} // namespace orvi
