/*
 * Checks the two texts built from a meeting title. MeetingTitleTruncator normalises whitespace and
 * shortens a title to a clamped character budget, and MenuBarMeetingText joins that short title
 * with the remaining time, as in 'Daily · 2 min'.
 */
#include "core/Agenda/MeetingTitleTruncator.hpp"
#include "core/Agenda/MenuBarMeetingText.hpp"

#include <QTest>
#include <QTimeZone>

using namespace orvi;
using namespace Qt::StringLiterals;

class tst_MeetingTexts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void truncate_data();
    void truncate();
    void menuBarText_data();
    void menuBarText();
};

void tst_MeetingTexts::truncate_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<qsizetype>("maxChars");
    QTest::addColumn<QString>("expected");
    // Each run of whitespace, including tabs and line breaks, becomes one space and the ends are
    // trimmed before counting. 17 characters plus the ellipsis fill the budget of 18.
    QTest::newRow("whitespace and line breaks become one space")
        << u"  Planejamento\tdo\ntrimestre  todo"_s << qsizetype(18) << u"Planejamento do t…"_s;
    QTest::newRow("short words joined") << u" Daily \r\n sync "_s << qsizetype(18) << u"Daily sync"_s;
    QTest::newRow("exactly the limit")
        << u"Revisão de código"_s + u"!"_s << qsizetype(18) << u"Revisão de código!"_s;
    // Whitespace only, including U+2028, is replaced by a placeholder, and the placeholder is not
    // cut although it is longer than 8.
    QTest::newRow("blank even with 8") << u" \t\n\u2028 "_s << qsizetype(8) << u"(sem título)"_s;
    // The budget is clamped to 8 through 40, so 3 gives 'Retrosp' (7 characters) plus the
    // ellipsis.
    QTest::newRow("3 counts as 8") << u"Retrospectiva"_s << qsizetype(3) << u"Retrosp…"_s;
    QTest::newRow("100 counts as 40") << QString(45, u'a') << qsizetype(100) << QString(39, u'a') + u"…"_s;
    // With 9, the first 8 characters end in a space, which is dropped before the ellipsis.
    QTest::newRow("no space before the ellipsis")
        << u"Reunião geral de equipe"_s << qsizetype(9) << u"Reunião…"_s;
    QTest::newRow("no-break and ideographic spaces separate")
        << u"Um\u00a0dois\u3000três"_s << qsizetype(18) << u"Um dois três"_s;
    // Characters are counted as visible clusters, and the joined emoji counts once. The first
    // seven are 'Ação', a space, the emoji and a space, and the final space is dropped.
    QTest::newRow("accents and emoji count as one character each")
        << u"Ação 👩‍💻 café e pão"_s << qsizetype(8) << u"Ação 👩‍💻…"_s;
}

void tst_MeetingTexts::truncate()
{
    QFETCH(QString, title);
    QFETCH(qsizetype, maxChars);
    QFETCH(QString, expected);
    QCOMPARE(MeetingTitleTruncator::truncate(title, maxChars), expected);
}

void tst_MeetingTexts::menuBarText_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<qint64>("secondsToStart");
    QTest::addColumn<qsizetype>("maxChars");
    QTest::addColumn<QString>("expected");
    // 90 s rounds up to 2 min, and a start already past shows agora. Hours use 'h' with two-digit
    // minutes, and the title budget of 10 leaves 'Planejame' plus the ellipsis.
    QTest::newRow("in 90 s") << u"Daily"_s << qint64(90) << qsizetype(18) << u"Daily · 2 min"_s;
    QTest::newRow("started") << u"Daily"_s << qint64(-120) << qsizetype(18) << u"Daily · agora"_s;
    QTest::newRow("hours") << u"Planejamento trimestral"_s << qint64(3900) << qsizetype(10)
                           << u"Planejame… · 1 h 05"_s;
}

void tst_MeetingTexts::menuBarText()
{
    QFETCH(QString, title);
    QFETCH(qint64, secondsToStart);
    QFETCH(qsizetype, maxChars);
    QFETCH(QString, expected);
    const QDateTime now(QDate(2026, 3, 2), QTime(9, 0), QTimeZone::utc());
    QCOMPARE(MenuBarMeetingText::make(title, now.addSecs(secondsToStart), now, maxChars), expected);
}

QTEST_APPLESS_MAIN(tst_MeetingTexts)
#include "tst_MeetingTexts.moc"
