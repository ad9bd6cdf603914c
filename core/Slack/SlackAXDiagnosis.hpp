#pragma once

// Which link of the chain from the accessibility grant to Slack's badge broke: six checked steps,
// the first failing cause, its verdict and what to do about it.

#include "core/Slack/AppLocation.hpp"
#include "core/Slack/SlackAXFacts.hpp"

#include <QList>
#include <QString>
#include <optional>

namespace orvi {

enum class SlackAXStepStatus { ok, failed, skipped };

struct SlackAXStep {
    QString title;
    SlackAXStepStatus status = SlackAXStepStatus::ok;
    QString detail;

    // "[OK] title: detail", "[FALHOU] …" or "[pulado] …".
    QString line() const;

    friend bool operator==(const SlackAXStep &, const SlackAXStep &) = default;
};

enum class SlackAXCause {
    notTrusted,
    trustedButDockRefuses,
    dockNotFound,
    dockUnreadable,
    dockListMissing,
    slackNotRunning,
    slackNotInDock,
    noBadgeAttribute,
    labelReadFailed,
    ok,
};

namespace SlackAXDiagnosis {
QList<SlackAXStep> steps(const SlackAXFacts &facts);
SlackAXCause cause(const SlackAXFacts &facts);
QString verdictText(SlackAXCause cause);
std::optional<QString> guidance(SlackAXCause cause, AppLocation location, const QString &stablePath);
} // namespace SlackAXDiagnosis

} // namespace orvi
