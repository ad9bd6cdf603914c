/*
 * Decides which screens get a panel and where. `rebuild` reads the screens, keeps the usable ones,
 * resolves the display preference into active indices, then creates or reuses one
 * `ScreenPanelController` per active key, applies its frames and activation zone, and drops the
 * controllers and zones of screens that left. `m_currentScreens` and `m_orderedKeys` are parallel
 * by index over the chosen screens, as `m_allScreens` and `m_allKeys` are over every usable one.
 * Screen changes are debounced and followed by a delayed check that reasserts panels out of place
 * and recreates those still outside their screen. Callers hear of changes through
 * `onControllerCreated`, `onPanelLeaving` and `onRebuilt`.
 */
#include "app/Shell/ShellPlacement.hpp"

#include "app/Shell/ShellLog.hpp"

#include "app/Shell/OrviDisplayLog.hpp"
#include "app/Shell/OrviMainThread.hpp"
#include "app/Shell/OrviScreens.hpp"
#include "app/Shell/ScreenIdentity.hpp"
#include "app/Shell/ShellPreferencesModel.hpp"
#include "core/Diagnostics/DiagnosticsLog.hpp"
#include "core/Layout/OrviTolpaPlanner.hpp"
#include "core/Modules/ModuleRegistry.hpp"
#include "core/Shell/IslandGeometry.hpp"
#include "core/Shell/NotchGeometry.hpp"
#include "core/Shell/OrviDisplayTargetResolver.hpp"
#include "core/Shell/ScreenCoordinateConverter.hpp"
#include "core/Shell/ScreenDebugFormatter.hpp"
#include "core/Shell/ScreenLocator.hpp"
#include "core/Shell/ShellModeResolver.hpp"

#include <QFile>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {

// Seconds of quiet after the last screen change before a rebuild: a burst of notices within that
// time gives a single rebuild.
constexpr double kScreenDebounce = 0.3;
// Seconds after a screen-change rebuild before the panels are checked.
constexpr double kVerifyDelay = 0.6;
const Size kNotchPillSize {180, 28};

QString rectDescription(const Rect &r)
{
    return u"(%1, %2, %3, %4)"_s.arg(ScreenDebugFormatter::number(r.x), ScreenDebugFormatter::number(r.y),
        ScreenDebugFormatter::number(r.width), ScreenDebugFormatter::number(r.height));
}

} // namespace

// Metrics for the area below the top panel, from the full frame and the work area.
ScreenMetrics ShellPlacement::metricsOf(const ScreenInfo &screen)
{
    return ScreenMetrics::belowTopPanel(screen.frame, screen.visibleFrame);
}

ShellPlacement::ShellPlacement(
    ShellPreferencesModel &prefsModel, ModuleRegistry &registry, const Services &services)
    : m_prefsModel(prefsModel)
    , m_registry(registry)
    , m_services(services)
    , m_self(std::make_shared<ShellPlacement *>(this))
{
}

ShellPlacement::~ShellPlacement()
{
    m_screenDebounce.cancel();
    m_verifyWorkItem.cancel();
}

// Skips `fn` when the placement is destroyed before the delay runs out.
WorkItem ShellPlacement::later(double seconds, std::function<void(ShellPlacement &)> fn)
{
    return m_services.mainQueue.after(seconds, [weak = std::weak_ptr(m_self), fn = std::move(fn)] {
        if (const auto self = weak.lock())
            fn(**self);
    });
}

ScreenPanelController *ShellPlacement::controller(const QString &key) const
{
    const auto it = m_controllers.find(key);
    return it == m_controllers.end() ? nullptr : it->second.get();
}

std::optional<ActivationZone> ShellPlacement::zone(const QString &key) const
{
    const auto it = m_zones.constFind(key);
    if (it == m_zones.constEnd())
        return std::nullopt;
    return *it;
}

// The key's index among the chosen keys picks the frame from the parallel screen list; a key not
// chosen gives none.
std::optional<Rect> ShellPlacement::screenFrame(const QString &key) const
{
    const qsizetype index = m_orderedKeys.indexOf(key);
    if (index < 0 || index >= m_currentScreens.size())
        return std::nullopt;
    return m_currentScreens[index].frame;
}

// A pointer on no screen falls back to the first chosen key; only an empty choice gives none.
std::optional<QString> ShellPlacement::keyAt(Point mouse) const
{
    QList<Rect> frames;
    for (const ScreenInfo &screen : m_currentScreens)
        frames.append(screen.frame);
    if (const auto index = ScreenLocator::index(mouse, frames))
        return m_orderedKeys.value(*index);
    if (m_orderedKeys.isEmpty())
        return std::nullopt;
    return m_orderedKeys.first();
}

QList<Rect> ShellPlacement::windowListScreenFrames() const
{
    // Reads every screen from the service, unfiltered, and flips each against the first screen's
    // height.
    const QList<ScreenInfo> all = m_services.screens.screens();
    QList<Rect> frames;
    if (all.isEmpty())
        return frames;
    const double primaryHeight = all.first().frame.height;
    for (const ScreenInfo &screen : all)
        frames.append(ScreenCoordinateConverter::cgRect(screen.frame, primaryHeight));
    return frames;
}

SplitTrayAppearance ShellPlacement::splitAppearance(const ScreenInfo &screen) const
{
    const ShellPreferences p = m_prefsModel.prefs();
    // The default style comes from the notch alone and there is no capsule, which stays so for a
    // screen not among the usable ones.
    SplitTrayAppearance appearance {
        ShellPlacement::metricsOf(screen).hasNotch() ? ShellStyle::notch : ShellStyle::pill, p.surfaceStyle,
        p.closedSurface, p.backgroundOpacity, std::nullopt};
    for (qsizetype i = 0; i < m_allScreens.size() && i < m_allKeys.size(); ++i) {
        if (!(m_allScreens[i] == screen))
            continue;
        appearance.style
            = ShellModeResolver::style(ShellPlacement::metricsOf(m_allScreens[i]), m_allKeys[i], p);
        const ScreenPanelController *c = controller(m_allKeys[i]);
        // A capsule is given only for a shown panel with a non-empty collapsed frame.
        if (c && c->isShown && !c->collapsedFrame().isEmpty())
            appearance.capsule = c->collapsedFrame();
    }
    return appearance;
}

void ShellPlacement::rebuild()
{
    // A call off the main thread is reposted to the main queue and dropped if the placement is
    // gone by then.
    if (!OrviMainThread::check(u"ShellCoordinator.rebuildScreens"_s)) {
        m_services.mainQueue.post([weak = std::weak_ptr(m_self)] {
            if (const auto self = weak.lock())
                (*self)->rebuild();
        });
        return;
    }
    ++m_rebuildCount;
    const ShellPreferences p = m_prefsModel.prefs();
    // Screens are logged only on the rebuild right after a screen-change notice; the flag is reset
    // here.
    const bool logScreens = std::exchange(m_logNextScreens, false);

    const QList<ScreenInfo> all = m_services.screens.screens();
    const QList<ScreenInfo> usable = OrviScreens::usable(all, u"rebuild"_s, logScreens);
    const QStringList keys = ScreenIdentity::uniqueKeys(usable);
    const QList<OrviDisplayDescriptor> descriptors = ScreenIdentity::descriptors(usable, keys);
    const OrviDisplayDecision decision
        = OrviDisplayTargetResolver::resolve(descriptors, p.displayPreference());

    m_allScreens = usable;
    m_allKeys = keys;
    m_currentScreens.clear();
    m_orderedKeys.clear();
    for (qsizetype index : decision.activeIndices) {
        // Indices past either list are skipped, which keeps the chosen screens and keys aligned.
        if (index < usable.size() && index < keys.size()) {
            m_currentScreens.append(usable[index]);
            m_orderedKeys.append(keys[index]);
        }
    }

    const QString displayLine = OrviDisplayTargetResolver::diagnosticLine(descriptors, p.displayPreference());
    // The display line is logged only when it differs from the last one written.
    if (displayLine != m_lastDisplayLine) {
        m_lastDisplayLine = displayLine;
        ShellLog::write(displayLine);
    }

    // Screens that left: no close animation, their windows just go.
    QStringList gone;
    // Keys are collected first and extracted afterwards, so the map is not changed while it is
    // being iterated.
    for (const auto &[key, c] : m_controllers) {
        if (!m_orderedKeys.contains(key))
            gone.append(key);
    }
    for (const QString &key : gone) {
        auto node = m_controllers.extract(key);
        node.mapped()->panel().window().orderOut();
        node.mapped()->isShown = false;
        // Listeners hear of the departure after the window is already ordered out.
        if (onPanelLeaving)
            onPanelLeaving(key);
    }

    const auto candidate = m_registry.compactCandidate();
    // The asset check runs until it has a result and is then kept, whether true or false.
    if (!m_tolpaAssetsAvailable) {
        m_tolpaAssetsAvailable = QFile::exists(u":/qt/qml/Orvi/Support/resources/tolpa-fone.png"_s)
            && QFile::exists(u":/qt/qml/Orvi/Support/resources/tolpa-olhando.png"_s);
    }
    for (qsizetype i = 0; i < m_orderedKeys.size(); ++i) {
        const QString &key = m_orderedKeys[i];
        const ScreenInfo &screen = m_currentScreens[i];
        ScreenPanelController &c = controllerFor(key);
        const ScreenMetrics metrics = ShellPlacement::metricsOf(screen);
        const ShellStyle style = ShellModeResolver::style(metrics, key, p);
        PanelGeometry::Frames frames;
        ActivationZone zone;
        QList<IslandSegment> segments;
        OrviTolpaLayout tolpa = OrviTolpaLayout::disabled;
        // Pill style: the island's segments decide its size, and the hover zone comes from the
        // island geometry.
        if (style == ShellStyle::pill) {
            const bool tolpaOn = *m_tolpaAssetsAvailable && p.tolpaEnabled;
            segments = IslandGeometry::visibleSegments(m_islandActivity, tolpaOn);
            const IslandFrames island = IslandGeometry::frames(
                metrics, p.expandedSize(), OrviTolpaPlanner::islandSize(segments, tolpaOn));
            tolpa = OrviTolpaPlanner::layout(
                OrviTolpaPlanner::mode(tolpaOn, segments), segments, island.collapsed.size());
            frames = {island.collapsed, island.expanded};
            zone = ActivationZone {island.hoverZone};
        } else {
            // Other styles size the body from the compact candidate's leading and trailing widths,
            // 0 when there is none, and the zone is made from the collapsed window frame.
            const PanelGeometry::Frames body = PanelGeometry::frames(style, metrics, p.expandedSize(),
                kNotchPillSize, candidate ? candidate->second.leadingWidth : 0,
                candidate ? candidate->second.trailingWidth : 0);
            frames = {NotchGeometry::windowFrame(body.collapsed, 6, metrics.frame),
                NotchGeometry::windowFrame(body.expanded, 19, metrics.frame)};
            zone = ActivationZone::make(frames.collapsed, metrics.frame);
        }
        // Applied on every rebuild, to new and reused controllers alike.
        c.apply(frames, style, PanelGeometry::contentTopInset(style, metrics), p, segments, tolpa);
        m_zones.insert(key, zone);
        if (logScreens) {
            OrviDisplayLog::write(SystemLogLevel::info,
                u"reancorado: tela %1 modo=%2 recolhido=%3"_s.arg(screen.identity.name,
                    ShellStyles::title(style).toLower(), rectDescription(frames.collapsed)));
        }
    }
    // Zones of screens no longer chosen are dropped so hover cannot hit a screen without a panel.
    for (const QString &key : m_zones.keys()) {
        if (!m_orderedKeys.contains(key))
            m_zones.remove(key);
    }
    const QSet<QString> active(m_orderedKeys.cbegin(), m_orderedKeys.cend());
    std::optional<QSet<QString>> changed;
    // Only a change from a previous set is reported: the first rebuild and an unchanged set both
    // pass no set.
    if (m_lastActiveKeys && *m_lastActiveKeys != active)
        changed = active;
    m_lastActiveKeys = active;
    if (onRebuilt)
        onRebuilt(changed);
}

ScreenPanelController &ShellPlacement::controllerFor(const QString &key)
{
    if (ScreenPanelController *existing = controller(key))
        return *existing;
    // `onControllerCreated` runs before the controller is stored, so `controller(key)` does not
    // find it during that callback.
    auto created = std::make_unique<ScreenPanelController>(key, m_services.panels, m_island);
    ScreenPanelController &c = *created;
    if (onControllerCreated)
        onControllerCreated(c);
    m_controllers.emplace(key, std::move(created));
    return c;
}

void ShellPlacement::screensChanged()
{
    // Each notice cancels the pending rebuild and restarts the delay, so only the last notice of a
    // burst rebuilds.
    m_screenDebounce.cancel();
    m_screenDebounce = later(kScreenDebounce, [](ShellPlacement &self) {
        self.m_screenDebounce = {};
        ShellLog::write(u"telas mudaram; reposicionando"_s);
        self.m_logNextScreens = true;
        self.rebuild();
        self.scheduleVerify(u"telas mudaram"_s);
    });
}

void ShellPlacement::scheduleVerify(const QString &reason)
{
    // A newer request replaces the pending check and its reason.
    m_verifyWorkItem.cancel();
    m_verifyWorkItem = later(kVerifyDelay, [reason](ShellPlacement &self) { self.verify(reason); });
}

void ShellPlacement::verify(const QString &reason)
{
    QStringList misplaced;
    for (const QString &key : m_orderedKeys) {
        ScreenPanelController *c = controller(key);
        const auto frame = screenFrame(key);
        if (!c || !c->isShown || !frame)
            continue;
        // Only a shown panel that is outside its screen or invisible is touched.
        if (c->panelIsInside(*frame) && c->panel().window().isVisible())
            continue;
        ShellLog::write(
            u"verificação ("_s + reason + u"): painel de uma tela fora do lugar ou invisível; reafirmando"_s);
        c->reassert();
        // A panel that is inside after reasserting stays even if it was invisible; only one still
        // outside is recreated.
        if (!c->panelIsInside(*frame))
            misplaced.append(key);
    }
    if (misplaced.isEmpty())
        return;
    for (const QString &key : misplaced)
        discard(key);
    // A single rebuild recreates every discarded panel at once.
    rebuild();
}

void ShellPlacement::discard(const QString &key)
{
    // Listeners are told even when no controller exists for the key; the count grows only when one
    // was removed.
    if (onPanelLeaving)
        onPanelLeaving(key);
    auto node = m_controllers.extract(key);
    if (node.empty())
        return;
    node.mapped()->panel().window().orderOut();
    node.mapped()->isShown = false;
    const qint64 count = ++m_recreateCounts[key];
    ShellLog::write(u"painel recriado (total "_s + QString::number(count) + u')');
}

void ShellPlacement::recreatePanels()
{
    QStringList keys;
    for (const auto &[key, c] : m_controllers)
        keys.append(key);
    for (const QString &key : keys)
        discard(key);
    rebuild();
    // The rebuild made fresh controllers for the chosen keys; those shown are reasserted.
    for (auto &[key, c] : m_controllers) {
        if (c->isShown)
            c->reassert();
    }
}

void ShellPlacement::setIsland(IslandActivityModel *island)
{
    m_island = island;
    if (island) {
        // Replaces any earlier `onActivityChanged` on the model; the weak pointer ignores changes
        // after the placement is gone.
        island->onActivityChanged = [weak = std::weak_ptr(m_self)](const IslandActivity &activity) {
            if (const auto self = weak.lock())
                (*self)->setIslandActivity(activity);
        };
    }
    for (auto &[key, c] : m_controllers)
        c->state().setIsland(island);
    // A null island counts as the default activity; the rebuild runs only if that differs from the
    // current one.
    setIslandActivity(island ? island->activity() : IslandActivity {});
}

void ShellPlacement::setIslandActivity(const IslandActivity &activity)
{
    // An equal activity leaves the screens as they are, with no rebuild.
    if (activity == m_islandActivity)
        return;
    m_islandActivity = activity;
    rebuild();
}

} // namespace orvi
