// Notes at scale, as a user meets them: a 1 MB note searched as the query is typed, and a folder of
// 2,000 Portuguese notes (about 28 MB) searched letter by letter (hits, a rare word and misses)
// and listed again as the tab opens ten times. Drives the real notes model on a real temporary
// folder through the event loop and prints, for each part, the longest main-thread stall (and the
// longest the main thread was busy, which a loaded machine does not inflate), the slowest search
// answer and the peak resident memory. Run by scripts/bench, never by ctest.

#include "app/Notes/NotesModel.hpp"
#include "core/Settings/MemoryUserDefaults.hpp"
#include "platform/linux/DiskNoteFiles.hpp"
#include "platform/linux/QtMainQueue.hpp"
#include "platform/linux/SystemClock.hpp"
#include "platform/linux/ThreadWorkQueue.hpp"
#include "platform/sim/SimFileManager.hpp"
#include "platform/sim/SimFilePanels.hpp"
#include "support/NoteFixtures.hpp"
#include "support/StallProbe.hpp"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <atomic>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {

QTextStream out(stdout);

void write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// 2,000 notes of 2 to 60 KB (most near 12 KB), about 28 MB in all; the bytes written.
qint64 makeFolder(const QString &folder)
{
    QRandomGenerator random(20260504);
    qint64 total = 0;
    for (int i = 0; i < 2000; ++i) {
        const qsizetype bytes = 2'200 + qsizetype(random.bounded(10'000)) + qsizetype(random.bounded(10'000))
            + (i % 10 == 0 ? qsizetype(random.bounded(40'000)) : 0);
        const QByteArray text = bench::markdownNote(random, bytes, i % 100 == 37);
        write(folder + u"/Nota %1.md"_s.arg(i, 4, 10, QChar(u'0')), text);
        total += text.size();
    }
    return total;
}

void spin(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

template <typename Pred> bool spinUntil(Pred pred, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!pred()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

double mib(qint64 kib)
{
    return double(kib) / 1024.0;
}

struct Harness {
    SystemClock clock;
    QObject context;
    QtMainQueue mainQueue {&context};
    DiskNoteFiles files {clock};
    SimFileManager fileManager;
    SimFilePanels filePanels;
    MemoryUserDefaults defaults;
    // The program's own: the folder is listed and searched there.
    ThreadWorkQueue worker;
    std::unique_ptr<NotesModel> model;
    qint64 resets = 0;

    explicit Harness(const QString &folder)
    {
        defaults.setString(NotesModel::folderKey, folder);
        model = std::make_unique<NotesModel>(defaults,
            NotesServices {
                files, fileManager, filePanels, mainQueue, clock, folder + u"/dados"_s, u"/"_s, {}, &worker});
        QObject::connect(model->list(), &QAbstractItemModel::modelReset, [this] { ++resets; });
    }
};

// Both probes over one part of the workload.
struct Probes {
    bench::StallProbe stall;
    bench::BusyProbe busy;
    void start()
    {
        stall.start();
        busy.start();
    }
    void stop()
    {
        stall.stop();
        busy.stop();
    }
};

struct Figures {
    double stallMs = 0;
    double busyMs = 0;
    double slowestAnswerMs = 0;
    qint64 peakKiB = 0;
};

void report(const QString &what, const Figures &f, qint64 baseKiB, qint64 dataBytes)
{
    out << what << u": longest stall "_s << QString::number(f.stallMs, 'f', 1) << u" ms (main thread busy "_s
        << QString::number(f.busyMs, 'f', 1) << u" ms at most)"_s;
    if (f.slowestAnswerMs > 0)
        out << u", slowest search answer "_s << QString::number(f.slowestAnswerMs, 'f', 1) << u" ms"_s;
    out << u", peak resident "_s << QString::number(mib(f.peakKiB), 'f', 1) << u" MiB (+"_s
        << QString::number(mib(f.peakKiB - baseKiB), 'f', 1) << u" MiB over "_s
        << QString::number(double(dataBytes) / (1024 * 1024), 'f', 1) << u" MiB of notes)"_s << Qt::endl;
}

// Types each query letter by letter, a key every 120 ms as a quick typist does, clearing the
// field between queries; the answer to the last letter of each is waited for. The rows each
// query ends with are printed so that a wrong answer shows.
Figures typeQueries(Harness &h, const QStringList &queries)
{
    Figures f;
    bench::resetPeakResident();
    Probes probe;
    probe.start();
    for (const QString &query : queries) {
        for (qsizetype n = 1; n <= query.size(); ++n) {
            const qint64 before = h.resets;
            QElapsedTimer answer;
            answer.start();
            h.model->setQuery(query.first(n));
            spinUntil([&] { return h.resets > before; }, 60'000);
            f.slowestAnswerMs = std::max(f.slowestAnswerMs, answer.nsecsElapsed() / 1e6);
            // The next key arrives through the event loop, as a real one does.
            spin(int(std::max<qint64>(1, 120 - answer.elapsed())));
        }
        out << u"  «"_s << query << u"»: "_s << h.model->list()->rowCount() << u" notes"_s << Qt::endl;
        h.model->setQuery(QString());
        spin(120);
    }
    probe.stop();
    f.stallMs = probe.stall.longestStallMs();
    f.busyMs = probe.busy.longestBusyMs();
    f.peakKiB = bench::peakResidentKiB();
    return f;
}

void oneLargeNote(const QString &root)
{
    const QString folder = root + u"/grande"_s;
    QDir().mkpath(folder);
    QRandomGenerator random(1100);
    const QByteArray text = bench::markdownNote(random, 1'100'000, true);
    write(folder + u"/Diário.md"_s, text);
    const qint64 base = bench::residentKiB();
    Harness h(folder);
    h.model->activate();
    spinUntil([&] { return h.model->notes().size() == 1; }, 60'000);
    const Figures f = typeQueries(h, {u"coração"_s, u"jabuticaba"_s, u"xilofone"_s});
    report(u"1 MB note, typed search"_s, f, base, text.size());
}

void manyNotes(const QString &root)
{
    const QString folder = root + u"/muitas"_s;
    QDir().mkpath(folder);
    const qint64 data = makeFolder(folder);
    const qint64 base = bench::residentKiB();
    Harness h(folder);

    // The module switches on: the folder is listed for the first time.
    Figures first;
    bench::resetPeakResident();
    Probes probe;
    probe.start();
    QElapsedTimer listing;
    listing.start();
    h.model->activate();
    spinUntil([&] { return h.model->notes().size() == 2000; }, 600'000);
    first.slowestAnswerMs = listing.nsecsElapsed() / 1e6;
    spin(100);
    probe.stop();
    first.stallMs = probe.stall.longestStallMs();
    first.busyMs = probe.busy.longestBusyMs();
    first.peakKiB = bench::peakResidentKiB();
    report(u"2,000 notes, first listing (answer = time to list)"_s, first, base, data);

    const Figures typed
        = typeQueries(h, {u"orçamento"_s, u"jabuticaba"_s, u"café amanhã"_s, u"paralelepípedo"_s});
    report(u"2,000 notes, typed search"_s, typed, base, data);

    Figures reopen;
    bench::resetPeakResident();
    probe.start();
    for (int i = 0; i < 10; ++i) {
        QElapsedTimer answer;
        answer.start();
        h.model->reload();
        // The worker is serial: once a step queued after the listing has run, the listing's answer
        // (which leaves an unchanged list as it is) is on the main queue.
        std::atomic<bool> listed = false;
        h.worker.async([&listed] { listed = true; });
        spinUntil([&] { return listed.load(); }, 600'000);
        spin(1);
        reopen.slowestAnswerMs = std::max(reopen.slowestAnswerMs, answer.nsecsElapsed() / 1e6);
        spin(300);
    }
    probe.stop();
    reopen.stallMs = probe.stall.longestStallMs();
    reopen.busyMs = probe.busy.longestBusyMs();
    reopen.peakKiB = bench::peakResidentKiB();
    report(u"2,000 notes, tab opened ten times (answer = time to list)"_s, reopen, base, data);
    out << u"  resident after the ten openings: +"_s
        << QString::number(mib(bench::residentKiB() - base), 'f', 1) << u" MiB"_s << Qt::endl;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir root;
    if (!root.isValid())
        qFatal("no temporary folder");
    // What the machine itself costs the probe: a loaded machine delays even an idle loop.
    Probes idle;
    idle.start();
    spin(3000);
    idle.stop();
    out << u"idle event loop for 3 s: longest stall "_s
        << QString::number(idle.stall.longestStallMs(), 'f', 1) << u" ms (main thread busy "_s
        << QString::number(idle.busy.longestBusyMs(), 'f', 1) << u" ms at most)"_s << Qt::endl;
    oneLargeNote(root.path());
    manyNotes(root.path());
    return 0;
}
