/*
 * Checks MusicLyricLines::at, which picks the previous, current and next lyric lines for a track
 * at a given moment. The position is the track's elapsed time at the reference instant plus the
 * time since, counted only while playing. It is capped at the duration and shifted by an offset
 * held to ±10 s. Before the first timed line, or on a blank line, the current text is ♪, while the
 * neighbours show their raw text, which is empty for a blank line.
 */
#include "core/Music/MusicLyricLines.hpp"

#include <QTest>
#include <QTimeZone>

using namespace orvi;
using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(orvi::MusicLyricLines)

namespace {
const QDateTime reference = QDateTime(QDate(2026, 3, 1), QTime(20, 0), Qt::UTC);

// Four timed lines at 10, 20, 30 and 40 s; the one at 30 s has no text.
LyricsDocument song()
{
    return LRCParser::parse(u"[00:10.00]Primeira linha\n[00:20.00]Segunda linha\n[00:30.00]\n"
                            "[00:40.00]Última linha\n"_s);
}

// Elapsed time is pinned to the shared reference instant at rate 1, so while playing a row's
// secondsLater adds directly to it.
NowPlayingTrack track(double elapsed, bool playing, std::optional<double> duration = 240.0)
{
    return NowPlayingTrack {.title = u"Faixa"_s,
        .duration = duration,
        .isPlaying = playing,
        .elapsedAtReference = elapsed,
        .referenceDate = reference,
        .playbackRate = 1};
}
} // namespace

class tst_MusicLyricLines : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void lines_data();
    void lines();
    void unsyncedDocument();
};

void tst_MusicLyricLines::lines_data()
{
    QTest::addColumn<std::optional<NowPlayingTrack>>("current");
    QTest::addColumn<int>("secondsLater");
    QTest::addColumn<int>("offsetMs");
    QTest::addColumn<QString>("previous");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("next");
    const auto playing = [](double at) { return std::optional(track(at, true)); };
    // With no track the position is 0, so even 30 s later it shows ♪ with the first line next.
    QTest::newRow("no track is position 0")
        << std::optional<NowPlayingTrack>() << 30 << 0 << u""_s << u"♪"_s << u"Primeira linha"_s;
    QTest::newRow("before the first line") << playing(4) << 0 << 0 << u""_s << u"♪"_s << u"Primeira linha"_s;
    QTest::newRow("first line") << playing(10) << 0 << 0 << u""_s << u"Primeira linha"_s
                                << u"Segunda linha"_s;
    // 15 s plus 6 s gives 21 s: the second line is current, and next is the empty text of the 30 s
    // line.
    QTest::newRow("clock runs while playing")
        << playing(15) << 6 << 0 << u"Primeira linha"_s << u"Segunda linha"_s << u""_s;
    QTest::newRow("paused track stays")
        << std::optional(track(15, false)) << 60 << 0 << u""_s << u"Primeira linha"_s << u"Segunda linha"_s;
    QTest::newRow("blank line is a note")
        << playing(31) << 0 << 0 << u"Segunda linha"_s << u"♪"_s << u"Última linha"_s;
    QTest::newRow("last line has no next") << playing(45) << 0 << 0 << u""_s << u"Última linha"_s << u""_s;
    // Elapsed 50 s is held to the 35 s duration, which lands on the blank line.
    QTest::newRow("held at the duration") << std::optional(track(50, true, 35.0)) << 0 << 0
                                          << u"Segunda linha"_s << u"♪"_s << u"Última linha"_s;
    // 12 s plus 10 s is 22 s, inside the second line; an offset of 60 s gives the same result
    // because it is capped at 10 s.
    QTest::newRow("plus 10 s shows lines earlier")
        << playing(12) << 0 << 10000 << u"Primeira linha"_s << u"Segunda linha"_s << u""_s;
    QTest::newRow("offset beyond the limit acts as 10 s")
        << playing(12) << 0 << 60000 << u"Primeira linha"_s << u"Segunda linha"_s << u""_s;
    // 22 s minus 5 s is 17 s, and 21 s minus the capped 10 s is 11 s; both stay on the first line.
    QTest::newRow("minus 5 s shows lines later")
        << playing(22) << 0 << -5000 << u""_s << u"Primeira linha"_s << u"Segunda linha"_s;
    QTest::newRow("offset below the limit acts as minus 10 s")
        << playing(21) << 0 << -90000 << u""_s << u"Primeira linha"_s << u"Segunda linha"_s;
}

void tst_MusicLyricLines::lines()
{
    QFETCH(std::optional<NowPlayingTrack>, current);
    QFETCH(int, secondsLater);
    QFETCH(int, offsetMs);
    QFETCH(QString, previous);
    QFETCH(QString, line);
    QFETCH(QString, next);
    const MusicLyricLines lines
        = MusicLyricLines::at(song(), current, reference.addSecs(secondsLater), offsetMs);
    QCOMPARE(lines.previous, previous);
    QCOMPARE(lines.current, line);
    QCOMPARE(lines.next, next);
}

// Text without timestamps is treated as not yet reached, giving ♪ as current and the first line
// next. An empty document gives ♪ and two empty strings.
void tst_MusicLyricLines::unsyncedDocument()
{
    const std::optional<NowPlayingTrack> playing = track(30, true);
    QCOMPARE(MusicLyricLines::at(LRCParser::parse(u"Só texto\nsem tempo"_s), playing, reference, 0),
        (MusicLyricLines {u""_s, u"♪"_s, u"Só texto"_s}));
    QCOMPARE(MusicLyricLines::at(LyricsDocument {}, playing, reference, 0),
        (MusicLyricLines {u""_s, u"♪"_s, u""_s}));
}

QTEST_GUILESS_MAIN(tst_MusicLyricLines)
#include "tst_MusicLyricLines.moc"
