#include "platform/linux/QtHttpLoader.hpp"

#include <QFile>
#include <QProcess>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {

// A scripted HTTPS server on the loopback address: each path gives one canned answer. Every
// request it serves is recorded as "<host header> <path>" with its headers.
class LocalHttpsServer : public QObject {
public:
    struct Served {
        QByteArray hostAndPath;
        QByteArray head;
    };

    bool start(const QString &certPath, const QString &keyPath)
    {
        QFile cert(certPath), key(keyPath);
        if (!cert.open(QIODevice::ReadOnly) || !key.open(QIODevice::ReadOnly))
            return false;
        QSslConfiguration config = QSslConfiguration::defaultConfiguration();
        config.setLocalCertificate(QSslCertificate(cert.readAll()));
        config.setPrivateKey(QSslKey(key.readAll(), QSsl::Rsa));
        m_server.setSslConfiguration(config);
        connect(&m_server, &QTcpServer::pendingConnectionAvailable, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection())
                serve(socket);
        });
        return m_server.listen(QHostAddress::LocalHost);
    }
    quint16 port() const { return m_server.serverPort(); }
    QList<Served> served;

private:
    void serve(QTcpSocket *socket)
    {
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
            *buffer += socket->readAll();
            const qsizetype end = buffer->indexOf("\r\n\r\n");
            if (end < 0)
                return;
            const QByteArray head = buffer->left(end);
            buffer->remove(0, end + 4);
            const QByteArray path = head.split(' ').value(1);
            QByteArray host;
            for (const QByteArray &line : head.split('\n'))
                if (line.toLower().startsWith("host:"))
                    host = line.mid(5).trimmed();
            served.append({host + ' ' + path, head});
            answer(socket, path, head);
        });
    }

    void answer(QTcpSocket *socket, const QByteArray &path, const QByteArray &head)
    {
        const QByteArray origin = "https://localhost:" + QByteArray::number(port());
        const QByteArray foreign = "https://127.0.0.1:" + QByteArray::number(port());
        if (path == "/slow")
            return; // never answers
        if (path == "/ok")
            reply(socket, "200 OK", R"({"membershipType":"pro"})", "Set-Cookie: tracker=abc; Path=/\r\n");
        else if (path == "/echo")
            reply(socket, "200 OK", head);
        else if (path == "/expired")
            reply(socket, "401 Unauthorized", "{}");
        else if (path == "/huge")
            reply(socket, "200 OK", QByteArray(4096, 'x'));
        else if (path == "/to-same")
            reply(socket, "302 Found", {}, "Location: " + origin + "/ok\r\n");
        else if (path == "/to-relative")
            reply(socket, "302 Found", {}, "Location: /ok\r\n");
        else if (path == "/to-foreign")
            reply(socket, "302 Found", {}, "Location: " + foreign + "/ok\r\n");
        else if (path == "/to-plain")
            reply(socket, "301 Moved Permanently", {},
                "Location: http://localhost:" + QByteArray::number(port()) + "/ok\r\n");
        else
            reply(socket, "404 Not Found", {});
    }

    static void reply(
        QTcpSocket *socket, const QByteArray &status, const QByteArray &body, const QByteArray &extra = {})
    {
        socket->write("HTTP/1.1 " + status + "\r\nContent-Type: application/json\r\nContent-Length: "
            + QByteArray::number(body.size()) + "\r\nConnection: close\r\n" + extra + "\r\n" + body);
        socket->flush();
        socket->disconnectFromHost();
    }

    QSslServer m_server;
};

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
    HttpResponse load(HttpRequest request);
    QUrl url(const QByteArray &path) const
    {
        return QUrl(u"https://localhost:%1"_s.arg(m_server.port()) + QString::fromLatin1(path));
    }

    QTemporaryDir m_dir;
    LocalHttpsServer m_server;
    std::unique_ptr<QtHttpLoader> m_loader;
};

void tst_QtHttpLoader::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QString cert = m_dir.filePath(u"cert.pem"_s), key = m_dir.filePath(u"key.pem"_s);
    QProcess openssl;
    openssl.start(u"openssl"_s,
        {u"req"_s, u"-x509"_s, u"-newkey"_s, u"rsa:2048"_s, u"-nodes"_s, u"-keyout"_s, key, u"-out"_s, cert,
            u"-days"_s, u"2"_s, u"-subj"_s, u"/CN=localhost"_s, u"-addext"_s,
            u"subjectAltName=DNS:localhost,IP:127.0.0.1"_s});
    QVERIFY(openssl.waitForFinished(60'000));
    QCOMPARE(openssl.exitCode(), 0);
    QVERIFY(m_server.start(cert, key));
    QFile pem(cert);
    QVERIFY(pem.open(QIODevice::ReadOnly));
    m_loader = std::make_unique<QtHttpLoader>(QSslCertificate::fromData(pem.readAll()));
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
    const HttpResponse ok = load({url("/ok"), {}, 10, 1024, {}});
    QCOMPARE(ok, (HttpResponse {200, R"({"membershipType":"pro"})", std::nullopt, false, false}));
    const HttpResponse expired = load({url("/expired"), {}, 10, 1024, {}});
    QCOMPARE(expired.status, 401);
    QCOMPARE(expired.errorCode, std::nullopt);
}

void tst_QtHttpLoader::sendsOnlyTheGivenCookieAndKeepsNone()
{
    QCOMPARE(load({url("/ok"), {}, 10, 1024, {}}).status, 200); // answers with a Set-Cookie
    const HttpResponse echo = load({url("/echo"),
        {{"Cookie", "WorkosCursorSessionToken=v1"}, {"Accept", "application/json"}}, 10, 4096, {}});
    QCOMPARE(echo.status, 200);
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
    m_server.served.clear();
    QList<QUrl> asked;
    const auto sameHostOnly = [&](const QUrl &target) {
        asked.append(target);
        return target.host() == u"localhost"_s;
    };
    QCOMPARE(load({url(path), {}, 10, 1024, sameHostOnly}), response);
    QByteArrayList seen;
    for (const auto &s : m_server.served)
        seen.append(s.hostAndPath);
    QCOMPARE(seen, served);
    // A plain-http target is refused before the caller is even asked.
    QCOMPARE(asked.size(), path == "/to-plain" ? 0 : 1);
}

void tst_QtHttpLoader::refusesPlainHttp()
{
    m_server.served.clear();
    const HttpResponse response
        = load({QUrl(u"http://localhost:%1/ok"_s.arg(m_server.port())), {}, 10, 1024, {}});
    QCOMPARE(response, (HttpResponse {std::nullopt, {}, HttpErrorCode::unsupportedURL, false, false}));
    QVERIFY(m_server.served.isEmpty());
}

void tst_QtHttpLoader::capsTheBody()
{
    QCOMPARE(load({url("/huge"), {}, 10, 4096, {}}).body.size(), 4096);
    const HttpResponse over = load({url("/huge"), {}, 10, 4095, {}});
    QVERIFY(over.bodyTooLarge);
    QVERIFY(over.body.isEmpty());
}

void tst_QtHttpLoader::timesOut()
{
    const HttpResponse response = load({url("/slow"), {}, 0.5, 1024, {}});
    QCOMPARE(response, (HttpResponse {std::nullopt, {}, HttpErrorCode::timedOut, false, false}));
}

QTEST_GUILESS_MAIN(tst_QtHttpLoader)
#include "tst_QtHttpLoader.moc"
