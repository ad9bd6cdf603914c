/*
 * Tests LogindPowerAssertions against fake logind and screen-saver services. The fakes are
 * exported on a second, named connection to the private session bus and answer from a thread of
 * their own. Each test gets fresh fakes from init() and loses them in cleanup(). A lock is a pipe:
 * the fake keeps the read end, and released() reports a lock gone once a zero-timeout poll finds
 * end-of-file. The tests check the Inhibit arguments, the extra screen-saver inhibit for display
 * assertions, both refusal paths and the release of leftover locks when the adapter is destroyed.
 */
#include "platform/linux/LogindPowerAssertions.hpp"
#include "support/PrivateSessionBus.hpp"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusUnixFileDescriptor>
#include <QTest>
#include <QThread>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

using namespace orvi;
using namespace Qt::StringLiterals;

// logind's Manager as far as inhibitor locks go: each lock is the write end of a pipe; the service
// keeps the read end and sees the lock released when every copy of the write end is closed.
class FakeLogind : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")
public:
    // Records the four arguments of one Inhibit call. It also holds the read end of that lock's
    // pipe, which the fake owns and closes in its destructor.
    struct Lock {
        QString what, who, why, mode;
        int readEnd;
    };
    QList<Lock> locks;
    // When set, Inhibit answers with an AccessDenied error and records no lock.
    bool refuse = false;

    // Only the read ends are closed here, so the pipes do not outlive the test. Any copies of the
    // write ends are not touched.
    ~FakeLogind() override
    {
        for (const Lock &lock : std::as_const(locks))
            ::close(lock.readEnd);
    }

    // Closed: every holder of the write end let go.
    bool released(int index) const
    {
        // With a zero timeout, poll returns at once. It returns 1 only when the read end has an
        // event, which here means data or hang-up.
        pollfd p {locks.at(index).readEnd, POLLIN, 0};
        if (::poll(&p, 1, 0) != 1)
            return false;
        char byte;
        // Nothing ever writes into these pipes, so a read returning 0 (end-of-file) is the only
        // way a lock counts as released.
        return ::read(locks.at(index).readEnd, &byte, 1) == 0;
    }

public Q_SLOTS:
    // Takes a lock the way logind does and hands back the pipe's write end as a Unix file
    // descriptor.
    Q_SCRIPTABLE QDBusUnixFileDescriptor Inhibit(
        const QString &what, const QString &who, const QString &why, const QString &mode)
    {
        if (refuse) {
            sendErrorReply(u"org.freedesktop.DBus.Error.AccessDenied"_s, u"no"_s);
            return {};
        }
        int ends[2];
        // If the pipe cannot be made, an invalid descriptor is returned and no lock is recorded.
        if (::pipe2(ends, O_CLOEXEC) != 0)
            return {};
        locks.append({what, who, why, mode, ends[0]});
        QDBusUnixFileDescriptor writeEnd(ends[1]); // takes a copy
        ::close(ends[1]);
        // Because ends[1] is already closed, only the returned copy holds the write end.
        // released() can therefore turn true once the adapter closes it.
        return writeEnd;
    }
};

class FakeScreenSaver : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
public:
    QStringList calls;

public Q_SLOTS:
    Q_SCRIPTABLE quint32 Inhibit(const QString &app, const QString &reason)
    {
        calls << u"Inhibit "_s + app + u" "_s + reason;
        // Cookies count every recorded call, UnInhibit included. The first Inhibit on an empty
        // list gives 7000 + 1 = 7001, which the display test expects to see released.
        return 7000 + quint32(calls.size());
    }
    Q_SCRIPTABLE void UnInhibit(quint32 cookie) { calls << u"UnInhibit "_s + QString::number(cookie); }
};

class tst_LogindPowerAssertions : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void systemKindTakesASleepLock();
    void displayKindAlsoInhibitsTheScreenSaver();
    void refusedWhenLogindSaysNo();
    void displayRefusedWithoutAScreenSaverLetsTheLockGo();
    void unknownIdIsNotReleased();
    void cleanupTestCase();

private:
    // Names and objects are owned by this connection, not by the sessionBus() connection the
    // adapter uses.
    QDBusConnection m_service = QDBusConnection::connectToBus(QDBusConnection::SessionBus, u"services"_s);
    // The adapter blocks on its calls, so the services answer from a thread of their own.
    QThread m_serviceThread;
    FakeLogind *m_logind = nullptr;
    FakeScreenSaver *m_saver = nullptr;
};

void tst_LogindPowerAssertions::initTestCase()
{
    QVERIFY(m_service.isConnected());
    // Locks travel as file descriptors, so the bus must support passing them.
    QVERIFY(m_service.connectionCapabilities() & QDBusConnection::UnixFileDescriptorPassing);
    // The login1 name is held for the whole run. The ScreenSaver name is taken only by the test
    // that needs it.
    QVERIFY(m_service.registerService(u"org.freedesktop.login1"_s));
    m_serviceThread.start();
}

void tst_LogindPowerAssertions::init()
{
    m_logind = new FakeLogind;
    m_saver = new FakeScreenSaver;
    // The fakes move to the service thread before they are exported, so their slots run there.
    m_logind->moveToThread(&m_serviceThread);
    m_saver->moveToThread(&m_serviceThread);
    QVERIFY(m_service.registerObject(
        u"/org/freedesktop/login1"_s, m_logind, QDBusConnection::ExportScriptableSlots));
    QVERIFY(m_service.registerObject(
        u"/org/freedesktop/ScreenSaver"_s, m_saver, QDBusConnection::ExportScriptableSlots));
}

void tst_LogindPowerAssertions::cleanup()
{
    m_service.unregisterObject(u"/org/freedesktop/login1"_s);
    m_service.unregisterObject(u"/org/freedesktop/ScreenSaver"_s);
    // Runs after every test, including those that never took the ScreenSaver name.
    m_service.unregisterService(u"org.freedesktop.ScreenSaver"_s);
    delete m_logind;
    delete m_saver;
}

void tst_LogindPowerAssertions::systemKindTakesASleepLock()
{
    LogindPowerAssertions power(QDBusConnection::sessionBus(), QDBusConnection::sessionBus());
    const auto id = power.createAssertion(PowerAssertionKind::preventSystemSleep, u"Orvi: Cafeína ligada"_s);
    QVERIFY(id);
    QCOMPARE(m_logind->locks.size(), 1);
    QCOMPARE(m_logind->locks[0].what, u"sleep:idle"_s);
    QCOMPARE(m_logind->locks[0].who, u"Orvi"_s);
    QCOMPARE(m_logind->locks[0].why, u"Orvi: Cafeína ligada"_s);
    QCOMPARE(m_logind->locks[0].mode, u"block"_s);
    // The lock stays held until the assertion is released.
    QVERIFY(!m_logind->released(0));
    QVERIFY(power.releaseAssertion(*id));
    QTRY_VERIFY(m_logind->released(0));
    // An id that has been released once cannot be released again.
    QVERIFY(!power.releaseAssertion(*id));
}

void tst_LogindPowerAssertions::displayKindAlsoInhibitsTheScreenSaver()
{
    QVERIFY(m_service.registerService(u"org.freedesktop.ScreenSaver"_s));
    auto power = std::make_unique<LogindPowerAssertions>(
        QDBusConnection::sessionBus(), QDBusConnection::sessionBus());
    const auto display = power->createAssertion(PowerAssertionKind::preventDisplaySleep, u"manter"_s);
    const auto system = power->createAssertion(PowerAssertionKind::preventSystemSleep, u"manter"_s);
    QVERIFY(display && system);
    QVERIFY(*display != *system);
    // A display assertion asks logind for "idle" alone, while a system assertion asks for
    // "sleep:idle".
    QCOMPARE(m_logind->locks[0].what, u"idle"_s);
    QCOMPARE(m_saver->calls, QStringList {u"Inhibit Orvi manter"_s});
    QVERIFY(power->releaseAssertion(*display));
    QTRY_VERIFY(m_logind->released(0));
    // Releasing the display assertion leaves the system lock at index 1 held.
    QVERIFY(!m_logind->released(1));
    QCOMPARE(m_saver->calls, (QStringList {u"Inhibit Orvi manter"_s, u"UnInhibit 7001"_s}));
    // Whatever is still held goes with the adapter.
    power.reset();
    QTRY_VERIFY(m_logind->released(1));
}

void tst_LogindPowerAssertions::refusedWhenLogindSaysNo()
{
    m_logind->refuse = true;
    LogindPowerAssertions power(QDBusConnection::sessionBus(), QDBusConnection::sessionBus());
    QCOMPARE(power.createAssertion(PowerAssertionKind::preventSystemSleep, u"x"_s), std::nullopt);
    QVERIFY(m_logind->locks.isEmpty());
}

void tst_LogindPowerAssertions::displayRefusedWithoutAScreenSaverLetsTheLockGo()
{
    LogindPowerAssertions power(QDBusConnection::sessionBus(), QDBusConnection::sessionBus());
    // No ScreenSaver name is registered here, so that step fails. The logind lock taken before it
    // must be let go, and no id is returned.
    QCOMPARE(power.createAssertion(PowerAssertionKind::preventDisplaySleep, u"x"_s), std::nullopt);
    QCOMPARE(m_logind->locks.size(), 1);
    QTRY_VERIFY(m_logind->released(0));
}

void tst_LogindPowerAssertions::unknownIdIsNotReleased()
{
    LogindPowerAssertions power(QDBusConnection::sessionBus(), QDBusConnection::sessionBus());
    // An id that was never handed out gives false.
    QVERIFY(!power.releaseAssertion(1));
}

void tst_LogindPowerAssertions::cleanupTestCase()
{
    // The thread is stopped and joined before the test object, and with it the QThread, is
    // destroyed.
    m_serviceThread.quit();
    m_serviceThread.wait();
}

int main(int argc, char *argv[])
{
    // Runs before QCoreApplication and before any bus connection is made.
    test::reexecOnPrivateSessionBus(argc, argv);
    QCoreApplication app(argc, argv);
    tst_LogindPowerAssertions test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_LogindPowerAssertions.moc"
