#pragma once

// The status item as a tray icon without widgets: a StatusNotifierItem through Qt's platform layer
// (the desktop's tray draws it and shows the exported menu) where the desktop has a host for one,
// else an icon docked into an XEmbed tray. A host that appears later (a tray extension switched on,
// a panel restarting) gets the StatusNotifierItem then. A left click shows Orvi's own menu popup.

#include "platform/StatusItem.hpp"

#include <QHash>
#include <QIcon>
#include <QObject>
#include <memory>

class QPlatformMenu;
class QPlatformMenuItem;
class QPlatformSystemTrayIcon;
class QDBusServiceWatcher;

namespace orvi {

class TrayMenuPopup;
class XEmbedTrayIcon;

class TrayStatusItem final : public QObject, public StatusItem {
    Q_OBJECT
public:
    // `icons` draws each symbol name; an unknown name keeps the current picture.
    explicit TrayStatusItem(QHash<QString, QIcon> icons, QObject *parent = nullptr);
    ~TrayStatusItem() override;

    void setLook(const StatusItemLook &look) override;
    void setMenu(const QList<MenuItem> &items) override;
    void setItemTitle(const QString &id, const QString &title) override;
    void remove() override;
    std::optional<Rect> frame() const override;

    // The popup the icon's click shows, once it has been shown.
    TrayMenuPopup *menuPopup() const { return m_popup.get(); }
    // The XEmbed icon, when no StatusNotifierItem host was found.
    XEmbedTrayIcon *xembedIcon() const { return m_xembed.get(); }

private Q_SLOTS:
    // The desktop's StatusNotifierWatcher came, or told of a host: the item moves there.
    void hostMayHaveAppeared();

private:
    void install();
    void installStatusNotifierItem();
    void installXEmbed();
    void watchForHost();
    void applyLook();
    void showPopup(QPoint anchor);
    void run(int item);
    void syncExportedMenu();
    void clearExportedItems();
    void uninstallExported();

    QHash<QString, QIcon> m_icons;
    QIcon m_icon;
    QString m_toolTip;
    QList<MenuItem> m_items;
    std::unique_ptr<QPlatformSystemTrayIcon> m_sni;
    std::unique_ptr<QPlatformMenu> m_exported;
    QList<QPlatformMenuItem *> m_exportedItems;
    std::unique_ptr<XEmbedTrayIcon> m_xembed;
    std::unique_ptr<TrayMenuPopup> m_popup;
    QDBusServiceWatcher *m_hostWatcher = nullptr;
    // Shown (a look was set and not removed since), and the icon's making already asked for.
    bool m_wanted = false;
    bool m_installQueued = false;
};

} // namespace orvi
