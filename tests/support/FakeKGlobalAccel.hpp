#pragma once

// Plasma's global-shortcut service as far as Orvi uses it, served from a connection of its own: it
// keeps an action's keys unless told not to load them (flag 4), as the real one does, and sends the
// signals the real one sends.

#include "platform/linux/KGlobalAccelShortcuts.hpp"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QHash>
#include <tuple>

namespace orvi::test {

class FakeKGlobalAccel final : public QDBusVirtualObject {
public:
    using Keys = QList<KGlobalAccelKeys>;

    explicit FakeKGlobalAccel(QDBusConnection bus)
        : m_bus(std::move(bus))
    {
        KGlobalAccelKeys::registerTypes();
    }

    bool start()
    {
        return m_bus.registerVirtualObject(QStringLiteral("/kglobalaccel"), this)
            && m_bus.registerService(QStringLiteral("org.kde.kglobalaccel"));
    }
    bool stop()
    {
        const bool ok = m_bus.unregisterService(QStringLiteral("org.kde.kglobalaccel"));
        m_bus.unregisterObject(QStringLiteral("/kglobalaccel"));
        return ok;
    }

    // The service saw the keys of `action`, of component `component`.
    bool press(const QString &action, const QString &component = QStringLiteral("orvi"))
    {
        QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/component/orvi"),
            QStringLiteral("org.kde.kglobalaccel.Component"), QStringLiteral("globalShortcutPressed"));
        signal << component << action << qlonglong(0);
        return m_bus.send(signal);
    }
    // The desktop's settings changed an action's keys.
    bool change(const QStringList &actionId, const Keys &keys)
    {
        held.insert(actionId.value(1), keys);
        QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/kglobalaccel"),
            QStringLiteral("org.kde.KGlobalAccel"), QStringLiteral("yourShortcutsChanged"));
        signal << actionId << QVariant::fromValue(keys);
        return m_bus.send(signal);
    }

    QString introspect(const QString &) const override { return {}; }
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override
    {
        const QList<QVariant> args = message.arguments();
        const QStringList actionId = args.value(0).toStringList();
        if (message.member() == QLatin1StringView("doRegister")) {
            registered << actionId;
        } else if (message.member() == QLatin1StringView("setInactive")) {
            inactive << actionId;
        } else if (message.member() == QLatin1StringView("setShortcutKeys") && args.size() == 3) {
            const auto keys = qdbus_cast<Keys>(args.at(1));
            const uint flags = args.at(2).toUInt();
            sets.append({actionId, keys, flags});
            if (silent)
                return true;
            if ((flags & 4) || !held.contains(actionId.value(1)))
                held.insert(actionId.value(1), keys);
            return connection.send(message.createReply(QVariant::fromValue(held.value(actionId.value(1)))));
        } else {
            return false;
        }
        return connection.send(message.createReply());
    }

    QList<QStringList> registered;
    QList<std::tuple<QStringList, Keys, uint>> sets;
    QList<QStringList> inactive;
    QHash<QString, Keys> held;
    // Never answers setShortcutKeys.
    bool silent = false;

private:
    QDBusConnection m_bus;
};

} // namespace orvi::test
