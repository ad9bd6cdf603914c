/*
 * Tests the panel outline math: corner radii for the adaptive capsule, notch radii that follow the
 * panel's opening progress, and the key points of a notch path placed in a rectangle.
 * ProgressNotchShape is built from a closed and an open height, maps a current height to progress,
 * and derives radii from that progress; notchShape carries the same radii as radii() returns. The
 * last test checks that radii too large for a rectangle are reduced before any points are placed.
 */
#include "core/Layout/AdaptiveCapsuleShape.hpp"
#include "core/Layout/NotchShape.hpp"
#include "core/Layout/ProgressNotchShape.hpp"
#include "support/GeometryTestSupport.hpp"

#include <QTest>

using namespace orvi;

// Lets NotchRadii be used as a QTest data column.
Q_DECLARE_METATYPE(orvi::NotchRadii)

class tst_PanelShapes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void capsuleRadius_data();
    void capsuleRadius();
    void progressRadii_data();
    void progressRadii();
    void equalHeights();
    void notchPathIsMovedToTheRectangle();
};

void tst_PanelShapes::capsuleRadius_data()
{
    QTest::addColumn<Size>("size");
    QTest::addColumn<double>("radius");
    // The radius is half the shorter side, capped at the 26 given to the shape: 540×340 → 26,
    // 40×20 → 10, 200×32 → 16. Empty or negative sizes give 0.
    QTest::newRow("open panel") << Size {540, 340} << 26.0;
    QTest::newRow("small rectangle") << Size {40, 20} << 10.0;
    QTest::newRow("closed pill is a capsule") << Size {200, 32} << 16.0;
    QTest::newRow("empty") << Size {} << 0.0;
    QTest::newRow("negative") << Size {-10, 20} << 0.0;
}

void tst_PanelShapes::capsuleRadius()
{
    QFETCH(Size, size);
    QFETCH(double, radius);
    QCOMPARE((AdaptiveCapsuleShape {26}).cornerRadius(size), radius);
}

void tst_PanelShapes::progressRadii_data()
{
    QTest::addColumn<double>("height");
    QTest::addColumn<NotchRadii>("radii");
    // Radii move linearly from (6, 14) at the 32 closed height to (19, 24) at the 340 open height.
    // Height 186 is halfway, so (12.5, 19). Heights outside that range clamp.
    QTest::newRow("closed") << 32.0 << NotchRadii {6, 14};
    QTest::newRow("halfway") << 186.0 << NotchRadii {12.5, 19};
    QTest::newRow("open") << 340.0 << NotchRadii {19, 24};
    QTest::newRow("taller") << 500.0 << NotchRadii {19, 24};
    QTest::newRow("shorter") << 10.0 << NotchRadii {6, 14};
}

void tst_PanelShapes::progressRadii()
{
    QFETCH(double, height);
    QFETCH(NotchRadii, radii);
    QCOMPARE((ProgressNotchShape {ShellStyle::notch, 32, 340}).radii(height), radii);
    const NotchShape shape = ProgressNotchShape {ShellStyle::notch, 32, 340}.notchShape(height);
    QCOMPARE((NotchRadii {shape.top, shape.bottom}), radii);
}

void tst_PanelShapes::equalHeights()
{
    // When the closed and open heights are equal, heights at or above that value count as open,
    // giving (10, 22), and anything below counts as closed, giving (4, 10).
    const ProgressNotchShape pill {ShellStyle::pill, 26, 26};
    QCOMPARE(pill.radii(26), (NotchRadii {10, 22}));
    QCOMPARE(pill.radii(30), (NotchRadii {10, 22}));
    QCOMPARE(pill.radii(25.9), (NotchRadii {4, 10}));
    // A NaN height is treated as fully open.
    QCOMPARE((ProgressNotchShape {ShellStyle::notch, 32, 340}).progress(qQNaN()), 1.0);
}

void tst_PanelShapes::notchPathIsMovedToTheRectangle()
{
    // Radii larger than the rectangle allows are fitted (limit 5: 1.5 and 3.5), never crossing.
    const NotchKeyPoints p = NotchShape {6, 14}.pathPoints({100, 20, 10, 10});
    QCOMPARE(p.start, (Point {100, 20}));
    QCOMPARE(p.leftEarEnd, (Point {101.5, 21.5}));
    QCOMPARE(p.bottomLeftEnd, (Point {105, 30}));
    QCOMPARE(p.bottomRightStart, (Point {105, 30}));
    QCOMPARE(p.rightBodyTop, (Point {108.5, 21.5}));
    QCOMPARE(p.rightEarEnd, (Point {110, 20}));
    QVERIFY(p.bottomLeftEnd.x <= p.bottomRightStart.x);
}

QTEST_GUILESS_MAIN(tst_PanelShapes)
#include "tst_PanelShapes.moc"
