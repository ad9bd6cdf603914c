#pragma once

// What are the lyrics of this track? Answers from a memory cache of recent results, the negative
// cache of recent server-side failures, the disk cache, and only then the lyrics client; decides
// what each outcome leaves in which cache. The disk and the parsing of lyrics are off the main
// thread.

#include "app/Support/OffMainThread.hpp"
#include "core/LRCLIB/TrackQuery.hpp"
#include "core/Lyrics/LyricsLookup.hpp"
#include "core/Lyrics/LyricsNegativeCache.hpp"
#include "core/Lyrics/LyricsRetryPolicy.hpp"
#include "platform/MainQueue.hpp"

#include <QHash>
#include <QList>
#include <QString>
#include <expected>
#include <functional>
#include <memory>

namespace orvi {

class Clock;
class LRCLIBClient;
class LyricsDiskCache;

class LyricsService {
public:
    // The client, the disk cache's folder (optional) and the clock must outlive the service. `work` is
    // where the disk is read and written and lyrics are parsed; by default at once, on the main thread.
    LyricsService(LRCLIBClient &client, int capacity, LyricsRetryPolicy retryPolicy, LyricsDiskCache *disk,
        const Clock &clock, OffMainThread work = {});
    ~LyricsService();
    LyricsService(const LyricsService &) = delete;
    LyricsService &operator=(const LyricsService &) = delete;

    const LyricsRetryPolicy &retryPolicy() const { return m_retryPolicy; }

    // Never fails: a failure is part of the answer. `ignoreCache` forgets the track everywhere
    // first. A cancelled task still fills the memory cache but writes neither disk nor negative
    // entries.
    void lookup(const TrackQuery &query, bool ignoreCache, const WorkItem &task,
        std::function<void(const LyricsLookupResult &)> done);
    // Memory cache, get, else the best search candidate; the client's errors pass through.
    void lyrics(const TrackQuery &query, const WorkItem &task,
        std::function<void(const std::expected<LyricsResult, LyricsClientError> &)> done);

private:
    void fetch(const TrackQuery &query, const QString &key, const WorkItem &task,
        std::function<void(const LyricsLookupResult &)> done);
    void store(const LyricsResult &result, const QString &key);

    LRCLIBClient &m_client;
    QHash<QString, LyricsResult> m_cache;
    QHash<QString, QList<LookupStep>> m_stepsCache;
    QList<QString> m_order; // keys of m_cache, oldest stored first
    int m_capacity;
    LyricsRetryPolicy m_retryPolicy;
    LyricsNegativeCache m_negative;
    LyricsDiskCache *m_disk;
    const Clock &m_clock;
    OffMainThread m_work;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

} // namespace orvi
