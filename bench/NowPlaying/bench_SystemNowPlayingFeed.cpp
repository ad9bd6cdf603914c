// Decoding and merging the now-playing adapter's stream: 10,000 lines as a player sends them (a
// full payload with its cover at each track change, then diffs of position, rate and play state).
// Prints microseconds per line; run by scripts/bench, never by ctest.

#include "core/MediaSources/SystemNowPlayingFeed.hpp"
#include "core/MediaSources/SystemNowPlayingMapper.hpp"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <algorithm>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {
constexpr int lineCount = 10'000;
constexpr int linesPerTrack = 200;
// Base time for every timestamp in the stream; each full payload adds one 215,000,000 µs track
// length to it, so track 3 is stamped start + 645,000,000.
constexpr qint64 start = 1'750'000'000'000'000; // microseconds since 1970

QByteArray fullLine(int track, const QByteArray &artwork)
{
    return R"({"payload":{"bundleIdentifier":"org.mozilla.firefox","parentApplicationBundleIdentifier":"",)"
           R"("title":"Faixa número )"
        + QByteArray::number(track)
        + R"( - ao vivo","artist":"Artista de Teste","album":"Álbum de Teste","playing":true,)"
          R"("durationMicros":215000000,"elapsedTimeMicros":0,"timestampEpochMicros":)"
        + QByteArray::number(start + qint64(track) * 215'000'000)
        + R"(,"playbackRate":1,"artworkMimeType":"image/jpeg","uniqueIdentifier":"id-)"
        + QByteArray::number(track) + R"(","artworkData":")" + artwork + R"("}})" + "\n";
}

QByteArray diffLine(int i)
{
    const qint64 micros = qint64(i % linesPerTrack) * 1'000'000;
    if (i % 17 == 0)
        return R"({"diff":true,"payload":{"playing":false,"playbackRate":0,"elapsedTimeMicros":)"
            + QByteArray::number(micros) + "}}\n";
    return R"({"diff":true,"payload":{"playing":true,"playbackRate":1,"elapsedTimeMicros":)"
        + QByteArray::number(micros) + R"(,"timestampEpochMicros":)" + QByteArray::number(start + micros)
        + "}}\n";
}

// The stream as the runner hands it over: lines without their newline.
QList<QByteArray> streamLines()
{
    // A 30,000-byte cover grows to 40,000 Base64 characters, the "40 KB cover" the report names.
    // It is encoded once and shared by every full line.
    QByteArray cover(30'000, '\0');
    for (qsizetype i = 0; i < cover.size(); ++i)
        cover[i] = char((i * 31 + 7) % 251);
    const QByteArray artwork = cover.toBase64();
    QList<QByteArray> lines;
    for (int i = 0; i < lineCount; ++i) {
        QByteArray line = i % linesPerTrack == 0 ? fullLine(i / linesPerTrack, artwork) : diffLine(i);
        line.chop(1);
        lines.append(line);
    }
    return lines;
}

// Times `work` `runs` times and returns the middle of the sorted times; with 7 runs that is the
// fourth.
double medianMs(int runs, const std::function<void()> &work)
{
    QList<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.append(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QList<QByteArray> lines = streamLines();
    // One fixed instant is passed to every ingest, so the clock takes no part in the timing.
    const QDateTime now = QDateTime::fromSecsSinceEpoch(1'750'000'000, Qt::UTC);
    int states = 0;
    const double ms = medianMs(7, [&] {
        // A new feed in each run starts from no state, so every run decodes the same stream from
        // its first full payload.
        SystemNowPlayingFeed feed;
        // Reset in each run, so after the median `states` holds the last run's count.
        states = 0;
        for (const QByteArray &line : lines) {
            const SystemNowPlayingEvent event = feed.ingest(line, now);
            if (event.state) {
                ++states;
                (void)SystemNowPlayingMapper::source(*event.state, 0);
            }
        }
    });
    QTextStream out(stdout);
    out << u"decode + merge + map %1 adapter lines (%2 with a 40 KB cover): %3 ms, %4 µs per line (%5 states)"_s
               .arg(lineCount)
               .arg(lineCount / linesPerTrack)
               .arg(QString::number(ms, 'f', 1), QString::number(ms * 1000.0 / lineCount, 'f', 2))
               .arg(states)
        << Qt::endl;
    // Exits with 1 unless every line, diffs included, produced a state.
    return states == lineCount ? 0 : 1;
}
