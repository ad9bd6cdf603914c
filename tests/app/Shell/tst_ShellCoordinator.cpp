#include "app/Music/MusicModel.hpp"
#include "app/Shell/IslandActivityModel.hpp"
#include "app/Shell/OrviDisplayLog.hpp"
#include "app/Shell/ShellCoordinator.hpp"
#include "app/Shell/ShellPreferencesModel.hpp"
#include "app/Shell/ShellUIState.hpp"
#include "core/Diagnostics/DiagnosticsLog.hpp"
#include "core/Modules/AboutModule.hpp"
#include "core/Modules/ModuleRegistry.hpp"
#include "core/Modules/OrviModuleAvailability.hpp"
#include "core/Settings/MemoryUserDefaults.hpp"
#include "core/Shell/PanelMotionTiming.hpp"
#include "platform/sim/SimClock.hpp"
#include "platform/sim/SimCompositorScripting.hpp"
#include "platform/sim/SimDesktopOverview.hpp"
#include "platform/sim/SimEventMonitors.hpp"
#include "platform/sim/SimMainQueue.hpp"
#include "platform/sim/SimOutputFocus.hpp"
#include "platform/sim/SimPanelWindows.hpp"
#include "platform/sim/SimScreens.hpp"
#include "platform/sim/SimStatusItem.hpp"
#include "platform/sim/SimSystemLog.hpp"
#include "platform/sim/SimWindowList.hpp"
#include "platform/sim/SimWorkspace.hpp"
#include "support/GeometryTestSupport.hpp"

#include <QTest>
#include <thread>

using namespace orvi;
using namespace Qt::StringLiterals;

// The coordinator's parts and inner state, which its public interface does not offer.
struct orvi::ShellCoordinatorProbe {
    static const ShellPlacement &placement(const ShellCoordinator &shell) { return shell.m_placement; }
    static bool hasOpenPanelMonitor(const ShellCoordinator &shell)
    {
        return shell.m_globalMouseMonitor.isActive();
    }
    static bool keepSelectionOnNextExpand(const ShellCoordinator &shell)
    {
        return shell.m_keepSelectionOnNextExpand;
    }
    static bool missionControlActive(const ShellCoordinator &shell)
    {
        return shell.m_machine.missionControlActive();
    }
};

Q_DECLARE_METATYPE(orvi::OpenOrigin)

namespace {

ScreenInfo screen(const QString &name, const Rect &frame)
{
    return {{name, u"Acme"_s, name + u"-M"_s, u"1"_s}, frame,
        {frame.x, frame.y, frame.width, frame.height - 24}, 0, 1};
}

const ScreenInfo kMain = screen(u"Tela A"_s, {0, 0, 1512, 982});
const ScreenInfo kSide = screen(u"Tela B"_s, {1512, 0, 1920, 1080});
const RunningApplication kEditor {77, u"editor"_s};

Point centre(const Rect &r)
{
    return {r.midX(), r.y + r.height / 2};
}

struct Fixture {
    // `focusTold`: the compositor tells the shortcut which output it has focused.
    explicit Fixture(QList<ScreenInfo> list = {kMain}, std::function<void(ShellPreferences &)> edit = {},
        bool focusTold = false)
        : outputFocusPort(focusTold ? &outputFocus : nullptr)
    {
        screens.setScreens(std::move(list));
        workspace.setRunningApplications({kEditor});
        workspace.setFrontApplication(kEditor);
        home.setActive(true);
        registry.registerModule(&home);
        registry.registerModule(&other);
        if (edit)
            prefsModel.change(edit);
    }
    ShellCoordinator &start()
    {
        shell.start();
        return shell;
    }
    const ShellPlacement &placement() const { return ShellCoordinatorProbe::placement(shell); }
    QString key(int i = 0) const { return placement().orderedKeys().value(i); }
    ScreenPanelController &controller(int i = 0) const { return *placement().controller(key(i)); }
    SimPanelWindow &window(int i = 0) const
    {
        return static_cast<SimPanelWindow &>(controller(i).panel().window());
    }
    bool logged(const QString &line) const
    {
        return std::ranges::any_of(
            OrviLog::shared().lines(), [&](const QString &l) { return l.endsWith(line); });
    }

    SimClock clock;
    SimMainQueue queue {clock};
    SimPanelWindows windows;
    SimEventMonitors events {&windows};
    SimWindowList windowList;
    SimWorkspace workspace {&windows};
    SimScreens screens;
    SimStatusItem statusItem;
    SimDesktopOverview overview;
    SimCompositorScripting compositor;
    SimOutputFocus outputFocus;
    OutputFocus *outputFocusPort = nullptr;
    MemoryUserDefaults defaults;
    ShellPreferencesModel prefsModel {ShellPreferencesStore(defaults)};
    ModuleRegistry registry {ModuleSettingsStore(defaults)};
    ShellUIState ui;
    AboutModule home {{OrviModuleAvailability::homeID(), u"Início"_s, u"house"_s, {}, true}};
    AboutModule other {{OrviModuleAvailability::visibleOrder().value(1), u"Outro"_s, u"star"_s, {}, true}};
    ShellCoordinator shell {prefsModel, registry, ui,
        {queue, clock, windows, events, windowList, workspace, screens, {}, {}, &statusItem, &overview,
            &compositor, outputFocusPort}};
};

} // namespace

class tst_ShellCoordinator : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { OrviLog::shared().clear(); }
    void startShowsOnePillPerScreen();
    void pillsAreKeyedOverTheUsableScreens();
    void rebuildOffTheMainThreadRunsLaterOnIt();
    void hoverOpensAfterThirtyMilliseconds();
    void pillHangsBelowTheTopPanel();
    void leavingClosesAfterTheStyleDelay_data();
    void leavingClosesAfterTheStyleDelay();
    void comingBackCancelsThePendingClose();
    void compositorTellsThePointerLeftForAWaylandWindow();
    void pointerBackOnThePillAfterAnUnseenLeaveOpens();
    void compositorIsNotAskedWhereItDoesNotAnswer();
    void staleDelayedStepsDoNothing();
    void outsideClickAndEscClose();
    void shortcutToggles();
    void shortcutOpensOnTheFocusedOutput_data();
    void shortcutOpensOnTheFocusedOutput();
    void shortcutPressedTwiceWhileTheCompositorIsAskedOpensNothing();
    void openingWhileTheCompositorIsAskedKeepsTheQuestion();
    void tabShortcutOpensOnTheFocusedOutput_data();
    void tabShortcutOpensOnTheFocusedOutput();
    void tabShortcutPressedTwiceWhileTheCompositorIsAskedOpensNothing();
    void lastHoverIsWhereItsOwnEventSawThePointer();
    void refusedKeyboardActivatesOrvi();
    void closingGivesTheKeyboardUpWhenNoApplicationHadIt();
    void refusedOpeningLeavesNoStateBehind();
    void desktopOverviewHidesThePills();
    void screenBurstGivesOneRebuild();
    void fullScreenHidesOnlyThatPill();
    void fullScreenClosesTheOpenPanel();
    void clickIntoTheOpenPanelTakesTheKeyboard_data();
    void clickIntoTheOpenPanelTakesTheKeyboard();
    void trayClickKeepsThePanelOpen();
    void userHidingClosesAndHides();
    void testPillClosesAfterFiveSeconds();
    void islandActivityResizesThePill();
    void diagnosticsGiveTheDesktopsCoordinates();
};

void tst_ShellCoordinator::startShowsOnePillPerScreen()
{
    Fixture f({kMain, kSide});
    f.start();
    QCOMPARE(f.placement().orderedKeys().size(), 2);
    for (int i = 0; i < 2; ++i) {
        QVERIFY(f.controller(i).isShown);
        QVERIFY(f.window(i).isVisible());
        // On screen: its views may make the pill's decorations now.
        QVERIFY(f.controller(i).state().presented());
        QCOMPARE(f.window(i).frame(), f.controller(i).collapsedWindowFrame());
        // Each pill sits at the top of its own screen.
        const Rect screenFrame = i == 0 ? kMain.frame : kSide.frame;
        QVERIFY(f.controller(i).panelIsInside(screenFrame));
        QCOMPARE(f.controller(i).collapsedFrame().midX(), screenFrame.midX());
    }
    // Only the zone monitor is installed while everything is closed.
    QCOMPARE(f.events.globalMonitorCount(), 1);
}

void tst_ShellCoordinator::pillsAreKeyedOverTheUsableScreens()
{
    // The first of two twins mirrors the main screen and gets no pill: the second is keyed as the
    // first of its name among the screens that carry pills.
    Fixture f({kMain, screen(u"Tela B"_s, kMain.frame), kSide});
    f.start();
    QCOMPARE(f.placement().orderedKeys(),
        (QStringList {u"Tela A#Acme-Tela A-M-1"_s, u"Tela B#Acme-Tela B-M-1"_s}));
}

void tst_ShellCoordinator::hoverOpensAfterThirtyMilliseconds()
{
    Fixture f;
    f.start();
    f.events.movePointer(centre(f.controller().collapsedFrame()));
    QVERIFY(f.controller().state().contentMounted()); // mounted ahead of the open
    f.queue.advance(0.029);
    QVERIFY(!f.shell.isOpen());
    f.queue.advance(0.002);
    QVERIFY(f.shell.isOpen());
    QCOMPARE(f.shell.origin(), OpenOrigin::hover);
    QCOMPARE(f.window().frame(), f.controller().expandedFrame());
    QCOMPARE(f.events.globalMonitorCount(), 2);
    QVERIFY(f.logged(u"[casca] painel aberto (hover)"_s));
}

void tst_ShellCoordinator::pillHangsBelowTheTopPanel()
{
    // A 32 px top bar: the work area's top is 32 below the screen's (y up).
    ScreenInfo panelled = kMain;
    panelled.visibleFrame = {0, 0, 1512, 950};
    Fixture f({panelled});
    f.start();
    QCOMPARE(f.controller().collapsedFrame().maxY(), 950.0);
    QCOMPARE(f.controller().expandedFrame().maxY(), 950.0);
    QCOMPARE(f.placement().zone(f.key())->rect.maxY(), 951.0);
    // The bar's own row opens nothing; the pill under it does.
    f.events.movePointer({756, 960});
    f.queue.advance(0.05);
    QVERIFY(!f.shell.isOpen());
    f.events.movePointer(centre(f.controller().collapsedFrame()));
    f.queue.advance(0.05);
    QVERIFY(f.shell.isOpen());
    f.shell.closeWithReason(u"teste"_s);
    f.queue.advance(1);
    QVERIFY(!f.shell.isOpen());

    // The bar goes away: the pill moves up to the top edge.
    panelled.visibleFrame = {0, 0, 1512, 982};
    f.screens.setScreens({panelled});
    f.queue.advance(1);
    QCOMPARE(f.controller().collapsedFrame().maxY(), 982.0);
    QCOMPARE(f.placement().zone(f.key())->rect.maxY(), 983.0);
}

void tst_ShellCoordinator::leavingClosesAfterTheStyleDelay_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<double>("delay");
    QTest::newRow("pill") << u"pill"_s << 0.25;
    QTest::newRow("notch") << u"notch"_s << 0.4;
}

void tst_ShellCoordinator::leavingClosesAfterTheStyleDelay()
{
    QFETCH(QString, style);
    QFETCH(double, delay);
    Fixture f({kMain}, [&](ShellPreferences &p) { p.styleMode = *ShellStyleModes::fromRaw(style); });
    f.start();
    f.events.movePointer(centre(f.controller().collapsedFrame()));
    f.queue.advance(0.05);
    QVERIFY(f.shell.isOpen());
    f.events.movePointer({100, 100});
    f.queue.advance(delay - 0.001);
    QVERIFY(f.shell.isOpen());
    f.queue.advance(0.002);
    QVERIFY(!f.shell.isOpen());
    QVERIFY(f.logged(u"[casca] painel fechado (mouse saiu)"_s));
    QCOMPARE(f.events.globalMonitorCount(), 1);
    // The window keeps its open size until the close has settled, then shrinks once.
    QCOMPARE(f.window().frame(), f.controller().expandedFrame());
    f.queue.advance(0.36);
    QCOMPARE(f.window().frame(), f.controller().collapsedWindowFrame());
    QVERIFY(!f.window().ignoresMouse());
    QVERIFY(f.controller().state().compactVisible());
    QVERIFY(!f.controller().state().contentMounted());
}

void tst_ShellCoordinator::comingBackCancelsThePendingClose()
{
    Fixture f;
    f.start();
    const Rect expanded = f.controller().expandedFrame();
    f.events.movePointer(centre(f.controller().collapsedFrame()));
    f.queue.advance(0.05);
    f.events.movePointer({100, 100});
    f.queue.advance(0.1);
    // Back within the 8 pt slack below the panel: still counts as inside.
    f.events.movePointer({expanded.midX(), expanded.minY() - 4});
    f.queue.advance(1);
    QVERIFY(f.shell.isOpen());
}

void tst_ShellCoordinator::compositorTellsThePointerLeftForAWaylandWindow()
{
    Fixture f;
    f.start();
    const Point pill = centre(f.controller().collapsedFrame());
    f.events.movePointer(pill);
    f.compositor.movePointer(pill);
    f.queue.advance(0.05);
    QVERIFY(f.shell.isOpen());
    // The open panel (x=496 y=638 520x320) with its 8 pt slack, up to one point past the top.
    QCOMPARE(f.compositor.watchedAreas(), QList<Rect>({{488, 630, 536, 353}}));
    // Onto a Wayland window: X11 sees no move and keeps the pointer inside the panel, where the
    // pill will be.
    f.compositor.movePointer({100, 100});
    QCOMPARE(f.window().unseenLeaves(), 1);
    f.queue.advance(0.1);
    // Back before the close is due: it stays open.
    f.compositor.movePointer({700, 700});
    f.queue.advance(1);
    QVERIFY(f.shell.isOpen());
    f.compositor.movePointer({1200, 300});
    f.queue.advance(0.249);
    QVERIFY(f.shell.isOpen());
    f.queue.advance(0.002);
    QVERIFY(!f.shell.isOpen());
    QVERIFY(f.logged(u"[casca] painel fechado (mouse saiu)"_s));
    QVERIFY(f.compositor.watchedAreas().isEmpty());
    // The pill now lies under where X11 last saw the pointer: that is no hover.
    f.events.movePointer(pill);
    f.queue.advance(1);
    QVERIFY(!f.shell.isOpen());
    // X11 sees the pointer again: back on the pill, it opens.
    f.events.movePointer({100, 100});
    f.events.movePointer(pill);
    f.queue.advance(0.05);
    QVERIFY(f.shell.isOpen());
}

void tst_ShellCoordinator::pointerBackOnThePillAfterAnUnseenLeaveOpens()
{
    Fixture f;
    f.start();
    const Point pill = centre(f.controller().collapsedFrame());
    f.events.movePointer(pill);
    f.compositor.movePointer(pill);
    f.queue.advance(0.05);
    QVERIFY(f.shell.isOpen());
    f.compositor.movePointer({100, 100});
    f.queue.advance(1);
    QVERIFY(!f.shell.isOpen());
    // Shrunk back under where X11 last saw the pointer, the pill gets a leave and an enter while
    // X11 keeps the pointer there.
    f.window().pointerMoved({0, 0});
    f.window().pointerMoved(pill);
    f.queue.advance(1);
    QVERIFY(!f.shell.isOpen());
    // The pointer really comes back, a few points away: X11 sees only a move inside the pill.
    f.events.movePointer({pill.x + 3, pill.y - 2});
    f.queue.advance(0.05);
    QVERIFY(f.shell.isOpen());
}

void tst_ShellCoordinator::compositorIsNotAskedWhereItDoesNotAnswer()
{
    Fixture f;
    f.compositor.setAvailable(false);
    f.start();
    f.events.movePointer(centre(f.controller().collapsedFrame()));
    f.queue.advance(0.05);
    QVERIFY(f.shell.isOpen());
    QVERIFY(f.compositor.watchedAreas().isEmpty());
}

void tst_ShellCoordinator::staleDelayedStepsDoNothing()
{
    Fixture f;
    f.start();
    f.shell.toggleFromShortcut();
    f.shell.toggleFromShortcut();
    QVERIFY(!f.shell.isOpen());
    f.queue.advance(0.1);
    f.shell.toggleFromShortcut();
    // The close's unmount, compact fade-in and shrink were all overtaken by the reopening.
    f.queue.advance(1);
    QVERIFY(f.shell.isOpen());
    QCOMPARE(f.window().frame(), f.controller().expandedFrame());
    QVERIFY(f.controller().state().contentMounted());
    QVERIFY(f.controller().state().contentVisible());
    QVERIFY(!f.controller().state().compactVisible());
}

void tst_ShellCoordinator::outsideClickAndEscClose()
{
    Fixture f;
    f.start();
    f.shell.toggleFromShortcut();
    f.events.movePointer({100, 100});
    f.events.press(PointerEventKind::leftMouseDown);
    QVERIFY(!f.shell.isOpen());
    QVERIFY(f.logged(u"[casca] painel fechado (clique fora)"_s));
    // The shortcut gave the panel the keyboard: closing hands it back to the editor.
    QCOMPARE(f.workspace.activations(), QList {kEditor});

    f.queue.advance(1);
    f.shell.toggleFromShortcut();
    QVERIFY(f.window().isKey());
    QVERIFY(f.window().pressKey({Qt::Key_Escape, {}, Qt::NoModifier}));
    QVERIFY(!f.shell.isOpen());
    QVERIFY(f.logged(u"[casca] painel fechado (Esc)"_s));
    // The panel had the keyboard: it goes back to the application that had it.
    QCOMPARE(f.workspace.activations(), (QList {kEditor, kEditor}));
}

void tst_ShellCoordinator::shortcutToggles()
{
    Fixture f({kMain, kSide});
    f.start();
    // The mouse is on the second screen: its panel opens.
    f.events.movePointer({2000, 500});
    f.shell.toggleFromShortcut();
    QCOMPARE(f.shell.expandedKey(), f.key(1));
    QCOMPARE(f.shell.origin(), OpenOrigin::shortcut);
    QVERIFY(f.window(1).isKey());
    // Losing the keyboard within 0.8 s does not close it.
    f.window(1).resignKey();
    QVERIFY(f.shell.isOpen());
    f.shell.toggleFromShortcut();
    QVERIFY(!f.shell.isOpen());
    QVERIFY(f.logged(u"[casca] painel fechado (atalho)"_s));
}

void tst_ShellCoordinator::shortcutOpensOnTheFocusedOutput_data()
{
    QTest::addColumn<Point>("x11Pointer");
    // Whether the compositor tells in time, and the focused output's frame it tells.
    QTest::addColumn<bool>("told");
    QTest::addColumn<Rect>("focused");
    QTest::addColumn<int>("screen");

    QTest::newRow("the second screen focused, X11's pointer left on the first")
        << Point {700, 500} << true << Rect {1512, 0, 1920, 1080} << 1;
    QTest::newRow("the first screen focused, X11's pointer left on the second")
        << Point {2000, 500} << true << Rect {0, 0, 1512, 982} << 0;
    QTest::newRow("no answer: where X11 saw the pointer") << Point {2000, 500} << false << Rect {} << 1;
}

void tst_ShellCoordinator::shortcutOpensOnTheFocusedOutput()
{
    QFETCH(Point, x11Pointer);
    QFETCH(bool, told);
    QFETCH(Rect, focused);
    QFETCH(int, screen);
    Fixture f({kMain, kSide}, {}, true);
    f.start();
    f.events.movePointer(x11Pointer);
    f.shell.toggleFromShortcut();
    // Nothing opens before the compositor answers.
    QCOMPARE(f.outputFocus.waitingCount(), 1);
    QVERIFY(!f.shell.isOpen());
    f.outputFocus.answer(told ? std::optional(focused) : std::nullopt);
    QCOMPARE(f.shell.expandedKey(), f.key(screen));
    QCOMPARE(f.shell.origin(), OpenOrigin::shortcut);
    // Closing asks nothing.
    f.shell.toggleFromShortcut();
    QVERIFY(!f.shell.isOpen());
    QCOMPARE(f.outputFocus.waitingCount(), 0);
}

void tst_ShellCoordinator::shortcutPressedTwiceWhileTheCompositorIsAskedOpensNothing()
{
    Fixture f({kMain, kSide}, {}, true);
    f.start();
    f.shell.toggleFromShortcut();
    f.shell.toggleFromShortcut();
    QCOMPARE(f.outputFocus.waitingCount(), 1);
    // The late answer opens nothing; the next press asks again.
    f.outputFocus.answer(kSide.frame);
    QVERIFY(!f.shell.isOpen());
    f.shell.toggleFromShortcut();
    QCOMPARE(f.outputFocus.waitingCount(), 1);
    f.outputFocus.answer(kSide.frame);
    QCOMPARE(f.shell.expandedKey(), f.key(1));
}

void tst_ShellCoordinator::openingWhileTheCompositorIsAskedKeepsTheQuestion()
{
    // A second `orvi` started twice in a row opens the panel once.
    Fixture f({kMain, kSide}, {}, true);
    f.start();
    f.shell.openFromShortcut();
    f.shell.openFromShortcut();
    QCOMPARE(f.outputFocus.waitingCount(), 1);
    f.outputFocus.answer(kSide.frame);
    QCOMPARE(f.shell.expandedKey(), f.key(1));
    f.shell.openFromShortcut();
    QCOMPARE(f.shell.expandedKey(), f.key(1));
    QCOMPARE(f.outputFocus.waitingCount(), 0);
}

void tst_ShellCoordinator::tabShortcutOpensOnTheFocusedOutput_data()
{
    // The same outputs and answers as the panel's shortcut.
    shortcutOpensOnTheFocusedOutput_data();
}

void tst_ShellCoordinator::tabShortcutOpensOnTheFocusedOutput()
{
    QFETCH(Point, x11Pointer);
    QFETCH(bool, told);
    QFETCH(Rect, focused);
    QFETCH(int, screen);
    Fixture f({kMain, kSide}, {}, true);
    f.start();
    const ModuleID other = f.other.descriptor().id;
    f.events.movePointer(x11Pointer);
    f.shell.openTab(other);
    // Nothing opens before the compositor answers.
    QCOMPARE(f.outputFocus.waitingCount(), 1);
    QVERIFY(!f.shell.isOpen());
    f.outputFocus.answer(told ? std::optional(focused) : std::nullopt);
    QCOMPARE(f.shell.expandedKey(), f.key(screen));
    QCOMPARE(f.shell.origin(), OpenOrigin::shortcut);
    QCOMPARE(f.ui.selectedTab(), other);
    // The same tab's shortcut closes it and asks nothing.
    f.shell.openTab(other);
    QVERIFY(!f.shell.isOpen());
    QCOMPARE(f.outputFocus.waitingCount(), 0);
}

void tst_ShellCoordinator::tabShortcutPressedTwiceWhileTheCompositorIsAskedOpensNothing()
{
    Fixture f({kMain, kSide}, {}, true);
    f.start();
    const ModuleID other = f.other.descriptor().id;
    f.shell.openTab(other);
    f.shell.openTab(other);
    QCOMPARE(f.outputFocus.waitingCount(), 1);
    // The late answer opens nothing; the next press asks again.
    f.outputFocus.answer(kSide.frame);
    QVERIFY(!f.shell.isOpen());
    f.shell.openTab(other);
    QCOMPARE(f.outputFocus.waitingCount(), 1);
    f.outputFocus.answer(kSide.frame);
    QCOMPARE(f.shell.expandedKey(), f.key(1));
    QCOMPARE(f.ui.selectedTab(), other);
}

void tst_ShellCoordinator::refusedKeyboardActivatesOrvi()
{
    Fixture f;
    // A window manager that gives the keyboard only to the application in front.
    f.windows.setKeyAllowed([&f] { return f.workspace.isSelfInFront(); });
    f.start();
    f.shell.toggleFromShortcut();
    QVERIFY(!f.window().isKey());
    f.queue.advance(0.15);
    QCOMPARE(f.workspace.selfActivations(), 1);
    QVERIFY(f.window().isKey());
    QVERIFY(f.logged(u"[casca] o painel não recebeu o teclado; ativando o Orvi (plano B)"_s));
}

void tst_ShellCoordinator::closingGivesTheKeyboardUpWhenNoApplicationHadIt()
{
    // A Wayland window has the keyboard: no X11 application is in front to hand it back to.
    Fixture f;
    f.workspace.setFrontApplication(std::nullopt);
    f.start();
    f.shell.toggleFromShortcut();
    QVERIFY(f.window().isKey());
    QVERIFY(f.window().pressKey({Qt::Key_Escape, {}, Qt::NoModifier}));
    QVERIFY(!f.shell.isOpen());
    QCOMPARE(f.window().keyGiveUps(), 1);
    QVERIFY(!f.window().isKey());
    QCOMPARE(f.workspace.activations(), QList<RunningApplication> {});

    // With an application in front, it gets the keyboard back by name.
    f.queue.advance(1);
    f.workspace.setFrontApplication(kEditor);
    f.shell.toggleFromShortcut();
    QVERIFY(f.window().pressKey({Qt::Key_Escape, {}, Qt::NoModifier}));
    QCOMPARE(f.workspace.activations(), QList {kEditor});
    QCOMPARE(f.window().keyGiveUps(), 1);
}

void tst_ShellCoordinator::refusedOpeningLeavesNoStateBehind()
{
    Fixture f;
    f.windowList.setOverviewMode(true);
    f.windowList.setWindows({{5, u"Dock"_s, 18, {0, 0, 1512, 982}, false}});
    f.start();
    f.queue.advance(0.25); // the second reading confirms the overview
    QVERIFY(ShellCoordinatorProbe::missionControlActive(f.shell));
    QCOMPARE(f.window().alpha(), 0.0);

    const ModuleID other = f.other.descriptor().id;
    f.shell.openTab(other);
    QVERIFY(!f.shell.isOpen());
    QVERIFY(!ShellCoordinatorProbe::keepSelectionOnNextExpand(f.shell));
    QVERIFY(!ShellCoordinatorProbe::hasOpenPanelMonitor(f.shell));
    QVERIFY(f.logged(u"[casca] abertura ignorada: visão geral aberta"_s));

    // Once the overview is gone, an unrelated opening selects Home as usual.
    f.windowList.setWindows({});
    f.queue.advance(0.5);
    QVERIFY(!ShellCoordinatorProbe::missionControlActive(f.shell));
    f.shell.toggleFromShortcut();
    QVERIFY(f.shell.isOpen());
    QCOMPARE(f.ui.selectedTab(), OrviModuleAvailability::homeID());
}

void tst_ShellCoordinator::desktopOverviewHidesThePills()
{
    Fixture f;
    f.start();
    f.queue.advance(10);
    QCOMPARE(f.overview.refreshCount(), 0); // while no desktop answers, nothing is asked
    QCOMPARE(f.shell.missionControlSections(),
        (QList<DiagnosticsSection> {{u"Visão geral da área de trabalho"_s,
            {u"visão geral=fechada, fonte: nenhuma (nem GNOME Shell nem KWin no barramento), motivo: nenhum "
             u"ambiente informa a visão geral"_s,
                u"monitor rodando; sem consultas até um ambiente aparecer no barramento"_s}}}));

    // The desktop's word counts at once, and is followed without asking again.
    f.overview.set(u"GNOME Shell"_s, true);
    QVERIFY(ShellCoordinatorProbe::missionControlActive(f.shell));
    f.queue.advance(10);
    QCOMPARE(f.overview.refreshCount(), 0);
    QCOMPARE(f.window().alpha(), 0.0);
    QVERIFY(f.window().ignoresMouse());
    QVERIFY(f.logged(u"[casca] visão geral ABERTA: GNOME Shell mostra a visão geral"_s));
    QCOMPARE(f.shell.missionControlSections(),
        (QList<DiagnosticsSection> {{u"Visão geral da área de trabalho"_s,
            {u"visão geral=aberta, fonte: GNOME Shell, motivo: GNOME Shell mostra a visão geral"_s,
                u"monitor rodando; segue os avisos do ambiente, sem polling"_s}}}));

    // Hovering the hidden pill opens nothing.
    f.events.movePointer(centre(f.controller().collapsedFrame()));
    f.queue.advance(0.1);
    QVERIFY(!f.shell.isOpen());

    f.overview.set(u"GNOME Shell"_s, false);
    QVERIFY(!ShellCoordinatorProbe::missionControlActive(f.shell));
    f.queue.advance(0.25);
    QCOMPARE(f.window().alpha(), 1.0);
    QVERIFY(!f.window().ignoresMouse());
    QVERIFY(f.logged(u"[casca] visão geral fechada: GNOME Shell não mostra a visão geral"_s));

    // A desktop that announces nothing is asked again every second.
    f.overview.set(u"KWin"_s, false, true);
    QCOMPARE(f.overview.refreshCount(), 1);
    f.queue.advance(3);
    QCOMPARE(f.overview.refreshCount(), 4);
    QCOMPARE(f.shell.missionControlSections().first().lines.last(),
        u"monitor rodando; pergunta ao ambiente a cada 1 s"_s);
    f.overview.set(u"KWin"_s, true, true);
    QVERIFY(ShellCoordinatorProbe::missionControlActive(f.shell));

    // A desktop that stops answering counts as no overview, and is no longer asked.
    f.overview.set(QString(), std::nullopt);
    QVERIFY(!ShellCoordinatorProbe::missionControlActive(f.shell));
    const int asked = f.overview.refreshCount();
    f.queue.advance(10);
    QCOMPARE(f.overview.refreshCount(), asked);
}

void tst_ShellCoordinator::rebuildOffTheMainThreadRunsLaterOnIt()
{
    SimSystemLog displayLog;
    OrviDisplayLog::install(&displayLog);
    Fixture f;
    f.start();
    const int before = f.placement().rebuildCount();
    const qsizetype linesBefore = displayLog.entries().size();
    std::thread([&] { f.shell.rebuildScreens(); }).join();
    QCOMPARE(f.placement().rebuildCount(), before);
    QCOMPARE(displayLog.entries().size(), linesBefore + 1);
    QCOMPARE(displayLog.entries().last().level, SystemLogLevel::fault);
    QCOMPARE(displayLog.entries().last().message,
        u"ShellCoordinator.rebuildScreens chamado fora da main thread; reagendado"_s);
    f.queue.runPending();
    QCOMPARE(f.placement().rebuildCount(), before + 1);
    OrviDisplayLog::install(nullptr);
}

void tst_ShellCoordinator::screenBurstGivesOneRebuild()
{
    Fixture f;
    f.start();
    const int before = f.placement().rebuildCount();
    f.screens.setScreens({kMain, kSide});
    f.queue.advance(0.2);
    f.screens.setScreens({kMain});
    f.queue.advance(0.2);
    f.screens.setScreens({kMain, kSide});
    f.queue.advance(0.299);
    QCOMPARE(f.placement().rebuildCount(), before);
    f.queue.advance(0.002);
    QCOMPARE(f.placement().rebuildCount(), before + 1);
    QCOMPARE(f.placement().orderedKeys().size(), 2);
    f.queue.advance(2);
    QCOMPARE(f.placement().rebuildCount(), before + 1);
}

void tst_ShellCoordinator::fullScreenHidesOnlyThatPill()
{
    Fixture f({kMain, kSide});
    f.start();
    // The side screen, in the window list's top-left coordinates: 982 − 1080 = −98.
    f.windowList.setWindows({{kEditor.pid, u"editor"_s, 0, {1512, -98, 1920, 1080}, true}});
    f.queue.advance(1.5);
    QVERIFY(f.controller(0).isShown);
    QVERIFY(!f.controller(1).isShown);
    QVERIFY(!f.window(1).isVisible());
    QVERIFY(f.logged(u"[casca] telas em tela cheia: 1"_s));
    // A shortcut opening there still shows the panel until it closes.
    f.events.movePointer({2000, 500});
    f.shell.toggleFromShortcut();
    QVERIFY(f.window(1).isVisible());
    f.shell.toggleFromShortcut();
    QVERIFY(!f.window(1).isVisible());
}

void tst_ShellCoordinator::fullScreenClosesTheOpenPanel()
{
    Fixture f({kMain, kSide});
    f.start();
    f.events.movePointer(centre(f.controller(1).collapsedFrame()));
    f.queue.advance(0.05);
    QCOMPARE(f.shell.expandedKey(), f.key(1));
    // The panel's screen turns full screen while it is open: hidden, it must not stay open.
    f.windowList.setWindows({{kEditor.pid, u"editor"_s, 0, {1512, -98, 1920, 1080}, true}});
    f.queue.advance(1.5);
    QVERIFY(!f.shell.isOpen());
    QVERIFY(f.logged(u"[casca] painel fechado (tela cheia)"_s));
    QVERIFY(!f.window(1).isVisible());
    QVERIFY(!ShellCoordinatorProbe::hasOpenPanelMonitor(f.shell));
    // The other screen's pill opens at once.
    f.events.movePointer(centre(f.controller(0).collapsedFrame()));
    f.queue.advance(0.05);
    QCOMPARE(f.shell.expandedKey(), f.key(0));
}

void tst_ShellCoordinator::clickIntoTheOpenPanelTakesTheKeyboard_data()
{
    QTest::addColumn<OpenOrigin>("origin");
    QTest::newRow("hover") << OpenOrigin::hover;
    QTest::newRow("click") << OpenOrigin::click;
}

void tst_ShellCoordinator::clickIntoTheOpenPanelTakesTheKeyboard()
{
    QFETCH(OpenOrigin, origin);
    Fixture f;
    f.start();
    const Rect expanded = f.controller().expandedFrame();
    const Point field {expanded.midX(), expanded.minY() + 40};
    if (origin == OpenOrigin::hover) {
        f.events.movePointer(centre(f.controller().collapsedFrame()));
        f.queue.advance(0.05);
    } else {
        f.shell.expand(f.key(), origin);
    }
    QCOMPARE(f.shell.origin(), origin);
    f.queue.advance(0.5); // the open has settled at its full size
    QVERIFY(!f.window().isKey());

    f.events.movePointer(field);
    f.events.press(PointerEventKind::leftMouseDown);
    QVERIFY(f.window().isKey());
    QVERIFY(f.logged(u"[casca] clique no painel; pedindo o teclado"_s));
    // With the keyboard, leaving no longer closes it.
    f.events.movePointer({100, 100});
    f.queue.advance(1);
    QVERIFY(f.shell.isOpen());
    // Losing the keyboard to another window closes it, and that window keeps the keyboard.
    f.window().resignKey();
    QVERIFY(!f.shell.isOpen());
    QVERIFY(f.logged(u"[casca] painel fechado (painel perdeu o teclado)"_s));
    QCOMPARE(f.workspace.activations(), QList<RunningApplication> {});

    // Closed while it has the keyboard, it hands the keyboard back to the application that had it.
    f.queue.advance(1);
    f.shell.expand(f.key(), origin);
    f.queue.advance(0.5);
    f.events.movePointer(field);
    f.events.press(PointerEventKind::leftMouseDown);
    QVERIFY(f.window().pressKey({Qt::Key_Escape, {}, Qt::NoModifier}));
    QVERIFY(!f.shell.isOpen());
    QCOMPARE(f.workspace.activations(), QList {kEditor});
}

void tst_ShellCoordinator::trayClickKeepsThePanelOpen()
{
    Fixture f;
    f.statusItem.setFrame(Rect {1460, 958, 24, 24});
    f.start();
    f.shell.toggleFromShortcut();
    f.events.movePointer({1472, 970});
    f.events.press(PointerEventKind::leftMouseDown);
    f.events.press(PointerEventKind::rightMouseDown);
    QVERIFY(f.shell.isOpen());
    // Anywhere else still counts as outside.
    f.events.movePointer({1400, 970});
    f.events.press(PointerEventKind::leftMouseDown);
    QVERIFY(!f.shell.isOpen());
    QVERIFY(f.logged(u"[casca] painel fechado (clique fora)"_s));
}

void tst_ShellCoordinator::userHidingClosesAndHides()
{
    Fixture f;
    f.start();
    f.shell.toggleFromShortcut();
    f.shell.setUserHidden(true);
    QVERIFY(!f.shell.isOpen());
    QVERIFY(f.logged(u"[casca] painel fechado (ocultar agora)"_s));
    QVERIFY(!f.window().isVisible());
    QVERIFY(f.shell.pillDiagnosticsText().contains(u"oculto pelo usuário (Ocultar agora)"_s));
    f.shell.setUserHidden(false);
    QVERIFY(f.window().isVisible());
}

void tst_ShellCoordinator::testPillClosesAfterFiveSeconds()
{
    Fixture f;
    f.start();
    QVERIFY(!f.shell.showTestPill(u"nenhuma"_s));
    QVERIFY(f.shell.showTestPill(f.key()));
    QCOMPARE(f.shell.origin(), OpenOrigin::test);
    // Neither leaving nor clicking outside closes a test panel.
    f.events.movePointer({100, 100});
    f.events.press(PointerEventKind::leftMouseDown);
    f.queue.advance(4.9);
    QVERIFY(f.shell.isOpen());
    f.queue.advance(0.2);
    QVERIFY(!f.shell.isOpen());
    QVERIFY(f.logged(u"[casca] painel fechado (fim do teste de 5 s)"_s));
}

void tst_ShellCoordinator::islandActivityResizesThePill()
{
    Fixture f;
    AboutModule music {{ModuleID(u"musica"_s), u"Música"_s, u"music.note"_s, {}, true}};
    QVERIFY(f.registry.registerModule(&music));
    MusicModel model(f.defaults);
    IslandActivityModel island(model, f.registry, f.queue);
    f.shell.setIsland(&island);
    f.start();
    QCOMPARE(f.controller().state().island(), &island);
    QVERIFY(f.controller().state().islandSegments().isEmpty());
    const Rect idle = f.controller().collapsedFrame();

    MediaSource source;
    source.id = u"com.spotify.client"_s;
    source.kind = MediaSourceKind::spotify;
    source.state = MediaPlaybackState::playing;
    model.sources()->setList({{source}, false});
    const int rebuilds = f.placement().rebuildCount();
    f.queue.runPending();
    // One refresh, one rebuild: the pill grows around the music segment, still centred.
    QCOMPARE(f.placement().rebuildCount(), rebuilds + 1);
    QCOMPARE(f.controller().state().islandSegments(), QList {IslandSegment::music});
    QVERIFY(f.controller().collapsedFrame().width > idle.width);
    QCOMPARE(f.controller().collapsedFrame().midX(), idle.midX());
    // The window first spans the old and the new pill while the views animate, then fits the new one.
    const Rect during = f.window().frame();
    const Rect after = f.controller().collapsedWindowFrame();
    QVERIFY(during.minX() <= after.minX() && during.maxX() >= after.maxX());
    f.queue.advance(PanelMotionTiming::resizeWindowDelay());
    QCOMPARE(f.window().frame(), after);
}

void tst_ShellCoordinator::diagnosticsGiveTheDesktopsCoordinates()
{
    Fixture f({kMain, kSide});
    f.start();
    // The shell counts from the primary screen's bottom-left, y up; the report from its top-left,
    // y down, as the desktop does: a pill below the 24 px top panel is at y=24.
    const QList<ShellScreenInfo> infos = f.shell.screenInfos();
    QCOMPARE(infos.size(), 2);
    QVERIFY2(infos[0].debugLine.contains(u"frame x=0 y=0 1512x982; área visível x=0 y=24 1512x958;"_s),
        qPrintable(infos[0].debugLine));
    QVERIFY2(infos[0].debugLine.contains(
                 u"; frame do painel x=724 y=24 64x27.5; zona de ativação x=718 y=23 76x27;"_s),
        qPrintable(infos[0].debugLine));
    // A taller screen beside the primary one reaches above its top edge.
    QVERIFY2(
        infos[1].debugLine.contains(u"frame x=1512 y=-98 1920x1080; área visível x=1512 y=-74 1920x1056;"_s),
        qPrintable(infos[1].debugLine));
    // The pointer rests on the pill 4 px below the 24 px top panel, 10 px right of its left edge.
    f.events.movePointer({734, 982 - 28});
    f.queue.advance(0.1);
    QVERIFY(f.shell.isOpen());
    f.shell.closeWithReason(u"teste"_s);
    f.queue.advance(1);
    const QStringList pill = f.shell.pillDiagnosticsText().split(u'\n');
    // The figures are the desktop's: the top panel the work area leaves room for, the window as the
    // window system places it (the capsule and the paw below it, in whole pixels), the pointer from
    // the top-left.
    QVERIFY2(
        pill.contains(
            u"  barra do topo: 24 px (área de trabalho do desktop); topo da janela da cápsula a 24 px da borda"_s),
        qPrintable(pill.join(u'\n')));
    QVERIFY(pill.contains(
        u"  frame recolhido x=724 y=24 64x28; expandido x=496 y=24 520x320; zona de hover x=718 "
        u"y=23 76x27"_s));
    const QString hover = pill.filter(u"último hover"_s).value(0);
    QVERIFY2(hover.contains(u" — mouse (734, 28) na tela Tela A, via "_s), qPrintable(hover));
    QVERIFY(
        pill.contains(u"  janela agora x=724 y=24 64x27.5; ordenada à frente: sim; visível: sim; oclusão: "
                      u"visível"_s));
    QVERIFY(
        pill.contains(u"  frame recolhido x=2440 y=-74 64x28; expandido x=2212 y=-74 520x320; zona de hover "
                      u"x=2434 y=-75 76x27"_s));
}

void tst_ShellCoordinator::lastHoverIsWhereItsOwnEventSawThePointer()
{
    Fixture f;
    f.start();
    f.queue.advance(1);
    // X11's reading of the pointer is elsewhere, (900, 400) from the top-left, when the pill's window
    // hears the pointer come in 4 px below the 24 px top panel, 10 px right of its left edge.
    f.events.movePointer({900, 982 - 400});
    f.window().pointerMoved({734, 982 - 28});
    const QString hover = f.shell.pillDiagnosticsText().split(u'\n').filter(u"último hover"_s).value(0);
    QVERIFY2(hover.contains(u" — mouse (734, 28) na tela Tela A, via janela da pílula"_s), qPrintable(hover));
}

QTEST_GUILESS_MAIN(tst_ShellCoordinator)
#include "tst_ShellCoordinator.moc"
