/*
 * Exercises ClipboardStore, which keeps an encrypted history file and separate blob files under
 * one folder, sealed by an AESGCMCipher with a 32-byte key. init() gives each test a fresh
 * temporary root with the store's folder two levels below it, so the tests can see which folders
 * the store creates and with what permissions. The history file starts with a fixed header before
 * the sealed bytes. loadHistory sorts what it finds into empty, loaded, newerVersion, unreadable
 * or readFailed, each with a reason text. Further tests cover a full disk part-way through a save,
 * leftover temporary files, blob names that point outside the blob folder, and removing blobs no
 * longer referenced.
 */
#include "platform/linux/AESGCMCipher.hpp"
#include "platform/linux/ClipboardStore.hpp"
#include "platform/sim/SimPaths.hpp"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {
// Each store gets its own cipher object, but the same fill byte gives the same key, so a second
// store reads what the first wrote. A different fill gives a key that must fail.
std::shared_ptr<const BlobCipher> cipher(char fill = 'k')
{
    return std::make_shared<AESGCMCipher>(QByteArray(32, fill));
}

// Returns the permission bits, including setuid, setgid and sticky, or -1 when the path is
// missing. lstat reports on a symbolic link itself rather than its target.
int modeOf(const QString &path)
{
    struct stat info { };
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    return int(info.st_mode & 07777);
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failing QVERIFY here returns only from this helper, so the calling test carries on and the
// failure is still recorded.
void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Item ids are 1..count in the first uuid field, with text "texto i" and a fixed date. Two calls
// with the same count therefore give equal snapshots, which is what the tests compare loaded
// histories against.
ClipboardSnapshot snapshotWith(int count)
{
    ClipboardSnapshot snapshot;
    snapshot.savedAt = QDateTime::fromSecsSinceEpoch(1'740'830'400, Qt::UTC);
    for (int i = 0; i < count; ++i) {
        const ClipboardItem item = ClipboardItem::make(QUuid(uint(i + 1), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
            ClipboardContent::text(u"texto %1"_s.arg(i)), snapshot.savedAt, std::nullopt, std::nullopt, false,
            ClipboardOrigin::copy);
        snapshot.items.append(item);
    }
    return snapshot;
}

// Raises the file-size limit again when the test leaves.
struct FileSizeLimit {
    // The limits in force before, put back by the destructor.
    rlimit saved {};
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &saved);
        // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the
        // process.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved;
        // Only the soft limit is lowered and the hard limit is kept, so the destructor can raise
        // it back.
        limited.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &saved); }
};
} // namespace

class tst_ClipboardStore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void freshAccount();
    void everyFlippedHistoryByteIsUnreadable();
    void unreadableReasons_data();
    void unreadableReasons();
    void readFailureIsToldApart();
    void quarantineKeepsNewest();
    void interruptedSaveKeepsOldFile();
    void leftoverTemporaryFileIsHarmless();
    void temporaryFilesAreRemoved();
    void wipeFolderWithoutStore();
    void blobRoundTrip();
    void everyFlippedBlobByteIsRefused();
    void unsafeBlobNames();
    void sweepKeepsReferencedOnly();
    void wipe();

private:
    // A fresh temporary root for each test, made in init(). Replacing it removes the previous root
    // and everything in it.
    std::unique_ptr<QTemporaryDir> m_root;
    QString m_folder;
};

void tst_ClipboardStore::init()
{
    m_root = std::make_unique<QTemporaryDir>();
    QVERIFY(m_root->isValid());
    m_folder = m_root->path() + u"/Orvi/Clipboard"_s;
}

void tst_ClipboardStore::freshAccount()
{
    ClipboardStore store(m_folder, cipher());
    QVERIFY(!QFileInfo::exists(m_root->path() + u"/Orvi"_s)); // creation touches nothing
    QCOMPARE(store.loadHistory().kind, ClipboardStoreLoad::Kind::empty);
    const ClipboardSnapshot snapshot = snapshotWith(3);
    QVERIFY(store.saveHistory(snapshot));
    // The first save creates each missing folder down to the blob folder as owner-only, and the
    // history file is readable and writable only by its owner.
    QCOMPARE(modeOf(m_root->path() + u"/Orvi"_s), 0700);
    QCOMPARE(modeOf(m_folder), 0700);
    QCOMPARE(modeOf(m_folder + u"/blobs"_s), 0700);
    QCOMPARE(modeOf(m_folder + u"/history.enc"_s), 0600);
    QCOMPARE(modeOf(m_root->path()), 0700); // the folder that was there is left as it was

    const QByteArray onDisk = readAll(m_folder + u"/history.enc"_s);
    QVERIFY(onDisk.startsWith("ORV1\x01"));
    // The file is a fixed 33 bytes longer than the encoded snapshot, and none of the item text
    // appears in it.
    QCOMPARE(onDisk.size(), snapshot.encoded()->size() + 33);
    QVERIFY(!onDisk.contains("texto"));

    const ClipboardStoreLoad load = ClipboardStore(m_folder, cipher()).loadHistory();
    QCOMPARE(load.kind, ClipboardStoreLoad::Kind::loaded);
    QCOMPARE(load.snapshot, snapshot);
    QCOMPARE(ClipboardStore::defaultDirectory(SimPaths(u"/r"_s)), u"/r/data/orvi/Clipboard"_s);
}

void tst_ClipboardStore::everyFlippedHistoryByteIsUnreadable()
{
    ClipboardStore store(m_folder, cipher());
    QVERIFY(store.saveHistory(snapshotWith(2)));
    const QString path = m_folder + u"/history.enc"_s;
    const QByteArray original = readAll(path);
    // Each byte in turn has one bit flipped (0x20). Every altered file must be refused with a
    // reason that carries the vault prefix, whether the header check or the decryption catches it.
    for (qsizetype i = 0; i < original.size(); ++i) {
        QByteArray altered = original;
        altered[i] = char(altered[i] ^ 0x20);
        writeAll(path, altered);
        const ClipboardStoreLoad load = store.loadHistory();
        // The version byte then names a later vault format: such a file is left alone.
        const auto expected
            = i == 4 ? ClipboardStoreLoad::Kind::newerVersion : ClipboardStoreLoad::Kind::unreadable;
        QVERIFY2(load.kind == expected, qPrintable(u"byte %1"_s.arg(i)));
        QVERIFY(load.reason.startsWith(u"cofre: "_s));
    }
}

void tst_ClipboardStore::unreadableReasons_data()
{
    QTest::addColumn<QByteArray>("bytes"); // empty: see `sealed`
    QTest::addColumn<QByteArray>("sealed"); // plaintext to seal with the store's key
    QTest::addColumn<QString>("reason");
    QTest::addColumn<ClipboardStoreLoad::Kind>("kind");
    using K = ClipboardStoreLoad::Kind;
    // Rows that give bytes write them raw. Rows with empty bytes get a valid header plus the
    // sealed plaintext, so the cipher accepts them and the snapshot decoder's own error shows,
    // with the format prefix instead of the vault one.
    QTest::newRow("3 bytes") << QByteArray("ORV") << QByteArray() << u"cofre: arquivo curto demais"_s
                             << K::unreadable;
    QTest::newRow("bad magic") << QByteArray("XYZW\x01") + QByteArray(40, 'a') << QByteArray()
                               << u"cofre: cabeçalho inesperado"_s << K::unreadable;
    // A header version the store does not know counts as newerVersion, and so does a snapshot
    // whose own version field is higher.
    QTest::newRow("version 7") << QByteArray("ORV1\x07") + QByteArray(40, 'a') << QByteArray()
                               << u"cofre: versão 7 não suportada"_s << K::newerVersion;
    QTest::newRow("newer snapshot") << QByteArray() << QByteArray(R"({"version":3})")
                                    << u"formato: newerVersion(3)"_s << K::newerVersion;
    QTest::newRow("items missing") << QByteArray()
                                   << QByteArray(
                                          R"({"version":1,"savedAt":"2025-03-01T12:00:00Z","policy":{}})")
                                   << u"formato: corrupt"_s << K::unreadable;
}

void tst_ClipboardStore::unreadableReasons()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, sealed);
    QFETCH(QString, reason);
    QFETCH(ClipboardStoreLoad::Kind, kind);
    QVERIFY(QDir().mkpath(m_folder));
    // Empty bytes means the row's plaintext is sealed with the same key the store will use.
    if (bytes.isEmpty()) {
        const auto box = cipher()->seal(sealed);
        bytes = QByteArray("ORV1\x01") + *box;
    }
    writeAll(m_folder + u"/history.enc"_s, bytes);
    const ClipboardStoreLoad load = ClipboardStore(m_folder, cipher()).loadHistory();
    QCOMPARE(load.kind, kind);
    QCOMPARE(load.reason, reason);
}

void tst_ClipboardStore::readFailureIsToldApart()
{
    // A history that is there but cannot be read now (here: a folder in its place) is not corrupt.
    QVERIFY(QDir().mkpath(m_folder + u"/history.enc"_s));
    const ClipboardStoreLoad load = ClipboardStore(m_folder, cipher()).loadHistory();
    QCOMPARE(load.kind, ClipboardStoreLoad::Kind::readFailed);
    QCOMPARE(load.reason, u"leitura do arquivo falhou"_s);

    // Removing the folder that stood in the history's place lets a real save go through.
    ClipboardStore store(m_folder, cipher());
    QVERIFY(QDir(m_folder + u"/history.enc"_s).removeRecursively());
    QVERIFY(store.saveHistory(snapshotWith(1)));
    // Dropping the last byte keeps a valid header, but the sealed part no longer opens. This is
    // reported the same way as a wrong key, and a store with another key gets the same unreadable
    // kind.
    const auto truncated = readAll(m_folder + u"/history.enc"_s).chopped(1);
    writeAll(m_folder + u"/history.enc"_s, truncated);
    QCOMPARE(store.loadHistory().reason, u"cofre: não decifrou (chave diferente ou arquivo corrompido)"_s);
    QCOMPARE(ClipboardStore(m_folder, cipher('x')).loadHistory().kind, ClipboardStoreLoad::Kind::unreadable);
}

void tst_ClipboardStore::quarantineKeepsNewest()
{
    ClipboardStore store(m_folder, cipher());
    QVERIFY(QDir().mkpath(m_folder));
    // Quarantining renames the history to history.unreadable.enc over any earlier one, so only the
    // newest unreadable file is kept. Afterwards the store loads as empty.
    writeAll(m_folder + u"/history.enc"_s, "first");
    store.quarantineUnreadableHistory();
    writeAll(m_folder + u"/history.enc"_s, "second");
    store.quarantineUnreadableHistory();
    QCOMPARE(readAll(m_folder + u"/history.unreadable.enc"_s), QByteArray("second"));
    QVERIFY(!QFileInfo::exists(m_folder + u"/history.enc"_s));
    QCOMPARE(store.loadHistory().kind, ClipboardStoreLoad::Kind::empty);
    store.quarantineUnreadableHistory(); // nothing to move: no complaint
    QCOMPARE(readAll(m_folder + u"/history.unreadable.enc"_s), QByteArray("second"));
}

void tst_ClipboardStore::interruptedSaveKeepsOldFile()
{
    ClipboardStore store(m_folder, cipher());
    const ClipboardSnapshot old = snapshotWith(2);
    QVERIFY(store.saveHistory(old));
    const QByteArray before = readAll(m_folder + u"/history.enc"_s);
    {
        // The disk "fills up" half-way through the new file.
        const FileSizeLimit limit(4096);
        // Under a 4096-byte limit the 500-item history cannot be written in full. The save reports
        // failure, the old file stays byte for byte, and no temporary file is left behind, which
        // the listing of hidden files confirms.
        QVERIFY(!store.saveHistory(snapshotWith(500)));
    }
    QCOMPARE(readAll(m_folder + u"/history.enc"_s), before);
    QCOMPARE(store.loadHistory().snapshot, old);
    QCOMPARE(QDir(m_folder).entryList(QDir::Files | QDir::Hidden), QStringList {u"history.enc"_s});
}

void tst_ClipboardStore::leftoverTemporaryFileIsHarmless()
{
    ClipboardStore store(m_folder, cipher());
    QVERIFY(store.saveHistory(snapshotWith(1)));
    // A file named like a leftover from an interrupted save is not read as the history, and the
    // next save still replaces history.enc.
    writeAll(m_folder + u"/history.enc.tmp-AbC123"_s, "ORV1\x01half-written");
    QCOMPARE(store.loadHistory().snapshot, snapshotWith(1));
    QVERIFY(store.saveHistory(snapshotWith(4)));
    QCOMPARE(store.loadHistory().snapshot, snapshotWith(4));
}

void tst_ClipboardStore::temporaryFilesAreRemoved()
{
    ClipboardStore store(m_folder, cipher());
    QVERIFY(store.saveHistory(snapshotWith(1)));
    QVERIFY(store.writeBlob("png", u"0f3a.img"_s));
    writeAll(m_folder + u"/history.enc.tmp-AbC123"_s, "half");
    writeAll(m_folder + u"/blobs/0f3a.thumb.tmp-Zz9911"_s, "half");
    QVERIFY(QDir().mkpath(m_folder + u"/folder.tmp-keep"_s));
    QVERIFY(QFile::link(m_folder + u"/history.enc"_s, m_folder + u"/link.tmp-keep"_s));
    // Only regular files with the temporary suffix are removed: one beside the history and one
    // among the blobs, for a count of 2. The directory and the symbolic link with that suffix
    // stay.
    QCOMPARE(store.removeTemporaryFiles(), 2);
    QCOMPARE(QDir(m_folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Name),
        (QStringList {u"blobs"_s, u"folder.tmp-keep"_s, u"history.enc"_s, u"link.tmp-keep"_s}));
    QCOMPARE(store.listBlobNames(), QStringList {u"0f3a.img"_s});
    QCOMPARE(store.loadHistory().snapshot, snapshotWith(1));
}

void tst_ClipboardStore::wipeFolderWithoutStore()
{
    ClipboardStore store(m_folder, cipher());
    QVERIFY(store.saveHistory(snapshotWith(1)));
    // wipeFolder is static and needs no key. Wiping a folder that is already gone also reports
    // success.
    QVERIFY(ClipboardStore::wipeFolder(m_folder));
    QVERIFY(!QFileInfo::exists(m_folder));
    QVERIFY(ClipboardStore::wipeFolder(m_folder));
}

void tst_ClipboardStore::blobRoundTrip()
{
    ClipboardStore store(m_folder, cipher());
    const QByteArray png("\x89PNG\r\n\x1a\n fake image bytes");
    QVERIFY(!store.hasBlob(u"0f3a.img"_s));
    // hasBlob is false until the blob is written. A blob file has the same 33-byte overhead and
    // owner-only mode as the history, and reading a missing name or reading with another key both
    // give nullopt.
    QVERIFY(store.writeBlob(png, u"0f3a.img"_s));
    QVERIFY(store.hasBlob(u"0f3a.img"_s));
    QCOMPARE(store.readBlob(u"0f3a.img"_s), png);
    QCOMPARE(QFileInfo(m_folder + u"/blobs/0f3a.img"_s).size(), png.size() + 33);
    QCOMPARE(modeOf(m_folder + u"/blobs/0f3a.img"_s), 0600);
    QCOMPARE(store.readBlob(u"absent.img"_s), std::nullopt);
    QCOMPARE(ClipboardStore(m_folder, cipher('x')).readBlob(u"0f3a.img"_s), std::nullopt);
}

void tst_ClipboardStore::everyFlippedBlobByteIsRefused()
{
    ClipboardStore store(m_folder, cipher());
    QVERIFY(store.writeBlob("pixels", u"aa.thumb"_s));
    const QString path = m_folder + u"/blobs/aa.thumb"_s;
    const QByteArray original = readAll(path);
    // Flipping the lowest bit of any single byte must make readBlob fail, and so must a file cut
    // down to its first 20 bytes.
    for (qsizetype i = 0; i < original.size(); ++i) {
        QByteArray altered = original;
        altered[i] = char(altered[i] ^ 0x01);
        writeAll(path, altered);
        QVERIFY2(!store.readBlob(u"aa.thumb"_s), qPrintable(u"byte %1"_s.arg(i)));
    }
    writeAll(path, original.left(20));
    QVERIFY(!store.readBlob(u"aa.thumb"_s));
}

void tst_ClipboardStore::unsafeBlobNames()
{
    // For these names writeBlob still returns true, yet no file appears in the blob folder or
    // beside the history. Reading or checking a name that climbs out of the folder gives nothing.
    ClipboardStore store(m_folder, cipher());
    QVERIFY(store.saveHistory(snapshotWith(1)));
    QCOMPARE(store.readBlob(u"../history.enc"_s), std::nullopt);
    QVERIFY(!store.hasBlob(u"../history.enc"_s));
    QVERIFY(store.writeBlob("x", u"a/b.img"_s));
    QVERIFY(store.writeBlob("x", u"../escape.img"_s));
    QVERIFY(store.writeBlob("x", u".hidden"_s));
    QVERIFY(store.listBlobNames().isEmpty());
    QVERIFY(!QFileInfo::exists(m_folder + u"/escape.img"_s));
}

void tst_ClipboardStore::sweepKeepsReferencedOnly()
{
    ClipboardStore store(m_folder, cipher());
    QCOMPARE(store.sweepOrphans({}), 0); // no folder yet
    for (const QString &name : {u"a.img"_s, u"a.thumb"_s, u"b.img"_s, u"c.vthumb"_s})
        QVERIFY(store.writeBlob("x", name));
    writeAll(m_folder + u"/blobs/.DS_Store"_s, "x");
    writeAll(m_folder + u"/blobs/b.img.tmp-Zz9"_s, "half"); // left by an interrupted write
    QVERIFY(QDir().mkpath(m_folder + u"/blobs/folder"_s));
    // a.thumb and b.img are not referenced, so they go along with the leftover temporary, 3 in
    // all. The dot-named file and the subfolder are kept, and a referenced name with no file
    // changes nothing.
    QCOMPARE(store.sweepOrphans({u"a.img"_s, u"c.vthumb"_s, u"missing.img"_s}), 3);
    QStringList left = store.listBlobNames();
    left.sort();
    QCOMPARE(left, (QStringList {u".DS_Store"_s, u"a.img"_s, u"c.vthumb"_s, u"folder"_s}));
}

void tst_ClipboardStore::wipe()
{
    ClipboardStore store(m_folder, cipher());
    store.wipeEverything(); // nothing there: no complaint
    QVERIFY(store.saveHistory(snapshotWith(1)));
    QVERIFY(store.writeBlob("x", u"a.img"_s));
    // wipeEverything removes the store's own folder with its blobs but leaves the parent folder
    // that the first save created.
    store.wipeEverything();
    QVERIFY(!QFileInfo::exists(m_folder));
    QVERIFY(QFileInfo::exists(m_root->path() + u"/Orvi"_s));
}

QTEST_GUILESS_MAIN(tst_ClipboardStore)
#include "tst_ClipboardStore.moc"
