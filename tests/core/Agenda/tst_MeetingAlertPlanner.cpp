/*
 * Exercises the meeting pipeline in the order the app uses it. MeetingFilter decides which samples
 * count, and NextMeetingSelector picks the one to show. MeetingAlertPlanner turns eligible
 * meetings into PlannedAlert records with identifiers, and diff compares those identifiers with
 * what is already scheduled. Every sample is placed relative to the fixed instant kNow, so each
 * case reads as seconds before or after now. Each data-driven slot pairs a _data table with a body
 * that runs the same checks on every row.
 */
#include "core/Agenda/MeetingAlertPlanner.hpp"
#include "core/Agenda/MeetingFilter.hpp"
#include "core/Agenda/NextMeetingSelector.hpp"

#include <QTest>
#include <QTimeZone>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {

// A fixed UTC instant keeps results independent of the clock and the local zone; every sample time
// is an offset from it.
const QDateTime kNow(QDate(2026, 3, 2), QTime(9, 0), QTimeZone::utc()); // 1772442000

// Builds an eligible meeting that starts startIn seconds after kNow and lasts duration seconds (30
// min by default). It is not all-day or cancelled, has no attendance answer and carries a Zoom
// link found in the notes field; the title is "Daily " followed by the id.
MeetingSample sample(const QString &id, qint64 startIn, qint64 duration = 1800)
{
    return {id, u"Daily "_s + id, kNow.addSecs(startIn), kNow.addSecs(startIn + duration), false, false,
        MeetingAttendance::none,
        MeetingLink {MeetingProvider::zoom, u"https://zoom.us/j/"_s + id, u"notes"_s}};
}

// Takes the sample by value, applies the mutator and returns the copy, so each table row starts
// from the same untouched base.
template <typename F> MeetingSample changed(MeetingSample s, F change)
{
    change(s);
    return s;
}

// Reduces results to their ids so that a failing QCOMPARE prints a readable list.
QStringList idsOf(const QList<MeetingSample> &samples)
{
    QStringList ids;
    for (const MeetingSample &s : samples)
        ids.append(s.id);
    return ids;
}

// Same reduction for planned alerts, used to give diff the identifiers of an earlier plan.
QStringList identifiersOf(const QList<PlannedAlert> &alerts)
{
    QStringList ids;
    for (const PlannedAlert &a : alerts)
        ids.append(a.identifier);
    return ids;
}

} // namespace

class tst_MeetingAlertPlanner : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void eligibility_data();
    void eligibility();
    void eligibleOrderAndOverlaps();
    void nextMeeting_data();
    void nextMeeting();
    void identifierAndTitle();
    void plannedAlerts_data();
    void plannedAlerts();
    void capAndDuplicates();
    void diffLeavesOtherNotificationsAlone();
    void changedTitleReplacesItsAlert();
};

// 'ends now' runs from 3600 s before kNow to exactly kNow and is rejected, while 'under way'
// (started 3000 s ago, ends 600 s later) is kept. A meeting counts while its end is still after
// now, whatever its start.
void tst_MeetingAlertPlanner::eligibility_data()
{
    QTest::addColumn<MeetingSample>("meeting");
    QTest::addColumn<bool>("eligible");
    const MeetingSample base = sample(u"a"_s, 600);
    QTest::newRow("plain") << base << true;
    QTest::newRow("all-day") << changed(base, [](auto &s) { s.isAllDay = true; }) << false;
    QTest::newRow("cancelled") << changed(base, [](auto &s) { s.isCanceled = true; }) << false;
    QTest::newRow("declined") << changed(base, [](auto &s) { s.attendance = MeetingAttendance::declined; })
                              << false;
    QTest::newRow("tentative") << changed(base, [](auto &s) { s.attendance = MeetingAttendance::tentative; })
                               << true;
    QTest::newRow("pending") << changed(base, [](auto &s) { s.attendance = MeetingAttendance::pending; })
                             << true;
    QTest::newRow("no link") << changed(base, [](auto &s) { s.link.reset(); }) << false;
    QTest::newRow("ends before it starts")
        << changed(base, [](auto &s) { s.end = s.start.addSecs(-1); }) << false;
    QTest::newRow("under way") << sample(u"b"_s, -3000, 3600) << true;
    QTest::newRow("ends now") << sample(u"c"_s, -3600, 3600) << false;
}

void tst_MeetingAlertPlanner::eligibility()
{
    QFETCH(MeetingSample, meeting);
    QFETCH(bool, eligible);
    QCOMPARE(MeetingFilter::isEligible(meeting, kNow), eligible);
    // Among eligible rows, only those with id 'a' start in the future. 'b' began 50 min ago,
    // beyond the selector's grace for meetings already started (see nextMeeting), so the selector
    // returns nothing for it.
    QCOMPARE(NextMeetingSelector::next({meeting}, kNow, 4).has_value(), eligible && meeting.id == u"a"_s);
    // With lead 5, 'a' (600 s away) fires 300 s from now and gives one alert; 'b' is already
    // running, so its fire time is past. The last two arguments are the alert cap (40) and the
    // horizon in seconds (48 h).
    QCOMPARE(MeetingAlertPlanner::plan({meeting}, kNow, 5, 40, 172800).size(),
        eligible && meeting.id == u"a"_s ? 1 : 0);
}

void tst_MeetingAlertPlanner::eligibleOrderAndOverlaps()
{
    // Overlapping meetings: by start, equal starts by id.
    const QList<MeetingSample> samples {sample(u"z"_s, 1200, 3600), sample(u"b"_s, 600, 3600),
        sample(u"a"_s, 1200, 600), changed(sample(u"y"_s, 300), [](auto &s) { s.isAllDay = true; })};
    // b at +600 s comes first; a and z both start at +1200 s and are ordered by id. Overlapping
    // times remove nothing; only the all-day y is dropped.
    QCOMPARE(idsOf(MeetingFilter::eligible(samples, kNow)), (QStringList {u"b"_s, u"a"_s, u"z"_s}));
}

void tst_MeetingAlertPlanner::nextMeeting_data()
{
    QTest::addColumn<QList<MeetingSample>>("samples");
    QTest::addColumn<qint64>("lookahead");
    QTest::addColumn<QString>("expected");
    // lookahead is in hours and its edge is inclusive: a start exactly 4 h away is found, one
    // second later is not.
    QTest::newRow("exactly 4 h") << QList {sample(u"a"_s, 4 * 3600)} << qint64(4) << u"a"_s;
    QTest::newRow("4 h and a second") << QList {sample(u"a"_s, 4 * 3600 + 1)} << qint64(4) << QString();
    // 3 is not an allowed lookahead and falls back to 4, while 1 is honoured, so 3601 s lies
    // outside a 1 h window.
    QTest::newRow("3 h works as 4") << QList {sample(u"a"_s, 4 * 3600)} << qint64(3) << u"a"_s;
    QTest::newRow("1 h window") << QList {sample(u"a"_s, 3601)} << qint64(1) << QString();
    // A meeting that started 9 min ago still wins over one starting in a minute; at 10 min the
    // later meeting is chosen instead.
    QTest::newRow("started 9 min ago")
        << QList {sample(u"a"_s, -540), sample(u"b"_s, 60)} << qint64(4) << u"a"_s;
    QTest::newRow("started 10 min ago yields to the next")
        << QList {sample(u"a"_s, -600, 3600), sample(u"b"_s, 60)} << qint64(4) << u"b"_s;
    // Declined meetings are filtered out before choosing, so the earlier 'a' does not hide 'b'.
    QTest::newRow("declined first is skipped") << QList {
        changed(sample(u"a"_s, 60), [](auto &s) { s.attendance = MeetingAttendance::declined; }),
        sample(u"b"_s, 120)} << qint64(4) << u"b"_s;
    // Empty input gives no meeting, which the body maps to an empty id.
    QTest::newRow("nothing") << QList<MeetingSample> {} << qint64(4) << QString();
}

void tst_MeetingAlertPlanner::nextMeeting()
{
    QFETCH(QList<MeetingSample>, samples);
    QFETCH(qint64, lookahead);
    QFETCH(QString, expected);
    const std::optional<MeetingSample> next = NextMeetingSelector::next(samples, kNow, lookahead);
    QCOMPARE(next ? next->id : QString(), expected);
}

void tst_MeetingAlertPlanner::identifierAndTitle()
{
    MeetingSample s = sample(u"evt-1"_s, 3600);
    // Same second as kNow + 3600 but with 900 ms more; the expected identifier holds 1772445600,
    // so the milliseconds are dropped.
    s.start = QDateTime::fromMSecsSinceEpoch(1772445600900, QTimeZone::utc());
    s.title = u"Daily"_s;
    s.link = MeetingLink {MeetingProvider::googleMeet, u"https://meet.google.com/abc-defg-hij"_s, u"url"_s};
    // The two FNV-1a values were computed apart from this code.
    QCOMPARE(MeetingAlertPlanner::identifier(s, 5), u"orvi.meeting.b2c6a304.1772445600.5.521d64a0"_s);
    // The identifier reads orvi.meeting, a hash, the start in whole seconds, the lead in minutes
    // and a second hash, joined by dots.
    MeetingSample early = s;
    // -1500 ms must appear as -1, so whole seconds are cut toward zero rather than down to -2.
    early.start = QDateTime::fromMSecsSinceEpoch(-1500, QTimeZone::utc());
    QVERIFY(MeetingAlertPlanner::identifier(early, 1).contains(u".-1.1."_s));
    QCOMPARE(MeetingAlertPlanner::alertTitle(u"Daily"_s, 1), u"Daily começa em 1 min"_s);
    // Alert titles are cut to 40 characters: the 45-character input keeps 39 of them plus the
    // ellipsis, and the lead sentence follows.
    QCOMPARE(
        MeetingAlertPlanner::alertTitle(QString(45, u'x'), 10), QString(39, u'x') + u"… começa em 10 min"_s);
}

void tst_MeetingAlertPlanner::plannedAlerts_data()
{
    QTest::addColumn<qint64>("startIn");
    QTest::addColumn<qint64>("lead");
    QTest::addColumn<qint64>("fireIn"); // -1: no alert
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("leadPart");
    // Fire time is start minus lead, and a fire time already past gives no alert.
    QTest::newRow("in 3 min, lead 5") << qint64(180) << qint64(5) << qint64(-1) << QString() << QString();
    // 301 s with lead 5 would fire one second from now and is still dropped, while 360 s fires 60
    // s from now and is kept.
    QTest::newRow("in 5 min and a second, lead 5")
        << qint64(301) << qint64(5) << qint64(-1) << QString() << QString();
    QTest::newRow("in 6 min, lead 5")
        << qint64(360) << qint64(5) << qint64(60) << u"Daily a começa em 5 min"_s << u"5"_s;
    // The horizon applies to the start: exactly 48 h away is kept, one second more is not.
    QTest::newRow("exactly 48 h") << qint64(172800) << qint64(10) << qint64(172200)
                                  << u"Daily a começa em 10 min"_s << u"10"_s;
    QTest::newRow("48 h and a second")
        << qint64(172801) << qint64(10) << qint64(-1) << QString() << QString();
    // Lead 7 is not an allowed value and falls back to 5 minutes, so a start 3600 s away fires
    // 3300 s from now.
    QTest::newRow("lead 7 works as 5")
        << qint64(3600) << qint64(7) << qint64(3300) << u"Daily a começa em 5 min"_s << u"5"_s;
}

void tst_MeetingAlertPlanner::plannedAlerts()
{
    QFETCH(qint64, startIn);
    QFETCH(qint64, lead);
    QFETCH(qint64, fireIn);
    QFETCH(QString, title);
    QFETCH(QString, leadPart);
    const QList<PlannedAlert> plan
        = MeetingAlertPlanner::plan({sample(u"a"_s, startIn)}, kNow, lead, 40, 172800);
    // A negative fireIn marks rows whose plan must be empty.
    if (fireIn < 0) {
        QCOMPARE(plan, QList<PlannedAlert>());
        return;
    }
    QCOMPARE(plan.size(), 1);
    QCOMPARE(plan[0].fireDate, kNow.addSecs(fireIn));
    QCOMPARE(plan[0].title, title);
    // The body is the provider's display name, and url is the link exactly as the sample holds it.
    QCOMPARE(plan[0].body, u"Zoom"_s);
    QCOMPARE(plan[0].url, u"https://zoom.us/j/a"_s);
    // Section 4 of the dot-separated identifier, counting from 0, is the effective lead, so the
    // lead-7 row shows 5.
    QCOMPARE(plan[0].identifier.section(u'.', 4, 4), leadPart);
}

void tst_MeetingAlertPlanner::capAndDuplicates()
{
    QList<MeetingSample> samples;
    // m00 to m69 start 60 s apart in reverse order: m69 is first at +3600 s and m00 is last.
    for (int i = 0; i < 70; ++i)
        samples.append(sample(u"m%1"_s.arg(i, 2, 10, QChar(u'0')), 3600 + 60 * (69 - i)));
    // A negative cap plans nothing.
    QCOMPARE(MeetingAlertPlanner::plan(samples, kNow, 5, -1, 172800).size(), 0);
    const QList<PlannedAlert> capped = MeetingAlertPlanner::plan(samples, kNow, 5, 1000, 172800);
    // A cap of 1000 still gives 64, so the planner has its own ceiling below the requested cap.
    QCOMPARE(capped.size(), 64);
    QCOMPARE(capped.first().url, u"https://zoom.us/j/m69"_s); // earliest fire first
    // With cap 2, the two earliest fire times are kept, m69 then m68.
    QCOMPARE(MeetingAlertPlanner::plan(samples, kNow, 5, 2, 172800).last().url, u"https://zoom.us/j/m68"_s);

    // Two samples that give one identifier plan one alert; repeats of an event differ by start.
    const MeetingSample once = sample(u"r"_s, 3600);
    // This copy is moved one day later but keeps its id and title; the start is part of the
    // identifier, so it gets an alert of its own.
    MeetingSample nextWeek = once;
    nextWeek.start = once.start.addDays(1);
    nextWeek.end = once.end.addDays(1);
    // The repeated 'once' collapses into one alert, which leaves two in the plan.
    const QList<PlannedAlert> plan = MeetingAlertPlanner::plan({once, once, nextWeek}, kNow, 5, 40, 172800);
    QCOMPARE(plan.size(), 2);
    QVERIFY(plan[0].identifier != plan[1].identifier);
}

void tst_MeetingAlertPlanner::diffLeavesOtherNotificationsAlone()
{
    const QList<PlannedAlert> planned {{u"orvi.meeting.b"_s, kNow, u"B"_s, u"Zoom"_s, u"u"_s},
        {u"orvi.meeting.a"_s, kNow, u"A"_s, u"Zoom"_s, u"u"_s}};
    // Identifiers outside orvi.meeting, such as the pomodoro one, are never removed. Removals come
    // back sorted, c before z, whatever the input order. 'a' is both scheduled and planned, so it
    // is neither removed nor added again.
    const auto [removals, additions] = MeetingAlertPlanner::diff(
        {u"orvi.pomodoro.fim"_s, u"orvi.meeting.z"_s, u"orvi.meeting.a"_s, u"orvi.meeting.c"_s}, planned);
    QCOMPARE(removals, (QStringList {u"orvi.meeting.c"_s, u"orvi.meeting.z"_s}));
    QCOMPARE(additions, QList {planned[0]});
}

void tst_MeetingAlertPlanner::changedTitleReplacesItsAlert()
{
    const MeetingSample before = sample(u"a"_s, 3600);
    const MeetingSample after = changed(before, [](auto &s) { s.title = u"Daily (nova sala)"_s; });
    const QList<PlannedAlert> oldPlan = MeetingAlertPlanner::plan({before}, kNow, 5, 40, 172800);
    const QList<PlannedAlert> newPlan = MeetingAlertPlanner::plan({after}, kNow, 5, 40, 172800);
    // Only the title differs, yet the old identifiers are all removed and the new plan is added in
    // full. The title therefore feeds the identifier, and a rename replaces the scheduled alert
    // instead of leaving the stale text.
    const auto [removals, additions] = MeetingAlertPlanner::diff(identifiersOf(oldPlan), newPlan);
    QCOMPARE(removals, identifiersOf(oldPlan));
    QCOMPARE(additions, newPlan);
    QCOMPARE(newPlan[0].title, u"Daily (nova sala) começa em 5 min"_s);
}

// Runs without creating any application object.
QTEST_APPLESS_MAIN(tst_MeetingAlertPlanner)
#include "tst_MeetingAlertPlanner.moc"
