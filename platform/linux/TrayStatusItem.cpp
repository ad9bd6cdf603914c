#include "platform/linux/TrayStatusItem.hpp"

#include "platform/linux/ShellCoordinates.hpp"

#include <QMenu>
#include <QSystemTrayIcon>

namespace orvi {

TrayStatusItem::TrayStatusItem(QHash<QString, QIcon> icons, QObject *parent)
    : QObject(parent)
    , m_icons(std::move(icons))
    , m_menu(std::make_unique<QMenu>())
    , m_tray(std::make_unique<QSystemTrayIcon>())
{
    connect(m_menu.get(), &QMenu::aboutToShow, this, [this] {
        if (onMenuAboutToShow)
            onMenuAboutToShow();
    });
    m_tray->setContextMenu(m_menu.get());
    // A left click opens the same menu as a right click, as the only way into Orvi's options.
    connect(
        m_tray.get(), &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
            if (reason == QSystemTrayIcon::Trigger)
                m_menu->popup(
                    m_tray->geometry().isValid() ? m_tray->geometry().bottomLeft() : QCursor::pos());
        });
}

TrayStatusItem::~TrayStatusItem() = default;

void TrayStatusItem::setLook(const StatusItemLook &look)
{
    const auto icon = m_icons.constFind(look.symbolName);
    if (icon != m_icons.cend())
        m_tray->setIcon(*icon);
    // A tray icon has no room for a title: it joins the tooltip.
    m_tray->setToolTip(look.title.isEmpty() ? look.tooltip : look.title + u'\n' + look.tooltip);
    m_tray->show();
}

void TrayStatusItem::setMenu(const QList<MenuItem> &items)
{
    m_menu->clear();
    m_actions.clear();
    for (const MenuItem &item : items) {
        if (item.isSeparator) {
            m_menu->addSeparator();
            continue;
        }
        QAction *action = m_menu->addAction(item.title);
        if (item.shortcut)
            action->setShortcut(QKeySequence(*item.shortcut));
        const auto fn = item.action;
        connect(action, &QAction::triggered, this, [fn] {
            if (fn)
                fn();
        });
        if (!item.id.isEmpty())
            m_actions.insert(item.id, action);
    }
}

void TrayStatusItem::setItemTitle(const QString &id, const QString &title)
{
    if (QAction *action = m_actions.value(id))
        action->setText(title);
}

void TrayStatusItem::remove()
{
    m_tray->hide();
}

std::optional<Rect> TrayStatusItem::frame() const
{
    // An XEmbed icon has a geometry; a StatusNotifierItem host does not tell where it draws.
    const QRect geometry = m_tray->geometry();
    if (!m_tray->isVisible() || !geometry.isValid())
        return std::nullopt;
    return ShellCoordinates::shellRect(QRectF(geometry));
}

} // namespace orvi
