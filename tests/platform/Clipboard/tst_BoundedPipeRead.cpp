// The Wayland clipboard's bytes come through a pipe from the program that copied them: read to
// the end under the bound, refused past it, given up when the writer stalls or the read stops.

#include "platform/linux/BoundedPipeRead.hpp"

#include <QTest>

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
    void stalledWriterGivesNothing();
    void stoppedReadGivesNothing();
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
    const PasteboardBytes read = readPipeBounded(pipe.fds[0], bound, 2000, {});
    QCOMPARE(read.kind, kind);
    QCOMPARE(read.bytes, kept);
}

void tst_BoundedPipeRead::stalledWriterGivesNothing()
{
    // The writer sent a part and holds its end open: with no time left to wait, the read ends empty.
    Pipe pipe("part", false);
    const PasteboardBytes read = readPipeBounded(pipe.fds[0], 100, 0, {});
    QCOMPARE(read.kind, PasteboardBytes::Kind::absent);
    QVERIFY(read.bytes.isEmpty());
}

void tst_BoundedPipeRead::stoppedReadGivesNothing()
{
    // All the bytes are there, but the read was stopped first (a newer copy came).
    Pipe pipe("tudo");
    std::stop_source stop;
    stop.request_stop();
    QCOMPARE(readPipeBounded(pipe.fds[0], 100, 2000, stop.get_token()).kind, PasteboardBytes::Kind::absent);
}

void tst_BoundedPipeRead::writesAllOrGivesUpOnAClosedReader()
{
    int fds[2];
    QCOMPARE(::pipe2(fds, O_CLOEXEC), 0);
    // More than the pipe holds: the writer waits for the reader.
    const QByteArray bytes(300 * 1024, 'w');
    PasteboardBytes got;
    std::thread reader([&] { got = readPipeBounded(fds[0], 1024 * 1024, 2000, {}); });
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
