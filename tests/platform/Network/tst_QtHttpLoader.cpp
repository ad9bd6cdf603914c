/*
 * Runs the Linux HTTP loader against a real HTTPS server on localhost, whose canned answers are
 * chosen by request path. load sends one request and spins the event loop until the callback fills
 * in the result. The tests cover the status and body, the headers actually sent, redirect handling
 * through the caller's callback, refusal of plain HTTP, the body size cap and the timeout. The
 * server records each request's host and path in received, which tests clear before they check how
 * many requests reached it.
 */
#include "platform/linux/QtHttpLoader.hpp"

#include "tests/support/LocalHttpsServer.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {

using Answer = test::LocalHttpsServer::Answer;

// Each path gives one canned answer.
std::optional<Answer> answer(const test::LocalHttpsServer::Request &request, quint16 port)
{
    // Same server and port under two host names, so a followed foreign redirect would still reach
    // this server and show up in received.
    const QByteArray origin = "https://localhost:" + QByteArray::number(port);
    const QByteArray foreign = "https://127.0.0.1:" + QByteArray::number(port);
    const QByteArray &path = request.path;
    // The request is left unanswered, which gives the timeout test something to wait on.
    if (path == "/slow")
        return std::nullopt; // never answers
    if (path == "/ok")
        return Answer {"200 OK", R"({"membershipType":"pro"})", "Set-Cookie: tracker=abc; Path=/\r\n"};
    if (path == "/echo")
        return Answer {"200 OK", request.head};
    if (path == "/expired")
        return Answer {"401 Unauthorized", "{}"};
    if (path == "/huge")
        return Answer {"200 OK", QByteArray(4096, 'x')};
    if (path == "/to-same")
        return Answer {"302 Found", {}, "Location: " + origin + "/ok\r\n"};
    if (path == "/to-relative")
        return Answer {"302 Found", {}, "Location: /ok\r\n"};
    if (path == "/to-foreign")
        return Answer {"302 Found", {}, "Location: " + foreign + "/ok\r\n"};
    // Same host and port but http, which separates refusing the scheme from refusing a host.
    if (path == "/to-plain")
        return Answer {"301 Moved Permanently", {},
            "Location: http://localhost:" + QByteArray::number(port) + "/ok\r\n"};
    return Answer {"404 Not Found", {}};
}

} // namespace

// The Linux loader against a real HTTPS server on this machine.
class tst_QtHttpLoader : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void answersWithStatusAndBody();
    void sendsOnlyTheGivenCookieAndKeepsNone();
    void redirects_data();
    void redirects();
    void refusesPlainHttp();
    void capsTheBody();
    void timesOut();

private:
    // Waits up to 20 seconds; on no answer it warns and returns a default HttpResponse, so the
    // caller's comparison fails instead of hanging.
    HttpResponse load(HttpRequest request);
    QUrl url(const QByteArray &path) const
    {
        return QUrl(u"https://localhost:%1"_s.arg(m_server.port()) + QString::fromLatin1(path));
    }

    test::LocalHttpsServer m_server;
    std::unique_ptr<QtHttpLoader> m_loader;
};

void tst_QtHttpLoader::initTestCase()
{
    QString error;
    QVERIFY2(m_server.start([this](const auto &request) { return answer(request, m_server.port()); }, &error),
        qPrintable(error));
    // The loader is built with the local server's certificates so the HTTPS handshake with
    // localhost can complete.
    m_loader = std::make_unique<QtHttpLoader>(m_server.certificates());
}

HttpResponse tst_QtHttpLoader::load(HttpRequest request)
{
    std::optional<HttpResponse> result;
    m_loader->get(request, [&](const HttpResponse &response) { result = response; });
    if (!QTest::qWaitFor([&] { return result.has_value(); }, 20'000))
        qWarning("no answer");
    return result.value_or(HttpResponse {});
}

void tst_QtHttpLoader::answersWithStatusAndBody()
{
    // The request fields, in order: URL, headers, timeout in seconds, body cap in bytes, and the
    // redirect callback. An empty callback is used where no redirect is expected.
    const HttpResponse ok = load({url("/ok"), {}, 10, 1024, {}});
    QCOMPARE(ok, (HttpResponse {200, R"({"membershipType":"pro"})", std::nullopt, false, false}));
    const HttpResponse expired = load({url("/expired"), {}, 10, 1024, {}});
    QCOMPARE(expired.status, 401);
    // A 401 comes back as a status with no error code; only transport failures set errorCode.
    QCOMPARE(expired.errorCode, std::nullopt);
}

void tst_QtHttpLoader::sendsOnlyTheGivenCookieAndKeepsNone()
{
    // The first request receives a Set-Cookie, and the echo below shows it was not sent back.
    QCOMPARE(load({url("/ok"), {}, 10, 1024, {}}).status, 200); // answers with a Set-Cookie
    const HttpResponse echo = load({url("/echo"),
        {{"Cookie", "WorkosCursorSessionToken=v1"}, {"Accept", "application/json"}}, 10, 4096, {}});
    QCOMPARE(echo.status, 200);
    // Lowercased because header name case may vary; the leading "\r\n" makes each match start at a
    // header line.
    const QByteArray head = echo.body.toLower();
    QVERIFY2(head.contains("\r\ncookie: workoscursorsessiontoken=v1"), echo.body.constData());
    QVERIFY2(!head.contains("tracker"), echo.body.constData());
    QVERIFY(head.contains("\r\naccept: application/json"));
}

void tst_QtHttpLoader::redirects_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<HttpResponse>("response");
    QTest::addColumn<QByteArrayList>("served");
    // Same "host path" form that redirects() builds from each received request.
    const QByteArray host = "localhost:" + QByteArray::number(m_server.port());
    const HttpResponse followed {200, R"({"membershipType":"pro"})", std::nullopt, false, false};
    QTest::newRow("same host") << QByteArray("/to-same") << followed
                               << QByteArrayList {host + " /to-same", host + " /ok"};
    QTest::newRow("relative") << QByteArray("/to-relative") << followed
                              << QByteArrayList {host + " /to-relative", host + " /ok"};
    QTest::newRow("foreign host refused")
        << QByteArray("/to-foreign") << HttpResponse {302, {}, std::nullopt, true, false}
        << QByteArrayList {host + " /to-foreign"};
    QTest::newRow("plain http refused")
        << QByteArray("/to-plain") << HttpResponse {301, {}, std::nullopt, true, false}
        << QByteArrayList {host + " /to-plain"};
}

void tst_QtHttpLoader::redirects()
{
    QFETCH(QByteArray, path);
    QFETCH(HttpResponse, response);
    QFETCH(QByteArrayList, served);
    // Cleared so that received holds only this row's requests.
    m_server.received.clear();
    QList<QUrl> asked;
    const auto sameHostOnly = [&](const QUrl &target) {
        asked.append(target);
        // Records every target it is asked about and approves only localhost, so the foreign row
        // is refused by this callback.
        return target.host() == u"localhost"_s;
    };
    QCOMPARE(load({url(path), {}, 10, 1024, sameHostOnly}), response);
    QByteArrayList seen;
    for (const auto &r : m_server.received)
        seen.append(r.host + ' ' + r.path);
    QCOMPARE(seen, served);
    // A plain-http target is refused before the caller is even asked.
    QCOMPARE(asked.size(), path == "/to-plain" ? 0 : 1);
}

void tst_QtHttpLoader::refusesPlainHttp()
{
    m_server.received.clear();
    const HttpResponse response
        = load({QUrl(u"http://localhost:%1/ok"_s.arg(m_server.port())), {}, 10, 1024, {}});
    // No status, unsupportedURL and an empty received list show the plain-http URL was refused
    // before any connection.
    QCOMPARE(response, (HttpResponse {std::nullopt, {}, HttpErrorCode::unsupportedURL, false, false}));
    QVERIFY(m_server.received.isEmpty());
}

void tst_QtHttpLoader::capsTheBody()
{
    // A 4096-byte body under a 4096 cap is accepted in full; with a cap of 4095 it is flagged and
    // emptied, not truncated.
    QCOMPARE(load({url("/huge"), {}, 10, 4096, {}}).body.size(), 4096);
    const HttpResponse over = load({url("/huge"), {}, 10, 4095, {}});
    QVERIFY(over.bodyTooLarge);
    QVERIFY(over.body.isEmpty());
}

void tst_QtHttpLoader::timesOut()
{
    // A half-second timeout against a path the server never answers yields timedOut and no status.
    const HttpResponse response = load({url("/slow"), {}, 0.5, 1024, {}});
    QCOMPARE(response, (HttpResponse {std::nullopt, {}, HttpErrorCode::timedOut, false, false}));
}

QTEST_GUILESS_MAIN(tst_QtHttpLoader)
#include "tst_QtHttpLoader.moc"
