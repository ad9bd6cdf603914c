#include "app/Lyrics/LRCLIBClient.hpp"
#include "app/Lyrics/LyricsService.hpp"
#include "platform/linux/QtHttpLoader.hpp"
#include "platform/sim/SimClock.hpp"
#include "platform/sim/SimMainQueue.hpp"

#include <QFile>
#include <QProcess>
#include <QSslKey>
#include <QSslServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {

// A local HTTPS server speaking the lyrics service's two endpoints: the get knows nothing, the
// search knows one record. Every request line and its headers are kept.
class LyricsServer : public QObject {
public:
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
    QList<QByteArray> heads;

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
            heads.append(head);
            const QByteArray path = head.split(' ').value(1);
            if (path.startsWith("/api/search?"))
                reply(socket, "200 OK",
                    R"([{"id":42,"trackName":"C++ & Você","artistName":"Zé","duration":180,)"
                    R"("syncedLyrics":"[00:02.00]Olá\n[00:04.00]Tchau"}])");
            else
                reply(socket, "404 Not Found", R"({"message":"Failed to find specified track"})");
        });
    }
    static void reply(QTcpSocket *socket, const QByteArray &status, const QByteArray &body)
    {
        socket->write("HTTP/1.1 " + status + "\r\nContent-Type: application/json\r\nContent-Length: "
            + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        socket->flush();
        socket->disconnectFromHost();
    }
    QSslServer m_server;
};

} // namespace

// One lookup end to end: the service and client over the Linux loader against a local server.
class tst_LyricsOverHttps : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void lookupEndToEnd();
};

void tst_LyricsOverHttps::lookupEndToEnd()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString cert = dir.filePath(u"cert.pem"_s), key = dir.filePath(u"key.pem"_s);
    QProcess openssl;
    openssl.start(u"openssl"_s,
        {u"req"_s, u"-x509"_s, u"-newkey"_s, u"rsa:2048"_s, u"-nodes"_s, u"-keyout"_s, key, u"-out"_s, cert,
            u"-days"_s, u"2"_s, u"-subj"_s, u"/CN=localhost"_s, u"-addext"_s,
            u"subjectAltName=DNS:localhost"_s});
    QVERIFY(openssl.waitForFinished(60'000));
    QCOMPARE(openssl.exitCode(), 0);
    LyricsServer server;
    QVERIFY(server.start(cert, key));
    QFile pem(cert);
    QVERIFY(pem.open(QIODevice::ReadOnly));
    QtHttpLoader loader(QSslCertificate::fromData(pem.readAll()));

    SimClock clock;
    SimMainQueue queue(clock);
    LRCLIBConfiguration config = LRCLIBConfiguration::standard();
    config.baseURL = QUrl(u"https://localhost:%1"_s.arg(server.port()));
    config.minRequestInterval = 0; // the spacing is the sim queue's business, tested elsewhere
    LRCLIBClient client(loader, config, queue, clock, [] { return 0.0; });
    LyricsService service(client, 200, config.retryPolicy, nullptr, clock);

    std::optional<LyricsLookupResult> result;
    service.lookup({u"C++ & Você"_s, u"Zé"_s, std::nullopt, 180.0}, false, WorkItem::make(),
        [&](const LyricsLookupResult &r) { result = r; });
    QVERIFY(QTest::qWaitFor([&] { return result.has_value(); }, 20'000));
    QCOMPARE(result->failure, std::nullopt);
    QCOMPARE(result->result, LyricsResult::synced(LRCParser::parse(u"[00:02.00]Olá\n[00:04.00]Tchau"_s)));
    QCOMPARE(server.heads.size(), 2);
    QVERIFY(server.heads[0].startsWith(
        "GET /api/get?track_name=C%2B%2B%20%26%20Voc%C3%AA&artist_name=Z%C3%A9&duration=180 HTTP/1.1"));
    QVERIFY(server.heads[1].startsWith(
        "GET /api/search?track_name=C%2B%2B%20%26%20Voc%C3%AA&artist_name=Z%C3%A9 "));
    QVERIFY(server.heads[0].contains("\r\nUser-Agent: Orvi/0.1.0 (https://orvi.app)\r\n"));
    QVERIFY(server.heads[0].contains("\r\nAccept: application/json\r\n"));
}

QTEST_GUILESS_MAIN(tst_LyricsOverHttps)
#include "tst_LyricsOverHttps.moc"
