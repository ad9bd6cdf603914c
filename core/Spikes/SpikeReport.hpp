#pragma once

// Outcomes of checks a person runs by hand on a machine (does an action take the keyboard focus
// away from the program in front?), and the plain-text report of a run. Pure: the caller gives the
// time zone, so the report never depends on the machine's own.

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTimeZone>
#include <optional>

namespace orvi {

enum class SpikeStatus { passed, failed, inconclusive };

namespace SpikeStatuses {
// "PASSOU", "FALHOU", "INCONCLUSIVO".
QString rawValue(SpikeStatus status);
// Exactly one of the raw texts; nothing for any other text, the case names included.
std::optional<SpikeStatus> fromRaw(const QString &raw);
} // namespace SpikeStatuses

struct SpikeResult {
    QString id;
    QString title;
    SpikeStatus status = SpikeStatus::inconclusive;
    QStringList lines;

    bool operator==(const SpikeResult &) const = default;

    QJsonObject toJson() const;
    // Every key is required; nothing when one is missing or has the wrong type.
    static std::optional<SpikeResult> fromJson(const QJsonObject &object);
};

struct SpikeEnvironment {
    QString macOSVersion;
    QString machine;
    QStringList screens;
    QString appVersion;
    QDateTime date;

    bool operator==(const SpikeEnvironment &) const = default;

    // The date is written as ISO 8601 in UTC with milliseconds.
    QJsonObject toJson() const;
    static std::optional<SpikeEnvironment> fromJson(const QJsonObject &object);
};

namespace FocusVerdict {
SpikeStatus evaluate(const std::optional<QString> &beforeBundleID,
    const std::optional<QString> &afterBundleID, const std::optional<QString> &ownBundleID);
extern const QString inconclusiveHint;
} // namespace FocusVerdict

namespace SpikeReportFormatter {
// Lines joined by a line feed, none after the last.
QString render(
    const SpikeEnvironment &environment, const QList<SpikeResult> &results, const QTimeZone &timeZone);
} // namespace SpikeReportFormatter

} // namespace orvi
