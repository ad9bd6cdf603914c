/*
 * Checks GnomeKeybinding's helpers for a GNOME custom shortcut. accelerator renders a
 * QKeyCombination as accelerator text, or gives nothing when the key has no name. command builds
 * the command line that runs the program with --toggle, and isEarlierCommand recognizes a stored
 * command in the older form. Each test is a plain table of inputs and expected outputs, with no
 * shared state.
 */
#include "core/System/GnomeKeybinding.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

using OptText = std::optional<QString>;

class tst_GnomeKeybinding : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void accelerator_data();
    void accelerator();
    void command_data();
    void command();
    void earlierCommand_data();
    void earlierCommand();
};

void tst_GnomeKeybinding::accelerator_data()
{
    QTest::addColumn<QKeyCombination>("combination");
    QTest::addColumn<OptText>("accelerator");
    const auto all = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    QTest::newRow("default") << QKeyCombination(all, Qt::Key_Space)
                             << OptText(u"<Control><Alt><Super>space"_s);
    // Letter keys use the lowercase key name, as v here.
    QTest::newRow("letter lower case")
        << QKeyCombination(all, Qt::Key_V) << OptText(u"<Control><Alt><Super>v"_s);
    // The output fixes the modifier order: Meta, Shift and Control combined in any order come out
    // as Control, Shift, Super.
    QTest::newRow("modifier order") << QKeyCombination(
        Qt::MetaModifier | Qt::ShiftModifier | Qt::ControlModifier, Qt::Key_7)
                                    << OptText(u"<Control><Shift><Super>7"_s);
    QTest::newRow("function key alone") << QKeyCombination(Qt::Key_F12) << OptText(u"F12"_s);
    QTest::newRow("punctuation") << QKeyCombination(Qt::AltModifier, Qt::Key_Comma)
                                 << OptText(u"<Alt>comma"_s);
    QTest::newRow("page down") << QKeyCombination(Qt::ControlModifier, Qt::Key_PageDown)
                               << OptText(u"<Control>Page_Down"_s);
    // The keypad flag is not written as a modifier; instead it selects the KP_ form of the key
    // name.
    QTest::newRow("keypad flag dropped") << QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier,
        Qt::Key_Enter) << OptText(u"<Control>KP_Enter"_s);
    QTest::newRow("ç") << QKeyCombination(Qt::ControlModifier, Qt::Key_Ccedilla)
                       << OptText(u"<Control>ccedilla"_s);
    // A key with no accelerator name gives no text even with modifiers set, so no partial binding
    // is produced.
    QTest::newRow("no name") << QKeyCombination(Qt::ControlModifier, Qt::Key_MediaPlay) << OptText();
}

void tst_GnomeKeybinding::accelerator()
{
    QFETCH(QKeyCombination, combination);
    QFETCH(OptText, accelerator);
    QCOMPARE(GnomeKeybinding::accelerator(combination), accelerator);
}

void tst_GnomeKeybinding::command_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("command");
    // A path that needs no quoting is used bare.
    QTest::newRow("plain") << u"/usr/local/bin/orvi"_s << u"/usr/local/bin/orvi --toggle"_s;
    QTest::newRow("space") << u"/home/ana/Meus Programas/orvi"_s
                           << u"'/home/ana/Meus Programas/orvi' --toggle"_s;
    // The single quote is closed, escaped and reopened, and the dollar sign stays literal inside
    // the single quotes.
    QTest::newRow("quote and dollar")
        << u"/opt/o'vi$HOME/orvi"_s << uR"('/opt/o'\''vi$HOME/orvi' --toggle)"_s;
    // Non-ASCII letters are enough to make the path quoted.
    QTest::newRow("accented") << u"/home/joão/orvi"_s << u"'/home/joão/orvi' --toggle"_s;
}

void tst_GnomeKeybinding::command()
{
    QFETCH(QString, program);
    QFETCH(QString, command);
    QCOMPARE(GnomeKeybinding::command(program), command);
}

void tst_GnomeKeybinding::earlierCommand_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("earlier");
    // Only the quoted program path with no argument counts as earlier. The current --toggle form,
    // a different path, or another argument on the same path does not.
    QTest::newRow("the program alone") << u"'/home/ana/Meus Programas/orvi'"_s << true;
    QTest::newRow("today's") << u"'/home/ana/Meus Programas/orvi' --toggle"_s << false;
    QTest::newRow("another program") << u"'/opt/orvi'"_s << false;
    QTest::newRow("the user's own") << u"'/home/ana/Meus Programas/orvi' --outro"_s << false;
}

void tst_GnomeKeybinding::earlierCommand()
{
    QFETCH(QString, stored);
    QFETCH(bool, earlier);
    QCOMPARE(GnomeKeybinding::isEarlierCommand(stored, u"/home/ana/Meus Programas/orvi"_s), earlier);
}

QTEST_GUILESS_MAIN(tst_GnomeKeybinding)
#include "tst_GnomeKeybinding.moc"
