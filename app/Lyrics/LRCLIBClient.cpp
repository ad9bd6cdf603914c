/*
 * Client for the lyrics web service. Each request goes through perform, which spaces calls by a
 * minimum interval, sends them with fixed headers and same-origin redirects only, and retries
 * failures according to the retry policy. Response bodies are decoded on m_decoding, and the
 * results are checked for cancellation before they reach the caller. get, search and fetchBest are
 * single queries. lookup runs the planner's attempts in order, records one step per attempt, and
 * stops at the first usable record or the first error. Callbacks hold a weak_ptr to m_alive, so
 * none of them touches a destroyed client.
 */
#include "app/Lyrics/LRCLIBClient.hpp"

#include "core/LRC/LRCParser.hpp"
#include "core/LRCLIB/LRCLIBRequests.hpp"
#include "core/Lyrics/LRCLIBMatcher.hpp"
#include "core/Lyrics/LyricsEndpoint.hpp"
#include "platform/Clock.hpp"
#include "platform/HttpLoader.hpp"

#include <QRandomGenerator>

using namespace Qt::StringLiterals;

namespace orvi {

// The loader's error code is passed through unchanged as URLError {code}, so the two enumerations
// must agree value for value.
static_assert(URLErrorCode::timedOut == HttpErrorCode::timedOut);
static_assert(URLErrorCode::cannotFindHost == HttpErrorCode::cannotFindHost);
static_assert(URLErrorCode::cannotConnectToHost == HttpErrorCode::cannotConnectToHost);
static_assert(URLErrorCode::networkConnectionLost == HttpErrorCode::networkConnectionLost);
static_assert(URLErrorCode::secureConnectionFailed == HttpErrorCode::secureConnectionFailed);

// One HTTP call across all its retries. attempt starts at 1 and is incremented before each retry.
// allow404 makes a 404 count as an answer instead of an error.
struct LRCLIBClient::Request {
    QUrl url;
    bool allow404 = false;
    WorkItem task;
    Reply<Answer> done;
    int attempt = 1;
};

// index is the next attempt to run. steps collects one entry per attempt and is returned in every
// LyricsLookup.
struct LRCLIBClient::Plan {
    QList<LyricsAttempt> attempts;
    qsizetype index = 0;
    QList<LookupStep> steps;
    WorkItem task;
    std::function<void(const LyricsLookup &)> done;
};

LRCLIBConfiguration LRCLIBConfiguration::standard()
{
    return {QUrl(LyricsEndpoint::baseAddress), LyricsEndpoint::userAgent, std::nullopt,
        LyricsRetryPolicy::standard(), 8, 0.3};
}

LRCLIBClient::LRCLIBClient(HttpLoader &http, LRCLIBConfiguration config, MainQueue &queue, const Clock &clock,
    Jitter jitter, OffMainThread decoding)
    : m_http(http)
    , m_config(std::move(config))
    , m_queue(queue)
    , m_clock(clock)
    , m_jitter(jitter ? std::move(jitter) : Jitter([] { return QRandomGenerator::global()->bounded(0.3); }))
    , m_decoding(decoding)
{
}

LRCLIBClient::~LRCLIBClient() = default;

void LRCLIBClient::perform(const QUrl &url, bool allow404, const WorkItem &task, Reply<Answer> done)
{
    pass(std::make_shared<Request>(Request {url, allow404, task, std::move(done)}));
}

void LRCLIBClient::pass(const std::shared_ptr<Request> &request)
{
    // Cancellation is checked before spacing, so a cancelled request neither waits nor sends.
    if (request->task.isCancelled())
        return request->done(std::unexpected(LookupCancelled {}));
    // m_lastRequestAt is set when an answer arrives, so spacing runs from the last response. For
    // example, an interval of 0.5 with the last answer 0.2 s ago delays this send by 0.3 s.
    if (m_config.minRequestInterval > 0 && m_lastRequestAt) {
        const double elapsed = m_clock.uptime() - *m_lastRequestAt;
        if (elapsed < m_config.minRequestInterval) {
            m_queue.after(
                m_config.minRequestInterval - elapsed, [this, alive = std::weak_ptr(m_alive), request] {
                    if (alive.expired())
                        return;
                    // The task may have been cancelled during the wait.
                    if (request->task.isCancelled())
                        return request->done(std::unexpected(LookupCancelled {}));
                    send(request);
                });
            return;
        }
    }
    send(request);
}

void LRCLIBClient::send(const std::shared_ptr<Request> &request)
{
    HttpRequest http;
    http.url = request->url;
    http.headers = {{"User-Agent", m_config.userAgent.toUtf8()}, {"Accept", "application/json"}};
    if (m_config.appID)
        http.headers.append({"Lrclib-App-Id", m_config.appID->toUtf8()});
    http.timeoutSeconds = m_config.requestTimeout;
    // An oversized body comes back flagged bodyTooLarge and fails in answer.
    http.maxBodyBytes = maxBodyBytes;
    // Only within the service's own origin.
    http.allowsRedirect = [origin = request->url](const QUrl &target) {
        return target.host() == origin.host() && target.port(443) == origin.port(443);
    };
    m_http.get(http, [this, alive = std::weak_ptr(m_alive), request](const HttpResponse &response) {
        if (!alive.expired())
            answer(request, response);
    });
}

void LRCLIBClient::answer(const std::shared_ptr<Request> &request, const HttpResponse &response)
{
    // Blocked redirects and oversized bodies fail at once, with no retry, and they do not update
    // the spacing clock.
    if (response.redirectBlocked || response.bodyTooLarge)
        return request->done(std::unexpected(UnexpectedLoadError {}));
    // Every other response counts for spacing, including network errors.
    m_lastRequestAt = m_clock.uptime();
    // The transfer of a cancelled task counts as cancelled, whatever came back.
    if (request->task.isCancelled())
        return request->done(std::unexpected(LookupCancelled {}));
    if (response.errorCode) {
        const int code = *response.errorCode;
        return retryOrFail(request, LyricsRetryOutcome::network(code), std::nullopt, URLError {code});
    }
    if (!response.status)
        return request->done(std::unexpected(LRCLIBError::invalidResponse()));
    const int status = *response.status;
    // Any 2xx is accepted. A 404 is accepted only for gets, where it means the service has no
    // record.
    if ((status >= 200 && status <= 299) || (status == 404 && request->allow404))
        return request->done(Answer {response.body, status});
    const auto retryAfter = LyricsRetryPolicy::parseRetryAfter(
        response.retryAfter ? std::optional(QString::fromLatin1(*response.retryAfter)) : std::nullopt);
    // 503 and 429 keep the parsed Retry-After value. Any other status carries the service's
    // message, parsed from the body.
    const LRCLIBError error = status == 503 ? LRCLIBError::serverBusy(retryAfter)
        : status == 429                     ? LRCLIBError::rateLimited(retryAfter)
                        : LRCLIBError::badStatus(status, LRCLIBRequests::parseMessage(response.body));
    retryOrFail(request, LyricsRetryOutcome::http(status), retryAfter, error);
}

void LRCLIBClient::retryOrFail(const std::shared_ptr<Request> &request, const LyricsRetryOutcome &outcome,
    std::optional<double> retryAfter, const LyricsClientError &finalError)
{
    const LyricsRetryPolicy &policy = m_config.retryPolicy;
    // When the policy returns no delay, the request ends with finalError. onRetry sees every
    // decision, including that last one, whose wait is empty.
    const auto wait = policy.delay(request->attempt, outcome, retryAfter, m_jitter());
    if (onRetry)
        onRetry(LyricsRetryEvent {request->attempt, policy.maxAttempts, outcome, wait});
    if (!wait)
        return request->done(std::unexpected(finalError));
    m_queue.after(*wait, [this, alive = std::weak_ptr(m_alive), request] {
        if (alive.expired())
            return;
        if (request->task.isCancelled())
            return request->done(std::unexpected(LookupCancelled {}));
        // The retry goes back through pass, so spacing and the cancellation check apply again.
        ++request->attempt;
        pass(request);
    });
}

namespace {

// A get's record, and whether it holds no lyrics of any kind.
struct DecodedRecord {
    LRCLIBTrack track;
    bool withoutLyrics = false;
};

// Whether LyricsResult::map finds lyrics of any kind in the record; the LRC text, the costly part, is
// parsed only when nothing else answers (the service parses it again to show it).
bool holdsLyrics(const LRCLIBTrack &track)
{
    return LRCLIBMatcher::hasText(track.plainLyrics) || track.instrumental.value_or(false)
        || (LRCLIBMatcher::hasText(track.syncedLyrics) && LRCParser::parse(*track.syncedLyrics).isSynced);
}

// A search's number of records and the one that matched, if any.
struct DecodedSearch {
    int count = 0;
    std::optional<LRCLIBTrack> chosen;
};

} // namespace

template <typename T>
void LRCLIBClient::decode(const QByteArray &body, const WorkItem &task,
    std::function<std::expected<T, LRCLIBError>(const QByteArray &)> work,
    std::function<void(const std::expected<T, LyricsClientError> &)> then)
{
    // The work runs off the main thread on a copy of the body. The reply checks cancellation
    // before the result, so a cancelled task reports LookupCancelled even when decoding succeeded.
    m_decoding.run([body, work = std::move(work)] { return work(body); },
        [alive = std::weak_ptr(m_alive), task, then = std::move(then)](
            const std::expected<T, LRCLIBError> &decoded) {
            if (alive.expired())
                return;
            if (task.isCancelled())
                return then(std::unexpected(LookupCancelled {}));
            if (!decoded)
                return then(std::unexpected(decoded.error()));
            then(*decoded);
        });
}

void LRCLIBClient::get(const TrackQuery &query, const WorkItem &task, Reply<std::optional<LRCLIBTrack>> done)
{
    perform(LRCLIBRequests::makeGetURL(m_config.baseURL, query), true, task,
        [this, task, done = std::move(done)](const std::expected<Answer, LyricsClientError> &answer) {
            if (!answer)
                return done(std::unexpected(answer.error()));
            // A 404 becomes an empty optional, not an error.
            if (answer->status == 404)
                return done(std::optional<LRCLIBTrack>());
            decode<LRCLIBTrack>(answer->body, task, LRCLIBDecoding::decodeTrack,
                [done](const std::expected<LRCLIBTrack, LyricsClientError> &track) {
                    if (!track)
                        return done(std::unexpected(track.error()));
                    done(std::optional(*track));
                });
        });
}

void LRCLIBClient::search(const TrackQuery &query, const WorkItem &task, Reply<QList<LRCLIBTrack>> done)
{
    perform(LRCLIBRequests::makeSearchURL(m_config.baseURL, query), false, task,
        [this, task, done = std::move(done)](const std::expected<Answer, LyricsClientError> &answer) {
            if (!answer)
                return done(std::unexpected(answer.error()));
            decode<QList<LRCLIBTrack>>(answer->body, task, LRCLIBDecoding::decodeTracks, done);
        });
}

void LRCLIBClient::fetchBest(
    const TrackQuery &query, const WorkItem &task, Reply<std::optional<LRCLIBTrack>> done)
{
    get(query, task,
        [this, alive = std::weak_ptr(m_alive), query, task, done](
            const std::expected<std::optional<LRCLIBTrack>, LyricsClientError> &got) {
            // An error or a found record ends the call. Only an empty get, which comes from a 404,
            // falls back to a search. If the client is gone, done gets the get's own result.
            if (!got || *got || alive.expired())
                return done(got);
            perform(LRCLIBRequests::makeSearchURL(m_config.baseURL, query), false, task,
                [this, query, task, done](const std::expected<Answer, LyricsClientError> &answer) {
                    if (!answer)
                        return done(std::unexpected(answer.error()));
                    decode<std::optional<LRCLIBTrack>>(
                        answer->body, task,
                        [query](const QByteArray &body)
                            -> std::expected<std::optional<LRCLIBTrack>, LRCLIBError> {
                            const auto tracks = LRCLIBDecoding::decodeTracks(body);
                            if (!tracks)
                                return std::unexpected(tracks.error());
                            // Choosing the best match runs on the decoding thread, together with
                            // parsing the list.
                            return LRCLIBMatcher::best(*tracks, query);
                        },
                        done);
                });
        });
}

void LRCLIBClient::lookup(
    const TrackQuery &query, const WorkItem &task, std::function<void(const LyricsLookup &)> done)
{
    auto plan = std::make_shared<Plan>();
    plan->attempts = LyricsLookupPlanner::plan(query);
    plan->task = task;
    plan->done = std::move(done);
    nextAttempt(plan);
}

void LRCLIBClient::nextAttempt(const std::shared_ptr<Plan> &plan)
{
    // Running out of attempts is not a failure: the lookup returns no track and no failure, with
    // all the recorded steps.
    if (plan->index >= plan->attempts.size())
        return plan->done(LyricsLookup {std::nullopt, std::nullopt, plan->steps});
    if (plan->task.isCancelled())
        return plan->done(LyricsLookup {std::nullopt, LyricsFailure::cancelled(), plan->steps});
    // index advances before the request, so next() continues with the following attempt.
    const LyricsAttempt attempt = plan->attempts.at(plan->index++);
    const QString label = attempt.label();
    const auto next = [this, alive = std::weak_ptr(m_alive), plan] {
        if (!alive.expired())
            nextAttempt(plan);
    };

    if (attempt.kind == LyricsAttempt::Kind::get) {
        perform(LRCLIBRequests::makeGetURL(m_config.baseURL, attempt.query), true, plan->task,
            [this, plan, label, next](const std::expected<Answer, LyricsClientError> &answer) {
                if (!answer)
                    return endPlan(plan, label, answer.error());
                // A 404 is recorded without a count and the plan moves on.
                if (answer->status == 404) {
                    plan->steps.append({label, 404, std::nullopt, std::nullopt});
                    return next();
                }
                decode<DecodedRecord>(
                    answer->body, plan->task,
                    [](const QByteArray &body) -> std::expected<DecodedRecord, LRCLIBError> {
                        const auto track = LRCLIBDecoding::decodeTrack(body);
                        if (!track)
                            return std::unexpected(track.error());
                        return DecodedRecord {*track, !holdsLyrics(*track)};
                    },
                    [this, plan, label, next, status = answer->status](
                        const std::expected<DecodedRecord, LyricsClientError> &record) {
                        if (!record)
                            return endPlan(plan, label, record.error());
                        // A record with no lyrics of any kind is noted and skipped, so the later
                        // search attempts still run.
                        if (record->withoutLyrics) {
                            plan->steps.append({label, status, 1, LookupNote::recordWithoutLyrics});
                            return next();
                        }
                        plan->steps.append({label, status, 1, LookupNote::used});
                        plan->done(LyricsLookup {record->track, std::nullopt, plan->steps});
                    });
            });
        return;
    }

    // Every attempt other than a get is a search, either by fields or by free text.
    const QUrl url = attempt.kind == LyricsAttempt::Kind::search
        ? LRCLIBRequests::makeSearchURL(m_config.baseURL, attempt.query)
        : LRCLIBRequests::makeSearchTextURL(m_config.baseURL, attempt.query);
    perform(url, false, plan->task,
        [this, plan, label, next, query = attempt.query](
            const std::expected<Answer, LyricsClientError> &answer) {
            if (!answer)
                return endPlan(plan, label, answer.error());
            decode<DecodedSearch>(
                answer->body, plan->task,
                [query](const QByteArray &body) -> std::expected<DecodedSearch, LRCLIBError> {
                    const auto tracks = LRCLIBDecoding::decodeTracks(body);
                    if (!tracks)
                        return std::unexpected(tracks.error());
                    return DecodedSearch {int(tracks->size()), LRCLIBMatcher::best(*tracks, query)};
                },
                [plan, label, next, status = answer->status, this](
                    const std::expected<DecodedSearch, LyricsClientError> &found) {
                    if (!found)
                        return endPlan(plan, label, found.error());
                    // The first qualifying candidate ends the lookup. Otherwise the step is noted
                    // as empty (count 0) or as having no qualifying candidate.
                    if (found->chosen) {
                        plan->steps.append({label, status, found->count, LookupNote::candidateChosen});
                        return plan->done(LyricsLookup {*found->chosen, std::nullopt, plan->steps});
                    }
                    plan->steps.append({label, status, found->count,
                        found->count == 0 ? LookupNote::empty : LookupNote::noneQualified});
                    next();
                });
        });
}

void LRCLIBClient::endPlan(
    const std::shared_ptr<Plan> &plan, const QString &label, const LyricsClientError &error)
{
    // Cancellation ends the plan without adding a step.
    if (std::holds_alternative<LookupCancelled>(error))
        return plan->done(LyricsLookup {std::nullopt, LyricsFailure::cancelled(), plan->steps});
    const LyricsFailure failure = LyricsFailure::classify(error);
    std::optional<int> status;
    // Only badStatus errors carry an HTTP status into the step.
    if (const auto *e = std::get_if<LRCLIBError>(&error); e && e->kind == LRCLIBError::Kind::badStatus)
        status = e->status;
    plan->steps.append({label, status, std::nullopt, LookupNote::error(failure)});
    plan->done(LyricsLookup {std::nullopt, failure, plan->steps});
}

} // namespace orvi
