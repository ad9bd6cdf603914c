/*
 * Implements the pomodoro engine. Public actions such as start, skip and tick go through two
 * private steps: begin() stamps an end date from the injected clock, and advance() moves to the
 * next phase and leaves the engine idle. remaining() reads the end date while running and the
 * stored remainder while paused. The owner must call tick() often, because nothing else notices
 * that a phase has ended. Settings are clamped both at construction and in apply().
 */
#include "core/Pomodoro/PomodoroEngine.hpp"

#include "core/Text/EnumTable.hpp"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
// Gives each run state the raw string that rawValue() returns.
constexpr auto runStateTable = enumTable<PomodoroRunState>({
    {PomodoroRunState::idle, u"idle"},
    {PomodoroRunState::running, u"running"},
    {PomodoroRunState::paused, u"paused"},
});

// Far beyond any phase (180 minutes), and its whole seconds fit a qint64 exactly.
constexpr double maxClockSeconds = 1e12;

// Pads only up to two characters: 5 becomes "05", while 123 stays "123".
QString twoDigits(qint64 value)
{
    return QString::number(value).rightJustified(2, u'0');
}
} // namespace

QString PomodoroRunStates::rawValue(PomodoroRunState state)
{
    return runStateTable.rawValue(state);
}

PomodoroEngine::PomodoroEngine(const PomodoroSettings &settings, Now now)
    : m_settings(settings.clamped())
    , m_now(std::move(now))
{
}

double PomodoroEngine::totalSeconds() const
{
    return m_settings.seconds(m_phase);
}

// When running, the time left is the distance from now to the end date, floored at zero once the
// end has passed. A running engine without an end date shows the full phase.
double PomodoroEngine::remaining() const
{
    switch (m_state) {
    case PomodoroRunState::idle:
        return totalSeconds();
    case PomodoroRunState::running:
        if (!m_endsAt)
            return totalSeconds();
        return std::max(0.0, double(m_now().msecsTo(*m_endsAt)) / 1000.0);
    case PomodoroRunState::paused:
        return m_pausedRemaining.value_or(totalSeconds());
    }
    return totalSeconds();
}

double PomodoroEngine::progress() const
{
    const double total = totalSeconds();
    // The test is written negatively so that a NaN total also gives 0. For a 1500 s phase with 600
    // s left, progress is 1 − 600/1500 = 0.6.
    if (!(total > 0))
        return 0;
    return std::clamp(1.0 - remaining() / total, 0.0, 1.0);
}

// Makes the same choice as advance(). With 4 cycles, focus index 4 leads to the long break and
// index 3 to a short one.
PomodoroPhase PomodoroEngine::upcomingPhase() const
{
    if (PomodoroPhases::isBreak(m_phase))
        return PomodoroPhase::focus;
    return m_focusIndex < m_settings.cyclesBeforeLongBreak ? PomodoroPhase::shortBreak
                                                           : PomodoroPhase::longBreak;
}

QString PomodoroEngine::counterText() const
{
    const QString i = QString::number(m_focusIndex);
    const QString n = QString::number(m_settings.cyclesBeforeLongBreak);
    switch (m_phase) {
    case PomodoroPhase::focus:
        return u"Foco "_s + i + u" de "_s + n;
    case PomodoroPhase::shortBreak:
        return u"Pausa curta (após o foco "_s + i + u" de "_s + n + u")"_s;
    case PomodoroPhase::longBreak:
        return u"Pausa longa (fim do ciclo de "_s + n + u")"_s;
    }
    return {};
}

std::optional<QString> PomodoroEngine::menuBarText() const
{
    if (m_state == PomodoroRunState::idle)
        return std::nullopt;
    // Gives something like "Foco 24:59" or "Pausa 04:59"; a paused engine adds a symbol at the
    // end.
    QString text = (m_phase == PomodoroPhase::focus ? u"Foco "_s : u"Pausa "_s) + clock();
    if (m_state == PomodoroRunState::paused)
        text += u" \u23F8"_s;
    return text;
}

void PomodoroEngine::begin(double seconds)
{
    // The end date is now plus the seconds rounded to milliseconds. Any paused remainder is
    // discarded.
    m_endsAt = m_now().addMSecs(qint64(std::llround(seconds * 1000)));
    m_pausedRemaining.reset();
    m_state = PomodoroRunState::running;
}

// Always leaves the engine idle. The focus index moves forward only after a short break and goes
// back to 1 after a long break. Only tick() passes true, so a skipped focus is never counted as
// completed.
void PomodoroEngine::advance(bool countsAsCompleted)
{
    m_endsAt.reset();
    m_pausedRemaining.reset();
    m_state = PomodoroRunState::idle;
    switch (m_phase) {
    case PomodoroPhase::focus:
        if (countsAsCompleted)
            ++m_completedFocusCount;
        m_phase = m_focusIndex < m_settings.cyclesBeforeLongBreak ? PomodoroPhase::shortBreak
                                                                  : PomodoroPhase::longBreak;
        break;
    case PomodoroPhase::shortBreak:
        ++m_focusIndex;
        m_phase = PomodoroPhase::focus;
        break;
    case PomodoroPhase::longBreak:
        m_focusIndex = 1;
        m_phase = PomodoroPhase::focus;
        break;
    }
}

void PomodoroEngine::start()
{
    if (m_state == PomodoroRunState::running)
        return;
    // Resumes a paused phase with the time it had left; from idle it starts the full phase.
    // Calling it while running does nothing.
    if (m_state == PomodoroRunState::paused && m_pausedRemaining)
        begin(*m_pausedRemaining);
    else
        begin(totalSeconds());
}

void PomodoroEngine::pause()
{
    if (m_state != PomodoroRunState::running)
        return;
    // The remainder is read before the end date is cleared, because remaining() uses the end date
    // while the engine is still running.
    m_pausedRemaining = remaining();
    m_endsAt.reset();
    m_state = PomodoroRunState::paused;
}

void PomodoroEngine::toggle()
{
    if (m_state == PomodoroRunState::running)
        pause();
    else
        start();
}

void PomodoroEngine::reset()
{
    m_phase = PomodoroPhase::focus;
    m_focusIndex = 1;
    m_state = PomodoroRunState::idle;
    m_endsAt.reset();
    m_pausedRemaining.reset();
}

void PomodoroEngine::skip()
{
    // The state is captured before advance(), because advance() always sets the engine to idle.
    const bool wasRunning = m_state == PomodoroRunState::running;
    advance(false);
    if (wasRunning)
        begin(totalSeconds());
}

void PomodoroEngine::apply(const PomodoroSettings &settings)
{
    m_settings = settings.clamped();
    // The focus index is pulled down to the new cycle count, so the counter never reads "Foco 5 de
    // 4". For example, index 4 with 3 cycles becomes 3, and that focus ends in the long break. A
    // running phase keeps its end date.
    if (m_settings.cyclesBeforeLongBreak < m_focusIndex)
        m_focusIndex = m_settings.cyclesBeforeLongBreak;
}

QList<PomodoroPhaseEnded> PomodoroEngine::tick()
{
    if (m_state != PomodoroRunState::running || !m_endsAt)
        return {};
    // Before the end date nothing happens. Once the clock reaches it, exactly one phase ends,
    // however late the tick is.
    if (m_now() < *m_endsAt)
        return {};
    const PomodoroPhase ended = m_phase;
    advance(true);
    const bool autoStart = m_settings.autoStartNext;
    // Time overdue (a sleep) is not taken from the next phase.
    if (autoStart)
        begin(totalSeconds());
    return {PomodoroPhaseEnded {ended, m_phase, autoStart}};
}

QString PomodoroEngine::clockText(double seconds)
{
    // NaN and negative values show as zero.
    if (std::isnan(seconds) || seconds < 0)
        seconds = 0;
    // Rounds up, so 0.2 s shows "00:01". Values are capped before conversion so the qint64 cannot
    // overflow; for example, 3725 s gives "1:02:05".
    const auto whole = qint64(std::ceil(std::min(seconds, maxClockSeconds)));
    const qint64 hours = whole / 3600;
    const qint64 minutes = (whole % 3600) / 60;
    const qint64 secs = whole % 60;
    if (hours == 0)
        return twoDigits(minutes) + u':' + twoDigits(secs);
    return QString::number(hours) + u':' + twoDigits(minutes) + u':' + twoDigits(secs);
}

PomodoroNotificationText::Text PomodoroNotificationText::make(
    PomodoroPhase ended, PomodoroPhase next, const PomodoroSettings &settings)
{
    // The minutes are those of the next phase. A focus ending before a 5-minute short break gives
    // "Foco concluído" and "Hora da pausa curta: 5 min.".
    const QString minutes = QString::number(settings.minutes(next)) + u" min."_s;
    switch (ended) {
    case PomodoroPhase::focus:
        return {u"Foco concluído"_s,
            (next == PomodoroPhase::longBreak ? u"Hora da pausa longa: "_s : u"Hora da pausa curta: "_s)
                + minutes};
    case PomodoroPhase::shortBreak:
    case PomodoroPhase::longBreak:
        return {PomodoroPhases::label(ended) + u" terminou"_s, u"Hora de voltar ao foco: "_s + minutes};
    }
    return {};
}

} // namespace orvi
