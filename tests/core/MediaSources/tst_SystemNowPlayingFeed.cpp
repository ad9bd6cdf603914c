/*
 * Checks how the system now-playing feed turns adapter JSON into events. The static
 * eventFromObject maps one payload object and a caller-supplied clock value to a cleared,
 * state-carrying or invalid event. ingest and ingestText parse whole lines and merge diff payloads
 * into a kept JSON state before mapping, while parseGet handles the one-shot get output. Every
 * call passes the fixed `now`, so reference dates that fall back to the clock compare exactly. The
 * data rows pin the rules for required keys, unit precedence, clamping, text bounds, artwork
 * decoding and cover-address filtering, and the stream tests also check the line counters and
 * reset.
 */
#include "core/MediaSources/SystemNowPlayingFeed.hpp"

#include <QJsonDocument>
#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {
// Fixed clock passed to every feed call; a payload without a usable timestamp gets this as its
// reference date, which is why base() uses it.
const QDateTime now = QDateTime::fromSecsSinceEpoch(1'750'000'000, Qt::UTC);
using Event = SystemNowPlayingEvent;

// Malformed text gives an empty object here, so this helper suits only well-formed literals.
JSONObject obj(const QByteArray &json)
{
    return QJsonDocument::fromJson(json).object();
}

// The required keys plus `extra`.
JSONObject payload(const QByteArray &extra = {})
{
    return obj(R"({"bundleIdentifier": "org.videolan.vlc", "title": "Song", "playing": true)"_ba
        + (extra.isEmpty() ? QByteArray() : ", "_ba + extra) + "}"_ba);
}

// Expected state for payload() with no extras: the reference date is the clock, the rate is 1, and
// the other members keep their defaults.
SystemNowPlayingState base()
{
    return SystemNowPlayingState {.bundleID = u"org.videolan.vlc"_s,
        .title = u"Song"_s,
        .isPlaying = true,
        .referenceDate = now,
        .playbackRate = 1};
}

QDateTime utc(qint64 msecs)
{
    return QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC);
}
} // namespace

class tst_SystemNowPlayingFeed : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void eventFromObject_data();
    void eventFromObject();
    void derivedTrack();
    void streamOfDiffs();
    void mergedStateKeepsTextsBounded();
    void artworkFollowsDiffs();
    void invalidLines_data();
    void invalidLines();
    void referenceWithoutTimestampIsNow();
    void parseGet_data();
    void parseGet();
    void documentedKeys();
};

void tst_SystemNowPlayingFeed::eventFromObject_data()
{
    QTest::addColumn<JSONObject>("payload");
    QTest::addColumn<Event>("event");
    // An empty object, or any payload without bundleIdentifier, a non-empty title or a boolean
    // playing, gives a cleared event, not an invalid one.
    QTest::newRow("empty") << JSONObject() << Event::cleared();
    QTest::newRow("required only") << payload() << Event::of(base());
    QTest::newRow("no bundle id") << obj(R"({"title": "Song", "playing": true})") << Event::cleared();
    QTest::newRow("empty title") << obj(R"({"bundleIdentifier": "a", "title": "", "playing": true})")
                                 << Event::cleared();
    // playing must be a JSON boolean; the number 1 is not read as true.
    QTest::newRow("playing as number")
        << obj(R"({"bundleIdentifier": "a", "title": "S", "playing": 1})") << Event::cleared();
    SystemNowPlayingState full = base();
    full.parentBundleID = u"com.apple.Safari"_s;
    full.artist = u"Band"_s;
    full.album = u"Álbum"_s;
    full.duration = 215;
    full.elapsedAtReference = 12.5;
    full.referenceDate = utc(1'700'000'000'250);
    full.playbackRate = 2;
    full.artworkData = "PNG"_ba;
    full.artworkMimeType = u"image/png"_s;
    full.uniqueID = u"42"_s;
    // Micros keys are divided down: 215000000 gives 215 s, 12500000 gives 12.5 s, and
    // 1700000000250000 gives 1700000000250 ms for the reference date; artworkData is base64 and
    // decodes to the bytes set above.
    QTest::newRow("every key") << payload(
        R"("parentApplicationBundleIdentifier": "com.apple.Safari", "artist": "Band", "album": "Álbum",
            "durationMicros": 215000000, "elapsedTimeMicros": 12500000, "timestampEpochMicros": 1700000000250000,
            "playbackRate": 2, "artworkData": "UE5H", "artworkMimeType": "image/png", "uniqueIdentifier": "42")")
                               << Event::of(full);
    SystemNowPlayingState seconds = base();
    seconds.duration = 215;
    seconds.elapsedAtReference = 3;
    seconds.referenceDate = utc(1'700'000'000'000);
    // Second-based keys: timestamp 1700000000 s becomes 1700000000000 ms.
    QTest::newRow("second keys") << payload(R"("duration": 215, "elapsedTime": 3, "timestamp": 1700000000)")
                                 << Event::of(seconds);
    // A zero duration counts as no duration.
    QTest::newRow("duration 0") << payload(R"("duration": 0)") << Event::of(base());
    // When both keys are present the micros key is used even though -5 leaves no duration, so
    // duration 200 is ignored.
    QTest::newRow("micros decide even when negative")
        << payload(R"("durationMicros": -5, "duration": 200)") << Event::of(base());
    // A timestamp in seconds must exceed 1e9 to be read; at exactly 1e9 the reference falls back
    // to the clock.
    QTest::newRow("timestamp exactly 1e9 ignored")
        << payload(R"("timestamp": 1000000000)") << Event::of(base());
    SystemNowPlayingState iso = base();
    iso.referenceDate = utc(1'750'000'000'000 - 3600'000);
    // This ISO instant is one hour before `now`, so the expected date is now minus 3,600,000 ms;
    // the fractional row below adds 500 ms.
    QTest::newRow("ISO Z") << payload(R"("timestamp": "2025-06-15T14:06:40Z")") << Event::of(iso);
    iso.referenceDate = utc(1'750'000'000'000 - 3600'000 + 500);
    QTest::newRow("ISO fraction") << payload(R"("timestamp": "2025-06-15T14:06:40.5Z")") << Event::of(iso);
    // The -03:00 offset is applied, so 11:06:40.5 at that offset equals the Z row above.
    QTest::newRow("ISO offset") << payload(R"("timestamp": "2025-06-15T11:06:40.5-03:00")") << Event::of(iso);
    // A time without a zone is not guessed; the clock is used instead.
    QTest::newRow("ISO without zone is now")
        << payload(R"("timestamp": "2025-06-15T14:06:40")") << Event::of(base());
    // Base64 that decodes to no bytes leaves the artwork absent.
    QTest::newRow("artwork decoding to nothing") << payload(R"("artworkData": "!!!")") << Event::of(base());
    SystemNowPlayingState skipped = base();
    skipped.artworkData = "PNG"_ba;
    // The newline and the asterisk are skipped before decoding, giving the same bytes as the clean
    // text.
    QTest::newRow("artwork skips foreign characters")
        << payload(R"("artworkData": "UE\n5H*")") << Event::of(skipped);
    SystemNowPlayingState cover = base();
    cover.artworkURL = u"https://i.scdn.co/image/ab67616d0000b273"_s;
    // Only https addresses with a host are kept as cover URLs; http, file, host-less https and
    // non-string values are dropped.
    QTest::newRow("https cover address")
        << payload(R"("artworkURL": "https://i.scdn.co/image/ab67616d0000b273")") << Event::of(cover);
    QTest::newRow("http cover address dropped")
        << payload(R"("artworkURL": "http://i.scdn.co/image/ab67616d0000b273")") << Event::of(base());
    QTest::newRow("file cover address dropped")
        << payload(R"("artworkURL": "file:///home/u/.cache/c.png")") << Event::of(base());
    QTest::newRow("cover address without host dropped")
        << payload(R"("artworkURL": "https:///x.png")") << Event::of(base());
    QTest::newRow("cover address not text") << payload(R"("artworkURL": 7)") << Event::of(base());
    SystemNowPlayingState empty = base();
    empty.parentBundleID = QString();
    empty.artist = QString();
    // An empty parent identifier is stored as present rather than dropped; derivedTrack shows
    // appBundleID then falls back to the own identifier.
    QTest::newRow("empty parent kept")
        << payload(R"("parentApplicationBundleIdentifier": "")") << Event::of(empty);
    // Members of the wrong JSON type count as absent and are not coerced: a numeric string is not
    // a duration.
    QTest::newRow("wrong types are absent") << payload(
        R"("artist": 5, "album": null, "duration": "200", "elapsedTime": true, "playbackRate": "2")")
                                            << Event::of(base());
    SystemNowPlayingState hostile = base();
    hostile.duration = 10'000'000;
    hostile.elapsedAtReference = 10'000'000;
    hostile.referenceDate = utc(253'402'300'799'000);
    hostile.playbackRate = 100;
    // Out-of-range numbers are clamped: duration and elapsed time to 10,000,000 s, playback rate
    // to 100, and the reference date to the largest value these tests expect.
    QTest::newRow("1e300 everywhere clamps")
        << payload(R"("duration": 1e300, "elapsedTime": 1e300, "timestamp": 1e300, "playbackRate": 1e300)")
        << Event::of(hostile);
    SystemNowPlayingState huge = base();
    huge.duration = 10'000'000;
    huge.referenceDate = utc(253'402'300'799'000);
    // A player's texts are kept to the adapter's 1,000 characters, counted in scalars.
    const auto titled = [](const QByteArray &title, const QByteArray &extra = {}) {
        // Splices the title in by raw concatenation, so title bytes must contain no quotes and
        // extra must start with a comma.
        return obj(R"({"bundleIdentifier": "org.videolan.vlc", "playing": true, "title": ")" + title + "\""
            + extra + "}");
    };
    const QByteArray a1200(1200, 'a');
    SystemNowPlayingState cut = base();
    cut.title = QString(1000, u'a');
    cut.artist = QString(1000, u'a');
    cut.album = QString(1000, u'a');
    cut.uniqueID = QString(1000, u'a');
    // 1200-character texts in title, artist, album and uniqueIdentifier each come back as their
    // first 1000 characters.
    QTest::newRow("long texts cut at 1000") << titled(a1200,
        R"(, "artist": ")" + a1200 + R"(", "album": ")" + a1200 + R"(", "uniqueIdentifier": ")" + a1200
            + "\"") << Event::of(cut);
    SystemNowPlayingState pairAtCut = base();
    pairAtCut.title = QString(999, u'a') + u"\U0001F3B5"_s;
    // 999 ASCII characters plus one emoji is 1000 scalars but 1001 UTF-16 units; the emoji is kept
    // whole and the trailing bbb is dropped.
    QTest::newRow("pair at the cut kept whole")
        << titled(QByteArray(999, 'a') + "\U0001F3B5bbb") << Event::of(pairAtCut);
    SystemNowPlayingState pairs = base();
    pairs.title = u"\U0001F3B5"_s.repeated(1000);
    // 1000 emoji are 2000 UTF-16 units but only 1000 scalars, so nothing is cut.
    QTest::newRow("1000 pairs kept") << titled("\U0001F3B5"_ba.repeated(1000)) << Event::of(pairs);
    // A cover address longer than the bound is dropped whole rather than truncated into a
    // different address.
    QTest::newRow("over-long cover address dropped")
        << titled("Song", R"(, "artworkURL": "https://i.scdn.co/image/)" + QByteArray(1000, 'a') + "\"")
        << Event::of(base());
    // Integer literals far beyond 64 bits clamp duration and reference date the same way 1e300
    // does.
    QTest::newRow("huge integers clamp")
        << payload(R"("durationMicros": 99999999999999999999999, "elapsedTimeMicros": -1,
                      "timestampEpochMicros": 99999999999999999999999)")
        << Event::of(huge);
    SystemNowPlayingState negative = base();
    negative.elapsedAtReference = 0;
    negative.playbackRate = 0;
    negative.referenceDate = utc(0);
    // Negative elapsed time and rate clamp to 0, and a negative micros timestamp clamps to the
    // epoch.
    QTest::newRow("negative numbers")
        << payload(R"("elapsedTime": -1, "playbackRate": -1, "timestampEpochMicros": -1)")
        << Event::of(negative);
    // The text NaN is a string, so it counts as absent and is not parsed as a number.
    QTest::newRow("NaN as text is no number")
        << payload(R"("duration": "NaN", "elapsedTime": "NaN")") << Event::of(base());
}

void tst_SystemNowPlayingFeed::eventFromObject()
{
    QFETCH(JSONObject, payload);
    QFETCH(Event, event);
    // The clock argument supplies the reference date whenever no timestamp is read.
    QCOMPARE(SystemNowPlayingFeed::eventFromObject(payload, now), event);
}

// appBundleID prefers a non-empty parent identifier, and track() copies the state into a
// NowPlayingTrack with that identifier as sourceBundleID and uniqueID as trackID.
void tst_SystemNowPlayingFeed::derivedTrack()
{
    SystemNowPlayingState state = base();
    state.parentBundleID = QString();
    QCOMPARE(state.appBundleID(), u"org.videolan.vlc"_s);
    state.parentBundleID = u"com.apple.Safari"_s;
    state.duration = 100;
    state.elapsedAtReference = 4;
    state.uniqueID = u"u"_s;
    state.artworkData = "x"_ba;
    state.artworkURL = u"https://i.scdn.co/image/c"_s;
    QCOMPARE(state.appBundleID(), u"com.apple.Safari"_s);
    QCOMPARE(state.track(),
        (NowPlayingTrack {.title = u"Song"_s,
            .duration = 100.0,
            .isPlaying = true,
            .elapsedAtReference = 4,
            .referenceDate = now,
            .playbackRate = 1,
            .sourceBundleID = u"com.apple.Safari"_s,
            .artworkData = "x"_ba,
            .trackID = u"u"_s,
            .artworkURL = u"https://i.scdn.co/image/c"_s}));
}

void tst_SystemNowPlayingFeed::streamOfDiffs()
{
    SystemNowPlayingFeed feed;
    // A first diff merges into the empty state.
    QCOMPARE(
        feed.ingest(R"({"diff": true, "payload": {"bundleIdentifier": "org.videolan.vlc", "title": "Song",
        "playing": true, "album": "Álbum", "artist": "Band"}})"_ba,
            now),
        Event::of([] {
            SystemNowPlayingState s = base();
            s.album = u"Álbum"_s;
            s.artist = u"Band"_s;
            return s;
        }()));
    // Only the playing flag changes.
    SystemNowPlayingState paused = base();
    paused.isPlaying = false;
    paused.album = u"Álbum"_s;
    paused.artist = u"Band"_s;
    // A diff overwrites only the keys it names, so album and artist survive the pause.
    QCOMPARE(feed.ingest(R"({"diff": true, "payload": {"playing": false}})"_ba, now), Event::of(paused));
    // A null member removes its key.
    paused.album.reset();
    // null deletes album from the merged JSON while elapsedTime 9 is merged in.
    QCOMPARE(feed.ingest(R"({"diff": true, "payload": {"album": null, "elapsedTime": 9}})"_ba, now),
        Event::of([&] {
            SystemNowPlayingState s = paused;
            s.elapsedAtReference = 9;
            return s;
        }()));
    // Invalid lines leave the state untouched.
    const JSONObject before = feed.state();
    QCOMPARE(feed.ingest("not json"_ba, now), Event::invalid(u"linha não é JSON"_s));
    QCOMPARE(feed.ingest(R"({"diff": true})"_ba, now), Event::invalid(u"JSON sem payload"_s));
    QCOMPARE(feed.state(), before);
    // "diff" other than true replaces, nulls left out.
    QCOMPARE(feed.ingest(R"({"diff": "yes", "payload": {"playing": false, "album": null}})"_ba, now),
        Event::cleared());
    // Only a literal true merges; "yes" replaced the whole state and dropped the null album, and
    // with the required keys gone the event was cleared.
    QCOMPARE(feed.state(), obj(R"({"playing": false})"));
    // ingestText takes already-decoded text and feeds the same counters and state as ingest.
    QCOMPARE(feed.ingestText(
                 QString::fromUtf8(R"({"payload": {"bundleIdentifier": "org.videolan.vlc", "title": "Song",
        "playing": true}})"_ba),
                 now),
        Event::of(base()));
    // Seven lines were fed, two of them rejected; lineCount includes the invalid ones.
    QCOMPARE(feed.lineCount(), 7);
    QCOMPARE(feed.invalidLineCount(), 2);
    // reset clears both counters and the merged state together.
    feed.reset();
    QCOMPARE(feed.lineCount(), 0);
    QCOMPARE(feed.invalidLineCount(), 0);
    QVERIFY(feed.state().isEmpty());
}

void tst_SystemNowPlayingFeed::mergedStateKeepsTextsBounded()
{
    SystemNowPlayingFeed feed;
    // A 1 MiB value, in known and unknown keys alike, must be cut to 1000 characters when stored.
    const QByteArray megabyte(1 << 20, 'x');
    const QByteArray cover = "UE5H"_ba.repeated(500);
    feed.ingest(R"({"payload": {"bundleIdentifier": "org.videolan.vlc", "playing": true, "title": ")"
            + megabyte + R"(", "other": ")" + megabyte + R"(", "artworkData": ")" + cover
            + R"(", "artworkURL": "https://)" + megabyte + R"("}})",
        now);
    QCOMPARE(feed.state().value(u"title"_s).toString(), QString(1000, u'x'));
    QCOMPARE(feed.state().value(u"other"_s).toString(), QString(1000, u'x'));
    // The 2000-character base64 cover is stored in full, so the 1000-character bound does not
    // apply to artworkData.
    QCOMPARE(feed.state().value(u"artworkData"_s).toString().size(), 2000);
    // An over-long cover address is removed from the stored JSON itself, not only from the event.
    QVERIFY(!feed.state().contains(u"artworkURL"_s));
    // Diff merges apply the same bound to stored texts.
    feed.ingest(R"({"diff": true, "payload": {"artist": ")" + megabyte + R"("}})", now);
    QCOMPARE(feed.state().value(u"artist"_s).toString(), QString(1000, u'x'));
}

void tst_SystemNowPlayingFeed::artworkFollowsDiffs()
{
    SystemNowPlayingFeed feed;
    // Dereferences the event's state, so every line fed through this helper must produce a
    // state-carrying event.
    const auto artwork = [&](const QByteArray &line) { return feed.ingest(line, now).state->artworkData; };
    QCOMPARE(
        artwork(
            R"({"payload": {"bundleIdentifier": "a", "title": "S", "playing": true, "artworkData": "UE5H"}})"_ba),
        "PNG"_ba);
    // A diff that does not name artworkData keeps the decoded artwork.
    QCOMPARE(artwork(R"({"diff": true, "payload": {"elapsedTime": 3}})"_ba), "PNG"_ba);
    QCOMPARE(artwork(R"({"diff": true, "payload": {"artworkData": "SlBH"}})"_ba), "JPG"_ba);
    // A broken line is rejected without touching the stored artwork.
    QCOMPARE(feed.ingest("{broken"_ba, now).kind, Event::Kind::invalid);
    QCOMPARE(artwork(R"({"diff": true, "payload": {"playing": false}})"_ba), "JPG"_ba);
    // A null artworkData in a diff removes the artwork.
    QCOMPARE(artwork(R"({"diff": true, "payload": {"artworkData": null}})"_ba), std::nullopt);
    QCOMPARE(
        artwork(
            R"({"payload": {"bundleIdentifier": "a", "title": "S", "playing": true, "artworkData": "UE5H"}})"_ba),
        "PNG"_ba);
    // A full replacement without artworkData clears the old artwork.
    QCOMPARE(
        artwork(R"({"payload": {"bundleIdentifier": "a", "title": "S", "playing": true}})"_ba), std::nullopt);
}

void tst_SystemNowPlayingFeed::invalidLines_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("reason");
    QTest::newRow("text") << "hello"_ba << u"linha não é JSON"_s;
    // The trailing carriage return is JSON whitespace, so the line parses and fails only because
    // payload is not an object.
    QTest::newRow("carriage return before the newline") << "{\"payload\": 1}\r"_ba << u"JSON sem payload"_s;
    QTest::newRow("array") << "[1]"_ba << u"JSON sem payload"_s;
    QTest::newRow("payload not object") << R"({"payload": [1]})"_ba << u"JSON sem payload"_s;
    QTest::newRow("payload null") << R"({"payload": null, "diff": true})"_ba << u"JSON sem payload"_s;
    QTest::newRow("cut line") << R"({"payload": {"title": "So)"_ba << u"linha não é JSON"_s;
    // 1e400 is beyond the double range, so the whole line is rejected as not JSON, unlike 1e300,
    // which clamps.
    QTest::newRow("number too large") << R"({"payload": {"duration": 1e400}})"_ba << u"linha não é JSON"_s;
}

void tst_SystemNowPlayingFeed::invalidLines()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, reason);
    SystemNowPlayingFeed feed;
    QCOMPARE(feed.ingest(line, now), Event::invalid(reason));
    // Each rejected line increments the invalid counter exactly once.
    QCOMPARE(feed.invalidLineCount(), 1);
}

void tst_SystemNowPlayingFeed::referenceWithoutTimestampIsNow()
{
    SystemNowPlayingFeed feed;
    const QByteArray line = R"({"payload": {"bundleIdentifier": "a", "title": "S", "playing": true}})"_ba;
    // With no timestamp the reference date follows the clock argument, so calls one second apart
    // give unequal events.
    QVERIFY(feed.ingest(line, now) != feed.ingest(line, now.addSecs(1)));
}

void tst_SystemNowPlayingFeed::parseGet_data()
{
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<Event>("event");
    // Empty or whitespace output is invalid, while a JSON null or an empty object means nothing is
    // playing and gives a cleared event.
    QTest::newRow("empty") << QByteArray() << Event::invalid(u"saída do get não é JSON"_s);
    QTest::newRow("white space") << " \n\t"_ba << Event::invalid(u"saída do get não é JSON"_s);
    QTest::newRow("null") << "null\n"_ba << Event::cleared();
    QTest::newRow("empty object") << "{}"_ba << Event::cleared();
    // An array is valid JSON of the wrong shape and gets its own reason.
    QTest::newRow("empty array") << "[]"_ba << Event::invalid(u"saída do get com formato inesperado"_s);
    QTest::newRow("object")
        << "\n {\"bundleIdentifier\": \"org.videolan.vlc\", \"title\": \"Song\", \"playing\": true}\n"_ba
        << Event::of(base());
    // get output is read as the bare payload; a wrapped payload has no required keys at the top
    // level, so it is cleared.
    QTest::newRow("payload wrapper is not read")
        << R"({"payload": {"bundleIdentifier": "a", "title": "S", "playing": true}})"_ba << Event::cleared();
    // A lone 0xff byte is not valid JSON text and is reported as such.
    QTest::newRow("invalid UTF-8 is replaced") << "\xff"_ba << Event::invalid(u"saída do get não é JSON"_s);
}

void tst_SystemNowPlayingFeed::parseGet()
{
    QFETCH(QByteArray, output);
    QFETCH(Event, event);
    QCOMPARE(SystemNowPlayingFeed::parseGet(output, now), event);
}

void tst_SystemNowPlayingFeed::documentedKeys()
{
    // Compared as an ordered list, so order matters; the micros keys and artworkURL are parsed but
    // are not listed here.
    QCOMPARE(SystemNowPlayingFeed::documentedKeys,
        (QStringList {u"bundleIdentifier"_s, u"parentApplicationBundleIdentifier"_s, u"playing"_s, u"title"_s,
            u"artist"_s, u"album"_s, u"duration"_s, u"elapsedTime"_s, u"timestamp"_s, u"artworkMimeType"_s,
            u"artworkData"_s, u"playbackRate"_s, u"uniqueIdentifier"_s}));
}

QTEST_GUILESS_MAIN(tst_SystemNowPlayingFeed)
#include "tst_SystemNowPlayingFeed.moc"
