/*
 * Brings a player forward for a bundle id by raising it over MPRIS, starting its desktop entry's
 * Exec line, or activating its window through Workspace. raise lists bus names and first tries the
 * player whose name matches the desktop id. Otherwise it asks each player in turn for its
 * DesktopEntry. Each D-Bus step is an asynchronous call that chains the next through whenAnswered.
 * launch and activateRunning both read the desktop file through program, which locates it among
 * the applications directories and splits its Exec value into arguments.
 */
#include "platform/linux/MprisPlayerLauncher.hpp"

#include "core/System/DesktopEntryExec.hpp"
#include "platform/Workspace.hpp"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {

const QString mprisPrefix = u"org.mpris.MediaPlayer2."_s;
const QString mprisPath = u"/org/mpris/MediaPlayer2"_s;
const QString rootInterface = u"org.mpris.MediaPlayer2"_s;
// A player that does not answer within this long is taken as absent.
constexpr int propertyTimeoutMs = 500;
constexpr int raiseTimeoutMs = 3000;

using RaiseDone = std::function<void(const PlayerLauncher::Raise &)>;

// Every call goes out asynchronously: a player that hangs never holds the main loop.
void whenAnswered(const QDBusConnection &bus, const QDBusMessage &message, int timeoutMs,
    std::function<void(QDBusMessage)> then)
{
    // The watcher has no parent; it frees itself through deleteLater once answered, and since it
    // is also the connection's context, the handler goes with it.
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(message, timeoutMs));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
        [then = std::move(then)](QDBusPendingCallWatcher *w) {
            w->deleteLater();
            then(w->reply());
        });
}

QDBusMessage rootProperty(const QString &service, const QString &name)
{
    QDBusMessage get
        = QDBusMessage::createMethodCall(service, mprisPath, u"org.freedesktop.DBus.Properties"_s, u"Get"_s);
    get << rootInterface << name;
    return get;
}

QVariant propertyValue(const QDBusMessage &reply)
{
    // An error, a timeout or an empty reply gives an invalid QVariant, which callers read as false
    // or as an empty string.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    return reply.arguments().first().value<QDBusVariant>().variant();
}

void raiseService(const QDBusConnection &bus, const QString &service, RaiseDone done)
{
    whenAnswered(bus, rootProperty(service, u"CanRaise"_s), propertyTimeoutMs,
        [bus, service, done = std::move(done)](const QDBusMessage &canRaise) {
            // A player that does not answer CanRaise within 500 ms is treated as unable to raise.
            if (!propertyValue(canRaise).toBool())
                return done({PlayerLauncher::Raise::Kind::cannotRaise, {}});
            whenAnswered(bus, QDBusMessage::createMethodCall(service, mprisPath, rootInterface, u"Raise"_s),
                raiseTimeoutMs, [done](const QDBusMessage &answer) {
                    // Only an error reply is a failure; a Raise that times out also arrives as
                    // one.
                    if (answer.type() == QDBusMessage::ErrorMessage)
                        return done({PlayerLauncher::Raise::Kind::failed, answer.errorName()});
                    done({PlayerLauncher::Raise::Kind::raised, {}});
                });
        });
}

// Asks the players one after another which desktop entry they belong to; the first that names
// `desktopID` is raised.
void raiseByDesktopEntry(
    const QDBusConnection &bus, QStringList players, const QString &desktopID, RaiseDone done)
{
    // An empty list ends the search with cannotRaise, whether there were no players or every
    // player has been asked.
    if (players.isEmpty())
        return done({PlayerLauncher::Raise::Kind::cannotRaise, {}});
    const QString service = players.takeFirst();
    whenAnswered(bus, rootProperty(service, u"DesktopEntry"_s), propertyTimeoutMs,
        [bus, service, players, desktopID, done = std::move(done)](const QDBusMessage &entry) {
            if (propertyValue(entry).toString() == desktopID)
                return raiseService(bus, service, done);
            raiseByDesktopEntry(bus, players, desktopID, done);
        });
}

} // namespace

MprisPlayerLauncher::MprisPlayerLauncher(QDBusConnection bus, Workspace &workspace)
    : m_bus(std::move(bus))
    , m_workspace(workspace)
{
}

QString MprisPlayerLauncher::desktopID(const QString &bundleID)
{
    // Only this bundle id maps to a different desktop id; any other is used as it stands.
    if (bundleID == u"com.spotify.client"_s)
        return u"spotify"_s;
    return bundleID;
}

void MprisPlayerLauncher::raise(const QString &bundleID, std::function<void(const Raise &)> done)
{
    if (!m_bus.isConnected())
        return done({Raise::Kind::cannotRaise, {}});
    const QString id = desktopID(bundleID);
    whenAnswered(m_bus,
        QDBusMessage::createMethodCall(
            u"org.freedesktop.DBus"_s, u"/org/freedesktop/DBus"_s, u"org.freedesktop.DBus"_s, u"ListNames"_s),
        propertyTimeoutMs, [bus = m_bus, id, done = std::move(done)](const QDBusMessage &reply) {
            QStringList players;
            if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
                for (const QString &name : reply.arguments().first().toStringList())
                    if (name.startsWith(mprisPrefix))
                        players.append(name);
            // A player that owns the direct name is raised at once; for com.spotify.client that
            // name is org.mpris.MediaPlayer2.spotify. Otherwise every MPRIS name is asked in turn.
            if (players.contains(mprisPrefix + id))
                return raiseService(bus, mprisPrefix + id, done);
            raiseByDesktopEntry(bus, players, id, done);
        });
}

std::optional<QStringList> MprisPlayerLauncher::program(const QString &bundleID) const
{
    const QString path
        = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, desktopID(bundleID) + u".desktop"_s);
    if (path.isEmpty())
        return std::nullopt;
    QFile file(path);
    // A file over 1 MiB is refused unread, as is one that will not open.
    if (!file.open(QIODevice::ReadOnly) || file.size() > 1024 * 1024)
        return std::nullopt;
    const auto exec = DesktopEntryExec::execValue(QString::fromUtf8(file.readAll()));
    // A file without an Exec value, or one whose value does not split into arguments, counts as no
    // entry.
    return exec ? DesktopEntryExec::arguments(*exec) : std::nullopt;
}

bool MprisPlayerLauncher::hasDesktopEntry(const QString &bundleID) const
{
    return program(bundleID).has_value();
}

void MprisPlayerLauncher::launch(
    const QString &bundleID, std::function<void(const std::optional<QString> &)> done)
{
    const auto arguments = program(bundleID);
    if (!arguments)
        return done(u"sem entrada de aplicativo"_s);
    QStringList rest = *arguments;
    // The first argument is the program. The rest go to it directly, and it is started detached,
    // in the home directory.
    const QString executable = rest.takeFirst();
    if (!QProcess::startDetached(executable, rest, QDir::homePath()))
        return done(u"não foi possível iniciar "_s + QFileInfo(executable).fileName());
    // A single-instance player hands the start to the window that already runs: bring it forward.
    activateRunning(bundleID);
    // The outcome of activation does not change the answer: a started program counts as success.
    done(std::nullopt);
}

std::optional<bool> MprisPlayerLauncher::activateRunning(const QString &bundleID)
{
    const auto arguments = program(bundleID);
    // The window is found by the executable's file name, so /usr/bin/spotify gives spotify.
    // Without a desktop entry, the desktop id is tried instead.
    const QString name = arguments ? QFileInfo(arguments->first()).fileName() : desktopID(bundleID);
    const auto pid = m_workspace.pidOfApplication(name);
    // No running process by that name means nothing to activate, reported as nullopt rather than
    // false.
    if (!pid)
        return std::nullopt;
    return m_workspace.activate(RunningApplication {*pid, name});
}

} // namespace orvi
