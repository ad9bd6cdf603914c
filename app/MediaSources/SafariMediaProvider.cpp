/*
 * Implements the provider. The constructor reads the opt-in and the host list from user defaults.
 * start subscribes to the browser's launches and quits so refreshTimer can arm or cancel the
 * repeating tick, and each tick asks the owned scanner (a friend) to scan. perform sends one
 * control script to a tab the scanner holds a reference for, then schedules a rescan and, for
 * play, records the tab for finishPlayCheck. Each setter emits its signal only on a real change,
 * and each deferred callback holds a QPointer, so a destroyed provider ignores late answers.
 */
#include "app/MediaSources/SafariMediaProvider.hpp"

#include "app/MediaSources/AppleScriptRunner.hpp"
#include "app/MediaSources/SafariAutomationRequest.hpp"
#include "app/MediaSources/SafariTabScanner.hpp"
#include "app/Support/OwnPasteboardWrite.hpp"
#include "core/Diagnostics/DiagnosticsLog.hpp"
#include "core/Settings/UserDefaults.hpp"
#include "platform/Scripting.hpp"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {

// A stored host list is used only when it is a string; a missing key or a value of another type
// falls back to the standard policy.
SafariHostPolicy storedPolicy(const UserDefaults &defaults)
{
    const QVariant stored = defaults.value(SafariMediaProvider::hostsKey);
    if (stored.typeId() == QMetaType::QString)
        return SafariHostPolicy::parse(stored.toString());
    return SafariHostPolicy::standard();
}

} // namespace

QString SafariReaderStatus::label() const
{
    switch (kind) {
    case Kind::ok:
        // For example, value 3 gives "ligado, 3 aba(s) com mídia", while 0 gives the
        // nothing-playing label.
        return value == 0 ? u"ligado, nenhuma aba tocando"_s
                          : u"ligado, "_s + QString::number(value) + u" aba(s) com mídia"_s;
    case Kind::error:
        return u"erro "_s + QString::number(value) + u" ao falar com o Safari"_s;
    case Kind::off:
        return u"desligado"_s;
    case Kind::safariNotRunning:
        return u"Safari fechado"_s;
    case Kind::needsAutomation:
        return u"falta liberar a Automação do Safari"_s;
    case Kind::automationDenied:
        return u"Automação do Safari negada"_s;
    case Kind::javascriptDisabled:
        return u"o Safari não deixou rodar JavaScript (Apple Events)"_s;
    }
    // Reached only for a kind outside the enum, which gets an empty label.
    return {};
}

// m_hostsText is taken from the parsed policy, so the shown text is the policy's own text and not
// the raw stored string; the scanner and the request are built last because they take *this.
SafariMediaProvider::SafariMediaProvider(UserDefaults &defaults, Scripting &scripting, MainQueue &queue,
    Clock &clock, QString bundleID, std::function<void()> activate, QObject *parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_scripting(scripting)
    , m_queue(queue)
    , m_clock(clock)
    , m_bundleID(std::move(bundleID))
    , m_activate(std::move(activate))
    , m_timeZone(QTimeZone::systemTimeZone())
    , m_enabled(defaults.boolValue(enabledKey))
    , m_policy(storedPolicy(defaults))
    , m_hostsText(m_policy.text())
    , m_scanner(std::make_unique<SafariTabScanner>(*this))
    , m_automation(std::make_unique<SafariAutomationRequest>(*this))
{
    m_diagnosis.optInEnabled = m_enabled;
    m_setupSteps.setLines(SafariDiagnosis::setupSteps());
    updateLines();
}

void SafariMediaProvider::setTimeZone(const QTimeZone &zone)
{
    m_timeZone = zone;
    updateLines();
}

void SafariMediaProvider::updateLines()
{
    // The problem steps depend on the identifier the views show, and the report lines depend on
    // the time zone, so both are rebuilt whenever the diagnosis or the zone changes.
    m_problemSteps.setLines(m_diagnosis.stepsForProblem(viewBundleID()));
    m_reportLines.setLines(m_diagnosis.reportLines(m_timeZone));
}

SafariMediaProvider::~SafariMediaProvider()
{
    // Cancels the pending tick; its callback also checks its QPointer before touching the
    // provider.
    m_timer.cancel();
}

bool SafariMediaProvider::safariRunning() const
{
    return m_scripting.isRunning(SafariScripts::bundleID);
}

bool SafariMediaProvider::isJavaScriptLatched() const
{
    return m_scanner->isJavaScriptLatched();
}

bool SafariMediaProvider::seesPlaying() const
{
    // An off reader sees nothing playing, even while m_sources still lists playing tabs.
    return m_enabled && std::ranges::any_of(m_sources, [](const MediaSource &s) { return s.isPlaying(); });
}

SafariMediaProvider::Indicator SafariMediaProvider::indicator() const
{
    const auto banner = m_diagnosis.musicTabBannerText();
    // Hidden when the reader is off or the music-tab banner is absent or empty; otherwise
    // Attention if the banner needs action, else Info.
    if (!m_enabled || !banner || banner->isEmpty())
        return Indicator::Hidden;
    return m_diagnosis.bannerNeedsAction() ? Indicator::Attention : Indicator::Info;
}

MusicOpenAction SafariMediaProvider::openAction(const QString &trackTitle) const
{
    return MusicOpenPlanner::plan(
        SafariScripts::bundleID, std::nullopt, trackTitle, m_enabled, tabCandidates());
}

QString SafariMediaProvider::openLabel(const QString &trackTitle) const
{
    return MusicOpenPlanner::accessibilityLabel(openAction(trackTitle)).value_or(QString());
}

void SafariMediaProvider::start()
{
    // Guards against a second start, which would add duplicate launch and quit subscriptions.
    if (m_active)
        return;
    m_active = true;
    // The observers report every app, so only the browser's own identifier triggers a refresh.
    const auto follow = [self = QPointer(this)](const QString &bundleID) {
        if (self && bundleID == SafariScripts::bundleID)
            self->refreshTimer();
    };
    m_observers.push_back(m_scripting.onLaunched(follow));
    m_observers.push_back(m_scripting.onTerminated(follow));
    // Evaluated once at start, since the browser may already be running.
    refreshTimer();
}

void SafariMediaProvider::stop()
{
    if (!m_active)
        return;
    m_active = false;
    m_observers.clear();
    m_timer.cancel();
    // Resetting to an empty item makes isScanning false, not just cancelled.
    m_timer = {};
    m_scanner->clear({});
}

void SafariMediaProvider::refreshTimer()
{
    const bool running = safariRunning();
    // All three conditions arm the tick. A running tick is not replaced, so its interval does not
    // restart. An immediate scan runs unless JavaScript is latched: for example, a browser launch
    // while the reader is on and active arms the tick and scans at once.
    if (m_active && m_enabled && running) {
        if (!isScanning())
            scheduleTick();
        if (!m_scanner->isJavaScriptLatched())
            m_scanner->scan();
        return;
    }
    // When only m_active is false, the scanner is not cleared here; stop clears it itself.
    m_timer.cancel();
    m_timer = {};
    if (!m_enabled)
        m_scanner->clear({});
    else if (!running)
        m_scanner->clear({SafariReaderStatus::Kind::safariNotRunning});
}

void SafariMediaProvider::scheduleTick()
{
    // Each tick schedules the next one first, so ticking goes on even when this tick skips its
    // scan; m_timer always holds the latest item, so cancel stops the chain.
    m_timer = m_queue.after(scanInterval, [self = QPointer(this)] {
        if (!self)
            return;
        self->scheduleTick();
        // A slow scan is let finish rather than started over.
        if (self->m_active && self->m_enabled && !self->m_scanner->isJavaScriptLatched()
            && !self->m_scanner->inFlight())
            self->m_scanner->scan();
    });
}

void SafariMediaProvider::finishPlayCheck()
{
    if (!m_pendingPlayCheck)
        return;
    // std::exchange takes the pending id and empties it in one step, so each play command is
    // checked only once.
    const QString id = *std::exchange(m_pendingPlayCheck, std::nullopt);
    const auto found = std::ranges::find_if(m_sources, [&](const MediaSource &s) { return s.id == id; });
    // Only a tab that is still listed and not in the playing state gets the autoplay notice; a tab
    // that is gone clears the notice.
    if (found != m_sources.end() && found->state != MediaPlaybackState::playing)
        setNotice(
            u"O Safari ou o site não deixou tocar (pode ser bloqueio de autoplay). Toque na aba uma vez."_s);
    else
        setNotice(std::nullopt);
}

void SafariMediaProvider::perform(
    MediaCommand command, const QString &sourceID, std::function<void(MediaControlResult)> done)
{
    // Rejections come before any script and call done at once: an unknown source or one without a
    // tab reference is unsupported, as is a command the planner cannot resolve for it; a closed
    // browser gives notRunning, and any Automation status other than 0 gives needsPermission.
    const auto found
        = std::ranges::find_if(m_sources, [&](const MediaSource &s) { return s.id == sourceID; });
    if (found == m_sources.end() || !m_scanner->refs().contains(sourceID))
        return done(MediaControlResult::unsupported());
    // From here on, the resolved command is what is sent and what the play check looks at.
    const std::optional<MediaCommand> resolved = MediaCommandPlanner::resolve(command, *found);
    if (!resolved)
        return done(MediaControlResult::unsupported());
    if (!safariRunning())
        return done(MediaControlResult::notRunning());
    if (m_scripting.automationStatus(SafariScripts::bundleID) != 0)
        return done(MediaControlResult::needsPermission());
    const SafariTabRef ref = m_scanner->refs().value(sourceID);
    const QString script = SafariScripts::doJavaScriptScript(
        SafariScripts::controlJavaScript(*resolved, ref.host), ref.windowID, ref.tabIndex);
    AppleScriptRunner::run(m_scripting, script,
        [self = QPointer(this), sourceID, command = *resolved, done = std::move(done)](
            const AppleScriptRunner::Outcome &outcome) {
            if (!self)
                return;
            // A failed run with no error code is treated as code 0. The codes are tested in order:
            // denied, not running, -1712, then the JavaScript-blocked classifier; anything left is
            // a plain failure carrying its code.
            if (outcome.failed()) {
                const qint64 code = outcome.errorCode.value_or(0);
                if (code == AutomationState::deniedStatus)
                    return done(MediaControlResult::needsPermission());
                if (code == Scripting::notRunningError)
                    return done(MediaControlResult::notRunning());
                if (code == -1712)
                    return done(MediaControlResult::failed(int(code)));
                if (SafariErrorClassifier::isJavaScriptFromAppleEventsBlocked(code, *outcome.errorMessage))
                    return done(MediaControlResult::blocked(
                        u"ligue \"Permitir JavaScript de Apple Events\" no Safari (veja Ajustes > Avançado)"_s));
                return done(MediaControlResult::failed(int(code)));
            }
            // Missing output is parsed as an empty string.
            const MediaControlResult result = SafariControlParser::result(outcome.output.value_or(QString()));
            if (result.kind == MediaControlResult::Kind::ok) {
                // Only play and toggle arm the play check. The rescan after commandRescanDelay
                // uses the same guards as a tick, so the tab's new state shows up without waiting
                // for the next interval.
                if (command == MediaCommand::play || command == MediaCommand::togglePlayPause)
                    self->m_pendingPlayCheck = sourceID;
                self->m_queue.after(commandRescanDelay, [self] {
                    if (self && self->m_active && self->m_enabled && !self->m_scanner->isJavaScriptLatched())
                        self->m_scanner->scan();
                });
            }
            // done runs with the parsed result whether or not it is ok.
            done(result);
        });
}

void SafariMediaProvider::requestAutomation(std::function<void()> completion)
{
    m_automation->request(std::move(completion));
}

void SafariMediaProvider::setEnabled(bool on)
{
    // Signals fire only on a change, but the value is written and logged on every call;
    // diagnosisChanged also fires because the indicator depends on the opt-in.
    if (m_enabled != on) {
        m_enabled = on;
        Q_EMIT enabledChanged();
        Q_EMIT diagnosisChanged(); // the indicator follows the opt-in too
    }
    m_defaults.setValue(enabledKey, on);
    OrviLog::shared().log(logCategory, on ? u"fonte Safari ligada (opt-in)"_s : u"fonte Safari desligada"_s);
    // Turning on arms the timer and asks for Automation. Turning off resets the tracker before
    // refreshTimer clears the scanner, then drops the test result and the notice.
    if (on) {
        refreshTimer();
        requestAutomation();
        return;
    }
    m_scanner->resetTracker();
    refreshTimer();
    setTestResult(std::nullopt);
    setNotice(std::nullopt);
}

void SafariMediaProvider::setHostsText(const QString &text)
{
    m_policy = SafariHostPolicy::parse(text);
    const QString joined = m_policy.text();
    // The field shows the parsed policy's text; the signal fires only when that text changes, but
    // the defaults are written every time and a rescan runs under the tick's guards.
    if (m_hostsText != joined) {
        m_hostsText = joined;
        Q_EMIT hostsTextChanged();
    }
    m_defaults.setValue(hostsKey, joined);
    if (m_enabled && m_active && !m_scanner->isJavaScriptLatched())
        m_scanner->scan();
}

void SafariMediaProvider::runTest()
{
    // A press while a test runs does nothing, and with the reader off the test result only asks
    // the user to turn it on.
    if (m_testing)
        return;
    if (!m_enabled) {
        setTestResult(u"Ligue a opção do Safari acima antes de testar (ela está desligada por padrão)."_s);
        return;
    }
    setTesting(true);
    setTestResult(u"Testando…"_s);
    requestAutomation([self = QPointer(this)] {
        if (!self)
            return;
        // Clears the scanner's JavaScript latch so the scan below, and later ticks, try JavaScript
        // again.
        self->m_scanner->unlatchJavaScript();
        const auto report = [self] {
            if (!self)
                return;
            // The test text falls back to SafariDiagnosis's identifier, not viewFallbackBundleID,
            // when the program has none.
            const QString bundleID
                = self->m_bundleID.isEmpty() ? SafariDiagnosis::fallbackBundleID : self->m_bundleID;
            self->setTestResult(self->m_diagnosis.testResultText(bundleID, self->m_timeZone));
            self->setTesting(false);
        };
        // With the browser running, the request has just scanned.
        if (!self->safariRunning())
            return self->m_scanner->scan(report);
        report();
    });
}

void SafariMediaProvider::openAutomationSettings()
{
    // Both system actions do nothing until setSystemActions supplies them.
    if (m_openAutomationPane)
        m_openAutomationPane();
}

void SafariMediaProvider::copyResetCommand()
{
    if (!m_copyText)
        return;
    // The pasteboard change count the copy returns is passed to onOwnPasteboardWrite, when set, so
    // the write can be recognized as the program's own.
    const qint64 changeCount = m_copyText(resetCommand());
    if (onOwnPasteboardWrite)
        onOwnPasteboardWrite(changeCount);
}

QList<SafariTabCandidate> SafariMediaProvider::tabCandidates() const
{
    QList<SafariTabCandidate> candidates;
    // Only sources the scanner holds a reference for become candidates, in m_sources order.
    for (const MediaSource &source : m_sources) {
        const auto ref = m_scanner->refs().constFind(source.id);
        if (ref != m_scanner->refs().cend())
            candidates.append({ref->windowID, ref->tabIndex, source.title});
    }
    return candidates;
}

DiagnosticsSection SafariMediaProvider::diagnosticSection() const
{
    QStringList lines = m_diagnosis.reportLines(m_timeZone);
    lines.append(u"Sites permitidos: "_s + m_policy.hosts.join(u", "_s));
    lines.append(u"Passo a passo: "_s + SafariDiagnosis::automationPath);
    return {u"Safari (fonte opcional)"_s, lines};
}

QString SafariMediaProvider::summary() const
{
    // For example: "fonte Safari: desligado, 2 host(s) permitido(s), 0 aba(s) listada(s)".
    return u"fonte Safari: "_s + m_status.label() + u", "_s + QString::number(m_policy.hosts.size())
        + u" host(s) permitido(s), "_s + QString::number(m_sources.size()) + u" aba(s) listada(s)"_s;
}

void SafariMediaProvider::setSources(const QList<MediaSource> &sources)
{
    // An equal list emits nothing and does not call onChange.
    if (sources == m_sources)
        return;
    m_sources = sources;
    Q_EMIT sourcesChanged();
    if (onChange)
        onChange();
}

void SafariMediaProvider::setStatus(const SafariReaderStatus &status)
{
    if (status == m_status)
        return;
    m_status = status;
    Q_EMIT statusChanged();
}

void SafariMediaProvider::setNotice(const std::optional<QString> &notice)
{
    if (notice == m_notice)
        return;
    m_notice = notice;
    Q_EMIT noticeChanged();
}

void SafariMediaProvider::setDiagnosis(const SafariDiagnosis &diagnosis)
{
    if (diagnosis == m_diagnosis)
        return;
    m_diagnosis = diagnosis;
    // The line models are rebuilt before the signal, so views that read them on diagnosisChanged
    // see the new lines.
    updateLines();
    Q_EMIT diagnosisChanged();
}

void SafariMediaProvider::setTestResult(const std::optional<QString> &text)
{
    if (text == m_testResult)
        return;
    m_testResult = text;
    Q_EMIT testResultChanged();
}

void SafariMediaProvider::setTesting(bool on)
{
    if (on == m_testing)
        return;
    m_testing = on;
    Q_EMIT testingChanged();
}

} // namespace orvi
