/*
 * Checks how AdapterOutputBuffer splits appended stdout bytes into complete newline-terminated
 * lines, holds the unfinished tail as pending text, drops an overlong unterminated tail, and keeps
 * a bounded start of stderr. Each test builds its own buffer, so no state crosses tests. The
 * data-driven case pairs one chunk with the lines it must yield and the tail it must leave
 * pending.
 */
#include "core/MediaSources/AdapterOutputBuffer.hpp"

#include <QTest>

using namespace orvi;

class tst_AdapterOutputBuffer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cutsLines_data();
    void cutsLines();
    void lineSplitOverChunks();
    void endlessLineIsDroppedAndTheRestArrivesAsOneLine();
    void stderrKeepsOnlyItsStart();
    void clearForgetsBoth();
};

// The rows show that empty lines are skipped, a '\r' before '\n' stays part of the line, and bytes
// such as 0xff and NUL pass through unchanged. The explicit sizes 5 and 4 are needed because the
// literals contain a NUL, where the plain char-pointer constructor would stop.
void tst_AdapterOutputBuffer::cutsLines_data()
{
    QTest::addColumn<QByteArray>("chunk");
    QTest::addColumn<QList<QByteArray>>("lines");
    QTest::addColumn<QByteArray>("pending");

    QTest::newRow("line, empty line, start of a third")
        << QByteArray("{\"a\":1}\n\n{\"b\"") << QList<QByteArray> {"{\"a\":1}"} << QByteArray("{\"b\"");
    QTest::newRow("carriage return stays")
        << QByteArray("um\r\ndois\n") << QList<QByteArray> {"um\r", "dois"} << QByteArray();
    QTest::newRow("no newline") << QByteArray("sem fim") << QList<QByteArray> {} << QByteArray("sem fim");
    QTest::newRow("only newlines") << QByteArray("\n\n\n") << QList<QByteArray> {} << QByteArray();
    QTest::newRow("bytes kept raw") << QByteArray("a\xff\x00z\n", 5)
                                    << QList<QByteArray> {QByteArray("a\xff\x00z", 4)} << QByteArray();
}

void tst_AdapterOutputBuffer::cutsLines()
{
    QFETCH(QByteArray, chunk);
    QFETCH(QList<QByteArray>, lines);
    QFETCH(QByteArray, pending);
    AdapterOutputBuffer buffer;
    QCOMPARE(buffer.appendStdout(chunk), lines);
    QCOMPARE(buffer.pendingStdout(), pending);
}

// A line is released only at its newline: "{\"pay" stays pending, the second chunk completes it
// and leaves "x", and "x" then joins "y" into "xy".
void tst_AdapterOutputBuffer::lineSplitOverChunks()
{
    AdapterOutputBuffer buffer;
    QCOMPARE(buffer.appendStdout("{\"pay"), QList<QByteArray> {});
    QCOMPARE(buffer.appendStdout("load\":{}}\nx"), QList<QByteArray> {"{\"payload\":{}}"});
    QCOMPARE(buffer.appendStdout("y\n"), QList<QByteArray> {"xy"});
}

// Eight blocks of 1,000,000 bytes with no newline are all held, 8,000,000 pending. One more byte
// makes the buffer discard the whole tail, that byte included. The bytes after that start a fresh
// line, so "zz" comes out whole rather than being skipped up to the next newline.
void tst_AdapterOutputBuffer::endlessLineIsDroppedAndTheRestArrivesAsOneLine()
{
    AdapterOutputBuffer buffer;
    const QByteArray block(1'000'000, 'x');
    for (int i = 0; i < 8; ++i)
        QVERIFY(buffer.appendStdout(block).isEmpty());
    QCOMPARE(buffer.pendingStdout().size(), 8'000'000);
    QVERIFY(buffer.appendStdout("y").isEmpty());
    QCOMPARE(buffer.pendingStdout().size(), 0);
    QCOMPARE(buffer.appendStdout("zz\n{}\n"), (QList<QByteArray> {"zz", "{}"}));
}

// 4,095 bytes plus 10,000 bytes are both kept (14,095 in total), so a chunk that arrives while
// under the cap is kept whole even when it runs past it. Once past the cap, the later "c" is not
// kept, and the text still ends in 'b'.
void tst_AdapterOutputBuffer::stderrKeepsOnlyItsStart()
{
    AdapterOutputBuffer buffer;
    buffer.appendStderr(QByteArray(4'095, 'a'));
    buffer.appendStderr(QByteArray(10'000, 'b'));
    QCOMPARE(buffer.keptStderr().size(), 14'095);
    buffer.appendStderr("c");
    QCOMPARE(buffer.keptStderr().size(), 14'095);
    QVERIFY(buffer.keptStderr().endsWith('b'));
}

// After clear(), the half line "meia" must not prefix the next line, and the stderr kept so far
// must be gone.
void tst_AdapterOutputBuffer::clearForgetsBoth()
{
    AdapterOutputBuffer buffer;
    buffer.appendStdout("meia");
    buffer.appendStderr("erro");
    buffer.clear();
    QCOMPARE(buffer.pendingStdout(), QByteArray());
    QCOMPARE(buffer.keptStderr(), QByteArray());
    QCOMPARE(buffer.appendStdout("linha\n"), QList<QByteArray> {"linha"});
}

QTEST_APPLESS_MAIN(tst_AdapterOutputBuffer)
#include "tst_AdapterOutputBuffer.moc"
