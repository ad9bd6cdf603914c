/*
 * Gathers a DesktopServicesState for the session. probe fills most fields synchronously, then
 * starts four asynchronous checks: the keyring lock over D-Bus, a StatusNotifierItem host, a perl
 * run and an xdg-mime query. Each check settles its field and decrements a shared Probe counter,
 * and done runs once that counter reaches zero. Every pending callback holds the Probe by
 * shared_ptr, so the Probe lives until the last answer. Helper processes are children of this
 * object; letGo releases each one once it has answered, and the destructor kills any still
 * running.
 */
#include "platform/linux/LinuxDesktopServices.hpp"

#include "platform/linux/XEmbedTrayIcon.hpp"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
const QString kDefaultCollection = u"/org/freedesktop/secrets/aliases/default"_s;
const QString kCollectionInterface = u"org.freedesktop.Secret.Collection"_s;

// Errors that say no keyring service exists, rather than that it lacks the collection.
bool meansNoService(const QString &error)
{
    // Spawn failures come under a common prefix, so any name starting with
    // org.freedesktop.DBus.Error.Spawn counts. Any other error means the service answered but had
    // no default collection.
    return error == u"org.freedesktop.DBus.Error.ServiceUnknown"_s
        || error == u"org.freedesktop.DBus.Error.NameHasNoOwner"_s
        || error.startsWith(u"org.freedesktop.DBus.Error.Spawn"_s)
        || error == u"org.freedesktop.DBus.Error.Disconnected"_s
        || error == u"org.freedesktop.DBus.Error.NoReply"_s;
}
} // namespace

// One probe in flight: the state gathered so far and the answers still awaited.
struct LinuxDesktopServices::Probe {
    DesktopServicesState state;
    // Set to the number of finishOne calls expected; the one that brings it to zero fires done.
    int pending = 0;
    std::function<void(const DesktopServicesState &)> done;

    void finishOne()
    {
        // done is moved out and cleared before it is called, so it runs at most once.
        if (--pending == 0 && done)
            std::exchange(done, nullptr)(state);
    }
};

LinuxDesktopServices::LinuxDesktopServices(
    QDBusConnection bus, Names names, std::function<bool()> readsWaylandClipboard, QObject *parent)
    : QObject(parent)
    , m_bus(std::move(bus))
    , m_names(std::move(names))
    , m_readsWaylandClipboard(std::move(readsWaylandClipboard))
{
}

DisplayServer LinuxDesktopServices::displayServer()
{
    // An X connection exists only under Qt's xcb platform; any other platform reports none.
    if (QGuiApplication::platformName() != u"xcb"_s)
        return DisplayServer::none;
    // Either sign of Wayland makes the X server XWayland. For example, XDG_SESSION_TYPE=x11 with
    // WAYLAND_DISPLAY set still gives xwayland.
    return qEnvironmentVariable("XDG_SESSION_TYPE") == u"wayland"_s
            || qEnvironmentVariableIsSet("WAYLAND_DISPLAY")
        ? DisplayServer::xwayland
        : DisplayServer::x11;
}

bool LinuxDesktopServices::hasXTest()
{
    // qGuiApp is null before a QGuiApplication exists, and the X11 interface is null off xcb;
    // either way the answer is false.
    const auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return false;
    const xcb_query_extension_reply_t *extension = xcb_get_extension_data(connection, &xcb_test_id);
    return extension && extension->present;
}

bool LinuxDesktopServices::hasOwnerOrStarts(const QString &name) const
{
    if (!m_bus.isConnected() || !m_bus.interface())
        return false;
    // A registered name answers now; otherwise the bus may still start it on demand, as the
    // activatable list shows.
    if (m_bus.interface()->isServiceRegistered(name))
        return true;
    const QDBusReply<QStringList> activatable = m_bus.interface()->activatableServiceNames();
    // A failed list call counts as not startable.
    return activatable.isValid() && activatable.value().contains(name);
}

namespace {

// A probe's program, once answered for, is deleted only when it has ended: a QProcess destroyed
// while its program runs complains on the terminal. One still running (past its time) is killed.
void letGo(QProcess *program)
{
    // Disconnecting first keeps a late finished, errorOccurred or timeout signal from calling
    // settle a second time.
    program->disconnect();
    if (program->state() == QProcess::NotRunning) {
        program->deleteLater();
        return;
    }
    // Deletion waits for finished after the kill, so the object outlives its process.
    QObject::connect(program, &QProcess::finished, program, &QObject::deleteLater);
    program->kill();
}

} // namespace

LinuxDesktopServices::~LinuxDesktopServices()
{
    // A probe still out when the program quits ends with it here: QProcess's own destructor would
    // end it too, but complain about it on the terminal.
    for (QProcess *program : findChildren<QProcess *>(Qt::FindDirectChildrenOnly)) {
        // Disconnected first, so the kill's signals do not run probe callbacks while this object
        // is being destroyed.
        program->disconnect();
        program->kill();
        // Waits up to five seconds per program, so several stuck programs each add that long to
        // destruction.
        program->waitForFinished(5000);
    }
}

void LinuxDesktopServices::probe(std::function<void(const DesktopServicesState &)> done)
{
    // Shared, so the state outlives this call until the last callback has answered.
    auto probe = std::make_shared<Probe>();
    probe->done = std::move(done);
    DesktopServicesState &s = probe->state;
    s.notificationServer = hasOwnerOrStarts(m_names.notifications);
    s.trayHost = XEmbedTrayIcon::trayAvailable();
    s.display = displayServer();
    // XTEST is asked about only when Qt runs on X; otherwise it stays false.
    s.xtest = s.display != DisplayServer::none && hasXTest();
    s.xdgOpen = !QStandardPaths::findExecutable(u"xdg-open"_s).isEmpty();
    s.apt = !QStandardPaths::findExecutable(u"apt"_s).isEmpty();
    s.desktop = qEnvironmentVariable("XDG_CURRENT_DESKTOP");
    // KWin counts only when its name is registered now, not when it is merely activatable.
    s.compositorScripting
        = m_bus.isConnected() && m_bus.interface() && m_bus.interface()->isServiceRegistered(m_names.kwin);
    // An empty function counts as false and is not called.
    s.waylandClipboard = m_readsWaylandClipboard && m_readsWaylandClipboard();
    // The four that wait, and one held by this call so that nothing answers before all started.
    probe->pending = 5;
    probeKeyring(probe);
    probePerl(probe);
    probeWebLinkHandler(probe);
    probeStatusNotifierHost(probe);
    // The fifth release is queued, so done never runs inside probe itself, even if a check settles
    // synchronously during start.
    QTimer::singleShot(0, this, [probe] { probe->finishOne(); });
}

void LinuxDesktopServices::probeKeyring(const std::shared_ptr<Probe> &probe)
{
    if (!m_bus.isConnected()) {
        // With no bus there is no keyring to ask; the release is still queued, like an answer.
        probe->state.keyring = KeyringState::missing;
        QTimer::singleShot(0, this, [probe] { probe->finishOne(); });
        return;
    }
    QDBusMessage get = QDBusMessage::createMethodCall(
        m_names.secrets, kDefaultCollection, u"org.freedesktop.DBus.Properties"_s, u"Get"_s);
    get << kCollectionInterface << u"Locked"_s;
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(get, keyringTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [probe](QDBusPendingCallWatcher *w) {
        w->deleteLater();
        const QDBusPendingReply<QDBusVariant> reply = *w;
        KeyringState &keyring = probe->state.keyring;
        // A service-level error means missing. Any other error, or a Locked value that is not a
        // boolean, means the keyring answered without a default collection.
        if (reply.isError())
            keyring = meansNoService(reply.error().name()) ? KeyringState::missing
                                                           : KeyringState::noDefaultCollection;
        else if (const QVariant locked = reply.value().variant(); locked.typeId() != QMetaType::Bool)
            keyring = KeyringState::noDefaultCollection;
        else
            keyring = locked.toBool() ? KeyringState::locked : KeyringState::unlocked;
        probe->finishOne();
    });
}

void LinuxDesktopServices::probeStatusNotifierHost(const std::shared_ptr<Probe> &probe)
{
    if (!m_bus.isConnected()) {
        // trayHost keeps whatever the XEmbed check found; only the count is released.
        QTimer::singleShot(0, this, [probe] { probe->finishOne(); });
        return;
    }
    QDBusMessage get = QDBusMessage::createMethodCall(m_names.statusNotifierWatcher,
        u"/StatusNotifierWatcher"_s, u"org.freedesktop.DBus.Properties"_s, u"Get"_s);
    get << u"org.kde.StatusNotifierWatcher"_s << u"IsStatusNotifierHostRegistered"_s;
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(get, keyringTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [probe](QDBusPendingCallWatcher *w) {
        w->deleteLater();
        const QDBusPendingReply<QDBusVariant> reply = *w;
        // A StatusNotifierItem host, or else the XEmbed tray found above.
        if (!reply.isError() && reply.value().variant().toBool())
            probe->state.trayHost = true;
        probe->finishOne();
    });
}

void LinuxDesktopServices::probePerl(const std::shared_ptr<Probe> &probe)
{
    // Parented to this object, so the destructor finds and kills it if it is still out.
    auto *perl = new QProcess(this);
    perl->setProgram(m_names.perl);
    // perl exits 0 only when Net::DBus loads; the program "1" itself does nothing.
    perl->setArguments({u"-MNet::DBus"_s, u"-e"_s, u"1"_s});
    perl->setStandardInputFile(QProcess::nullDevice());
    perl->setStandardOutputFile(QProcess::nullDevice());
    perl->setStandardErrorFile(QProcess::nullDevice());
    // Stopped in settle and deleted with the process, so it cannot fire after the answer.
    auto *timeout = new QTimer(perl);
    timeout->setSingleShot(true);
    // One answer per run, whichever of the three comes first.
    auto settle = [probe, perl, timeout](PerlState state) {
        timeout->stop();
        probe->state.perl = state;
        probe->finishOne();
        letGo(perl);
    };
    connect(perl, &QProcess::finished, this, [settle](int code, QProcess::ExitStatus status) {
        // A nonzero exit or a crash reads as perl present without Net::DBus; a missing binary
        // arrives through errorOccurred instead.
        settle(status == QProcess::NormalExit && code == 0 ? PerlState::ready : PerlState::noNetDBus);
    });
    connect(perl, &QProcess::errorOccurred, this, [settle](QProcess::ProcessError error) {
        // Other errors, such as a crash, are followed by finished, which settles; settling here as
        // well would release the count twice.
        if (error == QProcess::FailedToStart)
            settle(PerlState::missing);
    });
    // A perl that hangs past programTimeoutMs is reported as lacking the module and then killed by
    // letGo.
    connect(timeout, &QTimer::timeout, this, [settle] { settle(PerlState::noNetDBus); });
    timeout->start(m_names.programTimeoutMs);
    perl->start();
}

void LinuxDesktopServices::probeWebLinkHandler(const std::shared_ptr<Probe> &probe)
{
    auto *xdgMime = new QProcess(this);
    xdgMime->setProgram(m_names.xdgMime);
    xdgMime->setArguments({u"query"_s, u"default"_s, u"x-scheme-handler/https"_s});
    xdgMime->setStandardInputFile(QProcess::nullDevice());
    // Standard output stays a pipe because the answer is read from it.
    xdgMime->setStandardErrorFile(QProcess::nullDevice());
    auto *timeout = new QTimer(xdgMime);
    timeout->setSingleShot(true);
    // One answer per run, whichever of the three comes first.
    auto settle = [probe, xdgMime, timeout](bool found) {
        timeout->stop();
        probe->state.webLinkHandler = found;
        probe->finishOne();
        letGo(xdgMime);
    };
    connect(xdgMime, &QProcess::finished, this, [settle, xdgMime](int code, QProcess::ExitStatus status) {
        // It names the chosen program's desktop file, and nothing when there is none.
        settle(status == QProcess::NormalExit && code == 0
            && !xdgMime->readAllStandardOutput().trimmed().isEmpty());
    });
    connect(xdgMime, &QProcess::errorOccurred, this, [settle](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            settle(false);
    });
    // An xdg-mime that hangs counts as no handler.
    connect(timeout, &QTimer::timeout, this, [settle] { settle(false); });
    timeout->start(m_names.programTimeoutMs);
    xdgMime->start();
}

} // namespace orvi
