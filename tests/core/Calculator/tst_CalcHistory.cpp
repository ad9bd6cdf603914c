/*
 * Checks CalcHistory, a newest-first list of confirmed calculations with a running id counter and
 * a size limit. record() takes an expression and its CalcOutcome and returns whether it added an
 * entry. Each entry stores the trimmed expression and the result text. A repeat is refused only
 * against the newest entry, ids keep rising across clear(), and the oldest entry is dropped once
 * the limit would be exceeded.
 */
#include "core/Calculator/CalcHistory.hpp"
#include "core/Calculator/CalculatorEngine.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {
// Evaluates the expression first, so record() always receives the outcome that belongs to that
// text.
bool confirm(CalcHistory &history, const QString &expression)
{
    return history.record(expression, CalculatorEngine::evaluate(expression));
}

// Lists the expressions in entries order, newest first.
QStringList expressions(const CalcHistory &history)
{
    QStringList out;
    for (const CalcHistoryEntry &entry : history.entries)
        out.append(entry.expression);
    return out;
}
} // namespace

class tst_CalcHistory : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void startsEmpty();
    void immediateRepeatIsKeptOnce();
    void onlyTheNewestEntryCountsAsRepeat();
    void storesTrimmedExpressionAndResultText();
    void differentSpellingsAreDifferent();
    void failuresAndEmptyAddNothing_data();
    void failuresAndEmptyAddNothing();
    void limitDropsTheOldest();
    void clearKeepsNumbering();
    void limitIsAtLeastOne();
};

void tst_CalcHistory::startsEmpty()
{
    const CalcHistory history;
    QVERIFY(history.entries.isEmpty());
    QCOMPARE(history.nextID, 1);
    QCOMPARE(history.limit, 15);
}

void tst_CalcHistory::immediateRepeatIsKeptOnce()
{
    CalcHistory history;
    QVERIFY(confirm(history, u"2+2"_s));
    // A refused repeat does not use up an id, so nextID stays at 2.
    QVERIFY(!confirm(history, u"2+2"_s));
    QCOMPARE(history.entries.size(), 1);
    QCOMPARE(history.nextID, 2);
}

void tst_CalcHistory::onlyTheNewestEntryCountsAsRepeat()
{
    CalcHistory history;
    QVERIFY(confirm(history, u"2+2"_s));
    QVERIFY(confirm(history, u"3+3"_s));
    QVERIFY(confirm(history, u"2+2"_s));
    QCOMPARE(expressions(history), (QStringList {u"2+2"_s, u"3+3"_s, u"2+2"_s}));
    // first() is the newest entry, and the third accepted record gets id 3.
    QCOMPARE(history.entries.first().id, 3);
}

void tst_CalcHistory::storesTrimmedExpressionAndResultText()
{
    CalcHistory history;
    QVERIFY(confirm(history, u" 2h30 \n"_s));
    // After trimming the expression is "2h30", and its result text "2,5 h" is stored next to it.
    QCOMPARE(history.entries.first(), (CalcHistoryEntry {1, u"2h30"_s, u"2,5 h"_s}));
    // Same expression, same result after trimming: a repeat.
    QVERIFY(!confirm(history, u"2h30"_s));
}

void tst_CalcHistory::differentSpellingsAreDifferent()
{
    CalcHistory history;
    QVERIFY(confirm(history, u"2+2"_s));
    // Expressions are compared as exact trimmed text, and inner spaces are not normalized, so
    // these count as different.
    QVERIFY(confirm(history, u"2 + 2"_s));
    QCOMPARE(history.entries.size(), 2);
}

void tst_CalcHistory::failuresAndEmptyAddNothing_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<CalcOutcome>("outcome");
    QTest::newRow("failure") << u"1/0"_s << CalculatorEngine::evaluate(u"1/0"_s);
    QTest::newRow("empty") << u""_s << CalcOutcome::empty();
    // A blank expression is refused even with a value outcome, so the trimmed text is checked on
    // its own.
    QTest::newRow("blank expression with a value")
        << u"  "_s << CalcOutcome::ofValue({u"4"_s, std::nullopt, 4, std::nullopt});
}

void tst_CalcHistory::failuresAndEmptyAddNothing()
{
    QFETCH(QString, expression);
    QFETCH(CalcOutcome, outcome);
    CalcHistory history;
    QVERIFY(!history.record(expression, outcome));
    // Equality with a fresh history shows that refused records also leave nextID untouched.
    QCOMPARE(history, CalcHistory());
}

void tst_CalcHistory::limitDropsTheOldest()
{
    CalcHistory history = CalcHistory::withLimit(CalcHistory::defaultLimit);
    for (int i = 1; i <= 15; ++i)
        QVERIFY(confirm(history, QString::number(i)));
    QCOMPARE(history.entries.size(), 15);
    // last() is the oldest entry, so after 15 records it is "1".
    QCOMPARE(history.entries.last().expression, u"1"_s);

    QVERIFY(confirm(history, u"16"_s));
    QCOMPARE(history.entries.size(), 15);
    // The sixteenth record goes to the front and pushes "1" out, keeping the size at 15.
    QCOMPARE(history.entries.first(), (CalcHistoryEntry {16, u"16"_s, u"16"_s}));
    QCOMPARE(history.entries.last().expression, u"2"_s);
}

void tst_CalcHistory::clearKeepsNumbering()
{
    CalcHistory history;
    // 16 records against the default limit of 15. After clear() the entries are empty but nextID
    // stays at 17.
    for (int i = 1; i <= 16; ++i)
        confirm(history, QString::number(i));
    history.clear();
    QVERIFY(history.entries.isEmpty());
    QVERIFY(confirm(history, u"1+1"_s));
    QCOMPARE(history.entries.first().id, 17);
}

void tst_CalcHistory::limitIsAtLeastOne()
{
    // withLimit clamps zero and negative limits to 1, so the newest entry is always kept.
    CalcHistory history = CalcHistory::withLimit(0);
    QCOMPARE(history.limit, 1);
    QVERIFY(confirm(history, u"1"_s));
    QVERIFY(confirm(history, u"2"_s));
    QCOMPARE(expressions(history), QStringList {u"2"_s});
    QCOMPARE(CalcHistory::withLimit(-5).limit, 1);
}

QTEST_GUILESS_MAIN(tst_CalcHistory)
#include "tst_CalcHistory.moc"
