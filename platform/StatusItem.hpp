#pragma once

// Orvi's permanent presence beside the clock: an icon with a tooltip and a menu that opens on a
// click. The menu's titles can change right before it opens.

#include "core/Geometry/Geometry.hpp"
#include "platform/Menus.hpp"

#include <optional>

namespace orvi {

struct StatusItemLook {
    // A symbol name ("bolt.fill", …); the adapter draws its own picture for each.
    QString symbolName;
    // Text beside the symbol, where the desktop can show one; empty: the symbol alone.
    QString title;
    QString tooltip;
    friend bool operator==(const StatusItemLook &, const StatusItemLook &) = default;
};

class StatusItem {
public:
    virtual ~StatusItem() = default;
    virtual void setLook(const StatusItemLook &look) = 0;
    virtual void setMenu(const QList<MenuItem> &items) = 0;
    virtual void setItemTitle(const QString &id, const QString &title) = 0;
    virtual void remove() = 0;
    // Where the icon is, in shell coordinates, when the desktop tells.
    virtual std::optional<Rect> frame() const = 0;

    // Called right before the menu opens, to refresh titles.
    std::function<void()> onMenuAboutToShow;
};

} // namespace orvi
