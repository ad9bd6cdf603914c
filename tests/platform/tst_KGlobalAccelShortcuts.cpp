/*
 * Tests KGlobalAccelShortcuts, the adapter that registers global shortcuts with a KGlobalAccel
 * service over D-Bus, against a fake service. Each test starts the fake on its own connection and
 * builds an adapter on the default session bus. The adapter's callbacks append to member lists,
 * which cleanup empties along with the fake's records. Signals forged from a second connection, or
 * for other actions, check that the adapter hears only the service and only its own action.
 * Data-driven cases cover registration flags and held keys, turning the service's key arrays into
 * DesktopKeys, and refusing chords that are no key, with one logged error.
 */
#include "core/Diagnostics/DiagnosticsLog.hpp"
#include "platform/linux/KGlobalAccelShortcuts.hpp"
#include "support/DesktopKeysText.hpp"
#include "support/FakeKGlobalAccel.hpp"
#include "support/PrivateSessionBus.hpp"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QTest>
#include <climits>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {
// The modifiers of the toggle shortcut used throughout. kHyperSpace is the same chord in the
// service's int form.
constexpr Qt::KeyboardModifiers kHyper = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
// Ctrl+Alt+Meta+Space as the service writes it.
constexpr int kHyperSpace = 0x1C000020;
// Service-side ints for the chords their names give, used inside key arrays.
constexpr int kCtrlAltO = 0x0C00004F;
constexpr int kCtrlK = 0x0400004B;
constexpr int kCtrlL = 0x0400004C;
// The action id the adapter sends: component, action name and two display texts. It is what the
// fake records in registered, sets and inactive.
const QStringList kToggleId {u"orvi"_s, u"togglePanel"_s, u"Orvi"_s, u"Abrir/fechar o painel"_s};
using Keys = QList<KGlobalAccelKeys>;
using test::FakeKGlobalAccel;
} // namespace

class tst_KGlobalAccelShortcuts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void serviceComingAndGoingIsFollowed();
    void registration_data();
    void registration();
    void pressesAreHeardFromTheServiceOnly();
    void desktopChangesAreHeardFromTheServiceOnly();
    void unbindMakesTheActionInactive();
    void unansweredBindFails();
    void keysFromTheService_data();
    void keysFromTheService();
    void chordsThatAreNoKeyAreRefused_data();
    void chordsThatAreNoKeyAreRefused();
    void heldChordThatIsNoKeyFailsTheBind();
    void sequencesWithAChordThatIsNoKeyAreRefused_data();
    void sequencesWithAChordThatIsNoKeyAreRefused();

private:
    // Makes sure messages already sent from sender have been handled. A round trip to the bus
    // daemon on sender and on the adapter's connection, then processEvents runs the adapter's
    // handlers. This relies on the bus delivering each connection's messages in order.
    static void flush(QDBusConnection &sender)
    {
        const QDBusMessage ping = QDBusMessage::createMethodCall(
            u"org.freedesktop.DBus"_s, u"/org/freedesktop/DBus"_s, u"org.freedesktop.DBus"_s, u"GetId"_s);
        QCOMPARE(sender.call(ping).type(), QDBusMessage::ReplyMessage);
        QCOMPARE(QDBusConnection::sessionBus().call(ping).type(), QDBusMessage::ReplyMessage);
        QCoreApplication::processEvents();
    }
    void startService() { QVERIFY(m_service.start()); }
    // An adapter that sees the service running, with what it reports recorded.
    std::unique_ptr<KGlobalAccelShortcuts> runningAdapter(int timeoutMs = 5000)
    {
        // The fake is started before the adapter is built, and every callback records into the
        // member lists checked by the tests.
        startService();
        auto adapter = std::make_unique<KGlobalAccelShortcuts>(QDBusConnection::sessionBus(), timeoutMs);
        adapter->onPressed = [this](const QString &name) { m_pressed << name; };
        adapter->onChangedInDesktop = [this](const QString &name, const DesktopKeys &held) {
            m_changed.append({name, held});
        };
        adapter->onRegistered = [this](const QString &name, auto asked, auto held) {
            m_registered.append({name, asked, held});
        };
        adapter->onFailed = [this](const QString &name) { m_failed << name; };
        // Only warns on timeout. Tests that need the service then fail at their own checks.
        if (!QTest::qWaitFor([&] { return adapter->available(); }))
            qWarning("the service was not seen");
        return adapter;
    }
    // Emits a D-Bus signal from bus, letting a test forge messages that do not come from the
    // service's connection.
    static void send(QDBusConnection &bus, const QString &path, const QString &interface, const QString &name,
        const QList<QVariant> &args)
    {
        QDBusMessage signal = QDBusMessage::createSignal(path, interface, name);
        signal.setArguments(args);
        QVERIFY(bus.send(signal));
    }

    // Separate named connections give messages distinct senders. The fake serves on m_serviceBus,
    // and m_otherBus forges signals from elsewhere.
    QDBusConnection m_serviceBus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, u"service"_s);
    QDBusConnection m_otherBus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, u"other"_s);
    FakeKGlobalAccel m_service {m_serviceBus};
    QStringList m_pressed;
    QList<std::pair<QString, DesktopKeys>> m_changed;
    QList<std::tuple<QString, std::optional<QKeyCombination>, DesktopKeys>> m_registered;
    QStringList m_failed;
};

// Runs after every test and data row, so each one starts with the fake stopped, its records empty
// and no callbacks recorded.
void tst_KGlobalAccelShortcuts::cleanup()
{
    m_service.stop();
    m_service.registered.clear();
    m_service.sets.clear();
    m_service.inactive.clear();
    m_service.held.clear();
    m_service.silent = false;
    m_pressed.clear();
    m_changed.clear();
    m_registered.clear();
    m_failed.clear();
}

void tst_KGlobalAccelShortcuts::serviceComingAndGoingIsFollowed()
{
    // Built while the fake is not running, with the adapter's default timeout.
    KGlobalAccelShortcuts adapter(QDBusConnection::sessionBus());
    QList<bool> seen;
    adapter.onAvailableChanged = [&](bool available) { seen << available; };
    // Lets pending bus traffic be handled before checking that no service was seen.
    flush(m_otherBus);
    flush(m_otherBus);
    QVERIFY(!adapter.available());
    // Not running, the service is never asked for anything.
    adapter.bind(u"togglePanel"_s, u"Abrir/fechar o painel"_s, QKeyCombination(kHyper, Qt::Key_Space),
        DesktopShortcuts::Assign::replace);
    flush(m_otherBus);
    QVERIFY(m_service.sets.isEmpty());

    // The adapter notices the service starting and stopping on its own. onAvailableChanged fires
    // once with true, then once with false.
    startService();
    QTRY_VERIFY(adapter.available());
    QCOMPARE(seen, QList<bool> {true});
    QVERIFY(m_service.stop());
    QTRY_VERIFY(!adapter.available());
    QCOMPARE(seen, QList<bool>({true, false}));
}

void tst_KGlobalAccelShortcuts::registration_data()
{
    // heldBefore is what the fake already holds for the action, asked is the bound combination,
    // flags and keysSent are what the adapter must send, and held is what onRegistered reports
    // back.
    QTest::addColumn<std::optional<Keys>>("heldBefore");
    QTest::addColumn<std::optional<QKeyCombination>>("asked");
    QTest::addColumn<DesktopShortcuts::Assign>("assign");
    QTest::addColumn<uint>("flags");
    QTest::addColumn<Keys>("keysSent");
    QTest::addColumn<DesktopKeys>("held");

    const QKeyCombination hyperSpace(kHyper, Qt::Key_Space);
    const QKeyCombination ctrlAltO(Qt::ControlModifier | Qt::AltModifier, Qt::Key_O);
    const QKeyCombination ctrlK(Qt::ControlModifier, Qt::Key_K);
    const QKeyCombination ctrlL(Qt::ControlModifier, Qt::Key_L);
    // keepDesktops rows expect flags 2 and replace rows expect 6. Every row sends the asked chord,
    // and only held differs.
    QTest::newRow("first registration")
        << std::optional<Keys>() << std::optional(hyperSpace) << DesktopShortcuts::Assign::keepDesktops << 2u
        << Keys {{{kHyperSpace, 0, 0, 0}}} << DesktopKeys {{hyperSpace}};
    QTest::newRow("the desktop's keys stay")
        << std::optional(Keys {{{kCtrlAltO, 0, 0, 0}}}) << std::optional(hyperSpace)
        << DesktopShortcuts::Assign::keepDesktops << 2u << Keys {{{kHyperSpace, 0, 0, 0}}}
        << DesktopKeys {{ctrlAltO}};
    // The service keeps the user's sequence and answers with it, not with no keys.
    QTest::newRow("the desktop's sequence stays")
        << std::optional(Keys {{{kCtrlK, kCtrlL, 0, 0}}}) << std::optional(hyperSpace)
        << DesktopShortcuts::Assign::keepDesktops << 2u << Keys {{{kHyperSpace, 0, 0, 0}}}
        << DesktopKeys {{QKeySequence(ctrlK, ctrlL)}};
    QTest::newRow("a change in Orvi replaces them")
        << std::optional(Keys {{{kCtrlAltO, 0, 0, 0}}}) << std::optional(hyperSpace)
        << DesktopShortcuts::Assign::replace << 6u << Keys {{{kHyperSpace, 0, 0, 0}}}
        << DesktopKeys {{hyperSpace}};
    QTest::newRow("a change in Orvi replaces a sequence")
        << std::optional(Keys {{{kCtrlK, kCtrlL, 0, 0}}}) << std::optional(hyperSpace)
        << DesktopShortcuts::Assign::replace << 6u << Keys {{{kHyperSpace, 0, 0, 0}}}
        << DesktopKeys {{hyperSpace}};
    // Nothing asked: an empty key list is sent and nothing is held.
    QTest::newRow("no keys") << std::optional<Keys>() << std::optional<QKeyCombination>()
                             << DesktopShortcuts::Assign::keepDesktops << 2u << Keys() << DesktopKeys {};
}

void tst_KGlobalAccelShortcuts::registration()
{
    QFETCH(std::optional<Keys>, heldBefore);
    QFETCH(std::optional<QKeyCombination>, asked);
    QFETCH(DesktopShortcuts::Assign, assign);
    QFETCH(uint, flags);
    QFETCH(Keys, keysSent);
    QFETCH(DesktopKeys, held);

    if (heldBefore)
        m_service.held.insert(u"togglePanel"_s, *heldBefore);
    const auto adapter = runningAdapter();
    adapter->bind(u"togglePanel"_s, u"Abrir/fechar o painel"_s, asked, assign);
    QTRY_COMPARE(m_registered.size(), 1);
    // onRegistered gives the name, the asked combination and what the service says it holds.
    QCOMPARE(m_registered.first(), std::make_tuple(u"togglePanel"_s, asked, held));
    // Exactly one registration and one set call, both with the full action id.
    QCOMPARE(m_service.registered, QList<QStringList> {kToggleId});
    QCOMPARE(m_service.sets, (QList<std::tuple<QStringList, Keys, uint>> {{kToggleId, keysSent, flags}}));
    QVERIFY(m_failed.isEmpty());
}

void tst_KGlobalAccelShortcuts::pressesAreHeardFromTheServiceOnly()
{
    const auto adapter = runningAdapter();
    adapter->bind(u"togglePanel"_s, u"Abrir/fechar o painel"_s, QKeyCombination(kHyper, Qt::Key_Space),
        DesktopShortcuts::Assign::keepDesktops);
    QTRY_COMPARE(m_registered.size(), 1);
    const QString path = u"/component/orvi"_s;
    const QString interface = u"org.kde.kglobalaccel.Component"_s;
    const QString pressed = u"globalShortcutPressed"_s;
    // Three presses that must be ignored: a signal forged from m_otherBus, a service press of the
    // same action name under the component "other", and a press of another action.
    send(m_otherBus, path, interface, pressed, {u"orvi"_s, u"togglePanel"_s, qlonglong(1)});
    QVERIFY(m_service.press(u"togglePanel"_s, u"other"_s));
    QVERIFY(m_service.press(u"openClipboard"_s));
    flush(m_otherBus);
    // Flushing both connections makes sure the ignored messages were delivered before checking.
    flush(m_serviceBus);
    QVERIFY(m_pressed.isEmpty());

    // Only a service press for this component and action reaches onPressed.
    QVERIFY(m_service.press(u"togglePanel"_s));
    QTRY_COMPARE(m_pressed, QStringList {u"togglePanel"_s});
}

void tst_KGlobalAccelShortcuts::desktopChangesAreHeardFromTheServiceOnly()
{
    const auto adapter = runningAdapter();
    adapter->bind(u"togglePanel"_s, u"Abrir/fechar o painel"_s, QKeyCombination(kHyper, Qt::Key_Space),
        DesktopShortcuts::Assign::keepDesktops);
    QTRY_COMPARE(m_registered.size(), 1);
    const auto changed = [](const QStringList &action, const Keys &keys) {
        return QList<QVariant> {action, QVariant::fromValue(keys)};
    };
    const QString path = u"/kglobalaccel"_s;
    const QString interface = u"org.kde.KGlobalAccel"_s;
    const QString name = u"yourShortcutsChanged"_s;
    // Three changes that must be ignored: forged from m_otherBus, for another component's action,
    // and from the service's connection with the wrong argument type.
    send(m_otherBus, path, interface, name, changed(kToggleId, {{{kCtrlAltO, 0, 0, 0}}}));
    QVERIFY(m_service.change({u"other"_s, u"togglePanel"_s, u"Other"_s, u"X"_s}, {{{kCtrlAltO, 0, 0, 0}}}));
    // Ints where the sequences go: not this signal.
    send(m_serviceBus, path, interface, name, {kToggleId, QVariant::fromValue(QList<int> {kCtrlAltO})});
    flush(m_otherBus);
    flush(m_serviceBus);
    QVERIFY(m_changed.isEmpty());

    QVERIFY(m_service.change(kToggleId, {{{kCtrlAltO, 0, 0, 0}}}));
    QVERIFY(m_service.change(kToggleId, {{{kCtrlK, kCtrlL, 0, 0}}}));
    // Keys cleared to nothing still arrive as an empty DesktopKeys.
    QVERIFY(m_service.change(kToggleId, {}));
    const QList<std::pair<QString, DesktopKeys>> expected {
        {u"togglePanel"_s, {{QKeyCombination(Qt::ControlModifier | Qt::AltModifier, Qt::Key_O)}}},
        {u"togglePanel"_s,
            {{QKeySequence(QKeyCombination(Qt::ControlModifier, Qt::Key_K),
                QKeyCombination(Qt::ControlModifier, Qt::Key_L))}}},
        {u"togglePanel"_s, {}},
    };
    QTRY_COMPARE(m_changed, expected);
}

void tst_KGlobalAccelShortcuts::unbindMakesTheActionInactive()
{
    const auto adapter = runningAdapter();
    adapter->bind(u"togglePanel"_s, u"Abrir/fechar o painel"_s, QKeyCombination(kHyper, Qt::Key_Space),
        DesktopShortcuts::Assign::keepDesktops);
    QTRY_COMPARE(m_registered.size(), 1);
    // unbind marks the action inactive in the service, and later presses from the service are not
    // passed on.
    adapter->unbind(u"togglePanel"_s);
    QTRY_COMPARE(m_service.inactive, QList<QStringList> {kToggleId});
    QVERIFY(m_service.press(u"togglePanel"_s));
    flush(m_serviceBus);
    QVERIFY(m_pressed.isEmpty());
}

void tst_KGlobalAccelShortcuts::unansweredBindFails()
{
    // The fake answers nothing. The 300 ms timeout makes the bind fail through onFailed quickly.
    m_service.silent = true;
    const auto adapter = runningAdapter(300);
    adapter->bind(u"togglePanel"_s, u"Abrir/fechar o painel"_s, QKeyCombination(kHyper, Qt::Key_Space),
        DesktopShortcuts::Assign::keepDesktops);
    QTRY_COMPARE(m_failed, QStringList {u"togglePanel"_s});
    QVERIFY(m_registered.isEmpty());
}

void tst_KGlobalAccelShortcuts::keysFromTheService_data()
{
    // keys is what the service sends, read is the expected DesktopKeys, and refused is the chord
    // the error carries when conversion fails.
    QTest::addColumn<Keys>("keys");
    QTest::addColumn<DesktopKeys>("read");
    QTest::addColumn<std::optional<int>>("refused");
    const QKeyCombination ctrlAltO(Qt::ControlModifier | Qt::AltModifier, Qt::Key_O);
    const QKeyCombination ctrlK(Qt::ControlModifier, Qt::Key_K);
    const QKeyCombination ctrlL(Qt::ControlModifier, Qt::Key_L);
    const DesktopKeys none;
    const std::optional<int> taken;
    QTest::newRow("none") << Keys() << none << taken;
    QTest::newRow("one chord") << Keys {{{kCtrlAltO, 0, 0, 0}}} << DesktopKeys {{ctrlAltO}} << taken;
    // How the service writes keys cleared in the desktop's settings.
    QTest::newRow("zeros only") << Keys {{{0, 0, 0, 0}}} << none << taken;
    QTest::newRow("two chords") << Keys {{{kCtrlK, kCtrlL, 0, 0}}}
                                << DesktopKeys {{QKeySequence(ctrlK, ctrlL)}} << taken;
    QTest::newRow("four chords") << Keys {{{kCtrlK, kCtrlL, 0x0400004D, kCtrlAltO}}}
                                 << DesktopKeys {{QKeySequence(ctrlK, ctrlL,
                                        QKeyCombination(Qt::ControlModifier, Qt::Key_M), ctrlAltO)}}
                                 << taken;
    QTest::newRow("two chords, then one") << Keys {{{kCtrlK, kCtrlL, 0, 0}}, {{kCtrlAltO, 0, 0, 0}}}
                                          << DesktopKeys {{QKeySequence(ctrlK, ctrlL), ctrlAltO}} << taken;
    QTest::newRow("one chord, then two") << Keys {{{kCtrlAltO, 0, 0, 0}}, {{kCtrlK, kCtrlL, 0, 0}}}
                                         << DesktopKeys {{ctrlAltO, QKeySequence(ctrlK, ctrlL)}} << taken;
    QTest::newRow("zeros only, then two chords") << Keys {{{0, 0, 0, 0}}, {{kCtrlK, kCtrlL, 0, 0}}}
                                                 << DesktopKeys {{QKeySequence(ctrlK, ctrlL)}} << taken;
    // QKeySequence, and so Plasma, counts the chords up to the first zero.
    QTest::newRow("a chord after an empty one") << Keys {{{0, kCtrlAltO, 0, 0}}} << none << taken;
    QTest::newRow("a chord after a zero")
        << Keys {{{kCtrlAltO, 0, kCtrlK, 0}}} << DesktopKeys {{ctrlAltO}} << taken;
    // Only eight sequences are read. A ninth is ignored even though the eight before it are empty.
    QTest::newRow("a ninth sequence is not read")
        << Keys(8, KGlobalAccelKeys {{0, 0, 0, 0}}) + Keys {{{kCtrlK, kCtrlL, 0, 0}}} << none << taken;
    // One chord that is no key refuses the whole answer, even with a good sequence after it, and
    // the error carries that chord.
    QTest::newRow("a chord that is no key, then one that is")
        << Keys {{{-1, 0, 0, 0}}, {{kCtrlAltO, 0, 0, 0}}} << none << std::optional(-1);
    QTest::newRow("two chords, the second no key")
        << Keys {{{kCtrlAltO, -1, 0, 0}}} << none << std::optional(-1);
    QTest::newRow("one chord, then two, the second no key")
        << Keys {{{kCtrlAltO, 0, 0, 0}}, {{kCtrlK, 0x0C000000, 0, 0}}} << none << std::optional(0x0C000000);
    // A bad chord placed after a zero still refuses, while a good chord in that spot is only
    // dropped, as the row "a chord after an empty one" shows.
    QTest::newRow("a chord that is no key after an empty one")
        << Keys {{{0, INT_MIN, 0, 0}}} << none << std::optional(INT_MIN);
}

void tst_KGlobalAccelShortcuts::keysFromTheService()
{
    QFETCH(Keys, keys);
    QFETCH(DesktopKeys, read);
    QFETCH(std::optional<int>, refused);
    // toKeys yields either the DesktopKeys or, as the error, the int of the refused chord.
    const auto answer = KGlobalAccelKeys::toKeys(keys);
    QCOMPARE(answer.has_value(), !refused);
    if (refused)
        QCOMPARE(answer.error(), *refused);
    else
        QCOMPARE(*answer, read);
}

void tst_KGlobalAccelShortcuts::chordsThatAreNoKeyAreRefused_data()
{
    // A single-chord int that the fake reports as changed in the desktop.
    QTest::addColumn<int>("chord");
    // What becomes Orvi's shortcut; nothing when the chord is refused.
    QTest::addColumn<std::optional<QKeyCombination>>("taken");
    const std::optional<QKeyCombination> refused;
    QTest::newRow("-1") << -1 << refused;
    QTest::newRow("INT_MIN") << INT_MIN << refused;
    QTest::newRow("Ctrl+Alt, no key") << 0x0C000000 << refused;
    QTest::newRow("Ctrl+Control") << 0x05000021 << refused;
    QTest::newRow("Super alone") << 0x01000053 << refused;
    QTest::newRow("Shift+Caps Lock") << 0x03000024 << refused;
    QTest::newRow("an unknown special key") << 0x01000FFF << refused;
    QTest::newRow("past Unicode") << 0x00110000 << refused;
    QTest::newRow("half of a UTF-16 pair") << 0x0400D800 << refused;
    QTest::newRow("a control character") << 0x0400001F << refused;
    // The literal exceeds INT_MAX, so it is cast to a negative int with the top bit set.
    QTest::newRow("a modifier bit with no name") << int(0x8C00004F) << refused;
    QTest::newRow("Ctrl+Alt+O") << kCtrlAltO
                                << std::optional(
                                       QKeyCombination(Qt::ControlModifier | Qt::AltModifier, Qt::Key_O));
    QTest::newRow("Ctrl+Alt+Super+Space")
        << kHyperSpace << std::optional(QKeyCombination(kHyper, Qt::Key_Space));
    QTest::newRow("Ctrl+keypad 5") << 0x24000035
                                   << std::optional(QKeyCombination(
                                          Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_5));
    QTest::newRow("a media key") << 0x01000080 << std::optional(QKeyCombination(Qt::Key_MediaPlay));
    QTest::newRow("Ctrl+Alt+F1") << 0x0D000030
                                 << std::optional(
                                        QKeyCombination(Qt::ControlModifier | Qt::AltModifier, Qt::Key_F1));
}

void tst_KGlobalAccelShortcuts::chordsThatAreNoKeyAreRefused()
{
    QFETCH(int, chord);
    QFETCH(std::optional<QKeyCombination>, taken);
    // Clears the shared log so that only this row's refusal is counted.
    OrviLog::shared().clear();
    const auto adapter = runningAdapter();
    adapter->bind(u"togglePanel"_s, u"Abrir/fechar o painel"_s, QKeyCombination(kHyper, Qt::Key_Space),
        DesktopShortcuts::Assign::keepDesktops);
    QTRY_COMPARE(m_registered.size(), 1);
    // The change arrives as one sequence whose first chord is the row's int.
    QVERIFY(m_service.change(kToggleId, {{{chord, 0, 0, 0}}}));
    // Once this later change is heard, the one before was heard or refused.
    QVERIFY(m_service.change(kToggleId, {{{kCtrlAltO, 0, 0, 0}}}));
    const std::pair<QString, DesktopKeys> last {
        u"togglePanel"_s, {{QKeyCombination(Qt::ControlModifier | Qt::AltModifier, Qt::Key_O)}}};
    QList<std::pair<QString, DesktopKeys>> expected {last};
    if (taken)
        expected.prepend({u"togglePanel"_s, {{*taken}}});
    QTRY_COMPARE(m_changed, expected);
    // A refused chord logs exactly one error naming its int in parentheses, and an accepted one
    // logs none.
    const QStringList refusals = OrviLog::shared().errors().filter(u"tecla inválida"_s);
    QCOMPARE(refusals.size(), taken ? 0 : 1);
    if (!taken)
        QVERIFY(refusals.first().contains(u"("_s + QString::number(chord) + u")"_s));
}

void tst_KGlobalAccelShortcuts::heldChordThatIsNoKeyFailsTheBind()
{
    // The service answers the registration with keys that are none: the bind failed, and no
    // combination comes of it.
    m_service.held.insert(u"togglePanel"_s, Keys {{{-1, 0, 0, 0}}});
    const auto adapter = runningAdapter();
    adapter->bind(u"togglePanel"_s, u"Abrir/fechar o painel"_s, QKeyCombination(kHyper, Qt::Key_Space),
        DesktopShortcuts::Assign::keepDesktops);
    // The bind ends through onFailed and never through onRegistered.
    QTRY_COMPARE(m_failed, QStringList {u"togglePanel"_s});
    QVERIFY(m_registered.isEmpty());
}

void tst_KGlobalAccelShortcuts::sequencesWithAChordThatIsNoKeyAreRefused_data()
{
    QTest::addColumn<Keys>("keys");
    // The chord the refusal names.
    QTest::addColumn<int>("refused");
    // Every row holds a bad chord somewhere. The whole change is dropped, and the refusal names
    // that chord.
    QTest::newRow("[-1, -1]") << Keys {{{-1, -1, 0, 0}}} << -1;
    QTest::newRow("[Ctrl+K, INT_MIN]") << Keys {{{0x0400004B, INT_MIN, 0, 0}}} << INT_MIN;
    QTest::newRow("[0, -1]") << Keys {{{0, -1, 0, 0}}} << -1;
    QTest::newRow("[Ctrl+Alt+O, 0, 0, Ctrl+Alt alone]")
        << Keys {{{kCtrlAltO, 0, 0, 0x0C000000}}} << 0x0C000000;
    QTest::newRow("a cleared sequence, then [Super alone, Ctrl+K]")
        << Keys {{{0, 0, 0, 0}}, {{0x01000053, 0x0400004B, 0, 0}}} << 0x01000053;
}

void tst_KGlobalAccelShortcuts::sequencesWithAChordThatIsNoKeyAreRefused()
{
    QFETCH(Keys, keys);
    QFETCH(int, refused);
    OrviLog::shared().clear();
    const auto adapter = runningAdapter();
    adapter->bind(u"togglePanel"_s, u"Abrir/fechar o painel"_s, QKeyCombination(kHyper, Qt::Key_Space),
        DesktopShortcuts::Assign::keepDesktops);
    QTRY_COMPARE(m_registered.size(), 1);
    QVERIFY(m_service.change(kToggleId, keys));
    // Once this later change is heard, the one before was heard or refused.
    QVERIFY(m_service.change(kToggleId, {{{kCtrlAltO, 0, 0, 0}}}));
    const QList<std::pair<QString, DesktopKeys>> onlyTheLast {
        {u"togglePanel"_s, {{QKeyCombination(Qt::ControlModifier | Qt::AltModifier, Qt::Key_O)}}}};
    // Never taken as keys cleared in the desktop's settings.
    QTRY_COMPARE(m_changed, onlyTheLast);
    const QStringList refusals = OrviLog::shared().errors().filter(u"tecla inválida"_s);
    QCOMPARE(refusals.size(), 1);
    QVERIFY2(
        refusals.first().contains(u"("_s + QString::number(refused) + u")"_s), qPrintable(refusals.first()));
}

int main(int argc, char *argv[])
{
    // Called before QCoreApplication and the test object exist, since the test object's members
    // open the fake's and the second connection when it is built.
    orvi::test::reexecOnPrivateSessionBus(argc, argv);
    QCoreApplication app(argc, argv);
    tst_KGlobalAccelShortcuts test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_KGlobalAccelShortcuts.moc"
