/*
 * Checks the Linux audio adapter's parts. It reads the noise and loop devices as unbuffered
 * QIODevices that yield interleaved two-channel float frames. It measures the bell's ready-made
 * samples. It then starts and stops playback when a default output exists, and otherwise checks
 * the error each start returns.
 */
#include "platform/linux/QtAudioOutput.hpp"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QTest>
#include <array>

using namespace orvi;
using namespace Qt::StringLiterals;

class tst_QtAudioOutput : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void noiseFramesCarryOneSampleOnBothChannels();
    void bellIsAShortFadingChime();
    void loopStartsOverAfterItsLastFrame();
    void playsNoiseOrReportsTheMissingOutput();
};

void tst_QtAudioOutput::noiseFramesCarryOneSampleOnBothChannels()
{
    NoiseDevice device(NoiseKind::white);
    QVERIFY(device.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
    std::array<float, 5> frames {};
    // Asked for two and a half frames, it gives two whole ones.
    const qint64 read = device.read(reinterpret_cast<char *>(frames.data()), 20);
    QCOMPARE(read, 16);
    // Both channels of a frame carry the same sample. The exact values pin the sequence that a
    // fresh device gives.
    QCOMPARE(frames[0], -0.313046366f);
    QCOMPARE(frames[1], -0.313046366f);
    QCOMPARE(frames[2], -0.118215799f);
    QCOMPARE(frames[3], -0.118215799f);
    QCOMPARE(frames[4], 0.0f);
}

void tst_QtAudioOutput::loopStartsOverAfterItsLastFrame()
{
    auto buffer = std::make_shared<AudioBuffer>();
    buffer->sampleRate = 48000;
    buffer->samples = {0.1f, -0.1f, 0.2f, -0.2f, 0.3f, -0.3f};
    LoopDevice device(buffer);
    QVERIFY(device.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
    std::array<float, 10> frames {};
    // Five frames from three, then two more: on from where the last read stopped.
    QCOMPARE(device.read(reinterpret_cast<char *>(frames.data()), 44), 40);
    QCOMPARE(
        frames, (std::array<float, 10> {0.1f, -0.1f, 0.2f, -0.2f, 0.3f, -0.3f, 0.1f, -0.1f, 0.2f, -0.2f}));
    // 16 bytes are two frames. The first continues with the buffer's third frame (0.3), then the
    // loop wraps to its first frame (0.1).
    QCOMPARE(device.read(reinterpret_cast<char *>(frames.data()), 16), 16);
    QCOMPARE(frames[0], 0.3f);
    QCOMPARE(frames[2], 0.1f);
}

void tst_QtAudioOutput::bellIsAShortFadingChime()
{
    const QByteArray bytes = QtAudioOutput::bellSamples();
    // 66150 frames of two 4-byte floats each.
    QCOMPARE(bytes.size(), 66150 * 8);
    const auto *samples = reinterpret_cast<const float *>(bytes.constData());
    float loudestStart = 0;
    float loudestEnd = 0;
    // Compares the first 4410 frames (8820 floats) with the last 4410. Those are counted back from
    // bytes.size() / 4 - 1, the index of the last float.
    for (int i = 0; i < 4410 * 2; ++i) {
        loudestStart = std::max(loudestStart, std::abs(samples[i]));
        loudestEnd = std::max(loudestEnd, std::abs(samples[bytes.size() / 4 - 1 - i]));
    }
    QVERIFY(loudestStart > 0.3f);
    QVERIFY(loudestStart <= 1.0f);
    QVERIFY(loudestEnd < 0.01f);
}

void tst_QtAudioOutput::playsNoiseOrReportsTheMissingOutput()
{
    QtAudioOutput output;
    const auto started = output.startNoise(NoiseKind::pink);
    // Noise is started before the check, so the same call is tested for both outcomes: the error
    // text when there is no default output, and success otherwise.
    if (QMediaDevices::defaultAudioOutput().isNull()) {
        QCOMPARE(started, std::unexpected(u"nenhuma saída de áudio neste computador."_s));
        QVERIFY(!output.isRunning());
        QCOMPARE(output.ringBell(0.5), std::unexpected(u"nenhuma saída de áudio neste computador."_s));
        QSKIP("this machine has no audio output: the missing output was reported, no noise was played");
    }
    QVERIFY2(started.has_value(), qPrintable(started ? QString() : started.error()));
    output.setLevel(0.01);
    QVERIFY(output.isRunning());
    auto loop = std::make_shared<AudioBuffer>();
    loop->sampleRate = 44100;
    // Two seconds of silence at 44100 Hz, two floats per frame. Switching to the loop must leave
    // the output running.
    loop->samples.assign(44100 * 2, 0.0f);
    const auto looping = output.startLoop(loop);
    QVERIFY2(looping.has_value(), qPrintable(looping ? QString() : looping.error()));
    QVERIFY(output.isRunning());
    output.stop();
    QVERIFY(!output.isRunning());
}

QTEST_GUILESS_MAIN(tst_QtAudioOutput)
#include "tst_QtAudioOutput.moc"
