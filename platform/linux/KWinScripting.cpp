/*
 * Keeps each live watch in m_watches under its own token: its script is written to a file in the
 * script folder, handed to KWin by path with loadScript, then run with start. The scripts call
 * back the exported slots, which act only for KWin's current owner and a token still held. When
 * KWin's owner changes, every watch is marked unloaded and only move watches are loaded again.
 * stop removes a watch's file and unloads it only if KWin had loaded it. A placement ends once, on
 * KWin's answer or on the timeout, whichever comes first.
 */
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
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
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

// Fixed notation with two decimals, so the script always gets a plain JavaScript number and never
// an exponent: 1.5 becomes "1.50".
QString number(double value)
{
    return QString::number(value, 'f', 2);
}

// A JavaScript string literal of outside text.
QString jsString(const QString &text)
{
    // A one-element JSON array is encoded and its brackets cut off, leaving a quoted, escaped
    // literal: a"b gives ["a\"b"], then "a\"b".
    return QString::fromUtf8(QJsonDocument(QJsonArray {text}).toJson(QJsonDocument::Compact))
        .mid(1)
        .chopped(1);
}
} // namespace

KWinScripting::KWinScripting(
    const QDBusConnection &bus, MainQueue &queue, QString scriptFolder, int timeoutMs, QObject *parent)
    : QObject(parent)
    , m_bus(bus)
    , m_queue(queue)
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
    // keys() is a copy, so stop may take entries out of the hash while this loop runs.
    for (const QString &token : m_watches.keys())
        stop(token);
    // Only a path this object actually took is given back.
    if (m_registered)
        m_bus.unregisterObject(ownPath);
}

void KWinScripting::setOwner(const QString &owner)
{
    if (owner == m_kwinOwner)
        return;
    // Scripts loaded into a KWin that went are gone with it: their watches hear nothing more.
    m_kwinOwner = owner;
    // The old KWin's scripts are gone, so no watch counts as loaded; stop will then send no
    // unloadScript for them.
    QStringList moveWatches;
    for (auto it = m_watches.begin(); it != m_watches.end(); ++it) {
        it->loaded = false;
        if (it->moves)
            moveWatches.append(it.key());
    }
    // With no owner there is no KWin to load into; move watches wait here for the next owner.
    if (owner.isEmpty())
        return;
    // Only move watches come back, under the same token; pointer watches stay silent and a pending
    // placement still ends on its timeout.
    for (const QString &token : moveWatches)
        load(token, moveScript(m_bus.baseService(), token));
}

bool KWinScripting::fromKWin() const
{
    // Anyone on the bus may call our slots: only KWin's owner speaks for the pointer and windows.
    return calledFromDBus() && !m_kwinOwner.isEmpty() && message().service() == m_kwinOwner;
}

bool KWinScripting::registerOnBus()
{
    // A successful registration is kept; a failed one is tried again by the next watch or
    // placement.
    if (!m_registered)
        m_registered = m_bus.registerObject(ownPath, this, QDBusConnection::ExportScriptableSlots);
    if (!m_registered)
        qCWarning(kwinLog) << "cannot take" << ownPath << "on the session bus";
    return m_registered;
}

// With pid 1234 and the counter at 0, newToken("pointer") gives "orvi_pointer_1234_1"; the counter
// is raised first, so it starts at 1.
QString KWinScripting::newToken(const QString &kind)
{
    // Ours alone: the process and a counter name the script in KWin and in its calls back.
    return u"orvi_%1_%2_%3"_s.arg(kind).arg(QCoreApplication::applicationPid()).arg(++m_nextWatch);
}

QString KWinScripting::pointerScript(const QRectF &area, const QString &service, const QString &token)
{
    // inside starts as null, so the first check always reports, whichever side the pointer is on;
    // the edges count as inside.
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
    // A pointer watch needs KWin now, because it is never loaded again for a later owner; an empty
    // Subscription means no watch.
    if (!isAvailable() || !registerOnBus())
        return {};
    const QString token = newToken(u"pointer"_s);
    Watch watch;
    watch.pointer = std::move(handler);
    m_watches.insert(token, std::move(watch));
    // The area is turned into KWin's root pixels, the units the script compares the cursor
    // against.
    const QRectF pixels = ShellCoordinates::toRootPixels(ShellCoordinates::qtRect(area));
    load(token, pointerScript(pixels, m_bus.baseService(), token));
    // The QPointer makes a Subscription that outlives this object do nothing.
    return Subscription([self = QPointer(this), token] {
        if (self)
            self->stop(token);
    });
}

QString KWinScripting::moveScript(const QString &service, const QString &token)
{
    // KWin 5.27 names the move signals clientStartUserMovedResized and so on; later ones
    // interactiveMoveResizeStarted. A resize reports nothing.
    return uR"((function () {
    function report(phase, c) {
        var g = c.frameGeometry, p = workspace.cursorPos;
        callDBus("%1", "%2", "app.orvi.KWinScripting", "windowMoved", "%3", JSON.stringify({
            phase: phase, window: String(c.internalId), pid: c.pid || 0,
            x: g.x, y: g.y, px: p.x, py: p.y}));
    }
    function follow(c) {
        if (!c)
            return;
        var moving = false;
        var started = c.interactiveMoveResizeStarted || c.clientStartUserMovedResized;
        var stepped = c.interactiveMoveResizeStepped || c.clientStepUserMovedResized;
        var finished = c.interactiveMoveResizeFinished || c.clientFinishUserMovedResized;
        if (!started || !stepped || !finished)
            return;
        started.connect(function () {
            moving = c.move !== false;
            if (moving)
                report("start", c);
        });
        stepped.connect(function () {
            if (moving)
                report("step", c);
        });
        finished.connect(function () {
            if (moving)
                report("finish", c);
            moving = false;
        });
    }
    workspace.clientList().forEach(follow);
    (workspace.clientAdded || workspace.windowAdded).connect(follow);
})();
)"_s.arg(service, ownPath, token);
}

QString KWinScripting::placeScript(
    const QString &window, const QRectF &frame, const QString &service, const QString &token)
{
    return uR"((function () {
    var id = %1;
    var c = workspace.clientList().find(function (w) { return String(w.internalId) === id; });
    if (c)
        c.frameGeometry = {x: %2, y: %3, width: %4, height: %5};
    callDBus("%6", "%7", "app.orvi.KWinScripting", "windowPlaced", "%8", !!c);
})();
)"_s.arg(jsString(window), number(frame.x()), number(frame.y()), number(frame.width()),
        number(frame.height()), service, ownPath, token);
}

Subscription KWinScripting::watchWindowMoves(std::function<void(const CompositorWindowMove &move)> handler)
{
    // Unlike a pointer watch, a move watch needs only our bus object: without KWin it waits,
    // unloaded, and setOwner loads it when KWin appears.
    if (!registerOnBus())
        return {};
    const QString token = newToken(u"moves"_s);
    Watch watch;
    watch.moves = std::move(handler);
    m_watches.insert(token, std::move(watch));
    if (isAvailable())
        load(token, moveScript(m_bus.baseService(), token));
    return Subscription([self = QPointer(this), token] {
        if (self)
            self->stop(token);
    });
}

void KWinScripting::placeWindow(
    const QString &window, const Rect &frame, std::function<void(bool placed)> done)
{
    // The caller always hears back, here at once with false.
    if (!isAvailable() || !registerOnBus()) {
        done(false);
        return;
    }
    const QString token = newToken(u"place"_s);
    Watch watch;
    watch.placed = std::move(done);
    m_watches.insert(token, std::move(watch));
    const QRectF pixels = ShellCoordinates::toRootPixels(ShellCoordinates::fromWindowListRect(frame));
    load(token, placeScript(window, pixels, m_bus.baseService(), token));
    // A KWin that never answers does not leave the caller waiting.
    m_queue.after(m_timeoutMs / 1000.0, [self = QPointer(this), token] {
        if (self)
            self->finishPlacement(token, false);
    });
}

void KWinScripting::finishPlacement(const QString &token, bool found)
{
    const auto it = m_watches.constFind(token);
    // The answer and the timeout can both arrive; the first one takes the watch out, so done runs
    // only once.
    if (it == m_watches.constEnd() || !it->placed)
        return;
    // done is copied before stop takes the watch, and with it the stored function, out of the
    // hash.
    const auto done = it->placed;
    stop(token);
    done(found);
}

void KWinScripting::load(const QString &token, const QString &script)
{
    const QString path = scriptPath(token);
    QFile file(path);
    // On a write failure nothing is loaded and the watch stays, unloaded, until it is stopped.
    if (!QDir().mkpath(m_scriptFolder) || !file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(script.toUtf8()) < 0) {
        qCWarning(kwinLog) << "cannot write" << path << file.errorString();
        return;
    }
    file.close();
    QDBusMessage call
        = QDBusMessage::createMethodCall(kwinName, scriptingPath, scriptingInterface, u"loadScript"_s);
    // The token doubles as the script's name in KWin, which is how unloadScript names it later.
    call << path << token;
    auto *loading = new QDBusPendingCallWatcher(m_bus.asyncCall(call, m_timeoutMs), this);
    connect(loading, &QDBusPendingCallWatcher::finished, this, [this, loading, token, path] {
        loading->deleteLater();
        const QDBusMessage reply = loading->reply();
        // An error reply, or one without arguments, counts as -1, the same as a negative id.
        const int id = reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()
            ? reply.arguments().first().toInt()
            : -1;
        if (id < 0) {
            qCWarning(kwinLog) << "KWin did not load the script" << token << reply.errorMessage();
            // The watch itself stays in the hash; only the file goes.
            QFile::remove(path);
            return;
        }
        // Stopped while KWin loaded it.
        if (!m_watches.contains(token)) {
            // stop saw this watch as not loaded and sent no unload, so it is sent here now that
            // KWin holds the script.
            unload(token);
            return;
        }
        // From here on, stop unloads the script from KWin.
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
    // take returns a default Watch for an unknown token, whose loaded is false, so a token stopped
    // twice sends nothing.
    if (m_watches.take(token).loaded)
        unload(token);
}

QString KWinScripting::scriptPath(const QString &token) const
{
    return QDir(m_scriptFolder).filePath(token + u".js"_s);
}

void KWinScripting::unload(const QString &token)
{
    // With no owner, the scripts already went with the old KWin.
    if (m_kwinOwner.isEmpty())
        return;
    QDBusMessage call
        = QDBusMessage::createMethodCall(kwinName, scriptingPath, scriptingInterface, u"unloadScript"_s);
    call << token;
    m_bus.asyncCall(call, m_timeoutMs);
}

void KWinScripting::pointerCrossed(const QString &token, bool inside)
{
    if (!fromKWin())
        return;
    const auto it = m_watches.constFind(token);
    if (it == m_watches.constEnd() || !it->pointer)
        return;
    // The handler is copied before it is called, so it may end its own watch without destroying
    // the function that is running.
    const auto handler = it->pointer;
    handler(inside);
}

void KWinScripting::windowMoved(const QString &token, const QString &report)
{
    if (!fromKWin())
        return;
    const auto it = m_watches.constFind(token);
    if (it == m_watches.constEnd() || !it->moves)
        return;
    // Text that is not a JSON object gives an empty object, whose missing phase drops the report.
    const QJsonObject o = QJsonDocument::fromJson(report.toUtf8()).object();
    const QString phase = o.value(u"phase"_s).toString();
    CompositorWindowMove move;
    if (phase == u"start"_s)
        move.phase = CompositorWindowMove::Phase::start;
    else if (phase == u"step"_s)
        move.phase = CompositorWindowMove::Phase::step;
    else if (phase == u"finish"_s)
        move.phase = CompositorWindowMove::Phase::finish;
    else
        return;
    move.window = o.value(u"window"_s).toString();
    if (move.window.isEmpty())
        return;
    // The script sends 0 for a window without a pid.
    move.pid = qint32(o.value(u"pid"_s).toInteger());
    const QPointF origin
        = ShellCoordinates::fromRootPixels(QPointF(o.value(u"x"_s).toDouble(), o.value(u"y"_s).toDouble()));
    // The origin passes as a zero-size rectangle, to reach the window list's coordinates.
    move.windowOrigin = ShellCoordinates::windowListRect(QRectF(origin, QSizeF())).origin();
    move.pointer = ShellCoordinates::shellPoint(
        ShellCoordinates::fromRootPixels(QPointF(o.value(u"px"_s).toDouble(), o.value(u"py"_s).toDouble())));
    const auto handler = it->moves;
    handler(move);
}

void KWinScripting::windowPlaced(const QString &token, bool found)
{
    // An answer from anyone but KWin's owner is ignored; the timeout still ends the placement.
    if (fromKWin())
        finishPlacement(token, found);
}

} // namespace orvi
