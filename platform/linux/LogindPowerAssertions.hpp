#pragma once

// Keep-awake through the session's power services: an inhibitor lock from logind (held as a file
// descriptor; closing it releases the lock) and, to keep the display lit, the desktop's
// org.freedesktop.ScreenSaver inhibition. The system kind blocks sleep and the idle action; the
// display kind blocks the idle action and the screen saver. A service that is missing or says no is a
// refusal.

#include "core/Caffeine/PowerAssertionProviding.hpp"

#include <QDBusConnection>
#include <QDBusUnixFileDescriptor>
#include <QHash>

namespace orvi {

class LogindPowerAssertions final : public PowerAssertionProviding {
public:
    explicit LogindPowerAssertions(QDBusConnection logindBus = QDBusConnection::systemBus(),
        QDBusConnection sessionBus = QDBusConnection::sessionBus());
    ~LogindPowerAssertions() override;

    std::optional<std::uint32_t> createAssertion(PowerAssertionKind kind, const QString &reason) override;
    bool releaseAssertion(std::uint32_t id) override;

private:
    struct Held {
        QDBusUnixFileDescriptor lock;
        std::optional<quint32> screenSaverCookie;
    };
    std::optional<QDBusUnixFileDescriptor> inhibit(const QString &what, const QString &reason);
    std::optional<quint32> inhibitScreenSaver(const QString &reason);
    bool uninhibitScreenSaver(quint32 cookie);

    QDBusConnection m_logind;
    QDBusConnection m_session;
    QHash<std::uint32_t, Held> m_held;
    std::uint32_t m_nextID = 1;
};

} // namespace orvi
