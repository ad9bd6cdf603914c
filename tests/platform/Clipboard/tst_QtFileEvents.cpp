#include "platform/linux/QtFileEvents.hpp"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

// The folder watcher on a real folder with inotify.
class tst_QtFileEvents : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void listsRegularFilesOnly();
    void readRefusesLinksAndLargeFiles();
    void watchSeesNewFilesAndTheFolderGoing();
    void missingFolder();

private:
    static void write(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    }
};

void tst_QtFileEvents::listsRegularFilesOnly()
{
    QTemporaryDir dir;
    const QString outside = dir.path() + u"/outside.png"_s;
    write(outside, "secret");
    QVERIFY(QDir().mkpath(dir.path() + u"/shots/sub"_s));
    write(dir.path() + u"/shots/Screenshot 1.png"_s, "12345");
    write(dir.path() + u"/shots/.hidden.png"_s, "1");
    QVERIFY(QFile::link(outside, dir.path() + u"/shots/Screenshot 2.png"_s));
    QtFileEvents events;
    QCOMPARE(
        events.list(dir.path() + u"/shots"_s), std::optional(QList<FolderFile> {{u"Screenshot 1.png"_s, 5}}));
}

void tst_QtFileEvents::readRefusesLinksAndLargeFiles()
{
    QTemporaryDir dir;
    write(dir.path() + u"/a.png"_s, "12345");
    QVERIFY(QFile::link(dir.path() + u"/a.png"_s, dir.path() + u"/link.png"_s));
    QtFileEvents events;
    QCOMPARE(events.read(dir.path() + u"/a.png"_s, 5), std::optional(QByteArray("12345")));
    QCOMPARE(events.read(dir.path() + u"/a.png"_s, 4), std::nullopt);
    QCOMPARE(events.read(dir.path() + u"/link.png"_s, 100), std::nullopt);
    QCOMPARE(events.read(dir.path(), 100), std::nullopt);
    QCOMPARE(events.read(dir.path() + u"/none.png"_s, 100), std::nullopt);
}

void tst_QtFileEvents::watchSeesNewFilesAndTheFolderGoing()
{
    QTemporaryDir dir;
    const QString folder = dir.path() + u"/shots"_s;
    QVERIFY(QDir().mkpath(folder));
    QtFileEvents events;
    QList<FileEvents::Change> changes;
    Subscription watch = events.watch(folder, [&](FileEvents::Change change) { changes.append(change); });
    QVERIFY(watch.isActive());
    write(folder + u"/Screenshot 1.png"_s, "1");
    QTRY_VERIFY(changes.contains(FileEvents::Change::contents));
    QVERIFY(!changes.contains(FileEvents::Change::folderGone));
    QVERIFY(QDir(folder).removeRecursively());
    QTRY_VERIFY(changes.contains(FileEvents::Change::folderGone));
}

void tst_QtFileEvents::missingFolder()
{
    QtFileEvents events;
    QCOMPARE(events.list(u"/nonexistent/orvi"_s), std::nullopt);
    QVERIFY(!events.directoryExists(u"/nonexistent/orvi"_s));
    QVERIFY(!events.watch(u"/nonexistent/orvi"_s, [](FileEvents::Change) {}).isActive());
}

QTEST_GUILESS_MAIN(tst_QtFileEvents)
#include "tst_QtFileEvents.moc"
