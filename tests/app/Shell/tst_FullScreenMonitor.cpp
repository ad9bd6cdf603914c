/*
 * Runs FullScreenMonitor against simulated clock, main queue, window list, workspace and screens.
 * Time passes only through queue.advance, and notices arrive only when the test sends them. The
 * first tests count onChange calls across start, stop, list notices and desktop switches. The last
 * feeds fixed X11 windows and compositor areas and checks which screen keys fullScreenKeys reports
 * as covered.
 */
#include "app/Shell/FullScreenMonitor.hpp"
#include "platform/sim/SimClock.hpp"
#include "platform/sim/SimMainQueue.hpp"
#include "platform/sim/SimScreens.hpp"
#include "platform/sim/SimWindowList.hpp"
#include "platform/sim/SimWorkspace.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

// Registers these types with the meta-type system, so QTest can hold them in data-table columns.
Q_DECLARE_METATYPE(std::optional<qint32>)
Q_DECLARE_METATYPE(std::vector<orvi::ListedWindow>)
Q_DECLARE_METATYPE(std::vector<orvi::Rect>)

// When the monitor asks the shell to look again: on the window list's change notices where the
// list sends them, every 1.5 s where it does not.
class tst_FullScreenMonitor : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsAgainOnNoticesOrByPolling_data();
    void readsAgainOnNoticesOrByPolling();
    void stoppedHearsNothing();
    void coveredScreens_data();
    void coveredScreens();
};

void tst_FullScreenMonitor::readsAgainOnNoticesOrByPolling_data()
{
    // The expected counts are cumulative: each column is checked after the step before it has also
    // run.
    QTest::addColumn<bool>("announces");
    QTest::addColumn<int>("afterTenSeconds");
    QTest::addColumn<int>("afterANotice");
    QTest::addColumn<int>("afterADesktopSwitch");
    // With notices, 10 s of clock brings no call, the notice brings one and the desktop switch a
    // second.
    QTest::newRow("list announces changes") << true << 0 << 1 << 2;
    // With no notices the monitor polls every 1.5 s, so 10 s gives 6 polls (the seventh would fall
    // at 10.5 s). No notice is sent, so the count stays 6, and the desktop switch makes it 7.
    QTest::newRow("list announces nothing") << false << 6 << 6 << 7;
}

void tst_FullScreenMonitor::readsAgainOnNoticesOrByPolling()
{
    QFETCH(bool, announces);
    SimClock clock;
    SimMainQueue queue(clock);
    SimWindowList windows;
    // Decides whether the simulated list sends change notices, which the monitor uses instead of
    // polling.
    windows.setAnnouncesChanges(announces);
    SimWorkspace workspace;
    SimScreens screens;
    FullScreenMonitor monitor(windows, workspace, screens, queue);
    int changes = 0;
    monitor.onChange = [&] { ++changes; };
    monitor.start();

    // Moves the simulated clock 10 s ahead and runs whatever queued timers fall due.
    queue.advance(10);
    QTEST(changes, "afterTenSeconds");
    // The notice is sent only when the list announces; otherwise the count is checked unchanged.
    if (announces)
        windows.announceChange();
    QTEST(changes, "afterANotice");
    // A desktop switch brings a reread in both modes.
    workspace.switchDesktop();
    QTEST(changes, "afterADesktopSwitch");
}

void tst_FullScreenMonitor::stoppedHearsNothing()
{
    SimClock clock;
    SimMainQueue queue(clock);
    SimWindowList windows;
    windows.setAnnouncesChanges(true);
    SimWorkspace workspace;
    SimScreens screens;
    FullScreenMonitor monitor(windows, workspace, screens, queue);
    int changes = 0;
    monitor.onChange = [&] { ++changes; };
    monitor.start();
    // start subscribes one observer to the list and stop removes it. Afterwards, neither a notice
    // nor 10 s of clock produces a call.
    QCOMPARE(windows.observerCount(), 1);
    monitor.stop();
    QCOMPARE(windows.observerCount(), 0);
    windows.announceChange();
    queue.advance(10);
    QCOMPARE(changes, 0);
}

// Two screens side by side, tops aligned: 1920x1080 (the primary) and 1280x720. The X11 window list
// holds the front application's windows; the compositor tells of full-screen windows X11 cannot see.
void tst_FullScreenMonitor::coveredScreens_data()
{
    QTest::addColumn<std::optional<qint32>>("frontPid");
    QTest::addColumn<std::vector<ListedWindow>>("windows");
    QTest::addColumn<std::vector<Rect>>("compositorAreas");
    QTest::addColumn<QSet<QString>>("covered");

    // A window of pid 77 spanning the whole first screen, in the top-left coordinates the X11 list
    // uses.
    const ListedWindow x11FullScreen {77, u"xterm"_s, 0, {0, 0, 1920, 1080}, true};
    QTest::newRow("nothing full screen") << std::optional<qint32>(77) << std::vector<ListedWindow> {}
                                         << std::vector<Rect> {} << QSet<QString> {};
    QTest::newRow("the front X11 application on the first")
        << std::optional<qint32>(77) << std::vector<ListedWindow> {x11FullScreen} << std::vector<Rect> {}
        << QSet<QString> {u"first"_s};
    // Same window, but pid 78 is in front, so an X11 window counts only when it belongs to the
    // front application.
    QTest::newRow("an X11 window of an application not in front")
        << std::optional<qint32>(78) << std::vector<ListedWindow> {x11FullScreen} << std::vector<Rect> {}
        << QSet<QString> {};
    // Compositor areas count whatever application is in front, none here and Orvi in the next row.
    QTest::newRow("the compositor's on the second, no X11 application in front")
        << std::optional<qint32>() << std::vector<ListedWindow> {} << std::vector<Rect> {{1920, 0, 1280, 720}}
        << QSet<QString> {u"second"_s};
    QTest::newRow("the compositor's on the second, Orvi in front")
        << std::optional<qint32>(4242) << std::vector<ListedWindow> {}
        << std::vector<Rect> {{1920, 0, 1280, 720}} << QSet<QString> {u"second"_s};
    QTest::newRow("both kinds at once")
        << std::optional<qint32>(77) << std::vector<ListedWindow> {x11FullScreen}
        << std::vector<Rect> {{1920, 0, 1280, 720}} << QSet<QString> {u"first"_s, u"second"_s};
    // One area 3200 wide (1920 + 1280) spans both screens, so each is covered.
    QTest::newRow("the compositor's across both outputs")
        << std::optional<qint32>() << std::vector<ListedWindow> {} << std::vector<Rect> {{0, 0, 3200, 1080}}
        << QSet<QString> {u"first"_s, u"second"_s};
    // The area leaves the top 23 pixels of the first screen uncovered, so that screen does not
    // count as full screen.
    QTest::newRow("an area below a bar covers nothing")
        << std::optional<qint32>() << std::vector<ListedWindow> {} << std::vector<Rect> {{0, 23, 1920, 1057}}
        << QSet<QString> {};
}

void tst_FullScreenMonitor::coveredScreens()
{
    QFETCH(std::optional<qint32>, frontPid);
    QFETCH(std::vector<ListedWindow>, windows);
    QFETCH(std::vector<Rect>, compositorAreas);
    SimClock clock;
    SimMainQueue queue(clock);
    SimWindowList list;
    list.setWindows(windows);
    list.setCompositorFullScreenAreas(compositorAreas);
    SimWorkspace workspace;
    if (frontPid)
        workspace.setFrontApplication(RunningApplication {*frontPid, u"app"_s});
    SimScreens screens;
    // Shell coordinates: origin at the primary screen's bottom-left, y up.
    const QList<ScreenInfo> both {{{u"HEADLESS-1"_s, {}, {}, {}}, {0, 0, 1920, 1080}, {0, 0, 1920, 1080}},
        {{u"HEADLESS-2"_s, {}, {}, {}}, {1920, 360, 1280, 720}, {1920, 360, 1280, 720}}};
    screens.setScreens(both);
    FullScreenMonitor monitor(list, workspace, screens, queue);

    // Keys are given in screen order, first for HEADLESS-1 and second for HEADLESS-2. The result
    // is the set of keys whose screens are covered.
    QTEST(monitor.fullScreenKeys(both, {u"first"_s, u"second"_s}), "covered");
}

QTEST_GUILESS_MAIN(tst_FullScreenMonitor)
#include "tst_FullScreenMonitor.moc"
