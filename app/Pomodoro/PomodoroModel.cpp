/*
 * Wraps a PomodoroEngine for QML, turning user actions and clock ticks into engine calls and then
 * into property signals, sound changes and a pending notification. startOrPause, reset and skip
 * change the engine first. They then start or stop a one-shot queue item that re-arms itself each
 * second while the engine runs, schedule or withdraw the single phase-end request, and call
 * refresh and syncSound. refresh copies engine values into cached fields and emits a signal only
 * for what changed. Settings are always read live from the tools model and written back through
 * setPomodoro. The constructor's onPomodoroChanged callback pushes every pomodoro settings change
 * into the engine, so the destructor must clear it before the model goes away.
 */
#include "app/Pomodoro/PomodoroModel.hpp"

#include "app/Notifications/NotificationRouter.hpp"
#include "app/Support/ToolsSettingsModel.hpp"
#include "core/Diagnostics/DiagnosticsLog.hpp"

#include <cmath>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
const QString category = u"pomodoro"_s;
constexpr double tickSeconds = 1;
// Smallest change in progress that emits progressChanged: going from 0.5000 to 0.5003 stays
// silent, while going to 0.5006 emits.
constexpr double progressStep = 0.0005;

// Portuguese yes/no used in the diagnostic line.
QString yesNo(bool value)
{
    return value ? u"sim"_s : u"não"_s;
}
} // namespace

// The engine reads the time through the same clock the model uses to date notifications.
PomodoroModel::PomodoroModel(Services services, QObject *parent)
    : QObject(parent)
    , m_services(services)
    , m_sounds(services.audio, services.queue, services.clock)
    , m_bell(services.audio)
    , m_engine(services.tools.pomodoro(), [&clock = services.clock] { return clock.now(); })
{
    // Row 0 is the no-sound entry, so catalogue loop i sits at row i + 1, which is the offset
    // chooseSoundAt and soundIndex rely on.
    QStringList choices {u"Sem som"_s};
    for (const FocusSound &sound : FocusSoundCatalog::loops())
        choices.append(sound.name);
    m_soundChoices.setTitles(choices);
    // On any pomodoro settings change, the engine takes the new durations and flags, the view and
    // the focus loop follow, and soundSettingsChanged re-reads soundIndex and soundVolume.
    m_services.tools.onPomodoroChanged = [this](const PomodoroSettings &changed) {
        m_engine.apply(changed);
        refresh();
        syncSound();
        Q_EMIT soundSettingsChanged();
    };
    // Fills the cached fields from the engine before QML first reads them.
    refresh();
}

PomodoroModel::~PomodoroModel()
{
    // The callback and the pending tick both capture this, so both are detached before the model
    // is destroyed.
    m_services.tools.onPomodoroChanged = nullptr;
    m_timer.cancel();
}

const PomodoroSettings &PomodoroModel::settings() const
{
    return m_services.tools.pomodoro();
}

void PomodoroModel::setNotificationStatus(const QString &text)
{
    // An unchanged text emits nothing.
    if (text == m_notificationStatus)
        return;
    m_notificationStatus = text;
    Q_EMIT notificationStatusChanged();
}

// Activating only queries the authorization status and never asks for it. Deactivating resets the
// engine, drops the manual sound flag, stops ticking, withdraws the pending notification and stops
// the loop. Because m_moduleEnabled is already false when refresh runs, the tray text becomes
// none.
void PomodoroModel::setModuleActive(bool active)
{
    m_moduleEnabled = active;
    if (active) {
        m_services.router.authorizationStatus([this](const QString &text, bool usable) {
            setNotificationStatus(text);
            m_notificationsAllowed = usable;
        });
        return;
    }
    m_engine.reset();
    if (m_manualSoundOn) {
        m_manualSoundOn = false;
        Q_EMIT manualSoundOnChanged();
    }
    stopTimer();
    withdrawNotification();
    m_sounds.stop(false);
    refresh();
}

// Ignored while the module is inactive. Pausing stops ticks and withdraws the pending
// notification. Starting arms the ticks and goes through prepareNotifications, which may ask the
// user for permission before scheduling.
void PomodoroModel::startOrPause()
{
    if (!m_moduleEnabled)
        return;
    if (m_engine.isRunning()) {
        m_engine.pause();
        stopTimer();
        withdrawNotification();
        OrviLog::shared().log(category, u"pausado"_s);
    } else {
        m_engine.start();
        startTimer();
        prepareNotifications();
        OrviLog::shared().log(
            category, u"iniciado ("_s + PomodoroPhases::rawValue(m_engine.phase()) + u")"_s);
    }
    refresh();
    syncSound();
}

// Unlike deactivation, this keeps the manual sound flag and also works while the module is
// inactive.
void PomodoroModel::reset()
{
    m_engine.reset();
    stopTimer();
    withdrawNotification();
    refresh();
    syncSound();
    OrviLog::shared().log(category, u"reiniciado"_s);
}

// After skipping, the engine may be running the next phase or waiting. startTimer returns early if
// ticks are already armed, and scheduleNotification replaces the request with the new phase's end.
void PomodoroModel::skip()
{
    m_engine.skip();
    if (m_engine.isRunning()) {
        startTimer();
        scheduleNotification();
    } else {
        stopTimer();
        withdrawNotification();
    }
    refresh();
    syncSound();
}

// Only flips the request; FocusSoundPolicy::shouldPlay in syncSound decides whether the loop
// actually plays.
void PomodoroModel::toggleManualSound()
{
    m_manualSoundOn = !m_manualSoundOn;
    Q_EMIT manualSoundOnChanged();
    syncSound();
}

// Writes a copy of the settings with the new id and leaves the player untouched here.
void PomodoroModel::chooseSound(const std::optional<QString> &id)
{
    PomodoroSettings candidate = settings();
    candidate.focusSoundID = id;
    m_services.tools.setPomodoro(candidate);
}

void PomodoroModel::chooseSoundAt(int index)
{
    const QList<FocusSound> &loops = FocusSoundCatalog::loops();
    // Valid rows run from 0 to loops.size() inclusive: with 3 loops, row 3 picks loops[2] and row
    // 4 is ignored.
    if (index < 0 || index > loops.size())
        return;
    chooseSound(index == 0 ? std::nullopt : std::optional(loops[index - 1].id));
}

int PomodoroModel::soundIndex() const
{
    const QList<FocusSound> &loops = FocusSoundCatalog::loops();
    // Returns 0 both when no sound is chosen and when the stored id is not in the catalogue.
    if (const std::optional<QString> &id = settings().focusSoundID) {
        for (qsizetype i = 0; i < loops.size(); ++i)
            if (loops[i].id == *id)
                return int(i + 1);
    }
    return 0;
}

double PomodoroModel::soundVolume() const
{
    return settings().soundVolume;
}

QString PomodoroModel::completedText() const
{
    // Exactly one gets the singular; 0 reads "0 focos concluídos nesta sessão".
    if (m_completedCount == 1)
        return u"1 foco concluído nesta sessão"_s;
    return QString::number(m_completedCount) + u" focos concluídos nesta sessão"_s;
}

void PomodoroModel::setVolume(double volume)
{
    PomodoroSettings candidate = settings();
    // The value is stored as given, with no clamping at this point.
    candidate.soundVolume = volume;
    m_services.tools.setPomodoro(candidate);
}

void PomodoroModel::startTimer()
{
    // Returns early so a second chain of ticks is never started alongside a pending one.
    if (isTicking())
        return;
    m_timer = m_services.queue.after(tickSeconds, [this] {
        // Clearing the handle first makes isTicking false, so the startTimer call below can
        // re-arm. A stopTimer reached from tickStep then cancels an item that already fired.
        m_timer = {};
        tickStep();
        if (m_engine.isRunning())
            startTimer();
    });
    // The wake observer is registered once per ticking run and dropped by stopTimer; on wake it
    // ticks at once and lets the player restart its loop.
    if (!m_wakeObserver.isActive())
        m_wakeObserver = m_services.workspace.onWake([this] {
            tickStep();
            m_sounds.restartIfNeeded();
        });
}

void PomodoroModel::stopTimer()
{
    m_timer.cancel();
    m_timer = {};
    m_wakeObserver.reset();
}

void PomodoroModel::tickStep()
{
    // A single tick can report several ended phases; each is handled in order before one refresh.
    for (const PomodoroPhaseEnded &event : m_engine.tick())
        handlePhaseEnd(event);
    refresh();
}

void PomodoroModel::handlePhaseEnd(const PomodoroPhaseEnded &event)
{
    OrviLog::shared().log(category,
        u"fase terminou: "_s + PomodoroPhases::rawValue(event.ended) + u" -> "_s
            + PomodoroPhases::rawValue(event.next));
    // The bell rings at the current pomodoro volume.
    if (settings().endSoundEnabled)
        m_bell.play(settings().soundVolume);
    // An auto-started phase gets a notification for its own end. Otherwise the engine is no longer
    // running, so ticking stops.
    if (event.autoStarted)
        scheduleNotification();
    else
        stopTimer();
    syncSound();
}

void PomodoroModel::prepareNotifications()
{
    if (!settings().notifyOnPhaseEnd)
        return;
    m_services.router.authorizationStatus([this](const QString &text, bool usable) {
        setNotificationStatus(text);
        m_notificationsAllowed = usable;
        // The status text is compared literally: only the not-yet-asked state triggers a request,
        // and a grant schedules right away. Any other status schedules only when it is usable.
        if (text == u"ainda não perguntado"_s) {
            m_services.router.requestAuthorization([this](bool granted) {
                m_notificationsAllowed = granted;
                setNotificationStatus(granted ? u"autorizado"_s : u"negado"_s);
                if (granted)
                    scheduleNotification();
            });
        } else if (m_notificationsAllowed) {
            scheduleNotification();
        }
    });
}

void PomodoroModel::scheduleNotification()
{
    const auto end = m_engine.phaseEndDate();
    // Nothing is scheduled without a router, permission, the setting, or an end date for the
    // running phase.
    if (!m_services.router.isAvailable() || !m_notificationsAllowed || !settings().notifyOnPhaseEnd || !end)
        return;
    const auto text = PomodoroNotificationText::make(m_engine.phase(), m_engine.upcomingPhase(), settings());
    NotificationRequest request;
    request.title = text.title;
    request.body = text.body;
    request.category = categoryIdentifier;
    const QDateTime now = m_services.clock.now();
    // A phase that ended 2 s ago still fires at now plus 1 s, never in the past.
    const QDateTime fireDate = std::max(*end, now.addSecs(1));
    const QString identifier = requestIdentifier;
    // Removing by the fixed identifier first keeps at most one pending phase-end request.
    m_services.scheduler.remove({identifier});
    m_services.scheduler.schedule({identifier, fireDate, request}, [](std::optional<QString> error) {
        if (error)
            OrviLog::shared().error(category, u"não agendou a notificação: "_s + *error);
    });
}

void PomodoroModel::withdrawNotification()
{
    if (m_services.router.isAvailable())
        m_services.scheduler.remove({QString(requestIdentifier)});
}

void PomodoroModel::syncSound()
{
    const PomodoroSettings &s = settings();
    const auto sound = FocusSoundCatalog::sound(s.focusSoundID);
    // The loop plays only when the module is active, the chosen id resolves in the catalogue, and
    // the policy allows it for this state, phase and manual flag. Every other case stops the
    // player.
    if (m_moduleEnabled && sound
        && FocusSoundPolicy::shouldPlay(s, m_engine.state(), m_engine.phase(), m_manualSoundOn)) {
        m_sounds.play(*sound, s.soundVolume);
        return;
    }
    m_sounds.stop(true);
    // The player's notice is cleared only when no sound is chosen at all.
    if (!s.focusSoundID)
        m_sounds.clearNotice();
}

// Compares each engine value with its cached copy and emits only on change. completedText shares
// completedCountChanged, and isBreak and phaseLabel share phaseChanged.
void PomodoroModel::refresh()
{
    if (const QString clock = m_engine.clock(); clock != m_clockText) {
        m_clockText = clock;
        Q_EMIT clockTextChanged();
    }
    if (m_engine.phase() != m_phase) {
        m_phase = m_engine.phase();
        Q_EMIT phaseChanged();
    }
    if (m_engine.state() != m_runState) {
        m_runState = m_engine.state();
        Q_EMIT runStateChanged();
    }
    if (const double progress = m_engine.progress(); std::abs(progress - m_progress) > progressStep) {
        m_progress = progress;
        Q_EMIT progressChanged();
    }
    const QString counter = m_engine.counterText();
    // focusIndex has no signal of its own, so a change to it also emits counterTextChanged, even
    // when the text is the same.
    const bool counterChanged = counter != m_counterText || m_engine.focusIndex() != m_focusIndex;
    m_counterText = counter;
    m_focusIndex = m_engine.focusIndex();
    if (counterChanged)
        Q_EMIT counterTextChanged();
    if (m_engine.completedFocusCount() != m_completedCount) {
        m_completedCount = m_engine.completedFocusCount();
        Q_EMIT completedCountChanged();
    }
    // Called on every refresh, even when the text is unchanged.
    if (onMenuTextChanged)
        onMenuTextChanged(
            settings().showCounterInMenuBar && m_moduleEnabled ? m_engine.menuBarText() : std::nullopt);
}

QString PomodoroModel::diagnosticText() const
{
    const PomodoroSettings &s = settings();
    // Volume is truncated to a whole percent: 0.456 shows as 45%.
    const QStringList parts {
        u"estado "_s + PomodoroRunStates::rawValue(m_runState) + u", fase "_s
            + PomodoroPhases::rawValue(m_phase) + u" ("_s + m_counterText + u")"_s,
        u"focos concluídos na sessão: "_s + QString::number(m_completedCount),
        u"durações "_s + QString::number(s.focusMinutes) + u"/"_s + QString::number(s.shortBreakMinutes)
            + u"/"_s + QString::number(s.longBreakMinutes) + u" min, ciclo de "_s
            + QString::number(s.cyclesBeforeLongBreak),
        u"início automático: "_s + yesNo(s.autoStartNext),
        u"som de foco: "_s + s.focusSoundID.value_or(u"nenhum"_s) + u" ("_s + m_sounds.diagnosticText()
            + u"), volume "_s + QString::number(qint64(std::trunc(s.soundVolume * 100))) + u"%"_s,
        u"som de fim: "_s + yesNo(s.endSoundEnabled),
        u"contador na bandeja: "_s + yesNo(s.showCounterInMenuBar),
        u"notificações: "_s + (s.notifyOnPhaseEnd ? u"ligadas"_s : u"desligadas"_s) + u", sistema: "_s
            + m_notificationStatus,
    };
    return parts.join(u"; "_s);
}

} // namespace orvi
