#pragma once

// The Slack diagnosis as lines of text: the full report the user copies and the short summary
// shown under the technical details.

#include "core/Slack/SlackAXFacts.hpp"
#include "core/Slack/SlackAXReportContext.hpp"

#include <QDateTime>
#include <QStringList>
#include <QTimeZone>
#include <optional>

namespace orvi::SlackAXReport {

QStringList render(const SlackAXFacts &facts, const SlackAXReportContext &context,
    const std::optional<QDateTime> &checkedAt, const QTimeZone &timeZone);
QStringList summary(const SlackAXFacts &facts, const SlackAXReportContext &context);

} // namespace orvi::SlackAXReport
