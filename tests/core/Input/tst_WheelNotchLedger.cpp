// Which wheel notches Orvi delivers in Qt's place and which of Qt's wheel events it drops: each
// notch the X server reported scrolls once, whether Qt made its event, lost it, or read it wrong.

#include "core/Input/WheelNotchLedger.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

class tst_WheelNotchLedger : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void eachNotchOnce_data();
    void eachNotchOnce();
    void angleOfEachButton_data();
    void angleOfEachButton();
    void forgetsTheOldestStamps();
};

namespace {
constexpr quint32 panel = 0x2a00005;
constexpr quint32 tray = 0x2a00011;

// Runs steps "seen TIME BUTTON", "qt TIME X,Y" (Qt's wheel event with that angle) and "lost TIME
// BUTTON", apart by "; ", each on the panel's window unless it ends in "tray". Returns what each
// told, in order: "pass" or "drop" for Qt's events, the notches Orvi delivers for "lost".
QString run(const QString &steps)
{
    WheelNotchLedger ledger;
    QStringList told;
    for (const QString &step : steps.split(u"; "_s)) {
        const QStringList w = step.split(u' ');
        const WheelNotchLedger::Key key {w.size() > 3 && w[3] == u"tray" ? tray : panel, w[1].toUInt()};
        if (w[0] == u"seen") {
            ledger.notchSeen(key, w[2].toInt());
        } else if (w[0] == u"qt") {
            const QStringList angle = w[2].split(u',');
            told << (ledger.wheelPasses(key, {angle[0].toInt(), angle[1].toInt()}) ? u"pass"_s : u"drop"_s);
        } else {
            told << QString::number(ledger.takeLost(key, w[2].toInt()));
        }
    }
    return told.join(u' ');
}
} // namespace

void tst_WheelNotchLedger::eachNotchOnce_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("told");
    // GNOME's Wayland session: the first notch after a move, which Qt makes no event of.
    QTest::newRow("seen by XInput only: delivered once")
        << u"seen 1000 5; lost 1000 5; lost 1000 5"_s << u"1 0"_s;
    QTest::newRow("Qt's event first") << u"qt 1000 0,-120; seen 1000 5; lost 1000 5"_s << u"pass 0"_s;
    // X11: Qt makes its event of the release the notch is seen by.
    QTest::newRow("Qt's event second, before Orvi's")
        << u"seen 1000 5; qt 1000 0,-120; lost 1000 5"_s << u"pass 0"_s;
    QTest::newRow("Qt's event after Orvi delivered it: dropped")
        << u"seen 1000 5; lost 1000 5; qt 1000 0,-120"_s << u"1 drop"_s;
    QTest::newRow("a burst after a move: the first lost, Qt makes the rest")
        << u"seen 1000 5; lost 1000 5; "
           u"seen 1008 5; qt 1008 0,-120; lost 1008 5; "
           u"seen 1016 5; qt 1016 0,-120; lost 1016 5"_s
        << u"1 pass 0 pass 0"_s;
    QTest::newRow("two notches of one stamp lost: one event of two")
        << u"seen 1000 5; seen 1000 5; lost 1000 5; lost 1000 5"_s << u"2 0"_s;
    QTest::newRow("two notches of one stamp in Qt's one event")
        << u"seen 1000 5; seen 1000 5; qt 1000 0,-240; lost 1000 5"_s << u"pass 0"_s;
    QTest::newRow("Qt's event of two after Orvi's: dropped")
        << u"seen 1000 5; seen 1000 5; lost 1000 5; qt 1000 0,-240"_s << u"2 drop"_s;
    QTest::newRow("Qt's event of one beside a lost one: Orvi delivers the other")
        << u"seen 1000 5; seen 1000 5; qt 1000 0,-120; lost 1000 5"_s << u"pass 1"_s;
    // Qt read the device's position after the second notch: the first's event turns the other way.
    QTest::newRow("Qt's event against the notch: dropped, Orvi delivers it")
        << u"seen 1000 5; qt 1000 0,120; lost 1000 5; seen 1008 5; qt 1008 0,-120; lost 1008 5"_s
        << u"drop 1 pass 0"_s;
    QTest::newRow("up") << u"seen 1000 4; lost 1000 4; qt 1000 0,120"_s << u"1 drop"_s;
    QTest::newRow("left") << u"seen 1000 6; qt 1000 120,0; lost 1000 6"_s << u"pass 0"_s;
    QTest::newRow("right lost") << u"seen 1000 7; lost 1000 7"_s << u"1"_s;
    QTest::newRow("Alt held: Qt swaps the axes, the same notch")
        << u"seen 1000 5; qt 1000 -120,0; lost 1000 5"_s << u"pass 0"_s;
    QTest::newRow("a touchpad's part of a notch is Qt's event of it")
        << u"seen 1000 5; qt 1000 0,-12; lost 1000 5"_s << u"pass 0"_s;
    QTest::newRow("another window's event at that stamp is not the notch's")
        << u"seen 1000 5; qt 1000 0,-120 tray; lost 1000 5"_s << u"pass 1"_s;
    QTest::newRow("Qt's events with no notch at their stamp go on")
        << u"qt 1000 0,-120; qt 1001 0,120; qt 1002 0,0"_s << u"pass pass pass"_s;
    QTest::newRow("lost the other way: none") << u"seen 1000 5; lost 1000 4; lost 1000 5"_s << u"0 1"_s;
    QTest::newRow("no wheel's button") << u"seen 1000 1; lost 1000 1; lost 1000 8"_s << u"0 0"_s;
    QTest::newRow("a stamp never seen") << u"lost 1000 5"_s << u"0"_s;
}

void tst_WheelNotchLedger::eachNotchOnce()
{
    QFETCH(QString, steps);
    QFETCH(QString, told);
    QCOMPARE(run(steps), told);
}

void tst_WheelNotchLedger::angleOfEachButton_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QPoint>("angle");
    QTest::newRow("4: up") << 4 << QPoint(0, 120);
    QTest::newRow("5: down") << 5 << QPoint(0, -120);
    QTest::newRow("6: left") << 6 << QPoint(120, 0);
    QTest::newRow("7: right") << 7 << QPoint(-120, 0);
    QTest::newRow("1: a click") << 1 << QPoint();
    QTest::newRow("8: back") << 8 << QPoint();
}

void tst_WheelNotchLedger::angleOfEachButton()
{
    QFETCH(int, button);
    QFETCH(QPoint, angle);
    QCOMPARE(WheelNotchLedger::angleDelta(button), angle);
}

void tst_WheelNotchLedger::forgetsTheOldestStamps()
{
    // A notch, then Qt's events at 31 more stamps, a touchpad's: as many as it keeps.
    const auto full = [](WheelNotchLedger &ledger) {
        ledger.notchSeen({panel, 1}, 5);
        for (quint32 time = 2; time <= 32; ++time)
            QVERIFY(ledger.wheelPasses({panel, time}, {0, -12}));
    };
    WheelNotchLedger kept;
    full(kept);
    QCOMPARE(kept.takeLost({panel, 1}, 5), 1);
    // One stamp more: the oldest is forgotten, and never delivered.
    WheelNotchLedger past;
    full(past);
    past.notchSeen({panel, 33}, 5);
    QCOMPARE(past.takeLost({panel, 1}, 5), 0);
    QCOMPARE(past.takeLost({panel, 33}, 5), 1);
}

QTEST_APPLESS_MAIN(tst_WheelNotchLedger)

#include "tst_WheelNotchLedger.moc"
