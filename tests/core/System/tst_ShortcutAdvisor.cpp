/*
 * Checks the advice and key labels that ShortcutAdvisor and KeyLabels produce for a global
 * shortcut. The input is a ShortcutModifiers set and, for advice, whether the key is Space. Each
 * data function fills a table of rows, and QTest runs the matching test function once per row,
 * fetching the columns by name. The rows fix how the modifier flags are named: command reads as
 * Ctrl, option as Alt and control as Super.
 */
#include "core/System/ShortcutAdvisor.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

class tst_ShortcutAdvisor : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void advice_data();
    void advice();
    void labels_data();
    void labels();
    void defaultDescription();
};

void tst_ShortcutAdvisor::advice_data()
{
    using M = ShortcutModifiers;
    // Modifiers travel as a plain int so the column needs no registered type; the test turns the
    // int back into a set with ShortcutModifiers{...}.
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("isSpace");
    QTest::addColumn<QStringList>("messages");
    const QString typing
        = u"Sem Ctrl, Super ou Alt o atalho atrapalha a digitação. Inclua pelo menos um deles."_s;

    // Each conflict in these rows comes from one exact modifier set, and adding flags to it leaves
    // no message, as this row and "ctrl alt space" show.
    QTest::newRow("default") << (M::control | M::option | M::command) << true << QStringList {};
    QTest::newRow("super space") << int(
        M::control) << true << QStringList {u"Pode conflitar com: trocar fonte de entrada (Super+Espaço)."_s};
    QTest::newRow("shift super space")
        << (M::shift | M::control) << true
        << QStringList {u"Pode conflitar com: fonte de entrada anterior (Shift+Super+Espaço)."_s};
    QTest::newRow("ctrl space") << int(M::command) << true
                                << QStringList {
                                       u"Pode conflitar com: método de entrada do Fcitx (Ctrl+Espaço)."_s};
    QTest::newRow("alt space") << int(
        M::option) << true << QStringList {u"Pode conflitar com: menu da janela ou KRunner (Alt+Espaço)."_s};
    QTest::newRow("alt V") << int(M::option) << false << QStringList {};
    QTest::newRow("ctrl alt space") << (M::command | M::option) << true << QStringList {};
    // The typing warning depends only on command, option and control all being absent. It shows
    // with Space or without, and Shift alone does not lift it.
    QTest::newRow("shift space") << int(M::shift) << true << QStringList {typing};
    // With no modifier at all, only the typing warning is given, not a Space conflict.
    QTest::newRow("space alone") << 0 << true << QStringList {typing};
    QTest::newRow("shift ctrl V") << (M::shift | M::command) << false << QStringList {};
    QTest::newRow("shift V, not space") << int(M::shift) << false << QStringList {typing};
    QTest::newRow("all four with space")
        << (M::control | M::option | M::shift | M::command) << true << QStringList {};
}

void tst_ShortcutAdvisor::advice()
{
    QFETCH(int, modifiers);
    QFETCH(bool, isSpace);
    QFETCH(QStringList, messages);
    QStringList got;
    // advice returns its items in order. Comparing the lists checks both order and count, so an
    // extra or missing message fails the row.
    for (const ShortcutAdvice &a : ShortcutAdvisor::advice(ShortcutModifiers {modifiers}, isSpace))
        got << a.message();
    QCOMPARE(got, messages);
}

void tst_ShortcutAdvisor::labels_data()
{
    using M = ShortcutModifiers;
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("label");
    QTest::newRow("command is Ctrl") << int(M::command) << u"1"_s << u"Ctrl+1"_s;
    QTest::newRow("option is Alt") << int(M::option) << u"V"_s << u"Alt+V"_s;
    QTest::newRow("control is Super") << int(M::control) << u"Espaço"_s << u"Super+Espaço"_s;
    // The flags are OR'ed in a different order from the expected label, so the label order comes
    // from KeyLabels and not from how the set was built.
    QTest::newRow("fixed order") << (M::control | M::shift | M::option | M::command) << u"V"_s
                                 << u"Ctrl+Alt+Shift+Super+V"_s;
    QTest::newRow("no modifiers") << 0 << u"Esc"_s << u"Esc"_s;
}

void tst_ShortcutAdvisor::labels()
{
    QFETCH(int, modifiers);
    QFETCH(QString, key);
    QFETCH(QString, label);
    QCOMPARE(KeyLabels::combination(ShortcutModifiers {modifiers}, key), label);
}

void tst_ShortcutAdvisor::defaultDescription()
{
    // The default set, control|option|command with Space, is spelled out through the same flag
    // names as the labels above.
    QCOMPARE(ShortcutAdvisor::defaultDescription(), u"Ctrl+Alt+Super+Espaço"_s);
}

QTEST_GUILESS_MAIN(tst_ShortcutAdvisor)
#include "tst_ShortcutAdvisor.moc"
