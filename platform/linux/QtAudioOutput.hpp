#pragma once

// Focus sounds through Qt Multimedia: the noise is pulled by a QAudioSink from a generator sample by
// sample, and the end bell is a short chime of our own, synthesized once and pushed to a second sink.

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

class QtAudioOutput final : public QObject, public AudioOutput {
    Q_OBJECT
public:
    explicit QtAudioOutput(QObject *parent = nullptr);
    ~QtAudioOutput() override;

    std::expected<void, QString> startNoise(NoiseKind kind) override;
    void setLevel(double level) override;
    void stop() override;
    bool isRunning() const override;
    std::expected<void, QString> ringBell(double volume) override;

    static QAudioFormat streamFormat();
    // The chime, as interleaved stereo float frames in streamFormat().
    static QByteArray bellSamples();

private:
    QMediaDevices m_devices;
    std::unique_ptr<QAudioSink> m_sink;
    std::unique_ptr<NoiseDevice> m_noise;
    std::unique_ptr<QAudioSink> m_bellSink;
    QBuffer m_bell;
};

} // namespace orvi
