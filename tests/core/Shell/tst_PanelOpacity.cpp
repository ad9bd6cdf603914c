/*
 * Table-driven check that PanelOpacity::percentText turns a background opacity into a
 * whole-percent label. It rounds to the nearest percent, caps the result at 100%, and shows 100%
 * for NaN.
 */
#include "core/Shell/PanelOpacity.hpp"

#include <QTest>
#include <limits>

using namespace orvi;
using namespace Qt::StringLiterals;

class tst_PanelOpacity : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void percentText_data();
    void percentText();
};

void tst_PanelOpacity::percentText_data()
{
    QTest::addColumn<double>("opacity");
    QTest::addColumn<QString>("text");
    // In doubles 0.57 * 100 is 56.99999999999999 and 0.29 * 100 is 28.999999999999996. Truncating
    // would print 56% and 28%, so these two rows pin rounding to the nearest integer.
    QTest::newRow("0.57 rounds, not truncates") << 0.57 << u"57%"_s;
    QTest::newRow("0.29 is not 28") << 0.29 << u"29%"_s;
    QTest::newRow("half rounds up") << 0.505 << u"51%"_s;
    QTest::newRow("below a half rounds down") << 0.5649 << u"56%"_s;
    QTest::newRow("whole") << 1.0 << u"100%"_s;
    QTest::newRow("minimum") << 0.5 << u"50%"_s;
    // Values above one clamp to 100%, and the NaN row gets the same label.
    QTest::newRow("above one") << 1.4 << u"100%"_s;
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << u"100%"_s;
}

void tst_PanelOpacity::percentText()
{
    QFETCH(double, opacity);
    QFETCH(QString, text);
    QCOMPARE(PanelOpacity::percentText(opacity), text);
}

QTEST_GUILESS_MAIN(tst_PanelOpacity)
#include "tst_PanelOpacity.moc"
