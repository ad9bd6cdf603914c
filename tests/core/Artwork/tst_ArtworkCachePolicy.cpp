/*
 * Tests the artwork disk cache's eviction rule and the Portuguese status texts for artwork.
 * namesToEvict takes entries (name, size in bytes, modification time) plus a file cap and a byte
 * cap, and returns the names to delete. The rows show that entries are ranked newest first and
 * kept while they fit, with undated entries ranked oldest and ties broken by name. They also show
 * that one oversized file is dropped while older, smaller ones stay. ArtworkStatus::description
 * maps each status kind, with its byte count, HTTP code or reason, to a line of text.
 */
#include "core/Artwork/ArtworkCachePolicy.hpp"
#include "core/Artwork/ArtworkStatus.hpp"

#include <QTest>
#include <QTimeZone>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {

// Fixed reference time; entries are dated minutes before it, so the ranking does not depend on the
// clock.
const QDateTime base = QDateTime(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC);

// Makes an entry modified minutesAgo minutes before base; a larger number means an older file.
ArtworkCacheEntry entry(const QString &name, qint64 bytes, int minutesAgo)
{
    return {name, bytes, base.addSecs(-60 * minutesAgo)};
}

} // namespace

class tst_ArtworkCachePolicy : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void namesToEvict_data();
    void namesToEvict();
    void fortyOneFilesEvictTheOldest();
    void description_data();
    void description();
};

void tst_ArtworkCachePolicy::namesToEvict_data()
{
    QTest::addColumn<QList<ArtworkCacheEntry>>("entries");
    QTest::addColumn<int>("maxFiles");
    QTest::addColumn<qint64>("maxBytes");
    QTest::addColumn<QStringList>("evicted");
    // mb is 1024 × 1024 bytes, so the usual byte cap in these rows, 12 * mb, is 12,582,912 bytes.
    const qint64 mb = 1024 * 1024;
    QTest::newRow("empty") << QList<ArtworkCacheEntry>() << 40 << 12 * mb << QStringList();
    // A file cap of zero evicts every entry, listed newest first (a at 1 minute, then b at 2).
    QTest::newRow("no files allowed")
        << QList {entry(u"a"_s, 1, 1), entry(u"b"_s, 1, 2)} << 0 << 12 * mb << QStringList {u"a"_s, u"b"_s};
    // new (10 MiB) fits. big would bring the total to 15 MiB, so it is evicted. old (100 KiB)
    // still fits at about 10.1 MiB, so eviction does not stop at the first file that overflows.
    QTest::newRow("big file skipped, older small kept")
        << QList {entry(u"new"_s, 10 * mb, 1), entry(u"big"_s, 5 * mb, 2), entry(u"old"_s, 100 * 1024, 3)}
        << 40 << 12 * mb << QStringList {u"big"_s};
    // A newest file larger than the cap on its own is evicted, and the older file after it is
    // still kept.
    QTest::newRow("alone over the byte limit")
        << QList {entry(u"huge"_s, 13 * mb, 1), entry(u"small"_s, 10, 2)} << 40 << 12 * mb
        << QStringList {u"huge"_s};
    // Both files have the same date and there is room for one: a ranks first by name and stays, b
    // is evicted.
    QTest::newRow("equal dates by name")
        << QList {entry(u"b"_s, 1, 5), entry(u"a"_s, 1, 5)} << 1 << 12 * mb << QStringList {u"b"_s};
    // An entry with an invalid date ranks older than any dated one, so it goes before a file 9000
    // minutes old.
    QTest::newRow("unreadable date goes first")
        << QList {ArtworkCacheEntry {u"nodate"_s, 1, QDateTime()}, entry(u"old"_s, 1, 9000)} << 1 << 12 * mb
        << QStringList {u"nodate"_s};
    // Two 6 MiB files total exactly the 12 MiB cap; the cap is inclusive, so nothing is evicted.
    QTest::newRow("exactly the byte limit")
        << QList {entry(u"a"_s, 6 * mb, 1), entry(u"b"_s, 6 * mb, 2)} << 40 << 12 * mb << QStringList();
}

void tst_ArtworkCachePolicy::namesToEvict()
{
    QFETCH(QList<ArtworkCacheEntry>, entries);
    QFETCH(int, maxFiles);
    QFETCH(qint64, maxBytes);
    QFETCH(QStringList, evicted);
    QCOMPARE(ArtworkCachePolicy::namesToEvict(entries, maxFiles, maxBytes), evicted);
}

void tst_ArtworkCachePolicy::fortyOneFilesEvictTheOldest()
{
    QList<ArtworkCacheEntry> entries;
    // Builds 41 files of 1000 bytes each, f0 newest through f40 oldest. With the policy's own
    // constants only f40 may go, so those constants must allow 40 such files but not 41.
    for (int i = 0; i < 41; ++i)
        entries.append(entry(u"f%1.img"_s.arg(i), 1000, i));
    QCOMPARE(ArtworkCachePolicy::namesToEvict(
                 entries, ArtworkCachePolicy::maxFiles, ArtworkCachePolicy::maxTotalBytes),
        QStringList {u"f40.img"_s});
}

void tst_ArtworkCachePolicy::description_data()
{
    QTest::addColumn<ArtworkStatus>("status");
    QTest::addColumn<QString>("text");
    // Byte counts and the HTTP code are printed as given.
    QTest::newRow("disk") << ArtworkStatus::diskHit(1234567) << u"ok (cache em disco, 1234567 bytes)"_s;
    QTest::newRow("downloaded") << ArtworkStatus::downloaded(2048, 200)
                                << u"ok (baixada, HTTP 200, 2048 bytes)"_s;
    QTest::newRow("local") << ArtworkStatus::localData(12) << u"ok (dados locais do player, 12 bytes)"_s;
    // unavailable and failed print their reason after a fixed prefix.
    QTest::newRow("unavailable") << ArtworkStatus::unavailable(u"este player não informa capa"_s)
                                 << u"indisponível: este player não informa capa"_s;
    QTest::newRow("failed") << ArtworkStatus::failed(u"HTTP 404"_s) << u"falhou: HTTP 404"_s;
    // A default-constructed status reads "inativa".
    QTest::newRow("idle") << ArtworkStatus() << u"inativa"_s;
    QTest::newRow("no track") << ArtworkStatus::of(ArtworkStatus::Kind::noTrack) << u"sem faixa"_s;
    QTest::newRow("waiting") << ArtworkStatus::of(ArtworkStatus::Kind::waitingForURL)
                             << u"sem URL de capa (ainda)"_s;
    QTest::newRow("opted out") << ArtworkStatus::of(ArtworkStatus::Kind::optedOut)
                               << u"download desligado nos Ajustes"_s;
    // The blocked text names HTTPS and the image domains that a link must be on.
    QTest::newRow("blocked")
        << ArtworkStatus::of(ArtworkStatus::Kind::blockedURL)
        << u"URL recusada: só HTTPS nos domínios de imagem i.scdn.co, mosaic.scdn.co, mzstatic.com"_s;
    QTest::newRow("loading") << ArtworkStatus::of(ArtworkStatus::Kind::loading) << u"baixando"_s;
    QTest::newRow("memory") << ArtworkStatus::of(ArtworkStatus::Kind::memoryHit)
                            << u"ok (cache em memória)"_s;
}

void tst_ArtworkCachePolicy::description()
{
    QFETCH(ArtworkStatus, status);
    QFETCH(QString, text);
    QCOMPARE(status.description(), text);
}

// The GUI-less main only needs a core application; nothing is drawn.
QTEST_GUILESS_MAIN(tst_ArtworkCachePolicy)
#include "tst_ArtworkCachePolicy.moc"
