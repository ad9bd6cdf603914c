/*
 * Turns each keep-awake assertion into a logind inhibitor descriptor, plus a screen saver cookie
 * for the display kind, stored under an id in m_held. createAssertion takes the logind lock first
 * and gives up if the display kind then gets no cookie. releaseAssertion and the destructor undo
 * cookies explicitly, while a lock ends when its descriptor is dropped. Every D-Bus call blocks
 * for at most three seconds.
 */
#include "platform/linux/LogindPowerAssertions.hpp"

#include <QDBusMessage>
#include <QDBusReply>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
// The calls block the main thread; a service that does not answer soon counts as a refusal.
constexpr int callTimeoutMs = 3000;
} // namespace

LogindPowerAssertions::LogindPowerAssertions(QDBusConnection logindBus, QDBusConnection sessionBus)
    : m_logind(std::move(logindBus))
    , m_session(std::move(sessionBus))
{
}

LogindPowerAssertions::~LogindPowerAssertions()
{
    // Locks close with their descriptors; the screen saver forgets a cookie only when told.
    for (const Held &held : std::as_const(m_held))
        if (held.screenSaverCookie)
            uninhibitScreenSaver(*held.screenSaverCookie);
}

std::optional<QDBusUnixFileDescriptor> LogindPowerAssertions::inhibit(
    const QString &what, const QString &reason)
{
    if (!m_logind.isConnected())
        return std::nullopt;
    QDBusMessage call = QDBusMessage::createMethodCall(u"org.freedesktop.login1"_s,
        u"/org/freedesktop/login1"_s, u"org.freedesktop.login1.Manager"_s, u"Inhibit"_s);
    // The arguments are what, who, why and mode; "block" holds the listed actions off for as long
    // as the descriptor stays open.
    call << what << u"Orvi"_s << reason << u"block"_s;
    const QDBusReply<QDBusUnixFileDescriptor> reply = m_logind.call(call, QDBus::Block, callTimeoutMs);
    // An error reply and an invalid descriptor are both treated as a refusal.
    if (!reply.isValid() || !reply.value().isValid())
        return std::nullopt;
    return reply.value();
}

std::optional<quint32> LogindPowerAssertions::inhibitScreenSaver(const QString &reason)
{
    if (!m_session.isConnected())
        return std::nullopt;
    QDBusMessage call = QDBusMessage::createMethodCall(u"org.freedesktop.ScreenSaver"_s,
        u"/org/freedesktop/ScreenSaver"_s, u"org.freedesktop.ScreenSaver"_s, u"Inhibit"_s);
    call << u"Orvi"_s << reason;
    const QDBusReply<quint32> reply = m_session.call(call, QDBus::Block, callTimeoutMs);
    if (!reply.isValid())
        return std::nullopt;
    return reply.value();
}

bool LogindPowerAssertions::uninhibitScreenSaver(quint32 cookie)
{
    QDBusMessage call = QDBusMessage::createMethodCall(u"org.freedesktop.ScreenSaver"_s,
        u"/org/freedesktop/ScreenSaver"_s, u"org.freedesktop.ScreenSaver"_s, u"UnInhibit"_s);
    call << cookie;
    // Any reply other than a method return, errors and timeouts included, gives false.
    return m_session.call(call, QDBus::Block, callTimeoutMs).type() == QDBusMessage::ReplyMessage;
}

std::optional<std::uint32_t> LogindPowerAssertions::createAssertion(
    PowerAssertionKind kind, const QString &reason)
{
    const bool display = kind == PowerAssertionKind::preventDisplaySleep;
    // The display kind inhibits idle alone; the system kind inhibits sleep and idle, in logind's
    // colon-separated list.
    auto lock = inhibit(display ? u"idle"_s : u"sleep:idle"_s, reason);
    if (!lock)
        return std::nullopt;
    Held held {*lock, std::nullopt};
    if (display) {
        held.screenSaverCookie = inhibitScreenSaver(reason);
        // Without the screen saver's word the display may still blank; the lock closes as `held` goes.
        if (!held.screenSaverCookie)
            return std::nullopt;
    }
    // Ids start at 1 and grow by one for each assertion created; a refused request uses none.
    const std::uint32_t id = m_nextID++;
    m_held.insert(id, held);
    return id;
}

bool LogindPowerAssertions::releaseAssertion(std::uint32_t id)
{
    const auto found = m_held.constFind(id);
    if (found == m_held.constEnd())
        return false;
    // Copied before erasing so the cookie can still be read; the lock closes once this copy is
    // gone too.
    const Held held = *found;
    m_held.erase(found);
    // With no cookie there is nothing more to undo, so the release succeeds.
    return held.screenSaverCookie ? uninhibitScreenSaver(*held.screenSaverCookie) : true;
}

} // namespace orvi
