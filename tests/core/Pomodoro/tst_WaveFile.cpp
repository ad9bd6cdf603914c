/*
 * Qt Test cases for WaveFile, using byte-level helpers that build RIFF/WAVE files from chunks.
 * WaveFile::layout() reads a file only through a Reader callback that takes an offset and a size,
 * walks its chunks, and returns either a reason text or the format, the offset and size of the
 * sample data, and a frame count. toStereoFloat() then turns a slice of that data into interleaved
 * stereo floats. Callers therefore run layout() first and pass its format and data range.
 */
#include "core/Pomodoro/WaveFile.hpp"
#include "support/WaveBytes.hpp"

#include <QTest>
#include <vector>

using namespace orvi;
using namespace orvi::test;
using namespace Qt::StringLiterals;

namespace {
// Captures a copy of the file. QByteArray::mid returns fewer bytes, or none, past the end, so
// reads beyond the file come back short rather than failing.
WaveFile::Reader readerOf(const QByteArray &file)
{
    return [file](qint64 offset, qint64 size) { return file.mid(offset, size); };
}

// Writes each float as its four little-endian IEEE bytes, which is how a float WAV stores samples.
QByteArray floats(std::initializer_list<float> values)
{
    QByteArray bytes;
    for (float v : values) {
        QByteArray one(4, '\0');
        qToLittleEndian(v, one.data());
        bytes += one;
    }
    return bytes;
}

// The extensible format chunk (40 bytes) whose sub-format starts with `code`.
QByteArray extensibleBody(quint16 code, quint16 channels, quint32 rate, quint16 bits)
{
    QByteArray body = formatBody(0xFFFE, channels, rate, bits);
    // The extension holds the 22-byte size field, the valid bits, a channel mask of 3 (front left
    // and front right), then a 16-byte sub-format. The sub-format's first two bytes carry the code
    // and the rest are filler.
    body += le16(22) + le16(bits) + le32(3) + le16(code) + QByteArray(14, '\x11');
    return body;
}
} // namespace

class tst_WaveFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsLayoutAndSamples_data();
    void readsLayoutAndSamples();
    void refusesWhatItCannotPlay_data();
    void refusesWhatItCannotPlay();
    void dataOffsetSkipsOtherChunks();
};

void tst_WaveFile::readsLayoutAndSamples_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("rate");
    QTest::addColumn<qint64>("frames");
    QTest::addColumn<QList<float>>("stereo");
    QTest::newRow("16-bit stereo") << wave(
        chunk("fmt ", formatBody(1, 2, 44100, 16)) + chunk("data", samples16({16384, -32768, 0, 32767})))
                                   << 2 << 44100 << qint64(2)
                                   << QList<float> {0.5f, -1.0f, 0.0f, 0.999969482f};
    QTest::newRow("8-bit mono, to both channels")
        << wave(chunk("fmt ", formatBody(1, 1, 22050, 8)) + chunk("data", QByteArray("\x80\xc0\x00", 3))) << 1
        << 22050 << qint64(3) << QList<float> {0.0f, 0.0f, 0.5f, 0.5f, -1.0f, -1.0f};
    QTest::newRow("24-bit mono") << wave(
        chunk("fmt ", formatBody(1, 1, 48000, 24)) + chunk("data", QByteArray("\0\0\x40\0\0\xc0", 6)))
                                 << 1 << 48000 << qint64(2) << QList<float> {0.5f, 0.5f, -0.5f, -0.5f};
    QTest::newRow("32-bit integer stereo") << wave(
        chunk("fmt ", formatBody(1, 2, 44100, 32)) + chunk("data", le32(0x40000000) + le32(0x80000000)))
                                           << 2 << 44100 << qint64(1) << QList<float> {0.5f, -1.0f};
    QTest::newRow("float stereo") << wave(
        chunk("fmt ", formatBody(3, 2, 44100, 32)) + chunk("data", floats({0.25f, -0.75f})))
                                  << 2 << 44100 << qint64(1) << QList<float> {0.25f, -0.75f};
    QTest::newRow("extensible holding integers")
        << wave(chunk("fmt ", extensibleBody(1, 2, 44100, 16)) + chunk("data", samples16({-16384, 8192})))
        << 2 << 44100 << qint64(1) << QList<float> {-0.5f, 0.25f};
    QTest::newRow("data before the format, a trailing half frame dropped")
        << wave(chunk("data", samples16({1024, 2048, 4096})) + chunk("fmt ", formatBody(1, 2, 8000, 16))) << 2
        << 8000 << qint64(1) << QList<float> {0.03125f, 0.0625f};
}

void tst_WaveFile::readsLayoutAndSamples()
{
    QFETCH(QByteArray, file);
    QFETCH(int, channels);
    QFETCH(int, rate);
    QFETCH(qint64, frames);
    QFETCH(QList<float>, stereo);
    const auto layout = WaveFile::layout(readerOf(file));
    QVERIFY2(layout.has_value(), qPrintable(layout ? QString() : layout.error()));
    QCOMPARE(layout->format.channels, channels);
    QCOMPARE(layout->format.sampleRate, rate);
    QCOMPARE(layout->frameCount(), frames);
    // Pre-filled with 9.0, so any slot that toStereoFloat fails to write shows up in the
    // comparison. The buffer holds exactly two floats per frame.
    std::vector<float> out(size_t(frames) * 2, 9.0f);
    WaveFile::toStereoFloat(
        layout->format, QByteArrayView(file).sliced(layout->dataOffset, layout->dataBytes), out.data());
    QCOMPARE(QList<float>(out.begin(), out.end()), stereo);
}

// Text, empty input and a RIFF file of another form type are all refused as not a WAV. A missing
// format chunk and a missing data chunk share one reason. A format chunk holding only tag,
// channels and rate (8 bytes) is reported as incomplete. Every other row fails with the single
// unsupported-encoding reason: a compressed tag, an extensible sub-format that is neither PCM nor
// float, four channels, 12 bits, 64-bit float, a zero sample rate, or a bad block align.
void tst_WaveFile::refusesWhatItCannotPlay_data()
{
    const QString unsupported = u"codificação não suportada: o Orvi toca WAV PCM de 8, 16, 24 ou 32 bits ou "
                                u"float de 32 bits, mono ou estéreo"_s;
    const QByteArray data = chunk("data", samples16({1, 2}));
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("reason");
    QTest::newRow("text") << QByteArray("uma nota qualquer, não um som") << u"não é um arquivo WAV"_s;
    QTest::newRow("empty") << QByteArray() << u"não é um arquivo WAV"_s;
    QTest::newRow("another RIFF kind") << ("RIFF" + le32(4) + "AVI ") << u"não é um arquivo WAV"_s;
    QTest::newRow("no data") << wave(chunk("fmt ", formatBody(1, 2, 44100, 16)))
                             << u"o WAV não tem formato ou dados"_s;
    QTest::newRow("no format") << wave(data) << u"o WAV não tem formato ou dados"_s;
    QTest::newRow("format chunk cut short") << wave(chunk("fmt ", le16(1) + le16(2) + le32(44100)) + data)
                                            << u"o formato do WAV está incompleto"_s;
    QTest::newRow("compressed") << wave(chunk("fmt ", formatBody(2, 2, 44100, 16)) + data) << unsupported;
    QTest::newRow("extensible holding a codec")
        << wave(chunk("fmt ", extensibleBody(0x55, 2, 44100, 16)) + data) << unsupported;
    QTest::newRow("four channels") << wave(chunk("fmt ", formatBody(1, 4, 44100, 16)) + data) << unsupported;
    QTest::newRow("12 bits") << wave(chunk("fmt ", formatBody(1, 2, 44100, 12)) + data) << unsupported;
    QTest::newRow("64-bit floats") << wave(chunk("fmt ", formatBody(3, 2, 44100, 64)) + data) << unsupported;
    QTest::newRow("no sample rate") << wave(chunk("fmt ", formatBody(1, 2, 0, 16)) + data) << unsupported;
    QByteArray lyingAlign = formatBody(1, 2, 44100, 16);
    // Byte 12 of the format body is the low byte of block align, which follows tag, channels,
    // sample rate and byte rate. The value 3 disagrees with 2 channels times 2 bytes = 4.
    lyingAlign[12] = 3;
    QTest::newRow("block align that is not a frame") << wave(chunk("fmt ", lyingAlign) + data) << unsupported;
}

void tst_WaveFile::refusesWhatItCannotPlay()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, reason);
    const auto layout = WaveFile::layout(readerOf(file));
    QVERIFY(!layout.has_value());
    QCOMPARE(layout.error(), reason);
}

void tst_WaveFile::dataOffsetSkipsOtherChunks()
{
    // An odd-sized chunk is followed by its pad byte; the declared size is kept even past the end.
    const QByteArray file = wave(chunk("LIST", "abc") + chunk("fmt ", formatBody(1, 1, 44100, 16))
        + QByteArray("data") + le32(2000) + samples16({7}));
    const auto layout = WaveFile::layout(readerOf(file));
    QVERIFY(layout.has_value());
    // The offset adds up as follows: 12 bytes of RIFF header; the LIST chunk's 8-byte header, 3
    // bytes and 1 pad byte; the format chunk's 8 + 16 bytes; then the data chunk's 8-byte header,
    // for 56 in all.
    QCOMPARE(layout->dataOffset, qint64(12 + 12 + 24 + 8));
    QCOMPARE(layout->dataBytes, qint64(2000));
    // 2000 bytes divided by 2 bytes per 16-bit mono frame gives 1000 frames, even though only one
    // sample is present.
    QCOMPARE(layout->frameCount(), qint64(1000));
}

QTEST_GUILESS_MAIN(tst_WaveFile)
#include "tst_WaveFile.moc"
