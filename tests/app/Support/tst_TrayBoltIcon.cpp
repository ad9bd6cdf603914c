#include "app/Support/TrayBoltIcon.hpp"

#include <QFile>
#include <QImage>
#include <QTest>

using namespace orvi;

namespace {
bool mapped(const QByteArray &name)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(name);
}
} // namespace

// The tray's bolt, drawn without the SVG renderer: light inside, a dark outline, nothing around it.
class tst_TrayBoltIcon : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void drawsTheBolt_data();
    void drawsTheBolt();
    void followsTheScreenScaleAndMode();
};

void tst_TrayBoltIcon::drawsTheBolt_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QRgb>("colour");
    // At the outline's own size: a point inside the body, one on its lower edge, the corners.
    QTest::newRow("body") << 64 << QPoint(30, 28) << QRgb(0xfff5f5f5);
    QTest::newRow("edge") << 64 << QPoint(20, 36) << QRgb(0xff111111);
    QTest::newRow("top left") << 64 << QPoint(2, 2) << QRgb(0x00000000);
    QTest::newRow("bottom right") << 64 << QPoint(61, 61) << QRgb(0x00000000);
    // A tray's usual size: the same shape, scaled.
    QTest::newRow("body at 32") << 32 << QPoint(15, 14) << QRgb(0xfff5f5f5);
    QTest::newRow("corner at 32") << 32 << QPoint(31, 0) << QRgb(0x00000000);
}

void tst_TrayBoltIcon::drawsTheBolt()
{
    QFETCH(int, size);
    QFETCH(QPoint, point);
    QFETCH(QRgb, colour);
    const QImage image
        = TrayBoltIcon::make().pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(image.size(), QSize(size, size));
    QCOMPARE(image.pixel(point), colour);
    QVERIFY(!mapped("iconengines"));
}

void tst_TrayBoltIcon::followsTheScreenScaleAndMode()
{
    const QIcon icon = TrayBoltIcon::make();
    const QPixmap sharp = icon.pixmap(QSize(32, 32), 2.0);
    QCOMPARE(sharp.size(), QSize(64, 64));
    QCOMPARE(sharp.devicePixelRatio(), 2.0);
    QCOMPARE(sharp.toImage().convertToFormat(QImage::Format_ARGB32).pixel(30, 28), QRgb(0xfff5f5f5));
    // Disabled: the same bolt, faded.
    const QImage faded
        = icon.pixmap(QSize(64, 64), QIcon::Disabled).toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(qAlpha(faded.pixel(30, 28)), 102);
    QCOMPARE(qAlpha(faded.pixel(2, 2)), 0);
}

QTEST_MAIN(tst_TrayBoltIcon)
#include "tst_TrayBoltIcon.moc"
