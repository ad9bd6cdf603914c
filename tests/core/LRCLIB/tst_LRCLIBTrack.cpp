/*
 * Checks the LRCLIB client's pure parts: decoding one track or a list of tracks from JSON,
 * encoding a track back, building the get and search URLs from a base URL and a TrackQuery, and
 * pulling a readable message out of an error body. Decoding returns either a track or an error,
 * and each failure here is expected to be of decoding kind.
 */
#include "core/LRCLIB/LRCLIBRequests.hpp"
#include "core/LRCLIB/LRCLIBTrack.hpp"

#include <QJsonDocument>
#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

class tst_LRCLIBTrack : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void decode_data();
    void decode();
    void decodeList();
    void encodesOnlyPresentMembers();
    void urls_data();
    void urls();
    void parseMessage_data();
    void parseMessage();
};

void tst_LRCLIBTrack::decode_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<LRCLIBTrack>("track");
    // onlyId sets just the required id, with every other member absent; full adds every member on
    // top of it.
    LRCLIBTrack onlyId;
    onlyId.id = 1;
    LRCLIBTrack full = onlyId;
    full.trackName = u"Água"_s;
    full.artistName = u"Elis"_s;
    full.albumName = u"Elis"_s;
    full.duration = 233.0;
    full.instrumental = false;
    full.hasWordSync = true;
    full.plainLyrics = u"la"_s;
    full.syncedLyrics = u"[00:01.00]la"_s;
    QTest::newRow("id only") << QByteArray(R"({"id":1})") << true << onlyId;
    // A null member counts as absent, and an unknown member such as "x" is ignored.
    QTest::newRow("null lyrics are absent")
        << QByteArray(R"({"id":1,"syncedLyrics":null,"x":[1]})") << true << onlyId;
    QTest::newRow("every member") << QByteArray(
        R"({"id":1,"trackName":"Água","artistName":"Elis","albumName":"Elis","duration":233,)"
        R"("instrumental":false,"hasWordSync":true,"plainLyrics":"la","syncedLyrics":"[00:01.00]la"})")
                                  << true << full;
    // The id is required and must be a whole number, and a member of the wrong type fails the
    // whole track instead of being dropped; the track column is not read in these rows.
    QTest::newRow("no id") << QByteArray(R"({"trackName":"x"})") << false << LRCLIBTrack {};
    QTest::newRow("null id") << QByteArray(R"({"id":null})") << false << LRCLIBTrack {};
    QTest::newRow("fractional id") << QByteArray(R"({"id":1.5})") << false << LRCLIBTrack {};
    QTest::newRow("duration as text")
        << QByteArray(R"({"id":1,"duration":"233"})") << false << LRCLIBTrack {};
    QTest::newRow("instrumental as number")
        << QByteArray(R"({"id":1,"instrumental":1})") << false << LRCLIBTrack {};
    QTest::newRow("not JSON") << QByteArray("<html>") << false << LRCLIBTrack {};
    QTest::newRow("an array") << QByteArray("[]") << false << LRCLIBTrack {};
}

void tst_LRCLIBTrack::decode()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, ok);
    QFETCH(LRCLIBTrack, track);
    const auto decoded = LRCLIBDecoding::decodeTrack(json);
    QCOMPARE(decoded.has_value(), ok);
    if (ok)
        QCOMPARE(*decoded, track);
    else
        QCOMPARE(decoded.error().kind, LRCLIBError::Kind::decoding);
}

void tst_LRCLIBTrack::decodeList()
{
    const auto two = LRCLIBDecoding::decodeTracks(R"([{"id":1},{"id":2,"trackName":"b"}])");
    QVERIFY(two.has_value());
    QCOMPARE(two->size(), 2);
    QCOMPARE(two->at(1).trackName, std::optional(u"b"_s));
    // One bad element fails the whole list, and a lone object where an array is expected fails
    // too.
    QVERIFY(!LRCLIBDecoding::decodeTracks(R"([{"id":1},{"id":"2"}])").has_value());
    QVERIFY(!LRCLIBDecoding::decodeTracks(R"({"id":1})").has_value());
}

void tst_LRCLIBTrack::encodesOnlyPresentMembers()
{
    LRCLIBTrack t;
    t.id = 7;
    t.trackName = u"x"_s;
    // Absent members are left out; QJsonObject keeps its keys sorted, so "id" comes before
    // "trackName".
    QCOMPARE(
        QJsonDocument(t.toJson()).toJson(QJsonDocument::Compact), QByteArray(R"({"id":7,"trackName":"x"})"));
}

void tst_LRCLIBTrack::urls_data()
{
    QTest::addColumn<int>("kind"); // 0 get, 1 search, 2 text search
    QTest::addColumn<QString>("base");
    QTest::addColumn<TrackQuery>("query");
    QTest::addColumn<QByteArray>("url");
    const QString base = u"https://lrclib.net"_s;
    // Every text is trimmed and the duration is rounded, a half going up: 295.5 becomes 296.
    QTest::newRow("get, everything") << 0 << base << TrackQuery {u" Hello "_s, u"Adele\t"_s, u" 25 "_s, 295.5}
                                     << QByteArray(
                                            "https://lrclib.net/api/get?track_name=Hello&artist_name=Adele&"
                                            "album_name=25&duration=296");
    // Reserved characters and the space are percent-encoded, the space as %20 rather than +, and
    // non-ASCII text as its UTF-8 bytes; an absent album and duration are left out.
    QTest::newRow("C++ & = # and a space")
        << 0 << base << TrackQuery {u"C++ & = #1"_s, u"Ñ"_s, std::nullopt, std::nullopt}
        << QByteArray("https://lrclib.net/api/get?track_name=C%2B%2B%20%26%20%3D%20%231&artist_name=%C3%91");
    // A blank album is left out after trimming, and so is a 0.4 s duration.
    QTest::newRow("blank album and 0.4 s")
        << 0 << base << TrackQuery {u"a"_s, u"b"_s, u"   "_s, 0.4}
        << QByteArray("https://lrclib.net/api/get?track_name=a&artist_name=b");
    // 3600.4 s is left out while 3600.0 s is kept, though both round to 3600, so the upper limit
    // is checked on the unrounded seconds.
    QTest::newRow("3600.4 s") << 0 << base << TrackQuery {u"a"_s, u"b"_s, std::nullopt, 3600.4}
                              << QByteArray("https://lrclib.net/api/get?track_name=a&artist_name=b");
    QTest::newRow("3600.0 s") << 0 << base << TrackQuery {u"a"_s, u"b"_s, std::nullopt, 3600.0}
                              << QByteArray(
                                     "https://lrclib.net/api/get?track_name=a&artist_name=b&duration=3600");
    QTest::newRow("212.5 s") << 0 << base << TrackQuery {u"a"_s, u"b"_s, std::nullopt, 212.5}
                             << QByteArray(
                                    "https://lrclib.net/api/get?track_name=a&artist_name=b&duration=213");
    // The base's path and query give way to the API path, while scheme, host and port are kept.
    QTest::newRow("base path and query dropped")
        << 0 << u"https://example.org:8443/v1/?token=x"_s
        << TrackQuery {u"a"_s, u"b"_s, std::nullopt, std::nullopt}
        << QByteArray("https://example.org:8443/api/get?track_name=a&artist_name=b");
    // Search sends only track and artist, even when album and duration are given.
    QTest::newRow("search") << 1 << base << TrackQuery {u"a b"_s, u"c"_s, u"alb"_s, 200.0}
                            << QByteArray("https://lrclib.net/api/search?track_name=a%20b&artist_name=c");
    // Text search joins track and artist with one space and trims only the whole, so " Song " and
    // " A" give "Song   A" with three spaces, and an empty artist gives just "Song"; the duration
    // is ignored.
    QTest::newRow("text search") << 2 << base << TrackQuery {u" Song "_s, u" A"_s, std::nullopt, std::nullopt}
                                 << QByteArray("https://lrclib.net/api/search?q=Song%20%20%20A");
    QTest::newRow("text search, empty artist")
        << 2 << base << TrackQuery {u"Song"_s, u""_s, std::nullopt, 1.0}
        << QByteArray("https://lrclib.net/api/search?q=Song");
}

void tst_LRCLIBTrack::urls()
{
    QFETCH(int, kind);
    QFETCH(QString, base);
    QFETCH(TrackQuery, query);
    QFETCH(QByteArray, url);
    const QUrl b(base);
    const QUrl made = kind == 0 ? LRCLIBRequests::makeGetURL(b, query)
        : kind == 1             ? LRCLIBRequests::makeSearchURL(b, query)
                                : LRCLIBRequests::makeSearchTextURL(b, query);
    // toEncoded yields the percent-encoded bytes, so the comparison checks the encoding itself.
    QCOMPARE(made.toEncoded(), url);
}

void tst_LRCLIBTrack::parseMessage_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<std::optional<QString>>("message");
    // A JSON message is returned as given, spaces included, while a plain-text body is trimmed.
    QTest::newRow("json message") << QByteArray(R"({"message":"  Track not found "})")
                                  << std::optional(u"  Track not found "_s);
    QTest::newRow("plain text trimmed")
        << QByteArray(" \nBad gateway\r\n") << std::optional(u"Bad gateway"_s);
    QTest::newRow("1000 bytes: the first 300")
        << (QByteArray(300, 'a') + QByteArray(700, 'b')) << std::optional(QString(300, u'a'));
    QTest::newRow("blank") << QByteArray(" \n ") << std::optional<QString>();
    QTest::newRow("empty") << QByteArray() << std::optional<QString>();
    // A long body is cut to its first 300 bytes; here 299 bytes plus one two-byte character make
    // 301, the cut splits the character, and no message is given at all.
    QTest::newRow("cut inside a character")
        << (QByteArray(299, 'a') + QByteArray("\xc3\xa9")) << std::optional<QString>();
    // A JSON body without a message member is returned as its text.
    QTest::newRow("json without message")
        << QByteArray(R"({"error":1})") << std::optional(u"{\"error\":1}"_s);
}

void tst_LRCLIBTrack::parseMessage()
{
    QFETCH(QByteArray, body);
    QFETCH(std::optional<QString>, message);
    QCOMPARE(LRCLIBRequests::parseMessage(body), message);
}

QTEST_GUILESS_MAIN(tst_LRCLIBTrack)
#include "tst_LRCLIBTrack.moc"
