#include "platform/linux/KWinScripting.hpp"
#include "support/PrivateSessionBus.hpp"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDir>
#include <QFile>
#include <QJSEngine>
#include <QTemporaryDir>
#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

// KWin's scripting object as far as Orvi uses it: scripts loaded by path and name, unloaded by name.
class FakeKWinScripting : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.kwin.Scripting")
public:
    QStringList loaded;
    QStringList texts;
    QStringList unloaded;
    int runs = 0;
public Q_SLOTS:
    // Runs the loaded scripts that are not running yet.
    void start() { ++runs; }
    int loadScript(const QString &path, const QString &name)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return -1;
        loaded.append(name);
        texts.append(QString::fromUtf8(file.readAll()));
        return 0;
    }
    bool unloadScript(const QString &name)
    {
        unloaded.append(name);
        return true;
    }
};

class tst_KWinScripting : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void nothingIsOfferedWithoutKWin();
    void crossingsComeFromKWinOnly();
    void stoppedWatchIsUnloaded();
    void scriptReportsCrossingsOfTheArea();

private:
    void startKWin()
    {
        QVERIFY(m_kwinBus.registerObject(u"/Scripting"_s, &m_scripting, QDBusConnection::ExportAllSlots));
        QVERIFY(m_kwinBus.registerService(u"org.kde.KWin"_s));
    }
    // Orvi's object called as a script inside KWin calls it, from `bus`; returns once handled (the
    // wait runs the event loop that handles it).
    static void cross(QDBusConnection &bus, const QString &token, bool inside)
    {
        QDBusMessage call = QDBusMessage::createMethodCall(QDBusConnection::sessionBus().baseService(),
            u"/app/orvi/KWinScripting"_s, u"app.orvi.KWinScripting"_s, u"pointerCrossed"_s);
        call << token << inside;
        QCOMPARE(bus.call(call, QDBus::BlockWithGui).type(), QDBusMessage::ReplyMessage);
    }

    QDBusConnection m_kwinBus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, u"kwin"_s);
    QDBusConnection m_otherBus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, u"other"_s);
    FakeKWinScripting m_scripting;
    QTemporaryDir m_folder;
};

void tst_KWinScripting::init()
{
    m_scripting.loaded.clear();
    m_scripting.texts.clear();
    m_scripting.unloaded.clear();
    m_scripting.runs = 0;
}

void tst_KWinScripting::cleanup()
{
    m_kwinBus.unregisterService(u"org.kde.KWin"_s);
    m_kwinBus.unregisterObject(u"/Scripting"_s);
}

void tst_KWinScripting::nothingIsOfferedWithoutKWin()
{
    KWinScripting kwin(QDBusConnection::sessionBus(), m_folder.path());
    // The bus answers the adapter's question about KWin's name before this one, sent after it.
    const QDBusMessage ping = QDBusMessage::createMethodCall(
        u"org.freedesktop.DBus"_s, u"/org/freedesktop/DBus"_s, u"org.freedesktop.DBus"_s, u"GetId"_s);
    QCOMPARE(
        QDBusConnection::sessionBus().call(ping, QDBus::BlockWithGui).type(), QDBusMessage::ReplyMessage);
    QCoreApplication::processEvents();
    QVERIFY(!kwin.isAvailable());
    const Subscription watch = kwin.watchPointer({0, 0, 10, 10}, [](bool) { QFAIL("no KWin to tell"); });
    QVERIFY(!watch.isActive());
}

void tst_KWinScripting::crossingsComeFromKWinOnly()
{
    startKWin();
    KWinScripting kwin(QDBusConnection::sessionBus(), m_folder.path());
    QTRY_VERIFY(kwin.isAvailable());
    QList<bool> heard;
    const Subscription watch = kwin.watchPointer({0, 0, 10, 10}, [&](bool inside) { heard.append(inside); });
    QVERIFY(watch.isActive());
    QTRY_COMPARE(m_scripting.runs, 1);
    QCOMPARE(m_scripting.loaded.size(), 1);
    const QString token = m_scripting.loaded.first();
    QVERIFY(m_scripting.texts.first().contains(
        u"callDBus(\"%1\", \"/app/orvi/KWinScripting\", \"app.orvi.KWinScripting\", \"pointerCrossed\", \"%2\", now)"_s
            .arg(QDBusConnection::sessionBus().baseService(), token)));
    // KWin reads the script's file when it runs it: the file stays while the script is loaded.
    QCOMPARE(QDir(m_folder.path()).entryList(QDir::Files), QStringList {token + u".js"_s});

    cross(m_kwinBus, token, false);
    cross(m_kwinBus, token, true);
    QCOMPARE(heard, (QList<bool> {false, true}));
    // Another program on the bus, and a watch that is not one.
    cross(m_otherBus, token, false);
    cross(m_kwinBus, u"orvi_pointer_1_99"_s, false);
    QCOMPARE(heard, (QList<bool> {false, true}));
}

void tst_KWinScripting::stoppedWatchIsUnloaded()
{
    startKWin();
    KWinScripting kwin(QDBusConnection::sessionBus(), m_folder.path());
    QTRY_VERIFY(kwin.isAvailable());
    int heard = 0;
    Subscription watch = kwin.watchPointer({0, 0, 10, 10}, [&](bool) { ++heard; });
    QTRY_COMPARE(m_scripting.runs, 1);
    const QString token = m_scripting.loaded.first();
    watch.reset();
    QTRY_COMPARE(m_scripting.unloaded, QStringList {token});
    QVERIFY(QDir(m_folder.path()).isEmpty());
    cross(m_kwinBus, token, false);
    QCOMPARE(heard, 0);

    // Stopped before KWin has loaded it: unloaded once it has, and never run.
    Subscription early = kwin.watchPointer({0, 0, 10, 10}, [&](bool) { ++heard; });
    early.reset();
    QTRY_COMPARE(m_scripting.unloaded.size(), 2);
    QCOMPARE(m_scripting.unloaded.last(), m_scripting.loaded.last());
    QCOMPARE(m_scripting.runs, 1);
}

void tst_KWinScripting::scriptReportsCrossingsOfTheArea()
{
    // The script run as KWin would, with a workspace whose pointer the test moves.
    QJSEngine engine;
    engine.installExtensions(QJSEngine::ConsoleExtension);
    engine.evaluate(uR"(
        var calls = [];
        var workspace = { cursorPos: {x: 5, y: 5}, moved: null,
            cursorPosChanged: { connect: function (f) { workspace.moved = f; } } };
        function callDBus(service, path, iface, method, token, inside) {
            calls.push([service, path, iface, method, token, inside].join(" "));
        }
        function moveTo(x, y) { workspace.cursorPos = {x: x, y: y}; workspace.moved(); }
    )"_s);
    const QJSValue ran
        = engine.evaluate(KWinScripting::pointerScript({10, 20, 300, 200}, u":1.7"_s, u"tok"_s));
    QVERIFY2(!ran.isError(), qPrintable(ran.toString()));
    for (const auto &[x, y] : {std::pair<double, double> {10, 20}, {310, 220}, {200, 100}, {311, 100},
             {400, 400}, {10, 19.5}, {50, 50}})
        engine.evaluate(u"moveTo(%1, %2)"_s.arg(x).arg(y));
    const QString prefix = u":1.7 /app/orvi/KWinScripting app.orvi.KWinScripting pointerCrossed tok "_s;
    QCOMPARE(engine.evaluate(u"calls.join('|')"_s).toString(),
        QStringList({prefix + u"false"_s, prefix + u"true"_s, prefix + u"false"_s, prefix + u"true"_s})
            .join(u'|'));
}

int main(int argc, char *argv[])
{
    test::reexecOnPrivateSessionBus(argc, argv);
    QCoreApplication app(argc, argv);
    tst_KWinScripting test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_KWinScripting.moc"
