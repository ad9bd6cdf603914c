/*
 * Tests how LRCLIBMatcher picks a lyrics record for a wanted track. best scores every candidate
 * against the query and keeps the highest score. It first uses a tight duration tolerance, then
 * runs a second pass that allows more drift but only accepts exactly matching names. score can be
 * called directly with a pre-normalized title and the artist keys, so its point values are checked
 * row by row. artistKeys, containsWords and hasText are the word-level helpers behind these
 * comparisons.
 */
#include "core/Lyrics/LRCLIBMatcher.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {

// Builds a candidate record. Synced lyrics default to one timed line, so a record has usable
// lyrics unless a row overrides them.
LRCLIBTrack record(qint64 id, QString title, QString artist, std::optional<double> duration,
    std::optional<QString> synced = u"[00:01.00]la"_s, std::optional<QString> plain = std::nullopt,
    std::optional<bool> instrumental = std::nullopt, std::optional<QString> album = std::nullopt)
{
    LRCLIBTrack t;
    t.id = id;
    t.trackName = std::move(title);
    t.artistName = std::move(artist);
    t.duration = duration;
    t.syncedLyrics = std::move(synced);
    t.plainLyrics = std::move(plain);
    t.instrumental = instrumental;
    t.albumName = std::move(album);
    return t;
}

} // namespace

class tst_LRCLIBMatcher : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void best_data();
    void best();
    void score_data();
    void score();
    void artistKeys();
    void containsWords();
};

void tst_LRCLIBMatcher::best_data()
{
    QTest::addColumn<QList<LRCLIBTrack>>("candidates");
    QTest::addColumn<TrackQuery>("query");
    QTest::addColumn<qint64>("chosen"); // 0: none

    const TrackQuery q {u"Song"_s, u"A"_s, std::nullopt, 200.0};
    // 3.0 s of drift passes the first pass. 3.5 s is accepted only in the second pass, which
    // requires exact names, so the "Extended" title fails. 10.5 s never matches.
    QTest::newRow("3.0 s off passes") << QList {record(1, u"Song"_s, u"A"_s, 203.0)} << q << qint64(1);
    QTest::newRow("3.5 s off, exact names: second pass")
        << QList {record(1, u"Song"_s, u"A"_s, 203.5)} << q << qint64(1);
    QTest::newRow("3.5 s off, loose title: none")
        << QList {record(1, u"Song Extended"_s, u"A"_s, 203.5)} << q << qint64(0);
    QTest::newRow("10.5 s off never") << QList {record(1, u"Song"_s, u"A"_s, 210.5)} << q << qint64(0);
    // Both records are 1 s off, so they score the same and the earlier one is kept.
    QTest::newRow("equal scores: the earlier")
        << QList {record(1, u"Song"_s, u"A"_s, 201.0), record(2, u"Song"_s, u"A"_s, 199.0)} << q << qint64(1);
    QTest::newRow("synced beats plain") << QList {record(1, u"Song"_s, u"A"_s, 200.0, std::nullopt, u"la"_s),
        record(2, u"Song"_s, u"A"_s, 200.0)}
                                        << q << qint64(2);
    // Whitespace-only synced and plain lyrics, with instrumental false, leave nothing usable,
    // while an instrumental flag alone is enough.
    QTest::newRow("blank lyrics never")
        << QList {record(1, u"Song"_s, u"A"_s, 200.0, u" \n"_s, u"\t"_s, false)} << q << qint64(0);
    QTest::newRow("instrumental alone qualifies")
        << QList {record(1, u"Song"_s, u"A"_s, 200.0, std::nullopt, std::nullopt, true)} << q << qint64(1);
    // The record's "- 2011 Remaster" suffix does not prevent a match, and neither does a "(feat.
    // B)" title or an "A & B" artist in the query.
    QTest::newRow("remaster on the record")
        << QList {record(1, u"Song - 2011 Remaster"_s, u"A"_s, 200.0)} << q << qint64(1);
    QTest::newRow("featured artist in the query")
        << QList {record(1, u"Song"_s, u"A"_s, 200.0)}
        << TrackQuery {u"Song (feat. B)"_s, u"A & B"_s, std::nullopt, 200.0} << qint64(1);
    QTest::newRow("another artist") << QList {record(1, u"Song"_s, u"C"_s, 200.0)} << q << qint64(0);
    QTest::newRow("accents folded") << QList {record(1, u"Aguas de Marco"_s, u"Elis Regina"_s, 212.0)}
                                    << TrackQuery {u"Águas de Março"_s, u"ELIS REGINA"_s, std::nullopt, 211.0}
                                    << qint64(1);
    // With no query duration, the record's 500 s is not compared, and the second pass does not
    // run.
    QTest::newRow("no duration: durations ignored, no second pass")
        << QList {record(1, u"Song"_s, u"A"_s, 500.0)}
        << TrackQuery {u"Song"_s, u"A"_s, std::nullopt, std::nullopt} << qint64(1);
    // Both records match otherwise; only the second has an album that folds to the query's
    // "album", so it wins.
    QTest::newRow("album match wins")
        << QList {record(1, u"Song"_s, u"A"_s, 200.0, u"[00:01]x"_s, std::nullopt, std::nullopt, u"Other"_s),
               record(2, u"Song"_s, u"A"_s, 200.0, u"[00:01]x"_s, std::nullopt, std::nullopt, u"Álbum"_s)}
        << TrackQuery {u"Song"_s, u"A"_s, u"album"_s, 200.0} << qint64(2);
    // Names are compared to their first 1,000 characters: what follows cannot change the match.
    QTest::newRow("record's names compared to 1,000 characters") << QList {record(1, u"Song Live"_s, u"A"_s,
                                                                               200.0),
        record(2, u"Song"_s + QString(996, u' ') + u" Live"_s, u"A"_s + QString(999, u' ') + u"B"_s, 200.0)}
                                                                 << q << qint64(2);
    // The query's " Remix" is cut off, so the names count as exact and the 3.5 s drift passes the
    // second pass.
    QTest::newRow("query's title compared to 1,000 characters")
        << QList {record(1, u"Song"_s, u"A"_s, 203.5)}
        << TrackQuery {u"Song"_s + QString(996, u' ') + u" Remix"_s, u"A"_s, std::nullopt, 200.0}
        << qint64(1);
    QTest::newRow("nothing") << QList<LRCLIBTrack> {} << q << qint64(0);
}

void tst_LRCLIBMatcher::best()
{
    QFETCH(QList<LRCLIBTrack>, candidates);
    QFETCH(TrackQuery, query);
    QFETCH(qint64, chosen);
    const auto picked = LRCLIBMatcher::best(candidates, query);
    QCOMPARE(picked ? picked->id : 0, chosen);
}

void tst_LRCLIBMatcher::score_data()
{
    QTest::addColumn<LRCLIBTrack>("candidate");
    QTest::addColumn<double>("tolerance");
    QTest::addColumn<bool>("exactOnly");
    QTest::addColumn<double>("score"); // -1: no match
    const auto withAlbum
        = record(1, u"Song"_s, u"A"_s, 200.0, u"[00:01]x"_s, std::nullopt, std::nullopt, u"Alb"_s);
    QTest::newRow("highest") << withAlbum << 3.0 << false << 68.0;
    QTest::newRow("1 s off") << record(1, u"Song"_s, u"A"_s, 201.0) << 3.0 << false << 64.0;
    QTest::newRow("loose title") << record(1, u"Song Live"_s, u"A"_s, 200.0) << 3.0 << false << 50.0;
    // A loose title still scores 50 normally, but with exactOnly set it is rejected.
    QTest::newRow("loose title, exact only")
        << record(1, u"Song Live"_s, u"A"_s, 200.0) << 3.0 << true << -1.0;
    QTest::newRow("loose artist") << record(1, u"Song"_s, u"A Band"_s, 200.0) << 3.0 << false << 50.0;
    QTest::newRow("plain only") << record(1, u"Song"_s, u"A"_s, 200.0, std::nullopt, u"la"_s) << 3.0 << false
                                << 52.0;
    QTest::newRow("instrumental") << record(1, u"Song"_s, u"A"_s, 200.0, std::nullopt, std::nullopt, true)
                                  << 3.0 << false << 49.0;
    // "!!" folds to nothing, so there is no title to compare and the record is rejected.
    QTest::newRow("no title") << record(1, u"!!"_s, u"A"_s, 200.0) << 3.0 << false << -1.0;
}

void tst_LRCLIBMatcher::score()
{
    QFETCH(LRCLIBTrack, candidate);
    QFETCH(double, tolerance);
    QFETCH(bool, exactOnly);
    QFETCH(double, score);
    const TrackQuery q {u"Song"_s, u"A"_s, u"alb"_s, 200.0};
    // score takes the title already normalized and the artist as a key list, as best would supply
    // them.
    const auto s = LRCLIBMatcher::score(candidate, u"song"_s, {u"a"_s}, q, tolerance, exactOnly);
    QCOMPARE(s.value_or(-1), score);
}

void tst_LRCLIBMatcher::artistKeys()
{
    // The full artist comes first, then its first part; accents fold ("Beyoncé" → "beyonce"), and
    // an artist made only of punctuation gives no keys.
    QCOMPARE(LRCLIBMatcher::artistKeys(u"A & B"_s), (QList<QString> {u"a b"_s, u"a"_s}));
    QCOMPARE(LRCLIBMatcher::artistKeys(u"Beyoncé"_s), (QList<QString> {u"beyonce"_s}));
    QCOMPARE(LRCLIBMatcher::artistKeys(u"--"_s), QList<QString> {});
    // The wanted A & B matches a record of A alone with the full artist part.
    const TrackQuery q {u"Song"_s, u"A & B"_s, std::nullopt, std::nullopt};
    // The record's "A" matches only the second key of "A & B", which scores 55.
    QCOMPARE(LRCLIBMatcher::score(record(1, u"Song"_s, u"A"_s, std::nullopt), u"song"_s,
                 LRCLIBMatcher::artistKeys(q.artist), q, 3, false),
        std::optional(55.0));
}

void tst_LRCLIBMatcher::containsWords()
{
    // Matching is by whole words, so "bc" is not found in "abc d", and an empty needle never
    // matches.
    QVERIFY(LRCLIBMatcher::containsWords(u"a b c"_s, u"b c"_s));
    QVERIFY(!LRCLIBMatcher::containsWords(u"abc d"_s, u"bc"_s));
    QVERIFY(!LRCLIBMatcher::containsWords(u"a"_s, u""_s));
    QVERIFY(LRCLIBMatcher::hasText(u" x "_s));
    // hasText counts U+00A0 as blank along with spaces, newlines and tabs; std::nullopt has no
    // text.
    QVERIFY(!LRCLIBMatcher::hasText(u" \n\t\u00a0"_s));
    QVERIFY(!LRCLIBMatcher::hasText(std::nullopt));
}

QTEST_GUILESS_MAIN(tst_LRCLIBMatcher)
#include "tst_LRCLIBMatcher.moc"
