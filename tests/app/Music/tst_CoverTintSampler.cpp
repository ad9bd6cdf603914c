/*
 * Tests CoverTintSampler::tint against CoverTint::color. A solid cover must tint exactly like a
 * 16×16 RGBA buffer of its colour. A cover that is mostly one colour takes that colour, and an
 * empty or fully transparent image gives no tint.
 */
#include "app/Music/CoverTintSampler.hpp"
#include "core/Visuals/CoverTint.hpp"

#include <QPainter>
#include <QTest>

using namespace orvi;

class tst_CoverTintSampler : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void solidCoverTintsAsItsColour();
    void mostlyOneColourWins();
    void nothingToSample();
};

void tst_CoverTintSampler::solidCoverTintsAsItsColour()
{
    QImage cover(300, 300, QImage::Format_RGB32);
    cover.fill(QColor(30, 90, 200));
    QByteArray blue;
    // Writes 256 pixels in R, G, B, A byte order, which the test expects to match what the sampler
    // builds from the 300×300 cover.
    for (int i = 0; i < 16 * 16; ++i)
        blue.append(char(30)).append(char(90)).append(char(200)).append(char(255));
    const auto tint = CoverTintSampler::tint(cover);
    QVERIFY(tint.has_value());
    QCOMPARE(tint, CoverTint::color(blue, 16, 16));
    QVERIFY(tint->blue > tint->red);
}

void tst_CoverTintSampler::mostlyOneColourWins()
{
    QImage cover(64, 64, QImage::Format_ARGB32);
    cover.fill(QColor(200, 30, 40));
    // The green corner covers 64 of 4096 pixels, about 1.6%, so red must still win.
    QPainter(&cover).fillRect(0, 0, 8, 8, QColor(20, 200, 60));
    const auto tint = CoverTintSampler::tint(cover);
    QVERIFY(tint.has_value());
    QVERIFY(tint->red > tint->green && tint->red > tint->blue);
}

void tst_CoverTintSampler::nothingToSample()
{
    QCOMPARE(CoverTintSampler::tint(QImage()), std::nullopt);
    QImage clear(32, 32, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    // A sized but fully transparent image is treated like an empty one.
    QCOMPARE(CoverTintSampler::tint(clear), std::nullopt);
}

QTEST_GUILESS_MAIN(tst_CoverTintSampler)
#include "tst_CoverTintSampler.moc"
