// Which XInput 2 events are input delivered to a window, and which are wheel notches: events laid
// out byte for byte as xcb hands them over, the window, stamp and place of the wheel notch XWayland
// sent in a GNOME session.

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
    void wheelNotches_data();
    void wheelNotches();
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
    e.sourceid = 11;
    // 250.5, 118 in the window; 950.5, 150 on the screen.
    e.event_x = 250 * 65536 + 32768;
    e.event_y = 118 * 65536;
    e.root_x = 950 * 65536 + 32768;
    e.root_y = 150 * 65536;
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

void tst_XInputDeviceInput::wheelNotches_data()
{
    QTest::addColumn<int>("extension");
    QTest::addColumn<int>("eventType");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("device");
    QTest::addColumn<bool>("isNotch");
    // Through the master pointer (2) from XWayland's wheel (11).
    QTest::newRow("release of 4: up") << 131 << 5 << 4 << 2 << true;
    QTest::newRow("release of 5: down") << 131 << 5 << 5 << 2 << true;
    QTest::newRow("release of 6: left") << 131 << 5 << 6 << 2 << true;
    QTest::newRow("release of 7: right") << 131 << 5 << 7 << 2 << true;
    // The same notch from the wheel's device itself, which Qt asks for too.
    QTest::newRow("the device's own copy") << 131 << 5 << 5 << 11 << false;
    // A notch is counted once, at its release.
    QTest::newRow("press of 5") << 131 << 4 << 5 << 2 << false;
    QTest::newRow("release of 1") << 131 << 5 << 1 << 2 << false;
    QTest::newRow("release of 3") << 131 << 5 << 3 << 2 << false;
    QTest::newRow("release of 8: back") << 131 << 5 << 8 << 2 << false;
    // XWayland's scroll axis: what Qt reads the notch from, when it does.
    QTest::newRow("motion") << 131 << 6 << 0 << 2 << false;
    QTest::newRow("another extension's") << 140 << 5 << 5 << 2 << false;
}

void tst_XInputDeviceInput::wheelNotches()
{
    QFETCH(int, extension);
    QFETCH(int, eventType);
    QFETCH(int, button);
    QFETCH(int, device);
    QFETCH(bool, isNotch);
    auto event = deviceEvent(35, uint8_t(extension), uint16_t(eventType));
    event.detail = uint32_t(button);
    event.deviceid = uint16_t(device);
    const auto notch = XInputWheelNotch::from(reinterpret_cast<const xcb_generic_event_t *>(&event), xinput);
    if (isNotch)
        QCOMPARE(
            notch, std::optional(XInputWheelNotch {0x2a00005, 1190087, button, 11, 250.5, 118, 950.5, 150}));
    else
        QCOMPARE(notch, std::nullopt);
    QCOMPARE(XInputWheelNotch::from(reinterpret_cast<const xcb_generic_event_t *>(&event), 0), std::nullopt);
}

QTEST_APPLESS_MAIN(tst_XInputDeviceInput)

#include "tst_XInputDeviceInput.moc"
