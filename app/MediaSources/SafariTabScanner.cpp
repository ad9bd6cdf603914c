/*
 * Runs one Safari scan as a chain of asynchronous AppleScript calls. scan checks the switch,
 * whether Safari runs and the automation permission, and then lists the tabs. readNextTab reads
 * the tabs one at a time, and finishScan hands the readings to the tracker and publishes sources,
 * status and diagnosis through the provider. Every callback carries the token taken when the scan
 * started and returns early unless isCurrent still holds, so clear, which bumps m_scanToken,
 * cancels a scan midway. Each path that is not dropped as stale ends in endScan, either directly
 * or through clear, and endScan runs the waiters that scan queued.
 */
#include "app/MediaSources/SafariTabScanner.hpp"

#include "app/MediaSources/AppleScriptRunner.hpp"
#include "core/Diagnostics/DiagnosticsLog.hpp"
#include "platform/Clock.hpp"
#include "platform/Scripting.hpp"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace orvi {

// One scan between its tab list and its last tab: what it has read so far.
struct SafariTabScanner::ScanRun {
    // The scan's token; each callback of this run compares it with m_scanToken through isCurrent.
    quint64 token = 0;
    SafariDiagnosis diagnosis;
    QList<SafariTabRef> tabs;
    // Index of the next tab in tabs to read; it advances before that tab's script starts.
    qsizetype next = 0;
    // Tabs read or attempted so far, by source id; they replace m_refs only when the whole scan
    // finishes.
    QHash<QString, SafariTabRef> refs;
    QList<SafariTabReading> readings;
    // Set once any tab's script succeeds; finishScan uses it to decide whether JavaScript counts
    // as working.
    bool anyRead = false;
    // Code and message of the latest tab failure that was neither a denial nor a
    // blocked-JavaScript error.
    std::optional<std::pair<qint64, QString>> lastTabError;
};

SafariTabScanner::SafariTabScanner(SafariMediaProvider &provider)
    : m_provider(provider)
{
}

SafariTabScanner::~SafariTabScanner() = default;

void SafariTabScanner::scan(std::function<void()> then)
{
    // A waiter added while an older scan is in flight waits for this newer scan, because the older
    // one's answers are dropped from here on.
    if (then)
        m_scanWaiters.push_back(std::move(then));
    // With the reader switched off, the waiters run at once. Because m_scanning drops to false, an
    // older scan in flight also stops counting.
    if (!m_provider.m_enabled)
        return endScan();
    m_scanning = true;
    // Bumping the token makes every callback of an older scan fail isCurrent.
    const quint64 token = ++m_scanToken;

    SafariDiagnosis d = m_provider.m_diagnosis;
    d.optInEnabled = true;
    d.lastScanAt = m_provider.m_clock.now();
    d.scannedAtLeastOnce = true;
    d.currentErrorCode.reset();
    // Counts from the previous scan are zeroed, so a scan that stops early does not show stale
    // numbers.
    d.windows = d.tabsRead = d.tabsOnAllowedHosts = d.tabsScanned = d.tabsPlaying = d.sourcesListed = 0;
    d.javascript = SafariJSState::notTested();
    d.safariRunning = m_provider.safariRunning();
    if (!d.safariRunning) {
        d.automation = AutomationState::appNotRunning();
        m_provider.setDiagnosis(d);
        return clear({SafariReaderStatus::Kind::safariNotRunning});
    }
    // The scan never prompts: the permission is only looked at.
    const qint32 permission = m_provider.m_scripting.automationStatus(SafariScripts::bundleID);
    if (permission == AutomationState::notAskedStatus) {
        d.automation = AutomationState::notAsked();
        m_provider.setDiagnosis(d);
        return clear({SafariReaderStatus::Kind::needsAutomation});
    }
    if (permission == AutomationState::deniedStatus) {
        d.automation = AutomationState::denied();
        m_provider.setDiagnosis(d);
        return clear({SafariReaderStatus::Kind::automationDenied});
    }

    AppleScriptRunner::run(m_provider.m_scripting, SafariScripts::listTabsScript(),
        [self = QPointer(this), token, d](const AppleScriptRunner::Outcome &outcome) mutable {
            // A late answer of a superseded or cleared scan, or of a destroyed scanner, is dropped
            // without ending anything.
            if (!self || !self->isCurrent(token))
                return;
            if (outcome.failed()) {
                // A failure without a code is handled as code 0.
                const qint64 code = outcome.errorCode.value_or(0);
                d.automation = SafariAutomationMapper::state(code);
                self->m_provider.setDiagnosis(d);
                self->recordError(code, *outcome.errorMessage, true);
                return self->handleScriptError(code, *outcome.errorMessage);
            }
            const QString text = outcome.output.value_or(QString());
            d.automation = AutomationState::allowed();
            // The stats come from the whole listing text, while tabsScanned counts the parsed list
            // that is actually read.
            const SafariTabListStats stats = SafariTabListParser::stats(text, self->m_provider.m_policy);
            d.windows = stats.windows;
            d.tabsRead = stats.tabs;
            d.tabsOnAllowedHosts = stats.allowedTabs;
            // The run state is shared by the whole chain of callbacks, so it lives on the heap and
            // outlives each call.
            auto run = std::make_shared<ScanRun>();
            run->token = token;
            run->tabs = SafariTabListParser::parse(
                text, self->m_provider.m_policy, SafariMediaProvider::maxTabsPerScan);
            d.tabsScanned = run->tabs.size();
            run->diagnosis = d;
            // A successful listing clears the log dedup, so the next script error is logged again
            // even if its code repeats.
            self->m_lastLoggedErrorCode.reset();
            self->readNextTab(run);
        });
}

void SafariTabScanner::readNextTab(const std::shared_ptr<ScanRun> &run)
{
    // Reading stops once every listed tab is done; an empty list finishes at once with no
    // readings.
    if (run->next >= run->tabs.size())
        return finishScan(run);
    const SafariTabRef tab = run->tabs.at(run->next++);
    const SafariTabKey key {tab.windowID, tab.tabIndex, tab.host};
    // The tab is recorded before it is read, so a tab whose read fails still appears in refs.
    run->refs.insert(key.sourceID(), tab);
    const QString script
        = SafariScripts::doJavaScriptScript(SafariScripts::readJavaScript, tab.windowID, tab.tabIndex);
    AppleScriptRunner::run(m_provider.m_scripting, script,
        [self = QPointer(this), run, key](const AppleScriptRunner::Outcome &outcome) {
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
            // A denial ends the whole scan: the reader is cleared and no further tab is read.
            if (code == AutomationState::deniedStatus) {
                run->diagnosis.automation = AutomationState::denied();
                self->m_provider.setDiagnosis(run->diagnosis);
                self->recordError(code, message, true);
                return self->clear({SafariReaderStatus::Kind::automationDenied});
            }
            // Code -1712 and the not-running error are kept out of the blocked check, so they fall
            // through to the per-tab failure below.
            if (code != -1712 && code != Scripting::notRunningError
                && SafariErrorClassifier::isJavaScriptFromAppleEventsBlocked(code, message)) {
                run->diagnosis.javascript = SafariJSState::blocked(code, message);
                self->m_provider.setDiagnosis(run->diagnosis);
                self->recordError(code, message, true);
                // The latch stops timed scans until unlatched; the info line is logged only once
                // per scanner.
                self->latchJavaScriptBlocked(code);
                return self->clear({SafariReaderStatus::Kind::javascriptDisabled});
            }
            // One tab that times out or fails stays unreadable; the others are still read.
            run->lastTabError = {code, message};
            // The failed tab still reaches the tracker as a reading, marked unreadable.
            run->readings.append({key, SafariTabPlayback::unreadable, {}, {}});
            self->readNextTab(run);
        });
}

void SafariTabScanner::finishScan(const std::shared_ptr<ScanRun> &run)
{
    // The run's diagnosis is edited in place and published once below.
    SafariDiagnosis &d = run->diagnosis;
    bool errorIsCurrent = false;
    // One successful read marks JavaScript as working even if other tabs failed. Only when no tab
    // was read does the last tab error become current. With no tabs at all, javascript stays
    // notTested from scan.
    if (run->anyRead) {
        d.javascript = SafariJSState::ok();
    } else if (run->lastTabError) {
        d.javascript = SafariJSState::error(run->lastTabError->first, run->lastTabError->second);
        errorIsCurrent = true;
    }
    d.tabsPlaying = std::ranges::count_if(
        run->readings, [](const SafariTabReading &r) { return r.playback == SafariTabPlayback::playing; });
    // sourcesListed and the ok status use the size of the tracker's output, which need not equal
    // the number of readings.
    const QList<MediaSource> sources = m_tracker.update(run->readings, m_provider.m_clock.now());
    d.sourcesListed = sources.size();
    m_provider.setDiagnosis(d);
    // This must follow setDiagnosis, because recordError starts from the provider's published
    // diagnosis and would otherwise be overwritten by d.
    if (run->lastTabError)
        recordError(run->lastTabError->first, run->lastTabError->second, errorIsCurrent);
    // The stored map is swapped only at the end of a full scan, so refs() never shows a half-read
    // list.
    m_refs = run->refs;
    m_provider.setStatus(SafariReaderStatus::ok(sources.size()));
    m_provider.setSources(sources);
    m_provider.finishPlayCheck();
    endScan();
}

void SafariTabScanner::endScan()
{
    m_scanning = false;
    // The waiters are swapped out first, so a waiter that calls scan queues for the next scan
    // instead of running in this loop.
    std::vector<std::function<void()>> waiters;
    waiters.swap(m_scanWaiters);
    for (const auto &fn : waiters)
        fn();
}

void SafariTabScanner::clear(const SafariReaderStatus &status)
{
    // Whatever scan is in flight ends here; its late answers are dropped by the token.
    ++m_scanToken;
    m_tracker.reset();
    m_refs.clear();
    m_provider.setStatus(status);
    m_provider.setSources({});
    SafariDiagnosis d = m_provider.m_diagnosis;
    d.optInEnabled = m_provider.m_enabled;
    d.safariRunning = m_provider.safariRunning();
    // Listing counts survive a clear unless the reader is off; only the playing and source counts
    // are zeroed here.
    d.tabsPlaying = 0;
    d.sourcesListed = 0;
    if (status.kind == SafariReaderStatus::Kind::safariNotRunning)
        d.automation = AutomationState::appNotRunning();
    // Turning the reader off resets the diagnosis to its never-scanned state.
    if (status.kind == SafariReaderStatus::Kind::off) {
        d.windows = d.tabsRead = d.tabsOnAllowedHosts = d.tabsScanned = 0;
        d.javascript = SafariJSState::notTested();
        d.automation.reset();
        d.currentErrorCode.reset();
        d.scannedAtLeastOnce = false;
    }
    m_provider.setDiagnosis(d);
    // endScan runs the waiters, so a caller's `then` runs however the scan ended.
    endScan();
}

void SafariTabScanner::handleScriptError(qint64 code, const QString &message)
{
    // Each branch clears the reader with a status chosen by code. Only the blocked-JavaScript
    // branch returns before logging, since latchJavaScriptBlocked writes its own line once.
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
    // A repeat of the same code is not logged again until a listing succeeds.
    logErrorWhenNew(code, message);
}

void SafariTabScanner::logErrorWhenNew(qint64 code, const QString &message)
{
    // An empty optional never equals a code, so the first error is always logged.
    if (m_lastLoggedErrorCode == code)
        return;
    m_lastLoggedErrorCode = code;
    OrviLog::shared().error(SafariMediaProvider::logCategory,
        u"Safari AppleScript falhou ("_s + QString::number(code) + u"): "_s
            + DiagnosticsLog::sanitize(message));
}

void SafariTabScanner::recordError(qint64 code, const QString &message, bool current)
{
    // This starts from the published diagnosis, so callers publish their local copy first or it
    // would overwrite this record.
    SafariDiagnosis d = m_provider.m_diagnosis;
    d.lastErrorCode = code;
    d.lastErrorMessage = message;
    d.lastErrorAt = m_provider.m_clock.now();
    // When `current` is false, currentErrorCode keeps its value; it is reset at scan start and
    // when the reader is cleared as off.
    if (current)
        d.currentErrorCode = code;
    m_provider.setDiagnosis(d);
}

void SafariTabScanner::latchJavaScriptBlocked(qint64 code)
{
    m_javascriptLatched = true;
    if (m_javascriptInfoLogged)
        return;
    m_javascriptInfoLogged = true;
    OrviLog::shared().log(SafariMediaProvider::logCategory,
        u"Safari sem JavaScript de Apple Events ("_s + QString::number(code)
            + u"); usando só o MediaRemote (último recurso desligado nesta sessão)"_s);
}

} // namespace orvi
