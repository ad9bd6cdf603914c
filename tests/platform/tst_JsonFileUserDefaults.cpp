/*
 * Tests JsonFileUserDefaults, a key-value store kept in one JSON file, under a simulated clock and
 * main queue, so a write happens only when a test runs the queue, calls flush or destroys the
 * store. Each test builds a Fixture that records every reported problem and counts the writes that
 * pass through the store's real file writer. Some tests swap in a failing reader or writer. The
 * cases cover each value kind surviving a reload, file and folder modes, several changes becoming
 * one write, never overwriting unreadable or oversized files, setting corrupt files aside under a
 * timestamped name, symlinks and byte order marks.
 */
#include "core/Shell/ShellPreferencesStore.hpp"
#include "platform/linux/JsonFileUserDefaults.hpp"
#include "platform/sim/SimClock.hpp"
#include "platform/sim/SimMainQueue.hpp"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <sys/stat.h>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {
// Returns the permission bits (the low nine bits of st_mode) of path, or -1 when stat fails, so a
// missing file never matches an expected mode such as 0600.
int modeOf(const QString &path)
{
    struct stat st { };
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}

// A missing or unopenable file gives the marker bytes "<missing>" rather than an empty array, so
// it can never compare equal to expected empty or short content.
QByteArray contentsOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// QVERIFY in a void helper only returns from the helper on failure, while the test goes on.
// Truncate makes the file hold exactly bytes.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Bytes this process has read through read(2) and its kin so far.
qint64 bytesReadByProcess()
{
    // Linux only: rchar in /proc/self/io counts every byte the process asked to read, cached or
    // not, so it bounds how much the store pulled from a file. Gives -1 when the file or the line
    // is absent.
    QFile io(u"/proc/self/io"_s);
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : io.readAll().split('\n')) {
        // "rchar:" is six characters long, hence mid(6).
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    }
    return -1;
}

// Per-test state. The simulated clock drives the queue and the timestamps in set-aside names,
// problems collects everything the store reports, and writes counts calls to the writer. writes is
// atomic because, as writeFailureIsReported's comment implies, the writer may run off the main
// thread.
struct Fixture {
    SimClock clock;
    SimMainQueue queue {clock};
    QList<SettingsFileProblem> problems;
    std::atomic<int> writes = 0;

    JsonFileUserDefaults::ProblemSink sink()
    {
        // Captures this, so the sink must not outlive the Fixture. Every test declares the Fixture
        // before the store, so the store is destroyed first.
        return [this](const SettingsFileProblem &p) { problems << p; };
    }
    // The file's own writer, counted.
    JsonFileUserDefaults::Writer countingWriter()
    {
        // Each call is counted before the real writer runs, so failed writes would count too.
        return [this](const QString &path, const QByteArray &bytes) {
            ++writes;
            return JsonFileUserDefaults::writeFile(path, bytes);
        };
    }
    // An empty Reader is passed on unchanged. The tests that pass none, such as the reload test,
    // show the file is then read normally.
    std::unique_ptr<JsonFileUserDefaults> open(const QString &path, JsonFileUserDefaults::Reader read = {})
    {
        return std::make_unique<JsonFileUserDefaults>(path, queue, clock, sink(), read, countingWriter());
    }
};
} // namespace

class tst_JsonFileUserDefaults : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyKindSurvivesAReload();
    void fileIsPrivateAndReplacedWhole();
    void changesInOneTurnAreOneWrite();
    void quitWritesWhatIsWaiting();
    void unreadableFileIsNeverOverwritten();
    void laterReadKeepsTheFileUnderThisRunsChanges();
    void tooLargeFileIsLeftUntouchedAndNeverReadWhole();
    void corruptFileIsSetAsideUnderItsDate_data();
    void corruptFileIsSetAsideUnderItsDate();
    void newestThreeCorruptCopiesAreKept();
    void existingFolderKeepsItsMode();
    void linkedFileIsWrittenThroughToItsTarget();
    void writeFailureIsReported();
    void removeForgetsTheKey();
    void byteOrderMarksInTextsAreKept_data();
    void byteOrderMarksInTextsAreKept();

private:
    // One temporary folder for the whole test object, with a subfolder per test. The corrupt-file
    // tests make their own QTemporaryDir so that entryList sees only their files.
    QTemporaryDir m_dir;
};

void tst_JsonFileUserDefaults::everyKindSurvivesAReload()
{
    Fixture f;
    const QString path = m_dir.filePath(u"kinds/defaults.json"_s);
    const QVariantMap nested {{u"a"_s, true}, {u"b"_s, u"x"_s}};
    // Five bytes, including a NUL and 0xff. The explicit length keeps the bytes after the NUL,
    // checking that raw data survives being stored in JSON text.
    const QByteArray bytes("\x00\x01\xff{\"", 5);
    {
        auto d = f.open(path);
        d->setBool(u"bool"_s, true);
        d->setInteger(u"int"_s, -42);
        // Beyond 32 bits but still exactly representable as a double.
        d->setInteger(u"big"_s, qint64(1) << 52);
        d->setDouble(u"double"_s, 0.1);
        d->setString(u"text"_s, u"ação 1,5"_s);
        d->setStringArray(u"list"_s, {u"um"_s, u"dois"_s});
        d->setDictionary(u"dict"_s, nested);
        d->setData(u"data"_s, bytes);
        // Runs the queued write. Leaving the scope then destroys the first store before the second
        // one reads the file.
        f.queue.runPending();
    }
    auto d = f.open(path);
    QCOMPARE(d->value(u"bool"_s), QVariant(true));
    QCOMPARE(d->integerValue(u"int"_s), -42);
    QCOMPARE(d->integerValue(u"big"_s), qint64(1) << 52);
    QCOMPARE(d->doubleValue(u"double"_s), 0.1);
    QCOMPARE(d->string(u"text"_s), u"ação 1,5"_s);
    QCOMPARE(d->stringArray(u"list"_s), QStringList({u"um"_s, u"dois"_s}));
    QCOMPARE(d->dictionary(u"dict"_s), nested);
    QCOMPARE(d->data(u"data"_s), bytes);
    // Neither open reported a problem.
    QCOMPARE(f.problems, QList<SettingsFileProblem> {});
}

void tst_JsonFileUserDefaults::fileIsPrivateAndReplacedWhole()
{
    Fixture f;
    const QString path = m_dir.filePath(u"private/defaults.json"_s);
    auto d = f.open(path);
    d->setString(u"k"_s, u"first"_s);
    // flush writes at once without running the queue, so the two flushes give exactly two writes.
    d->flush();
    d->setString(u"k"_s, u"second"_s);
    d->flush();

    QCOMPARE(f.writes.load(), 2);
    QCOMPARE(modeOf(path), 0600);
    // A folder the store creates gets 0700. existingFolderKeepsItsMode checks that a folder that
    // already exists keeps its own mode.
    QCOMPARE(modeOf(QFileInfo(path).absolutePath()), 0700);
    // No temporary file is left beside it.
    QCOMPARE(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files), QStringList {u"defaults.json"_s});
    // The file holds only the second value, read back through the store's own decoder.
    QCOMPARE(JsonFileUserDefaults::decode(contentsOf(path))->value(u"k"_s), QVariant(u"second"_s));
}

void tst_JsonFileUserDefaults::changesInOneTurnAreOneWrite()
{
    Fixture f;
    const QString path = m_dir.filePath(u"coalesced/defaults.json"_s);
    auto d = f.open(path);
    // ShellPreferencesStore writes several keys through d in one save call.
    ShellPreferencesStore store(*d);
    ShellPreferences prefs;
    prefs.panelWidth = 700;
    store.save(prefs);
    // Nothing is written while the caller's turn runs.
    QCOMPARE(f.writes.load(), 0);
    // Once the queue has run, a flush adds no second write: all the keys from one turn land in a
    // single write.
    f.queue.runPending();
    d->flush();
    QCOMPARE(f.writes.load(), 1);
    const QVariantMap written = *JsonFileUserDefaults::decode(contentsOf(path));
    QCOMPARE(written.value(u"orvi.shell.panelWidth"_s).toInt(), 700);
    // Fields the test never set are written too, so the whole preferences struct is saved.
    QVERIFY(written.contains(u"orvi.shell.onboardingDone"_s));

    prefs.panelWidth = 720;
    store.save(prefs);
    f.queue.runPending();
    d->flush();
    // A save in a later turn is a separate, second write.
    QCOMPARE(f.writes.load(), 2);
}

void tst_JsonFileUserDefaults::quitWritesWhatIsWaiting()
{
    Fixture f;
    const QString path = m_dir.filePath(u"quit/defaults.json"_s);
    auto d = f.open(path);
    d->setInteger(u"a"_s, 7);
    // Destroying the store writes the pending change even though the queue never ran.
    d.reset();
    QCOMPARE(f.writes.load(), 1);
    QCOMPARE(f.open(path)->integerValue(u"a"_s), 7);
}

void tst_JsonFileUserDefaults::unreadableFileIsNeverOverwritten()
{
    Fixture f;
    const QString path = m_dir.filePath(u"unreadable.json"_s);
    const QByteArray original = "{\"orvi.shell.panelWidth\": 640}";
    writeBytes(path, original);
    // Reports the file as unreadable even though it exists with content.
    const auto failing = [](const QString &) -> JsonFileUserDefaults::ReadResult {
        return std::unexpected(SettingsFileProblem::unreadable(u"Permission denied"_s));
    };
    auto d = f.open(path, failing);
    QCOMPARE(f.problems, (QList {SettingsFileProblem::unreadable(u"Permission denied"_s)}));
    // A failed read leaves the store empty instead of failing the open.
    QVERIFY(d->keys().isEmpty());

    // What the launch migration does: it runs on the defaults in memory only.
    d->setBool(u"orvi.module.migratedV01"_s, true);
    f.queue.runPending();
    QVERIFY(d->boolValue(u"orvi.module.migratedV01"_s));
    d.reset();
    // No write at all, even at destruction, so the file's bytes are untouched.
    QCOMPARE(f.writes.load(), 0);
    QCOMPARE(contentsOf(path), original);
    // Reported once, not at every attempt to write.
    QCOMPARE(f.problems.size(), 1);
}

void tst_JsonFileUserDefaults::laterReadKeepsTheFileUnderThisRunsChanges()
{
    Fixture f;
    const QString path = m_dir.filePath(u"later.json"_s);
    writeBytes(path, "{\"a\": 1, \"b\": 2, \"c\": 3}");
    bool readable = false;
    // The open sees an unreadable file. Flipping readable lets a later read succeed.
    const auto reader = [&readable](const QString &p) -> JsonFileUserDefaults::ReadResult {
        if (!readable)
            return std::unexpected(SettingsFileProblem::unreadable(u"Input/output error"_s));
        return JsonFileUserDefaults::readFile(p);
    };
    auto d = f.open(path, reader);
    d->setInteger(u"b"_s, 20);
    d->remove(u"c"_s);
    f.queue.runPending();
    // While the file is unreadable, changes stay in memory and nothing is written.
    QCOMPARE(f.writes.load(), 0);

    readable = true;
    // This change leads to a write, and by then the file reads. The written file is the disk's
    // values with this run's changes laid over them: {a:1,b:2,c:3} with b=20, c removed and d=4
    // gives {a:1,b:20,d:4}.
    d->setInteger(u"d"_s, 4);
    f.queue.runPending();
    d->flush();
    QCOMPARE(f.writes.load(), 1);
    const QVariantMap expected {{u"a"_s, 1}, {u"b"_s, 20}, {u"d"_s, 4}};
    QCOMPARE(*JsonFileUserDefaults::decode(contentsOf(path)), expected);
    // a, never set in this run, is now visible in memory too.
    QCOMPARE(d->integerValue(u"a"_s), 1);
}

void tst_JsonFileUserDefaults::tooLargeFileIsLeftUntouchedAndNeverReadWhole()
{
    Fixture f;
    const QString path = m_dir.filePath(u"large/defaults.json"_s);
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    // Sized so that the store reports it as too large, and the read check below compares against
    // maxFileSize.
    constexpr qint64 size = 50 * 1024 * 1024;
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("{\"k\": \"");
        // resize extends the file with zero bytes past the opening text, giving a large file whose
        // start still looks like JSON.
        QVERIFY(file.resize(size));
    }
    const qint64 readBefore = bytesReadByProcess();
    QVERIFY(readBefore >= 0);
    auto d = f.open(path);
    // The open must read fewer bytes than maxFileSize, so the store judges the size without
    // reading the file whole. rchar counts the whole process, so any other reads between the two
    // samples count against the limit too.
    QVERIFY2(bytesReadByProcess() - readBefore < JsonFileUserDefaults::maxFileSize,
        qPrintable(QString::number(bytesReadByProcess() - readBefore)));
    QCOMPARE(f.problems, (QList {SettingsFileProblem::tooLarge(size)}));

    d->setString(u"k"_s, u"v"_s);
    d.reset();
    // No write: the file keeps its size and its first bytes, and no temporary or set-aside file
    // appears beside it.
    QCOMPARE(f.writes.load(), 0);
    QCOMPARE(QFileInfo(path).size(), size);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.read(7), QByteArray("{\"k\": \""));
    QCOMPARE(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files), QStringList {u"defaults.json"_s});
}

void tst_JsonFileUserDefaults::corruptFileIsSetAsideUnderItsDate_data()
{
    // Three kinds of corruption: JSON cut off mid-object, valid JSON that is not an object, and
    // bytes that are not text.
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("truncated") << QByteArray("{\"orvi.shell.panelWidth\": 5");
    QTest::newRow("not an object") << QByteArray("[1,2,3]");
    QTest::newRow("binary") << QByteArray("\x00\xff\xfe", 3);
}

void tst_JsonFileUserDefaults::corruptFileIsSetAsideUnderItsDate()
{
    QFETCH(QByteArray, content);
    Fixture f;
    // A fixed clock makes the set-aside name predictable.
    f.clock.setNow(QDateTime(QDate(2026, 3, 14), QTime(9, 26, 53), Qt::UTC));
    // A fresh folder per row, so set-aside files from earlier rows are not in it.
    QTemporaryDir dir;
    const QString path = dir.filePath(u"defaults.json"_s);
    writeBytes(path, content);

    auto d = f.open(path);
    QVERIFY(d->keys().isEmpty());
    // The set-aside name is the file name plus ".corrupt-" and the clock's UTC time in compact ISO
    // form ending in Z.
    const QString aside = u"defaults.json.corrupt-2026-03-14T092653Z"_s;
    QCOMPARE(f.problems, (QList {SettingsFileProblem::corrupt(aside)}));
    QCOMPARE(contentsOf(dir.filePath(aside)), content);

    d->setBool(u"orvi.shell.tolpaEnabled"_s, false);
    d.reset();
    // After the corrupt file is set aside, a new file is written at the original path and reloads
    // cleanly.
    QCOMPARE(f.open(path)->value(u"orvi.shell.tolpaEnabled"_s), QVariant(false));
}

void tst_JsonFileUserDefaults::newestThreeCorruptCopiesAreKept()
{
    Fixture f;
    QTemporaryDir dir;
    const QString path = dir.filePath(u"defaults.json"_s);
    f.clock.setNow(QDateTime(QDate(2026, 5, 1), QTime(8, 0), Qt::UTC));
    // The second comes within the same second as the first; then a day passes between each.
    const QList<double> waits {0, 0, 86400, 86400};
    for (int i = 0; i < waits.size(); ++i) {
        f.clock.advance(waits[i]);
        writeBytes(path, "{broken " + QByteArray::number(i));
        // The store is discarded at once. Only the setting aside that the open does matters, and
        // each loop writes fresh broken content at the path.
        f.open(path);
    }
    QCOMPARE(f.problems.size(), 4);
    const QStringList kept = QDir(dir.path()).entryList(QDir::Files, QDir::Name);
    QCOMPARE(kept,
        QStringList({u"defaults.json.corrupt-2026-05-01T080000Z-2"_s,
            u"defaults.json.corrupt-2026-05-02T080000Z"_s, u"defaults.json.corrupt-2026-05-03T080000Z"_s}));
    // kept[0] holds the second write's content and kept[2] the last one's.
    QCOMPARE(contentsOf(dir.filePath(kept[0])), QByteArray("{broken 1"));
    QCOMPARE(contentsOf(dir.filePath(kept[2])), QByteArray("{broken 3"));
}

void tst_JsonFileUserDefaults::existingFolderKeepsItsMode()
{
    Fixture f;
    const QString folder = m_dir.filePath(u"shared-config"_s);
    QVERIFY(QDir().mkpath(folder));
    // A mode other than the 0700 the store gives the folders it creates.
    QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0755) == 0);
    auto d = f.open(folder + u"/defaults.json"_s);
    d->setBool(u"k"_s, true);
    d->flush();
    QCOMPARE(modeOf(folder), 0755);
    QCOMPARE(modeOf(folder + u"/defaults.json"_s), 0600);
}

void tst_JsonFileUserDefaults::linkedFileIsWrittenThroughToItsTarget()
{
    Fixture f;
    const QString target = m_dir.filePath(u"dotfiles/orvi.json"_s);
    QVERIFY(QDir().mkpath(QFileInfo(target).absolutePath()));
    writeBytes(target, "{\"a\": 1}");
    const QString link = m_dir.filePath(u"linked/defaults.json"_s);
    QVERIFY(QDir().mkpath(QFileInfo(link).absolutePath()));
    // The target lives in another folder, and the store is opened through the link.
    QVERIFY(QFile::link(target, link));

    auto d = f.open(link);
    QCOMPARE(d->integerValue(u"a"_s), 1);
    d->setInteger(u"b"_s, 2);
    d->flush();

    // The path is still a link to the same target, and the target holds the merged values with no
    // temporary file beside it.
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(QFileInfo(link).symLinkTarget(), target);
    const QVariantMap expected {{u"a"_s, 1}, {u"b"_s, 2}};
    QCOMPARE(*JsonFileUserDefaults::decode(contentsOf(target)), expected);
    QCOMPARE(QDir(QFileInfo(target).absolutePath()).entryList(QDir::Files), QStringList {u"orvi.json"_s});
}

void tst_JsonFileUserDefaults::writeFailureIsReported()
{
    Fixture f;
    // A writer that always fails, as a rename on a full disk would. The empty Reader keeps normal
    // reading.
    JsonFileUserDefaults d(m_dir.filePath(u"failing/defaults.json"_s), f.queue, f.clock, f.sink(), {},
        [](const QString &, const QByteArray &) -> std::expected<void, QString> {
            return std::unexpected(u"rename: No space left on device"_s);
        });
    d.setBool(u"k"_s, true);
    f.queue.runPending();
    // The failure comes back to the main thread by itself.
    QTRY_COMPARE(
        f.problems, (QList {SettingsFileProblem::writeFailed(u"rename: No space left on device"_s)}));
    // The value stays in memory after the failed write.
    QVERIFY(d.boolValue(u"k"_s));
}

void tst_JsonFileUserDefaults::byteOrderMarksInTextsAreKept_data()
{
    // What the file holds before Orvi reads it; empty when Orvi writes it first.
    QTest::addColumn<QByteArray>("stored");
    // With an empty row, the store writes the file itself before the reload.
    QTest::newRow("written by Orvi") << QByteArray();
    // The raw row has a byte order mark before the JSON object and marks inside the key and the
    // strings.
    QTest::newRow("stored raw") << QByteArray("\xef\xbb\xbf{\"\xef\xbb\xbf"
                                              "chave\": \"\xef\xbb\xbfvalor\", "
                                              "\"lista\": [\"\xef\xbb\xbfum\", \"a\xef\xbb\xbf\"]}");
}

void tst_JsonFileUserDefaults::byteOrderMarksInTextsAreKept()
{
    QFETCH(QByteArray, stored);
    Fixture f;
    const QString path = m_dir.filePath(u"bom/defaults.json"_s);
    // The key starts with U+FEFF. Looking up the key without it must find nothing, proving the
    // mark is kept as part of the key.
    const QString key = u"\uFEFFchave"_s;
    const QStringList list {u"\uFEFFum"_s, u"a\uFEFF"_s};
    if (stored.isEmpty()) {
        auto d = f.open(path);
        d->setString(key, u"\uFEFFvalor"_s);
        d->setStringArray(u"lista"_s, list);
        f.queue.runPending();
    } else {
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        writeBytes(path, stored);
    }
    auto d = f.open(path);
    QCOMPARE(d->string(key), u"\uFEFFvalor"_s);
    QCOMPARE(d->string(u"chave"_s), std::optional<QString>());
    QCOMPARE(d->stringArray(u"lista"_s), list);
    // The mark before the object is accepted without a problem report.
    QCOMPARE(f.problems, QList<SettingsFileProblem> {});
}

void tst_JsonFileUserDefaults::removeForgetsTheKey()
{
    Fixture f;
    const QString path = m_dir.filePath(u"remove/defaults.json"_s);
    auto d = f.open(path);
    d->setInteger(u"a"_s, 1);
    d->setInteger(u"b"_s, 2);
    d->remove(u"a"_s);
    // Setting an invalid QVariant forgets the key just as remove does.
    d->setValue(u"b"_s, QVariant());
    // Destroying the store writes the pending state, and the reload shows neither key was written.
    d.reset();
    auto reloaded = f.open(path);
    QVERIFY(!reloaded->contains(u"a"_s));
    QVERIFY(!reloaded->contains(u"b"_s));
}

// A Qt test main with no GUI. The moc include is needed because the class with Q_OBJECT is
// declared in this .cpp.
QTEST_GUILESS_MAIN(tst_JsonFileUserDefaults)
#include "tst_JsonFileUserDefaults.moc"
