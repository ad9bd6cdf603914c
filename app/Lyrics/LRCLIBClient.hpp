#pragma once

// The only talker to the lyrics web service: a get by track fields, a search, and the full
// lookup plan. Requests are spaced on the monotonic clock, retried as the retry policy says (each
// failed attempt reported through onRetry), and unwanted answers become errors. Answers are decoded
// and matched off the main thread. No cache here.

#include "app/Support/OffMainThread.hpp"
#include "core/LRCLIB/LRCLIBTrack.hpp"
#include "core/LRCLIB/TrackQuery.hpp"
#include "core/LRCLIB/URLError.hpp"
#include "core/Lyrics/LyricsLookup.hpp"
#include "core/Lyrics/LyricsRetryPolicy.hpp"
#include "platform/MainQueue.hpp"

#include <QByteArray>
#include <QUrl>
#include <expected>
#include <functional>
#include <memory>
#include <optional>

namespace orvi {

class Clock;
class HttpLoader;
struct HttpResponse;

struct LRCLIBConfiguration {
    QUrl baseURL;
    QString userAgent;
    std::optional<QString> appID;
    LyricsRetryPolicy retryPolicy;
    double requestTimeout = 8; // seconds, idle and in total
    double minRequestInterval = 0.3; // seconds between the end of one request and the next

    // The public service, the standard policy, 8 s and 0.3 s.
    static LRCLIBConfiguration standard();
};

class LRCLIBClient {
public:
    static constexpr qint64 maxBodyBytes = 2 * 1024 * 1024;

    template <typename T> using Reply = std::function<void(const std::expected<T, LyricsClientError> &)>;

    // A random fraction for the retry waits; by default uniform in 0…0.3.
    using Jitter = std::function<double()>;

    // Every reference must outlive the client. Answers that arrive after it is gone are dropped, and
    // so are those of a task cancelled while they were decoded (as cancelled). `decoding` is where
    // answers are decoded and matched; by default at once, on the main thread.
    LRCLIBClient(HttpLoader &http, LRCLIBConfiguration config, MainQueue &queue, const Clock &clock,
        Jitter jitter = {}, OffMainThread decoding = {});
    ~LRCLIBClient();
    LRCLIBClient(const LRCLIBClient &) = delete;
    LRCLIBClient &operator=(const LRCLIBClient &) = delete;

    // Called once for every failed attempt, the last one included.
    std::function<void(const LyricsRetryEvent &)> onRetry;

    // `task` cancelled: the operation ends with LookupCancelled at its next check.
    void get(const TrackQuery &query, const WorkItem &task, Reply<std::optional<LRCLIBTrack>> done);
    void search(const TrackQuery &query, const WorkItem &task, Reply<QList<LRCLIBTrack>> done);
    // The get's record, else the best search candidate.
    void fetchBest(const TrackQuery &query, const WorkItem &task, Reply<std::optional<LRCLIBTrack>> done);
    // Runs the plan; failures are part of the answer.
    void lookup(
        const TrackQuery &query, const WorkItem &task, std::function<void(const LyricsLookup &)> done);

    const LRCLIBConfiguration &configuration() const { return m_config; }

private:
    struct Answer {
        QByteArray body;
        int status = 0;
    };
    struct Request;
    struct Plan;

    void perform(const QUrl &url, bool allow404, const WorkItem &task, Reply<Answer> done);
    void pass(const std::shared_ptr<Request> &request);
    void send(const std::shared_ptr<Request> &request);
    void answer(const std::shared_ptr<Request> &request, const HttpResponse &response);
    void retryOrFail(const std::shared_ptr<Request> &request, const LyricsRetryOutcome &outcome,
        std::optional<double> retryAfter, const LyricsClientError &finalError);
    void nextAttempt(const std::shared_ptr<Plan> &plan);
    // Decodes and matches the body off the main thread; `then` gets it unless the client is gone,
    // or LookupCancelled when the task was cancelled meanwhile.
    template <typename T>
    void decode(const QByteArray &body, const WorkItem &task,
        std::function<std::expected<T, LRCLIBError>(const QByteArray &)> work,
        std::function<void(const std::expected<T, LyricsClientError> &)> then);
    void endPlan(const std::shared_ptr<Plan> &plan, const QString &label, const LyricsClientError &error);

    HttpLoader &m_http;
    LRCLIBConfiguration m_config;
    MainQueue &m_queue;
    const Clock &m_clock;
    Jitter m_jitter;
    OffMainThread m_decoding;
    // Monotonic seconds at which the last request ended.
    std::optional<double> m_lastRequestAt;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

} // namespace orvi
