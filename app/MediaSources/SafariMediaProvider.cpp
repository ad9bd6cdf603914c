#include "app/MediaSources/SafariMediaProvider.hpp"

#include "app/Diagnostics/AppDiagnostics.hpp"
#include "app/Music/AppleScriptRunner.hpp"
#include "core/Diagnostics/DiagnosticsLog.hpp"
#include "core/Settings/UserDefaults.hpp"
#include "core/System/SystemPermissions.hpp"
#include "platform/Clock.hpp"
#include "platform/Scripting.hpp"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {

const QString category = u"musica"_s;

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
    return {};
}

// One scan between its tab list and its last tab: what it has read so far.
struct SafariMediaProvider::ScanRun {
    quint64 token = 0;
    SafariDiagnosis diagnosis;
    QList<SafariTabRef> tabs;
    qsizetype next = 0;
    QHash<QString, SafariTabRef> refs;
    QList<SafariTabReading> readings;
    bool anyRead = false;
    std::optional<std::pair<qint64, QString>> lastTabError;
};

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
    m_problemSteps.setLines(m_diagnosis.stepsForProblem(viewBundleID()));
    m_reportLines.setLines(m_diagnosis.reportLines(m_timeZone));
}

SafariMediaProvider::~SafariMediaProvider()
{
    m_timer.cancel();
}

bool SafariMediaProvider::safariRunning() const
{
    return m_scripting.isRunning(SafariScripts::bundleID);
}

bool SafariMediaProvider::seesPlaying() const
{
    return m_enabled && std::ranges::any_of(m_sources, [](const MediaSource &s) { return s.isPlaying(); });
}

SafariMediaProvider::Indicator SafariMediaProvider::indicator() const
{
    const auto banner = m_diagnosis.musicTabBannerText();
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
    if (m_active)
        return;
    m_active = true;
    const auto follow = [self = QPointer(this)](const QString &bundleID) {
        if (self && bundleID == SafariScripts::bundleID)
            self->refreshTimer();
    };
    m_observers.push_back(m_scripting.onLaunched(follow));
    m_observers.push_back(m_scripting.onTerminated(follow));
    refreshTimer();
}

void SafariMediaProvider::stop()
{
    if (!m_active)
        return;
    m_active = false;
    m_observers.clear();
    m_timer.cancel();
    m_timer = {};
    clear({});
}

void SafariMediaProvider::refreshTimer()
{
    const bool running = safariRunning();
    if (m_active && m_enabled && running) {
        if (!isScanning())
            scheduleTick();
        if (!m_javascriptLatched)
            scan();
        return;
    }
    m_timer.cancel();
    m_timer = {};
    if (!m_enabled)
        clear({});
    else if (!running)
        clear({SafariReaderStatus::Kind::safariNotRunning});
}

void SafariMediaProvider::scheduleTick()
{
    m_timer = m_queue.after(scanInterval, [self = QPointer(this)] {
        if (!self)
            return;
        self->scheduleTick();
        // A slow scan is let finish rather than started over.
        if (self->m_active && self->m_enabled && !self->m_javascriptLatched && !self->m_scanning)
            self->scan();
    });
}

void SafariMediaProvider::scan(std::function<void()> then)
{
    if (then)
        m_scanWaiters.push_back(std::move(then));
    if (!m_enabled)
        return endScan();
    m_scanning = true;
    const quint64 token = ++m_scanToken;

    SafariDiagnosis d = m_diagnosis;
    d.optInEnabled = true;
    d.lastScanAt = m_clock.now();
    d.scannedAtLeastOnce = true;
    d.currentErrorCode.reset();
    d.windows = d.tabsRead = d.tabsOnAllowedHosts = d.tabsScanned = d.tabsPlaying = d.sourcesListed = 0;
    d.javascript = SafariJSState::notTested();
    d.safariRunning = safariRunning();
    if (!d.safariRunning) {
        d.automation = AutomationState::appNotRunning();
        setDiagnosis(d);
        return clear({SafariReaderStatus::Kind::safariNotRunning});
    }
    // The scan never prompts: the permission is only looked at.
    const qint32 permission = m_scripting.automationStatus(SafariScripts::bundleID);
    if (permission == AutomationState::notAskedStatus) {
        d.automation = AutomationState::notAsked();
        setDiagnosis(d);
        return clear({SafariReaderStatus::Kind::needsAutomation});
    }
    if (permission == AutomationState::deniedStatus) {
        d.automation = AutomationState::denied();
        setDiagnosis(d);
        return clear({SafariReaderStatus::Kind::automationDenied});
    }

    AppleScriptRunner::run(m_scripting, SafariScripts::listTabsScript(),
        [self = QPointer(this), token, d](const AppleScriptRunner::Outcome &outcome) mutable {
            if (!self || !self->isCurrent(token))
                return;
            if (outcome.failed()) {
                const qint64 code = outcome.errorCode.value_or(0);
                d.automation = SafariAutomationMapper::state(code);
                self->setDiagnosis(d);
                self->recordError(code, *outcome.errorMessage, true);
                return self->handleScriptError(code, *outcome.errorMessage);
            }
            const QString text = outcome.output.value_or(QString());
            d.automation = AutomationState::allowed();
            const SafariTabListStats stats = SafariTabListParser::stats(text, self->m_policy);
            d.windows = stats.windows;
            d.tabsRead = stats.tabs;
            d.tabsOnAllowedHosts = stats.allowedTabs;
            auto run = std::make_shared<ScanRun>();
            run->token = token;
            run->tabs = SafariTabListParser::parse(text, self->m_policy, maxTabsPerScan);
            d.tabsScanned = run->tabs.size();
            run->diagnosis = d;
            self->m_lastLoggedErrorCode.reset();
            self->readNextTab(run);
        });
}

void SafariMediaProvider::readNextTab(const std::shared_ptr<ScanRun> &run)
{
    if (run->next >= run->tabs.size())
        return finishScan(run);
    const SafariTabRef tab = run->tabs.at(run->next++);
    const SafariTabKey key {tab.windowID, tab.tabIndex, tab.host};
    run->refs.insert(key.sourceID(), tab);
    const QString script
        = SafariScripts::doJavaScriptScript(SafariScripts::readJavaScript, tab.windowID, tab.tabIndex);
    AppleScriptRunner::run(
        m_scripting, script, [self = QPointer(this), run, key](const AppleScriptRunner::Outcome &outcome) {
            if (!self || !self->isCurrent(run->token))
                return;
            if (!outcome.failed()) {
                const SafariJSReading reading
                    = SafariReadingParser::parse(outcome.output.value_or(QString()));
                run->readings.append({key, reading.playback, reading.title, reading.artist});
                run->anyRead = true;
                return self->readNextTab(run);
            }
            const qint64 code = outcome.errorCode.value_or(0);
            const QString &message = *outcome.errorMessage;
            if (code == AutomationState::deniedStatus) {
                run->diagnosis.automation = AutomationState::denied();
                self->setDiagnosis(run->diagnosis);
                self->recordError(code, message, true);
                return self->clear({SafariReaderStatus::Kind::automationDenied});
            }
            if (code != -1712 && code != Scripting::notRunningError
                && SafariErrorClassifier::isJavaScriptFromAppleEventsBlocked(code, message)) {
                run->diagnosis.javascript = SafariJSState::blocked(code, message);
                self->setDiagnosis(run->diagnosis);
                self->recordError(code, message, true);
                self->latchJavaScriptBlocked(code);
                return self->clear({SafariReaderStatus::Kind::javascriptDisabled});
            }
            // One tab that times out or fails stays unreadable; the others are still read.
            run->lastTabError = {code, message};
            run->readings.append({key, SafariTabPlayback::unreadable, {}, {}});
            self->readNextTab(run);
        });
}

void SafariMediaProvider::finishScan(const std::shared_ptr<ScanRun> &run)
{
    SafariDiagnosis &d = run->diagnosis;
    bool errorIsCurrent = false;
    if (run->anyRead) {
        d.javascript = SafariJSState::ok();
    } else if (run->lastTabError) {
        d.javascript = SafariJSState::error(run->lastTabError->first, run->lastTabError->second);
        errorIsCurrent = true;
    }
    d.tabsPlaying = std::ranges::count_if(
        run->readings, [](const SafariTabReading &r) { return r.playback == SafariTabPlayback::playing; });
    const QList<MediaSource> sources = m_tracker.update(run->readings, m_clock.now());
    d.sourcesListed = sources.size();
    setDiagnosis(d);
    if (run->lastTabError)
        recordError(run->lastTabError->first, run->lastTabError->second, errorIsCurrent);
    m_refs = run->refs;
    setStatus(SafariReaderStatus::ok(sources.size()));
    setSources(sources);
    finishPlayCheck();
    endScan();
}

void SafariMediaProvider::endScan()
{
    m_scanning = false;
    std::vector<std::function<void()>> waiters;
    waiters.swap(m_scanWaiters);
    for (const auto &fn : waiters)
        fn();
}

void SafariMediaProvider::clear(const SafariReaderStatus &status)
{
    // Whatever scan is in flight ends here; its late answers are dropped by the token.
    ++m_scanToken;
    m_tracker.reset();
    m_refs.clear();
    setStatus(status);
    setSources({});
    SafariDiagnosis d = m_diagnosis;
    d.optInEnabled = m_enabled;
    d.safariRunning = safariRunning();
    d.tabsPlaying = 0;
    d.sourcesListed = 0;
    if (status.kind == SafariReaderStatus::Kind::safariNotRunning)
        d.automation = AutomationState::appNotRunning();
    if (status.kind == SafariReaderStatus::Kind::off) {
        d.windows = d.tabsRead = d.tabsOnAllowedHosts = d.tabsScanned = 0;
        d.javascript = SafariJSState::notTested();
        d.automation.reset();
        d.currentErrorCode.reset();
        d.scannedAtLeastOnce = false;
    }
    setDiagnosis(d);
    endScan();
}

void SafariMediaProvider::handleScriptError(qint64 code, const QString &message)
{
    if (code == AutomationState::deniedStatus) {
        clear({SafariReaderStatus::Kind::automationDenied});
    } else if (code == -1712) {
        clear(SafariReaderStatus::error(code));
    } else if (code == Scripting::notRunningError) {
        clear({SafariReaderStatus::Kind::safariNotRunning});
    } else if (SafariErrorClassifier::isJavaScriptFromAppleEventsBlocked(code, message)) {
        latchJavaScriptBlocked(code);
        return clear({SafariReaderStatus::Kind::javascriptDisabled});
    } else {
        clear(SafariReaderStatus::error(code));
    }
    logErrorWhenNew(code, message);
}

void SafariMediaProvider::logErrorWhenNew(qint64 code, const QString &message)
{
    if (m_lastLoggedErrorCode == code)
        return;
    m_lastLoggedErrorCode = code;
    OrviLog::shared().error(category,
        u"Safari AppleScript falhou ("_s + QString::number(code) + u"): "_s
            + DiagnosticsLog::sanitize(message));
}

void SafariMediaProvider::recordError(qint64 code, const QString &message, bool current)
{
    SafariDiagnosis d = m_diagnosis;
    d.lastErrorCode = code;
    d.lastErrorMessage = message;
    d.lastErrorAt = m_clock.now();
    if (current)
        d.currentErrorCode = code;
    setDiagnosis(d);
}

void SafariMediaProvider::latchJavaScriptBlocked(qint64 code)
{
    m_javascriptLatched = true;
    if (m_javascriptInfoLogged)
        return;
    m_javascriptInfoLogged = true;
    OrviLog::shared().log(category,
        u"Safari sem JavaScript de Apple Events ("_s + QString::number(code)
            + u"); usando só o MediaRemote (último recurso desligado nesta sessão)"_s);
}

void SafariMediaProvider::finishPlayCheck()
{
    if (!m_pendingPlayCheck)
        return;
    const QString id = *std::exchange(m_pendingPlayCheck, std::nullopt);
    const auto found = std::ranges::find_if(m_sources, [&](const MediaSource &s) { return s.id == id; });
    if (found != m_sources.end() && found->state != MediaPlaybackState::playing)
        setNotice(
            u"O Safari ou o site não deixou tocar (pode ser bloqueio de autoplay). Toque na aba uma vez."_s);
    else
        setNotice(std::nullopt);
}

void SafariMediaProvider::perform(
    MediaCommand command, const QString &sourceID, std::function<void(MediaControlResult)> done)
{
    const auto found
        = std::ranges::find_if(m_sources, [&](const MediaSource &s) { return s.id == sourceID; });
    if (found == m_sources.end() || !m_refs.contains(sourceID))
        return done(MediaControlResult::unsupported());
    const std::optional<MediaCommand> resolved = MediaCommandPlanner::resolve(command, *found);
    if (!resolved)
        return done(MediaControlResult::unsupported());
    if (!safariRunning())
        return done(MediaControlResult::notRunning());
    if (m_scripting.automationStatus(SafariScripts::bundleID) != 0)
        return done(MediaControlResult::needsPermission());
    const SafariTabRef ref = m_refs.value(sourceID);
    const QString script = SafariScripts::doJavaScriptScript(
        SafariScripts::controlJavaScript(*resolved, ref.host), ref.windowID, ref.tabIndex);
    AppleScriptRunner::run(m_scripting, script,
        [self = QPointer(this), sourceID, command = *resolved, done = std::move(done)](
            const AppleScriptRunner::Outcome &outcome) {
            if (!self)
                return;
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
            const MediaControlResult result = SafariControlParser::result(outcome.output.value_or(QString()));
            if (result.kind == MediaControlResult::Kind::ok) {
                if (command == MediaCommand::play || command == MediaCommand::togglePlayPause)
                    self->m_pendingPlayCheck = sourceID;
                self->m_queue.after(commandRescanDelay, [self] {
                    if (self && self->m_active && self->m_enabled && !self->m_javascriptLatched)
                        self->scan();
                });
            }
            done(result);
        });
}

void SafariMediaProvider::requestAutomation(std::function<void()> completion)
{
    if (!safariRunning()) {
        SafariDiagnosis d = m_diagnosis;
        d.optInEnabled = m_enabled;
        d.safariRunning = false;
        d.automation = AutomationState::appNotRunning();
        setDiagnosis(d);
        setNotice(u"Abra o Safari e tente de novo (o Orvi não abre o Safari sozinho)."_s);
        OrviLog::shared().log(category, u"pedido de Automação Safari adiado: Safari fechado"_s);
        if (completion)
            completion();
        return;
    }
    if (m_activate)
        m_activate();
    m_scripting.requestAutomation(SafariScripts::bundleID,
        [self = QPointer(this), completion = std::move(completion)](qint32 answer) mutable {
            if (self)
                self->finishAutomationRequest(answer, std::move(completion));
        });
}

void SafariMediaProvider::finishAutomationRequest(qint32 answer, std::function<void()> completion)
{
    const AutomationState state = AutomationState::fromStatus(answer);
    const QString text = SystemPermissions::describe(answer);
    if (answer == 0 || answer == AutomationState::deniedStatus || !safariRunning())
        return applyAutomationState(state, text, std::move(completion));
    // An unclear answer is checked by one harmless script.
    AppleScriptRunner::run(m_scripting, SafariScripts::countWindowsScript(),
        [self = QPointer(this), text, completion = std::move(completion)](
            const AppleScriptRunner::Outcome &outcome) mutable {
            if (!self)
                return;
            const AutomationState checked = SafariAutomationMapper::state(
                outcome.failed() ? std::optional<qint64>(outcome.errorCode.value_or(0)) : std::nullopt);
            self->applyAutomationState(
                checked, text + u"; count windows: "_s + checked.label(), std::move(completion));
        });
}

void SafariMediaProvider::applyAutomationState(
    const AutomationState &state, const QString &text, std::function<void()> completion)
{
    OrviLog::shared().log(category, u"pedido de Automação Safari: "_s + text);
    SafariDiagnosis d = m_diagnosis;
    d.optInEnabled = m_enabled;
    d.safariRunning = safariRunning();
    d.automation = state;
    setDiagnosis(d);
    setNotice(std::nullopt);
    // This scan runs even while JavaScript is latched.
    if (m_enabled)
        return scan(std::move(completion));
    if (completion)
        completion();
}

void SafariMediaProvider::setEnabled(bool on)
{
    if (m_enabled != on) {
        m_enabled = on;
        Q_EMIT enabledChanged();
        Q_EMIT diagnosisChanged(); // the indicator follows the opt-in too
    }
    m_defaults.setValue(enabledKey, on);
    OrviLog::shared().log(category, on ? u"fonte Safari ligada (opt-in)"_s : u"fonte Safari desligada"_s);
    if (on) {
        refreshTimer();
        requestAutomation();
        return;
    }
    m_tracker.reset();
    refreshTimer();
    setTestResult(std::nullopt);
    setNotice(std::nullopt);
}

void SafariMediaProvider::setHostsText(const QString &text)
{
    m_policy = SafariHostPolicy::parse(text);
    const QString joined = m_policy.text();
    if (m_hostsText != joined) {
        m_hostsText = joined;
        Q_EMIT hostsTextChanged();
    }
    m_defaults.setValue(hostsKey, joined);
    if (m_enabled && m_active && !m_javascriptLatched)
        scan();
}

void SafariMediaProvider::runTest()
{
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
        self->m_javascriptLatched = false;
        const auto report = [self] {
            if (!self)
                return;
            const QString bundleID
                = self->m_bundleID.isEmpty() ? SafariDiagnosis::fallbackBundleID : self->m_bundleID;
            self->setTestResult(self->m_diagnosis.testResultText(bundleID, self->m_timeZone));
            self->setTesting(false);
        };
        // With the browser running, the request has just scanned.
        if (!self->safariRunning())
            return self->scan(report);
        report();
    });
}

void SafariMediaProvider::openAutomationSettings()
{
    if (m_openAutomationPane)
        m_openAutomationPane();
}

void SafariMediaProvider::copyResetCommand()
{
    if (!m_copyText)
        return;
    const qint64 changeCount = m_copyText(resetCommand());
    if (AppDiagnostics::onOwnPasteboardWrite)
        AppDiagnostics::onOwnPasteboardWrite(changeCount);
}

QList<SafariTabCandidate> SafariMediaProvider::tabCandidates() const
{
    QList<SafariTabCandidate> candidates;
    for (const MediaSource &source : m_sources) {
        const auto ref = m_refs.constFind(source.id);
        if (ref != m_refs.cend())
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
    return u"fonte Safari: "_s + m_status.label() + u", "_s + QString::number(m_policy.hosts.size())
        + u" host(s) permitido(s), "_s + QString::number(m_sources.size()) + u" aba(s) listada(s)"_s;
}

void SafariMediaProvider::setSources(const QList<MediaSource> &sources)
{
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
