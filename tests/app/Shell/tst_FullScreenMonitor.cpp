#include "app/Shell/FullScreenMonitor.hpp"
#include "platform/sim/SimClock.hpp"
#include "platform/sim/SimMainQueue.hpp"
#include "platform/sim/SimScreens.hpp"
#include "platform/sim/SimWindowList.hpp"
#include "platform/sim/SimWorkspace.hpp"

#include <QTest>

using namespace orvi;

// When the monitor asks the shell to look again: on the window list's change notices where the
// list sends them, every 1.5 s where it does not.
class tst_FullScreenMonitor : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsAgainOnNoticesOrByPolling_data();
    void readsAgainOnNoticesOrByPolling();
    void stoppedHearsNothing();
};

void tst_FullScreenMonitor::readsAgainOnNoticesOrByPolling_data()
{
    QTest::addColumn<bool>("announces");
    QTest::addColumn<int>("afterTenSeconds");
    QTest::addColumn<int>("afterANotice");
    QTest::addColumn<int>("afterADesktopSwitch");
    QTest::newRow("list announces changes") << true << 0 << 1 << 2;
    QTest::newRow("list announces nothing") << false << 6 << 6 << 7;
}

void tst_FullScreenMonitor::readsAgainOnNoticesOrByPolling()
{
    QFETCH(bool, announces);
    SimClock clock;
    SimMainQueue queue(clock);
    SimWindowList windows;
    windows.setAnnouncesChanges(announces);
    SimWorkspace workspace;
    SimScreens screens;
    FullScreenMonitor monitor(windows, workspace, screens, queue);
    int changes = 0;
    monitor.onChange = [&] { ++changes; };
    monitor.start();

    queue.advance(10);
    QTEST(changes, "afterTenSeconds");
    if (announces)
        windows.announceChange();
    QTEST(changes, "afterANotice");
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
    QCOMPARE(windows.observerCount(), 1);
    monitor.stop();
    QCOMPARE(windows.observerCount(), 0);
    windows.announceChange();
    queue.advance(10);
    QCOMPARE(changes, 0);
}

QTEST_GUILESS_MAIN(tst_FullScreenMonitor)
#include "tst_FullScreenMonitor.moc"
