#pragma once

// Global shortcuts on X11: XGrabKey on the root window for exactly each bound combination, in
// every variant of the lock modifiers (Caps, Num and Scroll Lock), so that a lit lock key does not
// disable a shortcut. Key presses reach us only for those grabs.

#include "platform/GlobalShortcuts.hpp"

#include <QAbstractNativeEventFilter>
#include <QHash>
#include <QList>

struct xcb_connection_t;

namespace orvi {

class X11GlobalShortcuts final : public GlobalShortcuts, private QAbstractNativeEventFilter {
public:
    // Needs a running QGuiApplication on the xcb platform; elsewhere every bind fails.
    X11GlobalShortcuts();
    ~X11GlobalShortcuts() override;

    bool bind(const QString &name, QKeyCombination combination, std::function<void()> onKeyDown) override;
    void unbind(const QString &name) override;

private:
    struct Grab {
        QList<quint8> keycodes;
        quint16 modifiers = 0;
        std::function<void()> handler;
    };
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;
    void release(const Grab &grab);
    void readLockModifiers();

    xcb_connection_t *m_connection = nullptr;
    quint32 m_root = 0;
    QHash<QString, Grab> m_grabs;
    // Every combination of the lock modifiers this keyboard has, and their union.
    QList<quint16> m_lockVariants {0};
    quint16 m_lockMask = 0;
    bool m_locksRead = false;
};

} // namespace orvi
