/*
 * Checks small text helpers for the status bar. RemainingTimeFormatter turns a number of seconds
 * into a short label or a sentence. StatusBarContent::compose picks the icon, menu-bar text and
 * tooltip from optional meeting, pomodoro and keep-awake parts. StableHash::fnv1a gives a
 * fixed-width hex hash.
 */
#include "core/Agenda/RemainingTimeFormatter.hpp"
#include "core/Agenda/StableHash.hpp"
#include "core/Agenda/StatusBarContent.hpp"

#include <QTest>
#include <limits>

using namespace orvi;
using namespace Qt::StringLiterals;

class tst_StatusBarTexts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void shortText_data();
    void shortText();
    void sentence_data();
    void sentence();
    void compose_data();
    void compose();
    void fnv1a_data();
    void fnv1a();
};

void tst_StatusBarTexts::shortText_data()
{
    // Zero, negative and NaN values show agora, and anything under a minute shows <1 min. Other
    // values are rounded up to whole minutes, so 61 s is 2 min, and 3541 s becomes 60 min, printed
    // as 1 h.
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0.0 << u"agora"_s;
    QTest::newRow("-5") << -5.0 << u"agora"_s;
    QTest::newRow("59.9") << 59.9 << u"<1 min"_s;
    QTest::newRow("60") << 60.0 << u"1 min"_s;
    QTest::newRow("61") << 61.0 << u"2 min"_s;
    QTest::newRow("3540") << 3540.0 << u"59 min"_s;
    QTest::newRow("3541") << 3541.0 << u"1 h"_s;
    QTest::newRow("3600") << 3600.0 << u"1 h"_s;
    // From one hour on, minutes follow as two digits and are left out when they are zero.
    QTest::newRow("3660") << 3660.0 << u"1 h 01"_s;
    QTest::newRow("5400") << 5400.0 << u"1 h 30"_s;
    QTest::newRow("7200") << 7200.0 << u"2 h"_s;
    QTest::newRow("90000") << 90000.0 << u"25 h"_s;
    // Large hour counts are printed without thousands separators.
    QTest::newRow("1234567 minutes, no grouping") << 1234567.0 * 60 << u"20576 h 07"_s;
    QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << u"agora"_s;
    QTest::newRow("-inf") << -std::numeric_limits<double>::infinity() << u"agora"_s;
    // Infinity is capped to a finite number of hours rather than failing.
    QTest::newRow("inf capped") << std::numeric_limits<double>::infinity() << u"277777777777 h 47"_s;
}

void tst_StatusBarTexts::shortText()
{
    QFETCH(double, seconds);
    QFETCH(QString, text);
    QCOMPARE(RemainingTimeFormatter::shortText(seconds), text);
}

void tst_StatusBarTexts::sentence_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0.0 << u"agora"_s;
    // A past time under a full minute still reads agora.
    QTest::newRow("-59") << -59.0 << u"agora"_s;
    QTest::newRow("-60") << -60.0 << u"começou há 1 min"_s;
    // Elapsed minutes are rounded down, so 599 s gives 9, and they are never turned into hours.
    QTest::newRow("-599") << -599.0 << u"começou há 9 min"_s;
    QTest::newRow("-4500") << -4500.0 << u"começou há 75 min"_s;
    // Future times are 'em' followed by the short text.
    QTest::newRow("30") << 30.0 << u"em <1 min"_s;
    QTest::newRow("300") << 300.0 << u"em 5 min"_s;
    QTest::newRow("3900") << 3900.0 << u"em 1 h 05"_s;
    QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << u"agora"_s;
}

void tst_StatusBarTexts::sentence()
{
    QFETCH(double, seconds);
    QFETCH(QString, text);
    QCOMPARE(RemainingTimeFormatter::sentence(seconds), text);
}

void tst_StatusBarTexts::compose_data()
{
    using T = std::optional<QString>;
    QTest::addColumn<T>("meeting");
    QTest::addColumn<T>("pomodoro");
    QTest::addColumn<bool>("caffeineOn");
    QTest::addColumn<T>("caffeine");
    QTest::addColumn<StatusBarContent>("content");
    QTest::newRow("nothing") << T() << T() << false << T()
                             << StatusBarContent {u"bolt.fill"_s, {}, u"Orvi"_s};
    // Empty meeting or pomodoro strings count as absent, and keep-awake text is ignored while
    // caffeineOn is false; the icon depends only on caffeineOn.
    QTest::newRow("empty texts are absent") << T(u""_s) << T(u""_s) << false << T(u"ignored"_s)
                                            << StatusBarContent {u"bolt.fill"_s, {}, u"Orvi"_s};
    // The menu-bar text puts the pomodoro before the meeting, separated by two spaces. With
    // caffeine on and no text of its own, the tooltip says Cafeína ligada.
    QTest::newRow("all three") << T(u"Daily · 5 min"_s) << T(u"12:30"_s) << true << T()
                               << StatusBarContent {u"cup.and.saucer.fill"_s, u"12:30  Daily · 5 min"_s,
                                      u"Orvi · Cafeína ligada · Pomodoro: 12:30 · Reunião: Daily · 5 min"_s};
    // Unlike the other parts, an empty keep-awake text is not treated as absent: it still adds a
    // separator, which gives 'Orvi · '.
    QTest::newRow("empty keep-awake text stays")
        << T() << T() << true << T(u""_s) << StatusBarContent {u"cup.and.saucer.fill"_s, {}, u"Orvi · "_s};
    QTest::newRow("keep-awake text") << T(u"1:1 · agora"_s) << T() << true << T(u"Cafeína: 25 min"_s)
                                     << StatusBarContent {u"cup.and.saucer.fill"_s, u"1:1 · agora"_s,
                                            u"Orvi · Cafeína: 25 min · Reunião: 1:1 · agora"_s};
}

void tst_StatusBarTexts::compose()
{
    QFETCH(std::optional<QString>, meeting);
    QFETCH(std::optional<QString>, pomodoro);
    QFETCH(bool, caffeineOn);
    QFETCH(std::optional<QString>, caffeine);
    QFETCH(StatusBarContent, content);
    QCOMPARE(StatusBarContent::compose(meeting, pomodoro, caffeineOn, caffeine), content);
}

void tst_StatusBarTexts::fnv1a_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("hash");
    // The result is eight lowercase hex digits, padded with leading zeros, and is computed over
    // the UTF-8 bytes, so ç contributes its two bytes.
    QTest::newRow("empty") << QString() << u"811c9dc5"_s;
    QTest::newRow("a") << u"a"_s << u"e40c292c"_s;
    QTest::newRow("foobar") << u"foobar"_s << u"bf9cf968"_s;
    QTest::newRow("leading zeros kept") << u"orvi-324"_s << u"00251aaf"_s;
    QTest::newRow("utf-8 bytes") << u"ç"_s << u"189ddf4f"_s;
}

void tst_StatusBarTexts::fnv1a()
{
    QFETCH(QString, text);
    QFETCH(QString, hash);
    QCOMPARE(StableHash::fnv1a(text), hash);
}

QTEST_GUILESS_MAIN(tst_StatusBarTexts)
#include "tst_StatusBarTexts.moc"
