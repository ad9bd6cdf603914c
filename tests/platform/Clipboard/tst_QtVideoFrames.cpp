#include "platform/linux/PluginVideoFrames.hpp"

#include <QFile>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {
// Two seconds of a solid blue picture (RGB 0x20 0x60 0xC0), 640 × 360, VP8 in WebM.
const QString blueClip = QStringLiteral(ORVI_TEST_DATA) + u"/video/blue-640x360-2s.webm"_s;
// The reader library as built, loaded the way the program loads it.
const QString readerLibrary = QStringLiteral(ORVI_VIDEO_FRAMES_LIBRARY);

// Reads the file on the real decoder and waits for its answer.
std::optional<VideoProbe> readOnce(PluginVideoFrames &frames, const QString &path)
{
    std::optional<VideoProbe> answer;
    int answers = 0;
    frames.read(path, [&](const VideoProbe &probe) {
        answer = probe;
        ++answers;
    });
    if (!QTest::qWaitFor([&] { return answers > 0; }, 10'000))
        return std::nullopt;
    // A late signal of the stopped player must not answer twice.
    QTest::qWait(200);
    return answers == 1 ? answer : std::nullopt;
}
} // namespace

class tst_QtVideoFrames : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsTheFirstPictureAndTheDuration();
    void unreadableFilesGiveAnEmptyProbe_data();
    void unreadableFilesGiveAnEmptyProbe();
    void cancelledReadNeverAnswers();
    void withoutTheLibraryEveryReadIsEmpty();
    void withoutTheLibraryACancelledReadNeverAnswers();
};

void tst_QtVideoFrames::readsTheFirstPictureAndTheDuration()
{
    PluginVideoFrames frames(readerLibrary);
    const std::optional<VideoProbe> probe = readOnce(frames, blueClip);
    QVERIFY(probe);
    QVERIFY(frames.available());
    QCOMPARE(probe->firstFrame.size(), QSize(640, 360));
    const QColor centre = probe->firstFrame.pixelColor(320, 180);
    // Through YUV and back the colour moves by a few steps.
    QVERIFY2(std::abs(centre.red() - 0x20) <= 8 && std::abs(centre.green() - 0x60) <= 8
            && std::abs(centre.blue() - 0xC0) <= 8,
        qPrintable(centre.name()));
    QVERIFY(probe->durationSeconds);
    QCOMPARE(qRound(*probe->durationSeconds * 10), 20);
}

void tst_QtVideoFrames::unreadableFilesGiveAnEmptyProbe_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("exists");
    QTest::newRow("text named like a video") << u"nota.mp4"_s << "isto não é um vídeo\n"_ba << true;
    QTest::newRow("cut short") << u"cortado.webm"_s << "\x1a\x45\xdf\xa3\x9f\x42\x86\x81"_ba << true;
    QTest::newRow("missing") << u"sumiu.mov"_s << QByteArray() << false;
}

void tst_QtVideoFrames::unreadableFilesGiveAnEmptyProbe()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, exists);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    if (exists) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    PluginVideoFrames frames(readerLibrary);
    const std::optional<VideoProbe> probe = readOnce(frames, path);
    QVERIFY(probe);
    QVERIFY(probe->firstFrame.isNull());
    QCOMPARE(probe->durationSeconds, std::optional<double>());
}

void tst_QtVideoFrames::cancelledReadNeverAnswers()
{
    PluginVideoFrames frames(readerLibrary);
    int answers = 0;
    const quint64 first = frames.read(blueClip, [&](const VideoProbe &) { ++answers; });
    frames.cancel(first);
    // A second read of the same file answers; the cancelled one stays silent.
    const std::optional<VideoProbe> second = readOnce(frames, blueClip);
    QVERIFY(second);
    QCOMPARE(second->firstFrame.size(), QSize(640, 360));
    QCOMPARE(answers, 0);
}

void tst_QtVideoFrames::withoutTheLibraryEveryReadIsEmpty()
{
    QTemporaryDir dir;
    PluginVideoFrames frames(dir.filePath(u"orvi-videoframes.so"_s));
    const std::optional<VideoProbe> probe = readOnce(frames, blueClip);
    QVERIFY(probe);
    QVERIFY(!frames.available());
    QVERIFY(probe->firstFrame.isNull());
    QCOMPARE(probe->durationSeconds, std::optional<double>());
}

void tst_QtVideoFrames::withoutTheLibraryACancelledReadNeverAnswers()
{
    QTemporaryDir dir;
    PluginVideoFrames frames(dir.filePath(u"orvi-videoframes.so"_s));
    int answers = 0;
    const quint64 first = frames.read(blueClip, [&](const VideoProbe &) { ++answers; });
    frames.cancel(first);
    const std::optional<VideoProbe> second = readOnce(frames, blueClip);
    QVERIFY(second);
    QCOMPARE(answers, 0);
}

QTEST_MAIN(tst_QtVideoFrames)
#include "tst_QtVideoFrames.moc"
