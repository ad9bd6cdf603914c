#include "platform/linux/KWinScripting.hpp"
#include "platform/linux/DBusNameOwner.hpp"

#include "platform/linux/ShellCoordinates.hpp"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
Q_LOGGING_CATEGORY(kwinLog, "orvi.kwin")

const QString kwinName = u"org.kde.KWin"_s;
const QString scriptingPath = u"/Scripting"_s;
const QString scriptingInterface = u"org.kde.kwin.Scripting"_s;
const QString ownPath = u"/app/orvi/KWinScripting"_s;

QString number(double value)
{
    return QString::number(value, 'f', 2);
}
} // namespace

KWinScripting::KWinScripting(const QDBusConnection &bus, QString scriptFolder, int timeoutMs, QObject *parent)
    : QObject(parent)
    , m_bus(bus)
    , m_scriptFolder(std::move(scriptFolder))
    , m_timeoutMs(timeoutMs)
    , m_watcher(new QDBusServiceWatcher(kwinName, bus, QDBusServiceWatcher::WatchForOwnerChange, this))
{
    connect(m_watcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
        [this](const QString &, const QString &, const QString &owner) { setOwner(owner); });
    askNameOwner(m_bus, kwinName, m_timeoutMs, this, [this](const QString &owner) {
        // A change the watcher saw meanwhile is newer than this answer.
        if (m_kwinOwner.isEmpty())
            setOwner(owner);
    });
}

KWinScripting::~KWinScripting()
{
    for (const QString &token : m_watches.keys())
        stop(token);
    if (m_registered)
        m_bus.unregisterObject(ownPath);
}

void KWinScripting::setOwner(const QString &owner)
{
    if (owner == m_kwinOwner)
        return;
    // Scripts loaded into a KWin that went are gone with it: their watches hear nothing more.
    m_kwinOwner = owner;
    for (Watch &watch : m_watches)
        watch.loaded = false;
}

QString KWinScripting::pointerScript(const QRectF &area, const QString &service, const QString &token)
{
    return uR"((function () {
    var left = %1, top = %2, right = %3, bottom = %4;
    var inside = null;
    function check() {
        var p = workspace.cursorPos;
        var now = p.x >= left && p.x <= right && p.y >= top && p.y <= bottom;
        if (now === inside)
            return;
        inside = now;
        callDBus("%5", "%6", "app.orvi.KWinScripting", "pointerCrossed", "%7", now);
    }
    workspace.cursorPosChanged.connect(check);
    check();
})();
)"_s.arg(number(area.left()), number(area.top()), number(area.right()), number(area.bottom()), service,
        ownPath, token);
}

Subscription KWinScripting::watchPointer(const Rect &area, std::function<void(bool inside)> handler)
{
    if (!isAvailable())
        return {};
    if (!m_registered)
        m_registered = m_bus.registerObject(ownPath, this, QDBusConnection::ExportScriptableSlots);
    if (!m_registered) {
        qCWarning(kwinLog) << "cannot take" << ownPath << "on the session bus";
        return {};
    }
    // Ours alone: the process and a counter name the script in KWin and in its calls back.
    const QString token = u"orvi_pointer_%1_%2"_s.arg(QCoreApplication::applicationPid()).arg(++m_nextWatch);
    m_watches.insert(token, {std::move(handler), false});
    const QRectF pixels = ShellCoordinates::toRootPixels(ShellCoordinates::qtRect(area));
    load(token, pointerScript(pixels, m_bus.baseService(), token));
    return Subscription([self = QPointer(this), token] {
        if (self)
            self->stop(token);
    });
}

void KWinScripting::load(const QString &token, const QString &script)
{
    const QString path = scriptPath(token);
    QFile file(path);
    if (!QDir().mkpath(m_scriptFolder) || !file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(script.toUtf8()) < 0) {
        qCWarning(kwinLog) << "cannot write" << path << file.errorString();
        return;
    }
    file.close();
    QDBusMessage call
        = QDBusMessage::createMethodCall(kwinName, scriptingPath, scriptingInterface, u"loadScript"_s);
    call << path << token;
    auto *loading = new QDBusPendingCallWatcher(m_bus.asyncCall(call, m_timeoutMs), this);
    connect(loading, &QDBusPendingCallWatcher::finished, this, [this, loading, token, path] {
        loading->deleteLater();
        const QDBusMessage reply = loading->reply();
        const int id = reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()
            ? reply.arguments().first().toInt()
            : -1;
        if (id < 0) {
            qCWarning(kwinLog) << "KWin did not load the script" << token << reply.errorMessage();
            QFile::remove(path);
            return;
        }
        // Stopped while KWin loaded it.
        if (!m_watches.contains(token)) {
            unload(token);
            return;
        }
        m_watches[token].loaded = true;
        // KWin numbers a script by how many it holds: after an unload a new one may share the
        // number, and so the object, of one still loaded. start runs every loaded script not yet
        // running.
        m_bus.asyncCall(
            QDBusMessage::createMethodCall(kwinName, scriptingPath, scriptingInterface, u"start"_s),
            m_timeoutMs);
    });
}

void KWinScripting::stop(const QString &token)
{
    // KWin reads the file when the script runs, some time after the call that runs it: the file
    // stays as long as the watch. One still loading is unloaded once KWin has it, and never run.
    QFile::remove(scriptPath(token));
    if (m_watches.take(token).loaded)
        unload(token);
}

QString KWinScripting::scriptPath(const QString &token) const
{
    return QDir(m_scriptFolder).filePath(token + u".js"_s);
}

void KWinScripting::unload(const QString &token)
{
    if (m_kwinOwner.isEmpty())
        return;
    QDBusMessage call
        = QDBusMessage::createMethodCall(kwinName, scriptingPath, scriptingInterface, u"unloadScript"_s);
    call << token;
    m_bus.asyncCall(call, m_timeoutMs);
}

void KWinScripting::pointerCrossed(const QString &token, bool inside)
{
    // Anyone on the bus may call this: only KWin's owner speaks for the pointer.
    if (!calledFromDBus() || m_kwinOwner.isEmpty() || message().service() != m_kwinOwner)
        return;
    const auto it = m_watches.constFind(token);
    if (it == m_watches.constEnd())
        return;
    const auto handler = it->handler;
    handler(inside);
}

} // namespace orvi
