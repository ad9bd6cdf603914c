/*
 * Table-driven QtTest checks for SlackBadgeState, which turns raw Dock observations into one of
 * several badge kinds. From each kind it derives a user message, a list of help steps, an unread
 * count and an unread flag. evaluate_data and messages_data build rows for evaluate and messages,
 * while counts and steps make direct assertions. Expected values are built through the type's own
 * factory functions and compared with operator==, so the tests rely on those factories and that
 * equality agreeing.
 */
#include "core/Slack/SlackBadgeState.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

class tst_SlackBadgeState : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each _data slot fills a table that QtTest feeds, row by row, to the slot of the same name
    // without the suffix.
    void evaluate_data();
    void evaluate();
    void messages_data();
    void messages();
    void counts();
    void steps();
};

// The rows pin down evaluate's precedence: trust is checked first, then whether Slack runs, then
// whether the Dock returned any items, then whether Slack was found, and only then the error code
// and the badge text.
void tst_SlackBadgeState::evaluate_data()
{
    using S = SlackBadgeState;
    using K = S::Kind;
    using T = std::optional<QString>;
    using E = std::optional<int>;
    QTest::addColumn<bool>("trusted");
    QTest::addColumn<bool>("running");
    QTest::addColumn<qsizetype>("items");
    QTest::addColumn<bool>("found");
    QTest::addColumn<T>("badge");
    QTest::addColumn<E>("error");
    QTest::addColumn<SlackBadgeState>("state");
    // Every other input here would yield a count, so needsAccessibility shows that the trust flag
    // overrides all later inputs.
    QTest::newRow("untrusted wins") << false << true << qsizetype(5) << true << T(u"3"_s) << E(0)
                                    << S::make(K::needsAccessibility);
    QTest::newRow("not running with badge")
        << true << false << qsizetype(5) << true << T(u"3"_s) << E(0) << S::make(K::slackNotRunning);
    // Zero items with found false gives dockUnreadable, while a positive item count with found
    // false in the next row gives slackNotInDock.
    QTest::newRow("no items") << true << true << qsizetype(0) << false << T() << E()
                              << S::make(K::dockUnreadable);
    QTest::newRow("not in Dock") << true << true << qsizetype(4) << false << T() << E()
                                 << S::make(K::slackNotInDock);
    // The error codes -25212 and -25205 both yield noBadge even though the text "9" is present,
    // whereas -25204 in the read-failed row is kept inside the state.
    QTest::newRow("no value ignores text")
        << true << true << qsizetype(4) << true << T(u"9"_s) << E(-25212) << S::make(K::noBadge);
    QTest::newRow("unsupported") << true << true << qsizetype(4) << true << T(u"9"_s) << E(-25205)
                                 << S::make(K::noBadge);
    QTest::newRow("read failed") << true << true << qsizetype(4) << true << T(u"9"_s) << E(-25204)
                                 << S::makeReadFailed(-25204);
    // An error of 0 counts as success: "12+" parses to 12 with the capped flag set, so the plus
    // sign is not part of the number.
    QTest::newRow("error 0 parses") << true << true << qsizetype(4) << true << T(u"12+"_s) << E(0)
                                    << S::makeCount(12, true);
    // Missing text with no error code gives noBadge, the same kind that the ignored error codes
    // produce.
    QTest::newRow("no text") << true << true << qsizetype(4) << true << T() << E() << S::make(K::noBadge);
    // A bullet becomes a dot state that keeps the raw text, and non-numeric letters become an
    // unknown mark that also keeps its text.
    QTest::newRow("dot") << true << true << qsizetype(4) << true << T(u"•"_s) << E(0) << S::makeDot(u"•"_s);
    QTest::newRow("letters") << true << true << qsizetype(4) << true << T(u"novo"_s) << E(0)
                             << S::makeUnknownMark(u"novo"_s);
}

void tst_SlackBadgeState::evaluate()
{
    QFETCH(bool, trusted);
    QFETCH(bool, running);
    QFETCH(qsizetype, items);
    QFETCH(bool, found);
    QFETCH(std::optional<QString>, badge);
    QFETCH(std::optional<int>, error);
    QFETCH(SlackBadgeState, state);
    // evaluate is static and takes the six observations in column order, so the row values map
    // straight onto its parameters.
    QCOMPARE(SlackBadgeState::evaluate(trusted, running, items, found, badge, error), state);
}

void tst_SlackBadgeState::messages_data()
{
    using S = SlackBadgeState;
    using K = S::Kind;
    QTest::addColumn<SlackBadgeState>("state");
    QTest::addColumn<QString>("message");
    // Singular wording is used only for an uncapped count of 1. A capped 1 and a count of 0 both
    // take the plural, and the capped one also gets "+".
    QTest::newRow("one") << S::makeCount(1, false) << u"1 item não lido"_s;
    QTest::newRow("one capped") << S::makeCount(1, true) << u"1+ itens não lidos"_s;
    QTest::newRow("zero") << S::makeCount(0, false) << u"0 itens não lidos"_s;
    QTest::newRow("many") << S::makeCount(42, false) << u"42 itens não lidos"_s;
    QTest::newRow("dot") << S::makeDot(u"•"_s)
                         << u"Há mensagens novas (o Slack mostra só um ponto, sem número)"_s;
    QTest::newRow("mark") << S::makeUnknownMark(u"novo"_s)
                          << u"O Dock mostra um selo sem número (\"novo\")."_s;
    // The read-failed message embeds the stored error code, so the code passed to makeReadFailed
    // must carry through into the text.
    QTest::newRow("read failed") << S::makeReadFailed(-25204)
                                 << u"Não consegui ler (AXError -25204 (cannotComplete))"_s;
    QTest::newRow("access") << S::make(K::needsAccessibility) << u"Sem permissão de Acessibilidade"_s;
    QTest::newRow("closed") << S::make(K::slackNotRunning) << u"O Slack está fechado"_s;
    QTest::newRow("unreadable")
        << S::make(K::dockUnreadable)
        << u"O Dock não mostrou nenhum item para o Orvi. Reabra o Orvi ou reinicie o Dock."_s;
    QTest::newRow("not in Dock") << S::make(K::slackNotInDock) << u"Slack não está no Dock"_s;
    QTest::newRow("no badge") << S::make(K::noBadge) << u"Sem mensagens novas (0)"_s;
}

void tst_SlackBadgeState::messages()
{
    QFETCH(SlackBadgeState, state);
    QFETCH(QString, message);
    QCOMPARE(state.message(), message);
}

void tst_SlackBadgeState::counts()
{
    // unreadCount returns the parsed number even when capped, so a capped 99 reads as 99, while
    // noBadge and dot states report 0.
    QCOMPARE(SlackBadgeState::makeCount(99, true).unreadCount(), 99);
    QCOMPARE(SlackBadgeState::make(SlackBadgeState::Kind::noBadge).unreadCount(), 0);
    QCOMPARE(SlackBadgeState::makeDot(u"•"_s).unreadCount(), 0);
    // hasUnread follows the number for count states but differs from unreadCount for other kinds:
    // a dot has unread with a count of 0, and an unknown mark does not.
    QVERIFY(!SlackBadgeState::makeCount(0, false).hasUnread());
    QVERIFY(SlackBadgeState::makeCount(2, false).hasUnread());
    QVERIFY(SlackBadgeState::makeDot(u"•"_s).hasUnread());
    QVERIFY(!SlackBadgeState::makeUnknownMark(u"x"_s).hasUnread());
}

void tst_SlackBadgeState::steps()
{
    using K = SlackBadgeState::Kind;
    // Count states carry no steps, while the failure kinds each carry a fixed list whose length
    // and wording are asserted here.
    QVERIFY(SlackBadgeState::makeCount(3, false).steps().isEmpty());
    const QStringList readFailed = SlackBadgeState::makeReadFailed(-25204).steps();
    QCOMPARE(readFailed.size(), 2);
    QCOMPARE(readFailed[0],
        u"A leitura do Dock falhou no meio. Use \"Verificar agora\"; se repetir, copie o diagnóstico (Detalhes técnicos)."_s);
    const QStringList noBadge = SlackBadgeState::make(K::noBadge).steps();
    QCOMPARE(noBadge.size(), 3);
    QCOMPARE(noBadge[0], u"O Orvi lê o selo (contador) do ícone do Slack no Dock. Sem selo = 0."_s);
    QCOMPARE(SlackBadgeState::make(K::slackNotInDock).steps().last(),
        u"Tente: fixar o Slack no Dock (arrastar o ícone) e usar \"Verificar agora\"."_s);
    // dockUnreadable is compared as a whole list, so it must hold exactly this one step.
    QCOMPARE(SlackBadgeState::make(K::dockUnreadable).steps(),
        QStringList {u"No Terminal: killall Dock. Depois use \"Verificar agora\"."_s});
}

QTEST_GUILESS_MAIN(tst_SlackBadgeState)
#include "tst_SlackBadgeState.moc"
