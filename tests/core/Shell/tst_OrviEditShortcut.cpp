/*
 * Tests the panel's keyboard rules. decide maps a key press, plus whether a text field has focus,
 * to a tab switch by digit, a tab step by arrow, escape, an edit action or pass-through. The edit
 * menu's entries must agree with those rules, and the edit actions' raw string names must
 * round-trip.
 */
#include "core/Shell/OrviEditMenu.hpp"
#include "core/Shell/OrviEditShortcut.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(orvi::OrviKeyInput)
Q_DECLARE_METATYPE(orvi::OrviKeyDecision)

namespace {
// Bit flags, so a row can combine modifiers with |, for example cmd | shift = 3.
enum Modifier { none = 0, cmd = 1, shift = 2, opt = 4, ctrl = 8 };

OrviKeyInput key(OrviKeyKind kind, int modifiers = none)
{
    // Each bit becomes one of the four flags, in the order command, shift, option, control.
    return {
        kind, bool(modifiers & cmd), bool(modifiers & shift), bool(modifiers & opt), bool(modifiers & ctrl)};
}

OrviKeyInput chr(const QString &s, int modifiers = none)
{
    return key(OrviKeyKind::character(s), modifiers);
}
} // namespace

class tst_OrviEditShortcut : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void decide_data();
    void decide();
    void actionRawValues();
    void menuEntries();
    void menuEntriesMatchTheKeyRules();
};

void tst_OrviEditShortcut::decide_data()
{
    QTest::addColumn<OrviKeyInput>("input");
    QTest::addColumn<bool>("focus");
    QTest::addColumn<OrviKeyDecision>("decision");
    using D = OrviKeyDecision;
    // Command plus a digit from 1 to 9 picks a tab whether or not a field has focus.
    QTest::newRow("cmd-5 with a focused field switches tab") << chr(u"5"_s, cmd) << true << D::tabDigit(5);
    QTest::newRow("cmd-1") << chr(u"1"_s, cmd) << false << D::tabDigit(1);
    QTest::newRow("cmd-9") << chr(u"9"_s, cmd) << false << D::tabDigit(9);
    // 0 is out of range, and an extra shift or option makes a digit pass through.
    QTest::newRow("cmd-0") << chr(u"0"_s, cmd) << false << D::pass();
    QTest::newRow("cmd-shift-1") << chr(u"1"_s, cmd | shift) << false << D::pass();
    QTest::newRow("cmd-option-1") << chr(u"1"_s, cmd | opt) << false << D::pass();
    QTest::newRow("bare digit") << chr(u"3"_s) << false << D::pass();
    // The characters are read as a number, so "+3" counts as 3, while "-3" and "12" fall outside
    // 1–9.
    QTest::newRow("signed digit reads as a number") << chr(u"+3"_s, cmd) << false << D::tabDigit(3);
    QTest::newRow("negative digit") << chr(u"-3"_s, cmd) << false << D::pass();
    QTest::newRow("two digits") << chr(u"12"_s, cmd) << false << D::pass();
    QTest::newRow("empty characters") << chr(QString(), cmd) << true << D::pass();
    // Bare arrows step tabs only when no text field has focus, and any modifier makes them pass.
    QTest::newRow("bare right arrow") << key(OrviKeyKind::rightArrow()) << false << D::tabStep(true);
    QTest::newRow("bare left arrow") << key(OrviKeyKind::leftArrow()) << false << D::tabStep(false);
    QTest::newRow("right arrow in a text field") << key(OrviKeyKind::rightArrow()) << true << D::pass();
    QTest::newRow("shift-right arrow") << key(OrviKeyKind::rightArrow(), shift) << false << D::pass();
    QTest::newRow("cmd-left arrow") << key(OrviKeyKind::leftArrow(), cmd) << false << D::pass();
    // Escape is handled with or without modifiers and whether or not a field has focus.
    QTest::newRow("escape") << key(OrviKeyKind::escape()) << false << D::escape();
    QTest::newRow("cmd-escape in a text field") << key(OrviKeyKind::escape(), cmd) << true << D::escape();
    // Edit shortcuts apply only while a text field has focus.
    QTest::newRow("cmd-c without a text editor") << chr(u"c"_s, cmd) << false << D::pass();
    QTest::newRow("cmd-c") << chr(u"c"_s, cmd) << true << D::edit(OrviEditAction::copy);
    // Letters match regardless of case.
    QTest::newRow("cmd-C upper case") << chr(u"C"_s, cmd) << true << D::edit(OrviEditAction::copy);
    // Shift is part of the match: it turns z into redo but makes c pass. Option with shift turns v
    // into paste as plain text, option alone passes, and control blocks the edit action in every
    // row that has it.
    QTest::newRow("cmd-shift-c") << chr(u"c"_s, cmd | shift) << true << D::pass();
    QTest::newRow("cmd-option-shift-v")
        << chr(u"v"_s, cmd | opt | shift) << true << D::edit(OrviEditAction::pasteAsPlainText);
    QTest::newRow("cmd-option-v") << chr(u"v"_s, cmd | opt) << true << D::pass();
    QTest::newRow("cmd-control-c") << chr(u"c"_s, cmd | ctrl) << true << D::pass();
    QTest::newRow("cmd-z") << chr(u"z"_s, cmd) << true << D::edit(OrviEditAction::undo);
    QTest::newRow("cmd-shift-z") << chr(u"Z"_s, cmd | shift) << true << D::edit(OrviEditAction::redo);
    QTest::newRow("cmd-a") << chr(u"a"_s, cmd) << true << D::edit(OrviEditAction::selectAll);
    QTest::newRow("cmd-x") << chr(u"x"_s, cmd) << true << D::edit(OrviEditAction::cut);
    QTest::newRow("cmd-v") << chr(u"v"_s, cmd) << true << D::edit(OrviEditAction::paste);
    // Command letters outside the edit set pass through.
    QTest::newRow("cmd-q is not ours") << chr(u"q"_s, cmd) << true << D::pass();
    QTest::newRow("plain c while typing") << chr(u"c"_s) << true << D::pass();
    QTest::newRow("other key") << key(OrviKeyKind::other(), cmd) << true << D::pass();
}

void tst_OrviEditShortcut::decide()
{
    QFETCH(OrviKeyInput, input);
    QFETCH(bool, focus);
    QFETCH(OrviKeyDecision, decision);
    QCOMPARE(OrviEditShortcut::decide(input, focus), decision);
}

void tst_OrviEditShortcut::actionRawValues()
{
    const QStringList raws {
        u"selectAll"_s, u"copy"_s, u"cut"_s, u"paste"_s, u"pasteAsPlainText"_s, u"undo"_s, u"redo"_s};
    // allCases lists the seven actions in this order, and rawValue and fromRaw must invert each
    // other for every index.
    QCOMPARE(OrviEditActions::allCases().size(), raws.size());
    for (qsizetype i = 0; i < raws.size(); ++i) {
        QCOMPARE(OrviEditActions::rawValue(OrviEditActions::allCases()[i]), raws[i]);
        QCOMPARE(OrviEditActions::fromRaw(raws[i]), OrviEditActions::allCases()[i]);
    }
    // fromRaw is case-sensitive: "Copy" gives no action.
    QVERIFY(!OrviEditActions::fromRaw(u"Copy"_s));
}

void tst_OrviEditShortcut::menuEntries()
{
    // Entry fields, in order: title, action, key equivalent, shift, option. The menu order differs
    // from allCases.
    const QList<OrviEditMenuEntry> expected {
        {u"Desfazer"_s, OrviEditAction::undo, u"z"_s, false, false},
        {u"Refazer"_s, OrviEditAction::redo, u"z"_s, true, false},
        {u"Recortar"_s, OrviEditAction::cut, u"x"_s, false, false},
        {u"Copiar"_s, OrviEditAction::copy, u"c"_s, false, false},
        {u"Colar"_s, OrviEditAction::paste, u"v"_s, false, false},
        {u"Colar sem formatação"_s, OrviEditAction::pasteAsPlainText, u"v"_s, true, true},
        {u"Selecionar tudo"_s, OrviEditAction::selectAll, u"a"_s, false, false},
    };
    QCOMPARE(OrviEditMenu::entries(), expected);
}

// Every menu entry's key equivalent, pressed in a text field, performs that entry's action.
void tst_OrviEditShortcut::menuEntriesMatchTheKeyRules()
{
    for (const OrviEditMenuEntry &entry : OrviEditMenu::entries()) {
        // Command on and control off, with shift and option taken from the entry; the check calls
        // action, which takes no focus flag.
        const OrviKeyInput input {
            OrviKeyKind::character(entry.keyEquivalent), true, entry.shift, entry.option, false};
        QCOMPARE(OrviEditShortcut::action(input), entry.action);
    }
}

QTEST_GUILESS_MAIN(tst_OrviEditShortcut)
#include "tst_OrviEditShortcut.moc"
