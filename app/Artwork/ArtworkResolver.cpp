/*
 * Finds a cover through a fixed chain: the player's own URL, then Spotify's oEmbed thumbnail, then
 * an iTunes search over one or more terms. It stops at the first image that loads. Each step
 * appends an attempt to the resolution, so the answer carries the outcome of every source tried. A
 * Run holds the chain's state and stays alive through the shared pointers its callbacks capture.
 * The handle from resolve() holds only a weak pointer, so cancelling after the run ends does
 * nothing. JSON is parsed through OffMainThread, and cancellation is checked between steps and
 * after each parse.
 */
#include "app/Artwork/ArtworkResolver.hpp"

#include "core/Artwork/ArtworkCacheKey.hpp"
#include "core/Artwork/ArtworkChainText.hpp"
#include "core/Artwork/ArtworkURLPolicy.hpp"
#include "core/Artwork/ITunesSearch.hpp"
#include "core/Artwork/SpotifyOEmbed.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

namespace {

// The Accept header of both JSON lookups.
const QByteArray json = "application/json";

QString text(const QUrl &url)
{
    return QString::fromUtf8(url.toEncoded());
}

// The outcome of a JSON answer that is no 200: the loader's error, else the status.
std::optional<QString> fetchProblem(const RemoteFetch &fetch)
{
    // A loader error comes first. A missing status counts as 0 and reads "HTTP 0".
    if (fetch.error)
        return *fetch.error;
    if (fetch.httpStatus.value_or(0) != 200)
        return u"HTTP "_s + QString::number(fetch.httpStatus.value_or(0));
    return std::nullopt;
}

// One run of the chain; it keeps itself alive through the callbacks of its requests.
class Run : public std::enable_shared_from_this<Run> {
public:
    Run(ArtworkLoader &loader, OffMainThread parsing, ArtworkQuery query,
        std::function<void(const ArtworkResolution &)> done)
        : m_loader(loader)
        , m_parsing(parsing)
        , m_query(std::move(query))
        , m_done(std::move(done))
    {
    }

    // Cancelling the current request makes it answer "cancelada". That callback records its
    // attempt and calls next(), which sees the flag and ends the run as cancelled.
    void cancel()
    {
        m_cancelled = true;
        m_current.cancel();
    }

    void playerAddress()
    {
        const QString trimmed = m_query.appleScriptURL.trimmed();
        // An empty property is recorded and skipped without any request.
        if (trimmed.isEmpty()) {
            record(ArtworkSource::appleScript,
                u"sem URL (propriedade vazia ou não suportada nesta versão do Spotify)"_s);
            return next(&Run::oEmbed);
        }
        // A URL on a host or scheme the policy refuses is recorded with its host only, not the
        // full text.
        const auto url = ArtworkURLPolicy::validate(trimmed);
        if (!url) {
            record(ArtworkSource::appleScript,
                u"URL recusada (domínio "_s + ArtworkURLPolicy::hostForDiagnostics(trimmed)
                    + u" ou esquema não permitido)"_s);
            return next(&Run::oEmbed);
        }
        // Capturing `self` keeps the run alive until the load answers, even with no other owner.
        loadImage(*url, [self = shared_from_this(), url = *url](const ArtworkLoadResult &result) {
            self->record(ArtworkSource::appleScript, result.status.description(), text(url));
            if (result.data)
                return self->succeed(result, url, ArtworkSource::appleScript);
            self->next(&Run::oEmbed);
        });
    }

    void oEmbed()
    {
        // An id that does not normalize, or yields no request URL, skips straight to iTunes.
        const auto id = SpotifyTrackID::normalize(m_query.trackID);
        const auto request = id ? SpotifyOEmbed::requestURL(*id) : std::nullopt;
        if (!request) {
            record(ArtworkSource::spotifyOEmbed,
                u"sem id de faixa do Spotify (nem da consulta ao player nem do aviso dele)"_s);
            return next(&Run::iTunes);
        }
        m_current = m_loader.fetch(
            *request, json, [self = shared_from_this(), request = *request](const RemoteFetch &fetch) {
                if (const auto problem = fetchProblem(fetch)) {
                    self->record(ArtworkSource::spotifyOEmbed, *problem, text(request));
                    return self->next(&Run::iTunes);
                }
                // Past fetchProblem the body is present, since a RemoteFetch lacks one only with
                // an error, so the empty fallback is never used here.
                self->m_parsing.run([data = fetch.data.value_or(
                                         QByteArray())] { return SpotifyOEmbed::parseThumbnail(data); },
                    [self, request](
                        const ArtworkParseOutcome &parsed) { self->oEmbedParsed(request, parsed); });
            });
    }

    void oEmbedParsed(const QUrl &request, const ArtworkParseOutcome &parsed)
    {
        // A parse already running cannot be stopped by cancelling the finished fetch, so its
        // result is dropped here.
        if (m_cancelled)
            return endCancelled();
        const auto self = shared_from_this();
        switch (parsed.kind) {
        case ArtworkParseOutcome::Kind::found:
            // Returning inside the case skips the fallback to iTunes below. An image that fails to
            // load goes on to iTunes from its callback.
            return self->loadImage(parsed.url, [self, url = parsed.url](const ArtworkLoadResult &result) {
                self->record(ArtworkSource::spotifyOEmbed,
                    u"HTTP 200; imagem: "_s + result.status.description(), text(url));
                if (result.data)
                    return self->succeed(result, url, ArtworkSource::spotifyOEmbed);
                self->next(&Run::iTunes);
            });
        case ArtworkParseOutcome::Kind::blocked:
            self->record(ArtworkSource::spotifyOEmbed,
                u"HTTP 200, thumbnail em domínio não permitido ("_s + parsed.host + u')', text(request));
            break;
        case ArtworkParseOutcome::Kind::missing:
            self->record(ArtworkSource::spotifyOEmbed, u"HTTP 200, sem thumbnail_url"_s, text(request));
            break;
        case ArtworkParseOutcome::Kind::malformed:
            self->record(
                ArtworkSource::spotifyOEmbed, u"HTTP 200, JSON em formato inesperado"_s, text(request));
            break;
        }
        self->next(&Run::iTunes);
    }

    void iTunes()
    {
        // The terms come from the artist and album; an empty list means there is no album to
        // search for.
        m_terms = ITunesSearch::terms(m_query.artist, m_query.album);
        if (m_terms.isEmpty()) {
            record(ArtworkSource::iTunes, u"sem nome de álbum para buscar"_s);
            return endWithoutImage();
        }
        query(0);
    }

private:
    // Tries the terms in order, one request at a time. After the last one, all notes become one
    // attempt, such as "consulta 1: HTTP 503; consulta 2: HTTP 200, nenhum álbum casou".
    void query(qsizetype index)
    {
        if (index == m_terms.size()) {
            record(ArtworkSource::iTunes, m_notes.join(u"; "_s));
            return endWithoutImage();
        }
        if (m_cancelled)
            return endCancelled();
        const auto url = ITunesSearch::searchURL(m_terms.at(index), ITunesSearch::limit);
        // A term that yields no valid URL is skipped without a note.
        if (!url)
            return query(index + 1);
        // A 1-based label: index 0 is noted as "consulta 1: ".
        const QString n = u"consulta "_s + QString::number(index + 1) + u": "_s;
        m_current
            = m_loader.fetch(*url, json, [self = shared_from_this(), index, n](const RemoteFetch &fetch) {
                  if (const auto problem = fetchProblem(fetch)) {
                      self->m_notes.append(n + *problem);
                      return self->query(index + 1);
                  }
                  self->m_parsing.run(
                      [data = fetch.data.value_or(QByteArray()), artist = self->m_query.artist,
                          album = self->m_query.album.value_or(QString())] {
                          return ITunesSearch::parseBest(data, artist, album);
                      },
                      [self, index, n](
                          const ArtworkParseOutcome &parsed) { self->iTunesParsed(index, n, parsed); });
              });
    }

    void iTunesParsed(qsizetype index, const QString &n, const ArtworkParseOutcome &parsed)
    {
        if (m_cancelled)
            return endCancelled();
        const auto self = shared_from_this();
        switch (parsed.kind) {
        case ArtworkParseOutcome::Kind::found:
            // Once an album matches, a failed image ends the chain; the remaining terms are not
            // tried.
            return self->loadImage(parsed.url, [self, url = parsed.url](const ArtworkLoadResult &result) {
                self->record(ArtworkSource::iTunes, u"álbum casou; imagem: "_s + result.status.description(),
                    text(url));
                if (result.data)
                    return self->succeed(result, url, ArtworkSource::iTunes);
                self->endWithoutImage();
            });
        case ArtworkParseOutcome::Kind::missing:
            self->m_notes.append(n + u"HTTP 200, nenhum álbum casou"_s);
            break;
        case ArtworkParseOutcome::Kind::malformed:
            self->m_notes.append(n + u"JSON em formato inesperado"_s);
            break;
        case ArtworkParseOutcome::Kind::blocked:
            self->m_notes.append(n + u"imagem em domínio não permitido ("_s + parsed.host + u')');
            break;
        }
        self->query(index + 1);
    }

    void loadImage(const QUrl &url, std::function<void(const ArtworkLoadResult &)> then)
    {
        // The cache key is derived from the URL, so every step that reaches the same image shares
        // one cache file.
        m_current = m_loader.load(url, ArtworkCacheKey::key(url), std::move(then));
    }

    void record(ArtworkSource source, const QString &outcome, std::optional<QString> url = std::nullopt)
    {
        m_resolution.attempts.append({source, outcome, std::move(url)});
    }

    // The cancellation test between steps.
    void next(void (Run::*step)())
    {
        // Every move to the next step goes through here, so a cancellation stops the chain before
        // it sends a new request.
        if (m_cancelled)
            return endCancelled();
        (this->*step)();
    }

    void succeed(const ArtworkLoadResult &result, const QUrl &url, ArtworkSource source)
    {
        m_resolution.data = result.data;
        m_resolution.url = url;
        m_resolution.status = result.status;
        m_resolution.usedSource = source;
        finish();
    }

    void endWithoutImage()
    {
        // The final reason is built from all the attempts recorded so far.
        m_resolution.status = ArtworkStatus::failed(ArtworkResolver::nothingFound);
        m_resolution.finalReason = ArtworkChainText::finalReason(m_resolution.attempts);
        finish();
    }

    void endCancelled()
    {
        m_resolution.status = ArtworkStatus::failed(u"cancelada"_s);
        m_resolution.finalReason = u"cancelada"_s;
        finish();
    }

    // Clearing m_current drops the finished request's handle. Exchanging `done` out means the
    // caller is answered at most once, even if finish() is reached twice.
    void finish()
    {
        m_current = {};
        if (auto done = std::exchange(m_done, nullptr))
            done(m_resolution);
    }

    ArtworkLoader &m_loader;
    OffMainThread m_parsing;
    ArtworkQuery m_query;
    std::function<void(const ArtworkResolution &)> m_done;
    ArtworkResolution m_resolution;
    ArtworkRequest m_current;
    QStringList m_terms;
    QStringList m_notes;
    bool m_cancelled = false;
};

} // namespace

ArtworkResolver::ArtworkResolver(ArtworkLoader &loader, OffMainThread parsing)
    : m_loader(loader)
    , m_parsing(parsing)
{
}

ArtworkRequest ArtworkResolver::resolve(
    const ArtworkQuery &query, std::function<void(const ArtworkResolution &)> done)
{
    // The chain starts before resolve() returns, so `done` may already have run by the time the
    // handle is returned.
    auto run = std::make_shared<Run>(m_loader, m_parsing, query, std::move(done));
    run->playerAddress();
    // The weak pointer keeps the handle from holding the run alive; once the run has ended and
    // been released, cancelling does nothing.
    return ArtworkRequest([weak = std::weak_ptr<Run>(run)] {
        if (const auto run = weak.lock())
            run->cancel();
    });
}

} // namespace orvi
