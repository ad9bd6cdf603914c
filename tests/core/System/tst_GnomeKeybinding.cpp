#include "core/System/GnomeKeybinding.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

using OptText = std::optional<QString>;
using OptList = std::optional<QStringList>;

class tst_GnomeKeybinding : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void accelerator_data();
    void accelerator();
    void command_data();
    void command();
    void quoted_data();
    void quoted();
    void parseList_data();
    void parseList();
    void listTextReadsBack();
};

void tst_GnomeKeybinding::accelerator_data()
{
    QTest::addColumn<QKeyCombination>("combination");
    QTest::addColumn<OptText>("accelerator");
    const auto all = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    QTest::newRow("default") << QKeyCombination(all, Qt::Key_Space)
                             << OptText(u"<Control><Alt><Super>space"_s);
    QTest::newRow("letter lower case")
        << QKeyCombination(all, Qt::Key_V) << OptText(u"<Control><Alt><Super>v"_s);
    QTest::newRow("modifier order") << QKeyCombination(
        Qt::MetaModifier | Qt::ShiftModifier | Qt::ControlModifier, Qt::Key_7)
                                    << OptText(u"<Control><Shift><Super>7"_s);
    QTest::newRow("function key alone") << QKeyCombination(Qt::Key_F12) << OptText(u"F12"_s);
    QTest::newRow("punctuation") << QKeyCombination(Qt::AltModifier, Qt::Key_Comma)
                                 << OptText(u"<Alt>comma"_s);
    QTest::newRow("page down") << QKeyCombination(Qt::ControlModifier, Qt::Key_PageDown)
                               << OptText(u"<Control>Page_Down"_s);
    QTest::newRow("keypad flag dropped") << QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier,
        Qt::Key_Enter) << OptText(u"<Control>KP_Enter"_s);
    QTest::newRow("ç") << QKeyCombination(Qt::ControlModifier, Qt::Key_Ccedilla)
                       << OptText(u"<Control>ccedilla"_s);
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
    QTest::newRow("plain") << u"/usr/local/bin/orvi"_s << u"/usr/local/bin/orvi"_s;
    QTest::newRow("space") << u"/home/ana/Meus Programas/orvi"_s << u"'/home/ana/Meus Programas/orvi'"_s;
    QTest::newRow("quote and dollar") << u"/opt/o'vi$HOME/orvi"_s << uR"('/opt/o'\''vi$HOME/orvi')"_s;
    QTest::newRow("accented") << u"/home/joão/orvi"_s << u"'/home/joão/orvi'"_s;
}

void tst_GnomeKeybinding::command()
{
    QFETCH(QString, program);
    QFETCH(QString, command);
    QCOMPARE(GnomeKeybinding::command(program), command);
}

void tst_GnomeKeybinding::quoted_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("literal");
    QTest::newRow("plain") << u"<Control><Alt><Super>space"_s << u"'<Control><Alt><Super>space'"_s;
    QTest::newRow("quotes and backslash") << uR"('a' \b)"_s << uR"('\'a\' \\b')"_s;
    QTest::newRow("newline") << u"a\nb"_s << uR"('a\u000ab')"_s;
    QTest::newRow("empty") << QString() << u"''"_s;
}

void tst_GnomeKeybinding::quoted()
{
    QFETCH(QString, text);
    QFETCH(QString, literal);
    QCOMPARE(GnomeKeybinding::quoted(text), literal);
}

void tst_GnomeKeybinding::parseList_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<OptList>("items");
    QTest::newRow("empty, typed") << u"@as []\n"_s << OptList(QStringList {});
    QTest::newRow("empty") << u"[]"_s << OptList(QStringList {});
    QTest::newRow("two") << u"['/a/custom0/', '/a/custom1/']\n"_s
                         << OptList(QStringList {u"/a/custom0/"_s, u"/a/custom1/"_s});
    QTest::newRow("double quotes and escapes")
        << uR"(["it's", 'say \'x\'', 'back\\slash', 'n\u00e3o'])"_s
        << OptList(QStringList {u"it's"_s, u"say 'x'"_s, uR"(back\slash)"_s, u"não"_s});
    QTest::newRow("no brackets") << u"'/a/'"_s << OptList();
    QTest::newRow("unclosed string") << u"['/a/]"_s << OptList();
    QTest::newRow("missing comma") << u"['/a/' '/b/']"_s << OptList();
    QTest::newRow("not a string") << u"[1, 2]"_s << OptList();
    QTest::newRow("error text") << u"No such schema “x”"_s << OptList();
}

void tst_GnomeKeybinding::parseList()
{
    QFETCH(QString, text);
    QFETCH(OptList, items);
    QCOMPARE(GnomeKeybinding::parseList(text), items);
}

void tst_GnomeKeybinding::listTextReadsBack()
{
    QCOMPARE(GnomeKeybinding::listText({}), u"@as []"_s);
    const QStringList items {u"/a/custom0/"_s, u"/b/it's/"_s};
    QCOMPARE(GnomeKeybinding::listText(items), uR"(['/a/custom0/', '/b/it\'s/'])"_s);
    QCOMPARE(GnomeKeybinding::parseList(GnomeKeybinding::listText(items)), OptList(items));
}

QTEST_GUILESS_MAIN(tst_GnomeKeybinding)
#include "tst_GnomeKeybinding.moc"
