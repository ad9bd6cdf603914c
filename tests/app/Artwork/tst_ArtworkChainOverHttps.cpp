/*
 * Runs the artwork resolver, loader and disk cache against a local HTTPS server and a temporary
 * cache folder. LoopbackLoader rewrites every request so that the one loopback server plays every
 * host, and it maps redirect targets back so the loader's redirect check still judges the host
 * they stand for. initTestCase starts the server and builds the HTTP loader once. init wipes the
 * cache folder and builds fresh files, loader and resolver for each test. Each test then checks
 * statuses, the paths the server was asked for, and the files left on disk.
 */
#include "app/Artwork/ArtworkLoader.hpp"
#include "app/Artwork/ArtworkResolver.hpp"
#include "core/Artwork/ArtworkCacheKey.hpp"
#include "platform/linux/DiskArtworkFiles.hpp"
#include "platform/linux/QtHttpLoader.hpp"
#include "platform/linux/QtMainQueue.hpp"
#include "platform/sim/SimWorkQueue.hpp"

#include "tests/support/LocalHttpsServer.hpp"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <ctime>
#include <sys/stat.h>
#include <utime.h>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {

// The 8-byte PNG signature padded with filler up to size bytes, so size must be at least 8.
QByteArray png(qsizetype size)
{
    QByteArray bytes("\x89PNG\r\n\x1a\n");
    return bytes + QByteArray(size - bytes.size(), 'p');
}

// The lookup services and image hosts, all played by one HTTPS server on the loopback address:
// a request for https://<host>/<path> arrives as /<host>/<path>.
std::optional<test::LocalHttpsServer::Answer> lookupAnswer(const QByteArray &path, quint16 port)
{
    using Answer = test::LocalHttpsServer::Answer;
    // Redirect targets point back at this server with the foreign host as the first path segment.
    // That is the /<host>/<path> form LoopbackLoader decodes.
    const QByteArray self = "https://localhost:" + QByteArray::number(port);
    if (path.startsWith("/open.spotify.com/oembed"))
        return Answer {"200 OK", R"({"thumbnail_url":"https://i.scdn.co/image/thumb1"})", {}, {}};
    if (path == "/i.scdn.co/image/thumb1")
        return Answer {"200 OK", png(3000), {}, {}};
    if (path == "/i.scdn.co/image/away")
        return Answer {"302 Found", {}, "Location: " + self + "/tracker.example/pixel.png\r\n", {}};
    // The search answer names the 100x100 artwork, but only the 600x600 path is served. The cache
    // test expects the file under the 600x600 URL's key.
    if (path.startsWith("/itunes.apple.com/search"))
        return Answer {"200 OK",
            R"({"results":[{"collectionName":"Hot Space","artistName":"Queen","artworkUrl100":"https://a1.mzstatic.com/a/100x100bb.png"}]})",
            {}, {}};
    if (path == "/a1.mzstatic.com/a/600x600bb.png")
        return Answer {"200 OK", png(100 * 1024), {}, {}};
    // Any other path gets a 404, so a request to an unexpected host or path fails rather than
    // hangs.
    return Answer {"404 Not Found", "{}", {}, {}};
}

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
            // A request without a check refuses every redirect.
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
    // Waits up to 20 s on the real event loop, which QtMainQueue and the HTTP loader need. On
    // timeout it warns and returns an empty resolution, so the comparisons fail instead of the
    // test hanging.
    ArtworkResolution resolve(const ArtworkQuery &query)
    {
        std::optional<ArtworkResolution> result;
        m_resolver->resolve(query, [&](const ArtworkResolution &r) { result = r; });
        if (!QTest::qWaitFor([&] { return result.has_value(); }, 20'000))
            qWarning("no resolution");
        return result.value_or(ArtworkResolution {});
    }
    QString folder() const { return m_cache.filePath(u"orvi/artwork"_s); }
    // Writes through DiskArtworkFiles, then sets both access and modification times daysAgo ×
    // 86400 s back with utime, which fixes the recency order. For example, daysAgo 10 is 864000 s
    // earlier.
    void prefill(const QString &name, qsizetype bytes, int daysAgo)
    {
        QVERIFY(m_files->write(name, png(bytes)));
        const time_t when = time(nullptr) - daysAgo * 86400;
        const struct utimbuf times {
            when, when
        };
        QCOMPARE(::utime(QFile::encodeName(folder() + u'/' + name).constData(), &times), 0);
    }

    // The paths the server was asked for, in order.
    QByteArrayList served() const
    {
        QByteArrayList paths;
        for (const auto &request : m_server.received)
            paths.append(request.path);
        return paths;
    }

    test::LocalHttpsServer m_server;
    std::unique_ptr<QtHttpLoader> m_http;
    std::unique_ptr<LoopbackLoader> m_loopback;
    // Posted steps run on the real event loop, which qWaitFor in resolve turns.
    QtMainQueue m_mainQueue {this};
    SimWorkQueue m_workQueue;
    QTemporaryDir m_cache;
    std::unique_ptr<DiskArtworkFiles> m_files;
    std::unique_ptr<ArtworkLoader> m_loader;
    std::unique_ptr<ArtworkResolver> m_resolver;
};

void tst_ArtworkChainOverHttps::initTestCase()
{
    QString error;
    QVERIFY2(m_server.start(
                 [this](const auto &request) { return lookupAnswer(request.path, m_server.port()); }, &error),
        qPrintable(error));
    // The loader is handed the local server's certificates so its HTTPS requests to localhost can
    // succeed.
    m_http = std::make_unique<QtHttpLoader>(m_server.certificates());
    m_loopback = std::make_unique<LoopbackLoader>(*m_http, m_server.port());
}

void tst_ArtworkChainOverHttps::init()
{
    // The folder is wiped and the request log cleared before each test, so an earlier test's files
    // cannot become disk hits and served() lists only this test's requests.
    QDir(folder()).removeRecursively();
    m_server.received.clear();
    // The files are built first because the loader takes a pointer to them, and the resolver is
    // built last because it wraps the loader.
    m_files = std::make_unique<DiskArtworkFiles>(folder());
    m_loader = std::make_unique<ArtworkLoader>(*m_loopback, m_mainQueue, m_workQueue, m_files.get());
    m_resolver = std::make_unique<ArtworkResolver>(*m_loader);
}

void tst_ArtworkChainOverHttps::oEmbedCoverIsDownloadedThenServedFromDisk()
{
    const ArtworkQuery query {
        QString(), u"spotify:track:4uLU6hMCjMI75M1A2tKUQC"_s, u"Queen"_s, u"Hot Space"_s};
    const ArtworkResolution first = resolve(query);
    // The download has 3000 bytes and HTTP status 200, matching the PNG that lookupAnswer serves
    // for thumb1.
    QCOMPARE(first.status, ArtworkStatus::downloaded(3000, 200));
    QCOMPARE(first.usedSource, ArtworkSource::spotifyOEmbed);
    QCOMPARE(served(),
        (QByteArrayList {
            "/open.spotify.com/oembed?url=spotify:track:4uLU6hMCjMI75M1A2tKUQC", "/i.scdn.co/image/thumb1"}));

    // The cache file is named by the key of the image URL plus ".img", not by the track URI.
    const QString file
        = folder() + u'/' + ArtworkCacheKey::key(QUrl(u"https://i.scdn.co/image/thumb1"_s)) + u".img"_s;
    QCOMPARE(QFileInfo(file).size(), 3000);
    struct stat info { };
    QCOMPARE(::stat(QFile::encodeName(file).constData(), &info), 0);
    // The file is readable only by its owner (0600), and the folder is open only to its owner
    // (0700).
    QCOMPARE(info.st_mode & 0777, 0600u);
    QCOMPARE(::stat(QFile::encodeName(folder()).constData(), &info), 0);
    QCOMPARE(info.st_mode & 0777, 0700u);

    const ArtworkResolution second = resolve(query);
    QCOMPARE(second.status, ArtworkStatus::diskHit(3000));
    // Two requests plus one: the oEmbed lookup is sent again, while the image now comes from disk.
    QCOMPARE(served().size(), 3); // only the oEmbed answer was asked for again
}

void tst_ArtworkChainOverHttps::redirectToAForeignHostIsRefused()
{
    // The image URL comes first, so the first attempt is that URL. Its redirect to tracker.example
    // is refused by the mapped-back check, which leaves a bare 302.
    const ArtworkResolution result
        = resolve({u"https://i.scdn.co/image/away"_s, std::nullopt, u"Queen"_s, std::nullopt});
    QCOMPARE(result.attempts.first(),
        (ArtworkAttempt {
            ArtworkSource::appleScript, u"falhou: HTTP 302"_s, u"https://i.scdn.co/image/away"_s}));
    QVERIFY(!served().contains("/tracker.example/pixel.png"));
    // A refused redirect leaves nothing cached: the folder is either missing or empty.
    QVERIFY(!QDir(folder()).exists() || QDir(folder()).isEmpty());
}

void tst_ArtworkChainOverHttps::cacheStaysWithinFortyFilesAndTwelveMiB()
{
    // There are 38 small files of 1000 bytes, from 10 to 47 days old, then big-old (6 MiB, 5
    // days), big-new (6 MiB minus 50 KiB, 1 day) and notes.txt (100 days). The 40 .img files total
    // 12,569,712 bytes, under 12 MiB (12,582,912).
    for (int i = 0; i < 38; ++i)
        prefill(u"small%1.img"_s.arg(i, 2, 10, QLatin1Char('0')), 1000, 10 + i);
    prefill(u"big-old.img"_s, 6 * 1024 * 1024, 5);
    prefill(u"big-new.img"_s, 6 * 1024 * 1024 - 50 * 1024, 1);
    prefill(u"notes.txt"_s, 10, 100);

    // The iTunes cover (100 KiB) is the 41st file and pushes the total over 12 MiB.
    const ArtworkResolution result = resolve({QString(), std::nullopt, u"Queen"_s, u"Hot Space"_s});
    // With the 102,400-byte cover there are 41 files and 12,672,112 bytes. Dropping big-old alone
    // leaves 40 files and 6,380,656 bytes, which is what the checks below expect.
    QCOMPARE(result.status, ArtworkStatus::downloaded(100 * 1024, 200));
    const QStringList names = QDir(folder()).entryList(QDir::Files, QDir::Name);
    // notes.txt is not an .img file, so it counts toward neither limit and stays even though it is
    // the oldest.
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
