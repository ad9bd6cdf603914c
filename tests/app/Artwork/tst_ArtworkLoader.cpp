/*
 * Unit tests for ArtworkLoader on the sim platform. init gives each test a fresh ArtworkFixture,
 * whose SimHttpLoader holds requests until the test answers them and whose SimArtworkFiles maps a
 * file name to its bytes and modification time. A load reads key + ".img" from the cache when it
 * holds image bytes, and otherwise fetches and stores the image. Results arrive once the main
 * queue is run. The tests cover status texts, the request policy, JSON size limits, cancellation,
 * an unwritable folder, and trimming the cache to its file count and byte limits.
 */
#include "ArtworkFixture.hpp"

#include <QTest>

using namespace orvi;
using namespace orvi::test;
using namespace Qt::StringLiterals;

namespace {
const QUrl cover(u"https://i.scdn.co/image/ab67616d0000b273"_s);
const QString key = u"0123456789abcdef"_s;
// The cache name the loader reads and writes for key.
const QString file = key + u".img"_s;
} // namespace

class tst_ArtworkLoader : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A new fixture per test, so no files, pending requests or clock changes carry over.
    void init() { m_f = std::make_unique<ArtworkFixture>(); }
    void diskHitRefreshesRecency();
    void cachedNonImageIsFetchedAgain();
    void imageAnswers_data();
    void imageAnswers();
    void requestStaysOnThePolicy();
    void jsonAnswers_data();
    void jsonAnswers();
    void cancellationAnswersCancelled();
    void storeTrimsToTheLimits();
    void unwritableFolderStillDelivers();

private:
    // Runs the main queue once. It yields a result only when no HTTP answer is needed, as with a
    // disk hit; otherwise it returns nullopt.
    std::optional<ArtworkLoadResult> load()
    {
        std::optional<ArtworkLoadResult> out;
        m_f->loader.load(cover, key, [&](const ArtworkLoadResult &r) { out = r; });
        m_f->mainQueue.runPending();
        return out;
    }
    std::unique_ptr<ArtworkFixture> m_f;
};

void tst_ArtworkLoader::diskHitRefreshesRecency()
{
    // The file is 3 days old. The hit answers with no request and sets its modification time to
    // now.
    m_f->files.files.insert(file, {png(100), m_f->clock.now().addDays(-3)});
    const auto result = load();
    QVERIFY(result);
    QCOMPARE(result->status.description(), u"ok (cache em disco, 100 bytes)"_s);
    QCOMPARE(result->data, png(100));
    QCOMPARE(m_f->http.requestCount(), 0);
    QCOMPARE(m_f->files.files.value(file).modified, m_f->clock.now());
}

void tst_ArtworkLoader::cachedNonImageIsFetchedAgain()
{
    // The cached bytes fail the image check, so the loader requests the cover again and overwrites
    // the file with the new PNG.
    m_f->files.files.insert(file, {"<html>captive portal</html>", m_f->clock.now()});
    std::optional<ArtworkLoadResult> out;
    m_f->loader.load(cover, key, [&](const ArtworkLoadResult &r) { out = r; });
    // pendingURL runs the queue first, so the request that load posted is visible.
    QCOMPARE(m_f->pendingURL(), cover.toString());
    m_f->answer(200, png(80));
    QCOMPARE(out->status.description(), u"ok (baixada, HTTP 200, 80 bytes)"_s);
    QCOMPARE(m_f->files.files.value(file).bytes, png(80));
}

void tst_ArtworkLoader::imageAnswers_data()
{
    QTest::addColumn<HttpResponse>("response");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("stored");
    QTest::newRow("200 image") << HttpResponse {200, png(90), {}, false, false}
                               << u"ok (baixada, HTTP 200, 90 bytes)"_s << true;
    // Only a 200 with image bytes is stored. A 206 fails even with a PNG body, and a 304 fails
    // with no body.
    QTest::newRow("304") << HttpResponse {304, {}, {}, false, false} << u"falhou: HTTP 304"_s << false;
    QTest::newRow("206") << HttpResponse {206, png(90), {}, false, false} << u"falhou: HTTP 206"_s << false;
    QTest::newRow("200 json") << HttpResponse {200, R"({"error":1})", {}, false, false}
                              << u"falhou: HTTP 200, mas não é uma imagem (11 bytes)"_s << false;
    QTest::newRow("time-out") << HttpResponse {{}, {}, HttpErrorCode::timedOut, false, false}
                              << u"falhou: erro de rede (URLError -1001)"_s << false;
    // A default response, with no status and no error, is reported as invalid.
    QTest::newRow("no answer") << HttpResponse {} << u"falhou: resposta inválida"_s << false;
    QTest::newRow("redirect refused")
        << HttpResponse {302, {}, {}, true, false} << u"falhou: HTTP 302"_s << false;
    // An answer flagged as over the transfer cap reports 10,485,760 bytes, the 10 MiB cap checked
    // in requestStaysOnThePolicy.
    QTest::newRow("over the transfer cap")
        << HttpResponse {200, {}, {}, false, true}
        << u"falhou: HTTP 200, mas não é uma imagem (mais de 10485760 bytes)"_s << false;
}

void tst_ArtworkLoader::imageAnswers()
{
    QFETCH(HttpResponse, response);
    QFETCH(QString, status);
    QFETCH(bool, stored);
    std::optional<ArtworkLoadResult> out;
    m_f->loader.load(cover, key, [&](const ArtworkLoadResult &r) { out = r; });
    m_f->answer(response);
    QVERIFY(out);
    QCOMPARE(out->status.description(), status);
    QCOMPARE(out->data.has_value(), stored);
    // The delivered data and the stored file must agree: both are present, or both are absent.
    QCOMPARE(m_f->files.files.contains(file), stored);
}

void tst_ArtworkLoader::requestStaysOnThePolicy()
{
    m_f->loader.load(cover, key, [](const ArtworkLoadResult &) {});
    m_f->mainQueue.runPending();
    const HttpRequest &request = m_f->http.pending();
    QCOMPARE(request.headers, (QList<std::pair<QByteArray, QByteArray>> {{"Accept", "image/*"}}));
    QCOMPARE(request.maxBodyBytes, 10 * 1024 * 1024);
    QCOMPARE(request.timeoutSeconds, 12.0);
    // A redirect to another scdn.co host is allowed. A foreign host is refused, and so is a URL
    // with user info, even on an allowed host.
    QVERIFY(request.allowsRedirect(QUrl(u"https://mosaic.scdn.co/640/x"_s)));
    QVERIFY(!request.allowsRedirect(QUrl(u"https://evil.example/x.png"_s)));
    QVERIFY(!request.allowsRedirect(QUrl(u"https://user@i.scdn.co/x"_s)));
}

void tst_ArtworkLoader::jsonAnswers_data()
{
    QTest::addColumn<HttpResponse>("response");
    QTest::addColumn<std::optional<QByteArray>>("data");
    QTest::addColumn<std::optional<int>>("status");
    QTest::addColumn<std::optional<QString>>("error");
    // 512 KiB is 524,288 bytes. The limit itself passes, one byte more fails and names its size,
    // so the JSON limit is inclusive.
    const QByteArray limit(512 * 1024, 'x');
    // A 404 with a body still delivers data and status with no error, so judging the status is
    // left to the caller.
    QTest::newRow("404 with body") << HttpResponse {404, "{}", {}, false, false}
                                   << std::optional<QByteArray>("{}") << std::optional(404)
                                   << std::optional<QString>();
    QTest::newRow("exactly the limit") << HttpResponse {200, limit, {}, false, false} << std::optional(limit)
                                       << std::optional(200) << std::optional<QString>();
    QTest::newRow("one byte over") << HttpResponse {200, limit + 'x', {}, false, false}
                                   << std::optional<QByteArray>() << std::optional(200)
                                   << std::optional(u"resposta grande demais (524289 bytes)"_s);
    // An answer flagged as over the transfer cap reports the 1 MiB request cap (1,048,576 bytes)
    // checked below, not the 512 KiB limit.
    QTest::newRow("over the transfer cap")
        << HttpResponse {200, {}, {}, false, true} << std::optional<QByteArray>() << std::optional(200)
        << std::optional(u"resposta grande demais (mais de 1048576 bytes)"_s);
    // A network failure has no HTTP status, only an error text.
    QTest::newRow("host not found") << HttpResponse {{}, {}, HttpErrorCode::cannotFindHost, false, false}
                                    << std::optional<QByteArray>() << std::optional<int>()
                                    << std::optional(u"erro de rede (URLError -1003)"_s);
}

void tst_ArtworkLoader::jsonAnswers()
{
    QFETCH(HttpResponse, response);
    QFETCH(std::optional<QByteArray>, data);
    QFETCH(std::optional<int>, status);
    QFETCH(std::optional<QString>, error);
    std::optional<RemoteFetch> out;
    m_f->loader.fetch(QUrl(u"https://open.spotify.com/oembed?url=x"_s), "application/json",
        [&](const RemoteFetch &r) { out = r; });
    QCOMPARE(m_f->http.pending().headers.first().second, QByteArray("application/json"));
    QCOMPARE(m_f->http.pending().maxBodyBytes, 1024 * 1024);
    m_f->answer(response);
    QVERIFY(out);
    QCOMPARE(out->data, data);
    QCOMPARE(out->httpStatus, status);
    QCOMPARE(out->error, error);
}

void tst_ArtworkLoader::cancellationAnswersCancelled()
{
    std::optional<ArtworkLoadResult> image;
    std::optional<RemoteFetch> json;
    int answers = 0;
    const ArtworkRequest a
        = m_f->loader.load(cover, key, [&](const ArtworkLoadResult &r) { image = r, ++answers; });
    const ArtworkRequest b = m_f->loader.fetch(QUrl(u"https://itunes.apple.com/search?term=x"_s),
        "application/json", [&](const RemoteFetch &r) { json = r, ++answers; });
    // Both requests are sent before they are cancelled.
    m_f->mainQueue.runPending();
    a.cancel();
    b.cancel();
    // The cancellation answers arrive only when the queue runs, one "cancelada" for each request.
    m_f->mainQueue.runPending();
    QCOMPARE(image->status.description(), u"falhou: cancelada"_s);
    QCOMPARE(json->error, std::optional(u"cancelada"_s));
    // Answering after cancellation calls neither callback again, so answers stays at 2 and nothing
    // is stored.
    m_f->answer(200, png(50)); // the late answers are dropped
    m_f->answer(200, "{}");
    QCOMPARE(answers, 2);
    QVERIFY(!image->data && !json->data);
    QVERIFY(m_f->files.files.isEmpty());
}

void tst_ArtworkLoader::storeTrimsToTheLimits()
{
    const QDateTime now = m_f->clock.now();
    // File i is 100 + i seconds old, so file 39 is the oldest. Zero-padding to 16 digits gives
    // names shaped like keys.
    for (int i = 0; i < 40; ++i)
        m_f->files.files.insert(
            u"%1.img"_s.arg(i, 16, 10, QLatin1Char('0')), {png(100), now.addSecs(-100 - i)});
    m_f->files.files.insert(u"notes.txt"_s, {"keep", now.addDays(-30)});
    // A hit on the oldest file makes it the newest: the next store evicts the second oldest.
    const QString oldest = u"%1.img"_s.arg(39, 16, 10, QLatin1Char('0'));
    // chopped(4) removes ".img" to recover the key. The disk hit sets file 39's time to now.
    m_f->loader.load(cover, oldest.chopped(4), [](const ArtworkLoadResult &) {});
    m_f->mainQueue.runPending();
    // One second later, the new file is newer than the refreshed hit. Storing makes 41 .img files,
    // and file 38, now the oldest at 138 s, is the one expected to go.
    m_f->clock.advance(1);
    m_f->loader.store(png(100), key);
    QVERIFY(m_f->files.files.contains(oldest));
    QVERIFY(!m_f->files.files.contains(u"%1.img"_s.arg(38, 16, 10, QLatin1Char('0'))));
    QVERIFY(m_f->files.files.contains(file));
    QVERIFY(m_f->files.files.contains(u"notes.txt"_s));
    // Two 6 MiB covers fill the byte limit: the next store evicts the older of them.
    m_f->clock.advance(1);
    // big1 and big2 together are 12,578,912 bytes, 4,000 under 12 MiB, so big1 survives the second
    // store.
    m_f->loader.store(png(6 * 1024 * 1024), u"big1"_s);
    m_f->clock.advance(1);
    m_f->loader.store(png(6 * 1024 * 1024 - 4000), u"big2"_s);
    QVERIFY(m_f->files.files.contains(u"big1.img"_s));
    m_f->clock.advance(1);
    // The 8,000-byte file alone pushes the two covers past 12 MiB (12,586,912 bytes), and the test
    // expects big1, the older, to go.
    m_f->loader.store(png(8000), u"small"_s);
    QVERIFY(!m_f->files.files.contains(u"big1.img"_s));
    QVERIFY(m_f->files.files.contains(u"big2.img"_s));
}

void tst_ArtworkLoader::unwritableFolderStillDelivers()
{
    // With the folder unwritable, the download is still reported as downloaded with its 70 bytes
    // and status 200, but nothing reaches the files map.
    m_f->files.writable = false;
    std::optional<ArtworkLoadResult> out;
    m_f->loader.load(cover, key, [&](const ArtworkLoadResult &r) { out = r; });
    m_f->answer(200, png(70));
    QCOMPARE(out->status, ArtworkStatus::downloaded(70, 200));
    QVERIFY(m_f->files.files.isEmpty());
}

QTEST_GUILESS_MAIN(tst_ArtworkLoader)
#include "tst_ArtworkLoader.moc"
