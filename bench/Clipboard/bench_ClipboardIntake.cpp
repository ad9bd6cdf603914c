// The clipboard's intake on a real X clipboard, as the running program takes copies in: another
// program (xclip) owns, in turn, a 100 MB Portuguese text (refused as too large) and an image bomb
// (a 746 KB PNG of 16000 × 16000 pixels, taken in with its thumbnail); the controller's own poll
// sees each change. Prints, for each, the longest main-thread stall and the peak resident memory
// above the start. Goal: no stall over 16 ms, no more memory than twice the data's own size.
// Starts its own virtual display; run by scripts/bench, never by ctest.

#include "app/Clipboard/ClipboardModel.hpp"
#include "core/Settings/MemoryUserDefaults.hpp"
#include "platform/linux/AESGCMCipher.hpp"
#include "platform/linux/ClipboardStore.hpp"
#include "platform/linux/QtMainQueue.hpp"
#include "platform/linux/QtPasteboard.hpp"
#include "platform/linux/SystemClock.hpp"
#include "platform/linux/ThreadWorkQueue.hpp"
#include "platform/linux/ThreadWorkerQueue.hpp"
#include "platform/linux/XTestKeySynth.hpp"
#include "support/StallProbe.hpp"
#include "tests/platform/VirtualDisplay.hpp"

#include <QClipboard>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextStream>

#include <functional>
#include <zlib.h>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {

// A PNG of `side` × `side` black RGB pixels: every row is zeros, so it deflates about 1000 to 1.
QByteArray blackPNG(quint32 side)
{
    const auto chunk = [](const char *type, const QByteArray &data) {
        QByteArray out;
        const quint32 length = data.size();
        out.append(char(length >> 24))
            .append(char(length >> 16))
            .append(char(length >> 8))
            .append(char(length));
        QByteArray body = QByteArray(type, 4) + data;
        const quint32 crc = crc32(0, reinterpret_cast<const Bytef *>(body.constData()), uInt(body.size()));
        out.append(body);
        out.append(char(crc >> 24)).append(char(crc >> 16)).append(char(crc >> 8)).append(char(crc));
        return out;
    };
    QByteArray header;
    for (const quint32 value : {side, side})
        header.append(char(value >> 24))
            .append(char(value >> 16))
            .append(char(value >> 8))
            .append(char(value));
    header.append("\x08\x02\x00\x00\x00", 5); // 8 bits, RGB, deflate, no filter, no interlace
    z_stream stream {};
    deflateInit(&stream, 9);
    QByteArray row(1 + 3 * qsizetype(side), '\0');
    QByteArray idat;
    QByteArray buffer(1 << 16, Qt::Uninitialized);
    for (quint32 y = 0; y < side; ++y) {
        stream.next_in = reinterpret_cast<Bytef *>(row.data());
        stream.avail_in = uInt(row.size());
        const int flush = y + 1 == side ? Z_FINISH : Z_NO_FLUSH;
        do {
            stream.next_out = reinterpret_cast<Bytef *>(buffer.data());
            stream.avail_out = uInt(buffer.size());
            deflate(&stream, flush);
            idat.append(buffer.constData(), buffer.size() - stream.avail_out);
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", idat)
        + chunk("IEND", {});
}

// Runs the event loop until `done` holds or 120 s pass; false on the time-out.
bool runUntil(const std::function<bool()> &done)
{
    const QDeadlineTimer deadline(120'000);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

struct Figures {
    double stallMs = 0;
    qint64 peakAboveStartKiB = 0;
    qint64 afterAboveStartKiB = 0;
    double elapsedMs = 0;
};

// The programs that own the clipboard in turn, each ended (by its own id) when the run ends.
class Owners {
public:
    ~Owners()
    {
        for (const auto &process : m_processes) {
            process->kill();
            process->waitForFinished(5'000);
        }
    }
    // `program` with `arguments`, fed by the previous one started with `feeds` true.
    QProcess &start(const QString &program, const QStringList &arguments, bool feeds = false)
    {
        auto process = std::make_unique<QProcess>();
        if (m_feeder)
            m_feeder->setStandardOutputProcess(process.get());
        m_feeder = feeds ? process.get() : nullptr;
        process->start(program, arguments);
        if (!process->waitForStarted(5'000))
            qFatal("%s is missing (scripts/deps installs it)", qPrintable(program));
        m_processes.push_back(std::move(process));
        return *m_processes.back();
    }

private:
    std::vector<std::unique_ptr<QProcess>> m_processes;
    QProcess *m_feeder = nullptr;
};

// Waits until Qt hears that `own` made another program the clipboard's owner, then measures the
// main thread and memory until `done` holds.
Figures measure(const std::function<void()> &own, const std::function<bool()> &done)
{
    QSignalSpy changed(QGuiApplication::clipboard(), &QClipboard::dataChanged);
    own();
    if (!runUntil([&] { return changed.count() > 0; }))
        qFatal("xclip did not take the clipboard");
    bench::resetPeakResident();
    const qint64 start = bench::residentKiB();
    bench::StallProbe probe;
    QElapsedTimer timer;
    timer.start();
    probe.start();
    if (!runUntil(done))
        qFatal("the controller never took the copy in");
    const double elapsed = double(timer.nsecsElapsed()) / 1e6;
    probe.stop();
    // A few more turns, so that memory given back shows.
    runUntil([t = QDeadlineTimer(300)] { return t.hasExpired(); });
    return {probe.longestStallMs(), bench::peakResidentKiB() - start, bench::residentKiB() - start, elapsed};
}

void print(const QString &what, qint64 dataBytes, const Figures &f)
{
    QTextStream(stdout) << what << u": longest main-thread stall "_s << QString::number(f.stallMs, 'f', 1)
                        << u" ms (goal <= 16), peak resident +"_s
                        << QString::number(double(f.peakAboveStartKiB) / 1024, 'f', 1) << u" MiB (goal <= "_s
                        << QString::number(2.0 * double(dataBytes) / (1 << 20), 'f', 1) << u" MiB), after +"_s
                        << QString::number(double(f.afterAboveStartKiB) / 1024, 'f', 1)
                        << u" MiB, taken in "_s << QString::number(f.elapsedMs, 'f', 0)
                        << u" ms after the change"_s << Qt::endl;
}

} // namespace

int main(int argc, char **argv)
{
    VirtualDisplay display;
    if (!display.isReady())
        qFatal("Xvfb and openbox could not be started (scripts/deps installs them)");
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;

    QtMainQueue mainQueue(&app);
    SystemClock clock;
    MemoryUserDefaults defaults;
    defaults.setBool(ClipboardKeys::recording, true);
    QtPasteboard pasteboard(QGuiApplication::clipboard());
    XTestKeySynth keys;
    ThreadWorkQueue io;
    ThreadWorkerQueue images(u"bench.clipboard.images"_s);
    const auto cipher = std::make_shared<AESGCMCipher>(QByteArray(32, 'k'));
    const QString folder = dir.path() + u"/Clipboard"_s;
    ClipboardServices services {mainQueue, clock, defaults, pasteboard, keys, io, nullptr,
        [&]() -> std::expected<std::shared_ptr<ClipboardStorage>, ClipboardKeyError> {
            return std::make_shared<ClipboardStore>(folder, cipher);
        },
        [] { return true; }, [] { return true; }};
    services.imageWork = &images;
    ClipboardModel model(services);
    model.activate();
    runUntil([t = QDeadlineTimer(1000)] { return t.hasExpired(); });

    Owners owners;
    const qint64 textBytes = 100'000'000;
    const Figures text = measure(
        [&] {
            owners.start(u"yes"_s,
                {u"Relatório da reunião: ação, orçamento, café e pão às 15h; você não está só."_s}, true);
            owners.start(u"head"_s, {u"-c"_s, QString::number(textBytes)}, true);
            owners.start(u"xclip"_s,
                {u"-quiet"_s, u"-selection"_s, u"clipboard"_s, u"-t"_s, u"UTF8_STRING"_s, u"-i"_s});
        },
        [&] { return model.ignoredCounts().value(u"grande demais"_s) >= 1; });
    print(u"100 MB text on the clipboard (refused as too large)"_s, textBytes, text);

    const QString bombPath = dir.path() + u"/bomb.png"_s;
    QFile bomb(bombPath);
    if (!bomb.open(QIODevice::WriteOnly) || bomb.write(blackPNG(16000)) < 0)
        qFatal("cannot write the image");
    bomb.close();
    const Figures image = measure(
        [&] {
            owners.start(u"xclip"_s,
                {u"-quiet"_s, u"-selection"_s, u"clipboard"_s, u"-t"_s, u"image/png"_s, u"-i"_s, bombPath});
        },
        [&] { return !model.items().isEmpty() && model.items().constFirst().content.asImage(); });
    print(u"PNG of 16000 x 16000 pixels, %1 bytes (thumbnail made)"_s.arg(bomb.size()), bomb.size(), image);
    return 0;
}
