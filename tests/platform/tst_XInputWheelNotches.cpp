// Wheel notches on a window of the program's, on a private X display. A notch the server reports
// (its button's release handed to the program's event filters as the server's event) that Qt made
// no event of reaches the window once, as Qt's own would; Qt's event at its stamp, before or after
// it, makes no second one. A notch turned through XTest, which Qt makes the event of itself, arrives
// once, as on an X11 desktop.

#include "RunOnDesktop.hpp"
#include "platform/linux/XInputWheelNotches.hpp"

#include <QAbstractEventDispatcher>
#include <QGuiApplication>
#include <QProcess>
#include <QRasterWindow>
#include <QTest>
#include <QWheelEvent>
#include <qpa/qwindowsysteminterface.h>

#include <cstring>
#include <xcb/xinput.h>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {
struct Wheel {
    QPoint angle;
    QPointF position;
    QPointF globalPosition;
    quint64 time = 0;
    Qt::MouseEventSource source = Qt::MouseEventNotSynthesized;
};

class WheelWindow : public QRasterWindow {
public:
    QList<Wheel> wheels;

protected:
    void paintEvent(QPaintEvent *) override { }
    void wheelEvent(QWheelEvent *event) override
    {
        wheels.append({event->angleDelta(), event->position(), event->globalPosition(), event->timestamp(),
            event->source()});
    }
};

uint8_t xinputOpcode()
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return xcb_get_extension_data(x11->connection(), &xcb_input_id)->major_opcode;
}

// The server's report of a notch of `button` at 40.5, 30 in `window` (140.5, 130 on the screen),
// through the master pointer, handed to the program's filters as Qt's connection hands it over.
void serverNotch(quint32 window, quint32 time, int button)
{
    xcb_input_button_release_event_t e;
    std::memset(&e, 0, sizeof e);
    e.response_type = XCB_GE_GENERIC;
    e.extension = xinputOpcode();
    e.event_type = XCB_INPUT_BUTTON_RELEASE;
    e.deviceid = 2;
    e.sourceid = 4;
    e.time = time;
    e.detail = uint32_t(button);
    e.event = window;
    e.event_x = 40 * 65536 + 32768;
    e.event_y = 30 * 65536;
    e.root_x = 140 * 65536 + 32768;
    e.root_y = 130 * 65536;
    qintptr result = 0;
    QAbstractEventDispatcher::instance()->filterNativeEvent("xcb_generic_event_t", &e, &result);
}

// Qt's own wheel event for a notch, as its X11 connection makes it.
void qtWheel(QWindow *window, quint32 time, QPoint angle)
{
    QWindowSystemInterface::handleWheelEvent(
        window, time, QPointF(40.5, 30), QPointF(140.5, 130), QPoint(), angle);
    QWindowSystemInterface::flushWindowSystemEvents();
}

void xdotool(const QStringList &arguments)
{
    QProcess run;
    run.start(u"xdotool"_s, arguments);
    QVERIFY(run.waitForFinished(10'000));
    QCOMPARE(run.exitCode(), 0);
}
} // namespace

class tst_XInputWheelNotches : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void lostNotchArrivesOnce_data();
    void lostNotchArrivesOnce();
    void qtsEventFirst();
    void notchesOfOneStampInOneEvent();
    void anotherWindowsNotch();
    void xtestNotchesArriveOnce();

private:
    quint32 windowID() const { return quint32(m_window.winId()); }

    XInputWheelNotches m_notches;
    WheelWindow m_window;
};

void tst_XInputWheelNotches::initTestCase()
{
    m_window.setGeometry(100, 100, 300, 200);
    m_window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_window));
}

void tst_XInputWheelNotches::init()
{
    m_window.wheels.clear();
}

void tst_XInputWheelNotches::lostNotchArrivesOnce_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QPoint>("angle");
    QTest::newRow("4: up") << 4 << QPoint(0, 120);
    QTest::newRow("5: down") << 5 << QPoint(0, -120);
    QTest::newRow("6: left") << 6 << QPoint(120, 0);
    QTest::newRow("7: right") << 7 << QPoint(-120, 0);
}

void tst_XInputWheelNotches::lostNotchArrivesOnce()
{
    QFETCH(int, button);
    QFETCH(QPoint, angle);
    const quint32 time = 1000 + quint32(button);
    serverNotch(windowID(), time, button);
    QTRY_COMPARE(m_window.wheels.size(), 1);
    const Wheel wheel = m_window.wheels.first();
    QCOMPARE(wheel.angle, angle);
    QCOMPARE(wheel.position, QPointF(40.5, 30));
    QCOMPARE(wheel.globalPosition, QPointF(140.5, 130));
    QCOMPARE(wheel.time, quint64(time));
    QCOMPARE(wheel.source, Qt::MouseEventSynthesizedByApplication);
    // Qt's event for it, late: dropped.
    qtWheel(&m_window, time, angle);
    QCOMPARE(m_window.wheels.size(), 1);
}

void tst_XInputWheelNotches::qtsEventFirst()
{
    qtWheel(&m_window, 2000, {0, -120});
    serverNotch(windowID(), 2000, 5);
    // A notch Qt lost after it: once it arrives, any second event of the first would have too.
    serverNotch(windowID(), 2008, 5);
    QTRY_COMPARE(m_window.wheels.size(), 2);
    QCOMPARE(m_window.wheels[0].source, Qt::MouseEventNotSynthesized);
    QCOMPARE(m_window.wheels[1].time, quint64(2008));
    QCOMPARE(m_window.wheels[1].source, Qt::MouseEventSynthesizedByApplication);
}

void tst_XInputWheelNotches::notchesOfOneStampInOneEvent()
{
    serverNotch(windowID(), 3000, 5);
    serverNotch(windowID(), 3000, 5);
    QTRY_COMPARE(m_window.wheels.size(), 1);
    QCOMPARE(m_window.wheels.first().angle, QPoint(0, -240));
    serverNotch(windowID(), 3008, 5);
    QTRY_COMPARE(m_window.wheels.size(), 2);
    QCOMPARE(m_window.wheels[1].angle, QPoint(0, -120));
}

void tst_XInputWheelNotches::anotherWindowsNotch()
{
    serverNotch(0x5a00007, 4000, 5);
    serverNotch(windowID(), 4008, 5);
    QTRY_COMPARE(m_window.wheels.size(), 1);
    QCOMPARE(m_window.wheels.first().time, quint64(4008));
}

void tst_XInputWheelNotches::xtestNotchesArriveOnce()
{
    const QPoint middle = m_window.mapToGlobal(QPoint(150, 100));
    xdotool({u"mousemove"_s, QString::number(middle.x()), QString::number(middle.y())});
    xdotool({u"click"_s, u"5"_s});
    QTRY_COMPARE(m_window.wheels.size(), 1);
    // The notch up after it: once it arrives, any second event of the first would have too.
    xdotool({u"click"_s, u"4"_s});
    QTRY_COMPARE(m_window.wheels.size(), 2);
    QCOMPARE(m_window.wheels[0].angle, QPoint(0, -120));
    QCOMPARE(m_window.wheels[1].angle, QPoint(0, 120));
    QCOMPARE(m_window.wheels[0].source, Qt::MouseEventNotSynthesized);
    QCOMPARE(m_window.wheels[1].source, Qt::MouseEventNotSynthesized);
}

int main(int argc, char *argv[])
{
    return runOnDesktop<tst_XInputWheelNotches, QGuiApplication>(argc, argv);
}

#include "tst_XInputWheelNotches.moc"
