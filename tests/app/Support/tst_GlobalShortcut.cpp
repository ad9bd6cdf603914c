#include "app/Support/GlobalShortcut.hpp"
#include "core/Settings/MemoryUserDefaults.hpp"
#include "platform/sim/SimGlobalShortcuts.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {
constexpr Qt::KeyboardModifiers kHyper = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
}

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
    void adviceMessages_data();
    void adviceMessages();
};

void tst_GlobalShortcut::namesKeepTheirRawTexts()
{
    QCOMPARE(ShortcutNames::rawValue(ShortcutName::togglePanel), u"togglePanel"_s);
    QCOMPARE(ShortcutNames::rawValue(ShortcutName::openClipboard), u"openClipboard"_s);
    QCOMPARE(ShortcutNames::rawValue(ShortcutName::pastePlainText), u"pastePlainText"_s);
    QCOMPARE(ShortcutNames::rawValue(ShortcutName::toggleCaffeine), u"toggleCaffeine"_s);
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
    QCOMPARE(defaults.string(GlobalShortcut::storageKey(ShortcutName::pastePlainText)), u"Ctrl+Shift+V"_s);
}

void tst_GlobalShortcut::clearedShortcutClaimsNothing()
{
    MemoryUserDefaults defaults;
    SimGlobalShortcuts system;
    GlobalShortcut shortcuts(defaults, system);
    shortcuts.install([] {});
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
    shortcuts.reset(ShortcutName::togglePanel);
    QCOMPARE(shortcuts.shortcut(ShortcutName::togglePanel), QKeyCombination(kHyper, Qt::Key_Space));
    QCOMPARE(system.bound(u"togglePanel"_s), QKeyCombination(kHyper, Qt::Key_Space));
    QVERIFY(!defaults.contains(GlobalShortcut::storageKey(ShortcutName::togglePanel)));
}

void tst_GlobalShortcut::refusedCombinationIsReported()
{
    MemoryUserDefaults defaults;
    SimGlobalShortcuts system;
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
    shortcuts.onChanged = [&](ShortcutName name) { seen.append({name, shortcuts.shortcut(name)}); };
    shortcuts.install([] {});
    QVERIFY(seen.isEmpty());
    shortcuts.setShortcut(ShortcutName::togglePanel, QKeyCombination(Qt::AltModifier, Qt::Key_Space));
    shortcuts.setShortcut(ShortcutName::openClipboard, std::nullopt);
    shortcuts.reset(ShortcutName::togglePanel);
    const QList<std::pair<ShortcutName, std::optional<QKeyCombination>>> expected {
        {ShortcutName::togglePanel, QKeyCombination(Qt::AltModifier, Qt::Key_Space)},
        {ShortcutName::openClipboard, std::nullopt},
        {ShortcutName::togglePanel, QKeyCombination(kHyper, Qt::Key_Space)},
    };
    QCOMPARE(seen, expected);
}

void tst_GlobalShortcut::adviceMessages_data()
{
    QTest::addColumn<std::optional<QKeyCombination>>("shortcut");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("default") << std::optional(QKeyCombination(kHyper, Qt::Key_Space)) << QStringList();
    QTest::newRow("none")
        << std::optional<QKeyCombination>()
        << QStringList {u"Sem atalho definido: o painel só abre pelo mouse ou pelo ícone na bandeja."_s};
    QTest::newRow("Super+Space") << std::optional(QKeyCombination(Qt::MetaModifier,
        Qt::Key_Space)) << QStringList {u"Pode conflitar com: trocar fonte de entrada (Super+Espaço)."_s};
    QTest::newRow("Ctrl+Space") << std::optional(QKeyCombination(Qt::ControlModifier,
        Qt::Key_Space)) << QStringList {u"Pode conflitar com: método de entrada do Fcitx (Ctrl+Espaço)."_s};
    QTest::newRow("Shift+Space")
        << std::optional(QKeyCombination(Qt::ShiftModifier, Qt::Key_Space))
        << QStringList {
               u"Sem Ctrl, Super ou Alt o atalho atrapalha a digitação. Inclua pelo menos um deles."_s};
    QTest::newRow("Alt+Space") << std::optional(QKeyCombination(Qt::AltModifier,
        Qt::Key_Space)) << QStringList {u"Pode conflitar com: menu da janela ou KRunner (Alt+Espaço)."_s};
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
    if (shortcut != GlobalShortcut::defaultShortcut(ShortcutName::togglePanel))
        shortcuts.setShortcut(ShortcutName::togglePanel, shortcut);
    QCOMPARE(shortcuts.adviceMessages(), messages);
}

QTEST_GUILESS_MAIN(tst_GlobalShortcut)
#include "tst_GlobalShortcut.moc"
