/*
 * Loads and plays focus sounds through AudioOutput and rings the end bell. play tears down any old
 * stream and starts either a WAV loop read wholly into memory or a generated noise, falling back
 * to a catalog noise on failure. Volume changes go through a VolumeRamp, advanced by a
 * self-rescheduling timer on the main queue that measures elapsed clock uptime. stop can fade to
 * zero and tear down once the ramp goes idle. An output change or a stopped stream restarts the
 * current sound.
 */
#include "app/Pomodoro/FocusSoundPlayer.hpp"

#include "core/Diagnostics/DiagnosticsLog.hpp"
#include "core/Pomodoro/WaveFile.hpp"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <new>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
const QString soundsCategory = u"sons"_s;
// Levels at or below this count as silent, so stop skips the fade.
constexpr double audibleLevel = 0.001;
// The lowest level the end bell plays at, whatever volume is asked.
constexpr double quietestBell = 0.3;
// Frames converted per read while a loop is loaded.
constexpr qint64 framesPerRead = 65536;

QString cannotOpen(const QString &why)
{
    return u"não consegui abrir o arquivo ("_s + why + u")."_s;
}

// Maps open and read errors to a user text; other errors are told apart only by whether the file
// exists.
QString fileError(const QFile &file)
{
    switch (file.error()) {
    case QFileDevice::PermissionsError:
        return u"sem permissão de leitura"_s;
    case QFileDevice::ReadError:
        return u"erro de leitura"_s;
    default:
        break;
    }
    return file.exists() ? u"o arquivo não abre"_s : u"o arquivo não existe"_s;
}
} // namespace

FocusSoundPlayer::FocusSoundPlayer(
    AudioOutput &output, MainQueue &queue, const Clock &clock, QString resourceRoot, QObject *parent)
    : QObject(parent)
    , m_output(output)
    , m_queue(queue)
    , m_clock(clock)
    , m_resourceRoot(std::move(resourceRoot))
{
}

QString FocusSoundPlayer::defaultResourceRoot()
{
    return u":/qt/qml/Orvi/Pomodoro/resources"_s;
}

std::optional<QUrl> FocusSoundPlayer::resourceURL(
    const QString &name, const QString &ext, const QString &root)
{
    const QString file = name + u'.' + ext;
    // The top level is tried first, then Sounds/. For example, name rain, ext wav and root R try
    // R/rain.wav, then R/Sounds/rain.wav.
    for (const QString &path : {root + u'/' + file, root + u"/Sounds/"_s + file}) {
        if (!QFileInfo(path).isFile())
            continue;
        // Qt's resources are ":/…" paths and "qrc:/…" addresses.
        return path.startsWith(u':') ? QUrl(u"qrc"_s + path) : QUrl::fromLocalFile(path);
    }
    return std::nullopt;
}

std::optional<AudioBuffer> FocusSoundPlayer::loadBuffer(
    const QUrl &url, const std::function<void(const QString &)> &failure)
{
    // A qrc URL is turned back into a ":/" resource path, the reverse of resourceURL; any other
    // URL is read as a local file.
    QFile file(url.scheme() == u"qrc"_s ? u':' + url.path() : url.toLocalFile());
    if (!file.open(QIODevice::ReadOnly)) {
        failure(cannotOpen(fileError(file)));
        return std::nullopt;
    }
    const auto layout = WaveFile::layout(
        [&file](qint64 offset, qint64 size) { return file.seek(offset) ? file.read(size) : QByteArray(); });
    if (!layout) {
        failure(cannotOpen(layout.error()));
        return std::nullopt;
    }
    // Checked before the count sizes anything.
    const qint64 frames = layout->frameCount();
    if (frames < 1 || frames > maxLoopFrames) {
        failure(u"arquivo vazio ou grande demais."_s);
        return std::nullopt;
    }
    AudioBuffer buffer;
    buffer.sampleRate = layout->format.sampleRate;
    try {
        // Interleaved stereo, so 44100 frames need 88200 samples. A bad_alloc becomes a user
        // message instead of leaving the function.
        buffer.samples.resize(size_t(frames) * AudioBuffer::channels);
    } catch (const std::bad_alloc &) {
        failure(u"sem memória para abrir o arquivo."_s);
        return std::nullopt;
    }
    const qint64 frameBytes = layout->format.bytesPerFrame();
    if (!file.seek(layout->dataOffset)) {
        failure(cannotOpen(fileError(file)));
        return std::nullopt;
    }
    // Reads at most framesPerRead frames at a time and converts each chunk straight into its place
    // in the buffer. For example, 100000 frames take two reads: 65536, then 34464.
    for (qint64 done = 0; done < frames;) {
        const qint64 wanted = std::min(framesPerRead, frames - done);
        const QByteArray bytes = file.read(wanted * frameBytes);
        // A short read fails the whole load. It reports the file error if one is set; otherwise
        // the file is shorter than its data chunk claims.
        if (bytes.size() != wanted * frameBytes) {
            failure(
                cannotOpen(file.error() != QFileDevice::NoError ? fileError(file)
                                                                : u"o arquivo termina antes dos dados"_s));
            return std::nullopt;
        }
        WaveFile::toStereoFloat(layout->format, bytes, buffer.samples.data() + done * AudioBuffer::channels);
        done += wanted;
    }
    return buffer;
}

FocusSoundPlayer::~FocusSoundPlayer()
{
    // The pending fade step captures this object, so it is cancelled before the object goes.
    m_fadeTimer.cancel();
    if (m_streaming)
        m_output.stop();
}

void FocusSoundPlayer::setPlayingName(std::optional<QString> name)
{
    if (name == m_playingName)
        return;
    m_playingName = std::move(name);
    Q_EMIT playingNameChanged();
}

void FocusSoundPlayer::setNotice(const QString &notice)
{
    if (notice == m_notice)
        return;
    m_notice = notice;
    Q_EMIT noticeChanged();
}

void FocusSoundPlayer::clearNotice()
{
    setNotice(QString());
}

void FocusSoundPlayer::play(const FocusSound &sound, double volume)
{
    // NaN becomes silence, and every other value is clamped to 0..1.
    m_volume = std::isnan(volume) ? 0 : std::clamp(volume, 0.0, 1.0);
    // When the same sound is already streaming, only its ramp moves to the new volume, and any
    // stop-after-fade is dropped.
    if (m_currentSoundID == sound.id && m_streaming) {
        m_stopAfterFade = false;
        m_ramp.fade(m_volume, fadeInSeconds);
        startFadeTimer();
        return;
    }
    // A different sound, or one no longer streaming, starts from scratch.
    teardown();
    setNotice(QString());
    m_lastFailure.clear();
    const auto started = start(sound);
    if (started)
        return;
    m_lastFailure = started.error();
    const FocusSound substitute = FocusSoundCatalog::fallbackNoise(sound);
    // The substitute must differ from the sound and be a generated noise, so a failed file never
    // falls back to another file. If the substitute also fails, the notice names only the first
    // failure.
    if (substitute.id != sound.id && !substitute.isFile() && start(substitute)) {
        setNotice(u"Som indisponível ("_s + sound.name + u"): "_s + m_lastFailure + u" Tocando "_s
            + substitute.name + u" no lugar."_s);
        return;
    }
    setNotice(u"Som indisponível ("_s + sound.name + u"): "_s + m_lastFailure);
    OrviLog::shared().error(soundsCategory, u"falha ao tocar "_s + sound.id + u": "_s + m_lastFailure);
}

std::expected<void, QString> FocusSoundPlayer::start(const FocusSound &sound)
{
    std::expected<void, QString> started;
    if (sound.isFile()) {
        const auto url = resourceURL(sound.source.name, sound.source.ext, m_resourceRoot);
        if (!url)
            return std::unexpected(
                u"arquivo "_s + sound.source.name + u"."_s + sound.source.ext + u" não está no app."_s);
        QString reason;
        auto buffer = loadBuffer(*url, [&reason](const QString &why) { reason = why; });
        if (!buffer)
            return std::unexpected(reason);
        started = m_output.startLoop(std::make_shared<const AudioBuffer>(std::move(*buffer)));
    } else {
        started = m_output.startNoise(sound.source.noise);
    }
    if (!started)
        return started;
    m_streaming = true;
    // The stream starts silent and fades in to m_volume over fadeInSeconds.
    m_output.setLevel(0);
    m_ramp = VolumeRamp(0);
    m_currentSoundID = sound.id;
    setPlayingName(sound.name);
    m_stopAfterFade = false;
    m_ramp.fade(m_volume, fadeInSeconds);
    startFadeTimer();
    // A new observer is made on each start; teardown resets it.
    m_outputObserver = m_output.onOutputChanged([this] { outputChanged(); });
    OrviLog::shared().log(soundsCategory, u"tocando "_s + sound.id);
    return {};
}

void FocusSoundPlayer::teardown()
{
    m_fadeTimer.cancel();
    m_fadeTimer = {};
    m_outputObserver.reset();
    if (m_streaming)
        m_output.stop();
    m_streaming = false;
    m_currentSoundID.reset();
    setPlayingName(std::nullopt);
    m_stopAfterFade = false;
    m_ramp = VolumeRamp(0);
}

void FocusSoundPlayer::stop(bool fade)
{
    if (!m_streaming) {
        setPlayingName(std::nullopt);
        return;
    }
    // A fade-out runs only when something is audible. m_stopAfterFade makes fadeStep tear down
    // once the ramp reaches 0.
    if (fade && m_ramp.current > audibleLevel) {
        m_stopAfterFade = true;
        m_ramp.fade(0, fadeOutSeconds);
        startFadeTimer();
        return;
    }
    teardown();
}

void FocusSoundPlayer::startFadeTimer()
{
    // A live timer already reschedules itself, so a second one is not started; m_lastTick is reset
    // only for a new timer.
    if (m_fadeTimer.isValid() && !m_fadeTimer.isCancelled())
        return;
    m_lastTick = m_clock.uptime();
    m_fadeTimer = m_queue.after(fadeStepSeconds, [this] { fadeStep(); });
}

void FocusSoundPlayer::fadeStep()
{
    const double now = m_clock.uptime();
    // The ramp advances by the real elapsed uptime rather than fadeStepSeconds, so a late step
    // catches up with real time.
    const double elapsed = now - m_lastTick;
    m_lastTick = now;
    m_output.setLevel(m_ramp.advance(elapsed));
    if (!m_ramp.isIdle()) {
        m_fadeTimer = m_queue.after(fadeStepSeconds, [this] { fadeStep(); });
        return;
    }
    // With the ramp idle no more steps are scheduled, and a pending stop now ends the stream.
    m_fadeTimer = {};
    if (m_stopAfterFade)
        teardown();
}

void FocusSoundPlayer::outputChanged()
{
    // Nothing happens when no sound is set or a stop fade is running, so the stop can finish
    // instead of restarting.
    if (!m_currentSoundID || m_stopAfterFade)
        return;
    const auto sound = FocusSoundCatalog::sound(m_currentSoundID);
    if (!sound)
        return;
    OrviLog::shared().log(soundsCategory, u"saída de áudio mudou; recomeçando o som"_s);
    teardown();
    play(*sound, m_volume);
}

void FocusSoundPlayer::restartIfNeeded()
{
    // Acts only when the player still counts itself as streaming but the output no longer runs.
    if (!m_currentSoundID || !m_streaming || m_output.isRunning())
        return;
    const auto sound = FocusSoundCatalog::sound(m_currentSoundID);
    if (!sound)
        return;
    teardown();
    play(*sound, m_volume);
}

QString FocusSoundPlayer::diagnosticText() const
{
    // Shows the sound's id, not its name, with "?" when a name is set without an id.
    QString text = m_playingName ? u"tocando "_s + m_currentSoundID.value_or(u"?"_s) : u"parado"_s;
    if (!m_lastFailure.isEmpty())
        text += u"; última falha: "_s + m_lastFailure;
    return text;
}

EndBellPlayer::EndBellPlayer(AudioOutput &output)
    : m_output(output)
{
}

void EndBellPlayer::play(double volume)
{
    // NaN rings at the quietest level; for example, 0.1 rings at 0.3 and 2 rings at 1.0.
    const double level = std::isnan(volume) ? quietestBell : std::clamp(volume, quietestBell, 1.0);
    // A bell failure is only logged, since play returns nothing.
    if (const auto rung = m_output.ringBell(level); !rung)
        OrviLog::shared().error(soundsCategory, u"sino não tocou: "_s + rung.error());
}

} // namespace orvi
