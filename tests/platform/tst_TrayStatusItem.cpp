/*
 * Tests the Linux tray icon and its popup menu on a virtual 1512x982 display and a private session
 * bus. A fake StatusNotifierWatcher, on its own thread and connection, stands in for the desktop's
 * tray registry and records which service registers an item. The test then calls that service's
 * objects directly: the item's Menu property, the dbusmenu layout, AboutToShow, Event and
 * Activate. The popup tests open TrayMenuPopup on its own with seven sample rows and drive it by
 * keyboard, mouse and the accessibility interface.
 */
#include "harness/VirtualDisplay.hpp"
#include "platform/linux/TrayMenuPopup.hpp"
#include "platform/linux/TrayStatusItem.hpp"
#include "support/PrivateSessionBus.hpp"

#include <QAccessible>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMutex>
#include <QPixmap>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {

// A tray host's registry, answering on a thread of its own: the tray's set-up asks it questions
// synchronously from the main thread.
class FakeWatcher final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ hostRegistered)
    Q_PROPERTY(int ProtocolVersion READ protocolVersion)
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ items)
public:
    // Always claims a registered host; with it the test expects the tray to have no XEmbed icon.
    bool hostRegistered() const { return true; }
    int protocolVersion() const { return 0; }
    QStringList items() const
    {
        // Locked because registration runs on the watcher thread while the test polls items() from
        // the main thread.
        QMutexLocker lock(&m_mutex);
        return m_items;
    }

public Q_SLOTS:
    // Qt D-Bus fills a trailing QDBusMessage parameter with the incoming call; it is not part of
    // the method's D-Bus signature, and its service() is the caller's unique name.
    void RegisterStatusNotifierItem(const QString &service, const QDBusMessage &message)
    {
        QMutexLocker lock(&m_mutex);
        // A bare path means the caller's own name.
        m_items.append(service.startsWith(u'/') ? message.service() : service);
    }
    void RegisterStatusNotifierHost(const QString &) { }

private:
    mutable QMutex m_mutex;
    QStringList m_items;
};

// Only builds the message; ask sends it and waits.
QDBusMessage call(const QString &service, const QString &path, const QString &interface,
    const QString &method, const QVariantList &arguments = {})
{
    QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, method);
    message.setArguments(arguments);
    return message;
}

// The tray's objects answer on the main thread: wait for replies while it runs.
QDBusMessage ask(const QDBusMessage &message)
{
    // Sent asynchronously so the event loop keeps running inside qWaitFor and the tray can answer
    // on this same thread. After 5 s an empty message is returned, which layoutOf reads as no
    // items and a type check fails.
    QDBusPendingCall pending = QDBusConnection::sessionBus().asyncCall(message);
    if (!QTest::qWaitFor([&] { return pending.isFinished(); }, 5000))
        return {};
    return pending.reply();
}

// One (id, properties, children) node of a menu layout; `eachChild` sees every child as it is read.
template <typename EachChild>
std::pair<int, QVariantMap> readLayoutNode(const QDBusArgument &node, EachChild eachChild)
{
    // Reads the dbusmenu node structure (ia{sv}av): the id and property map first, then each child
    // variant is unwrapped and handed to eachChild. The argument is a stream, so each child must
    // be consumed inside the loop before the array is closed.
    std::pair<int, QVariantMap> out;
    node.beginStructure();
    node >> out.first >> out.second;
    node.beginArray();
    while (!node.atEnd()) {
        QDBusVariant child;
        node >> child;
        eachChild(child.variant().value<QDBusArgument>());
    }
    node.endArray();
    node.endStructure();
    return out;
}

// The menu's labels in order, with the D-Bus ids; separators as "—".
QList<std::pair<int, QString>> layoutOf(const QDBusMessage &reply)
{
    QList<std::pair<int, QString>> out;
    // An error reply or ask's empty timeout message yields an empty list; the layout is the second
    // reply argument, after the revision.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() < 2)
        return out;
    readLayoutNode(reply.arguments().at(1).value<QDBusArgument>(), [&out](const QDBusArgument &item) {
        // Only the top level is listed; any grandchildren are read past and discarded.
        const auto [id, properties] = readLayoutNode(item, [](const QDBusArgument &) {});
        out.append({id,
            properties.value(u"type"_s).toString() == u"separator"_s
                ? u"—"_s
                : properties.value(u"label"_s).toString()});
    });
    return out;
}

QIcon boltIcon()
{
    // A plain 22x22 pixmap suffices; the tray receives it under the name bolt.fill.
    QPixmap pixmap(22, 22);
    pixmap.fill(Qt::white);
    return QIcon(pixmap);
}

} // namespace

class tst_TrayStatusItem : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void statusNotifierItemExportsTheMenu();
    void popupKeyboard_data();
    void popupKeyboard();
    void popupMouse();
    void popupStaysOnScreen();
    void popupIsAccessible();

private:
    QThread m_watcherThread;
    FakeWatcher *m_watcher = nullptr;
};

void tst_TrayStatusItem::initTestCase()
{
    // main starts the virtual display, which sets DISPLAY; without it the popups cannot be shown.
    QVERIFY(qEnvironmentVariableIsSet("DISPLAY"));
    m_watcher = new FakeWatcher;
    // Moved before the thread starts, so its slots and properties answer on the watcher thread
    // while the main thread waits in the tray's synchronous calls.
    m_watcher->moveToThread(&m_watcherThread);
    m_watcherThread.start();
    bool registered = false;
    // Runs the set-up on the watcher thread and waits for it; capturing locals by reference is
    // valid only because the call blocks.
    QMetaObject::invokeMethod(
        m_watcher,
        [&] {
            QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, u"watcher"_s);
            registered = bus.registerObject(u"/StatusNotifierWatcher"_s, m_watcher,
                             QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties)
                && bus.registerService(u"org.kde.StatusNotifierWatcher"_s);
        },
        Qt::BlockingQueuedConnection);
    QVERIFY(registered);
}

void tst_TrayStatusItem::cleanupTestCase()
{
    // The watcher thread is stopped before the object it serves is deleted.
    m_watcherThread.quit();
    m_watcherThread.wait();
    delete m_watcher;
}

void tst_TrayStatusItem::statusNotifierItemExportsTheMenu()
{
    TrayStatusItem tray({{u"bolt.fill"_s, boltIcon()}});
    QStringList ran;
    int aboutToShow = 0;
    tray.onMenuAboutToShow = [&] { ++aboutToShow; };
    tray.setLook({u"bolt.fill"_s, QString(), u"Orvi"_s});
    // Four entries, one of them a separator without a title. Each action appends its id to ran, so
    // the test sees which action ran and how often.
    tray.setMenu({
        {u"toggle"_s, u"Abrir painel"_s, std::nullopt, [&] { ran.append(u"toggle"_s); }},
        MenuItem::separator(),
        {u"settings"_s, u"Ajustes…"_s, QKeyCombination(Qt::ControlModifier, Qt::Key_Comma),
            [&] { ran.append(u"settings"_s); }},
        {u"quit"_s, u"Sair do Orvi"_s, QKeyCombination(Qt::ControlModifier, Qt::Key_Q),
            [&] { ran.append(u"quit"_s); }},
    });
    // With a host registered, no XEmbed fallback icon is expected.
    QVERIFY(!tray.xembedIcon());

    // The tray's registration reaches the watcher asynchronously, hence the retrying comparison.
    QTRY_COMPARE(m_watcher->items().size(), 1);
    const QString service = m_watcher->items().first();
    // The Menu property holds the dbusmenu object path, wrapped as a variant around a
    // QDBusObjectPath.
    const QDBusMessage menuPath = ask(call(service, u"/StatusNotifierItem"_s,
        u"org.freedesktop.DBus.Properties"_s, u"Get"_s, {u"org.kde.StatusNotifierItem"_s, u"Menu"_s}));
    QCOMPARE(menuPath.type(), QDBusMessage::ReplyMessage);
    const QString menu
        = menuPath.arguments().first().value<QDBusVariant>().variant().value<QDBusObjectPath>().path();
    QVERIFY(!menu.isEmpty());

    const auto layout = [&] {
        return layoutOf(
            ask(call(service, menu, u"com.canonical.dbusmenu"_s, u"GetLayout"_s, {0, -1, QStringList()})));
    };
    // Kept for its D-Bus ids, which the later Event call needs.
    QList<std::pair<int, QString>> items = layout();
    QStringList labels;
    for (const auto &item : std::as_const(items))
        labels.append(item.second);
    QCOMPARE(labels, (QStringList {u"Abrir painel"_s, u"—"_s, u"Ajustes…"_s, u"Sair do Orvi"_s}));

    // The host asks before showing it: titles are refreshed then.
    ask(call(service, menu, u"com.canonical.dbusmenu"_s, u"AboutToShow"_s, {0}));
    // AboutToShow must reach onMenuAboutToShow; the retitle that follows has to appear in the next
    // layout read over the bus.
    QTRY_COMPARE(aboutToShow, 1);
    tray.setItemTitle(u"toggle"_s, u"Fechar painel"_s);
    QTRY_COMPARE(layout().first().second, u"Fechar painel"_s);

    // Item 2 is Ajustes… because the separator counts as an item; Event(id, "clicked", data,
    // timestamp) should run only the settings action.
    ask(call(service, menu, u"com.canonical.dbusmenu"_s, u"Event"_s,
        {items.at(2).first, u"clicked"_s, QVariant::fromValue(QDBusVariant(0)), 0u}));
    QTRY_COMPARE(ran, QStringList {u"settings"_s});

    // A left click on the icon opens Orvi's own menu, refreshed first.
    ask(call(service, u"/StatusNotifierItem"_s, u"org.kde.StatusNotifierItem"_s, u"Activate"_s, {10, 10}));
    // The count moving from 1 to 2 shows the refresh ran before the popup opened.
    QTRY_VERIFY(tray.menuPopup() && tray.menuPopup()->isVisible());
    QCOMPARE(aboutToShow, 2);
    // Escape closes the popup without choosing, so ran still holds only the earlier click.
    QTest::keyClick(tray.menuPopup(), Qt::Key_Escape);
    QTRY_VERIFY(!tray.menuPopup()->isVisible());
    QCOMPARE(ran, QStringList {u"settings"_s});
}

namespace {

// Each row is a title, shown shortcut text and separator flag; rows 2 and 5 are separators, which
// onChosen indices still count.
QList<TrayMenuPopup::Row> sampleRows()
{
    return {
        {u"Abrir painel"_s, {}, false},
        {u"Ocultar agora"_s, {}, false},
        {{}, {}, true},
        {u"Ajustes…"_s, u"Ctrl+,"_s, false},
        {u"Copiar diagnóstico"_s, {}, false},
        {{}, {}, true},
        {u"Sair do Orvi"_s, u"Ctrl+Q"_s, false},
    };
}

// The sample menu under an icon at (100, 40), its choices recorded; wait for it to be exposed.
struct SampleMenu {
    TrayMenuPopup popup;
    QList<int> choices;

    SampleMenu()
    {
        popup.onChosen = [this](int row) { choices.append(row); };
        popup.setRows(sampleRows());
        popup.popup(QPoint(100, 40));
    }
};

} // namespace

void tst_TrayStatusItem::popupKeyboard_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("chosen");
    // Down from no row lands on the first; separators are stepped over.
    QTest::newRow("down four") << QList<int> {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down,
        Qt::Key_Return} << 4;
    // End highlights row 6; Down from 6 wraps to 0, and Up from 6 skips separator 5 to land on 4.
    QTest::newRow("up from none is the last") << QList<int> {Qt::Key_Up, Qt::Key_Enter} << 6;
    QTest::newRow("down wraps") << QList<int> {Qt::Key_End, Qt::Key_Down, Qt::Key_Space} << 0;
    QTest::newRow("up over a separator") << QList<int> {Qt::Key_End, Qt::Key_Up, Qt::Key_Return} << 4;
    // Return with nothing highlighted is expected to choose nothing; Escape then closes the popup.
    QTest::newRow("return with no row") << QList<int> {Qt::Key_Return, Qt::Key_Escape} << -1;
    QTest::newRow("escape") << QList<int> {Qt::Key_Down, Qt::Key_Escape} << -1;
}

void tst_TrayStatusItem::popupKeyboard()
{
    QFETCH(QList<int>, keys);
    QFETCH(int, chosen);
    SampleMenu sample;
    TrayMenuPopup &popup = sample.popup;
    const QList<int> &choices = sample.choices;
    QVERIFY(QTest::qWaitForWindowExposed(&popup));
    // No row is highlighted when the popup opens.
    QCOMPARE(popup.currentRow(), -1);
    for (int key : std::as_const(keys))
        QTest::keyClick(&popup, Qt::Key(key));
    QTRY_VERIFY(!popup.isVisible());
    // The choice runs once the menu is gone.
    if (chosen >= 0) {
        QTRY_COMPARE(choices, QList<int> {chosen});
    } else {
        // Lets any queued choice run before checking that none arrived.
        QCoreApplication::processEvents();
        QCOMPARE(choices, QList<int> {});
    }
}

void tst_TrayStatusItem::popupMouse()
{
    SampleMenu sample;
    TrayMenuPopup &popup = sample.popup;
    const QList<int> &choices = sample.choices;
    QVERIFY(QTest::qWaitForWindowExposed(&popup));

    // A click outside closes it and chooses nothing.
    QTest::mouseClick(&popup, Qt::LeftButton, {}, QPoint(-20, 10));
    QTRY_VERIFY(!popup.isVisible());
    QCOMPARE(choices, QList<int> {});

    popup.popup(QPoint(100, 40));
    QVERIFY(QTest::qWaitForWindowExposed(&popup));
    // A click on a separator does nothing; on a title chooses it. Rows start 4 px down and are a line
    // and 10 px high; the first separator is 9 px.
    const int row = QFontMetrics(QGuiApplication::font()).height() + 10;
    QTest::mouseClick(&popup, Qt::LeftButton, {}, QPoint(40, 4 + 2 * row + 4));
    QVERIFY(popup.isVisible());
    QTest::mouseClick(&popup, Qt::LeftButton, {}, QPoint(40, 4 + 2 * row + 9 + row / 2));
    QTRY_COMPARE(choices, QList<int> {3});
    QVERIFY(!popup.isVisible());

    // The shortcut a row shows chooses it while the menu is open.
    popup.popup(QPoint(100, 40));
    QVERIFY(QTest::qWaitForWindowExposed(&popup));
    // Ctrl+Q matches the shortcut text shown on row 6.
    QTest::keyClick(&popup, Qt::Key_Q, Qt::ControlModifier);
    QTRY_COMPARE(choices, (QList<int> {3, 6}));
}

void tst_TrayStatusItem::popupStaysOnScreen()
{
    TrayMenuPopup popup;
    popup.setRows(sampleRows());
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The test expects the whole virtual screen to be available.
    QCOMPARE(screen, QRect(0, 0, 1512, 982));
    // Under an icon at the top right: moved left to fit.
    popup.popup(QPoint(1500, 24));
    QVERIFY(QTest::qWaitForWindowExposed(&popup));
    QVERIFY(screen.contains(popup.geometry()));
    QVERIFY(popup.geometry().right() >= 1508);
    QCOMPARE(popup.geometry().top(), 24);
    popup.hide();
    // At a tray along the bottom: above the anchor.
    popup.popup(QPoint(10, 970));
    QVERIFY(QTest::qWaitForWindowExposed(&popup));
    QVERIFY(screen.contains(popup.geometry()));
    QCOMPARE(popup.geometry().left(), 10);
    QCOMPARE(popup.geometry().bottom(), 969);
}

void tst_TrayStatusItem::popupIsAccessible()
{
    SampleMenu sample;
    TrayMenuPopup &popup = sample.popup;
    const QList<int> &choices = sample.choices;
    QVERIFY(QTest::qWaitForWindowExposed(&popup));

    QAccessibleInterface *menu = QAccessible::queryAccessibleInterface(&popup);
    QVERIFY(menu);
    QCOMPARE(menu->role(), QAccessible::PopupMenu);
    // One child per sample row, separators included.
    QCOMPARE(menu->childCount(), 7);
    QCOMPARE(menu->child(3)->text(QAccessible::Name), u"Ajustes…"_s);
    QCOMPARE(menu->child(3)->text(QAccessible::Accelerator), u"Ctrl+,"_s);
    QCOMPARE(menu->child(3)->role(), QAccessible::MenuItem);
    QCOMPARE(menu->child(2)->role(), QAccessible::Separator);
    // Separators offer no accessible actions.
    QVERIFY(menu->child(2)->actionInterface()->actionNames().isEmpty());
    QCOMPARE(menu->indexOfChild(menu->child(4)), 4);
    QCOMPARE(menu->child(4)->parent(), menu);
    // Hit testing at a row's centre must return that same row.
    QCOMPARE(menu->childAt(menu->child(4)->rect().center().x(), menu->child(4)->rect().center().y()),
        menu->child(4));

    // The highlighted row is the focus.
    QTest::keyClick(&popup, Qt::Key_Down);
    QTest::keyClick(&popup, Qt::Key_Down);
    QVERIFY(menu->child(1)->state().focused);
    QVERIFY(!menu->child(0)->state().focused);

    // Pressing a row chooses it, as a click does.
    menu->child(4)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_COMPARE(choices, QList<int> {4});
    QVERIFY(!popup.isVisible());
}

int main(int argc, char *argv[])
{
    orvi::test::reexecOnPrivateSessionBus(argc, argv);
    // The display size matches the geometry popupStaysOnScreen expects; if the display fails, its
    // reason is printed and the process exits 1 before any test runs.
    orvi::VirtualDisplay display(orvi::VirtualDisplay::Desktop::bare, "1512x982x24");
    if (!display.isReady()) {
        qWarning("%s", display.failure().c_str());
        return 1;
    }
    // Created only after the display is ready, so the application can open it.
    QGuiApplication app(argc, argv);
    tst_TrayStatusItem test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_TrayStatusItem.moc"
