#pragma once

// Wheel notches the X server delivered to Orvi's windows that Qt made no wheel event of, delivered
// as the event Qt makes of them. XWayland sends the pointer's moves and the wheel from two
// devices; at each change Qt re-reads the wheel device's scroll position, which holds the notch
// already, and makes nothing of the first notch after a move (GNOME's Wayland session; it reads
// a later notch the wrong way when several came before it asked). The server also releases button
// 4 to 7 for each notch, with the window and the stamp Qt's wheel event carries: at the end of the
// loop's turn, notches no event of Qt's delivered go to their window in one wheel event a stamp,
// and an event of Qt's that repeats them or turns against them is dropped (WheelNotchLedger).

#include "core/Input/WheelNotchLedger.hpp"
#include "platform/linux/XInputDeviceInput.hpp"

#include <QAbstractNativeEventFilter>
#include <QObject>

#include <vector>

namespace orvi {

class XInputWheelNotches final : public QObject, private QAbstractNativeEventFilter {
    Q_OBJECT
public:
    // Needs a running QGuiApplication; on another platform, or without XInput, it does nothing.
    explicit XInputWheelNotches(QObject *parent = nullptr);
    ~XInputWheelNotches() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;
    void deliverLost();

    WheelNotchLedger m_ledger;
    std::vector<XInputWheelNotch> m_seen;
    uint8_t m_xinputOpcode = 0;
    bool m_deliveryQueued = false;
};

} // namespace orvi
