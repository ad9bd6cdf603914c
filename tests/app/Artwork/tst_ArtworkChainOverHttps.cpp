#include "app/Artwork/ArtworkLoader.hpp"
#include "app/Artwork/ArtworkResolver.hpp"
#include "core/Artwork/ArtworkCacheKey.hpp"
#include "platform/linux/DiskArtworkFiles.hpp"
#include "platform/linux/QtHttpLoader.hpp"
#include "platform/linux/QtMainQueue.hpp"
#include "platform/sim/SimWorkQueue.hpp"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QTest>
#include <ctime>
#include <sys/stat.h>
#include <utime.h>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {

QByteArray png(qsizetype size)
{
    QByteArray bytes("\x89PNG\r\n\x1a\n");
    return bytes + QByteArray(size - bytes.size(), 'p');
}

// The lookup services and image hosts, all played by one HTTPS server on the loopback address:
// a request for https://<host>/<path> arrives as /<host>/<path>. Requests are recorded.
class LookupServer : public QObject {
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
    QByteArrayList served;

private:
    void serve(QTcpSocket *socket)
    {
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
            *buffer += socket->readAll();
            const qsizetype end = buffer->indexOf("\r\n\r\n");
            if (end < 0)
                return;
            const QByteArray path = buffer->left(end).split(' ').value(1);
            buffer->clear();
            served.append(path);
            answer(socket, path);
        });
    }

    void answer(QTcpSocket *socket, const QByteArray &path)
    {
        const QByteArray self = "https://localhost:" + QByteArray::number(port());
        if (path.startsWith("/open.spotify.com/oembed"))
            reply(socket, "200 OK", R"({"thumbnail_url":"https://i.scdn.co/image/thumb1"})");
        else if (path == "/i.scdn.co/image/thumb1")
            reply(socket, "200 OK", png(3000));
        else if (path == "/i.scdn.co/image/away")
            reply(socket, "302 Found", {}, "Location: " + self + "/tracker.example/pixel.png\r\n");
        else if (path.startsWith("/itunes.apple.com/search"))
            reply(socket, "200 OK",
                R"({"results":[{"collectionName":"Hot Space","artistName":"Queen","artworkUrl100":"https://a1.mzstatic.com/a/100x100bb.png"}]})");
        else if (path == "/a1.mzstatic.com/a/600x600bb.png")
            reply(socket, "200 OK", png(100 * 1024));
        else
            reply(socket, "404 Not Found", "{}");
    }

    static void reply(
        QTcpSocket *socket, const QByteArray &status, const QByteArray &body, const QByteArray &extra = {})
    {
        socket->write("HTTP/1.1 " + status + "\r\nContent-Length: " + QByteArray::number(body.size())
            + "\r\nConnection: close\r\n" + extra + "\r\n" + body);
        socket->flush();
        socket->disconnectFromHost();
    }

    QSslServer m_server;
};

// Sends each request to the local server, and hands redirect targets back to the caller's check
// under the host they stand for.
class LoopbackLoader final : public HttpLoader {
public:
    LoopbackLoader(HttpLoader &inner, quint16 port)
        : m_inner(inner)
        , m_port(port)
    {
    }
    void get(const HttpRequest &request, std::function<void(const HttpResponse &)> done) override
    {
        HttpRequest local = request;
        local.url = QUrl(u"https://localhost:%1/"_s.arg(m_port) + request.url.host() + request.url.path()
            + (request.url.hasQuery() ? u"?"_s + request.url.query(QUrl::FullyEncoded) : QString()));
        local.allowsRedirect = [check = request.allowsRedirect](const QUrl &target) {
            const QString path = target.path();
            const qsizetype slash = path.indexOf(u'/', 1);
            QUrl original;
            original.setScheme(u"https"_s);
            original.setHost(path.sliced(1, slash - 1));
            original.setPath(path.sliced(slash));
            return check && check(original);
        };
        m_inner.get(local, std::move(done));
    }

private:
    HttpLoader &m_inner;
    quint16 m_port;
};

} // namespace

// The cover chain and its disk cache against a real HTTPS server and a real cache folder.
class tst_ArtworkChainOverHttps : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void oEmbedCoverIsDownloadedThenServedFromDisk();
    void redirectToAForeignHostIsRefused();
    void cacheStaysWithinFortyFilesAndTwelveMiB();

private:
    ArtworkResolution resolve(const ArtworkQuery &query)
    {
        std::optional<ArtworkResolution> result;
        m_resolver->resolve(query, [&](const ArtworkResolution &r) { result = r; });
        if (!QTest::qWaitFor([&] { return result.has_value(); }, 20'000))
            qWarning("no resolution");
        return result.value_or(ArtworkResolution {});
    }
    QString folder() const { return m_cache.filePath(u"orvi/artwork"_s); }
    void prefill(const QString &name, qsizetype bytes, int daysAgo)
    {
        QVERIFY(m_files->write(name, png(bytes)));
        const time_t when = time(nullptr) - daysAgo * 86400;
        const struct utimbuf times {
            when, when
        };
        QCOMPARE(::utime(QFile::encodeName(folder() + u'/' + name).constData(), &times), 0);
    }

    QTemporaryDir m_dir;
    LookupServer m_server;
    std::unique_ptr<QtHttpLoader> m_http;
    std::unique_ptr<LoopbackLoader> m_loopback;
    QtMainQueue m_mainQueue {this};
    SimWorkQueue m_workQueue;
    QTemporaryDir m_cache;
    std::unique_ptr<DiskArtworkFiles> m_files;
    std::unique_ptr<ArtworkLoader> m_loader;
    std::unique_ptr<ArtworkResolver> m_resolver;
};

void tst_ArtworkChainOverHttps::initTestCase()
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
    m_http = std::make_unique<QtHttpLoader>(QSslCertificate::fromData(pem.readAll()));
    m_loopback = std::make_unique<LoopbackLoader>(*m_http, m_server.port());
}

void tst_ArtworkChainOverHttps::init()
{
    QDir(folder()).removeRecursively();
    m_server.served.clear();
    m_files = std::make_unique<DiskArtworkFiles>(folder());
    m_loader = std::make_unique<ArtworkLoader>(*m_loopback, m_mainQueue, m_workQueue, m_files.get());
    m_resolver = std::make_unique<ArtworkResolver>(*m_loader);
}

void tst_ArtworkChainOverHttps::oEmbedCoverIsDownloadedThenServedFromDisk()
{
    const ArtworkQuery query {
        QString(), u"spotify:track:4uLU6hMCjMI75M1A2tKUQC"_s, u"Queen"_s, u"Hot Space"_s};
    const ArtworkResolution first = resolve(query);
    QCOMPARE(first.status, ArtworkStatus::downloaded(3000, 200));
    QCOMPARE(first.usedSource, ArtworkSource::spotifyOEmbed);
    QCOMPARE(m_server.served,
        (QByteArrayList {
            "/open.spotify.com/oembed?url=spotify:track:4uLU6hMCjMI75M1A2tKUQC", "/i.scdn.co/image/thumb1"}));

    const QString file
        = folder() + u'/' + ArtworkCacheKey::key(QUrl(u"https://i.scdn.co/image/thumb1"_s)) + u".img"_s;
    QCOMPARE(QFileInfo(file).size(), 3000);
    struct stat info { };
    QCOMPARE(::stat(QFile::encodeName(file).constData(), &info), 0);
    QCOMPARE(info.st_mode & 0777, 0600u);
    QCOMPARE(::stat(QFile::encodeName(folder()).constData(), &info), 0);
    QCOMPARE(info.st_mode & 0777, 0700u);

    const ArtworkResolution second = resolve(query);
    QCOMPARE(second.status, ArtworkStatus::diskHit(3000));
    QCOMPARE(m_server.served.size(), 3); // only the oEmbed answer was asked for again
}

void tst_ArtworkChainOverHttps::redirectToAForeignHostIsRefused()
{
    const ArtworkResolution result
        = resolve({u"https://i.scdn.co/image/away"_s, std::nullopt, u"Queen"_s, std::nullopt});
    QCOMPARE(result.attempts.first(),
        (ArtworkAttempt {
            ArtworkSource::appleScript, u"falhou: HTTP 302"_s, u"https://i.scdn.co/image/away"_s}));
    QVERIFY(!m_server.served.contains("/tracker.example/pixel.png"));
    QVERIFY(!QDir(folder()).exists() || QDir(folder()).isEmpty());
}

void tst_ArtworkChainOverHttps::cacheStaysWithinFortyFilesAndTwelveMiB()
{
    for (int i = 0; i < 38; ++i)
        prefill(u"small%1.img"_s.arg(i, 2, 10, QLatin1Char('0')), 1000, 10 + i);
    prefill(u"big-old.img"_s, 6 * 1024 * 1024, 5);
    prefill(u"big-new.img"_s, 6 * 1024 * 1024 - 50 * 1024, 1);
    prefill(u"notes.txt"_s, 10, 100);

    // The iTunes cover (100 KiB) is the 41st file and pushes the total over 12 MiB.
    const ArtworkResolution result = resolve({QString(), std::nullopt, u"Queen"_s, u"Hot Space"_s});
    QCOMPARE(result.status, ArtworkStatus::downloaded(100 * 1024, 200));
    const QStringList names = QDir(folder()).entryList(QDir::Files, QDir::Name);
    QVERIFY(names.contains(u"notes.txt"_s));
    QVERIFY(!names.contains(u"big-old.img"_s));
    QVERIFY(names.contains(u"big-new.img"_s));
    QVERIFY(
        names.contains(ArtworkCacheKey::key(QUrl(u"https://a1.mzstatic.com/a/600x600bb.png"_s)) + u".img"_s));
    qint64 total = 0;
    for (const QFileInfo &info : QDir(folder()).entryInfoList({u"*.img"_s}, QDir::Files))
        total += info.size();
    QVERIFY(total <= 12 * 1024 * 1024);
    QCOMPARE(names.filter(u".img"_s).size(), 40);
}

QTEST_GUILESS_MAIN(tst_ArtworkChainOverHttps)
#include "tst_ArtworkChainOverHttps.moc"
