/*
 * Tests the on-disk lyrics cache: how names are normalized into a key and a file name, how long
 * each kind of entry stays fresh, the JSON format, conversion from an LRCLIB record into an entry
 * and then into a LyricsResult, and which files are evicted when the cache goes over its limits.
 * The tests follow that order, from building an entry to encoding it, decoding it, reading it back
 * as a result, and finally trimming old files. All times come from a fixed UTC instant, so results
 * do not depend on the clock or the local zone.
 */
#include "core/Lyrics/LyricsDiskEntry.hpp"

#include <QTest>
#include <limits>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {
// A fixed UTC instant that serves as the saved time for entries and as the base of every age and
// file date below.
const QDateTime t0 = QDateTime::fromSecsSinceEpoch(1'700'000'000, Qt::UTC);
using Kind = LyricsDiskEntry::Kind;
} // namespace

class tst_LyricsDiskEntry : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void normalize_data();
    void normalize();
    void key_data();
    void key();
    void fileName();
    void freshness_data();
    void freshness();
    void encodes();
    void decode_data();
    void decode();
    void fromTrackAndBack();
    void evictions_data();
    void evictions();
    void label();
};

void tst_LyricsDiskEntry::normalize_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("normal");
    // Normalizing lowercases, folds accents, turns punctuation and symbols such as "/", "&" and
    // emoji into separators, collapses runs of them and trims, so "---" becomes empty.
    QTest::newRow("AC/DC") << u"  AC/DC!!"_s << u"ac dc"_s;
    QTest::newRow("Beyoncé") << u"Beyoncé"_s << u"beyonce"_s;
    QTest::newRow("hyphens") << u"---"_s << u""_s;
    QTest::newRow("Rock & Roll") << u"Rock & Roll"_s << u"rock roll"_s;
    QTest::newRow("Ação") << u"Ação"_s << u"acao"_s;
    QTest::newRow("emoji dropped") << u"Hey 👋🏽 Jude"_s << u"hey jude"_s;
}

void tst_LyricsDiskEntry::normalize()
{
    QFETCH(QString, text);
    QFETCH(QString, normal);
    QCOMPARE(LyricsCachePolicy::normalize(text), normal);
}

void tst_LyricsDiskEntry::key_data()
{
    QTest::addColumn<QString>("artist");
    QTest::addColumn<QString>("title");
    QTest::addColumn<std::optional<double>>("duration");
    QTest::addColumn<QString>("key");
    const QString artist = u"Maria Bethânia"_s;
    const QString title = u"Olhos nos Olhos (Ao Vivo)"_s;
    const QString stem = u"maria bethania|olhos nos olhos ao vivo|"_s;
    // The key is artist|title|duration. 245.5 rounds to 246, and 0.4 rounds to 0 but is kept,
    // while a duration of 0, a negative one or an infinite one is written as "-".
    QTest::newRow("245.5") << artist << title << std::optional(245.5) << (stem + u"246"_s);
    QTest::newRow("0.4") << artist << title << std::optional(0.4) << (stem + u"0"_s);
    QTest::newRow("0") << artist << title << std::optional(0.0) << (stem + u"-"_s);
    QTest::newRow("negative") << artist << title << std::optional(-3.0) << (stem + u"-"_s);
    QTest::newRow("infinite") << artist << title << std::optional(std::numeric_limits<double>::infinity())
                              << (stem + u"-"_s);
    QTest::newRow("absent") << artist << title << std::optional<double>() << (stem + u"-"_s);
    // Each name is cut to 1,000 characters before folding, so "X" and "Y" are dropped and the
    // trailing spaces are trimmed away.
    QTest::newRow("names folded to 1,000 characters")
        << u"Maria"_s + QString(995, u' ') + u"X"_s << u"Olhos"_s + QString(995, u' ') + u"Y"_s
        << std::optional(245.5) << u"maria|olhos|246"_s;
}

void tst_LyricsDiskEntry::key()
{
    QFETCH(QString, artist);
    QFETCH(QString, title);
    QFETCH(std::optional<double>, duration);
    QFETCH(QString, key);
    QCOMPARE(LyricsCachePolicy::key(artist, title, duration), key);
    // The album takes no part.
    QCOMPARE(LyricsCachePolicy::key(TrackQuery {title, artist, u"x"_s, duration}), key);
}

void tst_LyricsDiskEntry::fileName()
{
    // A name is 16 lowercase hex digits followed by ".json", padded with leading zeros as the
    // k9000 row shows.
    QCOMPARE(LyricsCachePolicy::fileName(u"abc"_s), u"e71fa2190541574b.json"_s);
    QCOMPARE(LyricsCachePolicy::fileName(u""_s), u"cbf29ce484222325.json"_s);
    QCOMPARE(LyricsCachePolicy::fileName(u"foobar"_s), u"85944171f73967e8.json"_s);
    QCOMPARE(LyricsCachePolicy::fileName(u"k9000"_s), u"00a93efcb6745273.json"_s); // leading zeros kept
}

void tst_LyricsDiskEntry::freshness_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<qint64>("ageSeconds");
    QTest::addColumn<bool>("fresh");
    const qint64 day = 86400;
    // Lyrics and instrumental entries stay fresh under 30 days and not-found entries under 12
    // hours. Reaching the limit exactly counts as stale.
    QTest::newRow("lyrics 29 days") << int(Kind::lyrics) << 29 * day << true;
    QTest::newRow("lyrics 30 days") << int(Kind::lyrics) << 30 * day << false;
    QTest::newRow("instrumental 29 days") << int(Kind::instrumental) << 29 * day << true;
    QTest::newRow("not found 11 h") << int(Kind::notFound) << qint64(11 * 3600) << true;
    QTest::newRow("not found 12 h") << int(Kind::notFound) << qint64(12 * 3600) << false;
    // A negative age, meaning a save time after the check time, is treated as stale.
    QTest::newRow("saved in the future") << int(Kind::lyrics) << qint64(-1) << false;
}

void tst_LyricsDiskEntry::freshness()
{
    QFETCH(int, kind);
    QFETCH(qint64, ageSeconds);
    QFETCH(bool, fresh);
    // The entry is saved at t0 and checked ageSeconds later.
    const auto entry = LyricsDiskEntry::make(Kind(kind), std::nullopt, std::nullopt, t0);
    QCOMPARE(LyricsCachePolicy::isFresh(entry, t0.addSecs(ageSeconds)), fresh);
}

void tst_LyricsDiskEntry::encodes()
{
    const auto instrumental = LyricsDiskEntry::make(
        Kind::instrumental, std::nullopt, std::nullopt, QDateTime::fromMSecsSinceEpoch(12500, Qt::UTC));
    // savedAt is written as seconds with a fraction, so 12500 ms becomes 12.5. Absent texts are
    // left out, and the key order is version, kind, the texts, then savedAt.
    QCOMPARE(instrumental.encoded(), QByteArray(R"({"version":1,"kind":"instrumental","savedAt":12.5})"));
    QCOMPARE(LyricsDiskEntry::decode(instrumental.encoded()), std::optional(instrumental));
    const auto lyrics
        = LyricsDiskEntry::make(Kind::lyrics, u"[00:01.00]\"Oi\"\n"_s, std::nullopt, t0.addMSecs(250));
    // Quotes and newlines in the lyric are JSON-escaped, and 250 ms after t0 is written as .25.
    QCOMPARE(lyrics.encoded(),
        QByteArray(R"({"version":1,"kind":"lyrics","synced":"[00:01.00]\"Oi\"\n","savedAt":1700000000.25})"));
    QCOMPARE(LyricsDiskEntry::decode(lyrics.encoded()), std::optional(lyrics));
}

void tst_LyricsDiskEntry::decode_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("ok");
    QTest::newRow("the example") << QByteArray(R"({"version":1,"kind":"instrumental","savedAt":12.5})")
                                 << true;
    // Null texts and unknown keys are accepted, and any numeric version decodes.
    QTest::newRow("null texts and a stranger")
        << QByteArray(R"({"version":1,"kind":"lyrics","savedAt":1,"synced":null,"plain":null,"x":2})")
        << true;
    QTest::newRow("other version still decodes")
        << QByteArray(R"({"version":2,"kind":"notFound","savedAt":1})") << true;
    // Decoding needs a known kind, a numeric savedAt, a version and string or null texts; input
    // that is not JSON, or that is not an object, is rejected.
    QTest::newRow("unknown kind") << QByteArray(R"({"version":1,"kind":"lyric","savedAt":1})") << false;
    QTest::newRow("no savedAt") << QByteArray(R"({"version":1,"kind":"notFound"})") << false;
    QTest::newRow("savedAt as text") << QByteArray(R"({"version":1,"kind":"notFound","savedAt":"1"})")
                                     << false;
    QTest::newRow("no version") << QByteArray(R"({"kind":"notFound","savedAt":1})") << false;
    QTest::newRow("synced not text") << QByteArray(R"({"version":1,"kind":"lyrics","savedAt":1,"synced":3})")
                                     << false;
    QTest::newRow("not JSON") << QByteArray("{\"version\":1,") << false;
    QTest::newRow("an array") << QByteArray("[1]") << false;
}

void tst_LyricsDiskEntry::decode()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, ok);
    QCOMPARE(LyricsDiskEntry::decode(json).has_value(), ok);
}

void tst_LyricsDiskEntry::fromTrackAndBack()
{
    LRCLIBTrack t;
    // The synced text has no time tags, so the entry keeps both texts but its result falls back to
    // the plain lyrics.
    t.syncedLyrics = u"no tags here"_s;
    t.plainLyrics = u"Oi\nTchau"_s;
    const auto plain = LyricsDiskEntry::from(t, t0);
    QCOMPARE(
        plain, LyricsDiskEntry::make(Kind::lyrics, u"no tags here"_s, u"Oi\nTchau"_s, t0)); // both texts kept
    QCOMPARE(plain.result(), LyricsResult::plain(u"Oi\nTchau"_s));

    // Blank plain lyrics plus the instrumental flag give an instrumental entry that stores no
    // texts.
    t.plainLyrics = u"  "_s;
    t.instrumental = true;
    const auto instrumental = LyricsDiskEntry::from(t, t0);
    QCOMPARE(instrumental, LyricsDiskEntry::make(Kind::instrumental, std::nullopt, std::nullopt, t0));
    QCOMPARE(instrumental.result(), LyricsResult::instrumental());

    QCOMPARE(LyricsDiskEntry::from(std::nullopt, t0).kind, Kind::notFound);
    // Untagged synced text with blank plain text leaves nothing to show, so the result is notFound
    // even though the kind is lyrics.
    const auto blank = LyricsDiskEntry::make(Kind::lyrics, u"no tags"_s, u" "_s, t0);
    QCOMPARE(blank.result(), LyricsResult::notFound());
    const auto synced = LyricsDiskEntry::make(Kind::lyrics, u"[00:02.00]Oi"_s, std::nullopt, t0);
    QCOMPARE(synced.result(), LyricsResult::synced(LRCParser::parse(u"[00:02.00]Oi"_s)));
}

void tst_LyricsDiskEntry::evictions_data()
{
    using F = LyricsCachePolicy::FileInfo;
    QTest::addColumn<QList<F>>("files");
    QTest::addColumn<qint64>("maxBytes");
    QTest::addColumn<int>("maxEntries");
    QTest::addColumn<QList<QString>>("names");
    const auto at = [](int s) { return t0.addSecs(s); };
    // The three files are listed out of date order to show that eviction goes by date and not by
    // position in the list.
    const QList<F> three {{u"c"_s, 10, at(3)}, {u"a"_s, 10, at(1)}, {u"b"_s, 10, at(2)}};
    QTest::newRow("within both") << three << qint64(30) << 3 << QList<QString> {};
    // Files are evicted oldest first until both limits hold. Two entries allowed drops only "a". A
    // 15-byte cap drops "a" (30 → 20) and then "b" (20 → 10).
    QTest::newRow("one too many") << three << qint64(100) << 2 << QList<QString> {u"a"_s};
    QTest::newRow("too many bytes") << three << qint64(15) << 10 << QList<QString> {u"a"_s, u"b"_s};
    // The sort keeps listing order when dates are equal, so "x" goes before "y".
    QTest::newRow("equal dates keep listing order") << QList<F> {{u"x"_s, 1, at(1)}, {u"y"_s, 1, at(1)},
        {u"z"_s, 1, at(2)}} << qint64(100) << 1 << QList<QString> {u"x"_s, u"y"_s};
    // An invalid date sorts before any real one, so "old" is evicted first.
    QTest::newRow("unknown date goes first") << QList<F> {{u"n"_s, 1, at(1)}, {u"old"_s, 1, QDateTime()}}
                                             << qint64(100) << 1 << QList<QString> {u"old"_s};
}

void tst_LyricsDiskEntry::evictions()
{
    QFETCH(QList<LyricsCachePolicy::FileInfo>, files);
    QFETCH(qint64, maxBytes);
    QFETCH(int, maxEntries);
    QFETCH(QList<QString>, names);
    QCOMPARE(LyricsCachePolicy::evictions(files, maxBytes, maxEntries), names);
}

void tst_LyricsDiskEntry::label()
{
    // A missing result and a notFound result get the same label.
    QCOMPARE(LyricsDiagnosticsLabel::kind(std::nullopt), u"sem letra"_s);
    QCOMPARE(LyricsDiagnosticsLabel::kind(LyricsResult::synced({})), u"letra sincronizada"_s);
    QCOMPARE(LyricsDiagnosticsLabel::kind(LyricsResult::plain(u"x"_s)), u"letra sem sincronia"_s);
    QCOMPARE(LyricsDiagnosticsLabel::kind(LyricsResult::instrumental()), u"instrumental"_s);
    QCOMPARE(LyricsDiagnosticsLabel::kind(LyricsResult::notFound()), u"sem letra"_s);
}

QTEST_GUILESS_MAIN(tst_LyricsDiskEntry)
#include "tst_LyricsDiskEntry.moc"
