/*
 * Drives the system Now Playing source around an external adapter run by AdapterRunner. launch
 * starts a long-lived stream whose lines and exit are posted back to the main queue; handleLine
 * turns each line into the current state, and handleExit asks AdapterRestartPolicy whether to
 * relaunch. One-shot get runs fill or clear the state at start and when the panel opens, a send
 * run toggles play/pause, and a test run records a verdict. m_generation is the shared guard:
 * stop, restart, setEnabled and each launch bump it, and the stream, get and timer callbacks
 * compare their token with it so answers meant for an earlier stream are dropped.
 */
#include "app/MediaSources/SystemNowPlayingProvider.hpp"

#include "core/Diagnostics/DiagnosticsLog.hpp"
#include "core/MediaSources/SystemNowPlayingAppNames.hpp"
#include "core/MediaSources/SystemNowPlayingMapper.hpp"
#include "core/MediaSources/SystemNowPlayingPreference.hpp"
#include "core/MediaSources/SystemNowPlayingReport.hpp"
#include "platform/Clock.hpp"
#include "platform/MainQueue.hpp"
#include "platform/SystemLog.hpp"

#include <QPointer>
#include <cmath>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {

// Outside durations are clamped before they become integers.
qint64 wholeSeconds(double seconds)
{
    // Non-finite values become 0. Finite ones are clamped to ±1e9 and truncated toward zero: 2.9
    // gives 2, and 1e12 gives 1000000000.
    return std::isfinite(seconds) ? qint64(std::clamp(seconds, -1.0e9, 1.0e9)) : 0;
}

void logInfo(const QString &message)
{
    OrviLog::shared().log(SystemNowPlayingProvider::logCategory, message);
}

void logError(const QString &message)
{
    OrviLog::shared().error(SystemNowPlayingProvider::logCategory, message);
}

bool runFailed(const SystemNowPlayingRun &run)
{
    // A run counts as failed when it exits non-zero, times out or could not launch; its output is
    // then ignored.
    return run.exitCode != 0 || run.timedOut || run.launchError.has_value();
}

} // namespace

SystemNowPlayingProvider::SystemNowPlayingProvider(UserDefaults &defaults,
    std::unique_ptr<AdapterRunner> runner, MainQueue &queue, Clock &clock, SystemLog &systemLog, QString home,
    QObject *parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_runner(std::move(runner))
    , m_queue(queue)
    , m_clock(clock)
    , m_systemLog(systemLog)
    , m_home(std::move(home))
    , m_enabled(SystemNowPlayingPreference::load(defaults))
{
    // Each emission of any of these three signals calls onNoticeChange, if one is set.
    for (const auto signal : {&SystemNowPlayingProvider::enabledChanged,
             &SystemNowPlayingProvider::statusChanged, &SystemNowPlayingProvider::lastTestChanged})
        connect(this, signal, this, [this] {
            if (onNoticeChange)
                onNoticeChange();
        });
}

SystemNowPlayingProvider::~SystemNowPlayingProvider()
{
    // The runner is stopped so that no adapter stream outlives the provider; posted callbacks are
    // dropped by their QPointer.
    m_runner->stop();
}

void SystemNowPlayingProvider::start()
{
    // A repeated start changes nothing; the stream launches only if the switch is on.
    if (m_active)
        return;
    m_active = true;
    if (m_enabled)
        launch();
}

void SystemNowPlayingProvider::stop()
{
    m_active = false;
    // The generation bump makes late lines, exits and get answers of the stopped stream stale.
    ++m_generation;
    m_runner->stop();
    m_streamRunning = false;
    setStatus(SystemNowPlayingStatus::off());
    clearCurrent();
}

void SystemNowPlayingProvider::restart()
{
    if (!m_enabled || !m_active)
        return;
    // Besides the new generation, the restart policy is reset, so earlier exits do not weigh on
    // the new stream.
    ++m_generation;
    m_runner->stop();
    m_streamRunning = false;
    m_policy.reset();
    launch();
}

void SystemNowPlayingProvider::setEnabled(bool on)
{
    // The signal fires only on a real change, but every call saves the preference, logs and tears
    // the stream down, even when the value is unchanged.
    if (m_enabled != on) {
        m_enabled = on;
        Q_EMIT enabledChanged();
    }
    SystemNowPlayingPreference::save(on, m_defaults);
    logInfo(on ? u"Now Playing do sistema ligado"_s : u"Now Playing do sistema desligado"_s);
    ++m_generation;
    m_runner->stop();
    m_streamRunning = false;
    clearCurrent();
    m_policy.reset();
    // Relaunch only when started; otherwise, including when the switch is turned on before start,
    // the status shows off.
    if (on && m_active)
        launch();
    else
        setStatus(SystemNowPlayingStatus::off());
}

void SystemNowPlayingProvider::panelOpened()
{
    if (!m_active || !m_enabled)
        return;
    // Every opening may refresh, known state or not, so that a track that stopped meanwhile does
    // not stay shown as playing; the throttle still holds.
    if (!m_initialFetch.shouldFetchOnPanelOpen(true, m_clock.uptime()))
        return;
    // A missing adapter changes nothing here; the status is left as it is.
    const AdapterLocation location = m_runner->locate();
    if (!location.files)
        return;
    // retryOnEmpty is false, so a panel get never schedules the start-up retries.
    fetchState(*location.files, m_generation, u"painel aberto"_s, false);
}

void SystemNowPlayingProvider::launch()
{
    const AdapterLocation location = m_runner->locate();
    // The first searched path is kept for the report; value(0) gives an empty string when nothing
    // was searched.
    if (!location.files) {
        m_streamRunning = false;
        m_adapterDirectory = location.searched.value(0);
        setStatus(SystemNowPlayingStatus::filesMissing(location.reason));
        logError(u"adaptador não encontrado: "_s + location.reason);
        return;
    }
    const AdapterFiles files = *location.files;
    m_adapterDirectory = SystemNowPlayingReport::shortPath(files.directory, m_home);
    m_streamCommand = AdapterRunner::commandText(files, AdapterRunner::streamArguments, m_home);
    // A fresh feed restarts the line and invalid-line counts shown in the report.
    m_feed = SystemNowPlayingFeed();
    // The new generation is taken before the runner starts, so the callbacks below carry it.
    const quint64 token = ++m_generation;
    setStatus(SystemNowPlayingStatus::starting());
    m_initialFetch.reset();
    m_streamRunning = true;

    const QPointer<SystemNowPlayingProvider> self(this);
    MainQueue *queue = &m_queue;
    // The runner's callbacks are posted to the main queue rather than handled where they are
    // called; the generation check in handleLine and handleExit then drops those of an older
    // launch.
    m_runner->start(
        files,
        [self, queue, token](const QByteArray &line) {
            queue->post([self, token, line] {
                if (self)
                    self->handleLine(line, token);
            });
        },
        [self, queue, token](qint32 code, const QString &stderrText, double seconds) {
            queue->post([self, token, code, stderrText, seconds] {
                if (self)
                    self->handleExit(code, stderrText, seconds, token);
            });
        });
    // A get runs alongside the stream, so a state can show before the stream's first event, with
    // retries on an empty answer.
    fetchState(files, token, u"start"_s, true);
    // After silentAfter (6 s), a status still at starting becomes silent. A cleared or state line
    // sets receiving first and cancels this, and so does a newer launch.
    m_queue.after(silentAfter, [self, token] {
        if (self && token == self->m_generation
            && self->m_status.kind == SystemNowPlayingStatus::Kind::starting)
            self->setStatus(SystemNowPlayingStatus::silent());
    });
}

void SystemNowPlayingProvider::handleLine(const QByteArray &line, quint64 token)
{
    if (token != m_generation)
        return;
    // Every line, even an invalid one, updates m_lastEventAt; only valid ones count as stream
    // activity for m_initialFetch.
    const QDateTime now = m_clock.now();
    const SystemNowPlayingEvent event = m_feed.ingest(line, now);
    m_lastEventAt = now;
    if (event.kind != SystemNowPlayingEvent::Kind::invalid)
        m_initialFetch.noteStreamEvent(m_clock.uptime());
    switch (event.kind) {
    case SystemNowPlayingEvent::Kind::invalid:
        logError(u"linha inválida do adaptador: "_s + SystemNowPlayingReport::captured(event.reason));
        return;
    case SystemNowPlayingEvent::Kind::cleared:
        setStatus(SystemNowPlayingStatus::receiving());
        clearCurrent();
        return;
    case SystemNowPlayingEvent::Kind::state:
        setStatus(SystemNowPlayingStatus::receiving());
        // An identical state changes nothing, so listeners are not told twice.
        if (event.state == m_current)
            return;
        // When the elected app changes, or none was elected before, the send-failure count
        // restarts at zero.
        if (!m_current || m_current->appBundleID() != event.state->appBundleID()) {
            if (m_sendFailures != 0) {
                m_sendFailures = 0;
                Q_EMIT sendFailuresChanged();
            }
        }
        setCurrent(event.state);
        return;
    }
}

void SystemNowPlayingProvider::handleExit(
    qint32 code, const QString &stderrText, double ranFor, quint64 token)
{
    if (token != m_generation)
        return;
    // The stream has ended, so its state is cleared before the policy decides what follows.
    m_streamRunning = false;
    m_lastStreamStderr = stderrText;
    clearCurrent();
    // The exit code and run time go to the policy, whose action either gives up, stops quietly or
    // relaunches after action.after seconds.
    const AdapterRestartPolicy::Action action = m_policy.processEnded(code, ranFor, false);
    logError(u"stream terminou (saída %1) depois de %2 s; stderr: %3"_s.arg(code)
                 .arg(wholeSeconds(ranFor))
                 .arg(SystemNowPlayingReport::captured(stderrText)));
    switch (action.kind) {
    case AdapterRestartPolicy::Action::Kind::giveUp:
        setStatus(SystemNowPlayingStatus::gaveUp(code));
        return;
    case AdapterRestartPolicy::Action::Kind::none:
        setStatus(SystemNowPlayingStatus::off());
        return;
    case AdapterRestartPolicy::Action::Kind::restart:
        break;
    }
    // The relaunch keeps the ended stream's token: a stop, restart, toggle or newer launch in the
    // meantime makes it stale, and it also requires the source to be active and enabled.
    ++m_restartCount;
    setStatus(SystemNowPlayingStatus::retrying(code, wholeSeconds(action.after)));
    const QPointer<SystemNowPlayingProvider> self(this);
    m_queue.after(action.after, [self, token] {
        if (self && token == self->m_generation && self->m_active && self->m_enabled)
            self->launch();
    });
}

void SystemNowPlayingProvider::fetchState(
    const AdapterFiles &files, quint64 token, const QString &reason, bool retryOnEmpty)
{
    // Only one get runs at a time; a request made meanwhile is dropped, not queued.
    if (m_getInFlight)
        return;
    m_getInFlight = true;
    // requestedAt later goes to shouldApplyGet, which decides from it whether this answer still
    // applies.
    const double requestedAt = m_clock.uptime();
    const QPointer<SystemNowPlayingProvider> self(this);
    m_runner->runOnce(files, AdapterRunner::getArguments, AdapterRunner::getTimeout,
        [self, files, token, requestedAt, reason, retryOnEmpty](const SystemNowPlayingRun &run) {
            if (self)
                self->applyGet(run, files, token, requestedAt, reason, retryOnEmpty);
        });
}

void SystemNowPlayingProvider::applyGet(const SystemNowPlayingRun &run, const AdapterFiles &files,
    quint64 token, double requestedAt, const QString &reason, bool retryOnEmpty)
{
    // The in-flight flag is cleared before the staleness check, so even a stale answer frees the
    // next get.
    m_getInFlight = false;
    if (token != m_generation || !m_active || !m_enabled)
        return;
    // A failed run is handled like an answer that is not JSON.
    const SystemNowPlayingEvent event = runFailed(run)
        ? SystemNowPlayingEvent::invalid(SystemNowPlayingFeed::getNotJSONReason)
        : SystemNowPlayingFeed::parseGet(run.stdoutText.toUtf8(), m_clock.now());

    if (event.kind != SystemNowPlayingEvent::Kind::state) {
        // Without a stream nothing else would ever take a stopped player's track away.
        if (!m_streamRunning && event.kind == SystemNowPlayingEvent::Kind::cleared
            && m_initialFetch.shouldApplyGet(requestedAt))
            clearCurrent();
        // Only the start-up get retries an empty or invalid answer.
        if (!retryOnEmpty)
            return;
        // Each retry is skipped if a newer launch came or a state arrived meanwhile.
        if (const auto delay = m_initialFetch.nextStartRetryDelay()) {
            const QPointer<SystemNowPlayingProvider> self(this);
            m_queue.after(*delay, [self, files, token, reason] {
                if (self && token == self->m_generation && !self->m_current)
                    self->fetchState(files, token, reason, true);
            });
        } else if (m_initialFetch.takeInitialLog()) {
            m_systemLog.write(
                SystemLogLevel::info, u"app"_s, u"estado inicial via get: vazio após 3 tentativas"_s);
            logInfo(
                u"estado inicial via get: vazio após 3 tentativas (nada tocando ou adaptador sem dados)"_s);
        }
        return;
    }
    // A state answer that shouldApplyGet rejects for its request time is dropped.
    if (!m_initialFetch.shouldApplyGet(requestedAt))
        return;
    // Only a running stream is "receiving"; after it stopped the status keeps saying so.
    if (m_streamRunning)
        setStatus(SystemNowPlayingStatus::receiving());
    if (event.state != m_current)
        setCurrent(event.state);
    // Only the first applied or exhausted start-up get is logged, to both the system log and the
    // app log.
    if (m_initialFetch.takeInitialLog()) {
        const QString app = event.state->appBundleID();
        const QString playing = event.state->isPlaying ? u"sim"_s : u"não"_s;
        m_systemLog.write(SystemLogLevel::info, u"app"_s,
            u"estado inicial via get (%1): app %2, tocando=%3"_s.arg(reason, app, playing));
        logInfo(u"estado inicial via get (%1): app %2, tocando=%3"_s.arg(reason, app, playing));
    }
}

void SystemNowPlayingProvider::setCurrent(const std::optional<SystemNowPlayingState> &state)
{
    // This always emits and calls onChange; callers skip it when the state is unchanged.
    m_current = state;
    Q_EMIT currentChanged();
    if (onChange)
        onChange();
}

void SystemNowPlayingProvider::clearCurrent()
{
    if (m_current)
        setCurrent(std::nullopt);
}

void SystemNowPlayingProvider::setStatus(const SystemNowPlayingStatus &status)
{
    // An equal status emits nothing, so repeated receiving lines do not disturb views or
    // onNoticeChange.
    if (status == m_status)
        return;
    m_status = status;
    Q_EMIT statusChanged();
}

void SystemNowPlayingProvider::addSendFailure()
{
    ++m_sendFailures;
    Q_EMIT sendFailuresChanged();
    if (onChange)
        onChange();
}

void SystemNowPlayingProvider::sendPlayPause()
{
    // Without an elected player there is nothing to send; a missing adapter counts as a failed
    // send.
    if (!m_current)
        return;
    const AdapterLocation location = m_runner->locate();
    if (!location.files) {
        addSendFailure();
        return;
    }
    const bool wasPlaying = m_current->isPlaying;
    // The command id depends on whether the player was playing when the send started.
    const int id = SystemNowPlayingControlPolicy::sendCommandID(wasPlaying);
    // Each send takes a new serial; the check after it counts only if no later send followed.
    const quint64 serial = ++m_sendSerial;
    const QPointer<SystemNowPlayingProvider> self(this);
    m_runner->runOnce(*location.files, {u"send"_s, QString::number(id)}, AdapterRunner::sendTimeout,
        [self, id, wasPlaying, serial](const SystemNowPlayingRun &run) {
            if (!self)
                return;
            // A failed run counts as a failure at once; an accepted one is checked sendCheckDelay
            // (2 s) later.
            if (runFailed(run)) {
                ++self->m_sendFailures;
                Q_EMIT self->sendFailuresChanged();
                logError(u"send %1 falhou (saída %2): %3"_s.arg(id)
                             .arg(run.exitCode)
                             .arg(SystemNowPlayingReport::captured(run.stderrText)));
                if (self->onChange)
                    self->onChange();
                return;
            }
            self->m_queue.after(sendCheckDelay, [self, id, wasPlaying, serial] {
                // A later send owns the outcome now.
                if (!self || serial != self->m_sendSerial)
                    return;
                // The send counts as failed only when the player is still elected and its
                // isPlaying has not flipped; no elected player counts as success.
                if (!self->m_current || self->m_current->isPlaying != wasPlaying)
                    return;
                ++self->m_sendFailures;
                Q_EMIT self->sendFailuresChanged();
                logError(u"send %1 aceito, mas o estado não mudou em 2 s"_s.arg(id));
                if (self->onChange)
                    self->onChange();
            });
        });
}

void SystemNowPlayingProvider::runTest()
{
    // One test at a time; calls during a test are ignored.
    if (m_testing)
        return;
    const AdapterLocation location = m_runner->locate();
    // With no adapter found, the last test is forgotten instead of running a new one.
    if (!location.files) {
        setStatus(SystemNowPlayingStatus::filesMissing(location.reason));
        m_lastRun.reset();
        m_lastVerdict.reset();
        Q_EMIT lastTestChanged();
        return;
    }
    m_testing = true;
    Q_EMIT testingChanged();
    const QPointer<SystemNowPlayingProvider> self(this);
    m_runner->runOnce(*location.files, AdapterRunner::getArguments, AdapterRunner::getTimeout,
        [self](const SystemNowPlayingRun &run) {
            if (!self)
                return;
            const SystemNowPlayingVerdict verdict = SystemNowPlayingHealth::verdict(run);
            self->m_lastRun = run;
            self->m_lastVerdict = verdict;
            self->m_testing = false;
            Q_EMIT self->lastTestChanged();
            Q_EMIT self->testingChanged();
            logInfo(u"teste: %1 (saída %2, %3 s)"_s.arg(verdict.text())
                        .arg(run.exitCode)
                        .arg(QString::number(run.seconds, 'f', 2)));
            // A test that reads while the status is a hard failure starts a new stream with a
            // fresh policy; restart does nothing if the source is off or not started.
            if (verdict.isReading() && self->m_status.isHardFailure())
                self->restart();
        });
}

std::optional<QString> SystemNowPlayingProvider::testSummary() const
{
    if (!m_lastVerdict || !m_lastRun)
        return std::nullopt;
    // The run time is shown with one decimal, so 0.456 s appears as 0.5.
    return m_lastVerdict->text()
        + u" (saída %1, %2 s)"_s.arg(m_lastRun->exitCode).arg(QString::number(m_lastRun->seconds, 'f', 1));
}

std::optional<QString> SystemNowPlayingProvider::notice(bool safariJSSeesPlaying) const
{
    return SystemNowPlayingHealth::notice(
        m_enabled, m_status, m_lastVerdict, m_current.has_value(), safariJSSeesPlaying);
}

QString SystemNowPlayingProvider::summary() const
{
    QString elected = u"nenhum"_s;
    if (m_current)
        elected = SystemNowPlayingAppNames::displayName(m_current->appBundleID())
            + (m_current->isPlaying ? u", tocando"_s : u", pausado"_s);
    return u"Now Playing do sistema: "_s + (m_enabled ? u"ligado"_s : u"desligado"_s) + u" ("_s
        + m_status.label() + u"); app eleito: "_s + elected;
}

QStringList SystemNowPlayingProvider::reportLines(const QString &system, bool safariJSSeesPlaying) const
{
    Q_UNUSED(safariJSSeesPlaying);
    SystemNowPlayingReport::Input input;
    input.enabled = m_enabled;
    input.system = system;
    input.adapterPath = m_adapterDirectory;
    input.adapterVersion = adapterVersion;
    input.status = m_status;
    // Before the first launch the stream command is empty, so a placeholder is shown.
    input.streamCommand = m_streamCommand.isEmpty() ? u"(ainda não iniciado)"_s : m_streamCommand;
    input.streamLines = m_feed.lineCount();
    input.invalidLines = m_feed.invalidLineCount();
    input.lastEventAt = m_lastEventAt;
    if (m_current) {
        input.electedApp = m_current->appBundleID();
        input.electedIsPlaying = m_current->isPlaying;
    }
    input.restartCount = m_restartCount;
    input.sendFailures = m_sendFailures;
    input.lastRun = m_lastRun;
    input.lastVerdict = m_lastVerdict;
    // The stderr captured when the last stream ended takes precedence; when none was captured or
    // it was empty, the runner's current snapshot is used.
    input.streamStderr = m_lastStreamStderr.isEmpty() ? m_runner->stderrSnapshot() : m_lastStreamStderr;
    input.now = m_clock.now();
    return SystemNowPlayingReport::lines(input);
}

} // namespace orvi
