// The Wayland clipboard's bytes come through a pipe from the program that copied them: read to
// the end under the bound, refused past it, left unfinished when the writer stalls or is not done
// by the deadline (which a newer copy brings nearer).

#include "platform/linux/BoundedPipeRead.hpp"

#include <QTest>

#include <atomic>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

using namespace orvi;

Q_DECLARE_METATYPE(orvi::PasteboardBytes::Kind)

namespace {
// A pipe whose writer sends `bytes` from a thread of its own (more than the pipe holds waits for
// the reader) and closes its end, or keeps it open (a writer that stalls).
struct Pipe {
    int fds[2] {-1, -1};
    std::thread writer;
    explicit Pipe(const QByteArray &bytes, bool closeWriter = true)
    {
        if (::pipe2(fds, O_CLOEXEC) != 0)
            qFatal("no pipe");
        writer = std::thread([this, bytes, closeWriter] {
            qsizetype sent = 0;
            while (sent < bytes.size()) {
                const ssize_t n = ::write(fds[1], bytes.constData() + sent, size_t(bytes.size() - sent));
                if (n <= 0)
                    break;
                sent += n;
            }
            if (closeWriter)
                ::close(std::exchange(fds[1], -1));
        });
    }
    ~Pipe()
    {
        // The reader's end goes first: a writer still waiting on it ends.
        ::close(fds[0]);
        writer.join();
        if (fds[1] >= 0)
            ::close(fds[1]);
    }
};
} // namespace

class tst_BoundedPipeRead : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void toTheEnd_data();
    void toTheEnd();
    void stalledWriterLeavesItUnfinished();
    void tricklingWriterIsEndedByTheDeadline();
    void deadlineOnlyMovesEarlier();
    void writesAllOrGivesUpOnAClosedReader();
};

void tst_BoundedPipeRead::initTestCase()
{
    // A writer whose reader gave up gets an error, not the end of this test.
    std::signal(SIGPIPE, SIG_IGN);
}

void tst_BoundedPipeRead::toTheEnd_data()
{
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<qint64>("bound");
    QTest::addColumn<PasteboardBytes::Kind>("kind");
    QTest::addColumn<QByteArray>("kept");
    QTest::newRow("nothing written") << QByteArray() << qint64(10) << PasteboardBytes::Kind::bytes
                                     << QByteArray();
    QTest::newRow("under the bound") << QByteArray("olá") << qint64(10) << PasteboardBytes::Kind::bytes
                                     << QByteArray("olá");
    QTest::newRow("exactly the bound")
        << QByteArray("0123456789") << qint64(10) << PasteboardBytes::Kind::bytes << QByteArray("0123456789");
    QTest::newRow("one byte past it")
        << QByteArray("0123456789a") << qint64(10) << PasteboardBytes::Kind::tooLarge << QByteArray();
    QTest::newRow("more than the pipe holds")
        << QByteArray(100000, 'x') + QByteArray(100000, 'y') << qint64(200000) << PasteboardBytes::Kind::bytes
        << QByteArray(100000, 'x') + QByteArray(100000, 'y');
    QTest::newRow("far more than the bound")
        << QByteArray(300000, 'z') << qint64(100000) << PasteboardBytes::Kind::tooLarge << QByteArray();
}

void tst_BoundedPipeRead::toTheEnd()
{
    QFETCH(QByteArray, written);
    QFETCH(qint64, bound);
    QFETCH(PasteboardBytes::Kind, kind);
    QFETCH(QByteArray, kept);
    Pipe pipe(written);
    const PasteboardBytes read = readPipeBounded(pipe.fds[0], bound, 2000, ReadDeadline(10'000));
    QCOMPARE(read.kind, kind);
    QCOMPARE(read.bytes, kept);
}

void tst_BoundedPipeRead::stalledWriterLeavesItUnfinished()
{
    // The writer sent a part and holds its end open: with no time left to wait, nothing is kept.
    Pipe pipe("part", false);
    const PasteboardBytes read = readPipeBounded(pipe.fds[0], 100, 0, ReadDeadline(10'000));
    QCOMPARE(read.kind, PasteboardBytes::Kind::unfinished);
    QVERIFY(read.bytes.isEmpty());
}

void tst_BoundedPipeRead::tricklingWriterIsEndedByTheDeadline()
{
    // One byte every 50 ms never trips the stall bound; for 10 s it would go on.
    int fds[2];
    QCOMPARE(::pipe2(fds, O_CLOEXEC), 0);
    std::atomic<bool> readerGone = false;
    std::thread writer([&] {
        for (int i = 0; i < 200 && !readerGone; ++i) {
            if (::write(fds[1], "x", 1) != 1)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        ::close(fds[1]);
    });
    const PasteboardBytes read = readPipeBounded(fds[0], 1000, 2000, ReadDeadline(300));
    readerGone = true;
    ::close(fds[0]);
    writer.join();
    QCOMPARE(read.kind, PasteboardBytes::Kind::unfinished);

    // All the bytes are there, but a newer copy ended the read first.
    Pipe pipe("tudo");
    ReadDeadline ended(10'000);
    ended.shorten(0);
    QCOMPARE(readPipeBounded(pipe.fds[0], 100, 2000, ended).kind, PasteboardBytes::Kind::unfinished);
}

void tst_BoundedPipeRead::deadlineOnlyMovesEarlier()
{
    ReadDeadline deadline(10'000);
    deadline.shorten(20'000);
    QVERIFY(deadline.remainingMs() <= 10'000);
    QVERIFY(deadline.remainingMs() > 1000);
    deadline.shorten(1000);
    QVERIFY(deadline.remainingMs() <= 1000);
    deadline.shorten(5000);
    QVERIFY(deadline.remainingMs() <= 1000);
    deadline.shorten(0);
    QVERIFY(deadline.hasExpired());
}

void tst_BoundedPipeRead::writesAllOrGivesUpOnAClosedReader()
{
    int fds[2];
    QCOMPARE(::pipe2(fds, O_CLOEXEC), 0);
    // More than the pipe holds: the writer waits for the reader.
    const QByteArray bytes(300 * 1024, 'w');
    PasteboardBytes got;
    std::thread reader([&] { got = readPipeBounded(fds[0], 1024 * 1024, 2000, ReadDeadline(10'000)); });
    const bool wrote = writePipeBounded(fds[1], bytes, 2000);
    ::close(fds[1]);
    reader.join();
    ::close(fds[0]);
    QVERIFY(wrote);
    QCOMPARE(got.kind, PasteboardBytes::Kind::bytes);
    QCOMPARE(got.bytes.size(), 300 * 1024);
    // The reader is gone: SIGPIPE as a process has it by default would end this test.
    QCOMPARE(::pipe2(fds, O_CLOEXEC), 0);
    ::close(fds[0]);
    std::signal(SIGPIPE, SIG_DFL);
    const bool wroteToNoOne = writePipeBounded(fds[1], "x", 2000);
    std::signal(SIGPIPE, SIG_IGN);
    ::close(fds[1]);
    QVERIFY(!wroteToNoOne);
}

QTEST_APPLESS_MAIN(tst_BoundedPipeRead)
#include "tst_BoundedPipeRead.moc"
