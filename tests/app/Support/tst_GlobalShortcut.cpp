/*
 * Checks GlobalShortcut, which keeps one key combination per ShortcutName in user defaults and
 * claims it in one of two ways. It uses SimGlobalShortcuts, the X11 grab path, or sends binds to a
 * SimDesktopShortcuts service and waits for the desktop to answer them. User defaults stay empty
 * until the user records, clears or resets a shortcut or the desktop reports keys. Changes reach
 * onChanged and combinations held elsewhere reach onRefused. Desktop tests follow the order
 * install, setAvailable(true), answer; the grab is released once the service appears and comes
 * back when it goes away or a bind is never answered.
 */
#include "app/Support/GlobalShortcut.hpp"
#include "core/Diagnostics/DiagnosticsLog.hpp"
#include "core/Settings/MemoryUserDefaults.hpp"
#include "platform/sim/SimDesktopShortcuts.hpp"
#include "platform/sim/SimGlobalShortcuts.hpp"
#include "support/DesktopKeysText.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {
// Ctrl+Alt+Meta, the modifiers of the built-in defaults: Space for togglePanel, V for
// openClipboard and C for toggleCaffeine.
constexpr Qt::KeyboardModifiers kHyper = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
// kCtrlK and kCtrlL combine into two-chord sequences; kCtrlAltO is used as a single chord.
const QKeyCombination kCtrlK(Qt::ControlModifier, Qt::Key_K);
const QKeyCombination kCtrlL(Qt::ControlModifier, Qt::Key_L);
const QKeyCombination kCtrlAltO(Qt::ControlModifier | Qt::AltModifier, Qt::Key_O);
using Assign = DesktopShortcuts::Assign;
using Bind = SimDesktopShortcuts::Bind;

// The shortcuts on a system whose desktop runs a shortcut service, each handler counting its presses.
struct DesktopFixture {
    MemoryUserDefaults defaults;
    SimGlobalShortcuts system;
    SimDesktopShortcuts desktop;
    // Must stay declared after defaults, system and desktop: members are built in declaration
    // order, and shortcuts is handed references and a pointer to them.
    GlobalShortcut shortcuts {defaults, system, &desktop};
    // ran records handler names in press order; changed and refused collect onChanged and
    // onRefused calls in the order they came.
    QStringList ran;
    QList<ShortcutName> changed;
    QList<ShortcutName> refused;

    DesktopFixture()
    {
        // The callbacks are set in the constructor, before install, so reports made during install
        // or registration are caught.
        shortcuts.onChanged = [this](ShortcutName name) { changed << name; };
        shortcuts.onRefused = [this](ShortcutName name, QKeyCombination) { refused << name; };
    }
    void install()
    {
        // install claims togglePanel; installClipboard claims openClipboard and pastePlainText,
        // each with its own handler.
        shortcuts.install([this] { ran << u"toggle"_s; });
        shortcuts.installClipboard([this] { ran << u"clipboard"_s; }, [this] { ran << u"plain"_s; });
    }
};
} // namespace

class tst_GlobalShortcut : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void namesKeepTheirRawTexts();
    void defaultsAreClaimedWhenInstalled();
    void recordedChoiceIsKeptAndClaimedAtOnce();
    void clearedShortcutClaimsNothing();
    void resetBringsTheDefaultBack();
    void refusedCombinationIsReported();
    void everyChangeIsAnnounced();
    void desktopServiceTakesOverFromTheGrab();
    void changeInOrviReplacesTheDesktops();
    void changeInTheDesktopIsRecorded();
    void desktopsKeysStayAtStart();
    void keysTakenInTheDesktopAreReported();
    void answerToAnOlderBindIsIgnored();
    void unansweredBindFallsBackToTheGrab();
    void sequenceInTheDesktopIsShownNotStored_data();
    void sequenceInTheDesktopIsShownNotStored();
    void recordingInOrviReplacesTheDesktopsSequence();
    void sequenceGoesWithTheService();
    void adviceMessages_data();
    void adviceMessages();
};

void tst_GlobalShortcut::namesKeepTheirRawTexts()
{
    // Raw names are the enumerator spellings used as storage and bind ids; fromRaw is
    // case-sensitive, so "TogglePanel" gives nullopt.
    QCOMPARE(ShortcutNames::rawValue(ShortcutName::togglePanel), u"togglePanel"_s);
    QCOMPARE(ShortcutNames::rawValue(ShortcutName::openClipboard), u"openClipboard"_s);
    QCOMPARE(ShortcutNames::rawValue(ShortcutName::pastePlainText), u"pastePlainText"_s);
    QCOMPARE(ShortcutNames::rawValue(ShortcutName::toggleCaffeine), u"toggleCaffeine"_s);
    // Every name in ShortcutNames::all must survive the round trip through its raw text.
    for (ShortcutName name : ShortcutNames::all)
        QCOMPARE(ShortcutNames::fromRaw(ShortcutNames::rawValue(name)), name);
    QCOMPARE(ShortcutNames::fromRaw(u"TogglePanel"_s), std::nullopt);
}

void tst_GlobalShortcut::defaultsAreClaimedWhenInstalled()
{
    MemoryUserDefaults defaults;
    SimGlobalShortcuts system;
    GlobalShortcut shortcuts(defaults, system);
    QStringList ran;
    // Nothing is claimed before install.
    QVERIFY(!system.bound(u"togglePanel"_s));
    shortcuts.install([&] { ran << u"toggle"_s; });
    shortcuts.installClipboard([&] { ran << u"clipboard"_s; }, [&] { ran << u"plain"_s; });

    QCOMPARE(system.bound(u"togglePanel"_s), QKeyCombination(kHyper, Qt::Key_Space));
    QCOMPARE(system.bound(u"openClipboard"_s), QKeyCombination(kHyper, Qt::Key_V));
    QVERIFY(!system.bound(u"pastePlainText"_s)); // no default: unset until the user records one
    // Kept with its default for backups, never claimed: nothing in this build handles it.
    QCOMPARE(shortcuts.shortcut(ShortcutName::toggleCaffeine), QKeyCombination(kHyper, Qt::Key_C));
    QVERIFY(!system.bound(u"toggleCaffeine"_s));
    QVERIFY(system.press(QKeyCombination(kHyper, Qt::Key_Space)));
    QVERIFY(system.press(QKeyCombination(kHyper, Qt::Key_V)));
    QCOMPARE(ran, QStringList({u"toggle"_s, u"clipboard"_s}));
    // Claiming the defaults writes nothing to user defaults.
    QVERIFY(defaults.keys().isEmpty());
}

void tst_GlobalShortcut::recordedChoiceIsKeptAndClaimedAtOnce()
{
    MemoryUserDefaults defaults;
    SimGlobalShortcuts system;
    int plain = 0;
    {
        GlobalShortcut shortcuts(defaults, system);
        shortcuts.installClipboard([] {}, [&] { ++plain; });
        const QKeyCombination chosen(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_V);
        // setShortcut stores the choice and binds it at once, with no further install call.
        shortcuts.setShortcut(ShortcutName::pastePlainText, chosen);
        QCOMPARE(system.bound(u"pastePlainText"_s), chosen);
        QVERIFY(system.press(chosen));
        QCOMPARE(plain, 1);
    }
    // A later run reads the stored choice.
    SimGlobalShortcuts nextRun;
    GlobalShortcut shortcuts(defaults, nextRun);
    QCOMPARE(shortcuts.shortcut(ShortcutName::pastePlainText),
        QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_V));
    // The stored form is the text "Ctrl+Shift+V".
    QCOMPARE(defaults.string(GlobalShortcut::storageKey(ShortcutName::pastePlainText)), u"Ctrl+Shift+V"_s);
}

void tst_GlobalShortcut::clearedShortcutClaimsNothing()
{
    MemoryUserDefaults defaults;
    SimGlobalShortcuts system;
    GlobalShortcut shortcuts(defaults, system);
    shortcuts.install([] {});
    // nullopt is stored as cleared and released from the system, so the combination no longer
    // fires.
    shortcuts.setShortcut(ShortcutName::togglePanel, std::nullopt);
    QCOMPARE(shortcuts.shortcut(ShortcutName::togglePanel), std::nullopt);
    QVERIFY(!system.bound(u"togglePanel"_s));
    QVERIFY(!system.press(QKeyCombination(kHyper, Qt::Key_Space)));
    // Cleared is not the same as never chosen: the default does not come back by itself.
    GlobalShortcut again(defaults, system);
    QCOMPARE(again.shortcut(ShortcutName::togglePanel), std::nullopt);
}

void tst_GlobalShortcut::resetBringsTheDefaultBack()
{
    MemoryUserDefaults defaults;
    SimGlobalShortcuts system;
    GlobalShortcut shortcuts(defaults, system);
    shortcuts.install([] {});
    shortcuts.setShortcut(ShortcutName::togglePanel, QKeyCombination(Qt::AltModifier, Qt::Key_Space));
    // reset removes the stored key instead of writing the default's text, then binds the default
    // again.
    shortcuts.reset(ShortcutName::togglePanel);
    QCOMPARE(shortcuts.shortcut(ShortcutName::togglePanel), QKeyCombination(kHyper, Qt::Key_Space));
    QCOMPARE(system.bound(u"togglePanel"_s), QKeyCombination(kHyper, Qt::Key_Space));
    QVERIFY(!defaults.contains(GlobalShortcut::storageKey(ShortcutName::togglePanel)));
}

void tst_GlobalShortcut::refusedCombinationIsReported()
{
    MemoryUserDefaults defaults;
    SimGlobalShortcuts system;
    // setHeldElsewhere makes the system refuse that combination; install then reports it through
    // onRefused and leaves the name unbound.
    system.setHeldElsewhere(QKeyCombination(kHyper, Qt::Key_Space));
    GlobalShortcut shortcuts(defaults, system);
    QList<ShortcutName> refused;
    shortcuts.onRefused = [&](ShortcutName name, QKeyCombination) { refused << name; };
    shortcuts.install([] {});
    QCOMPARE(refused, QList<ShortcutName> {ShortcutName::togglePanel});
    QVERIFY(!system.bound(u"togglePanel"_s));
}

void tst_GlobalShortcut::everyChangeIsAnnounced()
{
    MemoryUserDefaults defaults;
    SimGlobalShortcuts system;
    GlobalShortcut shortcuts(defaults, system);
    QList<std::pair<ShortcutName, std::optional<QKeyCombination>>> seen;
    // The callback reads the shortcut back, so each entry holds the value after the change.
    shortcuts.onChanged = [&](ShortcutName name) { seen.append({name, shortcuts.shortcut(name)}); };
    shortcuts.install([] {});
    // Installing announces nothing by itself.
    QVERIFY(seen.isEmpty());
    shortcuts.setShortcut(ShortcutName::togglePanel, QKeyCombination(Qt::AltModifier, Qt::Key_Space));
    shortcuts.setShortcut(ShortcutName::openClipboard, std::nullopt);
    shortcuts.reset(ShortcutName::togglePanel);
    // Three changes in call order: a new value, a clear, and the reset back to
    // Ctrl+Alt+Meta+Space.
    const QList<std::pair<ShortcutName, std::optional<QKeyCombination>>> expected {
        {ShortcutName::togglePanel, QKeyCombination(Qt::AltModifier, Qt::Key_Space)},
        {ShortcutName::openClipboard, std::nullopt},
        {ShortcutName::togglePanel, QKeyCombination(kHyper, Qt::Key_Space)},
    };
    QCOMPARE(seen, expected);
}

void tst_GlobalShortcut::desktopServiceTakesOverFromTheGrab()
{
    DesktopFixture f;
    f.install();
    // Until the service is known to run, the X11 grab holds the keys.
    QCOMPARE(f.system.bound(u"togglePanel"_s), QKeyCombination(kHyper, Qt::Key_Space));
    QVERIFY(f.desktop.binds.isEmpty());

    // Once the service is available, the grabs are released before any answer arrives; binds go
    // out with keepDesktops and a readable title for each name.
    f.desktop.setAvailable(true);
    QVERIFY(!f.system.bound(u"togglePanel"_s));
    QVERIFY(!f.system.bound(u"openClipboard"_s));
    const QList<Bind> expected {
        {u"togglePanel"_s, u"Abrir/fechar o painel"_s, QKeyCombination(kHyper, Qt::Key_Space),
            Assign::keepDesktops},
        {u"openClipboard"_s, u"Abrir o Clipboard"_s, QKeyCombination(kHyper, Qt::Key_V),
            Assign::keepDesktops},
        // Listed with no keys, for the user to give it some in the desktop's settings.
        {u"pastePlainText"_s, u"Colar como texto simples"_s, std::nullopt, Assign::keepDesktops},
    };
    QCOMPARE(f.desktop.binds, expected);
    // answer completes the pending registration; from then on presses reach the handlers only
    // through the desktop.
    QVERIFY(f.desktop.answer());
    QVERIFY(f.desktop.press(QKeyCombination(kHyper, Qt::Key_Space)));
    QVERIFY(f.desktop.press(QKeyCombination(kHyper, Qt::Key_V)));
    QVERIFY(!f.system.press(QKeyCombination(kHyper, Qt::Key_Space)));
    QCOMPARE(f.ran, QStringList({u"toggle"_s, u"clipboard"_s}));
    // A registration whose keys match the stored ones changes nothing and refuses nothing.
    QVERIFY(f.changed.isEmpty());
    QVERIFY(f.refused.isEmpty());

    // The service gone, the grab comes back.
    f.desktop.setAvailable(false);
    // The grabs come back with the same stored keys.
    QCOMPARE(f.system.bound(u"togglePanel"_s), QKeyCombination(kHyper, Qt::Key_Space));
    QCOMPARE(f.system.bound(u"openClipboard"_s), QKeyCombination(kHyper, Qt::Key_V));
}

void tst_GlobalShortcut::changeInOrviReplacesTheDesktops()
{
    DesktopFixture f;
    f.install();
    f.desktop.setAvailable(true);
    f.desktop.answer();
    // binds is cleared so that only the binds caused by the change below are compared.
    f.desktop.binds.clear();

    const QKeyCombination chosen(Qt::AltModifier, Qt::Key_Space);
    // A change recorded in Orvi sends one bind with Assign::replace, overriding what the desktop
    // holds; the grab stays off.
    f.shortcuts.setShortcut(ShortcutName::togglePanel, chosen);
    QCOMPARE(f.desktop.binds,
        QList<Bind>({{u"togglePanel"_s, u"Abrir/fechar o painel"_s, chosen, Assign::replace}}));
    QVERIFY(!f.system.bound(u"togglePanel"_s));
    f.desktop.answer();
    QCOMPARE(f.desktop.held(u"togglePanel"_s), chosen);
    QVERIFY(f.desktop.press(chosen));
    QCOMPARE(f.ran, QStringList {u"toggle"_s});

    // A clear is sent to the desktop too; once it is answered the desktop holds nothing and the
    // old keys no longer fire.
    f.shortcuts.setShortcut(ShortcutName::openClipboard, std::nullopt);
    f.desktop.answer();
    QCOMPARE(f.desktop.held(u"openClipboard"_s), std::nullopt);
    QVERIFY(!f.desktop.press(QKeyCombination(kHyper, Qt::Key_V)));
    QCOMPARE(f.changed, QList<ShortcutName>({ShortcutName::togglePanel, ShortcutName::openClipboard}));
}

void tst_GlobalShortcut::changeInTheDesktopIsRecorded()
{
    DesktopFixture f;
    f.install();
    f.desktop.setAvailable(true);
    f.desktop.answer();
    f.desktop.binds.clear();

    // changeInDesktop reports keys edited in the desktop's settings; GlobalShortcut stores them as
    // text, here "Ctrl+Alt+K", and announces the name.
    f.desktop.changeInDesktop(
        u"togglePanel"_s, QKeyCombination(Qt::ControlModifier | Qt::AltModifier, Qt::Key_K));
    QCOMPARE(f.shortcuts.shortcut(ShortcutName::togglePanel),
        QKeyCombination(Qt::ControlModifier | Qt::AltModifier, Qt::Key_K));
    QCOMPARE(f.defaults.string(GlobalShortcut::storageKey(ShortcutName::togglePanel)), u"Ctrl+Alt+K"_s);
    f.desktop.changeInDesktop(u"pastePlainText"_s, QKeyCombination(Qt::MetaModifier, Qt::Key_P));
    QCOMPARE(f.defaults.string(GlobalShortcut::storageKey(ShortcutName::pastePlainText)), u"Meta+P"_s);
    // A clear made in the desktop becomes a stored clear.
    f.desktop.changeInDesktop(u"openClipboard"_s, std::nullopt);
    QCOMPARE(f.shortcuts.shortcut(ShortcutName::openClipboard), std::nullopt);
    QCOMPARE(f.changed,
        QList<ShortcutName>(
            {ShortcutName::togglePanel, ShortcutName::pastePlainText, ShortcutName::openClipboard}));
    // Nothing is sent back: the service holds it already.
    QVERIFY(f.desktop.binds.isEmpty());
    QVERIFY(f.desktop.press(QKeyCombination(Qt::ControlModifier | Qt::AltModifier, Qt::Key_K)));
    QCOMPARE(f.ran, QStringList {u"toggle"_s});

    // The same keys again change nothing.
    f.desktop.changeInDesktop(
        u"togglePanel"_s, QKeyCombination(Qt::ControlModifier | Qt::AltModifier, Qt::Key_K));
    // The same keys again count as no change, so onChanged stays at three calls.
    QCOMPARE(f.changed.size(), 3);
}

void tst_GlobalShortcut::desktopsKeysStayAtStart()
{
    DesktopFixture f;
    // Changed in the desktop's settings while Orvi did not run.
    f.desktop.hold(u"togglePanel"_s, QKeyCombination(Qt::ControlModifier | Qt::AltModifier, Qt::Key_O));
    f.install();
    f.desktop.setAvailable(true);
    f.desktop.answer();
    // When the registration is answered, the desktop's held keys replace the default and
    // togglePanel is announced once; openClipboard, held nowhere, keeps its default.
    QCOMPARE(f.shortcuts.shortcut(ShortcutName::togglePanel),
        QKeyCombination(Qt::ControlModifier | Qt::AltModifier, Qt::Key_O));
    QCOMPARE(f.changed, QList<ShortcutName> {ShortcutName::togglePanel});
    QCOMPARE(f.shortcuts.shortcut(ShortcutName::openClipboard), QKeyCombination(kHyper, Qt::Key_V));
    QVERIFY(f.refused.isEmpty());
}

void tst_GlobalShortcut::keysTakenInTheDesktopAreReported()
{
    DesktopFixture f;
    // setTaken makes the desktop refuse that combination when it answers the registration.
    f.desktop.setTaken(QKeyCombination(kHyper, Qt::Key_V));
    f.install();
    f.desktop.setAvailable(true);
    f.desktop.answer();
    QCOMPARE(f.refused, QList<ShortcutName> {ShortcutName::openClipboard});
    // The user's choice stays recorded.
    QCOMPARE(f.shortcuts.shortcut(ShortcutName::openClipboard), QKeyCombination(kHyper, Qt::Key_V));
    QVERIFY(f.changed.isEmpty());
}

void tst_GlobalShortcut::answerToAnOlderBindIsIgnored()
{
    DesktopFixture f;
    f.desktop.hold(u"togglePanel"_s, QKeyCombination(Qt::ControlModifier | Qt::AltModifier, Qt::Key_O));
    f.install();
    f.desktop.setAvailable(true);
    // Recorded in Orvi before the service answered the registration.
    const QKeyCombination chosen(Qt::AltModifier, Qt::Key_Space);
    // This change comes after the keepDesktops bind went out but before its answer, so that
    // answer's Ctrl+Alt+O must not overwrite it.
    f.shortcuts.setShortcut(ShortcutName::togglePanel, chosen);
    f.desktop.answer();
    QCOMPARE(f.shortcuts.shortcut(ShortcutName::togglePanel), chosen);
    QCOMPARE(f.desktop.held(u"togglePanel"_s), chosen);
    // Only the local change is announced; the stale answer adds no entry.
    QCOMPARE(f.changed, QList<ShortcutName> {ShortcutName::togglePanel});
}

void tst_GlobalShortcut::unansweredBindFallsBackToTheGrab()
{
    DesktopFixture f;
    f.install();
    f.desktop.setAvailable(true);
    QVERIFY(!f.system.bound(u"togglePanel"_s));
    // fail ends the pending registration with no answer and brings the grabs back; pastePlainText
    // has no keys, so it stays unbound.
    f.desktop.fail();
    QCOMPARE(f.system.bound(u"togglePanel"_s), QKeyCombination(kHyper, Qt::Key_Space));
    QCOMPARE(f.system.bound(u"openClipboard"_s), QKeyCombination(kHyper, Qt::Key_V));
    QVERIFY(!f.system.bound(u"pastePlainText"_s));
    QVERIFY(f.system.press(QKeyCombination(kHyper, Qt::Key_Space)));
    QCOMPARE(f.ran, QStringList {u"toggle"_s});
}

void tst_GlobalShortcut::sequenceInTheDesktopIsShownNotStored_data()
{
    // The user's choice stored before: nothing (the default), cleared in Orvi, or keys.
    QTest::addColumn<std::optional<QString>>("before");
    // Held in the desktop's settings while Orvi did not run: the registration's answer brings them.
    QTest::addColumn<bool>("atStart");
    QTest::addColumn<DesktopKeys>("keys");
    QTest::addColumn<std::optional<QString>>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("advice");

    // DesktopKeys holds a list of sequences; this one sequence of two chords means Ctrl+K followed
    // by Ctrl+L.
    const DesktopKeys twoChords {{QKeySequence(kCtrlK, kCtrlL)}};
    const std::optional<QString> none;
    // Rows with none store nothing before or after; rows that start with an empty string keep the
    // cleared value.
    QTest::newRow("two chords, changed in the desktop")
        << none << false << twoChords << none << u"Ctrl+K, Ctrl+L"_s << QStringList();
    QTest::newRow("two chords, held at start")
        << none << true << twoChords << none << u"Ctrl+K, Ctrl+L"_s << QStringList();
    QTest::newRow("two chords where Orvi's was cleared")
        << std::optional(QString()) << false << twoChords << std::optional(QString()) << u"Ctrl+K, Ctrl+L"_s
        << QStringList();
    QTest::newRow("two chords at start where Orvi's was cleared")
        << std::optional(QString()) << true << twoChords << std::optional(QString()) << u"Ctrl+K, Ctrl+L"_s
        << QStringList();
    // The stored "Ctrl+Alt+K" stays stored, while the shown text lists all four chords of the
    // desktop's sequence, with Space written "Espaço".
    QTest::newRow("four chords") << std::optional(u"Ctrl+Alt+K"_s) << false
                                 << DesktopKeys {{QKeySequence(kCtrlK, kCtrlL,
                                        QKeyCombination(Qt::ControlModifier, Qt::Key_M),
                                        QKeyCombination(Qt::AltModifier, Qt::Key_Space))}}
                                 << std::optional(u"Ctrl+Alt+K"_s) << u"Ctrl+K, Ctrl+L, Ctrl+M, Alt+Espaço"_s
                                 << QStringList();
    // One of one chord among them is Orvi's to hold, and its advice is given.
    QTest::newRow("one chord, then two")
        << none << false
        << DesktopKeys {{QKeyCombination(Qt::MetaModifier, Qt::Key_Space), QKeySequence(kCtrlK, kCtrlL)}}
        << std::optional(u"Meta+Space"_s) << u"Super+Espaço ou Ctrl+K, Ctrl+L"_s
        << QStringList {u"Pode conflitar com: trocar fonte de entrada (Super+Espaço)."_s};
    // A single chord is stored even when it comes after the sequence, here Ctrl+Alt+O; the shown
    // alternatives are joined with "ou".
    QTest::newRow("two chords, then one, at start")
        << none << true << DesktopKeys {{QKeySequence(kCtrlK, kCtrlL), kCtrlAltO}}
        << std::optional(u"Ctrl+Alt+O"_s) << u"Ctrl+K, Ctrl+L ou Ctrl+Alt+O"_s << QStringList();
}

void tst_GlobalShortcut::sequenceInTheDesktopIsShownNotStored()
{
    QFETCH(std::optional<QString>, before);
    QFETCH(bool, atStart);
    QFETCH(DesktopKeys, keys);
    QFETCH(std::optional<QString>, stored);
    QFETCH(QString, shown);
    QFETCH(QStringList, advice);
    OrviLog::shared().clear();
    DesktopFixture f;
    const QString key = GlobalShortcut::storageKey(ShortcutName::togglePanel);
    if (before)
        f.defaults.setString(key, *before);
    if (atStart)
        f.desktop.hold(u"togglePanel"_s, keys);
    f.install();
    f.desktop.setAvailable(true);
    QVERIFY(f.desktop.answer());
    if (!atStart)
        f.desktop.changeInDesktop(u"togglePanel"_s, keys);

    // Never stored as cleared: what was stored stays, unless a single combination came with it.
    QCOMPARE(f.defaults.string(key).value_or(u"(nada)"_s), stored.value_or(u"(nada)"_s));
    QCOMPARE(f.shortcuts.text(ShortcutName::togglePanel), shown);
    QCOMPARE(f.shortcuts.adviceMessages(), advice);
    // Every row gives one onChanged for togglePanel and no refusals.
    QCOMPARE(f.changed, QList<ShortcutName> {ShortcutName::togglePanel});
    QVERIFY(f.refused.isEmpty());
    // Exactly one [atalhos] log line is written, naming the shortcut and the shown sequence text.
    const QStringList told = OrviLog::shared().lines().filter(u"[atalhos]"_s);
    QCOMPARE(told.size(), 1);
    QVERIFY2(told.first().endsWith(u"[atalhos] o Plasma guarda para togglePanel uma sequência de teclas (\""_s
                 + shown + u"\"): o Orvi a mostra nos ajustes e não a grava"_s),
        qPrintable(told.first()));

    // Nothing goes back to the desktop, which keeps the keys and fires the action on them.
    QCOMPARE(f.desktop.binds.size(), 3);
    QCOMPARE(f.desktop.keys(u"togglePanel"_s), keys);
    // Takes the first sequence with more than one chord; every row has one, so dereferencing the
    // result is valid.
    const auto sequence
        = std::ranges::find_if(keys.sequences, [](const QKeySequence &s) { return s.count() > 1; });
    QVERIFY(f.desktop.press(*sequence));
    QCOMPARE(f.ran, QStringList {u"toggle"_s});
    // Told again only when the keys change.
    f.desktop.changeInDesktop(u"togglePanel"_s, keys);
    QCOMPARE(f.changed.size(), 1);
    QCOMPARE(OrviLog::shared().lines().filter(u"[atalhos]"_s).size(), 1);
}

void tst_GlobalShortcut::recordingInOrviReplacesTheDesktopsSequence()
{
    DesktopFixture f;
    f.install();
    f.desktop.setAvailable(true);
    f.desktop.answer();
    // openClipboard gets a mixed sequence, Ctrl+K then Ctrl+Alt+O, shown separated by commas.
    f.desktop.changeInDesktop(u"togglePanel"_s, DesktopKeys {{QKeySequence(kCtrlK, kCtrlL)}});
    f.desktop.changeInDesktop(u"openClipboard"_s, DesktopKeys {{QKeySequence(kCtrlK, kCtrlAltO)}});
    QCOMPARE(f.shortcuts.text(ShortcutName::openClipboard), u"Ctrl+K, Ctrl+Alt+O"_s);
    f.desktop.binds.clear();

    const QKeyCombination chosen(Qt::AltModifier, Qt::Key_Space);
    // Recording in Orvi replaces the whole sequence with one chord sent with replace; after the
    // answer the old sequence no longer fires.
    f.shortcuts.setShortcut(ShortcutName::togglePanel, chosen);
    QCOMPARE(f.shortcuts.text(ShortcutName::togglePanel), u"Alt+Espaço"_s);
    QCOMPARE(f.desktop.binds,
        (QList<Bind> {{u"togglePanel"_s, u"Abrir/fechar o painel"_s, chosen, Assign::replace}}));
    QVERIFY(f.desktop.answer());
    QCOMPARE(f.desktop.keys(u"togglePanel"_s), DesktopKeys {{chosen}});
    QVERIFY(!f.desktop.press(QKeySequence(kCtrlK, kCtrlL)));
    QVERIFY(f.desktop.press(chosen));
    QCOMPARE(f.ran, QStringList {u"toggle"_s});

    // Reset is a choice made in Orvi too; the desktop then changing to one chord is shown as that.
    f.shortcuts.reset(ShortcutName::openClipboard);
    // Reset shows the default at once as Ctrl+Alt+Super+V, with Meta written as Super.
    QCOMPARE(f.shortcuts.text(ShortcutName::openClipboard), u"Ctrl+Alt+Super+V"_s);
    QVERIFY(f.desktop.answer());
    QCOMPARE(f.desktop.keys(u"openClipboard"_s), DesktopKeys {{QKeyCombination(kHyper, Qt::Key_V)}});
    // The desktop moving togglePanel to a sequence and then back to the chosen chord shows the
    // chord's text again.
    f.desktop.changeInDesktop(u"togglePanel"_s, DesktopKeys {{QKeySequence(kCtrlK, kCtrlL)}});
    f.desktop.changeInDesktop(u"togglePanel"_s, chosen);
    QCOMPARE(f.shortcuts.text(ShortcutName::togglePanel), u"Alt+Espaço"_s);
    // Six announcements: the two desktop sequences, the recording, the reset, and the two later
    // desktop changes; the answers add none.
    const QList<ShortcutName> changed {ShortcutName::togglePanel, ShortcutName::openClipboard,
        ShortcutName::togglePanel, ShortcutName::openClipboard, ShortcutName::togglePanel,
        ShortcutName::togglePanel};
    QCOMPARE(f.changed, changed);
}

void tst_GlobalShortcut::sequenceGoesWithTheService()
{
    DesktopFixture f;
    // The stored choice Ctrl+Alt+K is what the grab falls back to once the desktop's sequence can
    // no longer be held.
    f.defaults.setString(GlobalShortcut::storageKey(ShortcutName::togglePanel), u"Ctrl+Alt+K"_s);
    f.install();
    f.desktop.setAvailable(true);
    f.desktop.answer();
    f.desktop.changeInDesktop(u"togglePanel"_s, DesktopKeys {{QKeySequence(kCtrlK, kCtrlL)}});
    QCOMPARE(f.shortcuts.text(ShortcutName::togglePanel), u"Ctrl+K, Ctrl+L"_s);
    f.changed.clear();

    // The X11 grab takes the stored keys, which are then the ones that work.
    f.desktop.setAvailable(false);
    // Without the service the sequence cannot be held, so the grab binds the stored Ctrl+Alt+K,
    // the text shows it again, and one change is announced.
    QCOMPARE(
        f.system.bound(u"togglePanel"_s), QKeyCombination(Qt::ControlModifier | Qt::AltModifier, Qt::Key_K));
    QCOMPARE(f.shortcuts.text(ShortcutName::togglePanel), u"Ctrl+Alt+K"_s);
    QCOMPARE(f.changed, QList<ShortcutName> {ShortcutName::togglePanel});
}

void tst_GlobalShortcut::adviceMessages_data()
{
    QTest::addColumn<std::optional<QKeyCombination>>("shortcut");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("default") << std::optional(QKeyCombination(kHyper, Qt::Key_Space)) << QStringList();
    // With no shortcut, the only advice is that the panel then opens only by mouse or from the
    // tray icon.
    QTest::newRow("none")
        << std::optional<QKeyCombination>()
        << QStringList {u"Sem atalho definido: o painel só abre pelo mouse ou pelo ícone na bandeja."_s};
    QTest::newRow("Super+Space") << std::optional(QKeyCombination(Qt::MetaModifier,
        Qt::Key_Space)) << QStringList {u"Pode conflitar com: trocar fonte de entrada (Super+Espaço)."_s};
    QTest::newRow("Ctrl+Space") << std::optional(QKeyCombination(Qt::ControlModifier,
        Qt::Key_Space)) << QStringList {u"Pode conflitar com: método de entrada do Fcitx (Ctrl+Espaço)."_s};
    // Shift alone counts as having none of Ctrl, Super or Alt, which draws the typing warning.
    QTest::newRow("Shift+Space")
        << std::optional(QKeyCombination(Qt::ShiftModifier, Qt::Key_Space))
        << QStringList {
               u"Sem Ctrl, Super ou Alt o atalho atrapalha a digitação. Inclua pelo menos um deles."_s};
    QTest::newRow("Alt+Space") << std::optional(QKeyCombination(Qt::AltModifier,
        Qt::Key_Space)) << QStringList {u"Pode conflitar com: menu da janela ou KRunner (Alt+Espaço)."_s};
    // Ctrl+Alt+V draws no advice.
    QTest::newRow("Ctrl+Alt+V") << std::optional(QKeyCombination(Qt::ControlModifier | Qt::AltModifier,
        Qt::Key_V)) << QStringList();
}

void tst_GlobalShortcut::adviceMessages()
{
    QFETCH(std::optional<QKeyCombination>, shortcut);
    QFETCH(QStringList, messages);
    MemoryUserDefaults defaults;
    SimGlobalShortcuts system;
    GlobalShortcut shortcuts(defaults, system);
    // The default row leaves the shortcut unset, covering the never-chosen path; every other row
    // stores its value, nullopt included.
    if (shortcut != GlobalShortcut::defaultShortcut(ShortcutName::togglePanel))
        shortcuts.setShortcut(ShortcutName::togglePanel, shortcut);
    QCOMPARE(shortcuts.adviceMessages(), messages);
}

QTEST_GUILESS_MAIN(tst_GlobalShortcut)
#include "tst_GlobalShortcut.moc"
