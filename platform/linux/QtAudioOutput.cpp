/*
 * Plays focus sounds through Qt Multimedia. A noise or a looped recording is pulled by one
 * QAudioSink from a read-only sequential device. The bell has a second sink of its own, so a chime
 * can ring over a running stream. startStream ends any previous stream, checks the default output
 * against the format, and keeps the new sink only if it starts cleanly and silent, leaving
 * setLevel to make it audible.
 */
#include "platform/linux/QtAudioOutput.hpp"

#include <QAudioDevice>
#include <QAudioSink>
#include <cmath>
#include <cstring>
#include <numbers>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
constexpr int sampleRate = QtAudioOutput::generatedRate;
constexpr int channels = 2;
// A frame holds one float per channel: 2 × 4 = 8 bytes with 4-byte floats.
constexpr qint64 frameBytes = channels * qint64(sizeof(float));
// What a pull may ask for at most between two reads: a quarter second.
constexpr qint64 readAhead = sampleRate / 4 * frameBytes;

// Gives why playback cannot happen, or nothing when the default output exists and accepts the
// format.
std::optional<QString> missingDevice(const QAudioDevice &device, const QAudioFormat &format)
{
    if (device.isNull())
        return u"nenhuma saída de áudio neste computador."_s;
    if (!device.isFormatSupported(format))
        return u"formato de áudio indisponível."_s;
    return std::nullopt;
}

QString sinkError(QAudio::Error error)
{
    switch (error) {
    case QAudio::OpenError:
        return u"o áudio não iniciou (a saída não abriu)."_s;
    case QAudio::IOError:
        return u"o áudio não iniciou (erro de leitura)."_s;
    // An underrun or no error is not a failure here; the empty text stands for a healthy sink.
    case QAudio::UnderrunError:
    case QAudio::NoError:
        break;
    case QAudio::FatalError:
        return u"o áudio não iniciou (erro fatal)."_s;
    }
    return {};
}
} // namespace

NoiseDevice::NoiseDevice(NoiseKind kind, QObject *parent)
    : QIODevice(parent)
    , m_generator(kind, 0)
{
}

qint64 NoiseDevice::bytesAvailable() const
{
    // Reports a quarter second (44100 / 4 = 11025 frames × 8 = 88200 bytes) beyond what QIODevice
    // holds, since the generator never runs dry.
    return readAhead + QIODevice::bytesAvailable();
}

qint64 NoiseDevice::readData(char *data, qint64 maxSize)
{
    // Only whole frames are written: a maxSize of 20 gives 2 frames (16 bytes), and the last 4
    // bytes are left untouched.
    const qint64 frames = maxSize / frameBytes;
    auto *out = reinterpret_cast<float *>(data);
    for (qint64 i = 0; i < frames; ++i) {
        // The same mono sample goes to both channels.
        const float sample = m_generator.next() * gain;
        for (int c = 0; c < channels; ++c)
            *out++ = sample;
    }
    return frames * frameBytes;
}

LoopDevice::LoopDevice(std::shared_ptr<const AudioBuffer> buffer, QObject *parent)
    : QIODevice(parent)
    , m_buffer(std::move(buffer))
{
}

qint64 LoopDevice::bytesAvailable() const
{
    return readAhead + QIODevice::bytesAvailable();
}

qint64 LoopDevice::readData(char *data, qint64 maxSize)
{
    const qint64 total = m_buffer->frameCount();
    // An empty buffer yields no frames, so the modulo below never divides by zero.
    const qint64 frames = total > 0 ? maxSize / frameBytes : 0;
    const float *samples = m_buffer->samples.data();
    for (qint64 done = 0; done < frames;) {
        // Copies up to the buffer's end, then wraps. With 100 frames, m_nextFrame at 90 and 25
        // frames wanted, 10 frames come from the end and then 15 from frame 0, leaving m_nextFrame
        // at 15.
        const qint64 run = std::min(frames - done, total - m_nextFrame);
        std::memcpy(data + done * frameBytes, samples + m_nextFrame * channels, run * frameBytes);
        done += run;
        m_nextFrame = (m_nextFrame + run) % total;
    }
    return frames * frameBytes;
}

QtAudioOutput::QtAudioOutput(QObject *parent)
    : QObject(parent)
{
    // m_devices is kept only to hear output changes, each of which is passed on to
    // m_outputChanged.
    connect(&m_devices, &QMediaDevices::audioOutputsChanged, this, [this] { m_outputChanged.notify(); });
}

QtAudioOutput::~QtAudioOutput()
{
    // stop() ends only the stream, so the bell sink is stopped here as well.
    stop();
    if (m_bellSink)
        m_bellSink->stop();
}

QAudioFormat QtAudioOutput::streamFormat(int rate)
{
    QAudioFormat format;
    format.setSampleRate(rate);
    format.setChannelCount(channels);
    format.setSampleFormat(QAudioFormat::Float);
    return format;
}

std::expected<void, QString> QtAudioOutput::startNoise(NoiseKind kind)
{
    auto noise = std::make_unique<NoiseDevice>(kind);
    // Unbuffered: the sink gets whole frames straight from the generator.
    noise->open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    return startStream(std::move(noise), streamFormat(sampleRate));
}

std::expected<void, QString> QtAudioOutput::startLoop(std::shared_ptr<const AudioBuffer> buffer)
{
    // The rate is read before the buffer pointer is moved into the device.
    const int rate = buffer->sampleRate;
    auto loop = std::make_unique<LoopDevice>(std::move(buffer));
    loop->open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    return startStream(std::move(loop), streamFormat(rate));
}

std::expected<void, QString> QtAudioOutput::startStream(
    std::unique_ptr<QIODevice> source, const QAudioFormat &format)
{
    // Any previous stream ends first, so one noise or loop plays at a time.
    stop();
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (const auto reason = missingDevice(device, format))
        return std::unexpected(*reason);
    m_source = std::move(source);
    m_sink = std::make_unique<QAudioSink>(device, format);
    // Starts silent; the audible volume comes with a later setLevel.
    m_sink->setVolume(0);
    // Pull mode: the sink reads from m_source, which is held alongside it and released after it in
    // stop().
    m_sink->start(m_source.get());
    const QString reason = sinkError(m_sink->error());
    // A sink that is already stopped with no error text still counts as a failure, and gets a
    // message of its own.
    if (!reason.isEmpty() || m_sink->state() == QAudio::StoppedState) {
        stop();
        return std::unexpected(reason.isEmpty() ? u"o áudio não iniciou (a saída recusou o som)."_s : reason);
    }
    return {};
}

void QtAudioOutput::setLevel(double level)
{
    // Levels outside 0..1 are clamped; with no stream running, nothing happens.
    if (m_sink)
        m_sink->setVolume(std::clamp(level, 0.0, 1.0));
}

void QtAudioOutput::stop()
{
    if (m_sink)
        m_sink->stop();
    m_sink.reset();
    m_source.reset();
}

bool QtAudioOutput::isRunning() const
{
    // A sink in error counts as not running, even before its state reaches stopped.
    return m_sink && m_sink->state() != QAudio::StoppedState && sinkError(m_sink->error()).isEmpty();
}

QByteArray QtAudioOutput::bellSamples()
{
    // A struck bell: a fundamental with two fading overtones, about a second and a half long.
    constexpr double seconds = 1.5;
    constexpr double fundamental = 880;
    // 1.5 × 44100 = 66150 frames, that is 529200 bytes.
    const int frames = int(sampleRate * seconds);
    QByteArray bytes(frames * frameBytes, Qt::Uninitialized);
    auto *out = reinterpret_cast<float *>(bytes.data());
    for (int i = 0; i < frames; ++i) {
        const double t = double(i) / sampleRate;
        // Partials at 880 Hz, 2.76× and 5.4× have falling weights and faster decays, so the higher
        // ones fade first.
        const double tone = std::sin(2 * std::numbers::pi * fundamental * t) * std::exp(-3 * t)
            + 0.5 * std::sin(2 * std::numbers::pi * fundamental * 2.76 * t) * std::exp(-5 * t)
            + 0.25 * std::sin(2 * std::numbers::pi * fundamental * 5.4 * t) * std::exp(-8 * t);
        // Scaling by 0.4 keeps the largest possible sum, 1 + 0.5 + 0.25 = 1.75, at 0.7, below full
        // scale.
        const auto sample = float(0.4 * tone);
        for (int c = 0; c < channels; ++c)
            *out++ = sample;
    }
    return bytes;
}

std::expected<void, QString> QtAudioOutput::ringBell(double volume)
{
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    const QAudioFormat format = streamFormat(sampleRate);
    if (const auto reason = missingDevice(device, format))
        return std::unexpected(*reason);
    // A new ring cuts off a chime still playing; closing and reopening m_bell then restarts it
    // from the first byte.
    if (m_bellSink)
        m_bellSink->stop();
    m_bell.close();
    // The chime is synthesized on the first ring only and then kept in m_bell.
    if (m_bell.data().isEmpty())
        m_bell.setData(bellSamples());
    m_bell.open(QIODevice::ReadOnly);
    m_bellSink = std::make_unique<QAudioSink>(device, format);
    m_bellSink->setVolume(std::clamp(volume, 0.0, 1.0));
    m_bellSink->start(&m_bell);
    const QString reason = sinkError(m_bellSink->error());
    if (!reason.isEmpty())
        return std::unexpected(reason);
    return {};
}

} // namespace orvi

#include "moc_QtAudioOutput.cpp"
