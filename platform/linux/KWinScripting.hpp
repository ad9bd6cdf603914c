#pragma once

// KWin's scripting over the session bus (org.kde.kwin.Scripting): each pointer watch is a small
// script of ours, loaded and run in KWin, that follows workspace.cursorPos and calls back over the
// bus at each crossing of the watched area. Only calls from the owner of KWin's bus name count,
// and only for a watch still live. Every call to KWin is asynchronous and bounded; while KWin's
// name has no owner nothing is offered.

#include "platform/CompositorScripting.hpp"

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
    // Scripts are written to `scriptFolder` (a private folder: KWin reads them by path).
    KWinScripting(
        const QDBusConnection &bus, QString scriptFolder, int timeoutMs = 2000, QObject *parent = nullptr);
    ~KWinScripting() override;

    bool isAvailable() const override { return !m_kwinOwner.isEmpty(); }
    Subscription watchPointer(const Rect &area, std::function<void(bool inside)> handler) override;

    // The watch script: reports to `service` (our bus name) whether the pointer is inside `area`
    // (KWin's logical pixels, edges included) when it starts and at each crossing, naming `token`.
    static QString pointerScript(const QRectF &area, const QString &service, const QString &token);

public Q_SLOTS:
    // Called by our scripts from inside KWin.
    Q_SCRIPTABLE void pointerCrossed(const QString &token, bool inside);

private:
    struct Watch {
        std::function<void(bool)> handler;
        bool loaded = false;
    };
    void setOwner(const QString &owner);
    void load(const QString &token, const QString &script);
    QString scriptPath(const QString &token) const;
    void stop(const QString &token);
    void unload(const QString &token);

    QDBusConnection m_bus;
    QString m_scriptFolder;
    int m_timeoutMs;
    QDBusServiceWatcher *m_watcher;
    QString m_kwinOwner;
    QHash<QString, Watch> m_watches;
    quint64 m_nextWatch = 0;
    bool m_registered = false;
};

} // namespace orvi
