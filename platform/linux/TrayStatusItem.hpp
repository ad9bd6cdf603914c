#pragma once

// The status item as a system tray icon (StatusNotifierItem, or XEmbed where that is what the
// desktop offers) with a QMenu.

#include "platform/StatusItem.hpp"

#include <QHash>
#include <QIcon>
#include <QObject>
#include <memory>

class QAction;
class QMenu;
class QSystemTrayIcon;

namespace orvi {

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

private:
    QHash<QString, QIcon> m_icons;
    std::unique_ptr<QMenu> m_menu;
    std::unique_ptr<QSystemTrayIcon> m_tray;
    QHash<QString, QAction *> m_actions;
};

} // namespace orvi
