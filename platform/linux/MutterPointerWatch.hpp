#pragma once

// The pointer's leave in GNOME's Wayland session: XWayland reports neither a leave nor a move once
// the pointer is over a Wayland window or the shell's desktop, but mutter's idle monitor
// (org.gnome.Mutter.IdleMonitor, on every GNOME) counts every input, wherever it goes. Input it
// counted after the last input any of Orvi's windows got (by the X server's stamp, not when a busy
// Orvi handled it) went elsewhere: the pointer is out of the watched area
// (or a key went to another window). While a watch is live and the pointer counts as inside, the
// idle time is asked for ten times a second, one call at a time, each answer awaited 1 s at most;
// input reaching Orvi's windows again counts the pointer back inside. Where the area reaches past
// Orvi's windows, that part counts as outside. One watch at a time: a new one ends the old.
// Orvi's input is read from Qt's events and, under X11, from the server's XInput events too: Qt
// makes nothing of some input its windows got (a wheel notch after the pointer moved), which mutter
// counts all the same.

#include "platform/Clock.hpp"
#include "platform/MainQueue.hpp"
#include "platform/PointerWatch.hpp"

#include <QAbstractNativeEventFilter>
#include <QDBusConnection>
#include <QObject>

class QInputEvent;

namespace orvi {

class MutterPointerWatch final : public QObject, public PointerWatch, private QAbstractNativeEventFilter {
    Q_OBJECT
public:
    MutterPointerWatch(const QDBusConnection &bus, Clock &clock, MainQueue &queue, QObject *parent = nullptr);
    ~MutterPointerWatch() override;

    bool isAvailable() const override { return !m_monitorOwner.isEmpty(); }
    Subscription watchPointer(const Rect &area, std::function<void(bool inside)> handler) override;

    static constexpr double pollInterval = 0.1;
    static constexpr int replyTimeoutMs = 1000;
    // The X server stamps an input after mutter counted it, but by a clock that may lag a few
    // milliseconds: an input mutter counted this soon after a stamp is that one.
    static constexpr double sameInputSlack = 0.01;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;
    double inputTime(quint64 stamp) const;
    void inputSeen(double at);
    void schedulePoll();
    void poll();
    void answered(quint64 watch, double askedAt, quint64 idleMs);
    void stop();

    QDBusConnection m_bus;
    Clock &m_clock;
    MainQueue &m_queue;
    QString m_monitorOwner;
    std::function<void(bool)> m_handler;
    quint64 m_watch = 0;
    bool m_outside = false;
    bool m_asking = false;
    double m_lastSeen = 0;
    uint8_t m_xinputOpcode = 0;
    WorkItem m_next;
};

} // namespace orvi
