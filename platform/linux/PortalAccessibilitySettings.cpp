#include "platform/linux/PortalAccessibilitySettings.hpp"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {

const QString service = u"org.freedesktop.portal.Desktop"_s;
const QString portalPath = u"/org/freedesktop/portal/desktop"_s;
const QString interface = u"org.freedesktop.portal.Settings"_s;
const QString interfaceNamespace = u"org.gnome.desktop.interface"_s;
const QString animationsKey = u"enable-animations"_s;
const QString appearanceNamespace = u"org.freedesktop.appearance"_s;
const QString contrastKey = u"contrast"_s;
constexpr uint highContrast = 1;

// The portal's Read wraps the value in one more variant than its signal does.
QVariant unwrapped(QVariant value)
{
    while (value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value;
}

} // namespace

PortalAccessibilitySettings::PortalAccessibilitySettings(QObject *parent)
    : QObject(parent)
{
    // On the event loop's next turn: subscribing waits for the bus, and launch need not. Both
    // settings read as off until the portal answers.
    QMetaObject::invokeMethod(
        this,
        [this] {
            QDBusConnection bus = QDBusConnection::sessionBus();
            if (!bus.isConnected())
                return;
            // Given the service name, QtDBus delivers only signals sent by the portal's owner.
            bus.connect(service, portalPath, interface, u"SettingChanged"_s, this,
                SLOT(settingChanged(QString, QString, QDBusVariant)));
            read(interfaceNamespace, animationsKey);
            read(appearanceNamespace, contrastKey);
        },
        Qt::QueuedConnection);
}

PortalAccessibilitySettings::Flags PortalAccessibilitySettings::apply(
    Flags flags, const QString &ns, const QString &key, const QVariant &value)
{
    const QVariant v = unwrapped(value);
    if (ns == interfaceNamespace && key == animationsKey && v.typeId() == QMetaType::Bool)
        flags.reduceMotion = !v.toBool();
    else if (ns == appearanceNamespace && key == contrastKey && v.typeId() == QMetaType::UInt)
        flags.reduceTransparency = v.toUInt() == highContrast;
    return flags;
}

void PortalAccessibilitySettings::read(const QString &ns, const QString &key)
{
    QDBusMessage call = QDBusMessage::createMethodCall(service, portalPath, interface, u"Read"_s);
    call << ns << key;
    auto *watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, ns, key](QDBusPendingCallWatcher *w) {
        const QDBusPendingReply<QVariant> reply = *w;
        w->deleteLater();
        if (reply.isError())
            return; // no portal, or a setting it does not know: stays off
        update(apply({m_reduceMotion, m_reduceTransparency}, ns, key, reply.value()));
    });
}

void PortalAccessibilitySettings::settingChanged(
    const QString &ns, const QString &key, const QDBusVariant &value)
{
    update(apply({m_reduceMotion, m_reduceTransparency}, ns, key, value.variant()));
}

void PortalAccessibilitySettings::update(Flags flags)
{
    if (flags.reduceMotion == m_reduceMotion && flags.reduceTransparency == m_reduceTransparency)
        return;
    m_reduceMotion = flags.reduceMotion;
    m_reduceTransparency = flags.reduceTransparency;
    if (onChange)
        onChange();
}

} // namespace orvi
