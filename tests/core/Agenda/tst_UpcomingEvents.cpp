/*
 * Tests the pure logic behind the agenda's upcoming-events list. It checks which calendar samples
 * UpcomingEvents::pick keeps and in what order, and how a meeting link is taken from an event's
 * fields. It also checks how relativeText words a time gap in Portuguese, and how AgendaCalendar
 * prints a start time in its own zone. Every case is set relative to a fixed UTC instant, so
 * results never depend on the real clock.
 */
#include "core/Agenda/AgendaCalendar.hpp"
#include "core/Agenda/UpcomingEvents.hpp"

#include <QTest>
#include <QTimeZone>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {

// Fixed reference instant in UTC. Each sample and expectation is a number of seconds before or
// after it.
const QDateTime kNow(QDate(2026, 3, 2), QTime(9, 0), QTimeZone::utc());

// Builds a non-all-day sample that starts startIn seconds after kNow and lasts duration seconds
// (30 minutes by default), titled "Evento " plus the id. For example, eventAt("e", -1801) runs
// from 1801 s before kNow to 08:59:59, one second before kNow.
EventSample eventAt(const QString &id, qint64 startIn, qint64 duration = 1800, EventFields fields = {})
{
    return {id, u"Evento "_s + id, kNow.addSecs(startIn), kNow.addSecs(startIn + duration), false, fields};
}

// Reduces picked rows to their ids, so QCOMPARE shows order and membership as a readable list.
QStringList idsOf(const QList<UpcomingEvent> &rows)
{
    QStringList ids;
    for (const UpcomingEvent &row : rows)
        ids.append(row.id);
    return ids;
}

} // namespace

// Qt Test runs each private slot as one test; a slot with a matching _data slot runs once per row
// that slot adds.
class tst_UpcomingEvents : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pick_data();
    void pick();
    void linkFromTheFirstFieldThatHasOne();
    void equalityLeavesFieldsOut();
    void relativeText_data();
    void relativeText();
    void timeLineInTheCalendarsZone_data();
    void timeLineInTheCalendarsZone();
};

void tst_UpcomingEvents::pick_data()
{
    QTest::addColumn<QList<EventSample>>("samples");
    QTest::addColumn<qsizetype>("limit");
    QTest::addColumn<QStringList>("expected");
    // This all-day sample covers the current instant (one hour before to 23 hours after), yet the
    // row expects it to be dropped.
    EventSample allDay = eventAt(u"d"_s, -3600, 86400);
    allDay.isAllDay = true;
    // The sample ending one second before now is out. The one that started an hour ago ends 600 s
    // after now (-3600 + 4200), so it is still under way and kept.
    QTest::newRow("all-day never, ended a second ago not, under way yes")
        << QList {allDay, eventAt(u"e"_s, -1801), eventAt(u"u"_s, -3600, 4200)} << qsizetype(3)
        << QStringList {u"u"_s};
    // With the 43200 s (12 h) window passed by pick(), a start exactly at the edge is kept and one
    // a second later is not, so the bound is inclusive.
    QTest::newRow("12 h edge") << QList {eventAt(u"late"_s, 43201), eventAt(u"edge"_s, 43200)} << qsizetype(3)
                               << QStringList {u"edge"_s};
    // Samples with equal starts come back in input order, so the sorting must be stable.
    QTest::newRow("equal starts keep their order") << QList {eventAt(u"c"_s, 600), eventAt(u"a"_s, 600),
        eventAt(u"b"_s, 600)} << qsizetype(3) << QStringList {u"c"_s, u"a"_s, u"b"_s};
    // Sorted by start the order is 0, 300, 600, 900. With limit 3 the sample starting at 900 goes
    // even though it ends first, so the cut is by start, not by end.
    QTest::newRow("overlapping, limit 3 drops the latest start") << QList {eventAt(u"4"_s, 900, 60),
        eventAt(u"1"_s, 0, 7200), eventAt(u"3"_s, 600),
        eventAt(u"2"_s, 300)} << qsizetype(3) << QStringList {u"1"_s, u"2"_s, u"3"_s};
    // A negative limit yields no rows rather than all of them.
    QTest::newRow("negative limit") << QList {eventAt(u"a"_s, 600)} << qsizetype(-1) << QStringList {};
}

void tst_UpcomingEvents::pick()
{
    QFETCH(QList<EventSample>, samples);
    QFETCH(qsizetype, limit);
    QFETCH(QStringList, expected);
    QCOMPARE(idsOf(UpcomingEvents::pick(samples, kNow, 43200, limit)), expected);
}

void tst_UpcomingEvents::linkFromTheFirstFieldThatHasOne()
{
    // Fields are tried in the listed order. url has no value and notes has text without a link, so
    // location is the first field that gives one. The expected MeetingLink records the provider,
    // the URL and the name of the field it came from.
    const EventFields fields {{u"url"_s, std::nullopt}, {u"notes"_s, u"Pauta em anexo"_s},
        {u"location"_s, u"https://zoom.us/j/42"_s}};
    const QList<UpcomingEvent> rows
        = UpcomingEvents::pick({eventAt(u"a"_s, 60, 1800, fields), eventAt(u"b"_s, 120)}, kNow, 43200, 3);
    QCOMPARE(rows,
        (QList<UpcomingEvent> {
            {u"a"_s, u"Evento a"_s, kNow.addSecs(60), kNow.addSecs(1860),
                MeetingLink {MeetingProvider::zoom, u"https://zoom.us/j/42"_s, u"location"_s}},
            {u"b"_s, u"Evento b"_s, kNow.addSecs(120), kNow.addSecs(1920), std::nullopt}}));
}

void tst_UpcomingEvents::equalityLeavesFieldsOut()
{
    // Samples that differ only in their fields map compare equal, so equality leaves the fields
    // out.
    QCOMPARE(eventAt(u"a"_s, 60, 600, {{u"notes"_s, u"x"_s}}), eventAt(u"a"_s, 60, 600, {}));
    // Start 61 with duration 599 ends at 660, the same end as 60 + 600, so this pair differs only
    // in its start and that alone breaks equality.
    QVERIFY(!(eventAt(u"a"_s, 60, 600) == eventAt(u"a"_s, 61, 599)));
}

void tst_UpcomingEvents::relativeText_data()
{
    QTest::addColumn<qint64>("msecs");
    QTest::addColumn<QString>("text");
    // Gaps round to the nearest minute with half rounding up: 29 s reads "agora" and 30 s reads
    // one minute, with "em" ahead and "há" ago.
    QTest::newRow("29 s ahead") << qint64(29000) << u"agora"_s;
    QTest::newRow("30 s ahead") << qint64(30000) << u"em 1 min"_s;
    QTest::newRow("30 s ago") << qint64(-30000) << u"há 1 min"_s;
    // On the past side 90 minutes stays in minutes rather than switching to hours.
    QTest::newRow("90 min ago") << qint64(-5400000) << u"há 90 min"_s;
    QTest::newRow("59 min 29 s") << qint64(3569000) << u"em 59 min"_s;
    // 3570000 ms is 59.5 minutes, which rounds to 60, so the text switches to hours.
    QTest::newRow("59 min 30 s") << qint64(3570000) << u"em 1 h"_s;
    // Hours with leftover minutes print the minutes with two digits; whole hours print as a bare
    // "2 h".
    QTest::newRow("65 min") << qint64(3900000) << u"em 1 h 05 min"_s;
    QTest::newRow("2 h") << qint64(7200000) << u"em 2 h"_s;
}

void tst_UpcomingEvents::relativeText()
{
    QFETCH(qint64, msecs);
    QFETCH(QString, text);
    QCOMPARE(UpcomingEvents::relativeText(kNow.addMSecs(msecs), kNow), text);
}

void tst_UpcomingEvents::timeLineInTheCalendarsZone_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QString>("line");
    // The start is 12:05 UTC, five minutes from now.
    QTest::newRow("UTC") << QByteArray("UTC") << u"12:05 · em 5 min"_s;
    // The date used below is in July, so Berlin is on summer time (UTC+2). Chatham's +12:45
    // carries 12:05 UTC past midnight to 00:50.
    QTest::newRow("São Paulo, UTC-3") << QByteArray("America/Sao_Paulo") << u"09:05 · em 5 min"_s;
    QTest::newRow("Kolkata, UTC+5:30") << QByteArray("Asia/Kolkata") << u"17:35 · em 5 min"_s;
    QTest::newRow("Berlin in summer time") << QByteArray("Europe/Berlin") << u"14:05 · em 5 min"_s;
    QTest::newRow("Chatham, UTC+12:45 past midnight")
        << QByteArray("Pacific/Chatham") << u"00:50 · em 5 min"_s;
}

void tst_UpcomingEvents::timeLineInTheCalendarsZone()
{
    QFETCH(QByteArray, zone);
    QFETCH(QString, line);
    // The calendar is built from the zone alone. The QVERIFY stops a row whose zone id the system
    // does not know, so it is not reported as a text mismatch.
    const AgendaCalendar calendar {QTimeZone(zone)};
    QVERIFY(calendar.timeZone.isValid());
    const QDateTime now(QDate(2026, 7, 1), QTime(12, 0), QTimeZone::utc());
    // The expected line joins the local clock time and the relative text with " · ".
    QCOMPARE(calendar.timeLine(now.addSecs(300), now), line);
}

// The appless main creates no application object; these tests use only value types.
QTEST_APPLESS_MAIN(tst_UpcomingEvents)
#include "tst_UpcomingEvents.moc"
