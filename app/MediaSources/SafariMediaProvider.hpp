#pragma once

// The opt-in reader of media playing in browser tabs of allowed sites: while the user has turned it
// on and the browser runs, it lists the tabs every 4.5 s, reads the allowed ones and publishes
// them as media sources, with a status, a notice and a diagnosis of what is still missing. It
// never launches the browser. Main thread only; every script answers on a later turn, so a scan
// in flight is dropped whenever the reader is cleared. The scan (SafariTabScanner) and the
// Automation request (SafariAutomationRequest) are collaborators it owns.

#include "app/Support/TextLinesModel.hpp"
#include "core/Diagnostics/DiagnosticsReport.hpp"
#include "core/MediaSources/SafariDiagnosis.hpp"
#include "core/MediaSources/SafariHostPolicy.hpp"
#include "core/MediaSources/SafariTabCandidate.hpp"
#include "core/MediaSources/SafariTabTracker.hpp"
#include "core/NowPlaying/MusicOpenPlanner.hpp"
#include "platform/MainQueue.hpp"
#include "platform/Subscription.hpp"

#include <QHash>
#include <QObject>
#include <QTimeZone>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace orvi {

class Clock;
class SafariAutomationRequest;
class SafariTabScanner;
class Scripting;
class UserDefaults;

struct SafariReaderStatus {
    enum class Kind {
        off,
        ok,
        error,
        safariNotRunning,
        needsAutomation,
        automationDenied,
        javascriptDisabled
    };
    Kind kind = Kind::off;
    qint64 value = 0; // ok: the tabs listed; error: the script's error number

    static SafariReaderStatus ok(qint64 tabs) { return {Kind::ok, tabs}; }
    static SafariReaderStatus error(qint64 code) { return {Kind::error, code}; }
    QString label() const;

    friend bool operator==(const SafariReaderStatus &, const SafariReaderStatus &) = default;
};

class SafariMediaProvider final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("SafariMediaProvider is made by the music model")
    Q_PROPERTY(bool enabled READ isEnabled NOTIFY enabledChanged)
    Q_PROPERTY(QString hostsText READ hostsText NOTIFY hostsTextChanged)
    Q_PROPERTY(orvi::SafariMediaProvider::StatusKind statusKind READ statusKind NOTIFY statusChanged)
    Q_PROPERTY(QString statusLabel READ statusLabel NOTIFY statusChanged)
    Q_PROPERTY(QString notice READ noticeText NOTIFY noticeChanged)
    Q_PROPERTY(QString testResult READ testResultText NOTIFY testResultChanged)
    Q_PROPERTY(bool testing READ isTesting NOTIFY testingChanged)
    Q_PROPERTY(orvi::SafariMediaProvider::Problem problem READ problem NOTIFY diagnosisChanged)
    Q_PROPERTY(QString bannerText READ bannerText NOTIFY diagnosisChanged)
    Q_PROPERTY(QString musicTabBannerText READ musicTabBannerText NOTIFY diagnosisChanged)
    Q_PROPERTY(bool bannerNeedsAction READ bannerNeedsAction NOTIFY diagnosisChanged)
    Q_PROPERTY(bool canRequestAutomation READ canRequestAutomation NOTIFY diagnosisChanged)
    Q_PROPERTY(bool showsAutomationPaneButton READ showsAutomationPaneButton NOTIFY diagnosisChanged)
    Q_PROPERTY(bool showsResetCommand READ showsResetCommand NOTIFY diagnosisChanged)
    Q_PROPERTY(orvi::TextLinesModel *problemSteps READ problemStepsModel CONSTANT)
    Q_PROPERTY(orvi::TextLinesModel *reportLines READ reportLinesModel CONSTANT)
    Q_PROPERTY(orvi::TextLinesModel *setupSteps READ setupStepsModel CONSTANT)
    Q_PROPERTY(QString setupStepsText READ setupStepsText CONSTANT)
    Q_PROPERTY(orvi::SafariMediaProvider::Indicator indicator READ indicator NOTIFY diagnosisChanged)
    Q_PROPERTY(QString resetCommand READ resetCommand CONSTANT)
    Q_PROPERTY(QString standardHostsText READ standardHostsText CONSTANT)
public:
    // In the order of the reader's status and diagnosis kinds.
    enum class StatusKind {
        Off,
        Ok,
        Error,
        SafariNotRunning,
        NeedsAutomation,
        AutomationDenied,
        JavascriptDisabled
    };
    Q_ENUM(StatusKind)
    enum class Problem {
        OptInOff,
        SafariClosed,
        AutomationNeverAsked,
        AutomationDenied,
        AutomationUnknown,
        JavascriptBlocked,
        ScriptError,
        NoAllowedTabs,
        NothingPlaying,
        Working
    };
    Q_ENUM(Problem)
    // The small glyph beside the tab's titles: nothing, a problem to act on, a remark.
    enum class Indicator { Hidden, Attention, Info };
    Q_ENUM(Indicator)

    static inline const QString enabledKey = QStringLiteral("orvi.music.safari.enabled");
    static inline const QString hostsKey = QStringLiteral("orvi.music.safari.hosts");
    static constexpr double scanInterval = 4.5;
    static constexpr double commandRescanDelay = 0.8;
    static constexpr double tabRetention = 600;
    static constexpr qsizetype maxTabsPerScan = 12;
    // The identifier the views' help texts use when the program has none.
    static inline const QString viewFallbackBundleID = QStringLiteral("dev.orvi.app");

    // Everything given must outlive the provider. `bundleID` is the program's own identifier
    // (empty when it has none); `activate` brings the program to the front before the system may
    // ask the user.
    SafariMediaProvider(UserDefaults &defaults, Scripting &scripting, MainQueue &queue, Clock &clock,
        QString bundleID = {}, std::function<void()> activate = {}, QObject *parent = nullptr);
    ~SafariMediaProvider() override;

    bool isEnabled() const { return m_enabled; }
    const QString &hostsText() const { return m_hostsText; }
    const SafariHostPolicy &policy() const { return m_policy; }
    const SafariReaderStatus &status() const { return m_status; }
    StatusKind statusKind() const { return StatusKind(m_status.kind); }
    QString statusLabel() const { return m_status.label(); }
    const QList<MediaSource> &sources() const { return m_sources; }
    const std::optional<QString> &notice() const { return m_notice; }
    QString noticeText() const { return m_notice.value_or(QString()); }
    const SafariDiagnosis &diagnosis() const { return m_diagnosis; }
    const std::optional<QString> &testResult() const { return m_testResult; }
    QString testResultText() const { return m_testResult.value_or(QString()); }
    bool isTesting() const { return m_testing; }
    bool isActive() const { return m_active; }
    bool isJavaScriptLatched() const;
    // The scan timer runs.
    bool isScanning() const { return m_timer.isValid() && !m_timer.isCancelled(); }
    // Whether a listed tab plays now, as far as the reader knows.
    bool seesPlaying() const;

    Problem problem() const { return Problem(m_diagnosis.problem().kind); }
    QString bannerText() const { return m_diagnosis.bannerText().value_or(QString()); }
    QString musicTabBannerText() const { return m_diagnosis.musicTabBannerText().value_or(QString()); }
    bool bannerNeedsAction() const { return m_diagnosis.bannerNeedsAction(); }
    bool canRequestAutomation() const { return m_diagnosis.canRequestAutomation(); }
    bool showsAutomationPaneButton() const { return m_diagnosis.showsAutomationPaneButton(); }
    bool showsResetCommand() const { return m_diagnosis.showsResetCommand(); }
    // The diagnosis's steps and report lines as the views list them.
    TextLinesModel *problemStepsModel() { return &m_problemSteps; }
    TextLinesModel *reportLinesModel() { return &m_reportLines; }
    TextLinesModel *setupStepsModel() { return &m_setupSteps; }
    static QString setupStepsText() { return SafariDiagnosis::setupSteps().join(u' '); }
    QString resetCommand() const { return SafariDiagnosis::resetCommand(viewBundleID()); }
    static QString standardHostsText() { return SafariHostPolicy::standard().text(); }
    Indicator indicator() const;
    // What a click on a tab's cover opens, as its button says it.
    Q_INVOKABLE QString openLabel(const QString &trackTitle) const;
    // The cover click's plan for a tab playing this title.
    MusicOpenAction openAction(const QString &trackTitle) const;

    void start();
    void stop();
    // Runs the scan timer exactly while active, on and the browser runs.
    void refreshTimer();

    // The command to one listed tab; `done` gets the outcome on the main thread, at once when it
    // is decided before a script is sent.
    void perform(MediaCommand command, const QString &sourceID, std::function<void(MediaControlResult)> done);
    // May bring the program to the front and show the system's question; `completion` runs on the
    // main thread once the answer (and the scan it starts) is in.
    void requestAutomation(std::function<void()> completion = {});
    Q_INVOKABLE void requestAutomationFromView() { requestAutomation(); }
    Q_INVOKABLE void setEnabled(bool on);
    Q_INVOKABLE void setHostsText(const QString &text);
    Q_INVOKABLE void runTest();
    // The help's two fixes outside the reader: the system's Automation settings, and the command
    // that resets the program's permission, copied as the program's own write.
    Q_INVOKABLE void openAutomationSettings();
    Q_INVOKABLE void copyResetCommand();
    void setSystemActions(
        std::function<void()> openAutomationPane, std::function<qint64(const QString &)> copyText)
    {
        m_openAutomationPane = std::move(openAutomationPane);
        m_copyText = std::move(copyText);
    }

    QList<SafariTabCandidate> tabCandidates() const;
    DiagnosticsSection diagnosticSection() const;
    QString summary() const;

    // Formats the report's times; the system's zone unless a test sets another.
    void setTimeZone(const QTimeZone &zone);

    // Called on the main thread after `sources` changes.
    std::function<void()> onChange;

Q_SIGNALS:
    void enabledChanged();
    void hostsTextChanged();
    void statusChanged();
    void sourcesChanged();
    void noticeChanged();
    void diagnosisChanged();
    void testResultChanged();
    void testingChanged();

private:
    friend class SafariAutomationRequest;
    friend class SafariTabScanner;

    static inline const QString logCategory = QStringLiteral("musica");

    bool safariRunning() const;
    QString viewBundleID() const { return m_bundleID.isEmpty() ? viewFallbackBundleID : m_bundleID; }
    void scheduleTick();
    void finishPlayCheck();
    void setSources(const QList<MediaSource> &sources);
    void setStatus(const SafariReaderStatus &status);
    void setNotice(const std::optional<QString> &notice);
    void setDiagnosis(const SafariDiagnosis &diagnosis);
    void setTestResult(const std::optional<QString> &text);
    void setTesting(bool on);
    void updateLines();

    UserDefaults &m_defaults;
    Scripting &m_scripting;
    MainQueue &m_queue;
    Clock &m_clock;
    QString m_bundleID;
    std::function<void()> m_activate;
    std::function<void()> m_openAutomationPane;
    std::function<qint64(const QString &)> m_copyText;
    QTimeZone m_timeZone;

    bool m_enabled;
    SafariHostPolicy m_policy;
    QString m_hostsText;
    SafariReaderStatus m_status;
    QList<MediaSource> m_sources;
    std::optional<QString> m_notice;
    SafariDiagnosis m_diagnosis;
    std::optional<QString> m_testResult;
    bool m_testing = false;
    bool m_active = false;
    WorkItem m_timer;
    std::vector<Subscription> m_observers;
    std::optional<QString> m_pendingPlayCheck;
    TextLinesModel m_problemSteps;
    TextLinesModel m_reportLines;
    TextLinesModel m_setupSteps;
    // The collaborators; declared last, they go first.
    std::unique_ptr<SafariTabScanner> m_scanner;
    std::unique_ptr<SafariAutomationRequest> m_automation;
};

} // namespace orvi
