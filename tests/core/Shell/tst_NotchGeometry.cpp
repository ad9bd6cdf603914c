/*
 * Tests the notch shape's geometry helpers: the radii for each style and expanded state, clamping
 * radii to a size, the key points of the outline, the window frame that makes room for the ears,
 * and the content insets. The expected values are worked out by hand. The clamping rows compare
 * with nearlyEqual because scaled radii such as 19·32/43 are not exact in binary.
 */
#include "core/Shell/NotchGeometry.hpp"
#include "support/GeometryTestSupport.hpp"

#include <QTest>

using namespace orvi;

Q_DECLARE_METATYPE(orvi::NotchRadii)
Q_DECLARE_METATYPE(orvi::ShellStyle)

namespace orvi {
// QTest uses this to print NotchRadii in failure messages; 17 significant digits show the full
// double, so near-miss mismatches stay visible.
inline char *toString(const NotchRadii &r)
{
    return QTest::toString(QByteArray("NotchRadii(") + QByteArray::number(r.top, 'g', 17) + ", "
        + QByteArray::number(r.bottom, 'g', 17) + ")");
}
} // namespace orvi

class tst_NotchGeometry : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void radiiTable_data();
    void radiiTable();
    void clamped_data();
    void clamped();
    void keyPointsOfASmallSize();
    void windowFrame_data();
    void windowFrame();
    void contentInsets();
};

void tst_NotchGeometry::radiiTable_data()
{
    QTest::addColumn<ShellStyle>("style");
    QTest::addColumn<bool>("expanded");
    QTest::addColumn<NotchRadii>("radii");
    QTest::newRow("notch closed") << ShellStyle::notch << false << NotchRadii {6, 14};
    QTest::newRow("notch open") << ShellStyle::notch << true << NotchRadii {19, 24};
    QTest::newRow("pill closed") << ShellStyle::pill << false << NotchRadii {4, 10};
    QTest::newRow("pill open") << ShellStyle::pill << true << NotchRadii {10, 22};
}

void tst_NotchGeometry::radiiTable()
{
    QFETCH(ShellStyle, style);
    QFETCH(bool, expanded);
    QFETCH(NotchRadii, radii);
    QCOMPARE(NotchGeometry::radii(style, expanded), radii);
}

void tst_NotchGeometry::clamped_data()
{
    QTest::addColumn<Size>("size");
    QTest::addColumn<double>("top");
    QTest::addColumn<double>("bottom");
    QTest::addColumn<NotchRadii>("radii");
    // The limit is min(height, half the width) = min(32, 100) = 32. Since 19 + 24 = 43 exceeds it,
    // both radii are scaled by 32/43, which keeps their ratio.
    QTest::newRow("scaled to the height, ratio kept")
        << Size {200, 32} << 19.0 << 24.0 << NotchRadii {19 * 32.0 / 43, 24 * 32.0 / 43};
    QTest::newRow("fits unchanged") << Size {540, 340} << 19.0 << 24.0 << NotchRadii {19, 24};
    // Half of width 20 is 10, so the sum 6 + 14 = 20 is scaled by 10/20, giving 3 and 7.
    QTest::newRow("half the width limits") << Size {20, 100} << 6.0 << 14.0 << NotchRadii {3, 7};
    // A negative or NaN size leaves no room, so both radii become 0.
    QTest::newRow("negative size") << Size {-10, 32} << 19.0 << 24.0 << NotchRadii {0, 0};
    QTest::newRow("size not a number") << Size {qQNaN(), 32} << 19.0 << 24.0 << NotchRadii {0, 0};
    // The NaN radius becomes 0, and the remaining 10 fits within 32, so it is kept unchanged.
    QTest::newRow("radius not a number counts as 0")
        << Size {200, 32} << qQNaN() << 10.0 << NotchRadii {0, 10};
    // Once -4 becomes 0, the 40 alone exceeds 32 and is scaled down to exactly 32.
    QTest::newRow("negative radius counts as 0") << Size {200, 32} << -4.0 << 40.0 << NotchRadii {0, 32};
    QTest::newRow("infinite radius counts as 0") << Size {200, 32} << qInf() << 10.0 << NotchRadii {0, 10};
}

void tst_NotchGeometry::clamped()
{
    QFETCH(Size, size);
    QFETCH(double, top);
    QFETCH(double, bottom);
    QFETCH(NotchRadii, radii);
    const NotchRadii actual = NotchGeometry::clamped(size, top, bottom);
    QVERIFY2(nearlyEqual(actual.top, radii.top) && nearlyEqual(actual.bottom, radii.bottom),
        QTest::toString(actual));
}

void tst_NotchGeometry::keyPointsOfASmallSize()
{
    // The limit is 5, so the radii 6 and 14 become 1.5 and 3.5.
    const NotchKeyPoints p = NotchGeometry::keyPoints({10, 10}, 6, 14);
    // The top radius 1.5 forms an ear at each top corner and the bottom radius 3.5 rounds the
    // lower corners. The body's sides end at 10 - 3.5 = 6.5, and the bottom curves end at 1.5 +
    // 3.5 = 5, where left and right meet because the width is only 10.
    const NotchKeyPoints expected {
        .start = {0, 0},
        .leftEarEnd = {1.5, 1.5},
        .leftEarControl = {1.5, 0},
        .leftBodyBottom = {1.5, 6.5},
        .bottomLeftEnd = {5, 10},
        .bottomLeftControl = {1.5, 10},
        .bottomRightStart = {5, 10},
        .rightBodyBottom = {8.5, 6.5},
        .bottomRightControl = {8.5, 10},
        .rightBodyTop = {8.5, 1.5},
        .rightEarEnd = {10, 0},
        .rightEarControl = {8.5, 0},
    };
    QVERIFY(p == expected);
    // A negative size collapses every point onto the origin.
    QVERIFY(NotchGeometry::keyPoints({-5, -5}, 6, 14) == NotchKeyPoints {});
}

void tst_NotchGeometry::windowFrame_data()
{
    QTest::addColumn<Rect>("body");
    QTest::addColumn<double>("radius");
    QTest::addColumn<Rect>("within");
    QTest::addColumn<Rect>("frame");
    const Rect screen {0, 0, 1512, 982};
    // The frame widens by the radius on each side: x = 100 - 19 = 81 and width = 180 + 2·19 = 218.
    QTest::newRow("grown for the ears")
        << Rect {100, 950, 180, 32} << 19.0 << screen << Rect {81, 950, 218, 32};
    // At x 0 the widened frame would start at -19, so it is shifted right to 0 and keeps its width
    // of 218.
    QTest::newRow("pushed back at the left edge")
        << Rect {0, 950, 180, 32} << 19.0 << screen << Rect {0, 950, 218, 32};
    // Widened to x 1381 and width 150, the frame would end at 1531, past 1512, so it is shifted
    // left to 1362.
    QTest::newRow("pushed back at the right edge")
        << Rect {1400, 950, 112, 32} << 19.0 << screen << Rect {1362, 950, 150, 32};
    // A negative or NaN radius adds no width.
    QTest::newRow("negative radius") << Rect {100, 950, 180, 32} << -3.0 << screen
                                     << Rect {100, 950, 180, 32};
    QTest::newRow("radius not a number")
        << Rect {100, 950, 180, 32} << qQNaN() << screen << Rect {100, 950, 180, 32};
    // When the screen is narrower than the frame, the frame is cut to the screen: x 0, width 100.
    QTest::newRow("screen narrower than the body")
        << Rect {-40, 950, 180, 32} << 19.0 << Rect {0, 0, 100, 982} << Rect {0, 950, 100, 32};
}

void tst_NotchGeometry::windowFrame()
{
    QFETCH(Rect, body);
    QFETCH(double, radius);
    QFETCH(Rect, within);
    QFETCH(Rect, frame);
    QCOMPARE(NotchGeometry::windowFrame(body, radius, within), frame);
}

void tst_NotchGeometry::contentInsets()
{
    // In these rows the first value is the given top inset, the side values are the top radius
    // plus 12 (19 → 31, 6 → 18), and the third value grows with the bottom radius.
    QCOMPARE(NotchGeometry::contentInsets({19, 24}, 36), (NotchInsets {36, 31, 18, 31}));
    QCOMPARE(NotchGeometry::contentInsets({6, 10}, 36), (NotchInsets {36, 18, 12, 18}));
    // Negative radii act as 0 and the negative top inset becomes 0, which leaves 12 for the other
    // three values.
    QCOMPARE(NotchGeometry::contentInsets({-2, -1}, -5), (NotchInsets {0, 12, 12, 12}));
    // The dense variant uses a smaller margin: 19 + 7 = 26 at the sides, and the third value stays
    // 8 in both rows.
    QCOMPARE(NotchGeometry::denseContentInsets({19, 24}, 36), (NotchInsets {36, 26, 8, 26}));
    QCOMPARE(NotchGeometry::denseContentInsets({-2, 24}, -1), (NotchInsets {0, 7, 8, 7}));
}

QTEST_GUILESS_MAIN(tst_NotchGeometry)
#include "tst_NotchGeometry.moc"
