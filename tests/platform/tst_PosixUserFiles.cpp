/*
 * Tests PosixUserFiles on files in temporary directories. Reads stop at a byte limit, and a FIFO
 * with no writer reads as empty instead of blocking. Folders and missing files fail to read. A
 * write replaces the file with mode 0600 and leaves no other entry behind.
 */
#include "platform/linux/PosixUserFiles.hpp"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace orvi;
using namespace Qt::StringLiterals;

class tst_PosixUserFiles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsAtMostTheLimit();
    void pipeWithoutWriterReadsEmpty();
    void folderAndMissingFileFail();
    void writesPrivatelyAndReplaces();
};

void tst_PosixUserFiles::readsAtMostTheLimit()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"big.json"_s);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(300000, 'x'));
    file.close();
    PosixUserFiles files;
    QCOMPARE(files.size(path), std::optional<qint64>(300000));
    // From a 300000-byte file, a limit of 131073 returns exactly 131073 bytes.
    QCOMPARE(files.read(path, 131073)->size(), 131073);
    QCOMPARE(files.read(path, 10).value(), "xxxxxxxxxx"_ba);
}

void tst_PosixUserFiles::pipeWithoutWriterReadsEmpty()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"fifo"_s);
    QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    PosixUserFiles files;
    // A FIFO has no size, yet reading it gives an empty array rather than failing or waiting for a
    // writer.
    QCOMPARE(files.size(path), std::nullopt);
    QCOMPARE(files.read(path, 131073).value(), QByteArray());
}

void tst_PosixUserFiles::folderAndMissingFileFail()
{
    QTemporaryDir dir;
    PosixUserFiles files;
    QVERIFY(!files.read(dir.path(), 100).has_value());
    QVERIFY(!files.read(dir.filePath(u"nada.json"_s), 100).has_value());
    // A directory has no size either.
    QCOMPARE(files.size(dir.path()), std::nullopt);
}

void tst_PosixUserFiles::writesPrivatelyAndReplaces()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"Orvi-ajustes.json"_s);
    PosixUserFiles files;
    QVERIFY(files.write(path, "{\"a\":1}"_ba).has_value());
    QVERIFY(files.write(path, "{}"_ba).has_value());
    QCOMPARE(files.read(path, 100).value(), "{}"_ba);
    struct stat info { };
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &info), 0);
    QCOMPARE(info.st_mode & 0777, 0600u);
    // Hidden entries are listed too, so any leftover file from the replacing write would show
    // here.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList {u"Orvi-ajustes.json"_s});
    // Writing fails when the parent folder does not exist.
    QVERIFY(!files.write(dir.filePath(u"sem/pasta.json"_s), "{}"_ba).has_value());
}

QTEST_GUILESS_MAIN(tst_PosixUserFiles)
#include "tst_PosixUserFiles.moc"
