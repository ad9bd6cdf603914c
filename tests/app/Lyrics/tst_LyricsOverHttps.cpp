/*
 * Runs one lookup end to end over real HTTPS. A local server answers the get with 404 and the
 * search with one record, and the Linux loader trusts that server's own certificates. The service
 * waits for its result on the Qt event loop. The test then checks the parsed synced lyrics and the
 * raw request heads the server received.
 */
#include "app/Lyrics/LRCLIBClient.hpp"
#include "app/Lyrics/LyricsService.hpp"
#include "platform/linux/QtHttpLoader.hpp"
#include "platform/sim/SimClock.hpp"
#include "platform/sim/SimMainQueue.hpp"

#include "tests/support/LocalHttpsServer.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

// One lookup end to end: the service and client over the Linux loader against a local server.
class tst_LyricsOverHttps : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void lookupEndToEnd();
};

void tst_LyricsOverHttps::lookupEndToEnd()
{
    // The lyrics service's two endpoints: the get knows nothing, the search knows one record.
    test::LocalHttpsServer server;
    QString error;
    const bool started = server.start(
        [](const test::LocalHttpsServer::Request &request) -> std::optional<test::LocalHttpsServer::Answer> {
            // Only search paths find the record; every other path, the get included, gets the 404
            // body.
            if (request.path.startsWith("/api/search?"))
                return {{"200 OK",
                    R"([{"id":42,"trackName":"C++ & Você","artistName":"Zé","duration":180,)"
                    R"("syncedLyrics":"[00:02.00]Olá\n[00:04.00]Tchau"}])"}};
            return {{"404 Not Found", R"({"message":"Failed to find specified track"})"}};
        },
        &error);
    QVERIFY2(started, qPrintable(error));
    QtHttpLoader loader(server.certificates());

    SimClock clock;
    SimMainQueue queue(clock);
    LRCLIBConfiguration config = LRCLIBConfiguration::standard();
    config.baseURL = QUrl(u"https://localhost:%1"_s.arg(server.port()));
    config.minRequestInterval = 0; // the spacing is the sim queue's business, tested elsewhere
    LRCLIBClient client(loader, config, queue, clock, [] { return 0.0; });
    // Capacity 200, the configuration's retry policy and no disk cache, so the service goes
    // straight to the client.
    LyricsService service(client, 200, config.retryPolicy, nullptr, clock);

    std::optional<LyricsLookupResult> result;
    service.lookup({u"C++ & Você"_s, u"Zé"_s, std::nullopt, 180.0}, false, WorkItem::make(),
        [&](const LyricsLookupResult &r) { result = r; });
    // Real network I/O, so the test waits on the event loop for up to 20 s.
    QVERIFY(QTest::qWaitFor([&] { return result.has_value(); }, 20'000));
    QCOMPARE(result->failure, std::nullopt);
    QCOMPARE(result->result, LyricsResult::synced(LRCParser::parse(u"[00:02.00]Olá\n[00:04.00]Tchau"_s)));
    QCOMPARE(server.received.size(), 2);
    // The request lines show how the query is encoded: "+", space, "&" and non-ASCII letters are
    // percent-encoded as UTF-8, and with no album the get carries no album_name.
    QVERIFY(server.received[0].head.startsWith(
        "GET /api/get?track_name=C%2B%2B%20%26%20Voc%C3%AA&artist_name=Z%C3%A9&duration=180 HTTP/1.1"));
    QVERIFY(server.received[1].head.startsWith(
        "GET /api/search?track_name=C%2B%2B%20%26%20Voc%C3%AA&artist_name=Z%C3%A9 "));
    QVERIFY(server.received[0].head.contains("\r\nUser-Agent: Orvi/0.1.0 (https://orvi.app)\r\n"));
    QVERIFY(server.received[0].head.contains("\r\nAccept: application/json\r\n"));
}

QTEST_GUILESS_MAIN(tst_LyricsOverHttps)
#include "tst_LyricsOverHttps.moc"
