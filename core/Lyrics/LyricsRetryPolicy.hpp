#pragma once

// How the lyrics stack copes with a slow, busy or unreachable service: which failed attempts are
// repeated and after how long, when a failed lookup is asked again by itself, and which failures
// the user sees. Time and randomness come in as arguments.

#include "core/Lyrics/LyricsFailure.hpp"

#include <QList>
#include <QString>
#include <optional>

namespace orvi {

struct LyricsRetryOutcome {
    enum class Kind { http, network, other };

    Kind kind = Kind::other;
    int code = 0; // HTTP status, or URL error code

    static LyricsRetryOutcome http(int status) { return {Kind::http, status}; }
    static LyricsRetryOutcome network(int code) { return {Kind::network, code}; }
    static LyricsRetryOutcome other() { return {}; }

    friend bool operator==(const LyricsRetryOutcome &, const LyricsRetryOutcome &) = default;
};

struct LyricsRetryPolicy {
    int maxAttempts = 1; // never below 1
    QList<double> backoff = {}; // seconds after the 1st, 2nd, … failure; the last serves later ones
    double retryAfterCap = 0;
    double maxJitter = 0;
    double negativeCacheTTL = 0;
    int maxAutoRechecks = 0; // never below 0

    static LyricsRetryPolicy make(int maxAttempts, QList<double> backoff, double retryAfterCap,
        double maxJitter, double negativeCacheTTL, int maxAutoRechecks);
    // The values the music engine runs with.
    static LyricsRetryPolicy standard();

    bool isRetryable(const LyricsRetryOutcome &outcome) const;
    static bool isTransient(int urlErrorCode);
    // Seconds to wait before the attempt after `attempt` (counted from 1), or nothing.
    std::optional<double> delay(int attempt, const LyricsRetryOutcome &outcome,
        std::optional<double> retryAfter, double jitter) const;
    // Delta-seconds only; a date, a negative or a non-number reads as nothing.
    static std::optional<double> parseRetryAfter(const std::optional<QString> &value);
    std::optional<double> autoRecheckDelay(const LyricsFailure &failure, int recheckCount) const;

    friend bool operator==(const LyricsRetryPolicy &, const LyricsRetryPolicy &) = default;
};

struct LyricsRetryEvent {
    int failedAttempt = 0;
    int maxAttempts = 0;
    LyricsRetryOutcome outcome;
    std::optional<double> wait;

    // "tentativa 1/4 falhou (HTTP 503); nova tentativa em 0,5 s".
    QString logText() const;

    friend bool operator==(const LyricsRetryEvent &, const LyricsRetryEvent &) = default;
};

namespace LyricsErrorGate {
// Neither a cancelled lookup nor the failure it reports is shown.
bool shouldShowError(const std::optional<LyricsFailure> &failure, bool cancelled);
} // namespace LyricsErrorGate

} // namespace orvi
