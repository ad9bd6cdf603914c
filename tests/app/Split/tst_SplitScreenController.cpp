#include "app/Shell/OrviDisplayLog.hpp"
#include "app/Split/SplitScreenController.hpp"
#include "core/Settings/MemoryUserDefaults.hpp"
#include "platform/sim/SimClock.hpp"
#include "platform/sim/SimCompositorScripting.hpp"
#include "platform/sim/SimEventMonitors.hpp"
#include "platform/sim/SimMainQueue.hpp"
#include "platform/sim/SimPanelWindows.hpp"
#include "platform/sim/SimPermissions.hpp"
#include "platform/sim/SimScreens.hpp"
#include "platform/sim/SimSystemLog.hpp"
#include "platform/sim/SimWindowAccess.hpp"
#include "platform/sim/SimWorkerQueue.hpp"
#include "support/GeometryTestSupport.hpp"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {

// 1512 x 982 with a 24-point bar at the top: the anchor is (656, 958, 200, 24), the tray
// (386, 808, 740, 174), the left thumbnail's centre (501, 901).
const ScreenInfo kMain {{u"Tela A"_s, u"Acme"_s, u"A"_s, u"1"_s}, {0, 0, 1512, 982}, {0, 0, 1512, 958}, 0, 1};
constexpr qint32 kOwnPid = 10;
constexpr SplitWindowHandle kWindow = 7;
const Point kInZone {756, 970};
const Point kOverLeftHalf {501, 901};
// The left half of the visible frame in window coordinates.
const Rect kLeftHalfTarget {0, 24, 756, 958};

struct Fixture {
    explicit Fixture(bool trusted = true)
    {
        permissions.trusted = trusted;
        screens.setScreens({kMain});
        SimWindow window;
        window.handle = kWindow;
        window.pid = 42;
        window.frame = {300, 300, 400, 300};
        access.windows.append(window);
        OrviDisplayLog::install(&log);
        controller.onWindowDragChanged = [this](bool active, const QString &reason) {
            announced.append((active ? u"true "_s : u"false "_s) + reason);
        };
        controller.onWindowDragActivity = [this] { ++activity; };
    }
    ~Fixture() { OrviDisplayLog::install(nullptr); }

    // Runs the worker and the main queue until neither has work left.
    void settle()
    {
        while (worker.pendingCount() > 0 || queue.pendingCount() > 0) {
            worker.runAll();
            queue.runPending();
            if (worker.pendingCount() == 0 && queue.pendingCount() > 0)
                queue.advance(1.0 / 60);
        }
    }
    // Presses on the window's title bar (window y 310 is shell y 672) and lets the probe answer.
    void grabTitleBar()
    {
        events.movePointer({400, 672});
        events.press(PointerEventKind::leftMouseDown);
        worker.runAll();
        queue.runPending();
    }
    // The window manager moves the window with the pointer; the drag is confirmed.
    void dragWindowBy(double dx)
    {
        access.find(kWindow)->frame.x += dx;
        events.movePointer({400 + dx, 672});
        worker.runAll();
        queue.runPending();
    }
    void dragTo(Point p)
    {
        events.movePointer(p);
        worker.runAll();
        queue.runPending();
    }
    bool logged(const QString &line) const
    {
        return std::ranges::any_of(
            log.entries(), [&](const SimSystemLog::Entry &e) { return e.message == line; });
    }
    SimPanelWindow *tray() const { return static_cast<SimPanelWindow *>(controller.trayPanel()); }
    // The compositor reports a step of a user's move of a window (a Wayland one unless named).
    void compositorMove(CompositorWindowMove::Phase phase, Point pointer, Point origin = {310, 300},
        const QString &window = kWayland)
    {
        compositor.reportMove({phase, window, 43, origin, pointer});
        worker.runAll();
        queue.runPending();
    }
    static inline const QString kWayland = u"{0b6f}"_s;

    SimClock clock;
    SimMainQueue queue {clock};
    SimPanelWindows windows;
    SimEventMonitors events {&windows};
    SimScreens screens;
    SimPermissions permissions;
    MemoryUserDefaults defaults;
    SimSystemLog log;
    SimWindowAccess access;
    SimWorkerQueue worker;
    SimCompositorScripting compositor;
    bool reduceMotion = false;
    QStringList announced;
    int activity = 0;
    SplitScreenController controller {
        {queue, clock, events, screens, windows, permissions, defaults, log, access, worker, kOwnPid,
            [this] { return reduceMotion; }, [](Point) { return false; }, {}, &compositor}};
};

} // namespace

class tst_SplitScreenController : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void switchingInstallsOnePairOfMonitors();
    void droppingOnTheLeftHalfSnapsTheWindowThere();
    void releasingElsewhereLeavesTheWindow();
    void releaseBeforeTheProbeAnswersArmsNothing();
    void staleProbeOfAnEarlierPressIsIgnored();
    void screenChangeMidDragClosesTheTrayAtOnce();
    void windowRefusingItsSizeGetsTheTargetAtOnce();
    void reducedMotionPlacesInOneWrite();
    void placedWindowStaysBelowThePill();
    void hidingBeforeTheDeferredShowCancelsIt();
    void switchingOffMidDragEndsIt();
    void compositorMoveShowsTheTrayAndItsDropPlacesThroughIt();
    void compositorMovesOfOtherWindowsOrOwnOrWhileOffPlaceNothing();
    void moveSeenByX11AndTheCompositorIsHandledOnce();
    void untrustedPressesAreIgnoredUntilTrustArrives();
    void trayModelListsTheLayouts();
    void trayOpacityIsKeptInItsRange_data();
    void trayOpacityIsKeptInItsRange();
};

void tst_SplitScreenController::switchingInstallsOnePairOfMonitors()
{
    Fixture f;
    QCOMPARE(f.controller.monitorSummary(), u"nenhum"_s);
    f.controller.setEnabled(true);
    f.controller.setEnabled(true);
    QCOMPARE(f.events.globalMonitorCount(), 1);
    QCOMPARE(f.events.localMonitorCount(), 1);
    QCOMPARE(f.controller.monitorSummary(), u"global=sim, local=sim"_s);
    QVERIFY(f.logged(u"feature ligada; acesso às janelas=true"_s));
    f.controller.setEnabled(false);
    QCOMPARE(f.events.globalMonitorCount(), 0);
    QCOMPARE(f.controller.monitorSummary(), u"nenhum"_s);
    // Off: a press reaches nothing.
    f.grabTitleBar();
    QCOMPARE(f.access.probes, 0);
}

void tst_SplitScreenController::droppingOnTheLeftHalfSnapsTheWindowThere()
{
    Fixture f;
    f.controller.setEnabled(true);
    f.grabTitleBar();
    QCOMPARE(f.access.probes, 1);
    QCOMPARE(f.controller.machine().dragWindow(), std::optional<SplitWindowHandle>(kWindow));
    QVERIFY(f.announced.isEmpty());
    f.dragWindowBy(10);
    QCOMPARE(f.announced, QStringList {u"true drag confirmado"_s});
    QVERIFY(f.activity >= 1);
    // A drag within half a second of the press does not change what the debug page shows.
    QVERIFY(f.controller.lastEvent().startsWith(u"down via global · "_s));

    f.dragTo(kInZone);
    QVERIFY(f.tray());
    QVERIFY(f.tray()->isVisible());
    QVERIFY(f.tray()->ignoresMouse());
    QCOMPARE(f.tray()->frame(), (Rect {386, 808, 740, 174}));
    QVERIFY(f.controller.trayModel().isOpen());
    f.dragTo(kOverLeftHalf);
    QCOMPARE(f.controller.trayModel().hovered(), std::optional(OrviSplitLayout::leftHalf));

    f.events.releaseLeft();
    QCOMPARE(f.announced.last(), u"false mouseUp"_s);
    QVERIFY(!f.controller.trayModel().isOpen());
    f.settle();
    // Animated: frames on the way, then the exact target.
    QVERIFY(f.access.frameWrites.size() >= 2);
    QVERIFY(f.access.frameWrites.size() <= 19);
    QVERIFY(f.access.frameWrites.first() != kLeftHalfTarget);
    QCOMPARE(f.access.applied, QList<Rect> {kLeftHalfTarget});
    QCOMPARE(f.access.find(kWindow)->frame, kLeftHalfTarget);
    QVERIFY(f.logged(u"encaixe final: AX setAttribute ok=true; posição lida=(0, 24)"_s));
    QVERIFY(!f.controller.isSnapping());
    QVERIFY(!f.tray()->isVisible());
}

void tst_SplitScreenController::releasingElsewhereLeavesTheWindow()
{
    Fixture f;
    f.controller.setEnabled(true);
    f.grabTitleBar();
    f.dragWindowBy(10);
    f.dragTo(kInZone);
    f.dragTo({756, 400});
    QVERIFY(f.logged(u"saiu da zona da pílula"_s));
    f.events.releaseLeft();
    f.settle();
    QVERIFY(f.access.applied.isEmpty());
    QCOMPARE(f.access.find(kWindow)->frame, (Rect {310, 300, 400, 300}));
    QCOMPARE(f.announced, (QStringList {u"true drag confirmado"_s, u"false mouseUp"_s}));
    QVERIFY(f.logged(u"soltou sem encaixe (arrasto=true, zona=false, opção=nenhuma)"_s));
    QVERIFY(!f.tray()->isVisible());
}

void tst_SplitScreenController::releaseBeforeTheProbeAnswersArmsNothing()
{
    Fixture f;
    f.controller.setEnabled(true);
    f.events.movePointer({400, 672});
    f.events.press(PointerEventKind::leftMouseDown);
    f.events.releaseLeft();
    f.settle();
    QCOMPARE(f.access.probes, 1);
    QCOMPARE(f.controller.machine().dragWindow(), std::nullopt);
    QVERIFY(f.announced.isEmpty());
    QVERIFY(!f.logged(u"mouseDown: janela AX pid=42 papel=AXTitleBar origem=(300, 300)"_s));
}

void tst_SplitScreenController::staleProbeOfAnEarlierPressIsIgnored()
{
    Fixture f;
    f.controller.setEnabled(true);
    // A first press on the title bar, then a second in the window's content before any answer.
    f.events.movePointer({400, 672});
    f.events.press(PointerEventKind::leftMouseDown);
    f.events.movePointer({400, 500});
    f.events.press(PointerEventKind::leftMouseDown);
    f.settle();
    QCOMPARE(f.access.probes, 2);
    QCOMPARE(f.controller.machine().serial(), quint64(2));
    QCOMPARE(f.controller.machine().dragWindow(), std::nullopt);
    QVERIFY(f.logged(u"mouseDown: fora da barra de título (papel=-, y=482, topo=300)"_s));
}

void tst_SplitScreenController::screenChangeMidDragClosesTheTrayAtOnce()
{
    Fixture f;
    f.controller.setEnabled(true);
    f.grabTitleBar();
    f.dragWindowBy(10);
    f.dragTo(kInZone);
    QVERIFY(f.tray()->isVisible());
    const ScreenInfo other {
        {u"Tela B"_s, u"Acme"_s, u"B"_s, u"2"_s}, {0, 0, 1920, 1080}, {0, 0, 1920, 1056}, 0, 1};
    f.screens.setScreens({other});
    QVERIFY(!f.tray()->isVisible());
    QVERIFY(!f.controller.trayModel().isOpen());
    QCOMPARE(f.announced.last(), u"false telas mudaram"_s);
    QVERIFY(f.log.entries().contains(SimSystemLog::Entry {SystemLogLevel::info, u"display"_s,
        u"split: telas mudaram; arrasto cancelado (tela do painel sumiu=true)"_s}));
    f.settle();
    QVERIFY(!f.tray()->isVisible());
    // Later drag events of the same press do nothing.
    f.dragTo(kInZone);
    QVERIFY(!f.tray()->isVisible());
}

void tst_SplitScreenController::windowRefusingItsSizeGetsTheTargetAtOnce()
{
    Fixture f;
    f.access.find(kWindow)->refusesSize = true;
    f.controller.setEnabled(true);
    f.grabTitleBar();
    f.dragWindowBy(10);
    f.dragTo(kInZone);
    f.dragTo(kOverLeftHalf);
    f.events.releaseLeft();
    f.settle();
    QVERIFY(f.logged(u"encaixe: app resistindo (set pos=true tam=false); aplicando de uma vez"_s));
    QCOMPARE(f.access.frameWrites.size(), 1);
    QCOMPARE(f.access.applied, QList<Rect> {kLeftHalfTarget});
    QVERIFY(f.logged(u"encaixe final: AX setAttribute ok=false; posição lida=(0, 24)"_s));
    QCOMPARE(f.access.find(kWindow)->frame, (Rect {0, 24, 400, 300}));
}

void tst_SplitScreenController::reducedMotionPlacesInOneWrite()
{
    Fixture f;
    f.reduceMotion = true;
    f.controller.setEnabled(true);
    f.grabTitleBar();
    f.dragWindowBy(10);
    f.dragTo(kInZone);
    QVERIFY(f.controller.trayModel().reduceMotion());
    f.dragTo(kOverLeftHalf);
    f.events.releaseLeft();
    f.settle();
    QVERIFY(f.access.frameWrites.isEmpty());
    QCOMPARE(f.access.applied, QList<Rect> {kLeftHalfTarget});
    QVERIFY(f.logged(u"encaixe de uma vez (reduzir movimento=true): AX setAttribute ok=true"_s));
}

void tst_SplitScreenController::placedWindowStaysBelowThePill()
{
    Fixture f;
    f.reduceMotion = true;
    // The shell's pill hangs 38 points from the top, 14 below the bar.
    f.controller.appearanceProvider = [](const ScreenInfo &) {
        SplitTrayAppearance look;
        look.capsule = Rect {666, 944, 180, 38};
        return look;
    };
    f.controller.setEnabled(true);
    f.grabTitleBar();
    f.dragWindowBy(10);
    f.dragTo(kInZone);
    f.dragTo(kOverLeftHalf);
    QCOMPARE(f.controller.trayModel().hovered(), std::optional(OrviSplitLayout::leftHalf));
    f.events.releaseLeft();
    f.settle();
    QCOMPARE(f.access.applied, QList<Rect> {(Rect {0, 38, 756, 944})});
}

void tst_SplitScreenController::hidingBeforeTheDeferredShowCancelsIt()
{
    Fixture f;
    f.controller.setEnabled(true);
    f.grabTitleBar();
    f.dragWindowBy(10);
    // Into the zone and straight out again before the opening step has run.
    f.events.movePointer(kInZone);
    QVERIFY(f.tray()->isVisible());
    QVERIFY(!f.controller.trayModel().isOpen());
    f.events.movePointer({756, 300});
    f.settle();
    QVERIFY(!f.controller.trayModel().isOpen());
    QVERIFY(!f.tray()->isVisible());
    // A release right after a show behaves the same.
    f.events.movePointer(kInZone);
    f.events.releaseLeft();
    f.settle();
    QVERIFY(!f.controller.trayModel().isOpen());
    QVERIFY(!f.tray()->isVisible());
}

void tst_SplitScreenController::switchingOffMidDragEndsIt()
{
    Fixture f;
    f.controller.setEnabled(true);
    f.grabTitleBar();
    f.dragWindowBy(10);
    f.dragTo(kInZone);
    f.controller.setEnabled(false);
    QCOMPARE(f.announced.last(), u"false split desligado"_s);
    QVERIFY(!f.controller.trayModel().isOpen());
    f.settle();
    QVERIFY(!f.tray()->isVisible());
}

void tst_SplitScreenController::compositorMoveShowsTheTrayAndItsDropPlacesThroughIt()
{
    Fixture f;
    f.controller.setEnabled(true);
    QCOMPARE(f.compositor.moveWatchCount(), 1);
    using P = CompositorWindowMove::Phase;
    f.compositorMove(P::start, {400, 672}, {300, 300});
    QVERIFY(f.controller.machine().dragWindow().has_value());
    QVERIFY(f.announced.isEmpty());
    // Not yet moved far enough to tell it from a click.
    f.compositorMove(P::step, {401, 672}, {301, 300});
    QVERIFY(f.announced.isEmpty());
    f.compositorMove(P::step, {410, 672});
    QCOMPARE(f.announced, QStringList {u"true drag confirmado"_s});
    f.compositorMove(P::step, kInZone);
    QVERIFY(f.tray()->isVisible());
    QCOMPARE(f.tray()->frame(), (Rect {386, 808, 740, 174}));
    f.compositorMove(P::step, kOverLeftHalf);
    QCOMPARE(f.controller.trayModel().hovered(), std::optional(OrviSplitLayout::leftHalf));
    f.compositorMove(P::finish, kOverLeftHalf);
    QCOMPARE(f.announced.last(), u"false mouseUp"_s);
    f.settle();
    QCOMPARE(f.compositor.placements,
        (QList<SimCompositorScripting::Placement> {{Fixture::kWayland, kLeftHalfTarget}}));
    QVERIFY(f.logged(u"encaixe pelo compositor, de uma vez: ok=true"_s));
    // X11 neither looked for nor wrote the window.
    QCOMPARE(f.access.probes, 0);
    QVERIFY(f.access.frameWrites.isEmpty());
    QVERIFY(f.access.applied.isEmpty());
    QVERIFY(!f.tray()->isVisible());
}

void tst_SplitScreenController::compositorMovesOfOtherWindowsOrOwnOrWhileOffPlaceNothing()
{
    Fixture f;
    f.controller.setEnabled(true);
    using P = CompositorWindowMove::Phase;
    // Steps and the end of another window's move are not this drag's.
    f.compositorMove(P::start, {400, 672}, {300, 300});
    f.compositorMove(P::step, {410, 672}, {310, 300}, u"{other}"_s);
    QVERIFY(f.announced.isEmpty());
    f.compositorMove(P::step, kInZone);
    f.compositorMove(P::step, kOverLeftHalf);
    f.compositorMove(P::finish, kOverLeftHalf, {310, 300}, u"{other}"_s);
    QVERIFY(f.tray()->isVisible());
    // A press X11 sees starts a drag of its own: the compositor's ends with nothing placed.
    f.grabTitleBar();
    QCOMPARE(f.announced, (QStringList {u"true drag confirmado"_s, u"false novo mouseDown"_s}));
    f.compositorMove(P::finish, kOverLeftHalf);
    f.events.releaseLeft();
    f.settle();
    QVERIFY(f.compositor.placements.isEmpty());
    QVERIFY(f.access.applied.isEmpty());

    // A window of Orvi's own process is never grabbed.
    f.compositor.reportMove({P::start, Fixture::kWayland, kOwnPid, {300, 300}, {400, 672}});
    QCOMPARE(f.controller.machine().dragWindow(), std::nullopt);

    // Switched off: the watch goes.
    f.controller.setEnabled(false);
    QCOMPARE(f.compositor.moveWatchCount(), 0);
}

// An X11 window whose own title bar takes the press, then hands the move to the compositor: X11
// sees the press (and here every step and the release too), the compositor reports the move.
void tst_SplitScreenController::moveSeenByX11AndTheCompositorIsHandledOnce()
{
    Fixture f;
    f.controller.setEnabled(true);
    using P = CompositorWindowMove::Phase;
    const QString x11Window = u"{x11-7}"_s;
    f.grabTitleBar();
    QCOMPARE(f.controller.machine().dragWindow(), std::optional<SplitWindowHandle>(kWindow));
    f.compositorMove(P::start, {400, 672}, {300, 300}, x11Window);
    for (const Point p : {Point {410, 672}, kInZone, kOverLeftHalf}) {
        f.compositorMove(P::step, p, {310, 300}, x11Window);
        f.dragTo(p);
    }
    QCOMPARE(f.activity, 3);
    QCOMPARE(f.announced, QStringList {u"true drag confirmado"_s});
    QCOMPARE(f.controller.trayModel().hovered(), std::optional(OrviSplitLayout::leftHalf));
    // X11's release comes first; the move ends when the compositor says so.
    f.events.releaseLeft();
    f.settle();
    QVERIFY(f.tray()->isVisible());
    QVERIFY(f.compositor.placements.isEmpty());
    f.compositorMove(P::finish, kOverLeftHalf, {310, 300}, x11Window);
    f.settle();
    QCOMPARE(f.announced, (QStringList {u"true drag confirmado"_s, u"false mouseUp"_s}));
    QCOMPARE(
        f.compositor.placements, (QList<SimCompositorScripting::Placement> {{x11Window, kLeftHalfTarget}}));
    QVERIFY(f.access.frameWrites.isEmpty());
    QVERIFY(f.access.applied.isEmpty());
    QVERIFY(!f.tray()->isVisible());
}

void tst_SplitScreenController::untrustedPressesAreIgnoredUntilTrustArrives()
{
    Fixture f(false);
    QVERIFY(!f.controller.isTrusted());
    f.controller.setEnabled(true);
    QVERIFY(f.defaults.boolValue(SplitScreenController::promptedKey));
    QCOMPARE(f.controller.monitorSummary(), u"global=sim, local=sim"_s);
    f.grabTitleBar();
    QCOMPARE(f.access.probes, 0);
    QVERIFY(f.log.entries().contains(SimSystemLog::Entry {SystemLogLevel::info, u"split"_s,
        u"mouseDown ignorado: acesso às janelas=false (sem ele não dá para achar a janela)"_s}));
    f.events.releaseLeft();
    f.permissions.trusted = true;
    f.queue.advance(2);
    QVERIFY(f.controller.isTrusted());
    QVERIFY(f.logged(u"acesso às janelas mudou: false -> true"_s));
    QCOMPARE(f.queue.pendingCount(), 0);
    f.grabTitleBar();
    QCOMPARE(f.access.probes, 1);
}

void tst_SplitScreenController::trayModelListsTheLayouts()
{
    SplitTrayModel model;
    SplitLayoutsModel *layouts = model.layouts();
    QAbstractItemModelTester tester(layouts, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(layouts->rowCount(), 4);
    QCOMPARE(layouts->index(2).data(SplitLayoutsModel::TitleRole).toString(), u"Tela cheia"_s);
    QCOMPARE(layouts->index(1).data(SplitLayoutsModel::DrawRectRole).toRectF(), QRectF(78, 6, 66, 82));
    QSignalSpy changed(layouts, &QAbstractItemModel::dataChanged);
    model.setHovered(OrviSplitLayout::rightHalf);
    QVERIFY(layouts->index(1).data(SplitLayoutsModel::HighlightedRole).toBool());
    model.setHovered(OrviSplitLayout::centered);
    QVERIFY(!layouts->index(1).data(SplitLayoutsModel::HighlightedRole).toBool());
    QVERIFY(layouts->index(3).data(SplitLayoutsModel::HighlightedRole).toBool());
    QCOMPARE(changed.size(), 3);
    // The tray's first look: the notch outline with a top band under the anchor.
    QCOMPARE(model.shape(), SplitTrayModel::Shape::notch);
    QCOMPARE(model.traySize(), QSizeF(740, 182));
    QCOMPARE(model.topBand(), 48.0);
    model.setAnchorSize({200, 0});
    QCOMPARE(model.topBand(), 0.0);
}

void tst_SplitScreenController::trayOpacityIsKeptInItsRange_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<double>("opacity");
    QTest::addColumn<double>("drawn");
    QTest::newRow("pill, too faint") << int(ShellStyle::pill) << 0.2 << 0.5;
    QTest::newRow("notch, too faint") << int(ShellStyle::notch) << 0.2 << 0.6;
    QTest::newRow("pill, above one") << int(ShellStyle::pill) << 1.4 << 1.0;
    QTest::newRow("pill, in range") << int(ShellStyle::pill) << 0.8 << 0.8;
    QTest::newRow("not a number") << int(ShellStyle::notch) << qQNaN() << 1.0;
}

void tst_SplitScreenController::trayOpacityIsKeptInItsRange()
{
    QFETCH(int, style);
    QFETCH(double, opacity);
    QFETCH(double, drawn);
    SplitTrayModel model;
    SplitTrayAppearance look;
    look.style = ShellStyle(style);
    look.backgroundOpacity = opacity;
    model.setAppearance(look);
    QCOMPARE(model.userOpacity(), drawn);
}

QTEST_MAIN(tst_SplitScreenController)
#include "tst_SplitScreenController.moc"
