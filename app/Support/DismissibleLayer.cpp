/*
 * Finds the innermost open DismissibleLayer under a window's content item and emits its
 * dismissRequested, walking items from topmost down. An event filter on the window runs this for a
 * plain Esc press unless the focused control claims Esc first.
 */
#include "app/Support/DismissibleLayer.hpp"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>
#include <functional>

namespace orvi {

namespace {

// Outcome of a subtree search: nothing found, a layer asked to close, or a popup that owns Esc.
enum class Found { nothing, layer, popup };

// A popup's item, in the window's overlay; a tooltip takes no key.
bool isPopupItem(const QQuickItem *item)
{
    return item->inherits("QQuickPopupItem")
        && !(item->parent() && item->parent()->inherits("QQuickToolTip"));
}

Found dismissUnder(QQuickItem *item)
{
    if (!item->isVisible())
        return Found::nothing;
    QList<QQuickItem *> children = item->childItems();
    // Reversed, then stably sorted by z descending, so higher z comes first and later siblings
    // come before earlier ones at equal z. Children A(0), B(0), C(1) are visited C, B, A.
    std::ranges::reverse(children);
    std::ranges::stable_sort(children, std::greater {}, &QQuickItem::z);
    for (QQuickItem *child : children)
        if (const Found found = dismissUnder(child); found != Found::nothing)
            return found;
    // Layers are QObject children of the item that declares them.
    for (QObject *child : item->children()) {
        auto *layer = qobject_cast<DismissibleLayer *>(child);
        if (layer && layer->isOpen()) {
            Q_EMIT layer->dismissRequested();
            return Found::layer;
        }
    }
    // A popup with no open layer inside still stops the search, leaving Esc to the popup.
    return isPopupItem(item) ? Found::popup : Found::nothing;
}

class EscapeFilter final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        auto *window = qobject_cast<QQuickWindow *>(watched);
        if (!window || key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier)
            return false;
        // A control that claims Esc for itself (a shortcut being recorded) keeps it.
        if (QQuickItem *focus = window->activeFocusItem()) {
            // The ShortcutOverride starts ignored; a focused control that accepts it wants Esc,
            // and the filter lets the key through.
            QKeyEvent claim(QEvent::ShortcutOverride, Qt::Key_Escape, Qt::NoModifier);
            claim.ignore();
            QCoreApplication::sendEvent(focus, &claim);
            if (claim.isAccepted())
                return false;
        }
        // True only when a layer was asked, which consumes the key; a popup or no layer lets it go
        // on.
        return DismissibleLayer::dismissInnermost(window->contentItem());
    }
};

} // namespace

void DismissibleLayer::setOpen(bool open)
{
    if (m_open == open)
        return;
    m_open = open;
    Q_EMIT openChanged();
}

bool DismissibleLayer::dismissInnermost(QQuickItem *root)
{
    // A null root finds nothing.
    return root && dismissUnder(root) == Found::layer;
}

void DismissibleLayer::dismissOnEscape(QQuickWindow &window)
{
    // The filter is parented to the window, so it lives as long as the window does.
    window.installEventFilter(new EscapeFilter(&window));
}

} // namespace orvi
