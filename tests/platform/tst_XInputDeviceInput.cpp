// Which XInput 2 events are input delivered to a window: events laid out byte for byte as the X
// server sends them, the window and stamp of the wheel notch XWayland sent in a GNOME session.

#include "platform/linux/XInputDeviceInput.hpp"

#include <QTest>

#include <cstring>
#include <xcb/xinput.h>

using namespace orvi;

class tst_XInputDeviceInput : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void deviceEventsAreInput_data();
    void deviceEventsAreInput();
    void nothingWithoutTheExtension();
};

namespace {
constexpr uint8_t xinput = 131;

// A device event of the XInput extension with major opcode `extension`, as it reaches a client.
xcb_input_button_press_event_t deviceEvent(uint8_t responseType, uint8_t extension, uint16_t eventType)
{
    xcb_input_button_press_event_t e;
    std::memset(&e, 0, sizeof e);
    e.response_type = responseType;
    e.extension = extension;
    e.event_type = eventType;
    e.deviceid = 7;
    e.time = 1190087;
    e.root = 0x3b6;
    e.event = 0x2a00005;
    e.detail = 4;
    return e;
}
} // namespace

void tst_XInputDeviceInput::deviceEventsAreInput_data()
{
    QTest::addColumn<int>("responseType");
    QTest::addColumn<int>("extension");
    QTest::addColumn<int>("eventType");
    QTest::addColumn<bool>("isInput");
    // The wheel notch: a motion carrying the scroll valuator.
    QTest::newRow("motion") << 35 << 131 << 6 << true;
    QTest::newRow("button press") << 35 << 131 << 4 << true;
    QTest::newRow("button release") << 35 << 131 << 5 << true;
    QTest::newRow("key press") << 35 << 131 << 2 << true;
    QTest::newRow("touch begin") << 35 << 131 << 18 << true;
    // The panel's own shrink under the pointer brings a crossing: no input.
    QTest::newRow("enter") << 35 << 131 << 7 << false;
    QTest::newRow("leave") << 35 << 131 << 8 << false;
    QTest::newRow("focus in") << 35 << 131 << 9 << false;
    QTest::newRow("device changed") << 35 << 131 << 1 << false;
    QTest::newRow("raw motion") << 35 << 131 << 17 << false;
    QTest::newRow("raw button press") << 35 << 131 << 15 << false;
    QTest::newRow("another extension's") << 35 << 140 << 6 << false;
    QTest::newRow("core motion") << 6 << 0 << 0 << false;
}

void tst_XInputDeviceInput::deviceEventsAreInput()
{
    QFETCH(int, responseType);
    QFETCH(int, extension);
    QFETCH(int, eventType);
    QFETCH(bool, isInput);
    const auto event = deviceEvent(uint8_t(responseType), uint8_t(extension), uint16_t(eventType));
    const auto input = XInputDeviceInput::from(reinterpret_cast<const xcb_generic_event_t *>(&event), xinput);
    if (isInput)
        QCOMPARE(input, std::optional(XInputDeviceInput {0x2a00005, 1190087}));
    else
        QCOMPARE(input, std::nullopt);
}

void tst_XInputDeviceInput::nothingWithoutTheExtension()
{
    const auto event = deviceEvent(35, 0, 6);
    QCOMPARE(XInputDeviceInput::from(reinterpret_cast<const xcb_generic_event_t *>(&event), 0), std::nullopt);
    QCOMPARE(XInputDeviceInput::from(nullptr, xinput), std::nullopt);
}

QTEST_APPLESS_MAIN(tst_XInputDeviceInput)

#include "tst_XInputDeviceInput.moc"
