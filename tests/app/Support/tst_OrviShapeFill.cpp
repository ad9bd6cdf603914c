#include "app/Support/OrviShapeFill.hpp"

#include <QImage>
#include <QPainter>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace orvi;

namespace {

// The outline's elements as text: "M x,y", "L x,y", a cubic as "C c1 c2 end".
QString describe(const QPainterPath &path)
{
    QStringList parts;
    const auto point = [&](int i) {
        const QPainterPath::Element e = path.elementAt(i);
        return QString::number(e.x) + u',' + QString::number(e.y);
    };
    for (int i = 0; i < path.elementCount(); ++i) {
        switch (path.elementAt(i).type) {
        case QPainterPath::MoveToElement:
            parts << u"M "_s + point(i);
            break;
        case QPainterPath::LineToElement:
            parts << u"L "_s + point(i);
            break;
        case QPainterPath::CurveToElement:
            parts << u"C "_s + point(i) + u' ' + point(i + 1) + u' ' + point(i + 2);
            i += 2;
            break;
        case QPainterPath::CurveToDataElement:
            parts << u"?"_s;
            break;
        }
    }
    return parts.join(u" | "_s);
}

QImage paint(OrviShapeFill &fill, QSize size)
{
    fill.setSize(size);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    fill.paint(&painter);
    return image;
}

} // namespace

class tst_OrviShapeFill : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void parse_data();
    void parse();
    void fillsTheOutlineWithSmoothEdges();
    void bottomColorMakesAVerticalGradient();
};

void tst_OrviShapeFill::parse_data()
{
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("outline");
    // The closed pill's capsule, as the shell writes it.
    QTest::newRow("capsule") << u"M 14 0 L 50 0 C 58.96 0 64 5.04 64 14 Z"_s
                             << u"M 14,0 | L 50,0 | C 58.96,0 64,5.04 64,14 | L 14,0"_s;
    QTest::newRow("quadratic") << u"M 0 0 Q 5 10 10 0 Z"_s
                               << u"M 0,0 | C 3.33333,6.66667 6.66667,6.66667 10,0 | L 0,0"_s;
    QTest::newRow("relative") << u"m 10 10 l 5 0 v 5 h -5 z"_s
                              << u"M 10,10 | L 15,10 | L 15,15 | L 10,15 | L 10,10"_s;
    QTest::newRow("absolute lines") << u"M 1 1 H 4 V 6"_s << u"M 1,1 | L 4,1 | L 4,6"_s;
    QTest::newRow("numbers repeat the command") << u"M 0 0 10 0 10 10"_s << u"M 0,0 | L 10,0 | L 10,10"_s;
    QTest::newRow("commas, signs, exponents") << u"M-1.5e1,2L.5-3"_s << u"M -15,2 | L 0.5,-3"_s;
    QTest::newRow("relative curve") << u"M 10 10 c 1 0 2 1 2 2"_s << u"M 10,10 | C 11,10 12,11 12,12"_s;
    QTest::newRow("ends where a number is missing") << u"M 0 0 L 10 0 L 10"_s << u"M 0,0 | L 10,0"_s;
    QTest::newRow("ends at an unknown command") << u"M 0 0 A 1 1 0 0 0 5 5 L 9 9"_s << u"M 0,0"_s;
    QTest::newRow("not path data") << u"hello"_s << u""_s;
    QTest::newRow("empty") << u""_s << u""_s;
}

void tst_OrviShapeFill::parse()
{
    QFETCH(QString, data);
    QFETCH(QString, outline);
    QCOMPARE(describe(OrviShapeFill::parse(data)), outline);
}

void tst_OrviShapeFill::fillsTheOutlineWithSmoothEdges()
{
    OrviShapeFill fill;
    fill.setPath(u"M 14 0 L 50 0 C 58.96 0 64 5.04 64 14 L 64 14 C 64 22.96 58.96 28 50 28 L 14 28 "
                 "C 5.04 28 0 22.96 0 14 L 0 14 C 0 5.04 5.04 0 14 0 Z"_s);
    const QImage image = paint(fill, QSize(64, 28));
    QCOMPARE(image.pixel(32, 14), qRgba(0, 0, 0, 255));
    QCOMPARE(image.pixel(2, 14), qRgba(0, 0, 0, 255));
    // Outside the rounded corners nothing is drawn; along them the edge is blended.
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(image.pixel(63, 27)), 0);
    int blended = 0;
    for (int x = 0; x < 14; ++x) {
        const int alpha = qAlpha(image.pixel(x, 3));
        blended += alpha > 0 && alpha < 255;
    }
    QVERIFY(blended >= 1);

    // A new outline is drawn; nonsense draws nothing.
    fill.setPath(u"M 0 0 L 10 0 L 10 10 L 0 10 Z"_s);
    const QImage square = paint(fill, QSize(64, 28));
    QCOMPARE(square.pixel(5, 5), qRgba(0, 0, 0, 255));
    QCOMPARE(qAlpha(square.pixel(32, 14)), 0);
    fill.setPath(u"nothing"_s);
    QCOMPARE(qAlpha(paint(fill, QSize(64, 28)).pixel(5, 5)), 0);
}

void tst_OrviShapeFill::bottomColorMakesAVerticalGradient()
{
    OrviShapeFill fill;
    fill.setPath(u"M 0 0 L 40 0 L 40 100 L 0 100 Z"_s);
    fill.setFillColor(QColor(0, 0, 0));
    fill.setBottomColor(QColor(200, 100, 0));
    const QImage image = paint(fill, QSize(40, 100));
    const QColor top = image.pixelColor(20, 0);
    const QColor middle = image.pixelColor(20, 50);
    const QColor bottom = image.pixelColor(20, 99);
    QVERIFY(top.red() <= 2);
    QVERIFY(qAbs(middle.red() - 100) <= 3 && qAbs(middle.green() - 50) <= 3);
    QVERIFY(bottom.red() >= 197 && bottom.green() >= 97 && bottom.blue() == 0);
    QCOMPARE(image.pixelColor(0, 50), image.pixelColor(39, 50));
}

QTEST_MAIN(tst_OrviShapeFill)
#include "tst_OrviShapeFill.moc"
