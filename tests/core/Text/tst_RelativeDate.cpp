/*
 * Checks that RelativeDate::shortText turns the gap between a moment and a reference time into a
 * short Portuguese phrase. The phrase uses, from the smallest gap up, the immediate form, then
 * seconds, minutes, hours, days, weeks, months and years, with a separate form for moments after
 * the reference. Each row gives seconds before the reference, and the slot subtracts them from a
 * fixed UTC instant, so the result never depends on the clock.
 */
#include "core/Text/RelativeDate.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

class tst_RelativeDate : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void shortText_data();
    void shortText();
};

void tst_RelativeDate::shortText_data()
{
    QTest::addColumn<qint64>("secondsAgo");
    QTest::addColumn<QString>("text");
    QTest::newRow("now") << qint64(0) << u"agora"_s;
    QTest::newRow("seconds") << qint64(42) << u"há 42 s"_s;
    QTest::newRow("one minute") << qint64(60) << u"há 1 min"_s;
    // 3599 s is 59.98 minutes but shows as 59, so each unit is rounded down. The 5 h 10 s row
    // showing 5 h and the 15-day row showing 2 weeks agree with this.
    QTest::newRow("rounded down") << qint64(3599) << u"há 59 min"_s;
    QTest::newRow("hours") << qint64(5 * 3600 + 10) << u"há 5 h"_s;
    QTest::newRow("one day") << qint64(86400) << u"há 1 dia"_s;
    QTest::newRow("days") << qint64(3 * 86400) << u"há 3 dias"_s;
    QTest::newRow("weeks") << qint64(15 * 86400) << u"há 2 sem."_s;
    QTest::newRow("months") << qint64(65 * 86400) << u"há 2 meses"_s;
    QTest::newRow("one year") << qint64(400 * 86400) << u"há 1 ano"_s;
    // A negative gap places the moment after the reference, which switches to the future form.
    QTest::newRow("future") << qint64(-120) << u"em 2 min"_s;
}

void tst_RelativeDate::shortText()
{
    QFETCH(qint64, secondsAgo);
    QFETCH(QString, text);
    const QDateTime now(QDate(2026, 6, 1), QTime(9, 0), Qt::UTC);
    QCOMPARE(RelativeDate::shortText(now.addSecs(-secondsAgo), now), text);
}

QTEST_APPLESS_MAIN(tst_RelativeDate)
#include "tst_RelativeDate.moc"
