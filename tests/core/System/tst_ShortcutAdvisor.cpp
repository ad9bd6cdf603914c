#include "core/System/ShortcutAdvisor.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

class tst_ShortcutAdvisor : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void advice_data();
    void advice();
};

void tst_ShortcutAdvisor::advice_data()
{
    using M = ShortcutModifiers;
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("isSpace");
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<QStringList>("messages");
    const QString typing = u"Sem ⌘, ⌃ ou ⌥ o atalho atrapalha a digitação. Inclua pelo menos um deles."_s;
    const QString option = u"Atalhos só com ⌥ não funcionam no macOS 15.0 e 15.1. Inclua ⌘ ou ⌃."_s;

    QTest::newRow("default") << (M::control | M::option | M::command) << true << 15 << 0 << QStringList {};
    QTest::newRow("command space") << int(M::command) << true << 14 << 0
                                   << QStringList {u"Pode conflitar com: Spotlight (⌘Espaço)."_s};
    QTest::newRow("control space") << int(M::control) << true << 14 << 0
                                   << QStringList {
                                          u"Pode conflitar com: trocar fonte de entrada (⌃Espaço)."_s};
    QTest::newRow("control option space")
        << (M::control | M::option) << true << 14 << 0
        << QStringList {u"Pode conflitar com: próxima fonte de entrada (⌃⌥Espaço)."_s};
    QTest::newRow("control command space")
        << (M::control | M::command) << true << 14 << 0
        << QStringList {u"Pode conflitar com: seletor de emojis (⌃⌘Espaço)."_s};
    QTest::newRow("option command space")
        << (M::option | M::command) << true << 14 << 0
        << QStringList {u"Pode conflitar com: busca do Finder (⌥⌘Espaço)."_s};
    QTest::newRow("shift space") << int(M::shift) << true << 14 << 0 << QStringList {typing};
    QTest::newRow("space alone") << 0 << true << 14 << 0 << QStringList {typing};
    QTest::newRow("option space on 15.0") << int(M::option) << true << 15 << 0 << QStringList {option};
    QTest::newRow("option space on 15.1") << int(M::option) << true << 15 << 1 << QStringList {option};
    QTest::newRow("option space on 15.2") << int(M::option) << true << 15 << 2 << QStringList {};
    QTest::newRow("option space on 14.7") << int(M::option) << true << 14 << 7 << QStringList {};
    QTest::newRow("shift option on 15.0")
        << (M::shift | M::option) << false << 15 << 0 << QStringList {option};
    for (const int major : {13, 26}) {
        QTest::addRow("shift command space on %d", major)
            << (M::shift | M::command) << true << major << 0
            << QStringList {
                   u"Pode conflitar com: 1Password, Acesso Rápido (⌘⇧Espaço, no macOS 26 ou anterior)."_s};
    }
    QTest::newRow("shift command V") << (M::shift | M::command) << false << 14 << 0 << QStringList {};
    QTest::newRow("control option V") << (M::control | M::option) << false << 14 << 0 << QStringList {};
    QTest::newRow("shift V, not space") << int(M::shift) << false << 14 << 0 << QStringList {typing};
    QTest::newRow("all four with space")
        << (M::control | M::option | M::shift | M::command) << true << 14 << 0 << QStringList {};
}

void tst_ShortcutAdvisor::advice()
{
    QFETCH(int, modifiers);
    QFETCH(bool, isSpace);
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(QStringList, messages);
    QStringList got;
    for (const ShortcutAdvice &a :
        ShortcutAdvisor::advice(ShortcutModifiers {modifiers}, isSpace, major, minor))
        got << a.message();
    QCOMPARE(got, messages);
    QCOMPARE(ShortcutAdvisor::defaultDescription(), u"⌃⌥⌘Espaço"_s);
}

QTEST_GUILESS_MAIN(tst_ShortcutAdvisor)
#include "tst_ShortcutAdvisor.moc"
