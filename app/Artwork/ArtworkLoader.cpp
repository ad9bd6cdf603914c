/*
 * Serves cover images and small JSON answers through HttpLoader. load() first reads the cache file
 * on the work queue and checks that it looks like an image. It then returns to the main queue to
 * answer with the file or start a download. Downloaded images are checked, answered, and stored,
 * with the folder trimmed on the work queue. Each load or fetch keeps a shared state answered at
 * most once, so the cache, the network and a cancellation may race and only the first answer
 * reaches `done`. Cancelling posts its answer to a later main-queue turn instead of calling `done`
 * inside cancel().
 */
#include "app/Artwork/ArtworkLoader.hpp"

#include "core/Artwork/ArtworkCachePolicy.hpp"
#include "core/Artwork/ArtworkImageData.hpp"
#include "core/Artwork/ArtworkURLPolicy.hpp"
#include "platform/ArtworkFiles.hpp"
#include "platform/MainQueue.hpp"
#include "platform/WorkQueue.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

namespace {

// The one failure text that load and fetch give when they are cancelled.
const QString cancelled = u"cancelada"_s;

// A cache key "abc" is stored as the file "abc.img".
QString fileName(const QString &cacheKey)
{
    return cacheKey + u".img"_s;
}

QString networkError(int code)
{
    return u"erro de rede (URLError "_s + QString::number(code) + u')';
}

HttpRequest request(const QUrl &url, const QByteArray &accept, qint64 cap)
{
    HttpRequest r;
    r.url = url;
    r.headers = {{"Accept", accept}};
    r.timeoutSeconds = ArtworkLoader::timeoutSeconds;
    // Past this cap the transfer stops reading and marks the response bodyTooLarge.
    r.maxBodyBytes = cap;
    // Every hop stays on the cover policy: an allowed host may not hand the request on elsewhere.
    r.allowsRedirect = [](const QUrl &target) { return ArtworkURLPolicy::allows(target); };
    return r;
}

// The first check that matches wins: network error, then missing status, then non-200, then
// oversize, then not an image. A 404 therefore reports "HTTP 404" whatever its body.
ArtworkStatus imageStatus(const HttpResponse &response)
{
    if (response.errorCode)
        return ArtworkStatus::failed(networkError(*response.errorCode));
    if (!response.status)
        return ArtworkStatus::failed(u"resposta inválida"_s);
    if (*response.status != 200)
        return ArtworkStatus::failed(u"HTTP "_s + QString::number(*response.status));
    if (response.bodyTooLarge)
        return ArtworkStatus::failed(u"HTTP 200, mas não é uma imagem (mais de "_s
            + QString::number(ArtworkLoader::imageTransferCap) + u" bytes)"_s);
    if (!ArtworkImageData::looksLikeImage(response.body))
        return ArtworkStatus::failed(
            u"HTTP 200, mas não é uma imagem ("_s + QString::number(response.body.size()) + u" bytes)"_s);
    return ArtworkStatus::downloaded(response.body.size(), 200);
}

// Unlike images, a non-200 body is passed on with its status, so the caller judges it. A body
// between 512 KiB and the 1 MiB transfer cap is read and then refused here.
RemoteFetch remoteFetch(const HttpResponse &response)
{
    if (response.errorCode)
        return {std::nullopt, std::nullopt, networkError(*response.errorCode)};
    if (!response.status)
        return {std::nullopt, std::nullopt, u"resposta inválida"_s};
    if (response.bodyTooLarge)
        return {std::nullopt, response.status,
            u"resposta grande demais (mais de "_s + QString::number(ArtworkLoader::jsonTransferCap)
                + u" bytes)"_s};
    if (response.body.size() > ArtworkLoader::maxJSONBytes)
        return {std::nullopt, response.status,
            u"resposta grande demais ("_s + QString::number(response.body.size()) + u" bytes)"_s};
    return {response.body, response.status, std::nullopt};
}

} // namespace

// One load: answered once, by the cache, the network or a cancellation.
struct ArtworkLoadState {
    std::function<void(const ArtworkLoadResult &)> done;
    bool answered = false;

    void answer(const ArtworkLoadResult &result)
    {
        if (answered)
            return;
        answered = true;
        done(result);
    }
};

ArtworkLoader::ArtworkLoader(
    HttpLoader &http, MainQueue &mainQueue, WorkQueue &workQueue, ArtworkFiles *files)
    : m_http(http)
    , m_mainQueue(mainQueue)
    , m_workQueue(workQueue)
    , m_files(files)
{
}

ArtworkRequest ArtworkLoader::load(
    const QUrl &url, const QString &cacheKey, std::function<void(const ArtworkLoadResult &)> done)
{
    auto state = std::make_shared<ArtworkLoadState>();
    state->done = std::move(done);
    // If the load has already answered, cancelling does nothing. The posted answer still goes
    // through answer(), so a cache or network answer that lands first wins. The main queue is held
    // by reference, so the loader must outlive the handle.
    ArtworkRequest handle([state, &mainQueue = m_mainQueue] {
        if (state->answered)
            return;
        mainQueue.post([state] { state->answer({std::nullopt, ArtworkStatus::failed(cancelled)}); });
    });
    // Without a cache folder the download starts inside this call.
    if (!m_files) {
        download(url, cacheKey, state);
        return handle;
    }
    m_workQueue.async([this, url, cacheKey, state, files = m_files] {
        // Reads at most maxBytes. A file that does not look like an image counts as a miss and is
        // not touched; a hit is touched before it is answered.
        std::optional<QByteArray> cached = files->read(fileName(cacheKey), ArtworkImageData::maxBytes);
        if (cached && ArtworkImageData::looksLikeImage(*cached))
            files->touch(fileName(cacheKey));
        else
            cached.reset();
        // Answered is checked again because a cancellation may have landed while the disk read
        // ran.
        m_mainQueue.post([this, url, cacheKey, state, cached = std::move(cached)] {
            if (state->answered)
                return;
            if (cached)
                state->answer({*cached, ArtworkStatus::diskHit(cached->size())});
            else
                download(url, cacheKey, state);
        });
    });
    return handle;
}

void ArtworkLoader::download(
    const QUrl &url, const QString &cacheKey, const std::shared_ptr<ArtworkLoadState> &state)
{
    m_http.get(
        request(url, "image/*", imageTransferCap), [this, cacheKey, state](const HttpResponse &response) {
            // Drops a network answer that comes after a cancellation.
            if (state->answered)
                return;
            const ArtworkStatus status = imageStatus(response);
            if (status.kind != ArtworkStatus::Kind::downloaded) {
                state->answer({std::nullopt, status});
                return;
            }
            // Stored before answering. Only bodies that passed imageStatus reach the cache.
            store(response.body, cacheKey);
            state->answer({response.body, status});
        });
}

ArtworkRequest ArtworkLoader::fetch(
    const QUrl &url, const QByteArray &accept, std::function<void(const RemoteFetch &)> done)
{
    struct FetchState {
        std::function<void(const RemoteFetch &)> done;
        bool answered = false;
        void answer(const RemoteFetch &fetch)
        {
            if (answered)
                return;
            answered = true;
            done(fetch);
        }
    };
    auto state = std::make_shared<FetchState>();
    state->done = std::move(done);
    m_http.get(request(url, accept, jsonTransferCap),
        [state](const HttpResponse &response) { state->answer(remoteFetch(response)); });
    // The handle is made after the request starts. If the loader answers during get(), the state
    // is already answered and cancelling does nothing.
    return ArtworkRequest([state, &mainQueue = m_mainQueue] {
        if (state->answered)
            return;
        mainQueue.post([state] { state->answer({std::nullopt, std::nullopt, cancelled}); });
    });
}

void ArtworkLoader::store(const QByteArray &data, const QString &cacheKey)
{
    if (!m_files)
        return;
    // If writing fails, trimming is skipped; if the listing fails, trimming is skipped as well.
    m_workQueue.async([files = m_files, data, cacheKey] {
        if (!files->write(fileName(cacheKey), data))
            return;
        const auto entries = files->list();
        if (!entries)
            return;
        // Removes the names the cache policy picks to bring the folder back within its file count
        // and total byte limits.
        for (const QString &name : ArtworkCachePolicy::namesToEvict(
                 *entries, ArtworkCachePolicy::maxFiles, ArtworkCachePolicy::maxTotalBytes))
            files->remove(name);
    });
}

} // namespace orvi
