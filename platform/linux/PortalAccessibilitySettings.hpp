#pragma once

// Accessibility settings read from the XDG desktop portal's settings: reduce motion when the desktop
// turns animations off, reduce transparency when it asks for high contrast. Both are off where the
// portal is missing or does not know the setting.

#include "platform/AccessibilitySettings.hpp"

#include <QDBusVariant>
#include <QObject>
#include <QString>
#include <QVariant>

namespace orvi {

class PortalAccessibilitySettings final : public QObject, public AccessibilitySettings {
    Q_OBJECT
public:
    explicit PortalAccessibilitySettings(QObject *parent = nullptr);

    bool reduceMotion() const override { return m_reduceMotion; }
    bool reduceTransparency() const override { return m_reduceTransparency; }

    // How one portal setting reads as our two flags; the rest of the portal's settings are ignored.
    // Public so that the mapping is tested without a portal.
    struct Flags {
        bool reduceMotion = false;
        bool reduceTransparency = false;
    };
    static Flags apply(Flags flags, const QString &ns, const QString &key, const QVariant &value);

private Q_SLOTS:
    void settingChanged(const QString &ns, const QString &key, const QDBusVariant &value);

private:
    void read(const QString &ns, const QString &key);
    void update(Flags flags);

    bool m_reduceMotion = false;
    bool m_reduceTransparency = false;
};

} // namespace orvi
