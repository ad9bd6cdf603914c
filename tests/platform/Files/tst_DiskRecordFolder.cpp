/*
 * Checks the record folder against a real temporary folder: how it creates folders and sets their
 * modes, whole-file replacement, the read size cap, and refusal of links and names that climb out.
 * It also checks that setting files aside keeps only the three newest. init gives each test a
 * fresh tree whose folder path does not exist yet. modeOf reads permission bits without following
 * links, so assertions see the entries themselves.
 */
#include "platform/linux/DiskRecordFolder.hpp"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {
// lstat reports a link's own mode, not its target's; masking with 0777 drops the type and special
// bits. Returns -1 when the entry is missing.
int modeOf(const QString &path)
{
    struct stat st { };
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    return int(st.st_mode & 0777);
}
} // namespace

// The record folder on a real temporary folder.
class tst_DiskRecordFolder : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void firstWriteMakesPrivateFolders();
    void replacesWholeAndLeavesNoTemporaryFile();
    void readLimitsAndLinks();
    void refusesNamesOutsideTheFolder();
    void setAsideKeepsTheNewestThree();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
};

void tst_DiskRecordFolder::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_path = m_dir->filePath(u"orvi/lyrics"_s);
}

void tst_DiskRecordFolder::firstWriteMakesPrivateFolders()
{
    DiskRecordFolder folder(m_path);
    QCOMPARE(folder.list(), QList<RecordFileInfo> {});
    QVERIFY(folder.write(u"a.json"_s, "{}"));
    // Both the intermediate orvi folder and the lyrics folder are made 0700, and the record itself
    // is 0600.
    QCOMPARE(modeOf(m_dir->filePath(u"orvi"_s)), 0700);
    QCOMPARE(modeOf(m_path), 0700);
    QCOMPARE(modeOf(m_path + u"/a.json"_s), 0600);
}

void tst_DiskRecordFolder::replacesWholeAndLeavesNoTemporaryFile()
{
    DiskRecordFolder folder(m_path);
    QVERIFY(folder.write(u"a.json"_s, "first"));
    QVERIFY(folder.write(u"a.json"_s, "second"));
    QCOMPARE(folder.read(u"a.json"_s, 100), std::optional(QByteArray("second")));
    const QList<RecordFileInfo> files = folder.list();
    QCOMPARE(files.size(), 1);
    QCOMPARE(files[0].name, u"a.json"_s);
    // 6 is the byte length of "second", so the second write fully replaced the first.
    QCOMPARE(files[0].bytes, qint64(6));
    QVERIFY(files[0].modified.isValid());
    folder.remove(u"a.json"_s);
    QCOMPARE(folder.read(u"a.json"_s, 100), std::nullopt);
}

void tst_DiskRecordFolder::readLimitsAndLinks()
{
    DiskRecordFolder folder(m_path);
    QVERIFY(folder.write(u"big.json"_s, QByteArray(101, 'x')));
    // 101 bytes against a cap of 100 is refused as a whole, not cut short.
    QCOMPARE(folder.read(u"big.json"_s, 100), std::nullopt);
    QFile outside(m_dir->filePath(u"secret"_s));
    QVERIFY(outside.open(QIODevice::WriteOnly));
    outside.write("secret");
    outside.close();
    QVERIFY(QFile::link(outside.fileName(), m_path + u"/link.json"_s));
    // The link points outside the folder; reading through it gives nothing, and the loop below
    // checks it is not listed either.
    QCOMPARE(folder.read(u"link.json"_s, 100), std::nullopt);
    for (const RecordFileInfo &file : folder.list())
        QVERIFY2(file.name != u"link.json"_s, "a link is listed");
}

void tst_DiskRecordFolder::refusesNamesOutsideTheFolder()
{
    DiskRecordFolder folder(m_path);
    QVERIFY(folder.write(u"a.json"_s, "{}"));
    QVERIFY(!folder.write(u"../escape.json"_s, "{}"));
    QVERIFY(!QFile::exists(m_dir->filePath(u"orvi/escape.json"_s)));
    // This name resolves to a file that exists, yet it is refused because it contains "..".
    QCOMPARE(folder.read(u"../lyrics/a.json"_s, 100), std::nullopt);
}

void tst_DiskRecordFolder::setAsideKeepsTheNewestThree()
{
    DiskRecordFolder folder(m_path);
    // File i is stamped 100 - i seconds in the past, so r0 is the oldest and r4 the newest. Each
    // one is set aside right after it is written.
    for (int i = 0; i < 5; ++i) {
        const QString name = u"r%1.json"_s.arg(i);
        QVERIFY(folder.write(name, "bad"));
        QFile file(m_path + u'/' + name);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(
            QDateTime::currentDateTimeUtc().addSecs(-100 + i), QFileDevice::FileModificationTime));
        file.close();
        folder.setAside(name);
    }
    QStringList names;
    for (const RecordFileInfo &file : folder.list())
        names.append(file.name);
    // Sorted because the test does not assume any listing order; only r2 to r4 survive, each with
    // the .corrupt suffix.
    names.sort();
    QCOMPARE(names, (QStringList {u"r2.json.corrupt"_s, u"r3.json.corrupt"_s, u"r4.json.corrupt"_s}));
}

QTEST_GUILESS_MAIN(tst_DiskRecordFolder)
#include "tst_DiskRecordFolder.moc"
