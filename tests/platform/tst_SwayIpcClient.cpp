/*
 * Runs SwayIpcClient against FakeSway, a QLocalServer on a temporary socket path that speaks
 * sway's framed IPC, to check the client's whole path. The client connects, subscribes, asks for
 * the workspaces and the tree, turns the answers into usable and full-screen areas, and asks for
 * the tree again on full-screen window events. A broken peer (an overlong frame, a wrong magic, a
 * hang-up or a stalled answer) must end the connection with one warning in the orvi.sway category,
 * which SwayWarnings captures. Reconnections then pause 1, 2, 4, 8 and 16 s before the client
 * gives up. Socket traffic runs on Qt's event loop through QTRY waits, while timers run on a
 * SimMainQueue wherever a test steps time exactly.
 */
#include "platform/linux/QtMainQueue.hpp"
#include "platform/linux/SwayIpcClient.hpp"
#include "platform/sim/SimClock.hpp"
#include "platform/sim/SimMainQueue.hpp"

#include "core/System/SwayIpc.hpp"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {
// Upper bound for each QTRY wait on real socket traffic; the waits end as soon as their condition
// holds.
constexpr int kWaitMs = 20000;

// One visible workspace whose rect becomes the single usable area {0, 30, 1920, 1050}.
const QByteArray workspaces
    = R"([{"visible": true, "rect": {"x": 0, "y": 30, "width": 1920, "height": 1050}}])"_ba;
// A root holding one output, workspace and container; the container's fullscreen_mode is 1 or 0,
// and its rect becomes the full-screen area when it is 1.
QByteArray tree(bool fullScreen)
{
    return uR"({"type": "root", "nodes": [{"type": "output", "nodes": [{"type": "workspace", "nodes": [
        {"type": "con", "fullscreen_mode": %1, "visible": true,
         "rect": {"x": 0, "y": 0, "width": 1920, "height": 1080}}]}]}]})"_s.arg(fullScreen ? 1 : 0)
        .toUtf8();
}

// Builds a header by hand: the "i3-ipc" magic, then length and type each copied as 4 bytes in host
// byte order, with no payload.
QByteArray frameHeader(quint32 length, quint32 type)
{
    QByteArray bytes = "i3-ipc"_ba;
    bytes.append(reinterpret_cast<const char *>(&length), 4);
    bytes.append(reinterpret_cast<const char *>(&type), 4);
    return bytes;
}

// A stand-in for sway 1.7's socket: answers each question as sway does, refuses a subscription that
// names an event it does not know, and sends events to a subscribed client. Or, as a broken peer
// does, takes the connection and then fails.
class FakeSway : public QObject {
public:
    // How FakeSway answers one connection; every case except asSway breaks the exchange in its own
    // way.
    enum class Reply {
        asSway,
        // To the subscription.
        tooLong,
        wrongMagic,
        hangUpMidFrame,
        // To the question for the tree: 10 bytes of the 100 its header announces, then nothing.
        stallMidTree,
    };

    // On a failed listen, QVERIFY marks the test failed and returns from the constructor.
    explicit FakeSway(const QString &path)
    {
        QVERIFY(m_server.listen(path));
        connect(&m_server, &QLocalServer::newConnection, this, [this] {
            // Each new connection replaces m_client and clears the buffer, so send, sendRaw and
            // releaseOutputs serve only the latest client.
            m_client = m_server.nextPendingConnection();
            m_buffer.clear();
            // replies[connections] picks this connection's reply; past the end the last entry
            // holds, and an empty list means asSway. For example, with {stallMidTree, asSway},
            // connection 0 stalls and connections 1 onward answer in full.
            m_reply = replies.value(connections, replies.isEmpty() ? Reply::asSway : replies.constLast());
            ++connections;
            // Captures the socket at connect time, so bytes from an older socket are read from
            // that socket, though into the shared buffer.
            connect(m_client, &QLocalSocket::readyRead, this, [this, client = m_client] { read(client); });
        });
    }
    // The reply of each connection in turn; the last one stands for those after it.
    QList<Reply> replies;
    // Takes a connection a client has made and this loop has not seen yet.
    void acceptWaiting() { m_server.waitForNewConnection(0); }
    // Events go out only after a subscription this server accepted, so tests can send freely
    // before then.
    void send(quint32 type, const QByteArray &payload)
    {
        if (m_subscribed)
            m_client->write(SwayIpc::encode(type, payload));
    }
    void sendRaw(const QByteArray &bytes) { m_client->write(bytes); }
    // True only once a client has connected and its socket has closed; false before any
    // connection.
    bool clientGone() const { return m_client && m_client->state() == QLocalSocket::UnconnectedState; }

    int connections = 0;
    int trees = 0;
    bool fullScreen = false;
    QList<quint32> asked;
    // get_outputs' answer; while held, the questions wait until released, then are answered in order.
    QByteArray outputs;
    bool holdOutputs = false;
    // Answers every held get_outputs question with the current outputs and resets the count to
    // zero.
    void releaseOutputs()
    {
        for (; m_heldOutputs > 0; --m_heldOutputs)
            m_client->write(SwayIpc::encode(SwayIpc::getOutputs, outputs));
    }

private:
    // Handles every complete frame in the buffer in turn; a partial frame stays buffered for the
    // next readyRead.
    void read(QLocalSocket *client)
    {
        m_buffer.append(client->readAll());
        while (m_buffer.size() >= SwayIpc::headerSize) {
            const auto header = SwayIpc::readHeader(m_buffer);
            // Both the outer and the inner optional must hold a value; otherwise QVERIFY fails and
            // leaves read.
            QVERIFY(header && header->has_value());
            const auto [length, type] = header->value();
            // The payload has not all arrived yet, so the header stays in the buffer and is read
            // again next time.
            if (m_buffer.size() < SwayIpc::headerSize + qsizetype(length))
                return;
            m_request = m_buffer.mid(SwayIpc::headerSize, length);
            m_buffer.remove(0, SwayIpc::headerSize + length);
            // Every complete request is recorded, including those that get no answer, such as
            // get_outputs while held.
            asked.append(type);
            if (type == SwayIpc::subscribe && m_reply == Reply::tooLong) {
                // Announces one byte past maxPayload and sends no payload at all.
                client->write(frameHeader(SwayIpc::maxPayload + 1, SwayIpc::subscribe));
            } else if (type == SwayIpc::subscribe && m_reply == Reply::wrongMagic) {
                client->write("i3-IPC\0\0\0\0\2\0\0\0"_ba);
            } else if (type == SwayIpc::subscribe && m_reply == Reply::hangUpMidFrame) {
                // 100 bytes are announced but only 10 sent, then the connection closes; return
                // skips any frames still buffered.
                client->write(frameHeader(100, SwayIpc::subscribe) + QByteArray(10, '{'));
                client->disconnectFromServer();
                return;
            } else if (type == SwayIpc::getTree && m_reply == Reply::stallMidTree) {
                ++trees;
                // Leaves the connection open, so only the client's own answer timeout can end it.
                client->write(frameHeader(100, SwayIpc::getTree) + QByteArray(10, '{'));
            } else if (type == SwayIpc::subscribe) {
                // The subscription succeeds only if every requested name is in this list; an empty
                // array succeeds.
                const QStringList known {u"workspace"_s, u"mode"_s, u"window"_s, u"barconfig_update"_s,
                    u"binding"_s, u"shutdown"_s, u"tick"_s, u"bar_state_update"_s, u"input"_s};
                m_subscribed = true;
                for (const QJsonValue &name : QJsonDocument::fromJson(m_request).array())
                    m_subscribed = m_subscribed && known.contains(name.toString());
                client->write(
                    SwayIpc::encode(type, m_subscribed ? R"({"success": true})" : R"({"success": false})"));
            } else if (type == SwayIpc::getWorkspaces)
                client->write(SwayIpc::encode(type, workspaces));
            else if (type == SwayIpc::getTree) {
                ++trees;
                client->write(SwayIpc::encode(type, tree(fullScreen)));
            } else if (type == SwayIpc::getOutputs && holdOutputs)
                ++m_heldOutputs;
            else if (type == SwayIpc::getOutputs)
                client->write(SwayIpc::encode(type, outputs));
        }
    }

    QLocalServer m_server;
    Reply m_reply = Reply::asSway;
    QLocalSocket *m_client = nullptr;
    QByteArray m_buffer;
    QByteArray m_request;
    bool m_subscribed = false;
    int m_heldOutputs = 0;
};

// The warnings the sway client writes, one a line.
class SwayWarnings {
public:
    // Installs record as Qt's message handler and keeps the previous one for the destructor; the
    // lines are static because a message handler is a plain function.
    SwayWarnings() { m_previous = qInstallMessageHandler(&SwayWarnings::record); }
    ~SwayWarnings()
    {
        qInstallMessageHandler(m_previous);
        // Clears the static lines so the next test starts with none.
        s_lines.clear();
    }
    const QStringList &lines() const { return s_lines; }

private:
    static void record(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        // Keeps only warnings in the orvi.sway category; other messages are dropped here, not
        // passed to the previous handler.
        if (type == QtWarningMsg && QByteArrayView(context.category) == "orvi.sway")
            s_lines.append(message);
    }
    static inline QStringList s_lines;
    QtMessageHandler m_previous = nullptr;
};
} // namespace

// Registers Reply as a metatype so it can be a QTest data column.
Q_DECLARE_METATYPE(FakeSway::Reply)

class tst_SwayIpcClient : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsTheLayoutAndFollowsEvents();
    void anOverlongMessageEndsTheConnectionAndItIsMadeAgain();
    void aPeerThatFailsIsTriedLessAndLessOften_data();
    void aPeerThatFailsIsTriedLessAndLessOften();
    void aFullAnswerStartsThePausesAgain();
    void anAnswerLeftUnfinishedIsGivenUp();
    void tellsTheFocusedOutput();
    void aFocusQuestionWaitsABoundedTime();
    void noConnectionTellsNoOutput();
};

void tst_SwayIpcClient::readsTheLayoutAndFollowsEvents()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"sway-ipc.sock"_s);
    FakeSway sway(path);
    QtMainQueue queue(this);
    SwayIpcClient client(path, queue);
    int changes = 0;
    client.onChange = [&] { ++changes; };

    // QtMainQueue runs on real timers, so the first layout read arrives through the event loop and
    // raises onChange once.
    QTRY_COMPARE_WITH_TIMEOUT(client.usableAreas(), (QList<Rect> {{0, 30, 1920, 1050}}), kWaitMs);
    QCOMPARE(client.fullScreenAreas(), QList<Rect> {});
    QCOMPARE(changes, 1);
    // The subscription is the first request the client sends.
    QCOMPARE(sway.asked.first(), quint32(SwayIpc::subscribe));

    // A title changes nothing; full screen does.
    sway.fullScreen = true;
    sway.send(SwayIpc::windowEvent, R"({"change": "title"})");
    sway.send(SwayIpc::windowEvent, R"({"change": "fullscreen_mode"})");
    QTRY_COMPARE_WITH_TIMEOUT(client.fullScreenAreas(), (QList<Rect> {{0, 0, 1920, 1080}}), kWaitMs);
    // trees reaching exactly 2, one tree for the first read and one after the events, shows the
    // title event asked for no tree.
    QCOMPARE(sway.trees, 2);
    QCOMPARE(changes, 2);
}

void tst_SwayIpcClient::anOverlongMessageEndsTheConnectionAndItIsMadeAgain()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"sway-ipc.sock"_s);
    FakeSway sway(path);
    QtMainQueue queue(this);
    SwayIpcClient client(path, queue);
    QTRY_COMPARE_WITH_TIMEOUT(client.usableAreas().size(), 1, kWaitMs);

    // A header announcing 4 MiB and one byte: nothing of it is awaited.
    QByteArray header = "i3-ipc"_ba;
    const quint32 length = SwayIpc::maxPayload + 1;
    const quint32 type = SwayIpc::getTree;
    header.append(reinterpret_cast<const char *>(&length), 4);
    header.append(reinterpret_cast<const char *>(&type), 4);
    sway.sendRaw(header);
    // The client drops the connection instead of waiting for the payload, and clears its areas at
    // once.
    QTRY_VERIFY_WITH_TIMEOUT(sway.clientGone(), kWaitMs);
    QCOMPARE(client.usableAreas(), QList<Rect> {});
    // Made again a second later, and read again.
    QTRY_COMPARE_WITH_TIMEOUT(sway.connections, 2, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(client.usableAreas().size(), 1, kWaitMs);
}

void tst_SwayIpcClient::aPeerThatFailsIsTriedLessAndLessOften_data()
{
    QTest::addColumn<FakeSway::Reply>("reply");
    QTest::newRow("a header past the bound") << FakeSway::Reply::tooLong;
    QTest::newRow("a wrong magic") << FakeSway::Reply::wrongMagic;
    QTest::newRow("a frame cut short by hanging up") << FakeSway::Reply::hangUpMidFrame;
}

void tst_SwayIpcClient::aPeerThatFailsIsTriedLessAndLessOften()
{
    QFETCH(FakeSway::Reply, reply);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"sway-ipc.sock"_s);
    FakeSway sway(path);
    sway.replies = {reply};
    SimClock clock;
    SimMainQueue queue(clock);
    SwayWarnings warnings;
    SwayIpcClient client(path, queue);

    // Each pause doubles the one before it.
    const QList<double> pauses {1, 2, 4, 8, 16};
    for (int i = 0; i < pauses.size(); ++i) {
        QTRY_COMPARE_WITH_TIMEOUT(sway.connections, i + 1, kWaitMs);
        // Each failure ends the connection with one line.
        QTRY_COMPARE_WITH_TIMEOUT(warnings.lines().size(), i + 1, kWaitMs);
        // 0.01 s short of the pause, acceptWaiting must find no new connection waiting.
        queue.advance(pauses[i] - 0.01);
        sway.acceptWaiting();
        QVERIFY2(sway.connections == i + 1,
            qPrintable(u"connection %1 was made again before %2 s had passed"_s.arg(i + 1).arg(pauses[i])));
        // The last 0.01 s completes the pause, and the next connection follows.
        queue.advance(0.01);
    }
    // The sixth connection comes after the 16 s pause and fails too.
    QTRY_COMPARE_WITH_TIMEOUT(sway.connections, 6, kWaitMs);
    // The last failure, and that no more tries come.
    QTRY_COMPARE_WITH_TIMEOUT(warnings.lines().size(), 7, kWaitMs);
    QVERIFY2(
        warnings.lines().constLast().contains(u"no more tries"_s), qPrintable(warnings.lines().join(u'\n')));
    // An hour later there is still no seventh connection and no new warning.
    queue.advance(3600);
    sway.acceptWaiting();
    QCOMPARE(sway.connections, 6);
    QCOMPARE(warnings.lines().size(), 7);
}

void tst_SwayIpcClient::aFullAnswerStartsThePausesAgain()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"sway-ipc.sock"_s);
    FakeSway sway(path);
    // Connections 1 and 2 fail; connection 3 and any later ones answer in full.
    sway.replies = {FakeSway::Reply::wrongMagic, FakeSway::Reply::wrongMagic, FakeSway::Reply::asSway};
    SimClock clock;
    SimMainQueue queue(clock);
    SwayWarnings warnings;
    SwayIpcClient client(path, queue);
    QTRY_COMPARE_WITH_TIMEOUT(warnings.lines().size(), 1, kWaitMs);
    // One second ends the first pause, and the two seconds below end the second.
    queue.advance(1);
    QTRY_COMPARE_WITH_TIMEOUT(warnings.lines().size(), 2, kWaitMs);
    queue.advance(2);
    // The third connection is answered in full.
    QTRY_COMPARE_WITH_TIMEOUT(sway.connections, 3, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(sway.asked.contains(quint32(SwayIpc::subscribe)), kWaitMs);
    // The layout questions follow the subscription only once simulated time moves; 0.05 s is
    // enough for them to go.
    queue.advance(0.05);
    QTRY_COMPARE_WITH_TIMEOUT(client.usableAreas().size(), 1, kWaitMs);

    // Failing after that, the peer is tried again a second later, as a first time.
    sway.sendRaw("i3-IPC\0\0\0\0\2\0\0\0"_ba);
    QTRY_COMPARE_WITH_TIMEOUT(warnings.lines().size(), 3, kWaitMs);
    // A failure clears the areas that the full answer had set.
    QCOMPARE(client.usableAreas(), QList<Rect> {});
    // A 1 s pause rather than 4 s shows that the full answer reset the pauses.
    queue.advance(1);
    QTRY_COMPARE_WITH_TIMEOUT(sway.connections, 4, kWaitMs);
}

void tst_SwayIpcClient::anAnswerLeftUnfinishedIsGivenUp()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"sway-ipc.sock"_s);
    FakeSway sway(path);
    // The first connection stalls on the tree; the second answers in full.
    sway.replies = {FakeSway::Reply::stallMidTree, FakeSway::Reply::asSway};
    SimClock clock;
    SimMainQueue queue(clock);
    SwayWarnings warnings;
    SwayIpcClient client(path, queue);
    QTRY_COMPARE_WITH_TIMEOUT(sway.connections, 1, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(sway.asked.contains(quint32(SwayIpc::subscribe)), kWaitMs);
    // The question goes; the tree's answer stops after 10 of its 100 bytes.
    queue.advance(0.05);
    QTRY_COMPARE_WITH_TIMEOUT(sway.trees, 1, kWaitMs);
    // An answer has 5 s.
    queue.advance(5 - 0.01);
    // 0.01 s before the 5 s bound, the connection must still be open.
    QVERIFY2(!sway.clientGone(), "the answer was given up before its time");

    queue.advance(0.01);
    QTRY_VERIFY2_WITH_TIMEOUT(
        sway.clientGone(), "still waiting on the answer 5 s after the question", kWaitMs);
    // Exactly one warning is written, and it names the answer as unfinished.
    QCOMPARE(warnings.lines().size(), 1);
    QVERIFY2(
        warnings.lines().constFirst().contains(u"unfinished"_s), qPrintable(warnings.lines().constFirst()));
    // Made again a second later, and answered.
    queue.advance(1);
    QTRY_COMPARE_WITH_TIMEOUT(sway.connections, 2, kWaitMs);
    // Two subscriptions in total confirm that the second connection ran the full exchange again.
    QTRY_COMPARE_WITH_TIMEOUT(sway.asked.count(quint32(SwayIpc::subscribe)), 2, kWaitMs);
    queue.advance(0.05);
    QTRY_COMPARE_WITH_TIMEOUT(client.usableAreas().size(), 1, kWaitMs);
    // A full answer leaves nothing to time out.
    queue.advance(60);
    QVERIFY(!sway.clientGone());
    QCOMPARE(warnings.lines().size(), 1);
}

namespace {
// Two outputs side by side, the second focused, as sway 1.7 answers get_outputs (trimmed).
const QByteArray secondFocused = R"([
  {"name": "HEADLESS-1", "active": true, "focused": false, "rect": {"x": 0, "y": 0, "width": 1920, "height": 1080}},
  {"name": "HEADLESS-2", "active": true, "focused": true, "rect": {"x": 1920, "y": 0, "width": 1280, "height": 720}}])";
} // namespace

void tst_SwayIpcClient::tellsTheFocusedOutput()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"sway-ipc.sock"_s);
    FakeSway sway(path);
    sway.outputs = secondFocused;
    QtMainQueue queue(this);
    SwayIpcClient client(path, queue);
    QTRY_COMPARE_WITH_TIMEOUT(client.usableAreas().size(), 1, kWaitMs);

    QList<std::optional<Rect>> answers;
    client.askFocusedOutput([&](std::optional<Rect> output) { answers << output; });
    // The focused entry's rect is the answer; the other output's rect is ignored.
    QTRY_COMPARE_WITH_TIMEOUT(answers, (QList<std::optional<Rect>> {Rect {1920, 0, 1280, 720}}), kWaitMs);
    // An answer naming no focused output tells none.
    sway.outputs = R"([{"name": "HEADLESS-1", "active": true, "focused": false,
        "rect": {"x": 0, "y": 0, "width": 1920, "height": 1080}}])";
    client.askFocusedOutput([&](std::optional<Rect> output) { answers << output; });
    QTRY_COMPARE_WITH_TIMEOUT(answers.size(), 2, kWaitMs);
    // The answer is nullopt, not the first output's rect.
    QCOMPARE(answers.last(), std::nullopt);
}

void tst_SwayIpcClient::aFocusQuestionWaitsABoundedTime()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"sway-ipc.sock"_s);
    FakeSway sway(path);
    sway.outputs = secondFocused;
    // get_outputs questions are counted but not answered until releaseOutputs.
    sway.holdOutputs = true;
    SimClock clock;
    SimMainQueue queue(clock);
    SwayIpcClient client(path, queue);
    QTRY_VERIFY_WITH_TIMEOUT(sway.asked.contains(quint32(SwayIpc::subscribe)), kWaitMs);

    QList<std::optional<Rect>> first;
    client.askFocusedOutput([&](std::optional<Rect> output) { first << output; });
    QTRY_VERIFY_WITH_TIMEOUT(sway.asked.contains(quint32(SwayIpc::getOutputs)), kWaitMs);
    // Just short of the 1 s bound, the waiter has heard nothing yet.
    queue.advance(1 - 0.01);
    QCOMPARE(first.size(), 0);
    // A second after the question, the waiter hears that sway could not tell.
    queue.advance(0.01);
    // The timeout delivers nullopt to the waiter exactly once.
    QCOMPARE(first, (QList<std::optional<Rect>> {std::nullopt}));

    // The late answer goes to no later question: each answer is its own question's.
    QList<std::optional<Rect>> second;
    client.askFocusedOutput([&](std::optional<Rect> output) { second << output; });
    QTRY_COMPARE_WITH_TIMEOUT(sway.asked.count(quint32(SwayIpc::getOutputs)), 2, kWaitMs);
    // Both held questions are answered in order; the first answer belonged to the timed-out
    // question and must reach neither waiter.
    sway.releaseOutputs();
    QTRY_COMPARE_WITH_TIMEOUT(second, (QList<std::optional<Rect>> {Rect {1920, 0, 1280, 720}}), kWaitMs);
    // The first waiter still has only its one nullopt.
    QCOMPARE(first.size(), 1);
    // Both answered: nothing is left to time out.
    queue.advance(60);
    QVERIFY(!sway.clientGone());
}

// Nothing listens at this path, so the client cannot connect.
void tst_SwayIpcClient::noConnectionTellsNoOutput()
{
    QTemporaryDir dir;
    SimClock clock;
    SimMainQueue queue(clock);
    SwayIpcClient client(dir.filePath(u"no-sway.sock"_s), queue);
    QList<std::optional<Rect>> answers;
    // Without a connection there is no question to send, yet the waiter is still answered.
    client.askFocusedOutput([&](std::optional<Rect> output) { answers << output; });
    // Never inside the call.
    QCOMPARE(answers.size(), 0);
    // runPending alone delivers the answer, without moving the clock.
    queue.runPending();
    QCOMPARE(answers, (QList<std::optional<Rect>> {std::nullopt}));
}

QTEST_GUILESS_MAIN(tst_SwayIpcClient)
#include "tst_SwayIpcClient.moc"
