/*
 * Checks the PNG decoder against small hand-built files, against truncated or corrupted input, and
 * against Qt's own reader on the mascot images. A successful decode yields an image in
 * premultiplied ARGB32, so its expected pixels are written premultiplied. Any input that is not a
 * complete, valid PNG within the size limit must give std::nullopt rather than a partial image.
 */
#include "app/Support/PngImage.hpp"

#include <QFile>
#include <QImageReader>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace orvi;

namespace {

// Takes an explicit size because the PNG bytes contain zero bytes, where a plain C-string
// constructor would stop.
QByteArray bytes(const char *data, int size)
{
    return QByteArray(data, size);
}

// 2×2 RGBA: opaque red, green at half alpha, transparent blue, opaque white.
const QByteArray kRgba
    = bytes("\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00"
            "\x00\x00\x02\x08\x06\x00\x00\x00\x72\xb6\x0d\x24\x00\x00\x00\x14\x49\x44\x41\x54"
            "\x78\x9c\x63\xf8\xcf\xc0\xf0\x1f\x08\x1b\x18\xc0\x34\x10\x00\x00\x3f\xd7\x08\x79"
            "\x8f\x13\x8a\x8a\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
        77);
// 2×1 grey: 0 and 200.
const QByteArray kGrey
    = bytes("\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00"
            "\x00\x00\x01\x08\x00\x00\x00\x00\xd1\x49\x20\x56\x00\x00\x00\x0b\x49\x44\x41\x54"
            "\x78\x9c\x63\x60\x38\x01\x00\x00\xcb\x00\xc9\x69\xc8\xc3\x6c\x00\x00\x00\x00\x49"
            "\x45\x4e\x44\xae\x42\x60\x82",
        68);
// 2×1 palette with transparency: (10, 20, 30) opaque, (200, 100, 50) at alpha 64.
const QByteArray kPalette = bytes(
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00\x00\x01\x08"
    "\x03\x00\x00\x00\xc3\xfc\x8f\xb8\x00\x00\x00\x06\x50\x4c\x54\x45\x0a\x14\x1e\xc8\x64\x32\x77\xa0"
    "\xb3\x9c\x00\x00\x00\x02\x74\x52\x4e\x53\xff\x40\x93\x6b\x71\xda\x00\x00\x00\x0b\x49\x44\x41\x54"
    "\x78\x9c\x63\x60\x60\x04\x00\x00\x04\x00\x02\xbf\x7a\x3f\x4a\x00\x00\x00\x00\x49\x45\x4e\x44\xae"
    "\x42\x60\x82",
    100);
// A header announcing 5000×5000 RGBA, and nothing after it.
const QByteArray kHuge
    = bytes("\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x13\x88\x00"
            "\x00\x13\x88\x08\x06\x00\x00\x00\x5d\x98\x87\xcb",
        33);

} // namespace

class tst_PngImage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void decodesPixelsPremultiplied_data();
    void decodesPixelsPremultiplied();
    void refusesWhatIsNotAWholePng_data();
    void refusesWhatIsNotAWholePng();
    void mascotPosesMatchQtsReader_data();
    void mascotPosesMatchQtsReader();
};

void tst_PngImage::decodesPixelsPremultiplied_data()
{
    QTest::addColumn<QByteArray>("png");
    QTest::addColumn<QSize>("size");
    // Expected pixels in row-major order, compared as QRgb values in premultiplied form.
    QTest::addColumn<QList<QRgb>>("pixels"); // row by row

    QTest::newRow("rgba") << kRgba << QSize(2, 2)
                          << QList<QRgb> {0xffff0000, 0x80008000, 0x00000000, 0xffffffff};
    QTest::newRow("grey") << kGrey << QSize(2, 1) << QList<QRgb> {0xff000000, 0xffc8c8c8};
    QTest::newRow("palette with transparency")
        << kPalette << QSize(2, 1) << QList<QRgb> {0xff0a141e, 0x4032190d};
}

void tst_PngImage::decodesPixelsPremultiplied()
{
    QFETCH(QByteArray, png);
    QFETCH(QSize, size);
    QFETCH(QList<QRgb>, pixels);
    const std::optional<QImage> image = PngImage::decode(png);
    QVERIFY(image);
    QCOMPARE(image->size(), size);
    // The format is checked as well, since the pixel values are only right if they are
    // premultiplied.
    QCOMPARE(image->format(), QImage::Format_ARGB32_Premultiplied);
    QList<QRgb> read;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            read.append(image->pixel(x, y));
    QCOMPARE(read, pixels);
}

void tst_PngImage::refusesWhatIsNotAWholePng_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::newRow("empty") << QByteArray();
    // UTF-8 text with no PNG signature.
    QTest::newRow("text") << "não é uma imagem"_ba;
    // Only the 8 signature bytes, with no chunks after them.
    QTest::newRow("signature only") << kRgba.left(8);
    // 50 of the 77 bytes, ending partway through the data.
    QTest::newRow("cut inside the pixels") << kRgba.left(50);
    // One byte past the header is overwritten; the decoder must notice and refuse, not return
    // altered pixels.
    QTest::newRow("a flipped pixel byte") << QByteArray(kRgba).replace(45, 1, "\xff");
    // Only a header is present, so the test expects the announced dimensions to be refused before
    // any pixel data is looked for.
    QTest::newRow("larger than allowed") << kHuge;
}

void tst_PngImage::refusesWhatIsNotAWholePng()
{
    QFETCH(QByteArray, data);
    // Every row expects an empty optional, never an image.
    QCOMPARE(PngImage::decode(data), std::nullopt);
}

void tst_PngImage::mascotPosesMatchQtsReader_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("phone") << u":/qt/qml/Orvi/Support/resources/tolpa-fone.png"_s;
    QTest::newRow("looking") << u":/qt/qml/Orvi/Support/resources/tolpa-olhando.png"_s;
}

void tst_PngImage::mascotPosesMatchQtsReader()
{
    QFETCH(QString, path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const std::optional<QImage> ours = PngImage::decode(file.readAll());
    QVERIFY(ours);
    QCOMPARE(ours->size(), QSize(90, 96));
    // Qt's result is converted to the same format, because QImage equality compares format as well
    // as pixels.
    const QImage qts = QImageReader(path).read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(*ours, qts);
}

QTEST_GUILESS_MAIN(tst_PngImage)
#include "tst_PngImage.moc"
