/*
 * Checks how LRCParser turns LRC text into a LyricsDocument: timed lines sorted by time, a synced
 * flag, metadata tags and an offset, plus its helpers for one timestamp, one offset value and
 * inline word tags. Each table row feeds one comparison. The last slots ask a parsed document
 * which line is current at a playback time, which is where the offset is applied.
 */
#include "core/LRC/LRCParser.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

using Lines = QList<LyricLine>;
using Metadata = QHash<QString, QString>;

class tst_LRCParser : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void parse_data();
    void parse();
    void timestamp_data();
    void timestamp();
    void offsetValue_data();
    void offsetValue();
    void wordTags_data();
    void wordTags();
    void lineEndsAndBomParseAlike();
    void currentLineHonoursOffset();
    void currentLineBoundaries();
    void unsyncedDocumentHasNoCurrentLine();
    void minusZeroHashesLikeZero();
};

void tst_LRCParser::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Lines>("lines");
    QTest::addColumn<bool>("synced");
    QTest::addColumn<Metadata>("metadata");
    QTest::addColumn<int>("offset");

    QTest::newRow("two-digit fraction")
        << u"[00:12.00]Hello"_s << Lines {{12.0, u"Hello"_s}} << true << Metadata {} << 0;
    QTest::newRow("three-digit fraction")
        << u"[00:12.345]x"_s << Lines {{12.345, u"x"_s}} << true << Metadata {} << 0;
    QTest::newRow("no fraction") << u"[0:5]Hi"_s << Lines {{5.0, u"Hi"_s}} << true << Metadata {} << 0;
    // A third piece is read as a fraction of a second: 1 minute, 2 seconds and 50 hundredths give
    // 60 + 2 + 0.50 = 62.5.
    QTest::newRow("colon fraction") << u"[01:02:50]x"_s << Lines {{62.5, u"x"_s}} << true << Metadata {} << 0;
    QTest::newRow("minutes beyond an hour")
        << u"[120:00]x"_s << Lines {{7200.0, u"x"_s}} << true << Metadata {} << 0;
    QTest::newRow("several stamps on one line")
        << u"[00:10.00][00:20.00]Chorus"_s << Lines {{10.0, u"Chorus"_s}, {20.0, u"Chorus"_s}} << true
        << Metadata {} << 0;
    // Stamps are read only while they follow each other directly, so after the space the second
    // stamp is plain text.
    QTest::newRow("space ends the stamps")
        << u"[00:10.00] [00:20.00]A"_s << Lines {{10.0, u"[00:20.00]A"_s}} << true << Metadata {} << 0;
    QTest::newRow("unsorted stamps") << u"[00:20.00]B\n[00:10.00]A"_s
                                     << Lines {{10.0, u"A"_s}, {20.0, u"B"_s}} << true << Metadata {} << 0;
    // Lines of equal time keep their text order, so "one" stays ahead of "two".
    QTest::newRow("equal times keep text order")
        << u"[00:05.00]one\n[00:01.00]zero\n[00:05.00]two"_s
        << Lines {{1.0, u"zero"_s}, {5.0, u"one"_s}, {5.0, u"two"_s}} << true << Metadata {} << 0;
    QTest::newRow("pause line") << u"[00:05.00]"_s << Lines {{5.0, u""_s}} << true << Metadata {} << 0;
    // Keys are lowercased and values trimmed, so "[AR:x]" replaces the earlier "ar" value and "
    // Title " becomes "Title"; a value may itself hold a colon.
    QTest::newRow("metadata tags") << u"[ar:Someone]\n[ti: Title ]\n[AR:x]\n[length: 03:20]\n[00:01.00]a"_s
                                   << Lines {{1.0, u"a"_s}} << true
                                   << Metadata {{u"ar"_s, u"x"_s}, {u"ti"_s, u"Title"_s},
                                          {u"length"_s, u"03:20"_s}}
                                   << 0;
    // The offset goes to offsetMilliseconds, not into metadata, and leaves the parsed line times
    // unchanged.
    QTest::newRow("positive offset") << u"[offset:+500]\n[00:01.00]a"_s << Lines {{1.0, u"a"_s}} << true
                                     << Metadata {} << 500;
    QTest::newRow("negative offset") << u"[offset: -250 ]\n[00:01.00]a"_s << Lines {{1.0, u"a"_s}} << true
                                     << Metadata {} << -250;
    // A later valid offset replaces an earlier one, and an unreadable one such as "soon" is
    // skipped.
    QTest::newRow("later offset wins, bad one ignored")
        << u"[offset:100]\n[offset:200]\n[offset:soon]\n[00:01.00]a"_s << Lines {{1.0, u"a"_s}} << true
        << Metadata {} << 200;
    // Only the first tag of a header line is recorded; "[ti:T]" is neither stored nor kept as a
    // line, and with no lines the document is unsynced.
    QTest::newRow("only first header of a line")
        << u"[ar:A][ti:T]"_s << Lines {} << false << Metadata {{u"ar"_s, u"A"_s}} << 0;
    // The header is recorded but the stamp after it is not read, so the whole line stays as
    // untimed text.
    QTest::newRow("header before stamp is not timed")
        << u"[ar:X][00:01.00]Hello"_s << Lines {{0.0, u"[ar:X][00:01.00]Hello"_s}} << false
        << Metadata {{u"ar"_s, u"X"_s}} << 0;
    QTest::newRow("untimed lines dropped when synced")
        << u"intro\n[00:03.00]sung\nouter"_s << Lines {{3.0, u"sung"_s}} << true << Metadata {} << 0;
    QTest::newRow("empty lines skipped")
        << u"Hello\n\n  \t\nWorld"_s << Lines {{0.0, u"Hello"_s}, {0.0, u"World"_s}} << false << Metadata {}
        << 0;
    QTest::newRow("section label stays")
        << u"[Chorus]\nLa la"_s << Lines {{0.0, u"[Chorus]"_s}, {0.0, u"La la"_s}} << false << Metadata {}
        << 0;
    QTest::newRow("tag after stamp stays in text")
        << u"[00:02.00][Chorus]la"_s << Lines {{2.0, u"[Chorus]la"_s}} << true << Metadata {} << 0;
    // Each stamp breaks a rule: 60 seconds, a dot without digits on both sides or used twice,
    // non-digit or signed minutes, an unclosed bracket; "[a:05]e" is taken as a header with key
    // "a" and is still kept as text.
    QTest::newRow("garbage lines")
        << u"[01:60.00]a\n[1:.5]b\n[1:5.]c\n[1:5.5.5]d\n[a:05]e\n[-1:00]f\n[00:01.00"_s
        << Lines {{0.0, u"[01:60.00]a"_s}, {0.0, u"[1:.5]b"_s}, {0.0, u"[1:5.]c"_s}, {0.0, u"[1:5.5.5]d"_s},
               {0.0, u"[a:05]e"_s}, {0.0, u"[-1:00]f"_s}, {0.0, u"[00:01.00"_s}}
        << false << Metadata {{u"a"_s, u"05"_s}} << 0;
    QTest::newRow("word tags stripped") << u"[00:01.00]<00:01.00>Hello <00:01.50>world"_s
                                        << Lines {{1.0, u"Hello world"_s}} << true << Metadata {} << 0;
    QTest::newRow("empty text") << u""_s << Lines {} << false << Metadata {} << 0;
}

void tst_LRCParser::parse()
{
    QFETCH(QString, text);
    QFETCH(Lines, lines);
    QFETCH(bool, synced);
    QFETCH(Metadata, metadata);
    QFETCH(int, offset);
    const LyricsDocument doc = LRCParser::parse(text);
    QCOMPARE(doc.lines, lines);
    QCOMPARE(doc.isSynced, synced);
    QCOMPARE(doc.metadata, metadata);
    QCOMPARE(doc.offsetMilliseconds, offset);
}

void tst_LRCParser::timestamp_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<double>("seconds"); // negative: not a time
    QTest::newRow("mm:ss.xx") << u"01:02.50"_s << 62.5;
    QTest::newRow("m:s") << u"1:5"_s << 65.0;
    // As in parse's colon row, the third piece is a fraction whose scale follows its digits: "03"
    // adds 0.03 to 62, "345" adds 0.345.
    QTest::newRow("three pieces") << u"1:02:03"_s << 62.03;
    QTest::newRow("three-digit third piece") << u"01:02:345"_s << 62.345;
    // Pieces must be plain digits, so a sign, a space or an exponent fails, as do four pieces, 60
    // seconds, empty minutes and minutes too large to hold.
    QTest::newRow("leading plus") << u"+1:00"_s << -1.0;
    QTest::newRow("leading space") << u" 1:00"_s << -1.0;
    QTest::newRow("four pieces") << u"1:00:00:00"_s << -1.0;
    QTest::newRow("exponent") << u"1:5e1"_s << -1.0;
    QTest::newRow("sixty seconds") << u"1:60"_s << -1.0;
    QTest::newRow("empty minutes") << u":05"_s << -1.0;
    QTest::newRow("minutes overflow") << u"99999999999999999999:00"_s << -1.0;
}

void tst_LRCParser::timestamp()
{
    QFETCH(QString, body);
    QFETCH(double, seconds);
    const auto parsed = LRCParser::parseTimestamp(body);
    if (seconds < 0) {
        QVERIFY(!parsed);
    } else {
        QVERIFY(parsed);
        QCOMPARE(*parsed, seconds);
    }
}

void tst_LRCParser::offsetValue_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("milliseconds");
    // An offset is whole milliseconds with an optional sign and surrounding spaces; a fraction, a
    // word or nothing at all gives no value.
    QTest::newRow("plus") << u"+250"_s << true << 250;
    QTest::newRow("minus") << u"-500"_s << true << -500;
    QTest::newRow("spaces") << u"  1000 "_s << true << 1000;
    QTest::newRow("fraction") << u"1.5"_s << false << 0;
    QTest::newRow("word") << u"abc"_s << false << 0;
    QTest::newRow("empty") << u""_s << false << 0;
}

void tst_LRCParser::offsetValue()
{
    QFETCH(QString, value);
    QFETCH(bool, valid);
    QFETCH(int, milliseconds);
    const auto parsed = LRCParser::parseOffset(value);
    QCOMPARE(parsed.has_value(), valid);
    if (valid)
        QCOMPARE(*parsed, milliseconds);
}

void tst_LRCParser::wordTags_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stripped");
    QTest::newRow("no tags") << u"plain  text"_s << u"plain  text"_s;
    // Only closed tags whose body is a time are removed; "<3", "<b>" and an unclosed tag stay as
    // written.
    QTest::newRow("heart stays") << u"I <3 you <00:01.00>now"_s << u"I <3 you now"_s;
    QTest::newRow("format tag stays") << u"<b>bold</b>"_s << u"<b>bold</b>"_s;
    // The tag sits between one space and two, and two of the three remain; a lone space before a
    // tag, as in the heart row, stays.
    QTest::newRow("three spaces become two") << u"a <00:01.00>  b"_s << u"a  b"_s;
    QTest::newRow("unclosed") << u"a <00:01.00"_s << u"a <00:01.00"_s;
}

void tst_LRCParser::wordTags()
{
    QFETCH(QString, text);
    QFETCH(QString, stripped);
    QCOMPARE(LRCParser::stripWordTags(text), stripped);
}

void tst_LRCParser::lineEndsAndBomParseAlike()
{
    const LyricsDocument lf = LRCParser::parse(u"[ar:A]\n[00:01.00]one\n[00:02.00]two"_s);
    // A leading byte order mark and CRLF or lone CR line ends must give the same document as plain
    // LF.
    QCOMPARE(LRCParser::parse(u"\uFEFF[ar:A]\r\n[00:01.00]one\r\n[00:02.00]two"_s), lf);
    QCOMPARE(LRCParser::parse(u"[ar:A]\r[00:01.00]one\r[00:02.00]two"_s), lf);
    QCOMPARE(lf.lines.size(), 2);
}

void tst_LRCParser::currentLineHonoursOffset()
{
    const LyricsDocument doc = LRCParser::parse(u"[offset:500]\n[00:10.00]a\n[00:20.00]b"_s);
    QCOMPARE(doc.effectiveTime(doc.lines[0]), 9.5);
    QCOMPARE(doc.currentLineIndex(9.4), std::nullopt);
    QCOMPARE(doc.currentLineIndex(9.5), 0);
    QCOMPARE(doc.nextLineTime(9.5), 19.5);
    QCOMPARE(doc.currentLine(19.6)->text, u"b"_s);
}

void tst_LRCParser::currentLineBoundaries()
{
    const LyricsDocument doc = LRCParser::parse(u"[00:01.00]a\n[00:02.00]b\n[00:02.00]c\n[00:03.00]d"_s);
    QCOMPARE(doc.currentLineIndex(0.99), std::nullopt);
    // At 2.0 two lines share the time and the later one, "c" at index 2, is current; past the last
    // line it stays current, and after it there is no next time.
    QCOMPARE(doc.currentLineIndex(2.0), 2);
    QCOMPARE(doc.currentLineIndex(2.5), 2);
    QCOMPARE(doc.currentLineIndex(500.0), 3);
    QCOMPARE(doc.nextLineTime(1.0), 2.0);
    QCOMPARE(doc.nextLineTime(3.0), std::nullopt);
}

void tst_LRCParser::unsyncedDocumentHasNoCurrentLine()
{
    const LyricsDocument doc = LRCParser::parse(u"Hello\nWorld"_s);
    QVERIFY(!doc.isSynced);
    QCOMPARE(doc.currentLineIndex(10.0), std::nullopt);
    QCOMPARE(doc.currentLine(10.0), std::nullopt);
    QCOMPARE(doc.nextLineTime(-1.0), std::nullopt);
}

void tst_LRCParser::minusZeroHashesLikeZero()
{
    const LyricLine zero {0.0, u"a"_s};
    const LyricLine minusZero {-0.0, u"a"_s};
    // Since -0.0 equals 0.0 under ==, both must hash alike for QHash or QSet to find either line
    // by the other.
    QCOMPARE(zero, minusZero);
    QCOMPARE(qHash(zero, 7), qHash(minusZero, 7));
}

QTEST_GUILESS_MAIN(tst_LRCParser)
#include "tst_LRCParser.moc"
