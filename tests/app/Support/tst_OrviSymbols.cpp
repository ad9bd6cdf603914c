/*
 * Tests the symbol table against the icon files bundled as resources: every listed name resolves
 * to an SVG of its own name, renders at the requested size in the requested colour, and leaves
 * marks inside filled shapes transparent. An unknown name falls back to the question-mark symbol.
 * The image provider takes the same symbols through a QML image id that may carry a colour.
 */
#include "app/Support/OrviSymbols.hpp"

#include <QDir>
#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {

// Counts pixels more than half opaque, so faint antialiased edges alone do not count as drawing.
int opaquePixels(const QImage &image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += qAlpha(image.pixel(x, y)) > 128;
    return n;
}

} // namespace

class tst_OrviSymbols : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everySymbolDraws_data();
    void everySymbolDraws();
    void everyIconFileIsInTheTable();
    void unknownNamesDrawTheFallback();
    void iconsTakeTheColour();
    void marksInsideFilledShapesAreCutOut();
    void providerReadsTheColourFromTheId();
};

void tst_OrviSymbols::everySymbolDraws_data()
{
    QTest::addColumn<QString>("name");
    const QStringList names = OrviSymbols::names();
    // A few known names are required first, so an empty table cannot pass the data-driven test
    // with zero rows.
    QVERIFY(names.contains(u"gearshape"_s) && names.contains(u"music.note"_s)
        && names.contains(u"doc.on.clipboard"_s));
    for (const QString &name : names)
        QTest::newRow(qPrintable(name)) << name;
}

void tst_OrviSymbols::everySymbolDraws()
{
    QFETCH(QString, name);
    QVERIFY(QFile::exists(OrviSymbols::resourcePath(name)));
    QVERIFY(OrviSymbols::resourcePath(name).endsWith(u'/' + name + u".svg"_s));
    const QImage image = OrviSymbols::render(name, QSize(48, 48), Qt::white);
    QVERIFY(!image.isNull());
    QCOMPARE(image.size(), QSize(48, 48));
    // 20 of the 2304 pixels in 48×48 is a low bar; it only rules out an SVG that renders to
    // nothing.
    QVERIFY2(opaquePixels(image) > 20, "a symbol is never a blank");
}

void tst_OrviSymbols::everyIconFileIsInTheTable()
{
    const QStringList files = QDir(u":/qt/qml/Orvi/Support/resources/icons"_s).entryList({u"*.svg"_s});
    QVERIFY(!files.isEmpty());
    // chopped(4) strips the ".svg" extension to get the symbol name.
    for (const QString &file : files)
        QVERIFY2(OrviSymbols::contains(file.chopped(4)), qPrintable(file));
    // Every file is already in the table, so equal counts leave no room for a table entry without
    // a file unless the table repeats a name.
    QCOMPARE(files.size(), OrviSymbols::names().size());
}

void tst_OrviSymbols::unknownNamesDrawTheFallback()
{
    QVERIFY(!OrviSymbols::contains(u"no.such.symbol"_s));
    QCOMPARE(
        OrviSymbols::resourcePath(u"no.such.symbol"_s), OrviSymbols::resourcePath(u"questionmark.circle"_s));
    QVERIFY(opaquePixels(OrviSymbols::render(u"no.such.symbol"_s, QSize(24, 24), Qt::white)) > 0);
}

void tst_OrviSymbols::iconsTakeTheColour()
{
    const QImage image = OrviSymbols::render(u"circle.fill"_s, QSize(24, 24), QColor(255, 128, 0));
    const QColor centre = QColor::fromRgba(image.pixel(12, 12));
    QCOMPARE(centre, QColor(255, 128, 0));
    const QImage faint = OrviSymbols::render(u"circle.fill"_s, QSize(24, 24), QColor(255, 255, 255, 115));
    // An alpha of 115 may round to 114 or 116 through premultiplication, hence the tolerance of
    // one.
    QVERIFY(qAbs(qAlpha(faint.pixel(12, 12)) - 115) <= 1);
    // The corner lies outside the disc and must stay fully transparent.
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
}

// The "!" of a filled warning triangle is a hole through which the background shows.
void tst_OrviSymbols::marksInsideFilledShapesAreCutOut()
{
    const QImage image = OrviSymbols::render(u"exclamationmark.circle.fill"_s, QSize(48, 48), Qt::white);
    QCOMPARE(qAlpha(image.pixel(24, 20)), 0); // on the stroke of the mark
    QCOMPARE(qAlpha(image.pixel(14, 24)), 255); // on the disc beside it
}

void tst_OrviSymbols::providerReadsTheColourFromTheId()
{
    OrviSymbolImageProvider provider;
    QSize size;
    // The colour after "?color=" is read alpha first: ff0080ff is alpha ff, red 00, green 80, blue
    // ff, that is (0, 128, 255) opaque.
    const QImage image = provider.requestImage(u"circle.fill?color=ff0080ff"_s, &size, QSize(32, 32));
    QCOMPARE(size, QSize(32, 32));
    QCOMPARE(QColor::fromRgba(image.pixel(16, 16)), QColor(0, 128, 255));
    // With no colour and no requested size, the provider reports 24×24 and draws in white.
    const QImage plain = provider.requestImage(u"circle.fill"_s, &size, QSize());
    QCOMPARE(size, QSize(24, 24));
    QCOMPARE(QColor::fromRgba(plain.pixel(12, 12)), QColor(Qt::white));
}

QTEST_MAIN(tst_OrviSymbols)
#include "tst_OrviSymbols.moc"
