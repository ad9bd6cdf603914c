/*
 * Checks the lyrics disk cache against an in-memory record folder whose file times follow the sim
 * clock. Reads judge freshness against the time they are given and delete stale records. Records
 * that cannot be understood are renamed with a .corrupt suffix instead. Writes trim the folder,
 * oldest file first, when a new key would push it past the entry count or the byte total, and only
 * lowercase .json names take part in that trimming.
 */
#include "app/Lyrics/LyricsDiskCache.hpp"
#include "platform/sim/SimClock.hpp"
#include "platform/sim/SimRecordFolder.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {
using Kind = LyricsDiskEntry::Kind;
}

// The lyrics disk cache over an in-memory folder: freshness, damaged records and the limits.
class tst_LyricsDiskCache : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void writesAndReadsBack();
    void unusableRecords_data();
    void unusableRecords();
    void missingFileIsLeftAlone();
    void fullFolderLosesItsOldestOnANewKey();
    void replacingAKeyEvictsNothing();
    void bytesLimit();
    void onlyJsonFilesCount();
    void removeForgetsTheKey();

private:
    SimClock m_clock;
    std::unique_ptr<SimRecordFolder> m_folder;
    std::unique_ptr<LyricsDiskCache> m_cache;
    const QString m_key = u"a|song|200"_s;
    // The file name the cache derives from m_key; the tests inspect the folder through it.
    const QString m_name = LyricsCachePolicy::fileName(u"a|song|200"_s);
};

void tst_LyricsDiskCache::init()
{
    m_clock = SimClock();
    m_folder = std::make_unique<SimRecordFolder>(m_clock);
    // The cache holds the folder by reference, so the folder is built first.
    m_cache = std::make_unique<LyricsDiskCache>(*m_folder);
}

// A record 29 days old is still returned unchanged, and its file is kept.
void tst_LyricsDiskCache::writesAndReadsBack()
{
    const auto entry = LyricsDiskEntry::make(Kind::lyrics, u"[00:01.00]Oi"_s, u"Oi"_s, m_clock.now());
    m_cache->write(entry, m_key);
    QCOMPARE(m_folder->bytes(m_name), entry.encoded());
    m_clock.advance(29 * 86400);
    QCOMPARE(m_cache->read(m_key, m_clock.now()), std::optional(entry));
    QVERIFY(m_folder->contains(m_name));
}

// Records that are only too old, or of another version, are deleted outright; those with an
// unknown kind, no savedAt or broken JSON are set aside as name.corrupt with their bytes intact.
void tst_LyricsDiskCache::unusableRecords_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("left"); // the file name left behind, or empty
    const QString name = LyricsCachePolicy::fileName(u"a|song|200"_s);
    // savedAt 1 lies far in the past, so this record is stale.
    QTest::newRow("stale") << QByteArray(R"({"version":1,"kind":"notFound","savedAt":1})") << QString();
    QTest::newRow("version 2") << QByteArray(R"({"version":2,"kind":"notFound","savedAt":1767268800})")
                               << QString();
    QTest::newRow("unknown kind set aside")
        << QByteArray(R"({"version":1,"kind":"maybe","savedAt":1767268800})") << (name + u".corrupt"_s);
    QTest::newRow("no savedAt set aside")
        << QByteArray(R"({"version":1,"kind":"notFound"})") << (name + u".corrupt"_s);
    QTest::newRow("not JSON set aside") << QByteArray("{\"vers") << (name + u".corrupt"_s);
}

void tst_LyricsDiskCache::unusableRecords()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, left);
    m_folder->plant(m_name, bytes, m_clock.now());
    QCOMPARE(m_cache->read(m_key, m_clock.now()), std::nullopt);
    QVERIFY(!m_folder->contains(m_name));
    QCOMPARE(m_folder->fileCount(), left.isEmpty() ? 0 : 1);
    if (!left.isEmpty())
        QCOMPARE(m_folder->bytes(left), bytes);
}

void tst_LyricsDiskCache::missingFileIsLeftAlone()
{
    QCOMPARE(m_cache->read(m_key, m_clock.now()), std::nullopt);
    QCOMPARE(m_folder->fileCount(), 0);
}

// Five hundred files, named with 16-digit zero padding and aged so that file 0 is the oldest, fill
// the folder; a new key then evicts exactly file 0 and keeps the count at 500.
void tst_LyricsDiskCache::fullFolderLosesItsOldestOnANewKey()
{
    for (int i = 0; i < 500; ++i)
        m_folder->plant(u"%1.json"_s.arg(i, 16, 10, QChar(u'0')), "{}", m_clock.now().addSecs(-1000 + i));
    m_cache->write(LyricsDiskEntry::make(Kind::notFound, std::nullopt, std::nullopt, m_clock.now()), m_key);
    QCOMPARE(m_folder->fileCount(), 500);
    QVERIFY(!m_folder->contains(u"0000000000000000.json"_s));
    QVERIFY(m_folder->contains(u"0000000000000001.json"_s));
    QVERIFY(m_folder->contains(m_name));
}

// 499 files plus the new key make 500; rewriting that key replaces its own file and is not counted
// as a new entry, so even the oldest file stays.
void tst_LyricsDiskCache::replacingAKeyEvictsNothing()
{
    for (int i = 0; i < 499; ++i)
        m_folder->plant(u"%1.json"_s.arg(i, 16, 10, QChar(u'0')), "{}", m_clock.now().addSecs(-1000 + i));
    m_cache->write(LyricsDiskEntry::make(Kind::notFound, std::nullopt, std::nullopt, m_clock.now()), m_key);
    m_cache->write(
        LyricsDiskEntry::make(Kind::instrumental, std::nullopt, std::nullopt, m_clock.now()), m_key);
    QCOMPARE(m_folder->fileCount(), 500);
    QVERIFY(m_folder->contains(u"0000000000000000.json"_s));
}

// Three 2 MiB files plus the new record exceed the byte limit, while two plus the record do not,
// so only the oldest file, a.json, goes.
void tst_LyricsDiskCache::bytesLimit()
{
    const QByteArray twoMiB(2 * 1024 * 1024, 'x');
    m_folder->plant(u"a.json"_s, twoMiB, m_clock.now().addSecs(-30));
    m_folder->plant(u"b.json"_s, twoMiB, m_clock.now().addSecs(-20));
    m_folder->plant(u"c.json"_s, twoMiB, m_clock.now().addSecs(-10));
    m_cache->write(LyricsDiskEntry::make(Kind::notFound, std::nullopt, std::nullopt, m_clock.now()), m_key);
    QVERIFY(!m_folder->contains(u"a.json"_s));
    QVERIFY(m_folder->contains(u"b.json"_s));
    QVERIFY(m_folder->contains(u"c.json"_s));
    QVERIFY(m_folder->contains(m_name));
}

// A text file and an upper-case .JSON file, both old and large, are ignored even when both limits
// are zero.
void tst_LyricsDiskCache::onlyJsonFilesCount()
{
    const QDateTime old = m_clock.now().addDays(-400);
    m_folder->plant(u"notes.txt"_s, QByteArray(6 * 1024 * 1024, 'x'), old);
    m_folder->plant(u"UPPER.JSON"_s, QByteArray(6 * 1024 * 1024, 'x'), old);
    m_cache->evictIfNeeded(LyricsCachePolicy::maxBytes, LyricsCachePolicy::maxEntries);
    QCOMPARE(m_folder->fileCount(), 2);
    m_cache->evictIfNeeded(0, 0);
    QCOMPARE(m_folder->fileCount(), 2);
}

void tst_LyricsDiskCache::removeForgetsTheKey()
{
    m_cache->write(LyricsDiskEntry::make(Kind::notFound, std::nullopt, std::nullopt, m_clock.now()), m_key);
    m_cache->remove(m_key);
    QCOMPARE(m_cache->read(m_key, m_clock.now()), std::nullopt);
    QCOMPARE(m_folder->fileCount(), 0);
}

QTEST_GUILESS_MAIN(tst_LyricsDiskCache)
#include "tst_LyricsDiskCache.moc"
