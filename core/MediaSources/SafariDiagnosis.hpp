#pragma once

// What the tab reader last saw, and the one problem that matters most: its banner, the steps
// that fix it and the report lines. Pure.

#include "core/NowPlaying/AutomationState.hpp"

#include <QDateTime>
#include <QStringList>
#include <QTimeZone>
#include <optional>

namespace orvi {

struct SafariJSState {
    enum class Kind { ok, notTested, blocked, error };
    Kind kind = Kind::notTested;
    qint64 code = 0; // blocked, error
    QString message {}; // blocked, error

    static SafariJSState ok() { return {Kind::ok, 0, {}}; }
    static SafariJSState notTested() { return {}; }
    static SafariJSState blocked(qint64 code, const QString &message)
    {
        return {Kind::blocked, code, message};
    }
    static SafariJSState error(qint64 code, const QString &message) { return {Kind::error, code, message}; }

    friend bool operator==(const SafariJSState &, const SafariJSState &) = default;
};

namespace SafariAutomationMapper {
// The permission a script's error number tells of; none means the script succeeded.
AutomationState state(std::optional<qint64> scriptErrorCode);
} // namespace SafariAutomationMapper

struct SafariDiagnosis {
    struct Problem {
        enum class Kind {
            optInOff,
            safariClosed,
            automationNeverAsked,
            automationDenied,
            automationUnknown,
            javascriptBlocked,
            scriptError,
            noAllowedTabs,
            nothingPlaying,
            working,
        };
        Kind kind = Kind::optInOff;
        qint64 value = 0; // the status code, error number or tab count the case carries

        friend bool operator==(const Problem &, const Problem &) = default;
    };

    static const QString automationPath;
    // The identifier the texts use when the running program has none.
    static inline const QString fallbackBundleID = QStringLiteral("app.orvi.Orvi");

    bool optInEnabled = false;
    bool safariRunning = false;
    std::optional<AutomationState> automation {};
    SafariJSState javascript {};
    qint64 windows = 0;
    qint64 tabsRead = 0;
    qint64 tabsOnAllowedHosts = 0;
    qint64 tabsScanned = 0;
    qint64 tabsPlaying = 0;
    qint64 sourcesListed = 0;
    std::optional<qint64> currentErrorCode {};
    std::optional<qint64> lastErrorCode {};
    std::optional<QString> lastErrorMessage {};
    std::optional<QDateTime> lastErrorAt {};
    std::optional<QDateTime> lastScanAt {};
    bool scannedAtLeastOnce = false;

    Problem problem() const;
    std::optional<QString> bannerText() const;
    std::optional<QString> musicTabBannerText() const;
    std::optional<QString> settingsNote() const;
    bool bannerNeedsAction() const;
    bool canRequestAutomation() const;
    bool showsAutomationPaneButton() const;
    bool showsResetCommand() const;
    QString automationText() const;
    QString javascriptText() const;

    static QStringList setupSteps();
    // The command the user may paste to reset the program's permission; an identifier that could
    // change its meaning is replaced by a placeholder.
    static QString resetCommand(const QString &bundleID);
    QStringList stepsForProblem(const QString &bundleID) const;
    QStringList reportLines(const QTimeZone &zone) const;
    QString testResultText(const QString &bundleID, const QTimeZone &zone) const;

    friend bool operator==(const SafariDiagnosis &, const SafariDiagnosis &) = default;
};

} // namespace orvi
