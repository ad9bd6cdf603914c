/*
 * Drives ArtworkResolver through its three sources in a fixed order: the address the player gave
 * (ArtworkSource::appleScript), the track's oEmbed lookup, then up to two album searches. The
 * fixture's simulated HTTP client holds one request at a time. Each test calls resolve, feeds
 * replies with m_f->answer and checks which address pendingURL shows next. It then inspects the
 * single ArtworkResolution that the callback stored in m_result. The attempts list has one entry
 * per source reached, holding its outcome text and the address it used, so the tests pin down both
 * the image chosen and why earlier sources were passed over. The last tests use SimWorkerQueue
 * through OffMainThread to check cancellation and where replies are parsed.
 */
#include "ArtworkFixture.hpp"
#include "core/Artwork/ArtworkCacheKey.hpp"
#include "platform/sim/SimWorkerQueue.hpp"

#include <QTest>

using namespace orvi;
using namespace orvi::test;
using namespace Qt::StringLiterals;

namespace {
using Attempts = QList<ArtworkAttempt>;
// Track id shared by the cases. The resolver reaches oEmbedURL both from this bare id
// (cancellationDuringOEmbed) and from the "spotify:track:" form (failingAddressGoesOnToOEmbed).
const QString id = u"4uLU6hMCjMI75M1A2tKUQC"_s;
const QString playerURL = u"https://i.scdn.co/image/ab67"_s;
const QString oEmbedURL = u"https://open.spotify.com/oembed?url=spotify:track:4uLU6hMCjMI75M1A2tKUQC"_s;
const QString thumbnail = u"https://i.scdn.co/image/thumb"_s;
// First search term, built from artist and album. In rateLimitedOEmbedThenSecondSearchTermMatches
// the query gives artist "Queen & David Bowie" and album "Hot Space - Single" and still produces
// this term, so both names are shortened before the search. search2 drops the artist.
const QString search1 = u"https://itunes.apple.com/search?term=Queen%20Hot%20Space&entity=album&limit=5"_s;
const QString search2 = u"https://itunes.apple.com/search?term=Hot%20Space&entity=album&limit=5"_s;
// Expected image address after a search match. albums lists only a 100x100bb address, so the
// resolver asks for the 600x600bb form of the same path.
const QString art600 = u"https://is1-ssl.mzstatic.com/image/a/600x600bb.jpg"_s;
// One album whose names match the query used in the search tests.
const QByteArray albums
    = R"({"results":[{"collectionName":"Hot Space","artistName":"Queen","artworkUrl100":"https://is1-ssl.mzstatic.com/image/a/100x100bb.jpg"}]})";
// A search reply with no results, which makes the resolver move on to the next search term.
const QByteArray noAlbums = R"({"results":[]})";
// Outcome text of the oEmbed source when it has no usable track id.
const QString noSpotifyID = u"sem id de faixa do Spotify (nem da consulta ao player nem do aviso dele)"_s;
// Outcome text of the player source when its address is blank or missing.
const QString emptyAddress = u"sem URL (propriedade vazia ou não suportada nesta versão do Spotify)"_s;
} // namespace

class tst_ArtworkResolver : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs before every test function and every data row, so request counts, cached files and a
    // previous resolution never carry over.
    void init()
    {
        m_f = std::make_unique<ArtworkFixture>();
        m_result.reset();
    }
    void cachedPlayerAddressEndsTheChain();
    void refusedAddresses_data();
    void refusedAddresses();
    void failingAddressGoesOnToOEmbed();
    void oEmbedThumbnailRedirectedAbroadIsRefused();
    void rateLimitedOEmbedThenSecondSearchTermMatches();
    void noAlbumEndsWithThreeAttempts();
    void twoSearchesWithoutMatch();
    void cancellationDuringOEmbed();
    void answersAreParsedOnTheWorker_data();
    void answersAreParsedOnTheWorker();
    void cancellationWhileAnAnswerIsParsed();

private:
    // Every test that goes through this helper also checks single delivery: a second callback
    // would find m_result already set and fail the QVERIFY inside the lambda. The returned
    // ArtworkRequest is the handle that cancellation tests call cancel() on.
    ArtworkRequest resolve(const ArtworkQuery &query)
    {
        return m_f->resolver.resolve(query, [this](const ArtworkResolution &r) {
            QVERIFY(!m_result);
            m_result = r;
        });
    }
    std::unique_ptr<ArtworkFixture> m_f;
    // Stays empty until the resolver reports, so QVERIFY(m_result) tells whether the chain has
    // finished.
    std::optional<ArtworkResolution> m_result;
};

// A cached file for the player address ends the chain at once, even though a track id and an album
// are also given.
void tst_ArtworkResolver::cachedPlayerAddressEndsTheChain()
{
    // The file name is the cache key of the address plus ".img". It holds 200 bytes of image data
    // and the simulated clock's current time.
    m_f->files.files.insert(ArtworkCacheKey::key(QUrl(playerURL)) + u".img"_s, {png(200), m_f->clock.now()});
    // The leading spaces are trimmed before the key is computed, because the cached entry was
    // stored under the untrimmed playerURL.
    resolve({u"  "_s + playerURL, id, u"Queen"_s, u"Hot Space"_s});
    // Pending main-queue work is run before m_result is checked.
    m_f->mainQueue.runPending();
    QVERIFY(m_result);
    QCOMPARE(m_result->status, ArtworkStatus::diskHit(200));
    QCOMPARE(m_result->url, QUrl(playerURL));
    QCOMPARE(m_result->usedSource, ArtworkSource::appleScript);
    QCOMPARE(m_result->attempts,
        (Attempts {{ArtworkSource::appleScript, u"ok (cache em disco, 200 bytes)"_s, playerURL}}));
    QCOMPARE(m_result->finalReason, std::nullopt);
    // No network request at all: the disk hit stops the oEmbed lookup and the search from
    // starting.
    QCOMPARE(m_f->http.requestCount(), 0);
}

// Refusal texts for the player address. The refusal names the host in its original case, without
// user info or port ("host as written"). "?" is used when no host can be read. A plain http scheme
// is refused even for a host the https form accepts.
void tst_ArtworkResolver::refusedAddresses_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("outcome");
    QTest::newRow("spaces") << u"   "_s << emptyAddress;
    QTest::newRow("http") << u"http://i.scdn.co/image/x"_s
                          << u"URL recusada (domínio i.scdn.co ou esquema não permitido)"_s;
    QTest::newRow("foreign") << u"https://cdn.example/x.jpg"_s
                             << u"URL recusada (domínio cdn.example ou esquema não permitido)"_s;
    QTest::newRow("no url") << u"not a url %%"_s << u"URL recusada (domínio ? ou esquema não permitido)"_s;
    QTest::newRow("host as written") << u"https://me@CDN.Example.COM:8443/x.jpg"_s
                                     << u"URL recusada (domínio CDN.Example.COM ou esquema não permitido)"_s;
}

// With no track id and no album, every source fails without touching the network. The resolution
// is already set right after resolve returns, without running any queue, and holds exactly three
// attempts.
void tst_ArtworkResolver::refusedAddresses()
{
    QFETCH(QString, address);
    QFETCH(QString, outcome);
    resolve({address, std::nullopt, u"Queen"_s, std::nullopt});
    QVERIFY(m_result);
    QCOMPARE(m_result->attempts,
        (Attempts {{ArtworkSource::appleScript, outcome, std::nullopt},
            {ArtworkSource::spotifyOEmbed, noSpotifyID, std::nullopt},
            {ArtworkSource::iTunes, u"sem nome de álbum para buscar"_s, std::nullopt}}));
    QCOMPARE(m_f->http.requestCount(), 0);
}

// A 404 from the player's address is recorded and the chain goes on to oEmbed. The thumbnail named
// in the oEmbed reply is then downloaded.
void tst_ArtworkResolver::failingAddressGoesOnToOEmbed()
{
    resolve({playerURL, u"spotify:track:"_s + id, u"Queen"_s, std::nullopt});
    QCOMPARE(m_f->pendingURL(), playerURL);
    m_f->answer(404, "not found");
    QCOMPARE(m_f->pendingURL(), oEmbedURL);
    m_f->answer(200, R"({"thumbnail_url":"https://i.scdn.co/image/thumb"})");
    QCOMPARE(m_f->pendingURL(), thumbnail);
    m_f->answer(200, png(120));
    QVERIFY(m_result);
    // The oEmbed outcome joins the lookup's HTTP status with the outcome of the image download,
    // and the attempt's address is the thumbnail's, not the oEmbed URL.
    QCOMPARE(m_result->attempts,
        (Attempts {{ArtworkSource::appleScript, u"falhou: HTTP 404"_s, playerURL},
            {ArtworkSource::spotifyOEmbed, u"HTTP 200; imagem: ok (baixada, HTTP 200, 120 bytes)"_s,
                thumbnail}}));
    QCOMPARE(m_result->usedSource, ArtworkSource::spotifyOEmbed);
    QCOMPARE(m_result->data, png(120));
    QCOMPARE(m_result->url, QUrl(thumbnail));
}

// A thumbnail whose download is redirected to a host outside the allowed set is refused. The 200
// reply behind the redirect never becomes the artwork.
void tst_ArtworkResolver::oEmbedThumbnailRedirectedAbroadIsRefused()
{
    resolve({QString(), id, u"Queen"_s, std::nullopt});
    QCOMPARE(m_f->pendingURL(), oEmbedURL);
    m_f->answer(200, R"({"thumbnail_url":"https://i.scdn.co/image/thumb"})");
    QCOMPARE(m_f->pendingURL(), thumbnail);
    // The pending thumbnail request is answered with a 302 that points to another host, which
    // would then serve 99 bytes with status 200.
    m_f->http.redirect(
        QUrl(u"https://tracker.example/pixel.png"_s), 302, HttpResponse {200, png(99), {}, false, false});
    // The outcome is checked only after pending main-queue work has run.
    m_f->mainQueue.runPending();
    QVERIFY(m_result);
    // The attempt records the redirect status (302), not the final 200.
    QCOMPARE(m_result->attempts.at(1),
        (ArtworkAttempt {ArtworkSource::spotifyOEmbed, u"HTTP 200; imagem: falhou: HTTP 302"_s, thumbnail}));
    QCOMPARE(m_result->data, std::nullopt);
    QCOMPARE(m_result->status, ArtworkStatus::failed(u"nenhuma fonte entregou a capa"_s));
}

// A 429 from oEmbed counts as that source's failure and the search starts. The first term finds
// nothing, the second matches, and the 600 px image is downloaded.
void tst_ArtworkResolver::rateLimitedOEmbedThenSecondSearchTermMatches()
{
    resolve({QString(), id, u"Queen & David Bowie"_s, u"Hot Space - Single"_s});
    m_f->answer(429, R"({"error":"rate"})");
    QCOMPARE(m_f->pendingURL(), search1);
    m_f->answer(200, noAlbums);
    QCOMPARE(m_f->pendingURL(), search2);
    m_f->answer(200, albums);
    QCOMPARE(m_f->pendingURL(), art600);
    m_f->answer(200, png(300));
    QVERIFY(m_result);
    QCOMPARE(m_result->attempts,
        (Attempts {{ArtworkSource::appleScript, emptyAddress, std::nullopt},
            {ArtworkSource::spotifyOEmbed, u"HTTP 429"_s, oEmbedURL},
            {ArtworkSource::iTunes, u"álbum casou; imagem: ok (baixada, HTTP 200, 300 bytes)"_s, art600}}));
    QCOMPARE(m_result->status, ArtworkStatus::downloaded(300, 200));
    QCOMPARE(m_result->usedSource, ArtworkSource::iTunes);
}

// "bad" is not accepted as a track id and gets the same outcome as a missing one. An album of
// spaces counts as no album, so no request is made.
void tst_ArtworkResolver::noAlbumEndsWithThreeAttempts()
{
    resolve({QString(), u"bad"_s, u"Queen"_s, u"  "_s});
    QVERIFY(m_result);
    QCOMPARE(m_result->status, ArtworkStatus::failed(u"nenhuma fonte entregou a capa"_s));
    // finalReason lists, in order, each source's label with its outcome, separated by "; " and
    // wrapped after a fixed lead-in.
    QCOMPARE(m_result->finalReason,
        u"nenhuma fonte entregou uma imagem (player (endereço da capa): "_s + emptyAddress
            + u"; oEmbed do Spotify: "_s + noSpotifyID
            + u"; iTunes Search: sem nome de álbum para buscar)"_s);
}

// Both search terms get an empty result. The single search attempt joins the two query outcomes
// with "; " and has no address, because no image was tried.
void tst_ArtworkResolver::twoSearchesWithoutMatch()
{
    resolve({QString(), std::nullopt, u"Queen"_s, u"Hot Space"_s});
    m_f->answer(200, noAlbums);
    m_f->answer(200, noAlbums);
    QVERIFY(m_result);
    QCOMPARE(m_result->attempts.last(),
        (ArtworkAttempt {ArtworkSource::iTunes,
            u"consulta 1: HTTP 200, nenhum álbum casou; consulta 2: HTTP 200, nenhum álbum casou"_s,
            std::nullopt}));
}

// Cancelling while the oEmbed request is pending ends the chain with a "cancelada" attempt for
// oEmbed and a failed status. The search is never reached.
void tst_ArtworkResolver::cancellationDuringOEmbed()
{
    const ArtworkRequest request = resolve({QString(), id, u"Queen"_s, u"Hot Space"_s});
    QCOMPARE(m_f->pendingURL(), oEmbedURL);
    request.cancel();
    m_f->mainQueue.runPending();
    QVERIFY(m_result);
    QCOMPARE(m_result->attempts,
        (Attempts {{ArtworkSource::appleScript, emptyAddress, std::nullopt},
            {ArtworkSource::spotifyOEmbed, u"cancelada"_s, oEmbedURL}}));
    QCOMPARE(m_result->status, ArtworkStatus::failed(u"cancelada"_s));
    QCOMPARE(m_result->finalReason, u"cancelada"_s);
    // The late oEmbed reply starts no thumbnail download: the request count stays at the single
    // oEmbed request and nothing is left pending.
    m_f->answer(200, R"({"thumbnail_url":"https://i.scdn.co/image/thumb"})"); // late, dropped
    QCOMPARE(m_f->http.requestCount(), 1);
    QCOMPARE(m_f->http.pendingCount(), 0);
}

// One row for each reply that is parsed: the oEmbed JSON, reached with a track id, and the search
// JSON, reached without one.
void tst_ArtworkResolver::answersAreParsedOnTheWorker_data()
{
    QTest::addColumn<std::optional<QString>>("trackID");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("image");
    QTest::newRow("oEmbed") << std::optional(id) << R"({"thumbnail_url":"https://i.scdn.co/image/thumb"})"_ba
                            << thumbnail;
    QTest::newRow("iTunes") << std::optional<QString>() << albums << art600;
}

// A resolver built with OffMainThread over a SimWorkerQueue does not parse a reply when it
// arrives. It queues one worker job, and the next request appears only after that job runs.
void tst_ArtworkResolver::answersAreParsedOnTheWorker()
{
    QFETCH(std::optional<QString>, trackID);
    QFETCH(QByteArray, answer);
    QFETCH(QString, image);
    SimWorkerQueue worker;
    // Built here rather than taken from the fixture, so it shares the fixture's loader but parses
    // on the worker. Its callback stores the result without the single-delivery check.
    ArtworkResolver resolver(m_f->loader, OffMainThread(worker, m_f->mainQueue));
    resolver.resolve({QString(), trackID, u"Queen"_s, u"Hot Space"_s},
        [this](const ArtworkResolution &r) { m_result = r; });
    m_f->answer(200, answer);
    // The answer waits on the worker: nothing was parsed on the main thread.
    QCOMPARE(m_f->pendingURL(), QString());
    // Exactly one job, the parse of the reply just given, is waiting on the worker.
    QCOMPARE(worker.pendingCount(), 1);
    QVERIFY(worker.runNext());
    QCOMPARE(m_f->pendingURL(), image);
    m_f->answer(200, png(90));
    QVERIFY(m_result);
    QCOMPARE(m_result->status, ArtworkStatus::downloaded(90, 200));
    QCOMPARE(m_result->url, QUrl(image));
}

// The cancel comes after the search reply has been queued for parsing but before the worker runs.
// Once the worker and then the main queue have run, the result is cancelled and the match found by
// the parse is not downloaded.
void tst_ArtworkResolver::cancellationWhileAnAnswerIsParsed()
{
    SimWorkerQueue worker;
    ArtworkResolver resolver(m_f->loader, OffMainThread(worker, m_f->mainQueue));
    const ArtworkRequest request = resolver.resolve({QString(), std::nullopt, u"Queen"_s, u"Hot Space"_s},
        [this](const ArtworkResolution &r) { m_result = r; });
    m_f->answer(200, albums);
    request.cancel();
    worker.runAll();
    m_f->mainQueue.runPending();
    QVERIFY(m_result);
    QCOMPARE(m_result->status, ArtworkStatus::failed(u"cancelada"_s));
    QCOMPARE(m_result->finalReason, u"cancelada"_s);
    QCOMPARE(m_f->http.requestCount(), 1); // no image asked for
}

// No GUI is needed, so the test uses the GUI-less application.
QTEST_GUILESS_MAIN(tst_ArtworkResolver)
#include "tst_ArtworkResolver.moc"
