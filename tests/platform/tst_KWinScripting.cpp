/*
 * Tests the KWinScripting adapter against FakeKWinScripting, which is exported on a second
 * session-bus connection that can claim KWin's name "org.kde.KWin" at "/Scripting". For each
 * pointer watch, move watch or window placement, the adapter writes a JavaScript file into a
 * temporary folder, has KWin load it under a token name and start it, and later unloads it. It
 * accepts pointerCrossed, windowMoved and windowPlaced calls only from the connection that owns
 * KWin's name and only for tokens it has live. Other tests run the generated script text in a
 * QJSEngine against a hand-built workspace object to check the script logic itself. Time-outs run
 * on SimClock through SimMainQueue, so they advance only when the test calls advance.
 */
#include "platform/linux/KWinScripting.hpp"
#include "platform/sim/SimClock.hpp"
#include "platform/sim/SimMainQueue.hpp"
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
    // Script names in the order loadScript received them; tests take the adapter's token from
    // here.
    QStringList loaded;
    // The text of each loaded file as read at load time, at the same index as its name in loaded.
    QStringList texts;
    // Every name passed to unloadScript, including ones that were never run.
    QStringList unloaded;
    // Counts calls to start; it stays put for a script unloaded before its start was due.
    int runs = 0;
public Q_SLOTS:
    // Runs the loaded scripts that are not running yet.
    void start() { ++runs; }
    // Reads the file immediately, so the adapter must have written it before the call. An
    // unreadable path returns -1 and records nothing.
    int loadScript(const QString &path, const QString &name)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return -1;
        loaded.append(name);
        texts.append(QString::fromUtf8(file.readAll()));
        return 0;
    }
    // Always reports success and records the name even if it was never loaded.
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
    void movesComeFromKWinOnly();
    void moveWatchIsLoadedIntoAKWinThatComesLater();
    void placementIsAnsweredByKWinOrTimesOut();
    void moveScriptReportsMovesOfWaylandAndX11Windows();
    void placeScriptSetsTheFrameOfTheNamedWindow();

private:
    // Exports the object before claiming the name, so anything that reacts to the name appearing
    // already finds /Scripting. A failing QVERIFY here returns only from this helper.
    void startKWin()
    {
        QVERIFY(m_kwinBus.registerObject(u"/Scripting"_s, &m_scripting, QDBusConnection::ExportAllSlots));
        QVERIFY(m_kwinBus.registerService(u"org.kde.KWin"_s));
    }
    // Orvi's object called as a script inside KWin calls it, from `bus`; returns once handled (the
    // wait runs the event loop that handles it).
    static void cross(QDBusConnection &bus, const QString &token, bool inside)
    {
        // Addresses the test process's main connection, where the adapter under test is
        // registered. The sender is `bus`, so the adapter sees KWin's unique name or another one.
        QDBusMessage call = QDBusMessage::createMethodCall(QDBusConnection::sessionBus().baseService(),
            u"/app/orvi/KWinScripting"_s, u"app.orvi.KWinScripting"_s, u"pointerCrossed"_s);
        call << token << inside;
        // Even calls the adapter ignores must get a normal reply, not an error.
        QCOMPARE(bus.call(call, QDBus::BlockWithGui).type(), QDBusMessage::ReplyMessage);
    }

    // `report` is the JSON text a move script sends; the adapter parses it into a
    // CompositorWindowMove.
    static void moved(QDBusConnection &bus, const QString &token, const QString &report)
    {
        QDBusMessage call = QDBusMessage::createMethodCall(QDBusConnection::sessionBus().baseService(),
            u"/app/orvi/KWinScripting"_s, u"app.orvi.KWinScripting"_s, u"windowMoved"_s);
        call << token << report;
        QCOMPARE(bus.call(call, QDBus::BlockWithGui).type(), QDBusMessage::ReplyMessage);
    }
    // `found` is what a placement script reports after looking for the window by its id.
    static void placed(QDBusConnection &bus, const QString &token, bool found)
    {
        QDBusMessage call = QDBusMessage::createMethodCall(QDBusConnection::sessionBus().baseService(),
            u"/app/orvi/KWinScripting"_s, u"app.orvi.KWinScripting"_s, u"windowPlaced"_s);
        call << token << found;
        QCOMPARE(bus.call(call, QDBus::BlockWithGui).type(), QDBusMessage::ReplyMessage);
    }

    // Each named connection has its own unique name. Only this one ever owns org.kde.KWin, so
    // m_otherBus stands for an unrelated program.
    QDBusConnection m_kwinBus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, u"kwin"_s);
    QDBusConnection m_otherBus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, u"other"_s);
    FakeKWinScripting m_scripting;
    // The adapter writes its script files here. Tests check that the folder empties again once
    // scripts are unloaded.
    QTemporaryDir m_folder;
    SimClock m_clock;
    // Declared after m_clock, so the clock exists when the queue is built with it.
    SimMainQueue m_queue {m_clock};
};

// m_scripting lives across tests. Clearing it keeps loaded.first() and runs relative to the
// current test.
void tst_KWinScripting::init()
{
    m_scripting.loaded.clear();
    m_scripting.texts.clear();
    m_scripting.unloaded.clear();
    m_scripting.runs = 0;
}

// Drops KWin's name and object, so the next test's adapter starts without KWin unless it calls
// startKWin.
void tst_KWinScripting::cleanup()
{
    m_kwinBus.unregisterService(u"org.kde.KWin"_s);
    m_kwinBus.unregisterObject(u"/Scripting"_s);
}

void tst_KWinScripting::nothingIsOfferedWithoutKWin()
{
    // No startKWin here, so nobody owns KWin's name.
    KWinScripting kwin(QDBusConnection::sessionBus(), m_queue, m_folder.path());
    // The bus answers the adapter's question about KWin's name before this one, sent after it.
    const QDBusMessage ping = QDBusMessage::createMethodCall(
        u"org.freedesktop.DBus"_s, u"/org/freedesktop/DBus"_s, u"org.freedesktop.DBus"_s, u"GetId"_s);
    QCOMPARE(
        QDBusConnection::sessionBus().call(ping, QDBus::BlockWithGui).type(), QDBusMessage::ReplyMessage);
    // Delivers the adapter's answer, which the ping's reply shows has already arrived.
    QCoreApplication::processEvents();
    QVERIFY(!kwin.isAvailable());
    // Without KWin the watch comes back inactive and its callback must never run.
    const Subscription watch = kwin.watchPointer({0, 0, 10, 10}, [](bool) { QFAIL("no KWin to tell"); });
    QVERIFY(!watch.isActive());
}

void tst_KWinScripting::crossingsComeFromKWinOnly()
{
    startKWin();
    KWinScripting kwin(QDBusConnection::sessionBus(), m_queue, m_folder.path());
    // Availability is learned asynchronously after construction, hence the polling.
    QTRY_VERIFY(kwin.isAvailable());
    QList<bool> heard;
    const Subscription watch = kwin.watchPointer({0, 0, 10, 10}, [&](bool inside) { heard.append(inside); });
    QVERIFY(watch.isActive());
    // Loading and starting happen asynchronously after watchPointer returns.
    QTRY_COMPARE(m_scripting.runs, 1);
    QCOMPARE(m_scripting.loaded.size(), 1);
    const QString token = m_scripting.loaded.first();
    // The script calls back to the adapter's unique name with its own token and the current inside
    // state.
    QVERIFY(m_scripting.texts.first().contains(
        u"callDBus(\"%1\", \"/app/orvi/KWinScripting\", \"app.orvi.KWinScripting\", \"pointerCrossed\", \"%2\", now)"_s
            .arg(QDBusConnection::sessionBus().baseService(), token)));
    // KWin reads the script's file when it runs it: the file stays while the script is loaded.
    QCOMPARE(QDir(m_folder.path()).entryList(QDir::Files), QStringList {token + u".js"_s});

    cross(m_kwinBus, token, false);
    cross(m_kwinBus, token, true);
    // Both directions are passed on in the order KWin sent them, starting with false.
    QCOMPARE(heard, (QList<bool> {false, true}));
    // Another program on the bus, and a watch that is not one.
    cross(m_otherBus, token, false);
    // A token the adapter never issued is ignored in the same way as a foreign sender.
    cross(m_kwinBus, u"orvi_pointer_1_99"_s, false);
    QCOMPARE(heard, (QList<bool> {false, true}));
}

void tst_KWinScripting::stoppedWatchIsUnloaded()
{
    startKWin();
    KWinScripting kwin(QDBusConnection::sessionBus(), m_queue, m_folder.path());
    QTRY_VERIFY(kwin.isAvailable());
    int heard = 0;
    Subscription watch = kwin.watchPointer({0, 0, 10, 10}, [&](bool) { ++heard; });
    QTRY_COMPARE(m_scripting.runs, 1);
    const QString token = m_scripting.loaded.first();
    // Ending the watch unloads its script asynchronously and removes its file.
    watch.reset();
    QTRY_COMPARE(m_scripting.unloaded, QStringList {token});
    QVERIFY(QDir(m_folder.path()).isEmpty());
    // Once unloaded, calls with the old token no longer reach the callback.
    cross(m_kwinBus, token, false);
    QCOMPARE(heard, 0);

    // Stopped before KWin has loaded it: unloaded once it has, and never run.
    Subscription early = kwin.watchPointer({0, 0, 10, 10}, [&](bool) { ++heard; });
    // Reset immediately, before KWin's load has happened. The adapter still unloads that script
    // afterwards, under the name it was loaded with.
    early.reset();
    QTRY_COMPARE(m_scripting.unloaded.size(), 2);
    QCOMPARE(m_scripting.unloaded.last(), m_scripting.loaded.last());
    // runs stays at 1, so start was not called for the early script.
    QCOMPARE(m_scripting.runs, 1);
}

void tst_KWinScripting::scriptReportsCrossingsOfTheArea()
{
    // The script run as KWin would, with a workspace whose pointer the test moves.
    QJSEngine engine;
    // Provides the console object, so a script that logs does not throw in this engine.
    engine.installExtensions(QJSEngine::ConsoleExtension);
    // cursorPosChanged keeps a single handler, and moveTo updates cursorPos before firing it, as
    // KWin's signal would.
    engine.evaluate(uR"(
        var calls = [];
        var workspace = { cursorPos: {x: 5, y: 5}, moved: null,
            cursorPosChanged: { connect: function (f) { workspace.moved = f; } } };
        function callDBus(service, path, iface, method, token, inside) {
            calls.push([service, path, iface, method, token, inside].join(" "));
        }
        function moveTo(x, y) { workspace.cursorPos = {x: x, y: y}; workspace.moved(); }
    )"_s);
    // The area covers x 10 to 310 and y 20 to 220 with its edges included. The script reports the
    // state at start, then only changes.
    const QJSValue ran
        = engine.evaluate(KWinScripting::pointerScript({10, 20, 300, 200}, u":1.7"_s, u"tok"_s));
    QVERIFY2(!ran.isError(), qPrintable(ran.toString()));
    // Trace: start at (5,5) gives false; (10,20) gives true; (310,220) and (200,100) stay inside,
    // so no call; (311,100) gives false; (400,400) and (10,19.5) stay outside; (50,50) gives true.
    for (const auto &[x, y] : {std::pair<double, double> {10, 20}, {310, 220}, {200, 100}, {311, 100},
             {400, 400}, {10, 19.5}, {50, 50}})
        engine.evaluate(u"moveTo(%1, %2)"_s.arg(x).arg(y));
    // The service and token given to pointerScript appear verbatim in every call.
    const QString prefix = u":1.7 /app/orvi/KWinScripting app.orvi.KWinScripting pointerCrossed tok "_s;
    QCOMPARE(engine.evaluate(u"calls.join('|')"_s).toString(),
        QStringList({prefix + u"false"_s, prefix + u"true"_s, prefix + u"false"_s, prefix + u"true"_s})
            .join(u'|'));
}

// Without a screen (a plain core application) window coordinates are KWin's pixels and shell
// coordinates have y upwards from 0.
void tst_KWinScripting::movesComeFromKWinOnly()
{
    startKWin();
    KWinScripting kwin(QDBusConnection::sessionBus(), m_queue, m_folder.path());
    QTRY_VERIFY(kwin.isAvailable());
    QList<CompositorWindowMove> heard;
    // Unlike a pointer watch, the move watch comes back active.
    Subscription watch = kwin.watchWindowMoves([&](const CompositorWindowMove &m) { heard.append(m); });
    QVERIFY(watch.isActive());
    QTRY_COMPARE(m_scripting.runs, 1);
    const QString token = m_scripting.loaded.first();
    // Move scripts get tokens starting with orvi_moves_, which sets them apart from pointer and
    // placement scripts.
    QVERIFY(token.startsWith(u"orvi_moves_"_s));
    QVERIFY(m_scripting.texts.first().contains(
        u"callDBus(\"%1\", \"/app/orvi/KWinScripting\", \"app.orvi.KWinScripting\", \"windowMoved\", \"%2\","_s
            .arg(QDBusConnection::sessionBus().baseService(), token)));

    // x/y are the window's position and px/py the pointer, both in KWin's pixels.
    moved(m_kwinBus, token,
        uR"({"phase":"start","window":"{ab-1}","pid":77,"x":100,"y":50,"px":180,"py":60})"_s);
    moved(m_kwinBus, token,
        uR"({"phase":"step","window":"{ab-1}","pid":77,"x":120.5,"y":40,"px":200.5,"py":50})"_s);
    moved(m_kwinBus, token, uR"({"phase":"finish","window":"{ab-1}","pid":77,"x":0,"y":0,"px":3,"py":4})"_s);
    using P = CompositorWindowMove::Phase;
    // Window positions pass through unchanged, fractions included. Pointer y is flipped: py 60
    // becomes -60 and 50 becomes -50.
    QCOMPARE(heard,
        (QList<CompositorWindowMove> {{P::start, u"{ab-1}"_s, 77, {100, 50}, {180, -60}},
            {P::step, u"{ab-1}"_s, 77, {120.5, 40}, {200.5, -50}},
            {P::finish, u"{ab-1}"_s, 77, {0, 0}, {3, -4}}}));
    // Another program, a watch that is not one, an unknown phase, no window, no JSON.
    moved(m_otherBus, token, uR"({"phase":"start","window":"{x}","pid":1,"x":0,"y":0,"px":0,"py":0})"_s);
    moved(m_kwinBus, u"orvi_moves_1_99"_s, uR"({"phase":"start","window":"{x}"})"_s);
    moved(m_kwinBus, token, uR"({"phase":"resize","window":"{x}"})"_s);
    moved(m_kwinBus, token, uR"({"phase":"start"})"_s);
    moved(m_kwinBus, token, u"start"_s);
    QCOMPARE(heard.size(), 3);
    watch.reset();
    QTRY_COMPARE(m_scripting.unloaded, QStringList {token});
    // After unloading, even a valid report under the old token is dropped.
    moved(m_kwinBus, token, uR"({"phase":"start","window":"{x}"})"_s);
    QCOMPARE(heard.size(), 3);
}

void tst_KWinScripting::moveWatchIsLoadedIntoAKWinThatComesLater()
{
    KWinScripting kwin(QDBusConnection::sessionBus(), m_queue, m_folder.path());
    // The watch is accepted while KWin is absent, and its script waits until KWin appears.
    Subscription watch = kwin.watchWindowMoves([](const CompositorWindowMove &) {});
    QVERIFY(watch.isActive());
    // KWin's name appearing is what triggers the pending load.
    startKWin();
    QTRY_COMPARE(m_scripting.runs, 1);
    QCOMPARE(m_scripting.loaded.size(), 1);
    QVERIFY(m_scripting.loaded.first().startsWith(u"orvi_moves_"_s));
    watch.reset();
    // Every loaded script is unloaded, in the same order.
    QTRY_COMPARE(m_scripting.unloaded, m_scripting.loaded);
}

void tst_KWinScripting::placementIsAnsweredByKWinOrTimesOut()
{
    startKWin();
    KWinScripting kwin(QDBusConnection::sessionBus(), m_queue, m_folder.path());
    QTRY_VERIFY(kwin.isAvailable());
    QList<bool> answers;
    // Window id and target frame are baked into the script text.
    kwin.placeWindow(u"{ab-1}"_s, {0, 24, 756, 958}, [&](bool placed) { answers.append(placed); });
    QTRY_COMPARE(m_scripting.runs, 1);
    const QString token = m_scripting.loaded.first();
    QVERIFY(token.startsWith(u"orvi_place_"_s));
    QVERIFY(m_scripting.texts.first().contains(u"var id = \"{ab-1}\";"_s));
    // The frame is written with two decimals.
    QVERIFY(m_scripting.texts.first().contains(u"{x: 0.00, y: 24.00, width: 756.00, height: 958.00}"_s));
    placed(m_otherBus, token, true);
    // A foreign sender's answer neither reaches the callback nor ends the wait.
    QVERIFY(answers.isEmpty());
    placed(m_kwinBus, token, true);
    QCOMPARE(answers, QList<bool> {true});
    // The first real answer unloads the placement script.
    QTRY_COMPARE(m_scripting.unloaded, QStringList {token});
    // Answered once: a second answer and the time-out change nothing.
    placed(m_kwinBus, token, false);
    // Also moves past the 2-unit wait of the first placement, which has already been answered.
    m_queue.advance(2);
    QCOMPARE(answers, QList<bool> {true});

    // A script that never answers: false once the wait is over, and the script unloaded.
    kwin.placeWindow(u"{ab-2}"_s, {0, 0, 10, 10}, [&](bool placed) { answers.append(placed); });
    QTRY_COMPARE(m_scripting.runs, 2);
    // At 1.9 past the start, still no answer.
    m_queue.advance(1.9);
    QCOMPARE(answers, QList<bool> {true});
    // At exactly 2 past the start, the wait ends and the callback gets false.
    m_queue.advance(0.1);
    QCOMPARE(answers, (QList<bool> {true, false}));
    QTRY_COMPARE(m_scripting.unloaded.size(), 2);
    QVERIFY(QDir(m_folder.path()).isEmpty());
}

void tst_KWinScripting::moveScriptReportsMovesOfWaylandAndX11Windows()
{
    // The script run as KWin would, with a workspace of a Wayland and an X11 window and one added
    // later.
    QJSEngine engine;
    // Wayland windows have windowId 0 and X11 windows a nonzero one. signal() keeps every handler,
    // so the script and the test can both connect.
    engine.evaluate(uR"(
        var calls = [];
        function signal() { return { handlers: [], connect: function (f) { this.handlers.push(f); },
            fire: function (a) { this.handlers.forEach(function (f) { f(a); }); } }; }
        function window(id, windowId) { return { internalId: id, windowId: windowId, pid: 5, move: true,
            frameGeometry: {x: 10, y: 20, width: 300, height: 200},
            clientStartUserMovedResized: signal(), clientStepUserMovedResized: signal(),
            clientFinishUserMovedResized: signal() }; }
        var wayland = window("{w}", 0), x11 = window("{x}", 4194307), later = window("{l}", 0);
        var workspace = { cursorPos: {x: 15, y: 25}, clientAdded: signal(),
            clientList: function () { return [wayland, x11]; } };
        function callDBus(service, path, iface, method, token, report) {
            calls.push([service, path, iface, method, token, report].join(" "));
        }
    )"_s);
    // The script hooks the windows in clientList immediately, and hooks windows added later
    // through clientAdded.
    const QJSValue ran = engine.evaluate(KWinScripting::moveScript(u":1.7"_s, u"tok"_s));
    QVERIFY2(!ran.isError(), qPrintable(ran.toString()));
    // Between the start and step of the Wayland window, both the frame and the pointer move.
    const QJSValue steps = engine.evaluate(uR"(
        wayland.clientStartUserMovedResized.fire();
        wayland.frameGeometry = {x: 40, y: 5, width: 300, height: 200};
        workspace.cursorPos = {x: 45, y: 10};
        wayland.clientStepUserMovedResized.fire();
        wayland.clientFinishUserMovedResized.fire();
        x11.clientStartUserMovedResized.fire();
        x11.clientStepUserMovedResized.fire();
        x11.clientFinishUserMovedResized.fire();
        // A resize is no move.
        wayland.move = false;
        wayland.clientStartUserMovedResized.fire();
        wayland.clientStepUserMovedResized.fire();
        wayland.clientFinishUserMovedResized.fire();
        workspace.clientAdded.fire(later);
        later.clientStartUserMovedResized.fire();
        calls.join("|");
    )"_s);
    QVERIFY2(!steps.isError(), qPrintable(steps.toString()));
    const QString prefix = u":1.7 /app/orvi/KWinScripting app.orvi.KWinScripting windowMoved tok "_s;
    // Each report takes the frame and pointer at the moment of firing: the Wayland step and finish
    // show (40,5) with the pointer at (45,10). The X11 window's frame stays at (10,20) while the
    // pointer keeps its last position. Both kinds are named by internalId. The resize (move false)
    // reports nothing, and the added window is hooked.
    QCOMPARE(steps.toString(),
        QStringList(
            {prefix + uR"({"phase":"start","window":"{w}","pid":5,"x":10,"y":20,"px":15,"py":25})"_s,
                prefix + uR"({"phase":"step","window":"{w}","pid":5,"x":40,"y":5,"px":45,"py":10})"_s,
                prefix + uR"({"phase":"finish","window":"{w}","pid":5,"x":40,"y":5,"px":45,"py":10})"_s,
                prefix + uR"({"phase":"start","window":"{x}","pid":5,"x":10,"y":20,"px":45,"py":10})"_s,
                prefix + uR"({"phase":"step","window":"{x}","pid":5,"x":10,"y":20,"px":45,"py":10})"_s,
                prefix + uR"({"phase":"finish","window":"{x}","pid":5,"x":10,"y":20,"px":45,"py":10})"_s,
                prefix + uR"({"phase":"start","window":"{l}","pid":5,"x":10,"y":20,"px":45,"py":10})"_s})
            .join(u'|'));
}

void tst_KWinScripting::placeScriptSetsTheFrameOfTheNamedWindow()
{
    QJSEngine engine;
    // Both windows start with the same frame, so the result shows which one was changed.
    engine.evaluate(uR"(
        var calls = [];
        var a = { internalId: "{a}", frameGeometry: {x: 1, y: 2, width: 3, height: 4} };
        var b = { internalId: "{b\"}", frameGeometry: {x: 1, y: 2, width: 3, height: 4} };
        var workspace = { clientList: function () { return [a, b]; } };
        function callDBus(service, path, iface, method, token, found) {
            calls.push([service, path, iface, method, token, found].join(" "));
        }
    )"_s);
    // A name with a quote stays one string.
    for (const QString &id : {u"{b\"}"_s, u"{gone}"_s}) {
        // The first id matches b, which reports true; {gone} matches nothing, which reports false.
        // The same engine runs both scripts in turn.
        const QJSValue ran
            = engine.evaluate(KWinScripting::placeScript(id, {0, 24, 756.5, 958}, u":1.7"_s, u"tok"_s));
        QVERIFY2(!ran.isError(), qPrintable(ran.toString()));
    }
    const QString prefix = u":1.7 /app/orvi/KWinScripting app.orvi.KWinScripting windowPlaced tok "_s;
    QCOMPARE(engine.evaluate(u"calls.join('|')"_s).toString(), prefix + u"true|"_s + prefix + u"false"_s);
    // Only b changed, and its width 756.5 survives the two-decimal formatting.
    QCOMPARE(
        engine.evaluate(u"JSON.stringify(b.frameGeometry) + JSON.stringify(a.frameGeometry)"_s).toString(),
        uR"({"x":0,"y":24,"width":756.5,"height":958}{"x":1,"y":2,"width":3,"height":4})"_s);
}

int main(int argc, char *argv[])
{
    // Runs before any application object or bus connection exists. The test object's members
    // connect only when it is built below.
    test::reexecOnPrivateSessionBus(argc, argv);
    QCoreApplication app(argc, argv);
    tst_KWinScripting test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_KWinScripting.moc"
