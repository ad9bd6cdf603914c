#pragma once

// A status item for tests: keeps its look and menu; the test opens the menu and picks items.

#include "platform/StatusItem.hpp"

namespace orvi {

class SimStatusItem final : public StatusItem {
public:
    void setLook(const StatusItemLook &look) override { m_look = look; }
    void setMenu(const QList<MenuItem> &items) override { m_items = items; }
    void setItemTitle(const QString &id, const QString &title) override
    {
        for (MenuItem &item : m_items)
            if (item.id == id)
                item.title = title;
    }
    void remove() override { m_removed = true; }
    std::optional<Rect> frame() const override { return m_frame; }
    void setFrame(std::optional<Rect> frame) { m_frame = frame; }

    // What the menu shows when it opens: separators as "-".
    QStringList openMenu()
    {
        if (onMenuAboutToShow)
            onMenuAboutToShow();
        QStringList titles;
        for (const MenuItem &item : std::as_const(m_items))
            titles.append(item.isSeparator ? QStringLiteral("-") : item.title);
        return titles;
    }
    // Runs the item's action; false when no item has that title.
    bool choose(const QString &title)
    {
        for (const MenuItem &item : std::as_const(m_items)) {
            if (!item.isSeparator && item.title == title) {
                if (item.action)
                    item.action();
                return true;
            }
        }
        return false;
    }
    const QList<MenuItem> &items() const { return m_items; }
    const StatusItemLook &look() const { return m_look; }
    bool isRemoved() const { return m_removed; }

private:
    StatusItemLook m_look;
    QList<MenuItem> m_items;
    bool m_removed = false;
    std::optional<Rect> m_frame;
};

} // namespace orvi
