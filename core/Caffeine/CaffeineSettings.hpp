#pragma once

// The keep-awake switch's configuration: how long it stays on, what it keeps awake, and whether the
// menu bar shows the time left. Every combination is valid.

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

namespace orvi {

// Raw values are seconds; `indefinite` has no limit.
enum class CaffeineDuration {
    indefinite = 0,
    minutes15 = 900,
    minutes30 = 1800,
    minutes60 = 3600,
    hours2 = 7200
};

namespace CaffeineDurations {
inline qint64 rawValue(CaffeineDuration duration)
{
    return static_cast<qint64>(duration);
}
std::optional<CaffeineDuration> fromRaw(qint64 raw);
QList<CaffeineDuration> allCases();
std::optional<double> seconds(CaffeineDuration duration);
QString label(CaffeineDuration duration);
} // namespace CaffeineDurations

enum class PowerAssertionKind { preventDisplaySleep, preventSystemSleep };

namespace PowerAssertionKinds {
QString rawValue(PowerAssertionKind kind);
std::optional<PowerAssertionKind> fromRaw(const QString &raw);
} // namespace PowerAssertionKinds

enum class CaffeineMode { displayAndSystem, systemOnly };

namespace CaffeineModes {
QString rawValue(CaffeineMode mode);
std::optional<CaffeineMode> fromRaw(const QString &raw);
QList<CaffeineMode> allCases();
QString label(CaffeineMode mode);
// The assertions the mode needs, in the order they are taken.
QList<PowerAssertionKind> kinds(CaffeineMode mode);
} // namespace CaffeineModes

struct CaffeineSettings {
    CaffeineDuration duration = CaffeineDuration::minutes60;
    CaffeineMode mode = CaffeineMode::displayAndSystem;
    bool showRemainingInMenuBar = false;

    // All three keys, always; decoding is strict: a missing, mistyped or unknown value fails it whole.
    QJsonObject toJson() const;
    static std::optional<CaffeineSettings> fromJson(const QJsonValue &value);

    friend bool operator==(const CaffeineSettings &, const CaffeineSettings &) = default;
};

} // namespace orvi
