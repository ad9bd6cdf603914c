/*
 * Checks the lyrics service's memory and disk caches in front of the client, over a scripted
 * loader, an in-memory folder and the sim clock. A lookup answered from a cache calls back before
 * it returns, so the lookup helper's return value tells a cache hit apart from a lookup still
 * waiting on the network. Results and not-found answers go to memory and disk. Time-outs stay in
 * memory for a minute, and other failures and cancelled lookups are stored nowhere. The worker
 * variants move disk access, decoding and parsing to a sim worker queue that settle drains.
 */
#include "app/Lyrics/LRCLIBClient.hpp"
#include "app/Lyrics/LyricsDiskCache.hpp"
#include "app/Lyrics/LyricsService.hpp"
#include "platform/sim/SimClock.hpp"
#include "platform/sim/SimHttpLoader.hpp"
#include "platform/sim/SimMainQueue.hpp"
#include "platform/sim/SimRecordFolder.hpp"
#include "platform/sim/SimWorkerQueue.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {

// A get record with timed lyrics only, matching m_song.
const QByteArray synced = R"({"id":7,"trackName":"Song","artistName":"A","duration":200,)"
                          R"("syncedLyrics":"[00:01.00]la"})";

HttpResponse answer(int status, const QByteArray &body = {})
{
    HttpResponse r;
    r.status = status;
    r.body = body;
    return r;
}

// A transport failure that the client reports as a time-out.
HttpResponse timedOut()
{
    HttpResponse r;
    r.errorCode = -1001;
    return r;
}

} // namespace

// The service's caches over a scripted loader, an in-memory record folder and the sim clock.
class tst_LyricsService : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void secondLookupAnswersFromMemory();
    void restartAnswersFromDisk();
    void anotherAlbumHitsTheDisk();
    void diskRecordExpires();
    void serverSideFailureIsRememberedForAMinute();
    void otherFailuresAreNotRemembered_data();
    void otherFailuresAreNotRemembered();
    void ignoreCacheForgetsEverywhere();
    void memoryIsFirstInFirstOut();
    void cancelledTaskStoresNothing();
    void notFoundIsCachedToo();
    void withoutDiskNothingIsWritten();
    void shortLookupSkipsTheOtherCaches();
    void diskAndParsingRunOnTheWorker();
    void ignoreCacheRemovesFromDiskBeforeTheNewRecord();

private:
    void makeService(bool withDisk = true, int capacity = 200);
    // A service and client that do their disk, decoding and parsing on m_worker.
    void useWorker()
    {
        // The old service refers to the client being replaced, so it goes first.
        m_service.reset();
        m_client = std::make_unique<LRCLIBClient>(
            m_http, LRCLIBConfiguration::standard(), *m_queue, m_clock, [] { return 0.0; },
            OffMainThread(m_worker, *m_queue));
        m_service = std::make_unique<LyricsService>(*m_client, 200, LyricsRetryPolicy::standard(),
            m_disk.get(), m_clock, OffMainThread(m_worker, *m_queue));
    }
    // Lets the worker and then what it posted run, a few rounds (the clock stands still).
    void settle()
    {
        // A result can pass between the worker and the main queue several times before it is
        // delivered, so a single round is not enough.
        for (int round = 0; round < 4; ++round) {
            m_worker.runAll();
            m_queue->runPending();
        }
    }
    std::optional<LyricsLookupResult> lookup(const TrackQuery &query, bool ignoreCache = false);
    // Answers every request of a lookup with `response` until it ends.
    void finishAll(const HttpResponse &response);
    QString diskName(const TrackQuery &q) const
    {
        return LyricsCachePolicy::fileName(LyricsCachePolicy::key(q));
    }

    SimClock m_clock;
    std::unique_ptr<SimMainQueue> m_queue;
    SimHttpLoader m_http;
    std::unique_ptr<SimRecordFolder> m_folder;
    SimWorkerQueue m_worker;
    std::unique_ptr<LyricsDiskCache> m_disk;
    std::unique_ptr<LRCLIBClient> m_client;
    std::unique_ptr<LyricsService> m_service;
    WorkItem m_task;
    std::optional<LyricsLookupResult> m_last;
    const TrackQuery m_song {u"Song"_s, u"A"_s, u"Alb"_s, 200.0};
};

// The folder and the disk cache are built before the client and service that reach them.
void tst_LyricsService::init()
{
    m_clock = SimClock();
    m_queue = std::make_unique<SimMainQueue>(m_clock);
    m_http = SimHttpLoader();
    m_folder = std::make_unique<SimRecordFolder>(m_clock);
    m_disk = std::make_unique<LyricsDiskCache>(*m_folder);
    m_client = std::make_unique<LRCLIBClient>(
        m_http, LRCLIBConfiguration::standard(), *m_queue, m_clock, [] { return 0.0; });
    m_task = WorkItem::make();
    makeService();
}

void tst_LyricsService::cleanup()
{
    // The service refers to the client, so it is destroyed first.
    m_service.reset();
    m_client.reset();
}

void tst_LyricsService::makeService(bool withDisk, int capacity)
{
    // capacity is the number of results held in memory; with withDisk false, the service gets no
    // disk cache.
    m_service = std::make_unique<LyricsService>(
        *m_client, capacity, LyricsRetryPolicy::standard(), withDisk ? m_disk.get() : nullptr, m_clock);
}

// Returns the result only if the callback ran before lookup returned, which happens only when a
// cache answered.
std::optional<LyricsLookupResult> tst_LyricsService::lookup(const TrackQuery &query, bool ignoreCache)
{
    m_last.reset();
    m_service->lookup(query, ignoreCache, m_task, [this](const LyricsLookupResult &r) { m_last = r; });
    return m_last;
}

void tst_LyricsService::finishAll(const HttpResponse &response)
{
    // Each round advances 5 s to clear the spacing and any retry wait, then answers every pending
    // request; the 40 rounds bound a lookup that never ends.
    for (int guard = 0; guard < 40 && !m_last; ++guard) {
        m_queue->advance(5);
        while (m_http.pendingCount() > 0)
            m_http.finish(response);
    }
    QVERIFY(m_last);
}

void tst_LyricsService::secondLookupAnswersFromMemory()
{
    QVERIFY(!lookup(m_song));
    m_http.finish(answer(200, synced));
    QVERIFY(m_last);
    QCOMPARE(m_last->result->kind, LyricsResult::Kind::synced);
    QCOMPARE(m_last->fromCache, false);
    const QList<LookupStep> steps = m_last->steps;
    QCOMPARE(steps.size(), 1);

    const auto again = lookup(m_song);
    QVERIFY(again);
    QCOMPARE(again->result, m_last->result);
    QCOMPARE(again->steps, steps);
    QVERIFY(again->fromCache);
    QVERIFY(!again->fromDisk);
    QCOMPARE(m_http.requestCount(), 1);
    // This single read is the disk miss of the first lookup.
    QCOMPARE(m_folder->reads(), 1); // the memory answered before the disk was asked
}

void tst_LyricsService::restartAnswersFromDisk()
{
    lookup(m_song);
    m_http.finish(answer(200, synced));
    QVERIFY(m_folder->contains(diskName(m_song)));

    // 29 days is still within the disk record's lifetime; a new service stands for a restart with
    // empty memory.
    m_clock.advance(29 * 86400);
    makeService(); // a new run: empty memory
    const auto fromDisk = lookup(m_song);
    QVERIFY(fromDisk);
    QCOMPARE(fromDisk->result, LyricsResult::synced(LRCParser::parse(u"[00:01.00]la"_s)));
    QVERIFY(fromDisk->fromCache);
    QVERIFY(fromDisk->fromDisk);
    // Cache hits carry no step trace unless memory kept the original one.
    QVERIFY(fromDisk->steps.isEmpty());
    const auto fromMemory = lookup(m_song);
    QVERIFY(fromMemory->fromCache);
    QVERIFY(!fromMemory->fromDisk);
    QVERIFY(fromMemory->steps.isEmpty());
    QCOMPARE(m_http.requestCount(), 1);
}

void tst_LyricsService::anotherAlbumHitsTheDisk()
{
    lookup(m_song);
    m_http.finish(answer(200, synced));
    // A different case, punctuation, album and a fractional duration miss the memory but match the
    // disk record, so the disk key is coarser than the memory key.
    const auto other = lookup({u"SONG!"_s, u"a"_s, u"Another Album"_s, 200.4});
    QVERIFY(other);
    QVERIFY(other->fromDisk);
    QCOMPARE(m_http.requestCount(), 1);
}

void tst_LyricsService::diskRecordExpires()
{
    lookup(m_song);
    m_http.finish(answer(200, synced));
    // At 30 days the record is stale, so the read deletes it and a request is sent.
    m_clock.advance(30 * 86400);
    makeService();
    QVERIFY(!lookup(m_song));
    QVERIFY(!m_folder->contains(diskName(m_song))); // the stale record is gone
    QCOMPARE(m_http.pendingCount(), 1);
}

void tst_LyricsService::serverSideFailureIsRememberedForAMinute()
{
    lookup(m_song);
    finishAll(timedOut());
    QCOMPARE(m_last->failure, LyricsFailure::timeout());
    const QList<LookupStep> steps = m_last->steps;
    const int requests = m_http.requestCount();
    QCOMPARE(requests, 4);

    // 59 s after the last answer the failure is still remembered; at 60 s it is gone and a new
    // request leaves.
    m_clock.advance(59); // the failure was stored as the last answer arrived
    const auto remembered = lookup(m_song);
    QVERIFY(remembered);
    QCOMPARE(remembered->failure, LyricsFailure::timeout());
    QCOMPARE(remembered->steps, steps);
    QVERIFY(remembered->fromCache);
    QCOMPARE(m_http.requestCount(), requests);
    QVERIFY(!m_folder->contains(diskName(m_song))); // failures never reach the disk

    m_clock.advance(1);
    QVERIFY(!lookup(m_song));
    QCOMPARE(m_http.pendingCount(), 1);
}

void tst_LyricsService::otherFailuresAreNotRemembered_data()
{
    QTest::addColumn<HttpResponse>("response");
    HttpResponse offline;
    offline.errorCode = -1009;
    QTest::newRow("offline") << offline;
    QTest::newRow("decoding") << answer(200, "{");
    QTest::newRow("404 on a search") << answer(404); // the get's 404 moves on; the search's ends
}

void tst_LyricsService::otherFailuresAreNotRemembered()
{
    QFETCH(HttpResponse, response);
    lookup(m_song);
    finishAll(response);
    QVERIFY(m_last->failure);
    // Nothing was stored, so the lookup waits; advancing 1 s releases the get.
    QVERIFY(!lookup(m_song));
    m_queue->advance(1);
    QCOMPARE(m_http.pendingCount(), 1);
}

void tst_LyricsService::ignoreCacheForgetsEverywhere()
{
    lookup(m_song);
    m_http.finish(answer(200, synced));
    // Ignoring the cache deletes the disk record at once and starts a fresh request; afterwards,
    // memory holds the new result.
    QVERIFY(!lookup(m_song, true));
    QVERIFY(!m_folder->contains(diskName(m_song)));
    m_queue->advance(1);
    m_http.finish(answer(200, R"({"id":8,"plainLyrics":"novo"})"));
    QCOMPARE(m_last->result, LyricsResult::plain(u"novo"_s));
    QCOMPARE(lookup(m_song)->result, LyricsResult::plain(u"novo"_s));
}

void tst_LyricsService::memoryIsFirstInFirstOut()
{
    // Capacity 2 and no disk, so only the memory can answer.
    makeService(false, 2);
    const auto track = [](QString t) {
        return TrackQuery {std::move(t), u"A"_s, std::nullopt, std::nullopt};
    };
    // A and B are fetched, the second A is a hit, and then C pushes out A, the oldest stored, even
    // though A was just read.
    for (const QString &t : {u"A"_s, u"B"_s, u"A"_s, u"C"_s}) {
        if (lookup(track(t)))
            continue;
        m_queue->advance(1);
        m_http.finish(answer(200, R"({"id":1,"plainLyrics":")" + t.toUtf8() + "\"}"));
    }
    const int requests = m_http.requestCount();
    QCOMPARE(requests, 3); // A was still held the second time
    QVERIFY(lookup(track(u"B"_s)));
    QVERIFY(lookup(track(u"C"_s)));
    QVERIFY(!lookup(track(u"A"_s))); // stored first, evicted first
}

void tst_LyricsService::cancelledTaskStoresNothing()
{
    lookup(m_song);
    m_task.cancel();
    // The client turns a cancelled task into a cancelled lookup: nothing is stored anywhere.
    m_http.finish(answer(200, synced));
    QCOMPARE(m_last->failure, LyricsFailure::other(u"cancelada"_s));
    // The cancelled work item stays cancelled, so the next lookup needs a fresh one.
    m_task = WorkItem::make();
    QVERIFY(!lookup(m_song));
    m_queue->advance(1);
    QCOMPARE(m_http.pendingCount(), 1);
    QCOMPARE(m_folder->writes(), 0);
}

void tst_LyricsService::diskAndParsingRunOnTheWorker()
{
    useWorker();
    // The disk is read on the worker, never on the main thread.
    QVERIFY(!lookup(m_song));
    QCOMPARE(m_folder->reads(), 0);
    settle();
    QCOMPARE(m_folder->reads(), 1);
    QVERIFY(!m_last);
    // The answer is decoded there, and the record written and the lyrics parsed there too.
    m_http.finish(answer(200, synced));
    // Decoding is the only item waiting on the worker.
    QCOMPARE(m_worker.pendingCount(), 1);
    m_worker.runNext();
    m_queue->runPending();
    // After decoding, the write and the parsing are still queued, so nothing is written or
    // delivered yet.
    QCOMPARE(m_folder->writes(), 0);
    QVERIFY(!m_last);
    settle();
    QCOMPARE(m_folder->writes(), 1);
    QVERIFY(m_last);
    QCOMPARE(m_last->result, LyricsResult::synced(LRCParser::parse(u"[00:01.00]la"_s)));

    // A new run reads the record back on the worker.
    useWorker();
    QVERIFY(!lookup(m_song));
    settle();
    QVERIFY(m_last);
    QVERIFY(m_last->fromDisk);
    QCOMPARE(m_last->result, LyricsResult::synced(LRCParser::parse(u"[00:01.00]la"_s)));
    QCOMPARE(m_http.requestCount(), 1);
}

void tst_LyricsService::ignoreCacheRemovesFromDiskBeforeTheNewRecord()
{
    useWorker();
    lookup(m_song);
    settle();
    m_http.finish(answer(200, synced));
    settle();
    QVERIFY(m_folder->contains(diskName(m_song)));
    lookup(m_song, true);
    QVERIFY(m_folder->contains(diskName(m_song))); // the removal waits on the worker
    settle();
    QVERIFY(!m_folder->contains(diskName(m_song)));
    // Lets the spacing pass before the new request is answered.
    m_queue->advance(0.3);
    m_http.finish(answer(200, R"({"id":8,"trackName":"Song","artistName":"A","plainLyrics":"novo"})"));
    settle();
    QCOMPARE(m_last->result, LyricsResult::plain(u"novo"_s));
    QCOMPARE(LyricsDiskEntry::decode(m_folder->bytes(diskName(m_song)))->plain, u"novo"_s);
}

// A 404 from the get and two empty searches give not-found, which is stored on disk as notFound. A
// restart 11 h later still answers it from disk; one hour more and it has expired.
void tst_LyricsService::notFoundIsCachedToo()
{
    lookup(m_song);
    m_http.finish(answer(404));
    m_queue->advance(1);
    m_http.finish(answer(200, "[]"));
    m_queue->advance(1);
    m_http.finish(answer(200, "[]"));
    QVERIFY(m_last);
    QCOMPARE(m_last->result, LyricsResult::notFound());
    QCOMPARE(
        LyricsDiskEntry::decode(m_folder->bytes(diskName(m_song)))->kind, LyricsDiskEntry::Kind::notFound);
    m_clock.advance(11 * 3600);
    makeService();
    QCOMPARE(lookup(m_song)->result, LyricsResult::notFound());
    m_clock.advance(3600);
    makeService();
    QVERIFY(!lookup(m_song));
}

void tst_LyricsService::withoutDiskNothingIsWritten()
{
    makeService(false);
    lookup(m_song);
    m_http.finish(answer(200, synced));
    QVERIFY(!m_last->fromDisk);
    QCOMPARE(m_folder->writes(), 0);
    QCOMPARE(m_folder->reads(), 0);
}

// lyrics() yields only the result and writes nothing to disk, yet the next full lookup is answered
// from memory.
void tst_LyricsService::shortLookupSkipsTheOtherCaches()
{
    std::optional<std::expected<LyricsResult, LyricsClientError>> got;
    m_service->lyrics(m_song, m_task, [&](const auto &r) { got = r; });
    m_http.finish(answer(404));
    m_queue->advance(1);
    m_http.finish(answer(200, "[" + synced + "]"));
    QVERIFY(got && got->has_value());
    QCOMPARE((*got)->kind, LyricsResult::Kind::synced);
    QCOMPARE(m_folder->writes(), 0);
    QVERIFY(lookup(m_song)->fromCache);
}

QTEST_GUILESS_MAIN(tst_LyricsService)
#include "tst_LyricsService.moc"
