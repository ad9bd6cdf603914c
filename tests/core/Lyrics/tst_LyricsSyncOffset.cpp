/*
 * Tests the user's lyrics timing offset, held in milliseconds, and the on/off preference for
 * automatic lyrics. LyricsSyncOffset snaps offsets to steps, clamps them to a range, applies them
 * to playback times, formats them and persists them. LyricsPreference stores the switch and picks
 * an action from the switch and the track state. MemoryUserDefaults stands in for settings
 * storage, so load and save can be checked against raw keys.
 */
#include "core/Lyrics/LyricsPreference.hpp"
#include "core/Lyrics/LyricsSyncOffset.hpp"
#include "core/Settings/MemoryUserDefaults.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

class tst_LyricsSyncOffset : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void snapped_data();
    void snapped();
    void adjustedIsClampedNotSnapped();
    void appliedTimeClampsTheOffset();
    void label_data();
    void label();
    void explanation();
    void storage();
    void preferenceStorage();
    void action();
};

void tst_LyricsSyncOffset::snapped_data()
{
    QTest::addColumn<qint64>("value");
    QTest::addColumn<int>("snapped");
    // snapped rounds to the nearest 500 ms with halves going away from zero, then clamps to
    // ±10000. For example, 740 gives 500 and 760 gives 1000.
    QTest::newRow("249") << qint64(249) << 0;
    QTest::newRow("250 away from zero") << qint64(250) << 500;
    QTest::newRow("-250") << qint64(-250) << -500;
    QTest::newRow("740") << qint64(740) << 500;
    QTest::newRow("760") << qint64(760) << 1000;
    QTest::newRow("1249") << qint64(1249) << 1000;
    QTest::newRow("12345 clamped") << qint64(12345) << 10000;
    QTest::newRow("-10001 clamped") << qint64(-10001) << -10000;
    // The most negative qint64 clamps to -10000 without overflowing.
    QTest::newRow("huge") << std::numeric_limits<qint64>::min() << -10000;
}

void tst_LyricsSyncOffset::snapped()
{
    QFETCH(qint64, value);
    QFETCH(int, snapped);
    QCOMPARE(LyricsSyncOffset::snapped(value), snapped);
}

void tst_LyricsSyncOffset::adjustedIsClampedNotSnapped()
{
    // adjusted adds a delta and clamps the sum but keeps values off the 500 ms grid, such as 600.
    QCOMPARE(LyricsSyncOffset::adjusted(9800, 500), 10000);
    QCOMPARE(LyricsSyncOffset::adjusted(100, 500), 600);
    QCOMPARE(LyricsSyncOffset::adjusted(-9900, -500), -10000);
}

void tst_LyricsSyncOffset::appliedTimeClampsTheOffset()
{
    // The offset is clamped to 10 s before being added, so 10 s with 20000 ms gives 20.0; a
    // negative offset moves the time earlier.
    QCOMPARE(LyricsSyncOffset::appliedTime(10, 20000), 20.0);
    QCOMPARE(LyricsSyncOffset::appliedTime(10, -1500), 8.5);
}

void tst_LyricsSyncOffset::label_data()
{
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QString>("label");
    // Zero has no sign, positives get "+", and negatives use the Unicode minus sign, all in
    // seconds with a comma decimal.
    QTest::newRow("zero") << qint64(0) << u"0,0 s"_s;
    QTest::newRow("half") << qint64(500) << u"+0,5 s"_s;
    QTest::newRow("1500") << qint64(1500) << u"+1,5 s"_s;
    QTest::newRow("minus sign") << qint64(-500) << u"\u22120,5 s"_s;
    QTest::newRow("-2000") << qint64(-2000) << u"\u22122,0 s"_s;
    QTest::newRow("clamped") << qint64(12000) << u"+10,0 s"_s;
    // 50 ms shows as 0,1 s, so the tenth is rounded up at the half.
    QTest::newRow("50 rounds up") << qint64(50) << u"+0,1 s"_s;
}

void tst_LyricsSyncOffset::label()
{
    QFETCH(qint64, value);
    QFETCH(QString, label);
    QCOMPARE(LyricsSyncOffset::label(value), label);
}

void tst_LyricsSyncOffset::explanation()
{
    QCOMPARE(LyricsSyncOffset::explanation(500), u"A letra aparece mais cedo."_s);
    QCOMPARE(LyricsSyncOffset::explanation(-500), u"A letra aparece mais tarde."_s);
    QCOMPARE(LyricsSyncOffset::explanation(0), u"Sem ajuste."_s);
}

void tst_LyricsSyncOffset::storage()
{
    MemoryUserDefaults defaults;
    // An empty store loads 0; stored values are clamped but not snapped on load.
    QCOMPARE(LyricsSyncOffset::load(defaults), 0);
    defaults.setInteger(u"orvi.music.lyricsOffsetMs"_s, 25000);
    QCOMPARE(LyricsSyncOffset::load(defaults), 10000);
    defaults.setInteger(u"orvi.music.lyricsOffsetMs"_s, 1234); // written elsewhere: keeps its remainder
    QCOMPARE(LyricsSyncOffset::load(defaults), 1234);
    // A non-integer value under the key loads as 0.
    defaults.setString(u"orvi.music.lyricsOffsetMs"_s, u"muito"_s);
    QCOMPARE(LyricsSyncOffset::load(defaults), 0);
    // save clamps before writing and stores the value as qint64.
    LyricsSyncOffset::save(-30000, defaults);
    QCOMPARE(defaults.value(u"orvi.music.lyricsOffsetMs"_s), QVariant(qint64(-10000)));
}

void tst_LyricsSyncOffset::preferenceStorage()
{
    MemoryUserDefaults defaults;
    // The preference defaults to on, and only a stored boolean false turns it off; a string
    // "false" or an integer 0 leaves it on.
    QVERIFY(LyricsPreference::load(defaults));
    defaults.setString(u"orvi.music.lyricsAuto.v2"_s, u"false"_s);
    QVERIFY(LyricsPreference::load(defaults)); // not a Bool: on
    defaults.setInteger(u"orvi.music.lyricsAuto.v2"_s, 0);
    QVERIFY(LyricsPreference::load(defaults));
    LyricsPreference::save(false, defaults);
    QCOMPARE(defaults.value(u"orvi.music.lyricsAuto.v2"_s), QVariant(false));
    QVERIFY(!LyricsPreference::load(defaults));
}

void tst_LyricsSyncOffset::action()
{
    using A = LyricsPreference::Action;
    // When the switch is off the result is always disabled; when it is on, the second argument
    // chooses between lookup and waitingForTrack.
    QCOMPARE(LyricsPreference::action(false, true), A::disabled);
    QCOMPARE(LyricsPreference::action(false, false), A::disabled);
    QCOMPARE(LyricsPreference::action(true, true), A::lookup);
    QCOMPARE(LyricsPreference::action(true, false), A::waitingForTrack);
}

QTEST_GUILESS_MAIN(tst_LyricsSyncOffset)
#include "tst_LyricsSyncOffset.moc"
