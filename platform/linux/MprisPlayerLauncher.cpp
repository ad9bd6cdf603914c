#include "platform/linux/MprisPlayerLauncher.hpp"

#include "core/System/DesktopEntryExec.hpp"
#include "platform/Workspace.hpp"

#include <QDBusConnectionInterface>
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

} // namespace

MprisPlayerLauncher::MprisPlayerLauncher(QDBusConnection bus, Workspace &workspace)
    : m_bus(std::move(bus))
    , m_workspace(workspace)
{
}

QString MprisPlayerLauncher::desktopID(const QString &bundleID)
{
    if (bundleID == u"com.spotify.client"_s)
        return u"spotify"_s;
    return bundleID;
}

std::optional<QString> MprisPlayerLauncher::mprisService(const QString &bundleID) const
{
    if (!m_bus.isConnected() || !m_bus.interface())
        return std::nullopt;
    const QString id = desktopID(bundleID);
    const QStringList names = m_bus.interface()->registeredServiceNames().value();
    for (const QString &name : names) {
        if (!name.startsWith(mprisPrefix))
            continue;
        if (name == mprisPrefix + id)
            return name;
        QDBusMessage get
            = QDBusMessage::createMethodCall(name, mprisPath, u"org.freedesktop.DBus.Properties"_s, u"Get"_s);
        get << rootInterface << u"DesktopEntry"_s;
        const QDBusMessage reply = m_bus.call(get, QDBus::Block, propertyTimeoutMs);
        if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()
            && reply.arguments().first().value<QDBusVariant>().variant().toString() == id)
            return name;
    }
    return std::nullopt;
}

void MprisPlayerLauncher::raise(const QString &bundleID, std::function<void(const Raise &)> done)
{
    const auto service = mprisService(bundleID);
    if (!service)
        return done({Raise::Kind::cannotRaise, {}});
    QDBusMessage get
        = QDBusMessage::createMethodCall(*service, mprisPath, u"org.freedesktop.DBus.Properties"_s, u"Get"_s);
    get << rootInterface << u"CanRaise"_s;
    const QDBusMessage canRaise = m_bus.call(get, QDBus::Block, propertyTimeoutMs);
    if (canRaise.type() != QDBusMessage::ReplyMessage || canRaise.arguments().isEmpty()
        || !canRaise.arguments().first().value<QDBusVariant>().variant().toBool())
        return done({Raise::Kind::cannotRaise, {}});
    const QDBusPendingCall call
        = m_bus.asyncCall(QDBusMessage::createMethodCall(*service, mprisPath, rootInterface, u"Raise"_s));
    auto *watcher = new QDBusPendingCallWatcher(call);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
        [done = std::move(done)](QDBusPendingCallWatcher *w) {
            w->deleteLater();
            if (w->isError())
                return done({Raise::Kind::failed, w->error().name()});
            done({Raise::Kind::raised, {}});
        });
}

std::optional<QStringList> MprisPlayerLauncher::program(const QString &bundleID) const
{
    const QString path
        = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, desktopID(bundleID) + u".desktop"_s);
    if (path.isEmpty())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > 1024 * 1024)
        return std::nullopt;
    const auto exec = DesktopEntryExec::execValue(QString::fromUtf8(file.readAll()));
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
    const QString executable = rest.takeFirst();
    if (!QProcess::startDetached(executable, rest, QDir::homePath()))
        return done(u"não foi possível iniciar "_s + QFileInfo(executable).fileName());
    // A single-instance player hands the start to the window that already runs: bring it forward.
    activateRunning(bundleID);
    done(std::nullopt);
}

std::optional<bool> MprisPlayerLauncher::activateRunning(const QString &bundleID)
{
    const auto arguments = program(bundleID);
    const QString name = arguments ? QFileInfo(arguments->first()).fileName() : desktopID(bundleID);
    const auto pid = m_workspace.pidOfApplication(name);
    if (!pid)
        return std::nullopt;
    return m_workspace.activate(RunningApplication {*pid, name});
}

} // namespace orvi
