/*
 * Tracks whether the desktop's window overview is open by watching who owns GNOME Shell's and
 * KWin's bus names and asking the current owner. Owners arrive two ways, from a GetNameOwner
 * question per name and from the service watcher's owner-change signal, and both go through
 * setOwner, which forgets the known state and asks the preferred desktop again. GNOME Shell
 * answers a property Get and then its PropertiesChanged signal; KWin answers a Get on its active
 * effects, repeated on each refresh. Each asynchronous answer carries the owner it was asked of
 * and is dropped if that owner changed meanwhile. Listeners hear through m_changed when the source
 * or the shown state changes.
 */
#include "platform/linux/DBusDesktopOverview.hpp"
#include "platform/linux/DBusNameOwner.hpp"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
#include <QDBusVariant>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
const QString gnomeName = u"org.gnome.Shell"_s;
const QString gnomePath = u"/org/gnome/Shell"_s;
const QString gnomeInterface = u"org.gnome.Shell"_s;
const QString gnomeProperty = u"OverviewActive"_s;
const QString kwinName = u"org.kde.KWin"_s;
const QString kwinPath = u"/Effects"_s;
const QString kwinInterface = u"org.kde.kwin.Effects"_s;
const QString kwinProperty = u"activeEffects"_s;
const QString propertiesInterface = u"org.freedesktop.DBus.Properties"_s;

// A property's value as Get answers it: a variant inside the reply's variant.
QVariant unwrap(const QVariant &value)
{
    return value.metaType() == QMetaType::fromType<QDBusVariant>() ? value.value<QDBusVariant>().variant()
                                                                   : value;
}

// Turns a D-Bus string array into a QStringList: a QDBusArgument is demarshalled, a plain string
// list is taken as it is, and anything else gives an empty list, which showsOverview reads as no
// overview.
QStringList texts(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<QDBusArgument>())
        return qdbus_cast<QStringList>(value.value<QDBusArgument>());
    return value.metaType().id() == QMetaType::QStringList ? value.toStringList() : QStringList();
}

// The changed-properties dictionary arrives as a QDBusArgument that must be demarshalled; other
// variants go through toMap, so a variant that holds no map ends up failing the Bool check in
// handlePropertiesChanged.
QVariantMap asMap(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<QDBusArgument>())
        return qdbus_cast<QVariantMap>(value.value<QDBusArgument>());
    return value.toMap();
}
} // namespace

DBusDesktopOverview::DBusDesktopOverview(const QDBusConnection &bus, int timeoutMs, QObject *parent)
    : QObject(parent)
    , m_bus(bus)
    , m_timeoutMs(timeoutMs)
    , m_watcher(new QDBusServiceWatcher(this))
{
    // On the event loop's next turn: each subscription waits for the bus thread, and launch need not.
    QMetaObject::invokeMethod(this, &DBusDesktopOverview::startWatching, Qt::QueuedConnection);
}

// The watcher and the signal subscription are set up before the owners are asked, so a change that
// lands between a GetNameOwner call and its reply is already seen.
void DBusDesktopOverview::startWatching()
{
    m_watcher->setConnection(m_bus);
    m_watcher->setWatchMode(QDBusServiceWatcher::WatchForOwnerChange);
    m_watcher->setWatchedServices({gnomeName, kwinName});
    connect(m_watcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
        [this](const QString &name, const QString &, const QString &newOwner) { setOwner(name, newOwner); });
    // Any sender is heard here; handlePropertiesChanged keeps only GNOME Shell's own.
    m_bus.connect(QString(), gnomePath, propertiesInterface, u"PropertiesChanged"_s, this,
        SLOT(handlePropertiesChanged(QDBusMessage)));
    // An unowned name makes GetNameOwner fail, so its callback never runs and that owner stays
    // empty until the watcher reports one.
    for (const QString &name : {gnomeName, kwinName}) {
        askNameOwner(m_bus, name, m_timeoutMs, this, [this, name](const QString &owner) {
            // A change the watcher saw meanwhile is newer than this answer.
            if ((name == gnomeName ? m_gnomeOwner : m_kwinOwner).isEmpty())
                setOwner(name, owner);
        });
    }
}

// GNOME Shell wins when both names are owned; an empty result means neither desktop is known.
QString DBusDesktopOverview::source() const
{
    if (!m_gnomeOwner.isEmpty())
        return u"GNOME Shell"_s;
    if (!m_kwinOwner.isEmpty())
        return u"KWin"_s;
    return {};
}

std::optional<bool> DBusDesktopOverview::isShown() const
{
    // With no source the answer is unknown whatever m_shown holds; with a source it can still be
    // nullopt until the first answer arrives.
    return source().isEmpty() ? std::nullopt : m_shown;
}

bool DBusDesktopOverview::needsAsking() const
{
    // GNOME Shell announces its changes; only KWin is asked again.
    return m_gnomeOwner.isEmpty() && !m_kwinOwner.isEmpty();
}

void DBusDesktopOverview::refresh()
{
    if (needsAsking())
        askKWin();
}

bool DBusDesktopOverview::showsOverview(const QStringList &activeEffects)
{
    static const QStringList overviews {
        u"overview"_s, u"windowview"_s, u"presentwindows"_s, u"desktopgrid"_s};
    return std::ranges::any_of(
        activeEffects, [](const QString &effect) { return overviews.contains(effect); });
}

void DBusDesktopOverview::setOwner(const QString &name, const QString &owner)
{
    // Any name other than GNOME Shell's is taken as KWin's, which holds because only those two
    // names are watched and asked.
    QString &known = name == gnomeName ? m_gnomeOwner : m_kwinOwner;
    if (owner == known)
        return;
    const QString before = source();
    known = owner;
    // What the previous owner told no longer holds.
    m_shown.reset();
    // Only the preferred desktop is asked: when GNOME Shell's owner becomes empty while KWin is
    // present, KWin is asked instead.
    if (!m_gnomeOwner.isEmpty())
        askGnome();
    else if (!m_kwinOwner.isEmpty())
        askKWin();
    // The reset above notifies nobody by itself; listeners hear here only when the source changed,
    // and hear the new state later through setShown.
    if (source() != before)
        m_changed.notify();
}

void DBusDesktopOverview::askGnome()
{
    QDBusMessage get = QDBusMessage::createMethodCall(gnomeName, gnomePath, propertiesInterface, u"Get"_s);
    get << gnomeInterface << gnomeProperty;
    // The owner at asking time is captured, so a reply from a replaced or vanished Shell is
    // ignored.
    const QString owner = m_gnomeOwner;
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(get, m_timeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, owner] {
        watcher->deleteLater();
        const QDBusMessage reply = watcher->reply();
        if (owner != m_gnomeOwner || reply.type() != QDBusMessage::ReplyMessage
            || reply.arguments().isEmpty())
            return;
        const QVariant value = unwrap(reply.arguments().first());
        // A value that is not a boolean leaves the state unknown.
        if (value.typeId() == QMetaType::Bool)
            setShown(value.toBool());
    });
}

void DBusDesktopOverview::askKWin()
{
    // One question at a time: a slow KWin is not asked again before it answers.
    if (m_kwinAsking)
        return;
    m_kwinAsking = true;
    QDBusMessage get = QDBusMessage::createMethodCall(kwinName, kwinPath, propertiesInterface, u"Get"_s);
    get << kwinInterface << kwinProperty;
    const QString owner = m_kwinOwner;
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(get, m_timeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, owner] {
        watcher->deleteLater();
        // Cleared before the checks, so a failed or dropped reply still lets the next refresh ask
        // again.
        m_kwinAsking = false;
        const QDBusMessage reply = watcher->reply();
        // Also dropped once GNOME Shell has an owner, since its answers take precedence over
        // KWin's.
        if (owner != m_kwinOwner || !m_gnomeOwner.isEmpty() || reply.type() != QDBusMessage::ReplyMessage
            || reply.arguments().isEmpty())
            return;
        // An unreadable effects list becomes empty and so reads as no overview shown.
        setShown(showsOverview(texts(unwrap(reply.arguments().first()))));
    });
}

void DBusDesktopOverview::handlePropertiesChanged(const QDBusMessage &message)
{
    // Anyone on the bus can send this signal; only GNOME Shell's owner speaks for it.
    if (m_gnomeOwner.isEmpty() || message.service() != m_gnomeOwner || message.arguments().size() < 2
        || message.arguments().first().toString() != gnomeInterface)
        return;
    // The signal carries the interface, a map of changed values and a list of invalidated names; a
    // change without OverviewActive gives an invalid value and is ignored.
    const QVariant value = unwrap(asMap(message.arguments().at(1)).value(gnomeProperty));
    if (value.typeId() == QMetaType::Bool)
        setShown(value.toBool());
}

void DBusDesktopOverview::setShown(std::optional<bool> shown)
{
    // Equal values notify nothing, so repeated identical signals or refresh answers stay silent.
    if (shown == m_shown)
        return;
    m_shown = shown;
    m_changed.notify();
}

} // namespace orvi
