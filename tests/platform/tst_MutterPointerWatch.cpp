#include "platform/linux/MutterPointerWatch.hpp"
#include "platform/sim/SimClock.hpp"
#include "platform/sim/SimMainQueue.hpp"
#include "support/PrivateSessionBus.hpp"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

using namespace orvi;
using namespace Qt::StringLiterals;

// Mutter's idle monitor as far as Orvi asks it: the time since the last input it counted, in
// milliseconds, on the test's clock.
class FakeIdleMonitor : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.gnome.Mutter.IdleMonitor")
public:
    explicit FakeIdleMonitor(const SimClock &clock)
        : m_clock(clock)
    {
    }
    double lastInput = 0;
    int asked = 0;
public Q_SLOTS:
    quint64 GetIdletime()
    {
        ++asked;
        return quint64(std::llround((m_clock.uptime() - lastInput) * 1000));
    }

private:
    const SimClock &m_clock;
};

class tst_MutterPointerWatch : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void nothingIsOfferedWithoutTheMonitor();
    void inputNoWindowOfOrvisGotIsTheLeave();
    void inputOrvisWindowsGotKeepsThePointerIn();
    void inputIsDatedByTheServersStamp();
    void inputInOrvisWindowsAgainIsTheReturn_data();
    void inputInOrvisWindowsAgainIsTheReturn();
    void anEndedWatchAsksNoMore();

private:
    void startMonitor()
    {
        QVERIFY(m_monitorBus.registerObject(
            u"/org/gnome/Mutter/IdleMonitor/Core"_s, &m_monitor, QDBusConnection::ExportAllSlots));
        QVERIFY(m_monitorBus.registerService(u"org.gnome.Mutter.IdleMonitor"_s));
    }
    // Mutter counts an input now.
    void input() { m_monitor.lastInput = m_clock.uptime(); }
    // A window of Orvi's gets input now, stamped by the X server at `stamped` (now when absent).
    void orviInput(std::optional<double> stamped = std::nullopt)
    {
        QMouseEvent move(QEvent::MouseMove, {5, 5}, {5, 5}, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        if (stamped)
            move.setTimestamp(ulong(std::llround(*stamped * 1000)));
        QCoreApplication::sendEvent(&m_window, &move);
    }
    Subscription watchInto(MutterPointerWatch &watch, QList<bool> &heard)
    {
        m_due = m_clock.uptime() + MutterPointerWatch::pollInterval;
        return watch.watchPointer({0, 0, 10, 10}, [&heard](bool inside) { heard.append(inside); });
    }
    // The next poll: the clock moves to its time (or it runs now, when its time has passed), and
    // its answer is handled when another poll is due (the pointer still in) or the watch has heard
    // something new.
    void poll(const QList<bool> &heard)
    {
        const qsizetype before = heard.size();
        m_queue.advance(std::max(m_due - m_clock.uptime(), 0.0) + 1e-6);
        QCOMPARE(m_queue.pendingCount(), 0);
        QTRY_VERIFY(m_queue.pendingCount() == 1 || heard.size() > before);
        m_due = m_clock.uptime() + MutterPointerWatch::pollInterval;
    }

    QDBusConnection m_monitorBus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, u"mutter"_s);
    SimClock m_clock;
    FakeIdleMonitor m_monitor {m_clock};
    SimMainQueue m_queue {m_clock};
    QWindow m_window;
    double m_due = 0;
};

void tst_MutterPointerWatch::init()
{
    m_monitor.asked = 0;
    m_monitor.lastInput = m_clock.uptime();
}

void tst_MutterPointerWatch::cleanup()
{
    m_monitorBus.unregisterService(u"org.gnome.Mutter.IdleMonitor"_s);
    m_monitorBus.unregisterObject(u"/org/gnome/Mutter/IdleMonitor/Core"_s);
}

void tst_MutterPointerWatch::nothingIsOfferedWithoutTheMonitor()
{
    MutterPointerWatch watch(QDBusConnection::sessionBus(), m_clock, m_queue);
    // The bus answers the adapter's question about the monitor's name before this one, sent after it.
    const QDBusMessage ping = QDBusMessage::createMethodCall(
        u"org.freedesktop.DBus"_s, u"/org/freedesktop/DBus"_s, u"org.freedesktop.DBus"_s, u"GetId"_s);
    QCOMPARE(
        QDBusConnection::sessionBus().call(ping, QDBus::BlockWithGui).type(), QDBusMessage::ReplyMessage);
    QCoreApplication::processEvents();
    QVERIFY(!watch.isAvailable());
    const Subscription s = watch.watchPointer({0, 0, 10, 10}, [](bool) { QFAIL("no monitor to tell"); });
    QVERIFY(!s.isActive());
}

void tst_MutterPointerWatch::inputNoWindowOfOrvisGotIsTheLeave()
{
    startMonitor();
    MutterPointerWatch watch(QDBusConnection::sessionBus(), m_clock, m_queue);
    QTRY_VERIFY(watch.isAvailable());
    QList<bool> heard;
    const Subscription s = watchInto(watch, heard);
    QVERIFY(s.isActive());
    // No input since the watch began: the pointer rests where it was.
    poll(heard);
    QCOMPARE(heard, QList<bool>());
    QCOMPARE(m_monitor.asked, 1);
    // Input that reached none of Orvi's windows.
    m_clock.advance(0.05);
    input();
    poll(heard);
    QCOMPARE(heard, QList<bool>({false}));
    // Out, the pointer is not asked about again.
    m_queue.advance(1);
    QCOMPARE(m_monitor.asked, 2);
}

void tst_MutterPointerWatch::inputOrvisWindowsGotKeepsThePointerIn()
{
    startMonitor();
    MutterPointerWatch watch(QDBusConnection::sessionBus(), m_clock, m_queue);
    QTRY_VERIFY(watch.isAvailable());
    QList<bool> heard;
    const Subscription s = watchInto(watch, heard);
    // Mutter counts a move, the X server stamps it 2 ms later, Orvi's window gets it later still.
    m_clock.advance(0.05);
    input();
    m_clock.advance(0.03);
    orviInput(m_clock.uptime() - 0.028);
    poll(heard);
    QCOMPARE(heard, QList<bool>());
    // A stamp by a clock that lags: 5 ms before mutter counted the move, it is still that one.
    m_clock.advance(0.05);
    input();
    orviInput(m_clock.uptime() - 0.005);
    poll(heard);
    QCOMPARE(heard, QList<bool>());
    // Input 20 ms after the last one Orvi's windows got went elsewhere.
    const double last = m_clock.uptime();
    orviInput(last);
    m_clock.advance(0.02);
    input();
    poll(heard);
    QCOMPARE(heard, QList<bool>({false}));
}

void tst_MutterPointerWatch::inputIsDatedByTheServersStamp()
{
    startMonitor();
    MutterPointerWatch watch(QDBusConnection::sessionBus(), m_clock, m_queue);
    QTRY_VERIFY(watch.isAvailable());
    QList<bool> heard;
    const Subscription s = watchInto(watch, heard);
    const double start = m_clock.uptime();
    // The pointer leaves 0.15 s in; a busy Orvi handles a move inside, stamped by the X server at
    // 0.02 s, only at 0.2 s: the leave came after it, and is told.
    m_clock.advance(0.15);
    input();
    m_clock.advance(0.05);
    QMouseEvent move(QEvent::MouseMove, {5, 5}, {5, 5}, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    move.setTimestamp(ulong(std::llround((start + 0.02) * 1000)));
    QCoreApplication::sendEvent(&m_window, &move);
    poll(heard);
    QCOMPARE(heard, QList<bool>({false}));
}

void tst_MutterPointerWatch::inputInOrvisWindowsAgainIsTheReturn_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("counts");
    QTest::newRow("move") << int(QEvent::MouseMove) << true;
    QTest::newRow("press") << int(QEvent::MouseButtonPress) << true;
    QTest::newRow("wheel") << int(QEvent::Wheel) << true;
    QTest::newRow("key") << int(QEvent::KeyPress) << true;
    // The window's own shrink under where X11 last saw the pointer makes one.
    QTest::newRow("enter") << int(QEvent::Enter) << false;
}

void tst_MutterPointerWatch::inputInOrvisWindowsAgainIsTheReturn()
{
    QFETCH(int, type);
    QFETCH(bool, counts);
    startMonitor();
    MutterPointerWatch watch(QDBusConnection::sessionBus(), m_clock, m_queue);
    QTRY_VERIFY(watch.isAvailable());
    QList<bool> heard;
    const Subscription s = watchInto(watch, heard);
    m_clock.advance(0.15);
    input();
    poll(heard);
    QCOMPARE(heard, QList<bool>({false}));

    const QPointF at(5, 5);
    std::unique_ptr<QEvent> event;
    if (type == QEvent::Wheel)
        event = std::make_unique<QWheelEvent>(
            at, at, QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    else if (type == QEvent::KeyPress)
        event = std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    else if (type == QEvent::Enter)
        event = std::make_unique<QEnterEvent>(at, at, at);
    else
        event = std::make_unique<QMouseEvent>(QEvent::Type(type), at, at,
            type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
            type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&m_window, event.get());
    // Input to an object that is no window is no pointer of Orvi's windows.
    QObject plain;
    QMouseEvent move(QEvent::MouseMove, at, at, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&plain, &move);
    QCOMPARE(heard, counts ? QList<bool>({false, true}) : QList<bool>({false}));
    if (!counts)
        return;
    // In again, the pointer is asked about again, and leaves again.
    m_due = m_clock.uptime() + MutterPointerWatch::pollInterval;
    m_clock.advance(0.15);
    input();
    poll(heard);
    QCOMPARE(heard, QList<bool>({false, true, false}));
}

void tst_MutterPointerWatch::anEndedWatchAsksNoMore()
{
    startMonitor();
    MutterPointerWatch watch(QDBusConnection::sessionBus(), m_clock, m_queue);
    QTRY_VERIFY(watch.isAvailable());
    {
        const Subscription s = watch.watchPointer({0, 0, 10, 10}, [](bool) { QFAIL("the watch ended"); });
    }
    m_queue.advance(1);
    QCOMPARE(m_queue.pendingCount(), 0);
    QCOMPARE(m_monitor.asked, 0);
    orviInput();
}

int main(int argc, char *argv[])
{
    test::reexecOnPrivateSessionBus(argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    tst_MutterPointerWatch test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_MutterPointerWatch.moc"
