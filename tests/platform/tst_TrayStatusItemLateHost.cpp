// The tray icon when the desktop's StatusNotifier host comes after Orvi started (a tray extension
// switched on later, a panel restarting). A process of its own: Qt's platform layer asks about the
// host once per run.

#include "harness/VirtualDisplay.hpp"
#include "platform/linux/TrayStatusItem.hpp"
#include "platform/linux/XEmbedTrayIcon.hpp"
#include "support/PrivateSessionBus.hpp"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QMutex>
#include <QPixmap>
#include <QTest>
#include <QThread>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {

const QString kWatcherName = u"org.kde.StatusNotifierWatcher"_s;

// A tray host's registry on a connection and thread of its own (the tray asks it questions
// synchronously from the main thread), whose host registers when the test says.
class FakeWatcher final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ hostRegistered)
    Q_PROPERTY(int ProtocolVersion READ protocolVersion)
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ items)
public:
    explicit FakeWatcher(bool host)
        : m_host(host)
    {
        moveToThread(&m_thread);
        m_thread.start();
    }
    ~FakeWatcher() override
    {
        QMetaObject::invokeMethod(
            this, [this] { m_bus.reset(); }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }

    // Takes the watcher's name on a connection of its own; false when the bus refused.
    bool start(const QString &connectionName)
    {
        bool ok = false;
        QMetaObject::invokeMethod(
            this,
            [&] {
                m_bus.emplace(QDBusConnection::connectToBus(QDBusConnection::SessionBus, connectionName));
                ok = m_bus->registerObject(u"/StatusNotifierWatcher"_s, this,
                         QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties)
                    && m_bus->registerService(kWatcherName);
            },
            Qt::BlockingQueuedConnection);
        return ok;
    }
    // Gives the name up, as a watcher that ends does.
    void stop()
    {
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_bus->unregisterService(kWatcherName);
                m_bus->unregisterObject(u"/StatusNotifierWatcher"_s);
            },
            Qt::BlockingQueuedConnection);
    }
    // The host registers with the watcher, which tells everyone.
    void registerHost()
    {
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_host = true;
                m_bus->send(QDBusMessage::createSignal(
                    u"/StatusNotifierWatcher"_s, kWatcherName, u"StatusNotifierHostRegistered"_s));
            },
            Qt::BlockingQueuedConnection);
    }

    bool hostRegistered() const { return m_host; }
    int protocolVersion() const { return 0; }
    QStringList items() const
    {
        QMutexLocker lock(&m_mutex);
        return m_items;
    }

public Q_SLOTS:
    void RegisterStatusNotifierItem(const QString &service, const QDBusMessage &message)
    {
        QMutexLocker lock(&m_mutex);
        m_items.append(service.startsWith(u'/') ? message.service() : service);
    }
    void RegisterStatusNotifierHost(const QString &) { }

private:
    QThread m_thread;
    std::optional<QDBusConnection> m_bus;
    std::atomic<bool> m_host;
    mutable QMutex m_mutex;
    QStringList m_items;
};

QIcon boltIcon()
{
    QPixmap pixmap(22, 22);
    pixmap.fill(Qt::white);
    return QIcon(pixmap);
}

} // namespace

class tst_TrayStatusItemLateHost : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void itemMovesToAHostThatComesLater();
};

void tst_TrayStatusItemLateHost::itemMovesToAHostThatComesLater()
{
    TrayStatusItem tray({{u"bolt.fill"_s, boltIcon()}});
    tray.setLook({u"bolt.fill"_s, QString(), u"Orvi"_s});
    tray.setMenu({{u"toggle"_s, u"Abrir painel"_s, std::nullopt, [] {}}});
    // No host: the icon waits for an XEmbed tray.
    QTRY_VERIFY(tray.xembedIcon());

    // The watcher comes first, its host a moment later, as GNOME's tray extension starts them.
    auto first = std::make_unique<FakeWatcher>(false);
    QVERIFY(first->start(u"first watcher"_s));
    first->registerHost();
    QTRY_COMPARE(first->items().size(), 1);
    QVERIFY(!tray.xembedIcon());
    const QString service = first->items().constFirst();
    // The name registered answers as the item; its objects answer on this thread: wait while it runs.
    QDBusPendingCall status = QDBusConnection::sessionBus().asyncCall(
        QDBusMessage::createMethodCall(
            service, u"/StatusNotifierItem"_s, u"org.freedesktop.DBus.Properties"_s, u"Get"_s)
        << u"org.kde.StatusNotifierItem"_s << u"Status"_s);
    QTRY_VERIFY(status.isFinished());
    QCOMPARE(status.reply().type(), QDBusMessage::ReplyMessage);
    QCOMPARE(status.reply().arguments().value(0).value<QDBusVariant>().variant().toString(), u"Active"_s);

    // The panel restarts: a new watcher, with its host, gets the same item.
    first->stop();
    auto second = std::make_unique<FakeWatcher>(true);
    QVERIFY(second->start(u"second watcher"_s));
    QTRY_COMPARE(second->items(), QStringList {service});
    QVERIFY(!tray.xembedIcon());
}

int main(int argc, char *argv[])
{
    orvi::test::reexecOnPrivateSessionBus(argc, argv);
    orvi::VirtualDisplay display(orvi::VirtualDisplay::Desktop::bare, "1512x982x24");
    if (!display.isReady()) {
        qWarning("%s", display.failure().c_str());
        return 1;
    }
    QGuiApplication app(argc, argv);
    tst_TrayStatusItemLateHost test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_TrayStatusItemLateHost.moc"
