/*
 * Holds the retry rules as plain functions of their arguments. make clamps the counts, isRetryable
 * sorts outcomes, and delay takes its wait from Retry-After or the backoff list and adds jitter.
 * parseRetryAfter reads the header value, autoRecheckDelay permits rechecks only for server-side
 * failures, logText renders one retry event and shouldShowError hides cancellations.
 */
#include "core/Lyrics/LyricsRetryPolicy.hpp"

#include "core/Text/NumberText.hpp"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace orvi {

LyricsRetryPolicy LyricsRetryPolicy::make(int maxAttempts, QList<double> backoff, double retryAfterCap,
    double maxJitter, double negativeCacheTTL, int maxAutoRechecks)
{
    return {std::max(1, maxAttempts), std::move(backoff), retryAfterCap, maxJitter, negativeCacheTTL,
        std::max(0, maxAutoRechecks)};
}

LyricsRetryPolicy LyricsRetryPolicy::standard()
{
    // Four attempts; backoffs of 0.5, 1.5 and 4 s; Retry-After honoured up to 10 s; jitter up to
    // 30%; an automatic recheck after 60 s, at most 3 times.
    return make(4, {0.5, 1.5, 4.0}, 10, 0.3, 60, 3);
}

bool LyricsRetryPolicy::isTransient(int code)
{
    return code == URLErrorCode::timedOut || code == URLErrorCode::cannotFindHost
        || code == URLErrorCode::cannotConnectToHost || code == URLErrorCode::networkConnectionLost
        || code == URLErrorCode::dnsLookupFailed;
}

bool LyricsRetryPolicy::isRetryable(const LyricsRetryOutcome &outcome) const
{
    switch (outcome.kind) {
    case LyricsRetryOutcome::Kind::http:
        // Only 429 and 5xx responses are repeated; a 404, for example, is not.
        return outcome.code == 429 || (outcome.code >= 500 && outcome.code <= 599);
    case LyricsRetryOutcome::Kind::network:
        return isTransient(outcome.code);
    case LyricsRetryOutcome::Kind::other:
        return false;
    }
    return false;
}

std::optional<double> LyricsRetryPolicy::delay(
    int attempt, const LyricsRetryOutcome &outcome, std::optional<double> retryAfter, double jitter) const
{
    // No wait is given once attempt reaches maxAttempts, for attempt 0 or below, or for a
    // non-retryable outcome.
    if (attempt < 1 || attempt >= maxAttempts || !isRetryable(outcome))
        return std::nullopt;
    double base = 1;
    if (retryAfter && std::isfinite(*retryAfter) && *retryAfter >= 0) {
        // A Retry-After above the cap abandons the retry instead of waiting the cap.
        if (*retryAfter > retryAfterCap)
            return std::nullopt;
        base = *retryAfter;
    } else if (!backoff.isEmpty()) {
        // The index stops at the last entry: with the standard list, attempts 1, 2 and 3 wait 0.5,
        // 1.5 and 4.0 s, and any later attempt still waits 4.0 s. Without Retry-After or a backoff
        // list, the base stays at 1 s.
        base = backoff.at(std::min<qsizetype>(attempt, backoff.size()) - 1);
    }
    const double j
        = std::isfinite(jitter) && jitter > 0 ? std::min(jitter, maxJitter) : std::min(0.0, maxJitter);
    return base * (1 + j);
}

std::optional<double> LyricsRetryPolicy::parseRetryAfter(const std::optional<QString> &value)
{
    if (!value)
        return std::nullopt;
    QStringView text(*value);
    while (!text.isEmpty() && (text.front() == u' ' || text.front() == u'\t'))
        text = text.sliced(1);
    while (!text.isEmpty() && (text.back() == u' ' || text.back() == u'\t'))
        text.chop(1);
    // The number must be the whole text: no inner spaces, no sign games beyond the number's own.
    if (text.isEmpty() || text.front().isSpace() || text.back().isSpace())
        return std::nullopt;
    const auto seconds = NumberText::parseDouble(text);
    if (!seconds || *seconds < 0)
        return std::nullopt;
    return *seconds;
}

std::optional<double> LyricsRetryPolicy::autoRecheckDelay(
    const LyricsFailure &failure, int recheckCount) const
{
    // The recheck waits the same span as negativeCacheTTL and stops once recheckCount reaches
    // maxAutoRechecks.
    if (!failure.isServerSide() || recheckCount >= maxAutoRechecks)
        return std::nullopt;
    return negativeCacheTTL;
}

QString LyricsRetryEvent::logText() const
{
    QString cause;
    switch (outcome.kind) {
    case LyricsRetryOutcome::Kind::http:
        cause = u"HTTP "_s + QString::number(outcome.code);
        break;
    case LyricsRetryOutcome::Kind::network:
        cause = outcome.code == URLErrorCode::timedOut ? u"timeout"_s
                                                       : u"rede ("_s + QString::number(outcome.code) + u')';
        break;
    case LyricsRetryOutcome::Kind::other:
        cause = u"outro erro"_s;
        break;
    }
    QString line = u"tentativa "_s + QString::number(failedAttempt) + u'/' + QString::number(maxAttempts)
        + u" falhou ("_s + cause + u')';
    if (!wait || !std::isfinite(*wait))
        return line + u"; sem nova tentativa"_s;
    // Clamping before scaling keeps the conversion to qint64 in range. Tenths are truncated: 1.95
    // s becomes 1950 ms and reads "1,9 s".
    const qint64 ms = qint64(std::round(std::clamp(*wait, -1e12, 1e12) * 1000));
    return line + u"; nova tentativa em "_s + QString::number(ms / 1000) + u','
        + QString::number((ms % 1000) / 100) + u" s"_s;
}

namespace LyricsErrorGate {

bool shouldShowError(const std::optional<LyricsFailure> &failure, bool cancelled)
{
    if (!failure || cancelled)
        return false;
    // Matches the text LyricsFailure::cancelled produces, so a cancellation that arrives only as a
    // failure stays hidden too.
    return !(failure->kind == LyricsFailure::Kind::other && failure->text == u"cancelada"_s);
}

} // namespace LyricsErrorGate

} // namespace orvi
