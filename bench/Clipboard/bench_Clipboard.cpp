// Clipboard history costs: insert with de-duplication, one search keystroke, save and load of the
// encrypted history, sealing a large blob. Prints each; run by scripts/bench, never by ctest.

#include "core/Clipboard/ClipboardFilter.hpp"
#include "core/Clipboard/ClipboardHistory.hpp"
#include "core/Clipboard/ClipboardSnapshot.hpp"
#include "platform/linux/AESGCMCipher.hpp"
#include "platform/linux/ClipboardStore.hpp"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {
const QDateTime start = QDateTime::fromSecsSinceEpoch(1'740'830'400, Qt::UTC);

ClipboardHistory historyOf(int count)
{
    ClipboardPolicy policy;
    policy.limit = count;
    QList<ClipboardItem> items;
    for (int i = 0; i < count; ++i) {
        items.append(ClipboardItem::make(QUuid(uint(i + 1), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
            ClipboardContent::text(u"Texto copiado número %1 com algum conteúdo típico "
                                   u"de uma linha e meia, café e ação"_s.arg(i)),
            start.addSecs(i), u"com.example.editor"_s, u"Editor"_s, false, ClipboardOrigin::copy));
    }
    return ClipboardHistory(policy, items);
}

// Median of `runs` timings of `work`, in milliseconds.
template <typename Work> double medianMs(int runs, Work work)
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

void print(const QString &what, double ms, const QString &extra = {})
{
    QTextStream(stdout) << what << u": "_s << QString::number(ms, 'f', 3) << u" ms"_s << extra << Qt::endl;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const auto cipher = std::make_shared<AESGCMCipher>(QByteArray(32, 'k'));

    const ClipboardHistory big = historyOf(5000);
    int n = 0;
    print(u"insert with de-duplication into 5000 items (new text)"_s, medianMs(50, [&] {
        ClipboardHistory copy = big;
        copy.add({ClipboardContent::text(u"novo %1"_s.arg(++n)), start, {}, {}, {}, ClipboardOrigin::copy},
            QUuid::createUuid());
    }));
    print(u"search one keystroke over 5000 items"_s,
        medianMs(50, [&] { ClipboardFilter::apply(big.items(), u"a"_s, ClipboardKindFilter::all); }),
        u" (target < 2 ms)"_s);

    QTemporaryDir dir;
    for (const int count : {200, 5000}) {
        const ClipboardSnapshot snapshot = ClipboardSnapshot::fromHistory(historyOf(count), start);
        ClipboardStore store(dir.path() + u"/s%1"_s.arg(count), cipher);
        print(u"save %1 items (encode, seal, atomic write)"_s.arg(count),
            medianMs(20, [&] { (void)store.saveHistory(snapshot); }));
        print(u"load %1 items (read, open, decode, rebuild)"_s.arg(count),
            medianMs(20, [&] { store.loadHistory().snapshot->makeHistory(); }),
            count == 5000 ? u" (target < 50 ms)"_s : QString());
    }

    const QByteArray blob(50 * 1000 * 1000, 'x');
    const double sealMs = medianMs(5, [&] { (void)cipher->seal(blob); });
    print(u"seal 50 MB"_s, sealMs,
        u" = "_s + QString::number(50.0 / (sealMs / 1000.0), 'f', 0) + u" MB/s (target >= 500 MB/s)"_s);
    return 0;
}
