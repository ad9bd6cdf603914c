#pragma once

// Focus sounds through Qt Multimedia: the noise is pulled by a QAudioSink from a generator sample by
// sample, a recording is pulled from memory round and round, and the end bell is a short chime of our
// own, synthesized once and pushed to a second sink.

#include "core/Pomodoro/NoiseGenerator.hpp"
#include "platform/AudioOutput.hpp"

#include <QAudioFormat>
#include <QBuffer>
#include <QIODevice>
#include <QMediaDevices>
#include <QObject>
#include <memory>

class QAudioSink;

namespace orvi {

// Endless interleaved stereo float frames from one generator.
class NoiseDevice final : public QIODevice {
    Q_OBJECT
public:
    // Noise is played well below full scale.
    static constexpr float gain = 0.35f;

    explicit NoiseDevice(NoiseKind kind, QObject *parent = nullptr);
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    NoiseGenerator m_generator;
};

// A recording's interleaved stereo float frames without end: after the last frame comes the first.
class LoopDevice final : public QIODevice {
    Q_OBJECT
public:
    // The buffer holds at least one frame.
    explicit LoopDevice(std::shared_ptr<const AudioBuffer> buffer, QObject *parent = nullptr);
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    std::shared_ptr<const AudioBuffer> m_buffer;
    qint64 m_nextFrame = 0;
};

class QtAudioOutput final : public QObject, public AudioOutput {
    Q_OBJECT
public:
    explicit QtAudioOutput(QObject *parent = nullptr);
    ~QtAudioOutput() override;

    std::expected<void, QString> startNoise(NoiseKind kind) override;
    std::expected<void, QString> startLoop(std::shared_ptr<const AudioBuffer> buffer) override;
    void setLevel(double level) override;
    void stop() override;
    bool isRunning() const override;
    std::expected<void, QString> ringBell(double volume) override;

    // The noise and the chime are generated at this rate; a recording plays at its own.
    static constexpr int generatedRate = 44100;
    // Interleaved stereo floats at that rate.
    static QAudioFormat streamFormat(int sampleRate);
    // The chime, as interleaved stereo float frames at the generated rate.
    static QByteArray bellSamples();

private:
    std::expected<void, QString> startStream(std::unique_ptr<QIODevice> source, const QAudioFormat &format);

    QMediaDevices m_devices;
    std::unique_ptr<QAudioSink> m_sink;
    std::unique_ptr<QIODevice> m_source;
    std::unique_ptr<QAudioSink> m_bellSink;
    QBuffer m_bell;
};

} // namespace orvi
