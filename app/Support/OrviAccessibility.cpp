/*
 * One process-wide object exposes two flags read from whichever settings object it currently
 * follows, both false when it follows none. It emits `changed` when the followed settings report a
 * change and whenever it switches to a different settings object.
 */
#include "app/Support/OrviAccessibility.hpp"

#include "platform/AccessibilitySettings.hpp"

#include <QJSEngine>

namespace orvi {

OrviAccessibility *OrviAccessibility::shared()
{
    // Allocated once and never deleted, so the pointer handed to QML stays valid for the life of
    // the process.
    static OrviAccessibility *instance = new OrviAccessibility;
    return instance;
}

OrviAccessibility *OrviAccessibility::create(QQmlEngine *, QJSEngine *)
{
    OrviAccessibility *instance = shared();
    // CppOwnership stops the QML engine from deleting the shared instance when it drops its
    // reference.
    QJSEngine::setObjectOwnership(instance, QJSEngine::CppOwnership);
    return instance;
}

void OrviAccessibility::follow(AccessibilitySettings *settings)
{
    // The old settings' callback is cleared first, so they can no longer call into this object.
    if (m_settings)
        m_settings->onChange = nullptr;
    m_settings = settings;
    if (m_settings)
        m_settings->onChange = [this] { Q_EMIT changed(); };
    Q_EMIT changed();
}

bool OrviAccessibility::reduceMotion() const
{
    return m_settings && m_settings->reduceMotion();
}

bool OrviAccessibility::reduceTransparency() const
{
    return m_settings && m_settings->reduceTransparency();
}

} // namespace orvi
