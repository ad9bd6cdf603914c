/*
 * Exercises VideoThumbnailer against a simulated frame source, clock and main queue. Each test
 * builds a fresh Fixture and writes a file of a chosen byte count. It then calls generate with a
 * callback that appends to outputs, drives the fake decoder with answer or time with advance, and
 * checks what arrived. The tests pin down the size gate before any read, fitting the still into a
 * 320 box, falling back from PNG to JPEG, dropping durations that are not playing times, a
 * three-second timeout that answers with the size alone, and cancelling pending reads when the
 * thumbnailer is destroyed.
 */
#include "app/Clipboard/VideoThumbnailer.hpp"
#include "platform/sim/SimClock.hpp"
#include "platform/sim/SimMainQueue.hpp"
#include "platform/sim/SimVideoFrames.hpp"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {

// One colour everywhere, so after scaling and decoding the centre pixel can be compared with that
// exact colour.
QImage solid(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(0x20, 0x60, 0xC0));
    return image;
}

// Every pixel drawn at random: no PNG of it stays under the byte bound.
QImage noise(int side)
{
    QImage image(side, side, QImage::Format_RGB32);
    // The fixed seed makes the noise the same on every run, so the encoded-size checks are
    // repeatable.
    QRandomGenerator random(7);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            image.setPixel(x, y, random.generate() | 0xFF000000u);
    return image;
}

// Field order matters: queue takes clock by reference and thumbnailer takes frames and queue, so
// they are declared after them and destroyed before them. thumbnailer is a unique_ptr so a test
// can destroy it early with reset.
struct Fixture {
    QTemporaryDir dir;
    SimClock clock;
    SimMainQueue queue {clock};
    SimVideoFrames frames;
    std::unique_ptr<VideoThumbnailer> thumbnailer = std::make_unique<VideoThumbnailer>(frames, queue);
    QList<VideoThumbnailOutput> outputs;

    // Writes bytes copies of 'v' and returns the path; if the file cannot be opened, the path is
    // still returned with no file behind it.
    QString file(const QString &name, qsizetype bytes)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(QByteArray(bytes, 'v'));
        return path;
    }
    // The default limit of 2,147,483,648 bytes is far above any file these tests write, so only
    // the gate test sets its own limit.
    void generate(const QString &path, qint64 limit = 2'147'483'648)
    {
        // Every answer is appended, so the size of outputs shows how many answers came and when.
        thumbnailer->generate(
            path, limit, [this](const VideoThumbnailOutput &output) { outputs.append(output); });
    }
};

} // namespace

class tst_VideoThumbnailer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fileAboveTheLimitIsNotOpened_data();
    void fileAboveTheLimitIsNotOpened();
    void stillFitsTheBoxKeepingItsShape_data();
    void stillFitsTheBoxKeepingItsShape();
    void stillTooLargeAsPNGBecomesJPEG();
    void fileWithoutSizeIsStillRead();
    void readThatGivesNothingKeepsTheSize();
    void slowReadGivesTheSizeAfterThreeSeconds();
    void endedThumbnailerAnswersNothing();
};

void tst_VideoThumbnailer::fileAboveTheLimitIsNotOpened_data()
{
    QTest::addColumn<qsizetype>("bytes");
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<bool>("read");
    // 1001 over a limit of 1000 is refused while exactly 1000 is read, so only a size strictly
    // above the limit skips the decoder; an empty file is still read.
    QTest::newRow("one byte over") << qsizetype(1001) << qint64(1000) << false;
    QTest::newRow("at the limit") << qsizetype(1000) << qint64(1000) << true;
    QTest::newRow("empty file") << qsizetype(0) << qint64(1000) << true;
}

void tst_VideoThumbnailer::fileAboveTheLimitIsNotOpened()
{
    QFETCH(qsizetype, bytes);
    QFETCH(qint64, limit);
    QFETCH(bool, read);
    Fixture f;
    const QString path = f.file(u"clip.mov"_s, bytes);
    f.generate(path, limit);
    if (!read) {
        // Answered at once, with the size alone.
        QCOMPARE(f.outputs, (QList<VideoThumbnailOutput> {{std::nullopt, std::nullopt, bytes}}));
        // An empty request list proves the decoder was never asked for this path.
        QCOMPARE(f.frames.requested, QStringList());
        return;
    }
    QCOMPARE(f.frames.requested, QStringList {path});
    // When the file is read, nothing is answered until the frame source replies.
    QCOMPARE(f.outputs, QList<VideoThumbnailOutput>());
}

void tst_VideoThumbnailer::stillFitsTheBoxKeepingItsShape_data()
{
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QSize>("still");
    // The longer side is brought down to 320 and the other follows the same ratio: 1280x720 scales
    // by 0.25 to 320x180. Frames no larger than the box are not enlarged.
    QTest::newRow("wide") << QSize(1280, 720) << QSize(320, 180);
    QTest::newRow("tall") << QSize(720, 1280) << QSize(180, 320);
    QTest::newRow("square") << QSize(640, 640) << QSize(320, 320);
    QTest::newRow("small stays") << QSize(200, 100) << QSize(200, 100);
    QTest::newRow("at the box") << QSize(320, 240) << QSize(320, 240);
}

void tst_VideoThumbnailer::stillFitsTheBoxKeepingItsShape()
{
    QFETCH(QSize, frame);
    QFETCH(QSize, still);
    Fixture f;
    f.generate(f.file(u"clip.mp4"_s, 4096));
    f.frames.answer({65.5, solid(frame.width(), frame.height())});
    QCOMPARE(f.outputs.size(), 1);
    const VideoThumbnailOutput &output = f.outputs.first();
    QCOMPARE(output.byteCount, std::optional<qint64>(4096));
    QCOMPARE(output.durationSeconds, std::optional<double>(65.5));
    QVERIFY(output.thumbnail);
    // The PNG signature: a still whose PNG fits the byte bound stays PNG.
    QVERIFY(output.thumbnail->startsWith("\x89PNG\r\n\x1a\n"));
    const QImage image = QImage::fromData(*output.thumbnail);
    QCOMPARE(image.size(), still);
    QCOMPARE(image.pixelColor(still.width() / 2, still.height() / 2), QColor(0x20, 0x60, 0xC0));
    // Nothing is left to fire.
    f.queue.advance(10);
    QCOMPARE(f.outputs.size(), 1);
}

void tst_VideoThumbnailer::stillTooLargeAsPNGBecomesJPEG()
{
    const QImage still = noise(320);
    // Precondition: the 320-pixel noise still itself cannot stay PNG, so the JPEG below follows
    // from the byte bound and not from chance.
    QVERIFY(!VideoThumbnailer::encode(still)->startsWith("\x89PNG"));
    Fixture f;
    f.generate(f.file(u"clip.mkv"_s, 10));
    // A 640x640 frame is scaled to 320x320 before encoding.
    f.frames.answer({3.0, noise(640)});
    QCOMPARE(f.outputs.size(), 1);
    const std::optional<QByteArray> &thumbnail = f.outputs.first().thumbnail;
    QVERIFY(thumbnail);
    // The JPEG start marker, and the result must fit within 204,800 bytes.
    QVERIFY(thumbnail->startsWith("\xFF\xD8\xFF"));
    QVERIFY(thumbnail->size() <= 204'800);
    QCOMPARE(QImage::fromData(*thumbnail).size(), QSize(320, 320));
    QCOMPARE(f.outputs.first().durationSeconds, std::optional<double>(3.0));
}

void tst_VideoThumbnailer::fileWithoutSizeIsStillRead()
{
    Fixture f;
    // The path is never written, so no size can be taken, yet the read is still requested.
    const QString path = f.dir.filePath(u"sumiu.mov"_s);
    f.generate(path);
    QCOMPARE(f.frames.requested, QStringList {path});
    f.frames.answer({12.0, solid(64, 36)});
    QCOMPARE(f.outputs.size(), 1);
    QCOMPARE(f.outputs.first().byteCount, std::optional<qint64>());
    QCOMPARE(f.outputs.first().durationSeconds, std::optional<double>(12.0));
    QCOMPARE(QImage::fromData(*f.outputs.first().thumbnail).size(), QSize(64, 36));
}

void tst_VideoThumbnailer::readThatGivesNothingKeepsTheSize()
{
    // Not a video, or unreadable: the decoder gives neither a picture nor a duration.
    Fixture f;
    f.generate(f.file(u"nota.mp4"_s, 20));
    // No duration and a null image: only the byte count is answered.
    f.frames.answer({std::nullopt, QImage()});
    QCOMPARE(f.outputs, (QList<VideoThumbnailOutput> {{std::nullopt, std::nullopt, 20}}));
    // A duration that is not a playing time is dropped.
    f.generate(f.file(u"estranho.mp4"_s, 30));
    // A negative duration and an infinite one are both dropped; mid(1) skips the first answer
    // already checked.
    f.frames.answer({-1.0, QImage()});
    f.generate(f.file(u"infinito.mp4"_s, 40));
    f.frames.answer({std::numeric_limits<double>::infinity(), QImage()});
    QCOMPARE(f.outputs.mid(1),
        (QList<VideoThumbnailOutput> {{std::nullopt, std::nullopt, 30}, {std::nullopt, std::nullopt, 40}}));
}

void tst_VideoThumbnailer::slowReadGivesTheSizeAfterThreeSeconds()
{
    Fixture f;
    f.generate(f.file(u"lento.mov"_s, 512));
    // At 2.99 s nothing has come; the extra 0.01 s reaches three seconds and the size alone is
    // answered.
    f.queue.advance(2.99);
    QCOMPARE(f.outputs, QList<VideoThumbnailOutput>());
    f.queue.advance(0.01);
    QCOMPARE(f.outputs, (QList<VideoThumbnailOutput> {{std::nullopt, std::nullopt, 512}}));
    // The read was called off, so a late answer cannot come.
    QCOMPARE(f.frames.cancelled, QList<quint64> {1});
    QCOMPARE(f.frames.pendingCount(), 0);
}

void tst_VideoThumbnailer::endedThumbnailerAnswersNothing()
{
    Fixture f;
    f.generate(f.file(u"a.mov"_s, 1));
    f.generate(f.file(u"b.mov"_s, 2));
    // Destroying the thumbnailer cancels both reads in the order they were issued; advancing past
    // the timeouts then answers nothing, so their timers went with it.
    f.thumbnailer.reset();
    QCOMPARE(f.frames.cancelled, (QList<quint64> {1, 2}));
    f.queue.advance(5);
    QCOMPARE(f.outputs, QList<VideoThumbnailOutput>());
}

QTEST_MAIN(tst_VideoThumbnailer)
#include "tst_VideoThumbnailer.moc"
