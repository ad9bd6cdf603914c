#pragma once

// The network and disk side of the cover chain: one cover image by URL, from the disk cache or the
// network (stored when downloaded), and one small JSON answer of a web lookup. Runs on the main
// thread; the cache folder is touched only on the work queue.

#include "core/Artwork/ArtworkStatus.hpp"
#include "platform/HttpLoader.hpp"

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

namespace orvi {

class ArtworkFiles;
class MainQueue;
struct ArtworkLoadState;
class WorkQueue;

struct ArtworkLoadResult {
    std::optional<QByteArray> data; // exactly when the status is diskHit or downloaded
    ArtworkStatus status;
};

struct RemoteFetch {
    std::optional<QByteArray> data; // a body of at most maxJSONBytes, whatever the status
    std::optional<int> httpStatus;
    std::optional<QString> error; // exactly when there is no body
};

// A running load or fetch. Cancelling answers "cancelada" on a later turn and drops the late answer.
class ArtworkRequest {
public:
    ArtworkRequest() = default;
    explicit ArtworkRequest(std::function<void()> cancel)
        : m_cancel(std::move(cancel))
    {
    }
    void cancel() const
    {
        if (m_cancel)
            m_cancel();
    }

private:
    std::function<void()> m_cancel;
};

class ArtworkLoader {
public:
    static constexpr qint64 maxJSONBytes = 512 * 1024;
    // What the transfer itself lets through before it stops reading.
    static constexpr qint64 imageTransferCap = 10 * 1024 * 1024;
    static constexpr qint64 jsonTransferCap = 1024 * 1024;
    // The whole transfer, silences included.
    static constexpr double timeoutSeconds = 12;

    // Without `files` (no caches folder), images are always fetched and never stored. Every port
    // must outlive the loader, and the loader every request.
    ArtworkLoader(HttpLoader &http, MainQueue &mainQueue, WorkQueue &workQueue, ArtworkFiles *files);

    ArtworkRequest load(
        const QUrl &url, const QString &cacheKey, std::function<void(const ArtworkLoadResult &)> done);
    ArtworkRequest fetch(
        const QUrl &url, const QByteArray &accept, std::function<void(const RemoteFetch &)> done);

    // Writes one cache file, then trims the folder to the cache limits (on the work queue).
    void store(const QByteArray &data, const QString &cacheKey);

private:
    void download(const QUrl &url, const QString &cacheKey, const std::shared_ptr<ArtworkLoadState> &state);

    HttpLoader &m_http;
    MainQueue &m_mainQueue;
    WorkQueue &m_workQueue;
    ArtworkFiles *m_files;
};

} // namespace orvi
