/*
 * Tests the single-instance guard built on a D-Bus service name, with every instance on its own
 * named connection so the bus sees each one as a separate process. The instance whose claim
 * returns Claim::first receives onActivate or onToggle when a later instance, told Claim::running,
 * calls activateRunning or toggleRunning. Each test disconnects its named connections at the end,
 * so later tests that reuse the same names get fresh connections and the name is free again.
 */
#include "platform/linux/DBusSingleInstance.hpp"
#include "support/PrivateSessionBus.hpp"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {
// A connection of its own, as another process would have.
QDBusConnection otherProcess(const QString &name)
{
    // Qt hands back the existing connection when one of this name is still open, which is why
    // every test disconnects its names by hand.
    return QDBusConnection::connectToBus(QDBusConnection::SessionBus, name);
}
} // namespace

class tst_DBusSingleInstance : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void secondStartAsksTheFirstToOpen();
    void togglingStartAsksTheFirstToToggle();
    void theNameGoesWithItsOwner();
    void noBusGuardsNothing();
};

void tst_DBusSingleInstance::secondStartAsksTheFirstToOpen()
{
    DBusSingleInstance first(otherProcess(u"first"_s));
    int activations = 0;
    first.onActivate = [&] { ++activations; };
    QCOMPARE(first.claim(), DBusSingleInstance::Claim::first);

    DBusSingleInstance second(otherProcess(u"second"_s));
    // Fails the test if a request loops back to the instance that sent it rather than reaching the
    // owner.
    second.onActivate = [] { QFAIL("the second start is never activated"); };
    QCOMPARE(second.claim(), DBusSingleInstance::Claim::running);
    QVERIFY(second.activateRunning());
    // The count is read right after the call returns, so activateRunning returns only once the
    // first instance's handler has run.
    QCOMPARE(activations, 1);
    // Each call activates again: a repeat is not merged with the one before it.
    QVERIFY(second.activateRunning());
    QCOMPARE(activations, 2);
    QDBusConnection::disconnectFromBus(u"second"_s);
    QDBusConnection::disconnectFromBus(u"first"_s);
}

void tst_DBusSingleInstance::togglingStartAsksTheFirstToToggle()
{
    DBusSingleInstance first(otherProcess(u"first"_s));
    int activations = 0;
    int toggles = 0;
    first.onActivate = [&] { ++activations; };
    first.onToggle = [&] { ++toggles; };
    QCOMPARE(first.claim(), DBusSingleInstance::Claim::first);

    DBusSingleInstance second(otherProcess(u"second"_s));
    QCOMPARE(second.claim(), DBusSingleInstance::Claim::running);
    QVERIFY(second.toggleRunning());
    QVERIFY(second.toggleRunning());
    QCOMPARE(toggles, 2);
    // Toggling never goes through onActivate.
    QCOMPARE(activations, 0);
    QDBusConnection::disconnectFromBus(u"second"_s);
    QDBusConnection::disconnectFromBus(u"first"_s);
}

void tst_DBusSingleInstance::theNameGoesWithItsOwner()
{
    {
        DBusSingleInstance gone(otherProcess(u"gone"_s));
        QCOMPARE(gone.claim(), DBusSingleInstance::Claim::first);
    }
    // The owner's connection ends as a crashed process's would: the bus frees the name.
    QDBusConnection::disconnectFromBus(u"gone"_s);
    // Polled, since the bus frees the name some time after the owner's connection closes.
    QTRY_VERIFY(!QDBusConnection::sessionBus().interface()->isServiceRegistered(
        QString(DBusSingleInstance::serviceName)));
    {
        DBusSingleInstance next(otherProcess(u"next"_s));
        QCOMPARE(next.claim(), DBusSingleInstance::Claim::first);
    }
    QDBusConnection::disconnectFromBus(u"next"_s);
    QTRY_VERIFY(!QDBusConnection::sessionBus().interface()->isServiceRegistered(
        QString(DBusSingleInstance::serviceName)));
    // Nobody answers for a name nobody holds.
    DBusSingleInstance asker(otherProcess(u"asker"_s));
    // With no owner to answer, the call reports failure instead of succeeding.
    QVERIFY(!asker.activateRunning());
    QDBusConnection::disconnectFromBus(u"asker"_s);
}

void tst_DBusSingleInstance::noBusGuardsNothing()
{
    // A connection name that was never connected gives a disconnected QDBusConnection, which claim
    // reports as noBus.
    DBusSingleInstance lonely(QDBusConnection(u"not connected"_s));
    QCOMPARE(lonely.claim(), DBusSingleInstance::Claim::noBus);
}

int main(int argc, char *argv[])
{
    // Runs before the application object exists, so the connections the tests open go to the
    // private session bus it provides.
    orvi::test::reexecOnPrivateSessionBus(argc, argv);
    QCoreApplication app(argc, argv);
    tst_DBusSingleInstance test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_DBusSingleInstance.moc"
