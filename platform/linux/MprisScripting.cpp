/*
 * Serves the Scripting interface for one player by checking each script text against the exact
 * texts the generators produce. A match becomes an asynchronous MPRIS call to whichever unique bus
 * name currently owns the player's name. Ownership is tracked by a service watcher plus one
 * initial name-owner query. Every owner change clears the cached metadata and status and fires
 * terminated and launched notices. Calls go through call(), and failures become ScriptReply errors
 * through errorReply. PropertiesChanged signals from the owner update the cache and post a
 * now-playing notification built from it.
 */
#include "platform/linux/MprisScripting.hpp"
#include "platform/linux/DBusNameOwner.hpp"

#include "core/NowPlaying/PlayerNotifications.hpp"
#include "core/NowPlaying/PlayerQueryScripts.hpp"
#include "core/NowPlaying/SeekScript.hpp"

#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
#include <QLocale>
#include <QTimer>

#include <cmath>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {

const QString spotifyID = PlayerQueryScripts::spotifyID;
const QString objectPath = u"/org/mpris/MediaPlayer2"_s;
const QString playerInterface = u"org.mpris.MediaPlayer2.Player"_s;
const QString propertiesInterface = u"org.freedesktop.DBus.Properties"_s;
constexpr int timedOutError = -1712;
constexpr int notUnderstoodError = -1708;

// Maps each command word the query scripts generate to the Player method it invokes; run()
// regenerates each command's text and compares it with the source until one matches exactly.
const QHash<QString, QString> &commandMethods()
{
    static const QHash<QString, QString> methods {{u"play"_s, u"Play"_s}, {u"pause"_s, u"Pause"_s},
        {u"playpause"_s, u"PlayPause"_s}, {u"next track"_s, u"Next"_s}, {u"previous track"_s, u"Previous"_s}};
    return methods;
}

ScriptReply notRunning()
{
    // Both an unmatched text and a call made without an owner get this reply, so a caller sees an
    // unknown script and an absent player alike.
    return {ScriptReply::Kind::error, {}, Scripting::notRunningError, u"o aplicativo não está aberto"_s};
}

// A failed call in the scripting system's terms: a missing player, a time-out or a refusal.
ScriptReply errorReply(const QDBusMessage &reply)
{
    const QString name = reply.errorName();
    if (name == u"org.freedesktop.DBus.Error.ServiceUnknown"_s
        || name == u"org.freedesktop.DBus.Error.NameHasNoOwner"_s)
        return notRunning();
    if (name == u"org.freedesktop.DBus.Error.NoReply"_s || name == u"org.freedesktop.DBus.Error.Timeout"_s)
        return {ScriptReply::Kind::error, {}, timedOutError, u"o player demorou demais para responder"_s};
    // Any other bus error, including one sent by the player itself, is reported with its D-Bus
    // error name appended so the cause stays visible.
    return {ScriptReply::Kind::error, {}, notUnderstoodError, u"o player recusou o pedido ("_s + name + u')'};
}

QVariantMap asMap(const QVariant &value)
{
    // A nested dictionary can arrive still marshalled as a QDBusArgument, which is demarshalled
    // with qdbus_cast; any other variant goes through toMap().
    if (value.metaType() == QMetaType::fromType<QDBusArgument>())
        return qdbus_cast<QVariantMap>(value.value<QDBusArgument>());
    return value.toMap();
}

// String lists (xesam:artist is one) join with a comma and a space, whether already converted or
// still a QDBusArgument; object paths give their path; any other non-string type yields empty
// text.
QString asText(const QVariant &value)
{
    if (value.metaType().id() == QMetaType::QStringList)
        return value.toStringList().join(u", "_s);
    if (value.metaType() == QMetaType::fromType<QDBusArgument>())
        return qdbus_cast<QStringList>(value.value<QDBusArgument>()).join(u", "_s);
    if (value.metaType() == QMetaType::fromType<QDBusObjectPath>())
        return value.value<QDBusObjectPath>().path();
    return value.metaType().id() == QMetaType::QString ? value.toString() : QString();
}

// Microseconds from the bus; none unless a finite, non-negative number.
std::optional<double> microseconds(const QVariant &value)
{
    bool ok = false;
    const double us = value.toDouble(&ok);
    // A non-numeric variant, a NaN or infinity, or a negative time yields nullopt, so callers
    // leave that field out instead of showing a bogus time.
    if (!ok || !std::isfinite(us) || us < 0)
        return std::nullopt;
    return us;
}

// "spotify:track:<id>" from the player's track object path or id text; empty for anything else.
QString spotifyTrackID(const QString &trackID)
{
    static const QString pathPrefix = u"/com/spotify/track/"_s;
    static const QString uriPrefix = u"spotify:track:"_s;
    // The size check rejects the bare prefix: '/com/spotify/track/abc' becomes
    // 'spotify:track:abc', but '/com/spotify/track/' alone gives empty text.
    if (trackID.startsWith(pathPrefix) && trackID.size() > pathPrefix.size())
        return uriPrefix + trackID.mid(pathPrefix.size());
    if (trackID.startsWith(uriPrefix))
        return trackID;
    return {};
}

QString number(double value, int decimals)
{
    // The C locale keeps a dot as the decimal point whatever the user's locale is, matching how
    // run() parses the seek number back.
    return QLocale::c().toString(value, 'f', decimals);
}

} // namespace

MprisScripting::MprisScripting(const QDBusConnection &bus, int timeoutMs, QObject *parent)
    : QObject(parent)
    , m_bus(bus)
    , m_timeoutMs(timeoutMs)
    , m_watcher(new QDBusServiceWatcher(this))
{
    // On the event loop's next turn: each subscription waits for the bus thread, and launch need not.
    QMetaObject::invokeMethod(this, &MprisScripting::startWatching, Qt::QueuedConnection);
}

void MprisScripting::startWatching()
{
    // The watcher and the signal subscription are set up before the owner is asked for, so a
    // change that arrives while the question is pending is not missed, and the answer defers to
    // it.
    m_watcher->setConnection(m_bus);
    m_watcher->setWatchMode(QDBusServiceWatcher::WatchForOwnerChange);
    m_watcher->setWatchedServices({QString(serviceName)});
    connect(m_watcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
        [this](const QString &, const QString &, const QString &newOwner) { setOwner(newOwner); });
    // Any sender is heard here; handlePropertiesChanged keeps only the owner's signals.
    m_bus.connect(QString(), objectPath, propertiesInterface, u"PropertiesChanged"_s, this,
        SLOT(handlePropertiesChanged(QDBusMessage)));

    askNameOwner(m_bus, serviceName, m_timeoutMs, this, [this](const QString &owner) {
        // A change the watcher saw meanwhile is newer than this answer.
        if (m_owner.isEmpty())
            setOwner(owner);
    });
}

void MprisScripting::setOwner(const QString &owner)
{
    // The same owner reported twice is ignored, so notices fire only on real changes. A switch
    // from one owner straight to another fires terminated, then launched. Clearing the cache keeps
    // the new process's signals from merging with the old one's metadata.
    if (owner == m_owner)
        return;
    const bool wasRunning = !m_owner.isEmpty();
    m_owner = owner;
    m_metadata.clear();
    m_status.clear();
    if (wasRunning)
        m_terminated.notify(spotifyID);
    if (!owner.isEmpty())
        m_launched.notify(spotifyID);
}

bool MprisScripting::isRunning(const QString &bundleID) const
{
    return bundleID == spotifyID && !m_owner.isEmpty();
}

qint32 MprisScripting::automationStatus(const QString &bundleID) const
{
    // Zero means scriptable; a missing player or any other bundle ID gets notRunningError.
    return isRunning(bundleID) ? 0 : notRunningError;
}

void MprisScripting::requestAutomation(const QString &bundleID, std::function<void(qint32)> done)
{
    const qint32 status = automationStatus(bundleID);
    // Answered on a later event-loop turn, so the callback never runs inside the caller's own
    // call.
    later([status, done = std::move(done)] { done(status); });
}

void MprisScripting::later(std::function<void()> fn)
{
    // The zero-delay single shot is bound to this object, so the callback runs on the next turn
    // and is dropped if this object is destroyed first.
    QTimer::singleShot(0, this, std::move(fn));
}

void MprisScripting::call(
    const QString &method, const QVariantList &arguments, std::function<void(QDBusMessage)> done)
{
    // Get and GetAll go to the Properties interface; every other method goes to the Player
    // interface. The destination is the unique owner name rather than the well-known name, so the
    // call reaches the process currently tracked.
    QDBusMessage message = QDBusMessage::createMethodCall(m_owner, objectPath,
        method == u"Get"_s || method == u"GetAll"_s ? propertiesInterface : playerInterface, method);
    message.setArguments(arguments);
    // Each watcher is parented to this object. A time-out comes back as an error reply, which
    // errorReply turns into timedOutError.
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(message, m_timeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [watcher, done = std::move(done)] {
        // deleteLater only schedules the deletion, so the reply is still readable on the next
        // line.
        watcher->deleteLater();
        done(watcher->reply());
    });
}

void MprisScripting::run(const QString &source, std::function<void(ScriptReply)> done)
{
    // Without an owner nothing is sent, yet the error still arrives asynchronously, like every
    // other answer.
    if (m_owner.isEmpty()) {
        later([done = std::move(done)] { done(notRunning()); });
        return;
    }
    // Texts are compared whole against what the generators produce now. Any other text, even one
    // differing by a single space, falls through to the not-running reply at the end.
    if (source == PlayerQueryScripts::query(spotifyID)) {
        answerQuery(std::move(done));
        return;
    }
    for (auto it = commandMethods().cbegin(); it != commandMethods().cend(); ++it) {
        if (source == PlayerQueryScripts::command(spotifyID, it.key())) {
            call(it.value(), {}, [done = std::move(done)](const QDBusMessage &reply) {
                done(reply.type() == QDBusMessage::ErrorMessage ? errorReply(reply)
                                                                : ScriptReply {ScriptReply::Kind::result});
            });
            return;
        }
    }
    // The jump's text is the generator's own for the number it carries, nothing else.
    const QString zero = SeekScript::source(spotifyID, 0).value_or(QString());
    // Drops as many trailing characters as '0.000' has from the text generated for 0 seconds,
    // leaving the part that comes before the number.
    const QString prefix = zero.left(zero.size() - u"0.000"_s.size());
    if (source.startsWith(prefix)) {
        bool ok = false;
        // The remainder is parsed with the C locale, then the text is generated again for that
        // value. Only an exact round trip is accepted: a remainder ending in '12.500' passes if
        // generating for 12.5 gives the same text, while trailing text or another spelling of the
        // number is rejected.
        const double seconds = QLocale::c().toDouble(source.mid(prefix.size()), &ok);
        if (ok && SeekScript::source(spotifyID, seconds) == source) {
            setPosition(seconds, std::move(done));
            return;
        }
    }
    // Unrecognised text is answered as if the player were absent.
    later([done = std::move(done)] { done(notRunning()); });
}

void MprisScripting::answerQuery(std::function<void(ScriptReply)> done)
{
    // One GetAll on the Player interface gives the status, metadata and position in a single round
    // trip.
    call(u"GetAll"_s, {playerInterface}, [done = std::move(done)](const QDBusMessage &reply) {
        if (reply.type() == QDBusMessage::ErrorMessage || reply.arguments().isEmpty()) {
            done(errorReply(reply));
            return;
        }
        const QVariantMap properties = asMap(reply.arguments().first());
        const QString status = properties.value(u"PlaybackStatus"_s).toString();
        // Stopped, or a status that is missing or spelled otherwise, reports just 'stopped' with
        // no other fields.
        if (status != u"Playing"_s && status != u"Paused"_s) {
            done({ScriptReply::Kind::result, u"stopped"_s});
            return;
        }
        const QVariantMap metadata = asMap(properties.value(u"Metadata"_s));
        const auto length = microseconds(metadata.value(u"mpris:length"_s));
        const auto position = microseconds(properties.value(u"Position"_s));
        // Eight fields in fixed order: state, title, artist, album, length in whole milliseconds,
        // position in seconds with three decimals, track URI and art URL. A missing value leaves
        // its field empty but keeps its place. Example: an mpris:length of 215000000 µs gives
        // '215000', and a Position of 12345678 µs gives '12.346'.
        const QStringList fields {status == u"Playing"_s ? u"playing"_s : u"paused"_s,
            asText(metadata.value(u"xesam:title"_s)), asText(metadata.value(u"xesam:artist"_s)),
            asText(metadata.value(u"xesam:album"_s)),
            length ? number(std::round(*length / 1000.0), 0) : QString(),
            position ? number(*position / 1e6, 3) : QString(),
            spotifyTrackID(asText(metadata.value(u"mpris:trackid"_s))),
            asText(metadata.value(u"mpris:artUrl"_s))};
        // The fields are joined with the 0x1F control character as separator.
        done({ScriptReply::Kind::result, fields.join(QChar(0x1F))});
    });
}

void MprisScripting::setPosition(double seconds, std::function<void(ScriptReply)> done)
{
    // SetPosition names the track it is meant for, so read the current one first.
    call(u"Get"_s, {playerInterface, u"Metadata"_s},
        [this, seconds, done = std::move(done)](const QDBusMessage &reply) {
            if (reply.type() == QDBusMessage::ErrorMessage || reply.arguments().isEmpty()) {
                done(errorReply(reply));
                return;
            }
            // Get returns its value wrapped in a D-Bus variant, unlike the map from GetAll, so it
            // is unwrapped before the track id is read.
            const QVariant wrapped = reply.arguments().first().value<QDBusVariant>().variant();
            const QVariant trackID = asMap(wrapped).value(u"mpris:trackid"_s);
            // The track id is normally an object path; a plain string is accepted too.
            const QString path = trackID.metaType() == QMetaType::fromType<QDBusObjectPath>()
                ? trackID.value<QDBusObjectPath>().path()
                : trackID.toString();
            // m_owner is checked again because the player may have gone between the two calls;
            // otherwise SetPosition would be built with an empty destination.
            if (path.isEmpty() || m_owner.isEmpty()) {
                done({ScriptReply::Kind::error, {}, notUnderstoodError,
                    u"o player não disse qual faixa toca"_s});
                return;
            }
            // Seconds become whole microseconds, so 12.5 s gives 12500000. The qlonglong marshals
            // as the 64-bit signed position that SetPosition takes.
            const qlonglong us = std::llround(seconds * 1e6);
            call(u"SetPosition"_s, {QVariant::fromValue(QDBusObjectPath(path)), us},
                [done](const QDBusMessage &set) {
                    done(set.type() == QDBusMessage::ErrorMessage ? errorReply(set)
                                                                  : ScriptReply {ScriptReply::Kind::result});
                });
        });
}

void MprisScripting::handlePropertiesChanged(const QDBusMessage &message)
{
    // Anyone on the bus can send this signal; only the player's owner speaks for it.
    if (m_owner.isEmpty() || message.service() != m_owner || message.arguments().size() < 2
        || message.arguments().first().toString() != playerInterface)
        return;
    const QVariantMap changed = asMap(message.arguments().at(1));
    // A signal that changes neither field, one carrying only Position for instance, produces no
    // notification.
    if (!changed.contains(u"Metadata"_s) && !changed.contains(u"PlaybackStatus"_s))
        return;
    // Each cache updates on its own, so a signal with only PlaybackStatus reuses the last metadata
    // announced, and the reverse; both caches were cleared at the last owner change.
    if (changed.contains(u"Metadata"_s))
        m_metadata = asMap(changed.value(u"Metadata"_s));
    if (changed.contains(u"PlaybackStatus"_s))
        m_status = changed.value(u"PlaybackStatus"_s).toString();

    // The state is the lower-cased status, so 'Playing' gives 'playing'; it is empty if no status
    // has been announced since the owner changed.
    QVariantMap payload {{u"Player State"_s, m_status.toLower()}};
    for (const auto &[key, field] : {std::pair {u"Name"_s, u"xesam:title"_s},
             std::pair {u"Artist"_s, u"xesam:artist"_s}, std::pair {u"Album"_s, u"xesam:album"_s}})
        if (m_metadata.contains(field))
            payload.insert(key, asText(m_metadata.value(field)));
    // Duration here is milliseconds as an unrounded double, so 215000000 µs gives 215000.0,
    // whereas the query reply rounds it.
    if (const auto length = microseconds(m_metadata.value(u"mpris:length"_s)))
        payload.insert(u"Duration"_s, *length / 1000.0);
    if (const QString id = spotifyTrackID(asText(m_metadata.value(u"mpris:trackid"_s))); !id.isEmpty())
        payload.insert(u"Track ID"_s, id);
    // Position is not cached, so it appears only when this signal carries it, in seconds: 12500000
    // gives 12.5.
    if (const auto position = microseconds(changed.value(u"Position"_s)))
        payload.insert(u"Playback Position"_s, *position / 1e6);
    m_notification.notify(SpotifyNotification::name, payload);
}

} // namespace orvi
