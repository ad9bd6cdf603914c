#pragma once

// The accessibility settings as the views read them: `OrviAccessibility.reduceMotion` and
// `OrviAccessibility.reduceTransparency` in QML, following the settings port.

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace orvi {

class AccessibilitySettings;

class OrviAccessibility final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool reduceMotion READ reduceMotion NOTIFY changed)
    Q_PROPERTY(bool reduceTransparency READ reduceTransparency NOTIFY changed)
public:
    // The one instance the views share.
    static OrviAccessibility *shared();
    static OrviAccessibility *create(QQmlEngine *, QJSEngine *);

    // Follows `settings` from now on (nullptr: both off). The settings must outlive the following.
    void follow(AccessibilitySettings *settings);

    bool reduceMotion() const;
    bool reduceTransparency() const;

Q_SIGNALS:
    void changed();

private:
    OrviAccessibility() = default;
    AccessibilitySettings *m_settings = nullptr;
};

} // namespace orvi
