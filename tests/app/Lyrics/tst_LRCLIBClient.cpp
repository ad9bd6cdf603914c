/*
 * Drives the lyrics HTTP client through scripted exchanges to pin down its request order, retry
 * rules, spacing and cancellation. Each test starts a lookup under the shared work item, then
 * feeds responses to the sim loader and advances the sim main queue to release requests that are
 * spaced or delayed. The jitter source always returns 0.1, so every retry wait the client reports
 * is fixed and can be compared exactly. Results land in m_result through the lookup callback, and
 * retry notices land in m_events through onRetry. The worker variants hand decoding to a sim
 * worker queue that the test steps by hand, so the hop between threads can be observed.
 */
#include "app/Lyrics/LRCLIBClient.hpp"
#include "platform/sim/SimClock.hpp"
#include "platform/sim/SimHttpLoader.hpp"
#include "platform/sim/SimMainQueue.hpp"
#include "platform/sim/SimWorkerQueue.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {

// A get record with both timed and plain lyrics, id 7 and duration 200, so it matches m_song
// exactly.
const QByteArray synced = R"({"id":7,"trackName":"Song","artistName":"A","duration":200,)"
                          R"("syncedLyrics":"[00:01.00]la","plainLyrics":"la"})";
// The same record wrapped as the one-element array that a search returns.
const QByteArray candidates = "[" + synced + "]";

// Builds a server answer; retryAfter carries the raw header text, so tests can pass padded values
// such as " 2 " and check how the client reads them.
HttpResponse answer(int status, const QByteArray &body = {}, std::optional<QByteArray> retryAfter = {})
{
    HttpResponse r;
    r.status = status;
    r.body = body;
    r.retryAfter = std::move(retryAfter);
    return r;
}

// Builds a transport failure: no HTTP status, only the loader's error code.
HttpResponse failed(int code)
{
    HttpResponse r;
    r.errorCode = code;
    return r;
}

} // namespace

// The client over a scripted loader, the sim clock and main queue, and a fixed jitter.
class tst_LRCLIBClient : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void getThenSearch();
    void everyAttemptOfADecoratedTitle();
    void getRecords_data();
    void getRecords();
    void busyServerIsRetriedWithJitter();
    void retryAfterAboveTheCapEndsAtOnce();
    void rateLimitedOnEveryAttempt();
    void failures_data();
    void failures();
    void cancelledDuringARetryWait();
    void cancelledWhileTheRequestRuns();
    void spacingRunsOnTheMonotonicClock();
    void fetchBestFallsBackToTheSearch();
    void answersAreDecodedOnTheWorker_data();
    void answersAreDecodedOnTheWorker();
    void answerDecodedAfterATrackChangeIsDropped();

private:
    // Starts a lookup of query under m_task and keeps whatever the callback delivers in m_result.
    void lookup(const TrackQuery &query);
    // A client whose answers are decoded and matched on m_worker.
    void useWorker()
    {
        m_client = std::make_unique<LRCLIBClient>(
            m_http, LRCLIBConfiguration::standard(), *m_queue, m_clock, [] { return 0.1; },
            OffMainThread(m_worker, *m_queue));
    }
    // Lets the spacing pass and ends the oldest request.
    void reply(const HttpResponse &response)
    {
        // 0.3 s is the gap the client keeps between one request's end and the next start;
        // getThenSearch shows that 0.29 s is not enough and 0.30 s is.
        m_queue->advance(0.3);
        QVERIFY(m_http.pendingCount() > 0);
        m_http.finish(response);
    }

    SimClock m_clock;
    std::unique_ptr<SimMainQueue> m_queue;
    SimHttpLoader m_http;
    SimWorkerQueue m_worker;
    std::unique_ptr<LRCLIBClient> m_client;
    // Every retry notice, in the order the client raised it.
    QList<LyricsRetryEvent> m_events;
    std::optional<LyricsLookup> m_result;
    // Cancellation token shared by every lookup in a test; cancelling it ends whichever lookup is
    // running.
    WorkItem m_task;
    // The reference query; because it has an album, the first get carries album_name.
    const TrackQuery m_song {u"Song"_s, u"A"_s, u"Alb"_s, 200.0};
};

// Rebuilds the clock, queue and loader for each test so that no timer or pending request of one
// test reaches the next; the queue is built after the clock it reads.
void tst_LRCLIBClient::init()
{
    m_clock = SimClock();
    m_queue = std::make_unique<SimMainQueue>(m_clock);
    m_http = SimHttpLoader();
    m_client = std::make_unique<LRCLIBClient>(
        m_http, LRCLIBConfiguration::standard(), *m_queue, m_clock, [] { return 0.1; });
    // Installed before any lookup, so the notice for the very first attempt is captured.
    m_client->onRetry = [this](const LyricsRetryEvent &e) { m_events.append(e); };
    m_events.clear();
    m_result.reset();
    m_task = WorkItem::make();
}

void tst_LRCLIBClient::cleanup()
{
    // The client holds references to the loader and queue that the next init replaces, so it is
    // destroyed before they are.
    m_client.reset();
}

void tst_LRCLIBClient::lookup(const TrackQuery &query)
{
    m_client->lookup(query, m_task, [this](const LyricsLookup &l) { m_result = l; });
}

// The album-bearing get goes first and carries the headers, timeout, body cap and redirect rule;
// the search follows only after the get's 404 has ended.
void tst_LRCLIBClient::getThenSearch()
{
    lookup(m_song);
    QCOMPARE(m_http.pendingCount(), 1);
    const HttpRequest &get = m_http.pending();
    QCOMPARE(get.url.toEncoded(),
        QByteArray("https://lrclib.net/api/get?track_name=Song&artist_name=A&album_name=Alb&duration=200"));
    QCOMPARE(get.headers,
        (QList<std::pair<QByteArray, QByteArray>> {
            {"User-Agent", "Orvi/0.1.0 (https://orvi.app)"}, {"Accept", "application/json"}}));
    QCOMPARE(get.timeoutSeconds, 8.0);
    QCOMPARE(get.maxBodyBytes, qint64(2 * 1024 * 1024));
    // Redirects are accepted only back to the same host.
    QVERIFY(get.allowsRedirect(QUrl(u"https://lrclib.net/api/get?x=1"_s)));
    QVERIFY(!get.allowsRedirect(QUrl(u"https://elsewhere.example/api/get"_s)));
    m_http.finish(answer(404, R"({"message":"not found"})"));

    // The search waits for the spacing after the get's end.
    QCOMPARE(m_http.pendingCount(), 0);
    m_queue->advance(0.29);
    QCOMPARE(m_http.pendingCount(), 0);
    m_queue->advance(0.01);
    QCOMPARE(m_http.pendingCount(), 1);
    QCOMPARE(m_http.pending().url.toEncoded(),
        QByteArray("https://lrclib.net/api/search?track_name=Song&artist_name=A"));
    m_http.finish(answer(200, candidates));

    QVERIFY(m_result);
    QCOMPARE(m_result->track->id, qint64(7));
    QCOMPARE(m_result->failure, std::nullopt);
    // The trace records both requests: the get with its status alone, and the search with its
    // candidate count and the verdict.
    QCOMPARE(m_result->steps,
        (QList<LookupStep> {
            {u"/api/get [título, artista, álbum, duração=200s]"_s, 404, std::nullopt, std::nullopt},
            {u"/api/search [track_name, artist_name]"_s, 200, 1, u"candidato escolhido"_s}}));
    QVERIFY(m_events.isEmpty()); // a 404 of a get is no failed attempt
}

// A decorated title runs the whole fallback chain: a get without album, a search, a get and a
// search with the normalized title, then a free-text q search, five requests in all.
void tst_LRCLIBClient::everyAttemptOfADecoratedTitle()
{
    lookup({u"Song (Remastered 2011)"_s, u"A & B"_s, std::nullopt, 200.0});
    // The first get leaves at once; only the requests after it wait for the spacing.
    m_http.finish(answer(404));
    reply(answer(200, "[]"));
    reply(answer(404));
    QCOMPARE(m_http.requestCount(), 3);
    // The fourth request, a search with title and artist cut down to "Song" and "A", is inspected
    // before it is answered, so the queue is advanced here instead of through reply.
    m_queue->advance(0.3);
    QCOMPARE(m_http.pending().url.toEncoded(),
        QByteArray("https://lrclib.net/api/search?track_name=Song&artist_name=A"));
    // A candidate with another title is refused, so the chain moves on to the q search.
    m_http.finish(
        answer(200, R"([{"id":1,"trackName":"Other","artistName":"A","duration":200,"plainLyrics":"x"}])"));
    reply(answer(200, "[]"));
    QVERIFY(m_result);
    QCOMPARE(m_result->track, std::nullopt);
    QCOMPARE(m_result->failure, std::nullopt);
    // Renders each step as its display line so the whole trace can be compared in one go.
    const QStringList texts = [&] {
        QStringList t;
        for (const LookupStep &s : m_result->steps)
            t.append(s.text());
        return t;
    }();
    QCOMPARE(texts,
        (QStringList {u"/api/get [título, artista, duração=200s] → HTTP 404"_s,
            u"/api/search [track_name, artist_name] → HTTP 200, 0 resultados, vazio"_s,
            u"/api/get [título, artista, duração=200s, título normalizado] → HTTP 404"_s,
            u"/api/search [track_name, artist_name, título normalizado] → HTTP 200, 1 resultado, nenhum "
            u"serviu "
            u"(título/artista; duração ±3 s, ou ±10 s se título e artista idênticos)"_s,
            u"/api/search [q, título normalizado] → HTTP 200, 0 resultados, vazio"_s}));
    QCOMPARE(m_http.requestCount(), 5);
}

// Rows for which get records end the lookup: requests is 1 when the record is used, and 3 when it
// is skipped and the two searches that follow come back empty.
void tst_LRCLIBClient::getRecords_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QString>("note");
    QTest::addColumn<int>("requests");
    QTest::newRow("synced: used") << synced << u"usado"_s << 1;
    QTest::newRow("instrumental: used")
        << QByteArray(R"({"id":2,"instrumental":true,"plainLyrics":" "})") << u"usado"_s << 1;
    QTest::newRow("blank: skipped") << QByteArray(R"({"id":3,"instrumental":false,"plainLyrics":"\n"})")
                                    << u"registro sem letra"_s << 3;
    // A synced field without time tags counts as no lyrics, unless a plain field sits beside it.
    QTest::newRow("untimed LRC only: skipped")
        << QByteArray(R"({"id":4,"syncedLyrics":"sem marcas de tempo"})") << u"registro sem letra"_s << 3;
    QTest::newRow("plain beside untimed LRC: used")
        << QByteArray(R"({"id":5,"syncedLyrics":"sem marcas","plainLyrics":"la"})") << u"usado"_s << 1;
}

void tst_LRCLIBClient::getRecords()
{
    QFETCH(QByteArray, record);
    QFETCH(QString, note);
    QFETCH(int, requests);
    lookup(m_song);
    m_http.finish(answer(200, record));
    // In the skipped cases, each later request is answered with an empty candidate list.
    for (int i = 1; i < requests; ++i)
        reply(answer(200, "[]"));
    QCOMPARE(m_http.requestCount(), requests);
    QVERIFY(m_result);
    QCOMPARE(m_result->track.has_value(), requests == 1);
    // Whatever follows, the first step always holds the get's own verdict on its record.
    QCOMPARE(m_result->steps.value(0),
        (LookupStep {u"/api/get [título, artista, álbum, duração=200s]"_s, 200, 1, note}));
}

// A 503 is retried: the notice reads attempt 1 of 4 with a 0.55 s wait under the fixed jitter, and
// the retry leaves exactly then, not at 0.54 s.
void tst_LRCLIBClient::busyServerIsRetriedWithJitter()
{
    lookup(m_song);
    m_http.finish(answer(503));
    QCOMPARE(m_events, (QList<LyricsRetryEvent> {{1, 4, LyricsRetryOutcome::http(503), 0.55}}));
    m_queue->advance(0.54);
    QCOMPARE(m_http.pendingCount(), 0);
    m_queue->advance(0.01);
    QCOMPARE(m_http.pendingCount(), 1);
    m_http.finish(answer(200, synced));
    QCOMPARE(m_result.value().track->id, qint64(7));
    QCOMPARE(m_events.size(), 1);
}

// A Retry-After of 30 s exceeds the wait the client will honour, so the lookup fails on the first
// attempt; the notice has no wait and the step has no status.
void tst_LRCLIBClient::retryAfterAboveTheCapEndsAtOnce()
{
    lookup(m_song);
    m_http.finish(answer(429, {}, "30"));
    QCOMPARE(m_events, (QList<LyricsRetryEvent> {{1, 4, LyricsRetryOutcome::http(429), std::nullopt}}));
    QCOMPARE(m_result.value().failure, LyricsFailure::rateLimited());
    QCOMPARE(m_result->steps,
        (QList<LookupStep> {{u"/api/get [título, artista, álbum, duração=200s]"_s, std::nullopt, std::nullopt,
            u"erro: limite de requisições (429)"_s}}));
}

// Advancing 5 s before each answer clears both the spacing and the 2.2 s wait that a Retry-After
// of 2 yields here. The fourth notice has no wait because no attempt remains, and the final 60 s
// shows that no fifth request follows.
void tst_LRCLIBClient::rateLimitedOnEveryAttempt()
{
    lookup(m_song);
    for (int i = 0; i < 4; ++i) {
        m_queue->advance(5);
        QCOMPARE(m_http.pendingCount(), 1);
        m_http.finish(answer(429, {}, " 2 "));
    }
    m_queue->advance(60);
    QCOMPARE(m_http.requestCount(), 4);
    QCOMPARE(m_events.size(), 4);
    QCOMPARE(m_events[0].wait, std::optional(2.2));
    QCOMPARE(m_events[3], (LyricsRetryEvent {4, 4, LyricsRetryOutcome::http(429), std::nullopt}));
    QCOMPARE(m_result.value().failure, LyricsFailure::rateLimited());
}

// Each row lists the answers to the get's attempts; only the time-out row is retried, for four
// attempts, while the others end after one.
void tst_LRCLIBClient::failures_data()
{
    QTest::addColumn<QList<HttpResponse>>("responses"); // the get's attempts
    QTest::addColumn<LyricsFailure>("failure");
    QTest::addColumn<LookupStep>("step");
    const QString get = u"/api/get [título, artista, álbum, duração=200s]"_s;
    const QList<HttpResponse> timeouts(4, failed(-1001));
    QTest::newRow("time-out on every attempt")
        << timeouts << LyricsFailure::timeout()
        << LookupStep {get, std::nullopt, std::nullopt, u"erro: timeout"_s};
    QTest::newRow("offline is not retried")
        << QList {failed(-1009)} << LyricsFailure::offline()
        << LookupStep {get, std::nullopt, std::nullopt, u"erro: sem conexão"_s};
    QTest::newRow("418 is not retried")
        << QList {answer(418, "I'm a teapot")} << LyricsFailure::serverError(418)
        << LookupStep {get, 418, std::nullopt, u"erro: erro do servidor (HTTP 418)"_s};
    QTest::newRow("unreadable body") << QList {answer(200, "<html>")} << LyricsFailure::decoding()
                                     << LookupStep {
                                            get, std::nullopt, std::nullopt, u"erro: resposta ilegível"_s};
    // A response with neither a status nor an error code.
    QTest::newRow("no HTTP answer") << QList {HttpResponse {}} << LyricsFailure::other(u"resposta inválida"_s)
                                    << LookupStep {
                                           get, std::nullopt, std::nullopt, u"erro: resposta inválida"_s};
    // Marks a body that went past the request's 2 MiB cap.
    HttpResponse huge = answer(200);
    huge.bodyTooLarge = true;
    QTest::newRow("body over 2 MB") << QList {huge} << LyricsFailure::other(u"erro inesperado"_s)
                                    << LookupStep {
                                           get, std::nullopt, std::nullopt, u"erro: erro inesperado"_s};
}

void tst_LRCLIBClient::failures()
{
    QFETCH(QList<HttpResponse>, responses);
    QFETCH(LyricsFailure, failure);
    QFETCH(LookupStep, step);
    lookup(m_song);
    for (const HttpResponse &r : responses) {
        // Waiting 10 s before each answer covers the spacing and any retry wait, so every scripted
        // attempt has surely been sent.
        m_queue->advance(10);
        m_http.finish(r);
    }
    // The extra 60 s proves that no further attempt was queued.
    m_queue->advance(60);
    QCOMPARE(m_http.pendingCount(), 0);
    QCOMPARE(m_http.requestCount(), int(responses.size()));
    QVERIFY(m_result);
    QCOMPARE(m_result->failure, failure);
    QCOMPARE(m_result->steps, QList {step});
}

// Cancelling during the wait after a 500 stops the retry: there is one request, no second notice,
// and a cancelled result with an empty trace.
void tst_LRCLIBClient::cancelledDuringARetryWait()
{
    lookup(m_song);
    m_http.finish(answer(500));
    QCOMPARE(m_events.size(), 1);
    m_task.cancel();
    m_queue->advance(10);
    QCOMPARE(m_http.requestCount(), 1);
    QCOMPARE(m_events.size(), 1);
    QCOMPARE(m_result.value().failure, LyricsFailure::other(u"cancelada"_s));
    QVERIFY(m_result->steps.isEmpty());
}

// Cancelling while the request is in flight discards even a good answer, and no follow-up request
// is sent.
void tst_LRCLIBClient::cancelledWhileTheRequestRuns()
{
    lookup(m_song);
    m_task.cancel();
    m_http.finish(answer(200, synced));
    QCOMPARE(m_result.value().failure, LyricsFailure::other(u"cancelada"_s));
    QCOMPARE(m_result->track, std::nullopt);
    m_queue->advance(10);
    QCOMPARE(m_http.requestCount(), 1);
}

void tst_LRCLIBClient::answersAreDecodedOnTheWorker_data()
{
    QTest::addColumn<bool>("searched");
    QTest::addColumn<LookupStep>("step");
    QTest::newRow("a get's record") << false
                                    << LookupStep {u"/api/get [título, artista, álbum, duração=200s]"_s, 200,
                                           1, u"usado"_s};
    QTest::newRow("a search's candidates")
        << true << LookupStep {u"/api/search [track_name, artist_name]"_s, 200, 1, u"candidato escolhido"_s};
}

// In worker mode the answer crosses threads twice: finish posts the decoding to the worker, and
// the worker posts the result back to the main queue, so neither queue on its own delivers it.
void tst_LRCLIBClient::answersAreDecodedOnTheWorker()
{
    QFETCH(bool, searched);
    QFETCH(LookupStep, step);
    useWorker();
    lookup(m_song);
    if (searched) {
        m_http.finish(answer(404));
        // Lets the spacing pass so the search is sent.
        m_queue->advance(0.3);
        m_http.finish(answer(200, candidates));
    } else {
        m_http.finish(answer(200, synced));
    }
    // Nothing of the answer is read on the main thread: the worker holds it.
    m_queue->runPending();
    QVERIFY(!m_result);
    QCOMPARE(m_worker.pendingCount(), 1);
    QVERIFY(m_worker.runNext());
    QVERIFY(!m_result);
    m_queue->runPending();
    QVERIFY(m_result);
    QCOMPARE(m_result->track->id, qint64(7));
    QCOMPARE(m_result->steps.last(), step);
}

// Cancellation is checked again once the decoded answer is back on the main queue, so a track
// change during decoding still yields a cancelled result with no track and no steps.
void tst_LRCLIBClient::answerDecodedAfterATrackChangeIsDropped()
{
    useWorker();
    lookup(m_song);
    m_http.finish(answer(200, synced));
    m_task.cancel();
    m_worker.runAll();
    m_queue->runPending();
    QVERIFY(m_result);
    QCOMPARE(m_result->failure, LyricsFailure::cancelled());
    QCOMPARE(m_result->track, std::nullopt);
    QVERIFY(m_result->steps.isEmpty());
    QCOMPARE(m_http.requestCount(), 1);
}

// Spacing is measured on the clock's monotonic time, so moving the wall clock back does not hold
// back the search.
void tst_LRCLIBClient::spacingRunsOnTheMonotonicClock()
{
    lookup(m_song);
    m_http.finish(answer(404));
    // The wall clock is set back a day: the next request still leaves 0.3 s later.
    m_clock.setNow(m_clock.now().addDays(-1));
    m_queue->advance(0.3);
    QCOMPARE(m_http.pendingCount(), 1);
}

// fetchBest falls back from the get's 404 to the search and returns the chosen track. search on
// its own reports a 404 as an error carrying the body's message.
void tst_LRCLIBClient::fetchBestFallsBackToTheSearch()
{
    std::optional<std::expected<std::optional<LRCLIBTrack>, LyricsClientError>> got;
    m_client->fetchBest(m_song, m_task, [&](const auto &r) { got = r; });
    m_http.finish(answer(404));
    reply(answer(200, candidates));
    QVERIFY(got && got->has_value());
    QCOMPARE((**got)->id, qint64(7));

    got.reset();
    m_client->search(m_song, m_task, [&](const auto &r) {
        // Keeps only whether search succeeded, so got can hold the results of both calls.
        got = r ? std::expected<std::optional<LRCLIBTrack>, LyricsClientError>(std::nullopt)
                : std::expected<std::optional<LRCLIBTrack>, LyricsClientError>(std::unexpect, r.error());
    });
    reply(answer(404, R"({"message":"nope"})"));
    QVERIFY(got && !got->has_value());
    QCOMPARE(got->error(), LyricsClientError(LRCLIBError::badStatus(404, u"nope"_s)));
}

QTEST_GUILESS_MAIN(tst_LRCLIBClient)
#include "tst_LRCLIBClient.moc"
