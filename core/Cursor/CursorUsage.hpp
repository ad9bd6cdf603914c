#pragma once

// What one reading of the Cursor usage answer yielded, every way a reading fails, and the face the
// tab shows.

#include "core/Cursor/CursorSettings.hpp"

#include <QDateTime>
#include <QString>
#include <optional>
#include <variant>

namespace orvi {

struct CursorUsage {
    std::optional<QString> membership;
    std::optional<bool> isUnlimited;
    std::optional<double> planUsed;
    std::optional<double> planLimit;
    std::optional<double> planPercent;
    std::optional<double> autoPercent;
    std::optional<double> apiPercent;
    std::optional<double> onDemandUsedCents;
    std::optional<double> onDemandLimitCents;
    std::optional<QDateTime> cycleStart;
    std::optional<QDateTime> cycleEnd;

    // Any field but the cycle start: a start alone is no reading.
    bool hasAnything() const;

    friend bool operator==(const CursorUsage &, const CursorUsage &) = default;
};

struct CursorReadFailure {
    enum class Kind {
        notAuthenticated,
        http,
        network,
        noSession,
        notJSON,
        notObject,
        noKnownFields,
        tooLarge,
        redirectBlocked,
    };

    Kind kind = Kind::noSession;
    int status = 0; // of notAuthenticated and http
    QString message; // of network

    static CursorReadFailure make(Kind kind) { return {kind, 0, {}}; }
    static CursorReadFailure notAuthenticated(int status) { return {Kind::notAuthenticated, status, {}}; }
    static CursorReadFailure http(int status) { return {Kind::http, status, {}}; }
    static CursorReadFailure network(const QString &message) { return {Kind::network, 0, message}; }

    // Shown to the user and written to the log.
    QString reason() const;
    bool suggestsLogin() const { return kind == Kind::notAuthenticated || kind == Kind::noSession; }

    friend bool operator==(const CursorReadFailure &, const CursorReadFailure &) = default;
};

using CursorReadOutcome = std::variant<CursorUsage, CursorReadFailure>;

enum class CursorUsagePhase { disabled, needsConsent, needsLogin, loading, ready, unreadable };

namespace CursorUsagePhases {
QString rawValue(CursorUsagePhase phase);
std::optional<CursorUsagePhase> fromRaw(const QString &raw);
} // namespace CursorUsagePhases

namespace CursorPhaseResolver {
// First match wins: feature, consent, cookie, loading, failure, nothing read yet.
CursorUsagePhase phase(const CursorSettings &settings, bool hasCookie, bool loading,
    const std::optional<CursorUsage> &usage, const std::optional<CursorReadFailure> &failure);
} // namespace CursorPhaseResolver

} // namespace orvi
