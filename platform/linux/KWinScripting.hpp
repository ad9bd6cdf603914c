#pragma once

// KWin's scripting over the session bus (org.kde.kwin.Scripting): each watch is a small script of
// ours, loaded and run in KWin, that calls back over the bus: a pointer watch at each crossing of
// the watched area, a move watch at each step of a user's move of a window. A placement is a
// script too, run once, that sets a window's frame and says whether it found the window. Only
// calls from the owner of KWin's bus name count, and only for a watch still live. Every call to
// KWin is asynchronous and bounded; while KWin's name has no owner nothing is offered, and move
// watches are loaded again into each KWin that takes the name.

#include "platform/CompositorScripting.hpp"
#include "platform/MainQueue.hpp"

#include <QDBusConnection>
#include <QDBusContext>
#include <QHash>
#include <QObject>
#include <QRectF>

class QDBusServiceWatcher;

namespace orvi {

class KWinScripting final : public QObject, protected QDBusContext, public CompositorScripting {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "app.orvi.KWinScripting")
public:
    // Scripts are written to `scriptFolder` (a private folder: KWin reads them by path). A call to
    // KWin, and a placement's answer, is awaited for `timeoutMs` at most.
    KWinScripting(const QDBusConnection &bus, MainQueue &queue, QString scriptFolder, int timeoutMs = 2000,
        QObject *parent = nullptr);
    ~KWinScripting() override;

    bool isAvailable() const override { return !m_kwinOwner.isEmpty(); }
    Subscription watchPointer(const Rect &area, std::function<void(bool inside)> handler) override;
    Subscription watchWindowMoves(std::function<void(const CompositorWindowMove &move)> handler) override;
    void placeWindow(
        const QString &window, const Rect &frame, std::function<void(bool placed)> done) override;

    // The watch script: reports to `service` (our bus name) whether the pointer is inside `area`
    // (KWin's logical pixels, edges included) when it starts and at each crossing, naming `token`.
    static QString pointerScript(const QRectF &area, const QString &service, const QString &token);
    // The move watch: reports to `service` each start, step and finish of a user's move of a window,
    // X11 ones included, naming `token`, as JSON: the phase, the window's internal id, its pid, the
    // frame's origin and the pointer (KWin's logical pixels).
    static QString moveScript(const QString &service, const QString &token);
    // Sets the frame (KWin's logical pixels) of the window whose internal id is `window`, then
    // reports to `service` whether it found it, naming `token`.
    static QString placeScript(
        const QString &window, const QRectF &frame, const QString &service, const QString &token);

public Q_SLOTS:
    // Called by our scripts from inside KWin.
    Q_SCRIPTABLE void pointerCrossed(const QString &token, bool inside);
    Q_SCRIPTABLE void windowMoved(const QString &token, const QString &report);
    Q_SCRIPTABLE void windowPlaced(const QString &token, bool found);

private:
    // A loaded script: one handler set, by its kind.
    struct Watch {
        std::function<void(bool)> pointer;
        std::function<void(const CompositorWindowMove &)> moves;
        std::function<void(bool)> placed;
        bool loaded = false;
    };
    bool fromKWin() const;
    bool registerOnBus();
    QString newToken(const QString &kind);
    void setOwner(const QString &owner);
    void finishPlacement(const QString &token, bool found);
    void load(const QString &token, const QString &script);
    QString scriptPath(const QString &token) const;
    void stop(const QString &token);
    void unload(const QString &token);

    QDBusConnection m_bus;
    MainQueue &m_queue;
    QString m_scriptFolder;
    int m_timeoutMs;
    QDBusServiceWatcher *m_watcher;
    QString m_kwinOwner;
    QHash<QString, Watch> m_watches;
    quint64 m_nextWatch = 0;
    bool m_registered = false;
};

} // namespace orvi
