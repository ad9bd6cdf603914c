#include "platform/linux/DBusSingleInstance.hpp"

#include <QDBusConnectionInterface>
#include <QDBusMessage>

namespace orvi {

namespace {
// A running Orvi answers at once; one that does not within this time is stuck.
constexpr int kActivateTimeoutMs = 3000;
} // namespace

DBusSingleInstance::DBusSingleInstance(QDBusConnection bus, QObject *parent)
    : QObject(parent)
    , m_bus(std::move(bus))
{
}

DBusSingleInstance::Claim DBusSingleInstance::claim()
{
    if (!m_bus.isConnected() || !m_bus.interface())
        return Claim::noBus;
    // The object is there before the name, so a later start never calls into nothing.
    m_bus.registerObject(objectPath, this, QDBusConnection::ExportScriptableSlots);
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply
        = m_bus.interface()->registerService(serviceName, QDBusConnectionInterface::DontQueueService,
            QDBusConnectionInterface::DontAllowReplacement);
    if (reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered)
        return Claim::first;
    m_bus.unregisterObject(objectPath);
    return reply.isValid() ? Claim::running : Claim::noBus;
}

bool DBusSingleInstance::activateRunning()
{
    return callRunning(QStringLiteral("Activate"));
}

bool DBusSingleInstance::toggleRunning()
{
    return callRunning(QStringLiteral("Toggle"));
}

bool DBusSingleInstance::callRunning(const QString &method)
{
    const QDBusMessage call = QDBusMessage::createMethodCall(serviceName, objectPath, serviceName, method);
    return m_bus.call(call, QDBus::BlockWithGui, kActivateTimeoutMs).type() == QDBusMessage::ReplyMessage;
}

void DBusSingleInstance::Activate()
{
    if (onActivate)
        onActivate();
}

void DBusSingleInstance::Toggle()
{
    if (onToggle)
        onToggle();
}

} // namespace orvi
