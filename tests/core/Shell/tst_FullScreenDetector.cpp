/*
 * Checks full-screen detection against window samples given in top-left coordinates, and the
 * conversion of bottom-left screen rects into those coordinates. Each sample holds a process id, a
 * window layer and a frame. The detector is asked about one screen, with a tolerance of 2 passed
 * in `detect`.
 */
#include "core/Shell/FullScreenDetector.hpp"
#include "core/Shell/ScreenCoordinateConverter.hpp"
#include "support/GeometryTestSupport.hpp"

#include <QTest>

using namespace orvi;

using Samples = QList<WindowSample>;
using Pid = std::optional<qint32>;
Q_DECLARE_METATYPE(Pid)

class tst_FullScreenDetector : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void detect_data();
    void detect();
    void convertsToTopLeftCoordinates();
};

void tst_FullScreenDetector::detect_data()
{
    QTest::addColumn<Samples>("windows");
    QTest::addColumn<Pid>("front");
    QTest::addColumn<bool>("fullScreen");
    // The second screen in window-list coordinates: right of the primary, 1080 high.
    const Rect screen {1512, -98, 1920, 1080};
    // A window counts when its process is the front application, its layer is 0, and it covers the
    // screen to within the tolerance on every side.
    QTest::newRow("exact cover") << Samples {{42, 0, screen}} << Pid {42} << true;
    QTest::newRow("larger than the screen")
        << Samples {{42, 0, {1500, -120, 1950, 1200}}} << Pid {42} << true;
    // 1514 is 2 inside the left edge and is accepted, while 1515 in the next row is 3 inside and
    // is rejected.
    QTest::newRow("2 pt short counts") << Samples {{42, 0, {1514, -98, 1918, 1080}}} << Pid {42} << true;
    QTest::newRow("3 pt short does not") << Samples {{42, 0, {1515, -98, 1917, 1080}}} << Pid {42} << false;
    QTest::newRow("3 pt short at the bottom")
        << Samples {{42, 0, {1512, -98, 1920, 1077}}} << Pid {42} << false;
    QTest::newRow("another application's window") << Samples {{7, 0, screen}} << Pid {42} << false;
    QTest::newRow("not at layer 0") << Samples {{42, 25, screen}} << Pid {42} << false;
    QTest::newRow("no front application") << Samples {{42, 0, screen}} << Pid {} << false;
    QTest::newRow("on the other screen") << Samples {{42, 0, {0, 0, 1512, 982}}} << Pid {42} << false;
    // One qualifying window is enough; the non-matching windows before it do not stop the search.
    QTest::newRow("any covering window among many")
        << Samples {{7, 0, screen}, {42, 0, {1600, 0, 400, 300}}, {42, 0, screen}} << Pid {42} << true;
    QTest::newRow("no windows") << Samples {} << Pid {42} << false;
}

void tst_FullScreenDetector::detect()
{
    QFETCH(Samples, windows);
    QFETCH(Pid, front);
    QFETCH(bool, fullScreen);
    QCOMPARE(FullScreenDetector::isFullScreen(windows, front, {1512, -98, 1920, 1080}, 2), fullScreen);
}

void tst_FullScreenDetector::convertsToTopLeftCoordinates()
{
    // The primary screen maps onto itself; a taller screen to its right starts above its top.
    QCOMPARE(ScreenCoordinateConverter::cgRect({0, 0, 1512, 982}, 982), (Rect {0, 0, 1512, 982}));
    // The flip is y' = primaryHeight − (y + height): 982 − 1080 = −98 here, 982 − 2062 = −1080 for
    // the screen below, and 982 − 974 = 8 for the pill.
    QCOMPARE(ScreenCoordinateConverter::cgRect({1512, 0, 1920, 1080}, 982), (Rect {1512, -98, 1920, 1080}));
    QCOMPARE(
        ScreenCoordinateConverter::cgRect({-1920, 982, 1920, 1080}, 982), (Rect {-1920, -1080, 1920, 1080}));
    QCOMPARE(ScreenCoordinateConverter::cgRect({656, 950, 200, 24}, 982), (Rect {656, 8, 200, 24}));
}

QTEST_GUILESS_MAIN(tst_FullScreenDetector)
#include "tst_FullScreenDetector.moc"
