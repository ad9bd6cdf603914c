#include "platform/linux/QtMainQueue.hpp"
#include "platform/linux/SwayIpcClient.hpp"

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
constexpr int kWaitMs = 20000;

const QByteArray workspaces
    = R"([{"visible": true, "rect": {"x": 0, "y": 30, "width": 1920, "height": 1050}}])"_ba;
QByteArray tree(bool fullScreen)
{
    return uR"({"type": "root", "nodes": [{"type": "output", "nodes": [{"type": "workspace", "nodes": [
        {"type": "con", "fullscreen_mode": %1, "visible": true,
         "rect": {"x": 0, "y": 0, "width": 1920, "height": 1080}}]}]}]})"_s.arg(fullScreen ? 1 : 0)
        .toUtf8();
}

// A stand-in for sway 1.7's socket: answers each question as sway does, refuses a subscription that
// names an event it does not know, and sends events to a subscribed client.
class FakeSway : public QObject {
public:
    explicit FakeSway(const QString &path)
    {
        QVERIFY(m_server.listen(path));
        connect(&m_server, &QLocalServer::newConnection, this, [this] {
            m_client = m_server.nextPendingConnection();
            ++connections;
            connect(m_client, &QLocalSocket::readyRead, this, [this, client = m_client] { read(client); });
        });
    }
    void send(quint32 type, const QByteArray &payload)
    {
        if (m_subscribed)
            m_client->write(SwayIpc::encode(type, payload));
    }
    void sendRaw(const QByteArray &bytes) { m_client->write(bytes); }
    bool clientGone() const { return m_client && m_client->state() == QLocalSocket::UnconnectedState; }

    int connections = 0;
    int trees = 0;
    bool fullScreen = false;
    QList<quint32> asked;

private:
    void read(QLocalSocket *client)
    {
        m_buffer.append(client->readAll());
        while (m_buffer.size() >= SwayIpc::headerSize) {
            const auto header = SwayIpc::readHeader(m_buffer);
            QVERIFY(header && header->has_value());
            const auto [length, type] = header->value();
            if (m_buffer.size() < SwayIpc::headerSize + qsizetype(length))
                return;
            m_request = m_buffer.mid(SwayIpc::headerSize, length);
            m_buffer.remove(0, SwayIpc::headerSize + length);
            asked.append(type);
            if (type == SwayIpc::subscribe) {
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
            }
        }
    }

    QLocalServer m_server;
    QLocalSocket *m_client = nullptr;
    QByteArray m_buffer;
    QByteArray m_request;
    bool m_subscribed = false;
};
} // namespace

class tst_SwayIpcClient : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsTheLayoutAndFollowsEvents();
    void anOverlongMessageEndsTheConnectionAndItIsMadeAgain();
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

    QTRY_COMPARE_WITH_TIMEOUT(client.usableAreas(), (QList<Rect> {{0, 30, 1920, 1050}}), kWaitMs);
    QCOMPARE(client.fullScreenAreas(), QList<Rect> {});
    QCOMPARE(changes, 1);
    QCOMPARE(sway.asked.first(), quint32(SwayIpc::subscribe));

    // A title changes nothing; full screen does.
    sway.fullScreen = true;
    sway.send(SwayIpc::windowEvent, R"({"change": "title"})");
    sway.send(SwayIpc::windowEvent, R"({"change": "fullscreen_mode"})");
    QTRY_COMPARE_WITH_TIMEOUT(client.fullScreenAreas(), (QList<Rect> {{0, 0, 1920, 1080}}), kWaitMs);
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
    QTRY_VERIFY_WITH_TIMEOUT(sway.clientGone(), kWaitMs);
    QCOMPARE(client.usableAreas(), QList<Rect> {});
    // Made again a second later, and read again.
    QTRY_COMPARE_WITH_TIMEOUT(sway.connections, 2, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(client.usableAreas().size(), 1, kWaitMs);
}

QTEST_GUILESS_MAIN(tst_SwayIpcClient)
#include "tst_SwayIpcClient.moc"
