/*
 * Each item has an attached object holding an optional rendering. Reading walks up `parentItem` to
 * the nearest ancestor that set a value, and uses Solid if none did. QML bindings cannot see a
 * dependency on ancestors, so changes are pushed down instead. Setting, resetting or reparenting
 * emits `renderingChanged` here, then `notifyBelow` emits it on each descendant's attached object
 * that inherits the value.
 */
#include "app/Support/OrviEnvironment.hpp"

#include <QQuickItem>
#include <QtQml/qqml.h>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {

OrviEnvironment *existingOn(QQuickItem *item)
{
    // Passing `false` only finds attached objects that already exist, so walking the tree never
    // creates one on every item it visits.
    return qobject_cast<OrviEnvironment *>(qmlAttachedPropertiesObject<OrviEnvironment>(item, false));
}

} // namespace

OrviEnvironment::OrviEnvironment(QObject *attachee)
    : QObject(attachee)
    , m_item(qobject_cast<QQuickItem *>(attachee))
{
    if (m_item)
        connect(m_item, &QQuickItem::parentChanged, this, [this] {
            // An item with its own value sees no change from being moved, so only an inheriting
            // item reports a change for itself.
            if (!m_rendering)
                Q_EMIT renderingChanged();
            notifyBelow(m_item);
        });
}

OrviEnvironment *OrviEnvironment::qmlAttachedProperties(QObject *object)
{
    return new OrviEnvironment(object);
}

OrviEnvironment::Rendering OrviEnvironment::rendering() const
{
    if (m_rendering)
        return *m_rendering;
    for (QQuickItem *up = m_item ? m_item->parentItem() : nullptr; up; up = up->parentItem()) {
        if (const OrviEnvironment *env = existingOn(up); env && env->m_rendering)
            return *env->m_rendering;
    }
    return Solid;
}

void OrviEnvironment::setRendering(Rendering rendering)
{
    if (m_rendering == rendering)
        return;
    m_rendering = rendering;
    Q_EMIT renderingChanged();
    notifyBelow(m_item);
}

void OrviEnvironment::resetRendering()
{
    if (!m_rendering)
        return;
    m_rendering.reset();
    Q_EMIT renderingChanged();
    notifyBelow(m_item);
}

// Everything below that reads the value without setting it sees the change.
void OrviEnvironment::notifyBelow(QQuickItem *item)
{
    if (!item)
        return;
    const auto children = item->childItems();
    for (QQuickItem *child : children) {
        OrviEnvironment *env = existingOn(child);
        // A descendant that sets its own value shields its whole subtree, since everything under
        // it inherits from it, so that branch is skipped.
        if (env && env->m_rendering)
            continue;
        if (env)
            Q_EMIT env->renderingChanged();
        notifyBelow(child);
    }
}

} // namespace orvi
