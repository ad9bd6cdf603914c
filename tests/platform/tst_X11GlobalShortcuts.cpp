/*
 * Checks X11GlobalShortcuts on a virtual display that main starts before QGuiApplication, so Qt
 * connects to it. Key presses come from xdotool, and each handler counts its calls. A second raw
 * xcb connection plays another program holding a key grab. All tests share one m_shortcuts, so
 * each binds under a name and unbinds it at the end. Checks that expect nothing first call flush,
 * so every earlier press has been delivered before the counts are read.
 */
#include "harness/VirtualDisplay.hpp"
#include "platform/linux/X11GlobalShortcuts.hpp"

#include <QGuiApplication>
#include <QProcess>
#include <QTest>

#include <xcb/xcb.h>

using namespace orvi;
using namespace Qt::StringLiterals;

// Presses keys on the test's own X display through XTest, as another program would.
static void press(const QString &keys)
{
    // xdotool presses each combination with 20 ms between key events. A non-zero exit or a run
    // over 10 seconds records a failure for the calling test.
    QProcess xdotool;
    xdotool.start(u"xdotool"_s, {u"key"_s, u"--delay"_s, u"20"_s, keys});
    QVERIFY(xdotool.waitForFinished(10'000));
    QCOMPARE(xdotool.exitCode(), 0);
}

class tst_X11GlobalShortcuts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void defaultCombinationRunsTheHandler();
    void litLockKeysDoNotDisableTheShortcut_data();
    void litLockKeysDoNotDisableTheShortcut();
    void otherCombinationsAreNotClaimed();
    void unboundCombinationNoLongerRuns();
    void combinationHeldByAnotherProgramIsRefused();

private:
    void flush();
    X11GlobalShortcuts m_shortcuts;
};

// Qt's Meta modifier corresponds to the Super key on X11, which xdotool presses as "super".
static const QKeyCombination kToggle(Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier, Qt::Key_Space);

void tst_X11GlobalShortcuts::defaultCombinationRunsTheHandler()
{
    int fired = 0;
    QVERIFY(m_shortcuts.bind(u"togglePanel"_s, kToggle, [&] { ++fired; }));
    press(u"ctrl+alt+super+space"_s);
    QTRY_COMPARE(fired, 1);
    m_shortcuts.unbind(u"togglePanel"_s);
}

void tst_X11GlobalShortcuts::litLockKeysDoNotDisableTheShortcut_data()
{
    QTest::addColumn<QString>("lockKey");
    // A lit lock key adds its own modifier bit to the key event's state, and the shortcut must
    // still fire with it set.
    QTest::newRow("Caps Lock") << u"Caps_Lock"_s;
    QTest::newRow("Num Lock") << u"Num_Lock"_s;
}

void tst_X11GlobalShortcuts::litLockKeysDoNotDisableTheShortcut()
{
    QFETCH(QString, lockKey);
    int fired = 0;
    QVERIFY(m_shortcuts.bind(
        u"openClipboard"_s, QKeyCombination(kToggle.keyboardModifiers(), Qt::Key_V), [&] { ++fired; }));
    // The lock key is pressed again afterwards to turn it back off, so later tests start with no
    // lock lit.
    press(lockKey);
    press(u"ctrl+alt+super+v"_s);
    press(lockKey);
    QTRY_COMPARE(fired, 1);
    m_shortcuts.unbind(u"openClipboard"_s);
}

// Presses K with Control and Alt under a marker name and waits for it: every press made before
// has been delivered by then.
void tst_X11GlobalShortcuts::flush()
{
    // The handler captures this local by reference, so the binding must be removed before flush
    // returns.
    int marker = 0;
    QVERIFY(m_shortcuts.bind(
        u"marker"_s, QKeyCombination(Qt::ControlModifier | Qt::AltModifier, Qt::Key_K), [&] { ++marker; }));
    // X delivers key events in order, so once this press arrives every press made before it has
    // too.
    press(u"ctrl+alt+k"_s);
    QTRY_COMPARE(marker, 1);
    m_shortcuts.unbind(u"marker"_s);
}

void tst_X11GlobalShortcuts::otherCombinationsAreNotClaimed()
{
    int fired = 0;
    QVERIFY(m_shortcuts.bind(u"togglePanel"_s, kToggle, [&] { ++fired; }));
    // Without Super, or with Shift as well, the combination is someone else's.
    press(u"ctrl+alt+space"_s);
    press(u"ctrl+alt+super+shift+space"_s);
    press(u"space"_s);
    // Without this wait, the zero check could pass before any of the three presses had been
    // delivered.
    flush();
    QCOMPARE(fired, 0);
    m_shortcuts.unbind(u"togglePanel"_s);
}

void tst_X11GlobalShortcuts::unboundCombinationNoLongerRuns()
{
    int first = 0;
    int second = 0;
    QVERIFY(m_shortcuts.bind(u"togglePanel"_s, kToggle, [&] { ++first; }));
    // Binding the name again replaces the handler and the combination.
    QVERIFY(m_shortcuts.bind(u"togglePanel"_s,
        QKeyCombination(Qt::ControlModifier | Qt::AltModifier, Qt::Key_J), [&] { ++second; }));
    press(u"ctrl+alt+j"_s);
    QTRY_COMPARE(second, 1);
    m_shortcuts.unbind(u"togglePanel"_s);
    // Neither the unbound Ctrl+Alt+J nor the earlier Ctrl+Alt+Super+Space may reach a handler now.
    press(u"ctrl+alt+j"_s);
    press(u"ctrl+alt+super+space"_s);
    flush();
    QCOMPARE(first, 0);
    QCOMPARE(second, 1);
}

void tst_X11GlobalShortcuts::combinationHeldByAnotherProgramIsRefused()
{
    // Another X client holds every key with Control and Shift.
    xcb_connection_t *other = xcb_connect(nullptr, nullptr);
    QVERIFY(!xcb_connection_has_error(other));
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(other)).data->root;
    // Grabs every key code under exactly Control+Shift on the root. xcb_request_check returns the
    // error reply, so null means the grab was taken.
    QVERIFY(!xcb_request_check(other,
        xcb_grab_key_checked(other, 1, root, XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_SHIFT, XCB_GRAB_ANY,
            XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC)));
    const QKeyCombination taken(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_F9);
    // Ctrl+Shift+F9 falls under that grab, so bind reports failure.
    QVERIFY(!m_shortcuts.bind(u"pastePlainText"_s, taken, [] {}));
    // Once the other client lets go, the same combination can be claimed.
    QVERIFY(!xcb_request_check(
        other, xcb_ungrab_key_checked(other, XCB_GRAB_ANY, root, XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_SHIFT)));
    xcb_disconnect(other);
    QVERIFY(m_shortcuts.bind(u"pastePlainText"_s, taken, [] {}));
    m_shortcuts.unbind(u"pastePlainText"_s);
}

int main(int argc, char *argv[])
{
    // The display must exist before QGuiApplication, which opens its connection using the DISPLAY
    // that VirtualDisplay sets.
    orvi::VirtualDisplay display(orvi::VirtualDisplay::Desktop::bare, "1512x982x24");
    if (!display.isReady()) {
        // The failure text names the program that ended, its exit status and what it printed.
        qWarning("%s", display.failure().c_str());
        return 1;
    }
    QGuiApplication app(argc, argv);
    tst_X11GlobalShortcuts test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_X11GlobalShortcuts.moc"
