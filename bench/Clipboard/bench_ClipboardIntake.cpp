// The clipboard's intake on a real X clipboard, as the running program takes copies in: another
// program owns, in turn, a 100 MB Portuguese text (refused as too large) copied from a Qt program
// (which announces the size of a large transfer, as desktop toolkits do) and from xclip (which does
// not), then an image bomb (a 746 KB PNG of 16000 × 16000 pixels, taken in with its thumbnail);
// the controller's own poll sees each change. Prints, for each, the longest main-thread stall and
// the peak resident memory above the start. Goal: no stall over 16 ms, no more memory than twice
// the data's own size. Starts its own virtual display; run by scripts/bench, never by ctest.

#include "app/Clipboard/ClipboardModel.hpp"
#include "core/Settings/MemoryUserDefaults.hpp"
#include "harness/VirtualDisplay.hpp"
#include "platform/linux/AESGCMCipher.hpp"
#include "platform/linux/ClipboardStore.hpp"
#include "platform/linux/QtMainQueue.hpp"
#include "platform/linux/QtPasteboard.hpp"
#include "platform/linux/SystemClock.hpp"
#include "platform/linux/ThreadWorkQueue.hpp"
#include "platform/linux/ThreadWorkerQueue.hpp"
#include "platform/linux/XTestKeySynth.hpp"
#include "support/StallProbe.hpp"

#include <QClipboard>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>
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
    // A pipeline: each program's output feeds the next one; the last one owns the clipboard.
    void start(const QList<QStringList> &commands)
    {
        QList<QProcess *> started;
        for (const QStringList &command : commands) {
            auto process = std::make_unique<QProcess>();
            if (!started.isEmpty())
                started.last()->setStandardOutputProcess(process.get());
            process->setProgram(command.first());
            process->setArguments(command.mid(1));
            started.append(process.get());
            m_processes.push_back(std::move(process));
        }
        for (QProcess *process : std::as_const(started)) {
            process->start();
            if (!process->waitForStarted(5'000))
                qFatal("%s is missing (scripts/deps installs it)", qPrintable(process->program()));
        }
    }

private:
    std::vector<std::unique_ptr<QProcess>> m_processes;
};

// Waits until Qt hears that `own` made another program the clipboard's owner, then measures the
// main thread and memory until `done` holds.
Figures measure(const std::function<void()> &own, const std::function<bool()> &done)
{
    int changes = 0;
    const QMetaObject::Connection heard
        = QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, [&] { ++changes; });
    own();
    const bool owned = runUntil([&] { return changes > 0; });
    QObject::disconnect(heard);
    if (!owned)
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

// The Qt program that copies: this benchmark started again with --own-text N.
int ownText(int argc, char **argv, qint64 bytes)
{
    QGuiApplication app(argc, argv);
    QByteArray text
        = u"Relatório da reunião: ação, orçamento, café e pão às 15h; você não está só.\n"_s.toUtf8();
    text = text.repeated(bytes / text.size() + 1);
    text.truncate(bytes);
    auto *mime = new QMimeData;
    mime->setData(u"text/plain"_s, text);
    text = {};
    QGuiApplication::clipboard()->setMimeData(mime);
    return app.exec();
}

int main(int argc, char **argv)
{
    if (argc == 3 && qstrcmp(argv[1], "--own-text") == 0)
        return ownText(argc, argv, QByteArray(argv[2]).toLongLong());
    VirtualDisplay display;
    if (!display.isReady())
        qFatal("%s", display.failure().c_str());
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;

    QtMainQueue mainQueue(&app);
    SystemClock clock;
    MemoryUserDefaults defaults;
    defaults.setBool(ClipboardKeys::recording, true);
    QtPasteboard pasteboard(QGuiApplication::clipboard(), mainQueue);
    XTestKeySynth keys;
    ThreadWorkQueue io;
    ThreadWorkerQueue images(u"bench.clipboard.images"_s);
    const auto cipher = std::make_shared<AESGCMCipher>(QByteArray(32, 'k'));
    const QString folder = dir.path() + u"/Clipboard"_s;
    ClipboardServices services {mainQueue, clock, defaults, pasteboard, keys, io, nullptr,
        [&](std::function<void(ClipboardStorageOpening)> done) {
            done(std::make_shared<ClipboardStore>(folder, cipher));
            return Subscription();
        },
        [] { return true; },
        [](std::function<void(bool)> done) {
            done(true);
            return Subscription();
        }};
    services.imageWork = &images;
    ClipboardModel model(services);
    model.activate();
    runUntil([t = QDeadlineTimer(1000)] { return t.hasExpired(); });

    Owners owners;
    const qint64 textBytes = 100'000'000;
    const Figures announced = measure(
        [&] {
            owners.start(
                {{QCoreApplication::applicationFilePath(), u"--own-text"_s, QString::number(textBytes)}});
        },
        [&] { return model.ignoredCounts().value(u"grande demais"_s) >= 1; });
    print(u"100 MB text copied in a Qt program (refused as too large)"_s, textBytes, announced);

    const Figures text = measure(
        [&] {
            owners.start(
                {{u"yes"_s, u"Relatório da reunião: ação, orçamento, café e pão às 15h; você não está só."_s},
                    {u"head"_s, u"-c"_s, QString::number(textBytes)},
                    {u"xclip"_s, u"-quiet"_s, u"-selection"_s, u"clipboard"_s, u"-t"_s, u"UTF8_STRING"_s,
                        u"-i"_s}});
        },
        [&] { return model.ignoredCounts().value(u"grande demais"_s) >= 2; });
    print(u"100 MB text copied with xclip (refused as too large)"_s, textBytes, text);

    const QString bombPath = dir.path() + u"/bomb.png"_s;
    QFile bomb(bombPath);
    if (!bomb.open(QIODevice::WriteOnly) || bomb.write(blackPNG(16000)) < 0)
        qFatal("cannot write the image");
    bomb.close();
    const Figures image = measure(
        [&] {
            owners.start({{u"xclip"_s, u"-quiet"_s, u"-selection"_s, u"clipboard"_s, u"-t"_s, u"image/png"_s,
                u"-i"_s, bombPath}});
        },
        [&] { return !model.items().isEmpty() && model.items().constFirst().content.asImage(); });
    print(u"PNG of 16000 x 16000 pixels, %1 bytes (thumbnail made)"_s.arg(bomb.size()), bomb.size(), image);
    return 0;
}
