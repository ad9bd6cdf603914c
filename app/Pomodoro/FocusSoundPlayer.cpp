#include "app/Pomodoro/FocusSoundPlayer.hpp"

#include "core/Diagnostics/DiagnosticsLog.hpp"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
const QString category = u"sons"_s;
constexpr double audibleLevel = 0.001;
constexpr double quietestBell = 0.3;
} // namespace

FocusSoundPlayer::FocusSoundPlayer(AudioOutput &output, MainQueue &queue, const Clock &clock, QObject *parent)
    : QObject(parent)
    , m_output(output)
    , m_queue(queue)
    , m_clock(clock)
{
}

FocusSoundPlayer::~FocusSoundPlayer()
{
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
    m_volume = std::isnan(volume) ? 0 : std::clamp(volume, 0.0, 1.0);
    if (m_currentSoundID == sound.id && m_streaming) {
        m_stopAfterFade = false;
        m_ramp.fade(m_volume, fadeInSeconds);
        startFadeTimer();
        return;
    }
    teardown();
    setNotice(QString());
    m_lastFailure.clear();
    const auto started = start(sound);
    if (started)
        return;
    m_lastFailure = started.error();
    const FocusSound substitute = FocusSoundCatalog::fallbackNoise(sound);
    if (substitute.id != sound.id && !substitute.isFile() && start(substitute)) {
        setNotice(u"Som indisponível ("_s + sound.name + u"): "_s + m_lastFailure + u" Tocando "_s
            + substitute.name + u" no lugar."_s);
        return;
    }
    setNotice(u"Som indisponível ("_s + sound.name + u"): "_s + m_lastFailure);
    OrviLog::shared().error(category, u"falha ao tocar "_s + sound.id + u": "_s + m_lastFailure);
}

std::expected<void, QString> FocusSoundPlayer::start(const FocusSound &sound)
{
    // Orvi ships no recorded loops; the generated noise stands in for them.
    if (sound.isFile())
        return std::unexpected(
            u"arquivo "_s + sound.source.name + u"."_s + sound.source.ext + u" não está no app."_s);
    const auto started = m_output.startNoise(sound.source.noise);
    if (!started)
        return started;
    m_streaming = true;
    m_output.setLevel(0);
    m_ramp = VolumeRamp(0);
    m_currentSoundID = sound.id;
    setPlayingName(sound.name);
    m_stopAfterFade = false;
    m_ramp.fade(m_volume, fadeInSeconds);
    startFadeTimer();
    m_outputObserver = m_output.onOutputChanged([this] { outputChanged(); });
    OrviLog::shared().log(category, u"tocando "_s + sound.id);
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
    if (m_fadeTimer.isValid() && !m_fadeTimer.isCancelled())
        return;
    m_lastTick = m_clock.uptime();
    m_fadeTimer = m_queue.after(fadeStepSeconds, [this] { fadeStep(); });
}

void FocusSoundPlayer::fadeStep()
{
    const double now = m_clock.uptime();
    const double elapsed = now - m_lastTick;
    m_lastTick = now;
    m_output.setLevel(m_ramp.advance(elapsed));
    if (!m_ramp.isIdle()) {
        m_fadeTimer = m_queue.after(fadeStepSeconds, [this] { fadeStep(); });
        return;
    }
    m_fadeTimer = {};
    if (m_stopAfterFade)
        teardown();
}

void FocusSoundPlayer::outputChanged()
{
    if (!m_currentSoundID || m_stopAfterFade)
        return;
    const auto sound = FocusSoundCatalog::sound(m_currentSoundID);
    if (!sound)
        return;
    OrviLog::shared().log(category, u"saída de áudio mudou; recomeçando o som"_s);
    teardown();
    play(*sound, m_volume);
}

void FocusSoundPlayer::restartIfNeeded()
{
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
    const double level = std::isnan(volume) ? quietestBell : std::clamp(volume, quietestBell, 1.0);
    if (const auto rung = m_output.ringBell(level); !rung)
        OrviLog::shared().error(category, u"sino não tocou: "_s + rung.error());
}

} // namespace orvi
