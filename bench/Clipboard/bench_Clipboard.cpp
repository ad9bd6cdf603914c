// Clipboard history costs on a realistic 5,000-entry history: one search per query kind (the
// tab's filter and the history's search), typing a word letter by letter, adding a copy, saving
// and loading the encrypted history, and sealing large blobs. Prints each; run by scripts/bench,
// never by ctest.

#include "core/Clipboard/ClipboardFilter.hpp"
#include "core/Clipboard/ClipboardHistory.hpp"
#include "core/Clipboard/ClipboardSnapshot.hpp"
#include "platform/linux/AESGCMCipher.hpp"
#include "platform/linux/ClipboardStore.hpp"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {
// Fixed reference time: item i is stamped i minutes before it, so index 0 is the newest and 4999
// the oldest.
const QDateTime start = QDateTime::fromSecsSinceEpoch(1'740'830'400, Qt::UTC);

const QStringList words {u"reunião"_s, u"amanhã"_s, u"às"_s, u"relatório"_s, u"orçamento"_s, u"ação"_s,
    u"configuração"_s, u"você"_s, u"não"_s, u"está"_s, u"código"_s, u"função"_s, u"página"_s, u"o"_s, u"a"_s,
    u"de"_s, u"para"_s, u"com"_s, u"projeto"_s, u"cliente"_s, u"entrega"_s, u"prazo"_s, u"equipe"_s,
    u"café"_s, u"pedido"_s, u"endereço"_s, u"número"_s, u"telefone"_s, u"senha"_s, u"arquivo"_s, u"return"_s,
    u"value"_s, u"const"_s, u"int"_s, u"main"_s, u"error"_s, u"build"_s, u"test"_s};
const QStringList apps {u"Firefox"_s, u"Terminal"_s, u"Editor de Texto"_s, u"Thunderbird"_s, u"Arquivos"_s,
    u"LibreOffice Writer"_s, u"Slack"_s, u"Código"_s};
const QStringList folders {u"/home/ana/Documentos/Projetos/"_s, u"/home/ana/Imagens/"_s,
    u"/home/ana/Downloads/"_s, u"/home/ana/Documentos/Relatórios/2025/"_s, u"/tmp/"_s};

// 70 % texts of 20 to 600 characters (Portuguese with accents, some code), 10 % links, 10 %
// images, 10 % file lists; one entry in 500 carries the rare phrase.
QList<ClipboardItem> corpus(int count)
{
    // A fixed seed, so every run builds the same 5,000 entries and timings from different runs
    // compare.
    QRandomGenerator random(20250301);
    QList<ClipboardItem> items;
    for (int i = 0; i < count; ++i) {
        // A roll from 0 to 99 picks the kind: below 70 text, 70 to 79 a link, 80 to 89 an image,
        // otherwise a file list.
        const int roll = int(random.bounded(100));
        const QString app = apps[random.bounded(apps.size())];
        ClipboardContent content = ClipboardContent::text({});
        if (roll < 70) {
            // bounded(581) yields 0 to 580, so the length runs from 20 to 600.
            const int length = 20 + int(random.bounded(581));
            QString text;
            while (text.size() < length)
                text += words[random.bounded(words.size())] + (random.bounded(12) == 0 ? u".\n"_s : u" "_s);
            // The loop overshoots by up to one word, so the text is cut back to the exact length,
            // possibly mid-word.
            text.truncate(length);
            // Indices 250, 750, 1250 and so on get the phrase, but only those that also rolled a
            // text. The phrase goes after the cut, so such a text can pass 600 characters.
            if (i % 500 == 250)
                text += u" lembrete do dentista na quinta"_s;
            content = ClipboardContent::text(text);
        } else if (roll < 80) {
            content = ClipboardContent::text(
                u"https://exemplo.com.br/artigos/%1?ref=orvi&pagina=%2"_s.arg(i).arg(random.bounded(40)));
        } else if (roll < 90) {
            // 64 random bits as 16 zero-padded hex digits, reused for both file names.
            const QString fingerprint = u"%1"_s.arg(quint64(random.generate64()), 16, 16, QChar(u'0'));
            content = ClipboardContent::image(ImageDescriptor {
                fingerprint, 1920, 1080, 400'000, fingerprint + u".img"_s, fingerprint + u".thumb"_s});
        } else {
            QStringList paths;
            const int n = 1 + int(random.bounded(3));
            for (int p = 0; p < n; ++p)
                paths.append(
                    folders[random.bounded(folders.size())] + u"relatório-%1-%2.pdf"_s.arg(i).arg(p));
            content = ClipboardContent::files(paths);
        }
        // Each id is built from i + 1, so all ids differ. The bundle id is the lowercased name
        // without spaces, for example "Editor de Texto" becomes "app.editordetexto".
        items.append(ClipboardItem::make(QUuid(uint(i + 1), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0), content,
            start.addSecs(-i * 60), u"app.%1"_s.arg(app.toLower().remove(u' ')), app, false,
            ClipboardOrigin::copy));
    }
    return items;
}

ClipboardHistory historyOf(const QList<ClipboardItem> &items)
{
    ClipboardPolicy policy;
    // The limit equals the item count, so the history starts exactly full.
    policy.limit = items.size();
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
    // With the odd run counts used here (51, 21, 201, 5, 9) this is the true median. With 20 runs
    // it is the upper of the two middle values.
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
    // A fixed 32-byte key, so the same cipher seals and opens every store in this run.
    const auto cipher = std::make_shared<AESGCMCipher>(QByteArray(32, 'k'));
    const QList<ClipboardItem> items = corpus(5000);

    const QList<std::pair<QString, QString>> queries {
        {u"one letter"_s, u"a"_s},
        {u"accent-folded word"_s, u"acao"_s},
        {u"rare phrase"_s, u"dentista na quinta"_s},
        {u"no match"_s, u"xylofone"_s},
        {u"application name"_s, u"thunderbird"_s},
        {u"path fragment"_s, u"relatorios/2025"_s},
    };
    for (const auto &[kind, query] : queries) {
        // The match count is taken once, outside the timed runs.
        const auto found = ClipboardFilter::apply(items, query, ClipboardKindFilter::all).size();
        print(u"filter 5000 items, %1 \"%2\" (%3 found)"_s.arg(kind, query).arg(found),
            medianMs(51, [&] { (void)ClipboardFilter::apply(items, query, ClipboardKindFilter::all); }),
            u" (target < 1 ms)"_s);
    }
    const ClipboardHistory big = historyOf(items);
    for (const auto &[kind, query] : queries)
        print(u"history search 5000 items, %1"_s.arg(kind), medianMs(51, [&] { (void)big.search(query); }),
            u" (target < 1 ms)"_s);

    // Typing "relatorio" in the search field, one keystroke at a time.
    const QString typed = u"relatorio"_s;
    // A fresh session per run, so each run starts cold. It then filters by the prefixes "r", "re"
    // … "relatorio", nine calls that can build on each other.
    print(u"typing \"relatorio\" letter by letter (9 filters, whole word)"_s, medianMs(21, [&] {
        ClipboardFilter::Session session;
        for (qsizetype n = 1; n <= typed.size(); ++n)
            (void)session.apply(items, typed.left(n), ClipboardKindFilter::all);
    }));

    // The history is not shared with anyone here, as in the controller: no copy of the list.
    ClipboardHistory growing = historyOf(items);
    // The counter makes every added text distinct, so this case never hits a duplicate.
    int n = 0;
    print(u"add a new text to 5000 items (de-duplication, limit)"_s,
        medianMs(201,
            [&] {
                growing.add({ClipboardContent::text(u"novo texto copiado %1"_s.arg(++n)), start, {}, {}, {},
                                ClipboardOrigin::copy},
                    QUuid::createUuid());
            }),
        u" (target < 0.050 ms)"_s);
    print(u"add a copy of the oldest text (promotion)"_s,
        medianMs(201,
            [&] {
                // A copy of the last item is taken before add, because add changes the list it
                // lives in.
                const ClipboardItem last = growing.items().constLast();
                growing.add({last.content, start, {}, {}, {}, ClipboardOrigin::copy}, QUuid::createUuid());
            }),
        u" (target < 0.050 ms)"_s);

    QTemporaryDir dir;
    // A small and a full history, each in a store file of its own, so one size's files never
    // affect the other's load.
    for (const int count : {200, 5000}) {
        const ClipboardSnapshot snapshot
            = ClipboardSnapshot::fromHistory(historyOf(items.first(count)), start);
        ClipboardStore store(dir.path() + u"/s%1"_s.arg(count), cipher);
        print(u"save %1 items (encode, seal, atomic write)"_s.arg(count),
            medianMs(20, [&] { (void)store.saveHistory(snapshot); }));
        print(u"load %1 items (read, open, decode, rebuild)"_s.arg(count),
            medianMs(20, [&] { store.loadHistory().snapshot->makeHistory(); }));
    }

    const QByteArray blob(50 * 1000 * 1000, 'x');
    QByteArray reused;
    (void)cipher->seal(blob, reused);
    const double reusedMs = medianMs(5, [&] { (void)cipher->seal(blob, reused); });
    print(u"seal 50 MB into a reused buffer"_s, reusedMs,
        u" = "_s + QString::number(50.0 / (reusedMs / 1000.0), 'f', 0) + u" MB/s (target >= 500 MB/s)"_s);
    print(u"seal 50 MB into a fresh buffer"_s, medianMs(5, [&] { (void)cipher->seal(blob); }));
    // Every image and history write seals into a fresh buffer; sizes on both sides of the
    // allocator's 32 MiB line, where an over-sized buffer maps fresh pages on every call.
    for (const int mib : {8, 16, 24, 31}) {
        // For example, 31 MiB is 32,505,856 bytes, just under the 33,554,432 bytes of 32 MiB.
        const QByteArray plain(qsizetype(mib) * 1024 * 1024, 'x');
        print(u"seal %1 MiB into a fresh buffer"_s.arg(mib), medianMs(9, [&] { (void)cipher->seal(plain); }),
            u" (target < 15 ms)"_s);
    }
    return 0;
}
