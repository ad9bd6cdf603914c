#include "platform/linux/TrayStatusItem.hpp"

#include "platform/linux/ShellCoordinates.hpp"
#include "platform/linux/TrayMenuPopup.hpp"
#include "platform/linux/XEmbedTrayIcon.hpp"

#include <QCursor>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QKeySequence>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformmenu.h>
#include <qpa/qplatformsystemtrayicon.h>
#include <qpa/qplatformtheme.h>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {

const QString kWatcher = u"org.kde.StatusNotifierWatcher"_s;
const QString kWatcherPath = u"/StatusNotifierWatcher"_s;
// How long the watcher may take to say whether a host is registered.
constexpr int kHostQuestionMs = 1000;

QString shortcutText(const MenuItem &item)
{
    return item.shortcut ? QKeySequence(*item.shortcut).toString(QKeySequence::NativeText) : QString();
}

// Asked before Qt's platform layer is: it asks once per run and keeps a "no" for good.
bool statusNotifierHostRegistered()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface() || !bus.interface()->isServiceRegistered(kWatcher))
        return false;
    QDBusMessage get = QDBusMessage::createMethodCall(
        kWatcher, kWatcherPath, u"org.freedesktop.DBus.Properties"_s, u"Get"_s);
    get << kWatcher << u"IsStatusNotifierHostRegistered"_s;
    const QDBusReply<QDBusVariant> reply = bus.call(get, QDBus::Block, kHostQuestionMs);
    return reply.isValid() && reply.value().variant().toBool();
}

} // namespace

TrayStatusItem::TrayStatusItem(QHash<QString, QIcon> icons, QObject *parent)
    : QObject(parent)
    , m_icons(std::move(icons))
{
}

TrayStatusItem::~TrayStatusItem()
{
    uninstallExported();
}

void TrayStatusItem::uninstallExported()
{
    if (m_sni)
        m_sni->cleanup();
    m_sni.reset();
    clearExportedItems();
    m_exported.reset();
}

void TrayStatusItem::clearExportedItems()
{
    for (QPlatformMenuItem *item : std::as_const(m_exportedItems))
        m_exported->removeMenuItem(item);
    qDeleteAll(m_exportedItems);
    m_exportedItems.clear();
}

void TrayStatusItem::install()
{
    if (m_sni || m_xembed)
        return;
    watchForHost();
    if (statusNotifierHostRegistered())
        installStatusNotifierItem();
    if (!m_sni)
        installXEmbed();
}

void TrayStatusItem::installXEmbed()
{
    m_xembed = std::make_unique<XEmbedTrayIcon>();
    m_xembed->onClicked = [this](QPoint anchor) { showPopup(anchor); };
}

void TrayStatusItem::watchForHost()
{
    if (m_hostWatcher)
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    m_hostWatcher = new QDBusServiceWatcher(kWatcher, bus, QDBusServiceWatcher::WatchForRegistration, this);
    connect(
        m_hostWatcher, &QDBusServiceWatcher::serviceRegistered, this, &TrayStatusItem::hostMayHaveAppeared);
    // Signals from whoever owns the watcher's name, and no one else.
    bus.connect(kWatcher, kWatcherPath, kWatcher, u"StatusNotifierHostRegistered"_s, this,
        SLOT(hostMayHaveAppeared()));
}

void TrayStatusItem::hostMayHaveAppeared()
{
    // Qt's item registers again by itself with a watcher that restarted.
    if (m_sni || !statusNotifierHostRegistered())
        return;
    if (m_popup)
        m_popup->hide();
    m_xembed.reset();
    if (!m_wanted)
        return;
    installStatusNotifierItem();
    if (!m_sni)
        installXEmbed();
    applyLook();
}

void TrayStatusItem::installStatusNotifierItem()
{
    // The theme makes one only when a StatusNotifierItem host is registered on the session bus.
    if (QPlatformTheme *theme = QGuiApplicationPrivate::platformTheme())
        m_sni.reset(theme->createPlatformSystemTrayIcon());
    if (m_sni) {
        m_sni->init();
        connect(m_sni.get(), &QPlatformSystemTrayIcon::activated, this,
            [this](QPlatformSystemTrayIcon::ActivationReason reason) {
                // The host shows the exported menu on a right click; a left click opens the same
                // menu as the only way into Orvi's options.
                if (reason == QPlatformSystemTrayIcon::Trigger)
                    showPopup(QCursor::pos());
            });
        m_exported.reset(m_sni->createMenu());
        if (m_exported) {
            connect(m_exported.get(), &QPlatformMenu::aboutToShow, this, [this] {
                if (onMenuAboutToShow)
                    onMenuAboutToShow();
            });
            syncExportedMenu();
            m_sni->updateMenu(m_exported.get());
        }
    }
}

void TrayStatusItem::setLook(const StatusItemLook &look)
{
    const auto icon = m_icons.constFind(look.symbolName);
    if (icon != m_icons.cend())
        m_icon = *icon;
    // A tray icon has no room for a title: it joins the tooltip.
    m_toolTip = look.title.isEmpty() ? look.tooltip : look.title + u'\n' + look.tooltip;
    m_wanted = true;
    if (m_sni || m_xembed) {
        applyLook();
        return;
    }
    // Made on the event loop's next turn: finding the tray takes round trips to the session bus and
    // the X server that would otherwise hold up the pill's first frame at launch.
    if (m_installQueued)
        return;
    m_installQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_installQueued = false;
            if (!m_wanted)
                return;
            install();
            applyLook();
        },
        Qt::QueuedConnection);
}

void TrayStatusItem::applyLook()
{
    if (m_sni) {
        m_sni->updateIcon(m_icon);
        m_sni->updateToolTip(m_toolTip);
    } else if (m_xembed) {
        m_xembed->setIcon(m_icon);
        m_xembed->setToolTip(m_toolTip);
        m_xembed->setWanted(true);
    }
}

void TrayStatusItem::setMenu(const QList<MenuItem> &items)
{
    m_items = items;
    if (m_exported)
        syncExportedMenu();
    if (m_popup)
        m_popup->hide();
}

void TrayStatusItem::syncExportedMenu()
{
    clearExportedItems();
    for (int i = 0; i < m_items.size(); ++i) {
        const MenuItem &item = m_items[i];
        QPlatformMenuItem *exported = m_exported->createMenuItem();
        if (!exported)
            return;
        exported->setTag(quintptr(i + 1));
        exported->setIsSeparator(item.isSeparator);
        exported->setText(item.title);
        exported->setEnabled(true);
        exported->setVisible(true);
        if (item.shortcut)
            exported->setShortcut(QKeySequence(*item.shortcut));
        connect(exported, &QPlatformMenuItem::activated, this, [this, i] { run(i); });
        m_exported->insertMenuItem(exported, nullptr);
        m_exportedItems.append(exported);
    }
}

void TrayStatusItem::setItemTitle(const QString &id, const QString &title)
{
    for (int i = 0; i < m_items.size(); ++i) {
        if (m_items[i].id != id || m_items[i].isSeparator)
            continue;
        m_items[i].title = title;
        if (i < m_exportedItems.size()) {
            m_exportedItems[i]->setText(title);
            m_exported->syncMenuItem(m_exportedItems[i]);
        }
    }
}

void TrayStatusItem::showPopup(QPoint anchor)
{
    if (onMenuAboutToShow)
        onMenuAboutToShow();
    if (!m_popup) {
        m_popup = std::make_unique<TrayMenuPopup>();
        m_popup->onChosen = [this](int row) { run(row); };
    }
    QList<TrayMenuPopup::Row> rows;
    rows.reserve(m_items.size());
    for (const MenuItem &item : std::as_const(m_items))
        rows.append({item.title, shortcutText(item), item.isSeparator});
    m_popup->setRows(rows);
    m_popup->popup(anchor);
}

void TrayStatusItem::run(int item)
{
    if (item < 0 || item >= m_items.size() || m_items[item].isSeparator)
        return;
    // A copy: the action may replace the menu.
    const std::function<void()> action = m_items[item].action;
    if (action)
        action();
}

void TrayStatusItem::remove()
{
    m_wanted = false;
    if (m_popup)
        m_popup->hide();
    // A later look shows the icon again.
    uninstallExported();
    if (m_xembed)
        m_xembed->setWanted(false);
}

std::optional<Rect> TrayStatusItem::frame() const
{
    // An XEmbed icon has a geometry; a StatusNotifierItem host does not tell where it draws.
    const QRect geometry = m_xembed ? m_xembed->globalGeometry() : QRect();
    if (!geometry.isValid())
        return std::nullopt;
    return ShellCoordinates::shellRect(QRectF(geometry));
}

} // namespace orvi
