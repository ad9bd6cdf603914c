/*
 * Checks how backed-up settings turn into readable items, how two settings sets are diffed into
 * changes, how shortcut key codes and modifier masks become text and Qt key combinations, and
 * which imported shortcuts the review accepts. The tests build settings whose sections are all
 * optional, pass them to SettingsBackupDiff, BackupShortcutText, BackupKeyCodes and
 * BackupShortcutRules, and compare the results as single joined strings or string lists. Expected
 * labels and values are the Portuguese texts shown to users. Each row of a data-driven test is a
 * separate case fed through QFETCH.
 */
#include "core/Backup/BackupShortcutReview.hpp"
#include "core/Backup/BackupShortcutText.hpp"
#include "core/Backup/SettingsBackupDiff.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {

// Fills every optional section with values that exercise the formatting: a fractional width, an
// opacity of 0.125, ignored apps out of order, and one shortcut with neither key nor modifiers.
BackupSettings everySection()
{
    BackupSettings s;
    s.modules = BackupModules {{u"home"_s, u"notas"_s}, {{u"notas"_s, true}, {u"clipboard"_s, false}}};
    // In the expected items, 520.9 shows as "520 px", so the width is cut to a whole number, while
    // 0.125 shows as "13%", so the opacity is rounded to a whole percent.
    s.shell = BackupShell {ShellStyleMode::notch, OpenTrigger::click, 520.9, 320, 0.125, false};
    // The two app ids are given in reverse order, and the expected item lists them sorted as
    // "com.a, com.b".
    s.clipboard = BackupClipboard {30, 25, true, {u"com.b"_s, u"com.a"_s}};
    s.notes = BackupNotes {true, u"titleAscending"_s};
    s.meetings = BackupMeetings {false, 8, 24, 2};
    s.caffeine = CaffeineSettings {CaffeineDuration::hours2, CaffeineMode::systemOnly, true};
    // Only the sound id and the volume are set, so the other pomodoro values in the expected items
    // (25, 5 and 15 min, 4 cycles) come from the defaults of PomodoroSettings.
    PomodoroSettings pomodoro;
    pomodoro.focusSoundID = u"chuva-suave"_s;
    pomodoro.soundVolume = 1.0;
    s.pomodoro = pomodoro;
    // The second entry has no key code and no mask, and it is expected to show as "desligado".
    s.shortcuts = QList<BackupShortcut> {{u"togglePanel"_s, 49, 0x1900}, {u"pastePlainText"_s, {}, {}}};
    return s;
}

// Flattens the items into one pipe-separated line each, so a whole list is checked with one
// QCOMPARE and a failure prints the full text.
QString lines(const QList<BackupItem> &items)
{
    QStringList out;
    for (const BackupItem &item : items)
        out.append(item.id + u'|' + item.section + u'|' + item.label + u'|' + item.value);
    return out.join(u'\n');
}

// Does the same for changes and adds the old and new values, where "—" in the expectations marks a
// value the current settings lack.
QString lines(const QList<BackupChange> &changes)
{
    QStringList out;
    for (const BackupChange &c : changes)
        out.append(c.id + u'|' + c.section + u'|' + c.label + u'|' + c.from + u'|' + c.to);
    return out.join(u'\n');
}

} // namespace

class tst_SettingsBackupDiff : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void itemsOfEverySection();
    void emptySettingsHaveNoItems();
    void computeKeepsIncomingOrderAndSkipsEqualValues();
    void computeOfEqualSettingsIsEmpty();
    void ignoredAppsOfEmptyList();
    void soundWithoutCatalogueEntry_data();
    void soundWithoutCatalogueEntry();
    void describe_data();
    void describe();
    void keyCodesMapBothWays_data();
    void keyCodesMapBothWays();
    void reviewOfImportedShortcuts_data();
    void reviewOfImportedShortcuts();
};

void tst_SettingsBackupDiff::itemsOfEverySection()
{
    // Sections come in a fixed order, from modules to shortcuts. Enabled flags are listed by
    // module name (clipboard before notas), not in the order they were given or by their position
    // in the module order.
    QCOMPARE(lines(SettingsBackupDiff::items(everySection())), uR"(modules.order|Módulos|Ordem|home, notas
modules.enabled.clipboard|Módulos|Módulo clipboard|desligado
modules.enabled.notas|Módulos|Módulo notas|ligado
shell.styleMode|Aparência|Estilo|notch
shell.openTrigger|Aparência|Abrir ao|click
shell.panelWidth|Aparência|Largura do painel|520 px
shell.panelHeight|Aparência|Altura do painel|320 px
shell.backgroundOpacity|Aparência|Opacidade do fundo|13%
shell.hideInFullScreen|Aparência|Esconder em tela cheia|desligado
clipboard.retentionDays|Clipboard|Guardar por|30 dias
clipboard.itemLimitMB|Clipboard|Limite por item|25 MB
clipboard.pasteOnClick|Clipboard|Colar ao clicar|ligado
clipboard.ignoredApps|Clipboard|Apps ignorados|2 apps: com.a, com.b
notes.monospaced|Notas|Fonte monoespaçada|ligado
notes.sort|Notas|Ordenação|titleAscending
meetings.showText|Reuniões|Texto na bandeja|desligado
meetings.lookahead|Reuniões|Janela|8 h
meetings.titleMax|Reuniões|Tamanho do título|24 caracteres
meetings.lead|Reuniões|Antecedência do aviso|2 min
caffeine.duration|Cafeína|Duração|2 horas
caffeine.mode|Cafeína|Manter acordado|Só impedir o computador de dormir (tela pode apagar)
caffeine.remaining|Cafeína|Tempo restante na bandeja|ligado
pomodoro.focus|Pomodoro|Foco|25 min
pomodoro.short|Pomodoro|Pausa curta|5 min
pomodoro.long|Pomodoro|Pausa longa|15 min
pomodoro.cycles|Pomodoro|Focos até a pausa longa|4
pomodoro.auto|Pomodoro|Começar a próxima fase sozinho|desligado
pomodoro.notify|Pomodoro|Notificação no fim da fase|ligado
pomodoro.endSound|Pomodoro|Sino no fim da fase|ligado
pomodoro.menuBar|Pomodoro|Contador na bandeja|desligado
pomodoro.sound|Pomodoro|Som de foco|Chuva suave
pomodoro.volume|Pomodoro|Volume|100%
pomodoro.breaks|Pomodoro|Som nas pausas|desligado
shortcuts.togglePanel|Atalhos|Abrir/fechar o painel|Ctrl+Alt+Super+Espaço
shortcuts.pastePlainText|Atalhos|Colar como texto simples|desligado)"_s);
}

void tst_SettingsBackupDiff::emptySettingsHaveNoItems()
{
    // Sections that are absent produce no items at all, not default values.
    QVERIFY(SettingsBackupDiff::items(BackupSettings()).isEmpty());
}

void tst_SettingsBackupDiff::computeKeepsIncomingOrderAndSkipsEqualValues()
{
    // Current and incoming share the module order and the notes sort, so neither may show up as a
    // change. Caffeine exists only on the current side.
    BackupSettings current;
    current.modules = BackupModules {{u"home"_s, u"notas"_s, u"clipboard"_s}, {{u"notas"_s, false}}};
    current.notes = BackupNotes {false, u"titleAscending"_s};
    current.caffeine = CaffeineSettings {};

    BackupSettings incoming;
    incoming.modules = BackupModules {
        {u"home"_s, u"notas"_s, u"clipboard"_s}, {{u"notas"_s, true}, {u"clipboard"_s, true}}};
    incoming.notes = BackupNotes {true, u"titleAscending"_s};
    incoming.shortcuts = QList<BackupShortcut> {{u"openClipboard"_s, {}, {}}};

    // The expected changes are clipboard, which is absent now, and notas, which goes from off to
    // on. Only monospaced differs in notes. The unchanged order and sort are skipped, caffeine is
    // dropped, and the shortcut present only in incoming goes from "—" to "desligado".
    QCOMPARE(lines(SettingsBackupDiff::compute(current, incoming)),
        uR"(modules.enabled.clipboard|Módulos|Módulo clipboard|—|ligado
modules.enabled.notas|Módulos|Módulo notas|desligado|ligado
notes.monospaced|Notas|Fonte monoespaçada|desligado|ligado
shortcuts.openClipboard|Atalhos|Abrir o Clipboard|—|desligado)"_s);
}

void tst_SettingsBackupDiff::computeOfEqualSettingsIsEmpty()
{
    QVERIFY(SettingsBackupDiff::compute(everySection(), everySection()).isEmpty());
    // A section only the current settings have changes nothing.
    QVERIFY(SettingsBackupDiff::compute(everySection(), BackupSettings()).isEmpty());
}

void tst_SettingsBackupDiff::ignoredAppsOfEmptyList()
{
    BackupSettings s;
    // With only the clipboard section set, the ignored-apps item is the fourth one, at index 3.
    s.clipboard = BackupClipboard {7, 10, false, {}};
    // An empty list keeps the "0 apps: " prefix with its trailing space. A single app takes the
    // singular "app".
    QCOMPARE(SettingsBackupDiff::items(s).at(3).value, u"0 apps: "_s);
    s.clipboard->ignoredApps = {u"com.a"_s};
    QCOMPARE(SettingsBackupDiff::items(s).at(3).value, u"1 app: com.a"_s);
}

void tst_SettingsBackupDiff::soundWithoutCatalogueEntry_data()
{
    QTest::addColumn<QString>("soundID");
    QTest::newRow("no id") << QString();
    QTest::newRow("id of no sound") << u"ocean"_s;
}

void tst_SettingsBackupDiff::soundWithoutCatalogueEntry()
{
    QFETCH(QString, soundID);
    BackupSettings s;
    // With only pomodoro set, the sound item is the ninth one, at index 8, after focus, short,
    // long, cycles, auto, notify, end sound and menu bar.
    s.pomodoro = PomodoroSettings {};
    // The null row keeps the default sound id from PomodoroSettings, and the other row sets an id
    // with no catalogue entry. Both are expected to show "sem som".
    if (!soundID.isNull())
        s.pomodoro->focusSoundID = soundID;
    QCOMPARE(SettingsBackupDiff::items(s).at(8).label, u"Som de foco"_s);
    QCOMPARE(SettingsBackupDiff::items(s).at(8).value, u"sem som"_s);
}

void tst_SettingsBackupDiff::describe_data()
{
    QTest::addColumn<qint64>("keyCode");
    // The expected texts show how the mask bits are written: 0x0100 as Ctrl, 0x0800 as Alt, 0x0200
    // as Shift and 0x1000 as Super. For example, 0x1900 gives "Ctrl+Alt+Super".
    QTest::addColumn<qint64>("modifiers");
    QTest::addColumn<QString>("text");
    // -1 stands for "absent".
    QTest::newRow("space, control option command")
        << qint64(49) << qint64(0x1900) << u"Ctrl+Alt+Super+Espaço"_s;
    QTest::newRow("V, control option command") << qint64(9) << qint64(0x1900) << u"Ctrl+Alt+Super+V"_s;
    QTest::newRow("V, shift command") << qint64(9) << qint64(0x0300) << u"Ctrl+Shift+V"_s;
    QTest::newRow("all four") << qint64(0) << qint64(0x1B00) << u"Ctrl+Alt+Shift+Super+A"_s;
    QTest::newRow("option only") << qint64(123) << qint64(0x0800) << u"Alt+←"_s;
    QTest::newRow("control only") << qint64(126) << qint64(0x1000) << u"Super+↑"_s;
    QTest::newRow("shift only") << qint64(42) << qint64(0x0200) << u"Shift+\\"_s;
    // The remaining mixes of the four modifiers, always written Ctrl, Alt, Shift, Super.
    QTest::newRow("command option") << qint64(9) << qint64(0x0900) << u"Ctrl+Alt+V"_s;
    QTest::newRow("command control") << qint64(9) << qint64(0x1100) << u"Ctrl+Super+V"_s;
    QTest::newRow("option shift") << qint64(9) << qint64(0x0A00) << u"Alt+Shift+V"_s;
    QTest::newRow("shift control") << qint64(9) << qint64(0x1200) << u"Shift+Super+V"_s;
    QTest::newRow("option control") << qint64(9) << qint64(0x1800) << u"Alt+Super+V"_s;
    QTest::newRow("command option shift") << qint64(9) << qint64(0x0B00) << u"Ctrl+Alt+Shift+V"_s;
    QTest::newRow("command shift control") << qint64(9) << qint64(0x1300) << u"Ctrl+Shift+Super+V"_s;
    QTest::newRow("option shift control") << qint64(9) << qint64(0x1A00) << u"Alt+Shift+Super+V"_s;
    // A missing key code gives "desligado" even when modifiers are present.
    QTest::newRow("no key, modifiers") << qint64(-1) << qint64(0x1900) << u"desligado"_s;
    // Key code 10 has no name, so it is written as "tecla 10". A missing mask adds no prefix.
    QTest::newRow("no name, no mask") << qint64(10) << qint64(-1) << u"tecla 10"_s;
    // Bit 0x0400 matches none of the four modifiers and leaves no trace, so key 122 alone gives
    // "F1".
    QTest::newRow("caps lock bit ignored") << qint64(122) << qint64(0x0400) << u"F1"_s;
    QTest::newRow("F12 with command") << qint64(111) << qint64(0x0100) << u"Ctrl+F12"_s;
    QTest::newRow("grave accent") << qint64(50) << qint64(0) << u"`"_s;
}

void tst_SettingsBackupDiff::describe()
{
    QFETCH(qint64, keyCode);
    QFETCH(qint64, modifiers);
    QFETCH(QString, text);
    // Turns the -1 sentinel of the data rows into an empty optional before calling describe.
    const auto optional = [](qint64 v) { return v < 0 ? std::nullopt : std::optional<qint64>(v); };
    QCOMPARE(BackupShortcutText::describe(optional(keyCode), optional(modifiers)), text);
}

void tst_SettingsBackupDiff::keyCodesMapBothWays_data()
{
    QTest::addColumn<qint64>("keyCode");
    QTest::addColumn<qint64>("modifiers");
    QTest::addColumn<QKeyCombination>("combination");
    QTest::newRow("panel default") << qint64(49) << qint64(0x1900)
                                   << QKeyCombination(
                                          Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier,
                                          Qt::Key_Space);
    QTest::newRow("shift command V") << qint64(9) << qint64(0x0300)
                                     << QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_V);
    // A zero mask and a bare Qt key map onto each other.
    QTest::newRow("F5 alone") << qint64(96) << qint64(0) << QKeyCombination(Qt::Key_F5);
    QTest::newRow("backspace") << qint64(51) << qint64(0x1000)
                               << QKeyCombination(Qt::MetaModifier, Qt::Key_Backspace);
}

void tst_SettingsBackupDiff::keyCodesMapBothWays()
{
    QFETCH(qint64, keyCode);
    QFETCH(qint64, modifiers);
    QFETCH(QKeyCombination, combination);
    // Each row has to convert in both directions, so the two conversions must stay exact inverses
    // for these keys and masks.
    QCOMPARE(BackupKeyCodes::toKeyCombination({keyCode, modifiers}), combination);
    QCOMPARE(BackupKeyCodes::fromKeyCombination(combination), (BackupKeyStroke {keyCode, modifiers}));
}

void tst_SettingsBackupDiff::reviewOfImportedShortcuts_data()
{
    QTest::addColumn<QList<BackupShortcut>>("incoming");
    QTest::addColumn<QStringList>("accepted");
    QTest::addColumn<QStringList>("warnings");
    // Now: togglePanel Ctrl+Alt+Super+Espaço, openClipboard Ctrl+Alt+Super+V, the others off.
    QTest::newRow("new free combination") << QList<BackupShortcut> {{u"pastePlainText"_s, 9, 0x0900}}
                                          << QStringList {u"pastePlainText"_s} << QStringList();
    // A mask with only Shift lacks the modifier the rules require, so the entry is left out of
    // accepted and earns a warning that names its label.
    QTest::newRow("shift only")
        << QList<BackupShortcut> {{u"pastePlainText"_s, 9, 0x0200}} << QStringList()
        << QStringList {
               u"Colar como texto simples: precisa de Ctrl, Alt ou Super (ou de uma tecla F); mantido como está."_s};
    QTest::newRow("no modifier")
        << QList<BackupShortcut> {{u"pastePlainText"_s, 0, 0}} << QStringList()
        << QStringList {
               u"Colar como texto simples: precisa de Ctrl, Alt ou Super (ou de uma tecla F); mantido como está."_s};
    // A function key with no modifiers meets the rule through its F-key exception.
    QTest::newRow("function key alone") << QList<BackupShortcut> {{u"toggleCaffeine"_s, 122, 0}}
                                        << QStringList {u"toggleCaffeine"_s} << QStringList();
    // Key 10 has no equivalent key here (describe writes it as "tecla 10"), so the entry is
    // refused even with Ctrl.
    QTest::newRow("key without a name here")
        << QList<BackupShortcut> {{u"toggleCaffeine"_s, 10, 0x0100}} << QStringList()
        << QStringList {
               u"Ligar/desligar a cafeína: tecla sem equivalente neste teclado; mantido como está."_s};
    // The combination belongs to another current name, and the warning quotes that name's label.
    QTest::newRow("taken by another name")
        << QList<BackupShortcut> {{u"pastePlainText"_s, 49, 0x1900}} << QStringList()
        << QStringList {
               u"Colar como texto simples: mesma combinação de \"Abrir/fechar o painel\"; mantido como está."_s};
    // The two incoming entries share a combination. The first one wins and the second is refused,
    // with a warning about the first.
    QTest::newRow("two incoming alike")
        << QList<BackupShortcut> {{u"pastePlainText"_s, 8, 0x0100}, {u"toggleCaffeine"_s, 8, 0x0100}}
        << QStringList {u"pastePlainText"_s}
        << QStringList {
               u"Ligar/desligar a cafeína: mesma combinação de \"Colar como texto simples\"; mantido como está."_s};
    // The later entry turns togglePanel off, which frees its combination, so the earlier entry is
    // accepted too. Clashes are therefore judged against the final state after all incoming
    // entries, not one entry at a time.
    QTest::newRow("freed by a later entry")
        << QList<BackupShortcut> {{u"pastePlainText"_s, 49, 0x1900}, {u"togglePanel"_s, {}, {}}}
        << QStringList {u"pastePlainText"_s, u"togglePanel"_s} << QStringList();
    // A name that keeps its own current combination does not clash with itself.
    QTest::newRow("same name keeps its own") << QList<BackupShortcut> {{u"togglePanel"_s, 49, 0x1900}}
                                             << QStringList {u"togglePanel"_s} << QStringList();
}

void tst_SettingsBackupDiff::reviewOfImportedShortcuts()
{
    QFETCH(QList<BackupShortcut>, incoming);
    QFETCH(QStringList, accepted);
    QFETCH(QStringList, warnings);
    // Two names hold combinations and two are off. The rows check clashes against this map.
    const QMap<QString, std::optional<BackupKeyStroke>> current {
        {u"togglePanel"_s, BackupKeyStroke {49, 0x1900}},
        {u"openClipboard"_s, BackupKeyStroke {9, 0x1900}},
        {u"pastePlainText"_s, std::nullopt},
        {u"toggleCaffeine"_s, std::nullopt},
    };
    // Accepted entries keep their incoming order. Each refused entry adds one warning, and its
    // current value stays as it is.
    const BackupShortcutReview review = BackupShortcutRules::review(incoming, current);
    QStringList names;
    for (const BackupShortcut &entry : review.accepted)
        names.append(entry.name);
    QCOMPARE(names, accepted);
    QCOMPARE(review.warnings, warnings);
}

// Uses a core application without GUI, since only text and QKeyCombination values are checked.
QTEST_GUILESS_MAIN(tst_SettingsBackupDiff)
#include "tst_SettingsBackupDiff.moc"
