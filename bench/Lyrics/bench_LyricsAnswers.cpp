// Large and hostile network answers fed through the lyrics service and the cover chain the way the
// app runs them (the real main loop, worker threads, disk caches in a temporary folder; only the
// network is a stand-in that answers on the loop's next turn). For each answer: the longest time the
// main thread went without turning its loop (and the CPU time the main thread spent on the work,
// which the machine's other load does not inflate), the peak resident memory it added, and how long the
// answer took to come through. A first row gives the machine's own noise floor. Run by scripts/bench, never
// by ctest.

#include "app/Artwork/ArtworkLoader.hpp"
#include "app/Artwork/ArtworkResolver.hpp"
#include "app/Lyrics/LRCLIBClient.hpp"
#include "app/Lyrics/LyricsDiskCache.hpp"
#include "app/Lyrics/LyricsService.hpp"
#include "platform/linux/DiskArtworkFiles.hpp"
#include "platform/linux/DiskRecordFolder.hpp"
#include "platform/linux/QtMainQueue.hpp"
#include "platform/linux/SystemClock.hpp"
#include "platform/linux/ThreadWorkQueue.hpp"
#include "platform/linux/ThreadWorkerQueue.hpp"
#include "support/StallProbe.hpp"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <ctime>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {

// The network: every request is answered on the loop's next turn by the first route its URL matches.
class StandInHttp final : public HttpLoader {
public:
    using Route = std::pair<QString, HttpResponse>; // a fragment of the URL, the answer

    void get(const HttpRequest &request, std::function<void(const HttpResponse &)> done) override
    {
        const QString url = request.url.toString();
        for (const Route &route : m_routes)
            if (url.contains(route.first)) {
                HttpResponse response = route.second;
                if (response.body.size() > request.maxBodyBytes) {
                    response.body.clear();
                    response.bodyTooLarge = true;
                }
                QTimer::singleShot(0, [done, response] { done(response); });
                return;
            }
        QTimer::singleShot(0, [done] { done(HttpResponse {.status = 404, .body = {}, .errorCode = {}}); });
    }
    void route(const QString &fragment, int status, QByteArray body)
    {
        m_routes.append(
            {fragment, HttpResponse {.status = status, .body = std::move(body), .errorCode = {}}});
    }
    void clear() { m_routes.clear(); }

private:
    QList<Route> m_routes;
};

// Portuguese with its accents, as a long lyric or a long hostile name is written.
QString portuguese(qsizetype characters)
{
    static const QString verse
        = u"É pau, é pedra, é o fim do caminho, é um resto de toco, é um pouco sozinho; "_s
          u"ação, coração, canção, não há razão "_s;
    QString text;
    text.reserve(characters + verse.size());
    while (text.size() < characters)
        text += verse;
    text.truncate(characters);
    return text;
}

// A letter under a long run of combining marks in no canonical order: the text whose folding costs the
// most.
QString marks(qsizetype characters)
{
    QString text = u"a"_s;
    text.reserve(characters);
    while (text.size() < characters)
        text += text.size() % 2 ? QChar(0x0301) : QChar(0x0316);
    return text;
}

QString lrc(qsizetype characters)
{
    QString text = u"[ar:Elis Regina]\n[ti:Águas de Março]\n"_s;
    for (int i = 0; text.size() < characters; ++i) {
        const int cs = i * 137;
        text += u"[%1:%2.%3]É pau, é pedra, é o fim do caminho, verso %4\n"_s
                    .arg(cs / 6000, 2, 10, QChar(u'0'))
                    .arg((cs / 100) % 60, 2, 10, QChar(u'0'))
                    .arg(cs % 100, 2, 10, QChar(u'0'))
                    .arg(i);
    }
    return text;
}

// A record as the service sends one: synced lyrics of about `characters` and their plain text.
QJsonObject record(
    qint64 id, const QString &title, const QString &artist, double duration, qsizetype characters)
{
    const QString synced = lrc(characters);
    QString plain;
    for (const QString &line : synced.split(u'\n'))
        plain += line.sliced(std::min(line.indexOf(u']') + 1, line.size())) + u'\n';
    return QJsonObject {{u"id"_s, id}, {u"trackName"_s, title}, {u"artistName"_s, artist},
        {u"albumName"_s, u"Elis & Tom"_s}, {u"duration"_s, duration}, {u"instrumental"_s, false},
        {u"plainLyrics"_s, plain}, {u"syncedLyrics"_s, synced}};
}

// The largest document `make(characters)` builds under the lyrics client's 2 MiB cap, within 3 %.
QByteArray underTheCap(const std::function<QJsonDocument(qsizetype)> &make)
{
    constexpr qsizetype target = 2'000'000;
    qsizetype characters = target;
    QByteArray json = make(characters).toJson(QJsonDocument::Compact);
    while (json.size() > target) {
        characters = characters * 97 / 100;
        json = make(characters).toJson(QJsonDocument::Compact);
    }
    return json;
}

// About 2 MB: 19 takes of the song with their lyrics, and one record with a hostile title.
QByteArray searchAnswer(const QString &hostileTitle)
{
    return underTheCap([&](qsizetype characters) {
        QJsonArray records;
        records.append(record(1, hostileTitle, u"Elis Regina"_s, 212, 2'000));
        const qsizetype each = std::max<qsizetype>(0, characters - hostileTitle.size()) / 19;
        for (int i = 0; i < 19; ++i) {
            const bool right = i == 11;
            records.append(
                record(100 + i, right ? u"Águas de Março"_s : u"Águas de Março (Ao Vivo %1)"_s.arg(i),
                    right ? u"Elis Regina"_s : u"Artista %1"_s.arg(i), 212 + (i % 5) - 2, each));
        }
        return QJsonDocument(records);
    });
}

// About 2 MB: the record of the song, with long synced and plain lyrics.
QByteArray getAnswer()
{
    return underTheCap([](qsizetype characters) {
        return QJsonDocument(record(7, u"Águas de Março"_s, u"Elis Regina"_s, 212, characters));
    });
}

// Under 512 KB: five albums, one with a hostile name.
QByteArray iTunesAnswer(const QString &hostileName)
{
    QJsonArray results;
    const auto album = [](const QString &name, const QString &artist, const QString &art) {
        return QJsonObject {
            {u"collectionName"_s, name}, {u"artistName"_s, artist}, {u"artworkUrl100"_s, art}};
    };
    results.append(album(hostileName, u"Elis Regina"_s,
        u"https://is1-ssl.mzstatic.com/image/thumb/Music/a/b/100x100bb.jpg"_s));
    for (int i = 0; i < 3; ++i)
        results.append(album(u"Falso Brilhante (Edição %1)"_s.arg(i), u"Artista %1"_s.arg(i),
            u"https://is1-ssl.mzstatic.com/image/thumb/Music/x%1/100x100bb.jpg"_s.arg(i)));
    results.append(album(u"Falso Brilhante"_s, u"Elis Regina"_s,
        u"https://is1-ssl.mzstatic.com/image/thumb/Music/fb/100x100bb.jpg"_s));
    return QJsonDocument(QJsonObject {{u"resultCount"_s, 5}, {u"results"_s, results}})
        .toJson(QJsonDocument::Compact);
}

QByteArray png()
{
    QImage image(600, 600, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

struct Figures {
    double stallMs = 0;
    double mainBusyMs = 0;
    double peakMiB = 0;
    double tookMs = 0;
};

// CPU time of the calling thread: what the main thread itself spent, whatever else the machine runs.
double threadCpuMs()
{
    timespec t {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Runs `start` (which calls `finished` once the answer is through) in the main loop, with the probe on.
Figures measure(const std::function<void(std::function<void()> finished)> &start)
{
    bench::StallProbe probe;
    const qint64 before = bench::residentKiB();
    bench::resetPeakResident();
    QElapsedTimer took;
    QEventLoop loop;
    const double cpuBefore = threadCpuMs();
    probe.start();
    took.start();
    QTimer::singleShot(0, [&] { start([&] { loop.quit(); }); });
    loop.exec();
    const double tookMs = took.nsecsElapsed() / 1e6;
    probe.stop();
    return {probe.longestStallMs(), threadCpuMs() - cpuBefore, (bench::peakResidentKiB() - before) / 1024.0,
        tookMs};
}

// The main thread's CPU time per millisecond that the probe's own heartbeat costs, from the floor row.
double probeCostPerMs = 0;

void print(
    QTextStream &out, const QString &row, qsizetype dataBytes, const Figures &f, const QString &outcome)
{
    out << row << " (" << QString::number(dataBytes / 1e6, 'f', 1) << " MB): longest UI stall "
        << QString::number(f.stallMs, 'f', 1) << " ms (main thread's own work "
        << QString::number(std::max(0.0, f.mainBusyMs - probeCostPerMs * f.tookMs), 'f', 1)
        << " ms), peak memory +" << QString::number(std::max(0.0, f.peakMiB), 'f', 1) << " MiB, through in "
        << QString::number(f.tookMs, 'f', 0) << " ms; " << outcome << "\n";
    out.flush();
}

QString lyricsOutcome(const LyricsLookupResult &result)
{
    if (result.failure)
        return u"failure"_s;
    if (!result.result)
        return u"none"_s;
    switch (result.result->kind) {
    case LyricsResult::Kind::synced:
        return u"synced, %1 lines"_s.arg(result.result->document.lines.size());
    case LyricsResult::Kind::plain:
        return u"plain"_s;
    case LyricsResult::Kind::instrumental:
        return u"instrumental"_s;
    case LyricsResult::Kind::notFound:
        return u"not found"_s;
    }
    return {};
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir caches;
    QtMainQueue mainQueue(&app);
    SystemClock clock;
    StandInHttp http;
    const QString lyricsPath = caches.filePath(u"lyrics"_s);
    DiskRecordFolder lyricsFolder(lyricsPath);
    LyricsDiskCache lyricsDisk(lyricsFolder);
    DiskArtworkFiles artworkFiles(caches.filePath(u"artwork"_s));
    // As the app wires them: answers decoded and matched, and the lyrics cache used, on one worker;
    // the cover cache on a queue of its own. After the folders: the queues go first, waiting.
    ThreadWorkerQueue answers(u"bench.answers"_s);
    const OffMainThread work(answers, mainQueue);
    ThreadWorkQueue artworkIO;
    const TrackQuery decorated {
        u"Águas de Março (Remasterizado 2011)"_s, u"Elis Regina & Tom Jobim"_s, std::nullopt, 212.4};
    const TrackQuery single {u"Águas de Março"_s, u"Elis Regina"_s, std::nullopt, 212.0};
    const TrackQuery missing {u"Faixa Inexistente"_s, u"Elis Regina"_s, std::nullopt, 212.0};

    // A lookup by a fresh service, as after a start: nothing in memory. The service lives on past the
    // measure, as the app's does: its teardown is no part of the answer's path.
    std::unique_ptr<LRCLIBClient> client;
    std::unique_ptr<LyricsService> service;
    const auto lookup = [&](const TrackQuery &q) {
        // The previous service goes before the measure starts.
        service.reset();
        return [&, q](std::function<void()> finished) {
            client = std::make_unique<LRCLIBClient>(
                http, LRCLIBConfiguration::standard(), mainQueue, clock, LRCLIBClient::Jitter(), work);
            service = std::make_unique<LyricsService>(
                *client, 200, LyricsRetryPolicy::standard(), &lyricsDisk, clock, work);
            service->lookup(q, false, WorkItem::make(), [finished, &out](const LyricsLookupResult &result) {
                out << "  " << lyricsOutcome(result) << "\n";
                finished();
            });
        };
    };
    const auto emptyDisk = [&] { QDir(lyricsPath).removeRecursively(); };

    // The floor: what the machine itself costs the loop, with nothing to do for as long as a lookup.
    const Figures idle = measure([](std::function<void()> finished) { QTimer::singleShot(500, finished); });
    probeCostPerMs = idle.mainBusyMs / idle.tookMs;
    print(out, u"nothing to do for 0.5 s"_s, 0, idle, u"the noise floor"_s);

    for (const auto &[name, title] : {std::pair {u"500,000 accented characters"_s, portuguese(500'000)},
             std::pair {u"50,000 combining marks"_s, marks(50'000)}}) {
        const QByteArray search = searchAnswer(title);
        http.clear();
        http.route(u"/api/search"_s, 200, search);
        emptyDisk();
        print(out, u"lyrics search answer with one title of "_s + name, search.size(),
            measure(lookup(decorated)), u"a 404 on the get first"_s);
        print(out, u"the same answer for a track it does not hold"_s, search.size(), measure(lookup(missing)),
            u"two searches, no match"_s);
    }

    http.clear();
    const QByteArray get = getAnswer();
    http.route(u"/api/get"_s, 200, get);
    emptyDisk();
    print(out, u"lyrics get answer, 2 MB of synced lyrics"_s, get.size(), measure(lookup(single)),
        u"written to the disk cache"_s);
    http.clear();
    print(
        out, u"the same lyrics from the disk cache"_s, get.size(), measure(lookup(single)), u"no request"_s);

    ArtworkLoader loader(http, mainQueue, artworkIO, &artworkFiles);
    ArtworkResolver resolver(loader, work);
    for (const auto &[name, album] : {std::pair {u"450,000 accented characters"_s, portuguese(450'000)},
             std::pair {u"50,000 combining marks"_s, marks(50'000)}}) {
        const QByteArray albums = iTunesAnswer(album);
        http.clear();
        http.route(u"itunes.apple.com"_s, 200, albums);
        http.route(u"mzstatic.com"_s, 200, png());
        QDir(caches.filePath(u"artwork"_s)).removeRecursively();
        print(out, u"iTunes album answer with one album name of "_s + name, albums.size(),
            measure([&](std::function<void()> finished) {
                resolver.resolve({QString(), std::nullopt, u"Elis Regina"_s, u"Falso Brilhante"_s},
                    [finished, &out](const ArtworkResolution &resolution) {
                        out << "  " << resolution.status.description() << "\n";
                        finished();
                    });
            }),
            u"the cover downloaded"_s);
    }
    return 0;
}
