// The sim adapters of the shell's ports: the pointer lands on panel windows or goes to other
// applications, the keyboard moves between windows and applications, and notices reach only
// the observers still subscribed.

#include "platform/sim/SimEventMonitors.hpp"
#include "platform/sim/SimPanelWindows.hpp"
#include "platform/sim/SimWorkspace.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

class tst_SimShellPorts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void notifierSkipsCallbacksDisconnectedMeanwhile();
    void subscriptionMayOutliveItsNotifier();
    void pointerLandsOnPanelOrGoesElsewhere_data();
    void pointerLandsOnPanelOrGoesElsewhere();
    void afterAnUnseenLeaveOnlyAMoveEnters_data();
    void afterAnUnseenLeaveOnlyAMoveEnters();
    void monitorsHearOnlyTheirKindsAndOnlyWhileSubscribed();
    void keyboardGoesToOneWindowAtATime();
    void refusedKeyboardNeedsOrviInFront();
    void anotherApplicationInFrontTakesTheKeyboard();
};

void tst_SimShellPorts::notifierSkipsCallbacksDisconnectedMeanwhile()
{
    // Callbacks run in subscription order: first runs, resets second mid-notify, and second must
    // then be skipped.
    Notifier<int> notifier;
    QList<int> heard;
    // Declared ahead of first because first's callback captures it by reference and resets it.
    Subscription second;
    Subscription first = notifier.subscribe([&](int value) {
        heard << value;
        second.reset();
    });
    second = notifier.subscribe([&](int value) { heard << -value; });
    notifier.notify(7);
    QCOMPARE(heard, QList<int>({7}));
    // The reset inside the callback unsubscribed second, leaving one callback.
    QCOMPARE(notifier.count(), 1);
}

void tst_SimShellPorts::subscriptionMayOutliveItsNotifier()
{
    Subscription subscription;
    {
        // The notifier is destroyed at the end of this block while the subscription lives on.
        Notifier<> notifier;
        subscription = notifier.subscribe([] {});
        QVERIFY(subscription.isActive());
    }
    // Resetting after the notifier is gone must still work and leave the subscription inactive.
    subscription.reset();
    QVERIFY(!subscription.isActive());
}

void tst_SimShellPorts::pointerLandsOnPanelOrGoesElsewhere_data()
{
    QTest::addColumn<double>("strip");
    QTest::addColumn<bool>("ignoresMouse");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<double>("heightAboveBottom");
    QTest::addColumn<bool>("onPanel");
    // The window spans y 900...932 in shell coordinates (bottom-left origin).
    QTest::newRow("inside") << 0.0 << false << true << 16.0 << true;
    // The frame is {666, 900, 180, 32}, so a point at 900 + heightAboveBottom lands on it when the
    // height is at least 0 and below 32.
    QTest::newRow("bottom edge belongs to the window") << 0.0 << false << true << 0.0 << true;
    QTest::newRow("top edge does not") << 0.0 << false << true << 32.0 << false;
    // With a 3.5 strip, heights below 3.5 pass through the panel to other applications, and 3.5
    // itself is on the panel.
    QTest::newRow("paw strip") << 3.5 << false << true << 2.0 << false;
    QTest::newRow("just above the paw strip") << 3.5 << false << true << 3.5 << true;
    // A window that ignores the mouse, or one never ordered front, never takes the pointer.
    QTest::newRow("ignoring the mouse") << 0.0 << true << true << 16.0 << false;
    QTest::newRow("hidden") << 0.0 << false << false << 16.0 << false;
}

void tst_SimShellPorts::pointerLandsOnPanelOrGoesElsewhere()
{
    QFETCH(double, strip);
    QFETCH(bool, ignoresMouse);
    QFETCH(bool, shown);
    QFETCH(double, heightAboveBottom);
    QFETCH(bool, onPanel);

    SimPanelWindows windows;
    SimEventMonitors monitors(&windows);
    // create hands ownership of the new window to the caller; the window starts hidden until
    // orderFront.
    std::unique_ptr<PanelWindow> panel = windows.create();
    panel->setFrame({666, 900, 180, 32});
    panel->setInertBottomStrip(strip);
    panel->setIgnoresMouse(ignoresMouse);
    if (shown)
        panel->orderFront();
    int entered = 0;
    int exited = 0;
    panel->onEnter = [&](Point) { ++entered; };
    panel->onExit = [&] { ++exited; };
    QList<PointerEvent> local;
    QList<PointerEvent> global;
    const PointerEventKinds all
        = PointerEventKind::leftMouseDown | PointerEventKind::rightMouseDown | PointerEventKind::mouseMoved;
    Subscription localMonitor = monitors.addLocalMonitor(all, [&](const PointerEvent &e) { local << e; });
    Subscription globalMonitor = monitors.addGlobalMonitor(all, [&](const PointerEvent &e) { global << e; });

    // x 700 lies within 666 to 846, so only the height decides the row's outcome.
    const Point point {700, 900 + heightAboveBottom};
    monitors.movePointer(point);
    monitors.press(PointerEventKind::leftMouseDown);
    const QList<PointerEvent> expected {
        {PointerEventKind::mouseMoved, point}, {PointerEventKind::leftMouseDown, point}};
    // Events over the panel reach only local monitors, and all other events reach only global
    // monitors; either way they arrive as the move, then the press.
    QCOMPARE(local, onPanel ? expected : QList<PointerEvent>());
    QCOMPARE(global, onPanel ? QList<PointerEvent>() : expected);
    QCOMPARE(entered, onPanel ? 1 : 0);
    QCOMPARE(monitors.pointerLocation(), point);

    // (10, 10) is outside the panel: an entered pointer exits here, and a pointer that never
    // entered reports no exit, so exited equals entered in every row.
    monitors.movePointer({10, 10});
    QCOMPARE(exited, entered);
}

void tst_SimShellPorts::afterAnUnseenLeaveOnlyAMoveEnters_data()
{
    QTest::addColumn<QList<Point>>("moves");
    QTest::addColumn<int>("enters");
    // After an unseen leave, a move to the very same point does not count as entering again; a
    // different point inside does, and so does leaving and coming back.
    QTest::newRow("the same place") << QList<Point>({{700, 916}}) << 0;
    QTest::newRow("a move inside") << QList<Point>({{703, 914}}) << 1;
    QTest::newRow("out and back in") << QList<Point>({{10, 10}, {700, 916}}) << 1;
}

void tst_SimShellPorts::afterAnUnseenLeaveOnlyAMoveEnters()
{
    QFETCH(QList<Point>, moves);
    QFETCH(int, enters);

    SimPanelWindows windows;
    SimEventMonitors monitors(&windows);
    std::unique_ptr<PanelWindow> panel = windows.create();
    panel->setFrame({666, 900, 180, 32});
    panel->orderFront();
    int entered = 0;
    panel->onEnter = [&](Point) { ++entered; };
    monitors.movePointer({700, 916});
    QCOMPARE(entered, 1);
    // The panel forgets that the pointer is inside without reporting an exit.
    panel->pointerLeftUnseen();
    for (const Point &point : moves)
        monitors.movePointer(point);
    QCOMPARE(entered, 1 + enters);
}

void tst_SimShellPorts::monitorsHearOnlyTheirKindsAndOnlyWhileSubscribed()
{
    SimEventMonitors monitors;
    QList<PointerEventKind> clicks;
    int moves = 0;
    Subscription clickMonitor
        = monitors.addGlobalMonitor(PointerEventKind::leftMouseDown | PointerEventKind::rightMouseDown,
            [&](const PointerEvent &e) { clicks << e.kind; });
    Subscription moveMonitor;
    moveMonitor = monitors.addGlobalMonitor(PointerEventKind::mouseMoved, [&](const PointerEvent &) {
        ++moves;
        moveMonitor.reset(); // a monitor may remove itself from its own handler
    });
    QCOMPARE(monitors.globalMonitorCount(), 2);

    // The move monitor hears the first move and removes itself, so the second move reaches no
    // monitor.
    monitors.movePointer({1, 1});
    monitors.movePointer({2, 2});
    // The right press matches the click monitor's kinds; the move monitor is already gone.
    monitors.press(PointerEventKind::rightMouseDown);
    QCOMPARE(moves, 1);
    QCOMPARE(clicks, QList<PointerEventKind>({PointerEventKind::rightMouseDown}));
    QCOMPARE(monitors.globalMonitorCount(), 1);

    clickMonitor.reset();
    // With both monitors reset, the left press reaches no one and no global monitor is left.
    monitors.press(PointerEventKind::leftMouseDown);
    QCOMPARE(clicks.size(), 1);
    QCOMPARE(monitors.globalMonitorCount(), 0);
}

void tst_SimShellPorts::keyboardGoesToOneWindowAtATime()
{
    SimPanelWindows windows;
    std::unique_ptr<PanelWindow> first = windows.create();
    std::unique_ptr<PanelWindow> second = windows.create();
    int firstResigned = 0;
    first->onResignKey = [&] { ++firstResigned; };

    first->makeKey();
    // Both windows are hidden at this point.
    QVERIFY2(!first->isKey(), "a hidden window cannot take the keyboard");
    first->orderFront();
    second->orderFront();
    first->makeKey();
    QVERIFY(first->isKey());
    // Making second the key window takes the keyboard from first, which hears onResignKey once.
    second->makeKey();
    QVERIFY(second->isKey());
    QVERIFY(!first->isKey());
    QCOMPARE(firstResigned, 1);
    QCOMPARE(windows.keyWindow(), second.get());

    int secondResigned = 0;
    second->onResignKey = [&] { ++secondResigned; };
    // Ordering the key window out resigns it, and then no window holds the keyboard.
    second->orderOut();
    QCOMPARE(secondResigned, 1);
    QCOMPARE(windows.keyWindow(), nullptr);
}

void tst_SimShellPorts::refusedKeyboardNeedsOrviInFront()
{
    SimPanelWindows windows;
    SimWorkspace workspace(&windows);
    // The gate is asked on each makeKey, so the keyboard is allowed only while this application is
    // in front.
    windows.setKeyAllowed([&] { return workspace.isSelfInFront(); });
    workspace.setFrontApplication(RunningApplication {77, u"Editor"_s});
    std::unique_ptr<PanelWindow> panel = windows.create();
    panel->orderFront();

    // Editor is in front, so the request is refused even though the panel is shown.
    panel->makeKey();
    QVERIFY(!panel->isKey());
    workspace.activateSelf();
    panel->makeKey();
    QVERIFY(panel->isKey());
    QCOMPARE(workspace.selfActivations(), 1);
    // Both makeKey calls are counted, the refused one too; the cast is needed because create
    // returns the base PanelWindow.
    QCOMPARE(static_cast<SimPanelWindow *>(panel.get())->makeKeyRequests(), 2);
}

void tst_SimShellPorts::anotherApplicationInFrontTakesTheKeyboard()
{
    SimPanelWindows windows;
    SimWorkspace workspace(&windows);
    const RunningApplication editor {77, u"Editor"_s};
    workspace.setRunningApplications({editor});
    int activations = 0;
    Subscription watching = workspace.onApplicationActivated([&] { ++activations; });
    std::unique_ptr<PanelWindow> panel = windows.create();
    int resigned = 0;
    panel->onResignKey = [&] { ++resigned; };
    panel->orderFront();
    panel->makeKey();

    // Pid 78 is not among the running applications, so activation fails and the panel keeps the
    // keyboard.
    QVERIFY(!workspace.activate({78, u"Fechado"_s}));
    QVERIFY(panel->isKey());
    // Bringing a running application to front takes the keyboard from the panel and is heard by
    // the activation observer once.
    QVERIFY(workspace.activate(editor));
    QCOMPARE(workspace.frontApplication(), std::optional(editor));
    QCOMPARE(resigned, 1);
    QCOMPARE(activations, 1);
    QVERIFY(workspace.activate(editor));
    QCOMPARE(activations, 1); // the same application again is no new activation
    QCOMPARE(workspace.pidOfApplication(u"Editor"_s), std::optional<qint32>(77));
    // The list holds two entries for three activate calls, matching the two that succeeded, even
    // though the observer heard only one activation.
    QCOMPARE(workspace.activations().size(), 2);
}

QTEST_GUILESS_MAIN(tst_SimShellPorts)
#include "tst_SimShellPorts.moc"
