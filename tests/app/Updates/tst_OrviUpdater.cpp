/*
 * Tests the updater that sits between an update service and the interface. Changes reported by the
 * service reach the updater only when the simulated main queue runs its pending work, so each test
 * calls runPending before checking. An update the service leaves for the app is held as a pending
 * version until the user's attention or the end of the update run, while one the service shows
 * itself only brings the app forward when the check was scheduled. The Linux package-managed
 * service never allows checks, and versionText composes the version row.
 */
#include "app/Updates/OrviUpdater.hpp"
#include "platform/linux/PackageManagedUpdater.hpp"
#include "platform/sim/SimClock.hpp"
#include "platform/sim/SimMainQueue.hpp"
#include "platform/sim/SimUpdater.hpp"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

class tst_OrviUpdater : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void linuxCannotCheck();
    void canCheckFollowsTheServiceOnTheMainQueue();
    void updateLeftToOrviShowsUntilAttentionOrTheEnd_data();
    void updateLeftToOrviShowsUntilAttentionOrTheEnd();
    void scheduledUpdateShownByTheServiceBringsOrviForward_data();
    void scheduledUpdateShownByTheServiceBringsOrviForward();
    void checkButtonHidesTheReminderAtOnce();
    void versionText_data();
    void versionText();
};

void tst_OrviUpdater::linuxCannotCheck()
{
    SimClock clock;
    SimMainQueue queue(clock);
    // The package-managed service reports that checking is not possible, so the button stays
    // disabled.
    PackageManagedUpdater service;
    OrviUpdater updater(service, queue);
    updater.refreshCanCheck();
    QVERIFY(!updater.canCheckForUpdates());
    updater.checkForUpdates(); // does nothing and raises nothing
    QVERIFY(updater.pendingUpdateVersion().isEmpty());
    // The row names the program's version and what it was built from.
    QCoreApplication::setApplicationVersion(u"0.1.0"_s);
    // build is a public field that versionText places in parentheses after the application
    // version.
    updater.build = u"3f2a9c1d0e7b"_s;
    QCOMPARE(updater.versionText(), u"Versão 0.1.0 (3f2a9c1d0e7b)"_s);
}

void tst_OrviUpdater::canCheckFollowsTheServiceOnTheMainQueue()
{
    SimClock clock;
    SimMainQueue queue(clock);
    SimUpdater service;
    OrviUpdater updater(service, queue);
    QSignalSpy changed(&updater, &OrviUpdater::canCheckForUpdatesChanged);
    service.setCanCheck(true);
    // The service's change is not visible yet, because it only reaches the updater through the
    // main queue.
    QVERIFY(!updater.canCheckForUpdates());
    queue.runPending();
    QVERIFY(updater.canCheckForUpdates());
    service.setCanCheck(false); // a check is running
    queue.runPending();
    QVERIFY(!updater.canCheckForUpdates());
    // Exactly two change signals: one for true and one for false.
    QCOMPARE(changed.count(), 2);
}

void tst_OrviUpdater::updateLeftToOrviShowsUntilAttentionOrTheEnd_data()
{
    QTest::addColumn<bool>("byAttention");
    QTest::newRow("user attention") << true;
    QTest::newRow("end of the run") << false;
}

void tst_OrviUpdater::updateLeftToOrviShowsUntilAttentionOrTheEnd()
{
    QFETCH(bool, byAttention);
    SimClock clock;
    SimMainQueue queue(clock);
    SimUpdater service;
    OrviUpdater updater(service, queue);
    int activated = 0;
    updater.activateApp = [&] { ++activated; };
    // With the second argument false, the update is left to the updater to show as a pending
    // version, without bringing the app forward.
    service.onUpdateFound(u"0.2.0"_s, false, false);
    queue.runPending();
    QCOMPARE(updater.pendingUpdateVersion(), u"0.2.0"_s);
    QCOMPARE(activated, 0);
    (byAttention ? service.onUserAttention : service.onUpdateRunFinished)();
    queue.runPending();
    QVERIFY(updater.pendingUpdateVersion().isEmpty());
}

void tst_OrviUpdater::scheduledUpdateShownByTheServiceBringsOrviForward_data()
{
    QTest::addColumn<bool>("userInitiated");
    QTest::addColumn<int>("activations");
    QTest::newRow("scheduled") << false << 1;
    // A check the user started has the app in front already, so it is not activated.
    QTest::newRow("user started") << true << 0;
}

void tst_OrviUpdater::scheduledUpdateShownByTheServiceBringsOrviForward()
{
    QFETCH(bool, userInitiated);
    QFETCH(int, activations);
    SimClock clock;
    SimMainQueue queue(clock);
    SimUpdater service;
    OrviUpdater updater(service, queue);
    int activated = 0;
    updater.activateApp = [&] { ++activated; };
    service.onUpdateFound(u"0.2.0"_s, true, userInitiated);
    queue.runPending();
    QCOMPARE(activated, activations);
    // The service showed this update itself, so no pending version is kept.
    QVERIFY(updater.pendingUpdateVersion().isEmpty());
}

void tst_OrviUpdater::checkButtonHidesTheReminderAtOnce()
{
    SimClock clock;
    SimMainQueue queue(clock);
    SimUpdater service;
    OrviUpdater updater(service, queue);
    service.onUpdateFound(u"0.3.0"_s, false, false);
    queue.runPending();
    // checkForUpdates clears the pending version at once, before any service reply, and passes
    // exactly one check to the service.
    updater.checkForUpdates();
    QVERIFY(updater.pendingUpdateVersion().isEmpty());
    QCOMPARE(service.checks, 1);
}

void tst_OrviUpdater::versionText_data()
{
    QTest::addColumn<QString>("shortVersion");
    QTest::addColumn<QString>("build");
    QTest::addColumn<QString>("text");
    QTest::newRow("both") << u"0.1.0"_s << u"42"_s << u"Versão 0.1.0 (42)"_s;
    // Missing values each show as "?", so the row never has empty parentheses.
    QTest::newRow("neither") << QString() << QString() << u"Versão ? (?)"_s;
}

void tst_OrviUpdater::versionText()
{
    QFETCH(QString, shortVersion);
    QFETCH(QString, build);
    QFETCH(QString, text);
    QCOMPARE(OrviUpdater::versionText(shortVersion, build), text);
}

QTEST_GUILESS_MAIN(tst_OrviUpdater)
#include "tst_OrviUpdater.moc"
