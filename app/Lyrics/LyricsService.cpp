/*
 * Answers lyrics lookups in layers: the memory cache, the negative cache, the disk cache read on
 * the work runner, and only then the client's lookup plan. Client results are mapped, and written
 * to disk, on the work runner, then kept in the memory cache, which evicts in the order keys were
 * first stored. Every callback that comes back to the service checks a weak copy of m_alive first,
 * so answers arriving after the service is gone are dropped.
 */
#include "app/Lyrics/LyricsService.hpp"

#include "app/Lyrics/LRCLIBClient.hpp"
#include "app/Lyrics/LyricsDiskCache.hpp"
#include "core/Lyrics/LRCLIBMatcher.hpp"
#include "core/Lyrics/LyricsDiskEntry.hpp"
#include "platform/Clock.hpp"

namespace orvi {

namespace {
// Fixed number of entries the negative cache holds.
constexpr int negativeCapacity = 100;
}

// A negative capacity is clamped to 0. m_negative reads m_retryPolicy's TTL, which works only
// because m_retryPolicy is declared, and so built, before it.
LyricsService::LyricsService(LRCLIBClient &client, int capacity, LyricsRetryPolicy retryPolicy,
    LyricsDiskCache *disk, const Clock &clock, OffMainThread work)
    : m_client(client)
    , m_capacity(std::max(0, capacity))
    , m_retryPolicy(std::move(retryPolicy))
    , m_negative(m_retryPolicy.negativeCacheTTL, negativeCapacity)
    , m_disk(disk)
    , m_clock(clock)
    , m_work(work)
{
}

LyricsService::~LyricsService() = default;

void LyricsService::lookup(const TrackQuery &query, bool ignoreCache, const WorkItem &task,
    std::function<void(const LyricsLookupResult &)> done)
{
    const QString key = query.cacheKey();
    // Memory uses query.cacheKey() and the disk uses LyricsCachePolicy::key(query); both are
    // cleared. m_order loses the key too, so it stays in step with m_cache.
    if (ignoreCache) {
        m_negative.remove(key);
        m_cache.remove(key);
        m_stepsCache.remove(key);
        m_order.removeOne(key);
        // Jobs hold a copy of the disk cache: it is only its folder, which outlives the worker.
        if (m_disk)
            m_work.run(
                [disk = *m_disk, name = LyricsCachePolicy::key(query)]() mutable { disk.remove(name); });
        return fetch(query, key, task, std::move(done));
    }
    // A memory hit carries the saved steps, or an empty list when none were kept for the key.
    if (const auto it = m_cache.constFind(key); it != m_cache.cend())
        return done(LyricsLookupResult {*it, std::nullopt, m_stepsCache.value(key), true, false});
    if (const auto entry = m_negative.lookup(key, m_clock.now()))
        return done(LyricsLookupResult {std::nullopt, entry->failure, entry->steps, true, false});
    if (!m_disk)
        return fetch(query, key, task, std::move(done));
    // The time is read on the main thread and captured, so the freshness check on the worker uses
    // the moment of the request.
    m_work.run(
        [disk = *m_disk, name = LyricsCachePolicy::key(query),
            now = m_clock.now()]() mutable -> std::optional<LyricsResult> {
            const auto record = disk.read(name, now);
            return record ? std::optional(record->result()) : std::nullopt;
        },
        [this, alive = std::weak_ptr(m_alive), query, key, task, done = std::move(done)](
            const std::optional<LyricsResult> &result) {
            if (alive.expired())
                return;
            // A disk miss falls through to the client, as if no disk cache existed.
            if (!result)
                return fetch(query, key, task, done);
            // A disk hit is promoted into the memory cache, but it has no steps to show.
            store(*result, key);
            done(LyricsLookupResult {*result, std::nullopt, {}, true, true});
        });
}

void LyricsService::fetch(const TrackQuery &query, const QString &key, const WorkItem &task,
    std::function<void(const LyricsLookupResult &)> done)
{
    m_client.lookup(query, task,
        [this, alive = std::weak_ptr(m_alive), query, key, task, done = std::move(done)](
            const LyricsLookup &answer) {
            if (alive.expired())
                return;
            if (answer.failure) {
                // Only server-side failures of a task still running are remembered, so a cancelled
                // or client-side failure is retried on the next lookup.
                if (answer.failure->isServerSide() && !task.isCancelled())
                    m_negative.store(key, *answer.failure, answer.steps, m_clock.now());
                return done(LyricsLookupResult {std::nullopt, answer.failure, answer.steps, false, false});
            }
            std::optional<LyricsDiskCache> disk;
            // With no disk copy, the job below only maps the track, which keeps a cancelled task
            // from writing to disk.
            if (m_disk && !task.isCancelled())
                disk.emplace(*m_disk);
            m_work.run(
                [disk, track = answer.track, name = LyricsCachePolicy::key(query),
                    now = m_clock.now()]() mutable {
                    if (disk)
                        disk->write(LyricsDiskEntry::from(track, now), name);
                    return LyricsResult::map(track);
                },
                [this, alive, key, steps = answer.steps, done](const LyricsResult &result) {
                    if (alive.expired())
                        return;
                    store(result, key);
                    // Only while the result is still held: a capacity of 0 keeps nothing.
                    if (m_cache.contains(key))
                        m_stepsCache.insert(key, steps);
                    done(LyricsLookupResult {result, std::nullopt, steps, false, false});
                });
        });
}

void LyricsService::lyrics(const TrackQuery &query, const WorkItem &task,
    std::function<void(const std::expected<LyricsResult, LyricsClientError> &)> done)
{
    // Only the memory cache is consulted here; neither the negative cache nor the disk is read or
    // written.
    const QString key = query.cacheKey();
    if (const auto it = m_cache.constFind(key); it != m_cache.cend())
        return done(*it);
    m_client.fetchBest(query, task,
        [this, alive = std::weak_ptr(m_alive), key, done = std::move(done)](
            const std::expected<std::optional<LRCLIBTrack>, LyricsClientError> &track) {
            if (alive.expired())
                return;
            // A client error is passed on unchanged; a found-nothing answer is still mapped and
            // stored.
            if (!track)
                return done(std::unexpected(track.error()));
            m_work.run([track = *track] { return LyricsResult::map(track); },
                [this, alive, key, done](const LyricsResult &result) {
                    if (alive.expired())
                        return;
                    store(result, key);
                    done(result);
                });
        });
}

// Re-storing a key keeps its first place, so eviction follows first store, not last use. With
// capacity 2, storing A, B, then C drops A. With capacity 0, each key is appended and dropped at
// once.
void LyricsService::store(const LyricsResult &result, const QString &key)
{
    if (!m_cache.contains(key))
        m_order.append(key);
    m_cache.insert(key, result);
    while (m_order.size() > m_capacity) {
        const QString oldest = m_order.takeFirst();
        m_cache.remove(oldest);
        m_stepsCache.remove(oldest);
    }
}

} // namespace orvi
