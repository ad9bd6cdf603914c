/*
 * Checks the artwork cache against a real temporary folder that each test makes fresh. The one
 * test writes a cover, puts a FIFO with a cover-like name beside it, and reads that FIFO on its
 * own thread with a ten-second bound. It then checks that the FIFO read gives nothing and that the
 * listing holds only the regular file.
 */
#include "platform/linux/DiskArtworkFiles.hpp"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace orvi;
using namespace Qt::StringLiterals;

// The cover cache on a real temporary folder.
class tst_DiskArtworkFiles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void fifoIsNeitherReadNorListed();

private:
    // Rebuilt by init before each test, so every test starts with an empty tree; dropping the old
    // one deletes its folder.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
};

void tst_DiskArtworkFiles::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // The path is two levels under the temporary folder and does not exist yet, so the first write
    // has to make it.
    m_path = m_dir->filePath(u"orvi/artwork"_s);
}

void tst_DiskArtworkFiles::fifoIsNeitherReadNorListed()
{
    DiskArtworkFiles files(m_path);
    QVERIFY(files.write(u"a.img"_s, "cover"));
    const QByteArray fifo = QFile::encodeName(m_path + u"/b.img"_s);
    // This only succeeds because the write above created m_path.
    QCOMPARE(::mkfifo(fifo.constData(), 0600), 0);

    // Read on a thread of its own: a read that waits for a writer is let go and reported, never
    // left hanging the test.
    std::packaged_task<std::optional<QByteArray>()> read([&files] { return files.read(u"b.img"_s, 100); });
    std::future<std::optional<QByteArray>> answer = read.get_future();
    std::thread reader(std::move(read));
    const bool answered = answer.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    if (!answered) {
        // Opening the write end without blocking releases a reader stuck in open(), so the join
        // below can return instead of hanging.
        const int writer = ::open(fifo.constData(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0)
            ::close(writer);
    }
    reader.join();
    QVERIFY2(answered, "reading a FIFO waited for a writer");
    // nullopt means the FIFO was refused rather than read as an empty cover.
    QCOMPARE(answer.get(), std::nullopt);

    QCOMPARE(files.read(u"a.img"_s, 100), std::optional(QByteArray("cover")));
    const auto listed = files.list();
    QVERIFY(listed);
    // A count of 1 shows the FIFO is left out of the listing.
    QCOMPARE(listed->size(), 1);
    QCOMPARE(listed->first().name, u"a.img"_s);
}

QTEST_GUILESS_MAIN(tst_DiskArtworkFiles)
#include "tst_DiskArtworkFiles.moc"
