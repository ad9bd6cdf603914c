/*
 * Tests LinuxDesktopServices, which gathers a DesktopServicesState asynchronously from D-Bus names
 * and properties and from helper programs. Each test fills a Names with the bus names or program
 * paths to use, so the probe meets services the test controls. These are Collection and Watcher
 * objects exposing one property each, names owned by extra connections, and shell scripts written
 * into temporary folders. The probe helper builds a fresh services object, requires the callback
 * to fire exactly once and never inside probe, and waits for it. The hanging-program tests check
 * that programs that never answer are ended, on time-out or on destruction, without Qt's
 * "Destroyed while process" warning.
 */
#include "platform/linux/LinuxDesktopServices.hpp"
#include "support/PrivateSessionBus.hpp"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

// The default collection of a keyring, as the Secret Service publishes it.
class Collection : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Secret.Collection")
    Q_PROPERTY(bool Locked READ locked)
public:
    // Read each time the property is fetched, so a test sets it before probing.
    bool isLocked = true;
    bool locked() const { return isLocked; }
};

// A tray host's registry.
class Watcher : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ hostRegistered)
public:
    // Read on each fetch, like isLocked.
    bool hasHost = true;
    bool hostRegistered() const { return hasHost; }
};

// perl and xdg-mime stand-ins in DIR that write their pids to DIR/pids and never answer.
bool hangingProbes(const QTemporaryDir &dir, LinuxDesktopServices::Names &names)
{
    // Both paths point into `dir`, so the probe runs these scripts instead of the system's
    // programs.
    names.perl = dir.filePath(u"perl"_s);
    names.xdgMime = dir.filePath(u"xdg-mime"_s);
    for (const QString &path : {names.perl, names.xdgMime}) {
        QFile program(path);
        // Returning false lets the caller's QVERIFY stop the test rather than probing with a
        // missing program.
        if (!program.open(QIODevice::WriteOnly))
            return false;
        // The shell appends its own pid, then exec replaces it with sleep under the same pid, so
        // the recorded pid is the process that keeps running.
        program.write("#!/bin/sh\necho $$ >>" + dir.filePath(u"pids"_s).toUtf8() + "\nexec sleep 60\n");
        // Owner read and execute only, enough for the probe to run it.
        program.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    }
    return true;
}

class tst_LinuxDesktopServices : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void keyring_data();
    void keyring();
    void serviceByItsName_data();
    void serviceByItsName();
    void statusNotifierHost_data();
    void statusNotifierHost();
    void perl_data();
    void perl();
    void webLinkHandler_data();
    void webLinkHandler();
    void withoutAnXServer();
    void endsProbesPastTheirTimeQuietly();
    void endsItsProbesQuietlyWhenItGoes();
    void waylandClipboardAsTheClipboardAdapterReadsIt();

private:
    // Returns a default state if no answer came, after the failure has been recorded.
    static DesktopServicesState probe(const LinuxDesktopServices::Names &names);

    // Each connection owns the names of one fake service, so whether a name is owned is set per
    // connection in initTestCase.
    QDBusConnection m_keyringBus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, u"keyring"_s);
    QDBusConnection m_emptyKeyringBus
        = QDBusConnection::connectToBus(QDBusConnection::SessionBus, u"empty"_s);
    QDBusConnection m_notifierBus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, u"notifier"_s);
    QDBusConnection m_watcherBus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, u"watcher"_s);
    Collection m_collection;
    Watcher m_watcher;
};

DesktopServicesState tst_LinuxDesktopServices::probe(const LinuxDesktopServices::Names &names)
{
    // A new object per call, destroyed on return, so probes do not share state.
    LinuxDesktopServices services(QDBusConnection::sessionBus(), names);
    std::optional<DesktopServicesState> answer;
    services.probe([&](const DesktopServicesState &state) {
        // Fails if the callback fires a second time.
        QVERIFY(!answer);
        answer = state;
    });
    // Later, never during the call.
    [&] { QVERIFY(!answer); }();
    // Polls the event loop for up to 10 s.
    [&] { QTRY_VERIFY_WITH_TIMEOUT(answer.has_value(), 10000); }();
    return answer.value_or(DesktopServicesState {});
}

void tst_LinuxDesktopServices::initTestCase()
{
    QVERIFY(m_keyringBus.registerService(u"org.orvi.test.secrets"_s));
    QVERIFY(m_keyringBus.registerObject(
        u"/org/freedesktop/secrets/aliases/default"_s, &m_collection, QDBusConnection::ExportAllProperties));
    // A keyring that answers but has no default collection.
    QVERIFY(m_emptyKeyringBus.registerService(u"org.orvi.test.emptysecrets"_s));
    QVERIFY(m_notifierBus.registerService(u"org.orvi.test.notifications"_s));
    // One connection can own several names. Both count as present as long as it does.
    QVERIFY(m_notifierBus.registerService(u"org.orvi.test.kwin"_s));
    QVERIFY(m_watcherBus.registerService(u"org.orvi.test.watcher"_s));
    QVERIFY(m_watcherBus.registerObject(
        u"/StatusNotifierWatcher"_s, &m_watcher, QDBusConnection::ExportAllProperties));
}

void tst_LinuxDesktopServices::keyring_data()
{
    QTest::addColumn<QString>("service");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<KeyringState>("state");
    QTest::newRow("locked") << u"org.orvi.test.secrets"_s << true << KeyringState::locked;
    QTest::newRow("unlocked") << u"org.orvi.test.secrets"_s << false << KeyringState::unlocked;
    QTest::newRow("no default collection")
        << u"org.orvi.test.emptysecrets"_s << false << KeyringState::noDefaultCollection;
    // No connection owns this name, which gives missing rather than noDefaultCollection.
    QTest::newRow("nobody answers") << u"org.orvi.test.nobody"_s << false << KeyringState::missing;
}

void tst_LinuxDesktopServices::keyring()
{
    QFETCH(QString, service);
    QFETCH(bool, locked);
    QFETCH(KeyringState, state);
    m_collection.isLocked = locked;
    LinuxDesktopServices::Names names;
    names.secrets = service;
    QCOMPARE(probe(names).keyring, state);
}

void tst_LinuxDesktopServices::serviceByItsName_data()
{
    QTest::addColumn<bool>("kwin");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("expected");
    QTest::newRow("notifications owned") << false << u"org.orvi.test.notifications"_s << true;
    QTest::newRow("notifications silent") << false << u"org.orvi.test.silence"_s << false;
    QTest::newRow("KWin owned") << true << u"org.orvi.test.kwin"_s << true;
    QTest::newRow("KWin absent") << true << u"org.orvi.test.nokwin"_s << false;
}

// The notification server and KWin's scripting count as there when their bus name has an owner.
void tst_LinuxDesktopServices::serviceByItsName()
{
    QFETCH(bool, kwin);
    QFETCH(QString, name);
    QFETCH(bool, expected);
    LinuxDesktopServices::Names names;
    (kwin ? names.kwin : names.notifications) = name;
    const DesktopServicesState state = probe(names);
    QCOMPARE(kwin ? state.compositorScripting : state.notificationServer, expected);
}

void tst_LinuxDesktopServices::statusNotifierHost_data()
{
    QTest::addColumn<QString>("watcher");
    QTest::addColumn<bool>("hostRegistered");
    QTest::addColumn<bool>("trayHost");
    QTest::newRow("a host registered") << u"org.orvi.test.watcher"_s << true << true;
    QTest::newRow("a watcher without a host") << u"org.orvi.test.watcher"_s << false << false;
    // Without a watcher the host flag is never read, so true here still gives no tray host.
    QTest::newRow("no watcher") << u"org.orvi.test.nowatcher"_s << true << false;
}

void tst_LinuxDesktopServices::statusNotifierHost()
{
    QFETCH(QString, watcher);
    QFETCH(bool, hostRegistered);
    QFETCH(bool, trayHost);
    m_watcher.hasHost = hostRegistered;
    LinuxDesktopServices::Names names;
    names.statusNotifierWatcher = watcher;
    QCOMPARE(probe(names).trayHost, trayHost);
}

void tst_LinuxDesktopServices::perl_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<PerlState>("state");
    QTest::newRow("perl with Net::DBus") << u"/usr/bin/perl"_s << PerlState::ready;
    // /bin/false exits with an error, which counts as perl present but without Net::DBus; a path
    // that does not exist counts as no perl.
    QTest::newRow("a perl that fails to load it") << u"/bin/false"_s << PerlState::noNetDBus;
    QTest::newRow("no perl at all") << u"/nonexistent/perl"_s << PerlState::missing;
}

void tst_LinuxDesktopServices::perl()
{
    QFETCH(QString, program);
    QFETCH(PerlState, state);
    LinuxDesktopServices::Names names;
    names.perl = program;
    QCOMPARE(probe(names).perl, state);
}

void tst_LinuxDesktopServices::webLinkHandler_data()
{
    // What a stand-in xdg-mime answers when asked for the web link handler; empty: no program.
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<bool>("found");
    // Prints a desktop file name only for the exact query; any other arguments print nothing and
    // exit 0.
    QTest::newRow("a browser chosen")
        << "[ \"$*\" = 'query default x-scheme-handler/https' ] && echo firefox-esr.desktop"_ba << true;
    QTest::newRow("none chosen") << "exit 0"_ba << false;
    // Output counts only when the program exits successfully.
    QTest::newRow("xdg-mime fails") << "echo firefox-esr.desktop; exit 4"_ba << false;
    QTest::newRow("no xdg-mime") << QByteArray() << false;
}

void tst_LinuxDesktopServices::webLinkHandler()
{
    QFETCH(QByteArray, script);
    QFETCH(bool, found);
    QTemporaryDir dir;
    LinuxDesktopServices::Names names;
    names.xdgMime = dir.filePath(u"xdg-mime"_s);
    // An empty script leaves no file at the path, which is the missing-program case.
    if (!script.isEmpty()) {
        QFile program(names.xdgMime);
        QVERIFY(program.open(QIODevice::WriteOnly));
        program.write("#!/bin/sh\n" + script + '\n');
        program.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    }
    QCOMPARE(probe(names).webLinkHandler, found);
}

void tst_LinuxDesktopServices::withoutAnXServer()
{
    // The tests draw offscreen: Orvi would not be on an X server, so there is neither XTest nor a tray.
    const DesktopServicesState state = probe({});
    QCOMPARE(state.display, DisplayServer::none);
    QVERIFY(!state.xtest);
    QVERIFY(!state.trayHost);
    // Follows whether xdg-open is on PATH at all.
    QCOMPARE(state.xdgOpen, !QStandardPaths::findExecutable(u"xdg-open"_s).isEmpty());
}

void tst_LinuxDesktopServices::endsProbesPastTheirTimeQuietly()
{
    // perl and xdg-mime never answer: past their time they count as not there, are ended, and
    // nothing is printed about them, also when the program quits right after the answer.
    QTemporaryDir dir;
    LinuxDesktopServices::Names names;
    QVERIFY(hangingProbes(dir, names));
    // Short enough that both hanging scripts pass their limit well before the 20 s wait.
    names.programTimeoutMs = 100;
    // Qt prints this warning when a QProcess object is destroyed while its program still runs, so
    // this fails the test if any probe is left running.
    QTest::failOnWarning(QRegularExpression(u"Destroyed while process"_s));
    std::optional<DesktopServicesState> answer;
    {
        LinuxDesktopServices services(QDBusConnection::sessionBus(), names);
        services.probe([&](const DesktopServicesState &state) { answer = state; });
        QTRY_VERIFY_WITH_TIMEOUT(answer.has_value(), 20000);
        // A program past its time counts as perl without Net::DBus, not as no perl.
        QCOMPARE(answer->perl, PerlState::noNetDBus);
        QCOMPARE(answer->webLinkHandler, false);
        // The answer's own turn of the event loop, where the programs' objects are let go.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // `services` is gone here, so any program it failed to end would still be running.
    QFile file(dir.filePath(u"pids"_s));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList pids = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    // Both scripts ran, each writing one pid.
    QCOMPARE(pids.size(), 2);
    for (const QString &pid : pids)
        QVERIFY2(!QFile::exists(u"/proc/"_s + pid), qPrintable(u"the probe "_s + pid + u" still runs"_s));
}

void tst_LinuxDesktopServices::endsItsProbesQuietlyWhenItGoes()
{
    // The program quits while perl and xdg-mime are still being asked (both stand-ins hang, writing
    // their pids first): they end with it, and nothing is printed about them.
    QTemporaryDir dir;
    LinuxDesktopServices::Names names;
    QVERIFY(hangingProbes(dir, names));
    QTest::failOnWarning(QRegularExpression(u"Destroyed while process"_s));
    QStringList pids;
    {
        LinuxDesktopServices services(QDBusConnection::sessionBus(), names);
        // The callback must never run: the programs never answer and the object goes before any
        // time-out.
        services.probe(
            [](const DesktopServicesState &) { QFAIL("the probe answered before its programs did"); });
        // Leaves the scope only once both scripts have started, so destruction meets two running
        // programs.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                QFile file(dir.filePath(u"pids"_s));
                // The file does not exist until the first script writes to it, which counts as no
                // pids yet.
                pids = file.open(QIODevice::ReadOnly)
                    ? QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts)
                    : QStringList {};
                return pids.size() == 2;
            }(),
            10000);
    }
    for (const QString &pid : pids)
        QVERIFY2(!QFile::exists(u"/proc/"_s + pid), qPrintable(u"the probe "_s + pid + u" still runs"_s));
}

void tst_LinuxDesktopServices::waylandClipboardAsTheClipboardAdapterReadsIt()
{
    // With default construction the Wayland clipboard is reported absent.
    QVERIFY(!probe({}).waylandClipboard);
    bool reads = true;
    // The third argument is asked afresh on every probe, so changing `reads` between probes
    // changes the answer.
    LinuxDesktopServices services(QDBusConnection::sessionBus(), {}, [&reads] { return reads; });
    std::optional<DesktopServicesState> answer;
    services.probe([&](const DesktopServicesState &state) { answer = state; });
    QTRY_VERIFY_WITH_TIMEOUT(answer.has_value(), 10000);
    QVERIFY(answer->waylandClipboard);
    reads = false;
    answer.reset();
    services.probe([&](const DesktopServicesState &state) { answer = state; });
    QTRY_VERIFY_WITH_TIMEOUT(answer.has_value(), 10000);
    QVERIFY(!answer->waylandClipboard);
}

int main(int argc, char *argv[])
{
    orvi::test::reexecOnPrivateSessionBus(argc, argv);
    QGuiApplication app(argc, argv);
    tst_LinuxDesktopServices test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_LinuxDesktopServices.moc"
