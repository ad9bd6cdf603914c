/*
 * Checks the text CursorUsageFormatter builds for the usage panel. It covers number, percent and
 * dollar formatting with their rounding rules, the ordered lines built from a CursorUsage, the
 * reset and last-read phrases, and two small titles. Each data-driven slot pairs a _data table
 * with a slot that fetches one row and compares one static call. Calls that take a zone get the
 * constant UTC−3 zone, so day boundaries come out the same whatever zone the host runs in.
 */
#include "core/Cursor/CursorUsageFormatter.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {
// São Paulo keeps UTC−3 all year.
const QTimeZone saoPaulo(-3 * 3600);

// Builds wall-clock times in that zone, so local(…, 0, 5) means 00:05 local, which is 03:05 UTC.
QDateTime local(int y, int mo, int d, int h, int mi)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi), saoPaulo);
}
} // namespace

class tst_CursorUsageFormatter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void numbers_data();
    void numbers();
    void percents_data();
    void percents();
    void dollars_data();
    void dollars();
    void workedExample();
    void planLines_data();
    void planLines();
    void resetLines_data();
    void resetLines();
    void lastRead_data();
    void lastRead();
    void titles();
};

void tst_CursorUsageFormatter::numbers_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("three") << 3.0 << u"3"_s;
    QTest::newRow("minus four") << -4.0 << u"-4"_s;
    // Non-integral values keep one decimal, so 12.34 prints as 12.3.
    QTest::newRow("fraction") << 12.34 << u"12.3"_s;
    // Whole values print bare below 1e9 but gain .0 from 1e9 up: 999999999 stays bare and 1e9
    // prints 1000000000.0.
    QTest::newRow("billion") << 1e9 << u"1000000000.0"_s;
    QTest::newRow("just below") << 999'999'999.0 << u"999999999"_s;
    // Ties round to even on the stored binary value. 0.25 and 2.25 are exact ties that go down to
    // the even digit 2, and 0.75 goes up to 8. 0.35 is stored slightly below 0.35, so it becomes
    // 0.3, not 0.4.
    QTest::newRow("tie 0.25 to even") << 0.25 << u"0.2"_s;
    QTest::newRow("tie 2.25 to even") << 2.25 << u"2.2"_s;
    QTest::newRow("tie 0.75 to even") << 0.75 << u"0.8"_s;
    QTest::newRow("0.35 is below its tie") << 0.35 << u"0.3"_s;
    QTest::newRow("negative tie") << -1.25 << u"-1.2"_s;
}

void tst_CursorUsageFormatter::numbers()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(CursorUsageFormatter::number(value), text);
}

void tst_CursorUsageFormatter::percents_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    // percent() clamps below at 0% and caps at 999%. Unlike number(), it rounds halves up: 0.5
    // becomes 1% and 49.5 becomes 50%.
    QTest::newRow("negative") << -5.0 << u"0%"_s;
    QTest::newRow("0.4") << 0.4 << u"0%"_s;
    QTest::newRow("0.5") << 0.5 << u"1%"_s;
    QTest::newRow("49.5") << 49.5 << u"50%"_s;
    QTest::newRow("1000") << 1000.0 << u"999%"_s;
}

void tst_CursorUsageFormatter::percents()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(CursorUsageFormatter::percent(value), text);
}

void tst_CursorUsageFormatter::dollars_data()
{
    QTest::addColumn<double>("cents");
    QTest::addColumn<QString>("text");
    // Input is in cents and is shown as dollars with two decimals: 1234 gives US$ 12.34 and 5
    // gives US$ 0.05.
    QTest::newRow("1234 cents") << 1234.0 << u"US$ 12.34"_s;
    QTest::newRow("5 cents") << 5.0 << u"US$ 0.05"_s;
    // 0.125, 0.375 and 2.625 are exact binary ties, so these rows check round-half-to-even at the
    // second decimal: 0.12, 0.38 and 2.62.
    QTest::newRow("tie 0.125 to even") << 12.5 << u"US$ 0.12"_s;
    QTest::newRow("tie 0.375 to even") << 37.5 << u"US$ 0.38"_s;
    QTest::newRow("tie 2.625 to even") << 262.5 << u"US$ 2.62"_s;
}

void tst_CursorUsageFormatter::dollars()
{
    QFETCH(double, cents);
    QFETCH(QString, text);
    QCOMPARE(CursorUsageFormatter::dollars(cents), text);
}

void tst_CursorUsageFormatter::workedExample()
{
    // Lines come out in a set order: plan, used of limit with percent, auto, API, on-demand, then
    // the reset line. From 22:00 on the 31st to 09:00 on the 5th is five local calendar days, so
    // the reset line says 5 dias.
    CursorUsage u;
    u.membership = u"pro"_s;
    u.planUsed = 120;
    u.planLimit = 500;
    u.planPercent = 24;
    u.autoPercent = 10;
    u.apiPercent = 14;
    u.onDemandUsedCents = 1234;
    u.onDemandLimitCents = 5000;
    u.cycleStart = local(2026, 1, 5, 9, 0);
    u.cycleEnd = local(2026, 2, 5, 9, 0);
    QCOMPARE(CursorUsageFormatter::lines(u, local(2026, 1, 31, 22, 0), saoPaulo),
        (QStringList {u"Plano: pro"_s, u"Usado: 120 de 500 (24%)"_s, u"Auto: 10%"_s, u"API: 14%"_s,
            u"On-demand: US$ 12.34 de US$ 50.00"_s, u"O ciclo renova em 5 dias (05/02)"_s}));
    // A default CursorUsage yields no lines at all, not even a reset line, because it has no cycle
    // end.
    QVERIFY(CursorUsageFormatter::lines(CursorUsage {}, local(2026, 1, 31, 22, 0), saoPaulo).isEmpty());
}

void tst_CursorUsageFormatter::planLines_data()
{
    QTest::addColumn<CursorUsage>("usage");
    QTest::addColumn<QStringList>("lines");
    CursorUsage u;
    // Rows copy u as it stands, so the second row keeps planUsed 12.5 and adds a percent.
    u.planUsed = 12.5;
    QTest::newRow("used alone") << u << QStringList {u"Usado: 12.5"_s};
    u.planPercent = 30;
    // With a percent but no limit, the used amount is dropped and only the share of the plan is
    // shown.
    QTest::newRow("percent hides used") << u << QStringList {u"Usado: 30% do plano"_s};
    CursorUsage limited;
    limited.planUsed = 3;
    limited.planLimit = 4;
    // With a limit but no percent, used and limit appear without a parenthesised percent.
    QTest::newRow("no percent") << limited << QStringList {u"Usado: 3 de 4"_s};
    CursorUsage unlimited;
    unlimited.isUnlimited = true;
    // isUnlimited replaces the usage line. A membership line, when present, still comes before it.
    QTest::newRow("unlimited first") << unlimited << QStringList {u"Sem limite de uso informado"_s};
    unlimited.membership = u"ultra"_s;
    QTest::newRow("unlimited second")
        << unlimited << QStringList {u"Plano: ultra"_s, u"Sem limite de uso informado"_s};
    CursorUsage limitedNot;
    limitedNot.isUnlimited = false;
    limitedNot.onDemandLimitCents = 100;
    // A lone on-demand limit with no used value produces no line, and isUnlimited false adds none
    // either.
    QTest::newRow("false and a lone limit") << limitedNot << QStringList {};
    CursorUsage onDemand;
    onDemand.onDemandUsedCents = 250;
    // Without a limit, the on-demand line shows only the used amount.
    QTest::newRow("on-demand without limit") << onDemand << QStringList {u"On-demand: US$ 2.50"_s};
}

void tst_CursorUsageFormatter::planLines()
{
    QFETCH(CursorUsage, usage);
    QFETCH(QStringList, lines);
    QCOMPARE(CursorUsageFormatter::lines(usage, local(2026, 1, 31, 12, 0), saoPaulo), lines);
}

void tst_CursorUsageFormatter::resetLines_data()
{
    QTest::addColumn<QDateTime>("end");
    QTest::addColumn<QString>("line");
    // now is 00:05 local on day 5. Days are counted by local calendar date, not elapsed hours:
    // 23:59 the same day is almost 24 h away yet says hoje, while 00:01 the next day says amanhã.
    QTest::newRow("23:59 today") << local(2026, 3, 5, 23, 59) << u"O ciclo renova hoje (05/03)"_s;
    QTest::newRow("00:01 tomorrow") << local(2026, 3, 6, 0, 1) << u"O ciclo renova amanhã (06/03)"_s;
    // An end dated before today switches to a past-tense line warning that the numbers may be
    // stale.
    QTest::newRow("yesterday late") << local(2026, 3, 4, 23, 59)
                                    << u"O ciclo terminou em 04/03; os números podem estar velhos"_s;
    // 01:30 UTC on the 7th is still the 6th in São Paulo.
    QTest::newRow("local day, not UTC")
        << QDateTime(QDate(2026, 3, 7), QTime(1, 30), Qt::UTC) << u"O ciclo renova amanhã (06/03)"_s;
    // 08:00 on day 7 is two calendar days ahead, so the line reads em 2 dias.
    QTest::newRow("two days") << local(2026, 3, 7, 8, 0) << u"O ciclo renova em 2 dias (07/03)"_s;
}

void tst_CursorUsageFormatter::resetLines()
{
    QFETCH(QDateTime, end);
    QFETCH(QString, line);
    QCOMPARE(CursorUsageFormatter::resetLine(end, local(2026, 3, 5, 0, 5), saoPaulo), line);
    // No cycle end gives no reset line at all.
    QCOMPARE(CursorUsageFormatter::resetLine(std::nullopt, local(2026, 3, 5, 0, 5), saoPaulo), std::nullopt);
}

void tst_CursorUsageFormatter::lastRead_data()
{
    QTest::addColumn<qint64>("msecsAgo");
    QTest::addColumn<QString>("text");
    // Under 60 s, and for a read time in the future, the text is the same just-now phrase. Above
    // that, units are floored: 3599 s is 59 min, 86399 s is 23 h, and a full 86400 s switches to
    // days.
    QTest::newRow("59.9 s") << qint64(59'900) << u"lido agora há pouco"_s;
    QTest::newRow("future") << qint64(-120'000) << u"lido agora há pouco"_s;
    QTest::newRow("60 s") << qint64(60'000) << u"lido há 1 min"_s;
    QTest::newRow("3599 s") << qint64(3'599'000) << u"lido há 59 min"_s;
    QTest::newRow("86399 s") << qint64(86'399'000) << u"lido há 23 h"_s;
    QTest::newRow("86400 s") << qint64(86'400'000) << u"lido há 1 dia(s)"_s;
}

void tst_CursorUsageFormatter::lastRead()
{
    QFETCH(qint64, msecsAgo);
    QFETCH(QString, text);
    const QDateTime now = local(2026, 3, 5, 12, 0);
    QCOMPARE(CursorUsageFormatter::lastRead(now.addMSecs(-msecsAgo), now), text);
    // A missing read time has its own text.
    QCOMPARE(CursorUsageFormatter::lastRead(std::nullopt, now), u"nunca lido"_s);
}

void tst_CursorUsageFormatter::titles()
{
    QCOMPARE(
        CursorUsageFormatter::unreadableTitle(CursorReadFailure::make(CursorReadFailure::Kind::tooLarge)),
        u"Não consegui ler: a resposta é grande demais."_s);
    // dayMonth renders the instant in the given zone as two-digit day and month, the form the
    // reset lines use.
    QCOMPARE(CursorUsageFormatter::dayMonth(local(2026, 3, 5, 1, 0), saoPaulo), u"05/03"_s);
}

QTEST_GUILESS_MAIN(tst_CursorUsageFormatter)
#include "tst_CursorUsageFormatter.moc"
