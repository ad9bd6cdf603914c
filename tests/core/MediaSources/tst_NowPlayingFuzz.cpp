/*
 * Feeds thousands of random and corrupted inputs through the now-playing parsers and checks what
 * they produce against shared bounds. feedLines builds adapter lines with randomValue and
 * randomPayloadLine, sometimes corrupts them with mutated or swaps them for raw random bytes. It
 * passes each line to SystemNowPlayingFeed, NowPlayingAdapterDecoder,
 * SystemNowPlayingFeed::parseGet and SystemNowPlayingReport. scriptReplies joins randomField
 * strings into player replies for MusicScriptParser. checkTrack holds the limits that any produced
 * track must meet.
 */
#include "core/MediaSources/NowPlayingAdapterDecoder.hpp"
#include "core/MediaSources/SystemNowPlayingFeed.hpp"
#include "core/MediaSources/SystemNowPlayingMapper.hpp"
#include "core/MediaSources/SystemNowPlayingReport.hpp"
#include "core/NowPlaying/MusicScriptParser.hpp"
#include "core/NowPlaying/OutsideNumbers.hpp"
#include "core/NowPlaying/SeekMath.hpp"
#include "core/NowPlaying/SeekScript.hpp"

#include <QRandomGenerator>
#include <QTest>
#include <cmath>

using namespace orvi;
using namespace Qt::StringLiterals;

// Random and mutated adapter lines and player replies: every one must end in a defined result
// whose numbers are finite and inside the sane range. Fixed seeds and counts keep runs identical.
class tst_NowPlayingFuzz : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void feedLines();
    void scriptReplies();

private:
    QByteArray randomValue(int depth);
    QByteArray randomPayloadLine();
    QByteArray mutated(QByteArray line);
    QString randomField();
    void checkTrack(const NowPlayingTrack &track, const QByteArray &input);

    // One generator serves both test slots, and QTest runs them in declaration order.
    // scriptReplies therefore continues the sequence left by feedLines, so adding a draw in one
    // test changes the other's inputs.
    QRandomGenerator m_random {20250615};
    // A fixed instant makes dates derived from inputs repeatable. checkTrack projects positions
    // 3650 days past it.
    const QDateTime m_now = QDateTime::fromSecsSinceEpoch(1'750'000'000, Qt::UTC);
};

// Builds one JSON value text. The pools hold edge cases: overflow, a subnormal 1e-320, negative
// zero, large epoch-like numbers, empty and NaN-looking strings, an escaped NUL, non-ASCII text,
// and an impossible date.
QByteArray tst_NowPlayingFuzz::randomValue(int depth)
{
    static const QList<QByteArray> numbers {"0", "-1", "1e300", "-1e300", "99999999999999999999999", "1e-320",
        "215000000", "0.5", "1700000000", "1700000000000000", "-0", "1e308"};
    static const QList<QByteArray> texts {"\"\"", "\"NaN\"", "\"Infinity\"", "\"Song\"",
        "\"org.videolan.vlc\"", "\"2025-06-15T14:06:40Z\"", "\"UE5H\"", "\"\\u0000\"", "\"ção\"",
        "\"2025-99-99T99:99:99+99:99\""};
    // From depth 3 on, the bound of 4 allows only scalars. Arrays and objects can therefore nest
    // at most three levels, which keeps the recursion finite.
    switch (m_random.bounded(depth > 2 ? 4 : 6)) {
    case 0:
        return numbers.at(m_random.bounded(int(numbers.size())));
    case 1:
        return texts.at(m_random.bounded(int(texts.size())));
    case 2:
        return m_random.bounded(2) ? "true" : "false";
    case 3:
        return "null";
    case 4:
        return "[" + randomValue(depth + 1) + "," + randomValue(depth + 1) + "]";
    default:
        return "{\"k\":" + randomValue(depth + 1) + "}";
    }
}

// Picks up to 11 keys with replacement from the documented keys, microsecond variants and one
// unknown key, so duplicate keys can occur. Each key gets a random value, and the result is
// wrapped as {"payload":{...}} with an optional leading "diff":true.
QByteArray tst_NowPlayingFuzz::randomPayloadLine()
{
    static const QStringList keys = SystemNowPlayingFeed::documentedKeys
        + QStringList {u"durationMicros"_s, u"elapsedTimeMicros"_s, u"timestampEpochMicros"_s, u"other"_s};
    QByteArray payload = "{";
    const int count = m_random.bounded(12);
    for (int i = 0; i < count; ++i) {
        if (i)
            payload += ",";
        payload += "\"" + keys.at(m_random.bounded(int(keys.size()))).toUtf8() + "\":" + randomValue(0);
    }
    // Most lines carry the required keys so that states are built often.
    if (m_random.bounded(4) != 0)
        payload += QByteArray(count ? "," : "")
            + R"("bundleIdentifier":"org.videolan.vlc","title":"Song","playing":true)";
    payload += "}";
    // The trailing comma is part of the prefix because "payload" always follows it.
    const QByteArray diff = m_random.bounded(2) ? R"("diff":true,)" : "";
    return "{" + diff + "\"payload\":" + payload + "}";
}

// Applies 0 to 3 random edits: overwrite one byte, delete 1 to 8 bytes, insert a random value, or
// cut the line short. The loop stops once the line is empty, since no position is left to pick.
QByteArray tst_NowPlayingFuzz::mutated(QByteArray line)
{
    const int edits = m_random.bounded(4);
    for (int i = 0; i < edits && !line.isEmpty(); ++i) {
        const int at = m_random.bounded(int(line.size()));
        switch (m_random.bounded(4)) {
        case 0:
            line[at] = char(m_random.bounded(256));
            break;
        case 1:
            line.remove(at, 1 + m_random.bounded(8));
            break;
        case 2:
            line.insert(at, randomValue(0));
            break;
        default:
            line.truncate(at);
            break;
        }
    }
    return line;
}

// A produced track must have its duration and reference elapsed within [0,
// OutsideNumbers::maxSeconds], a finite non-negative rate and a valid reference date. Its position
// ten years later must still be finite and non-negative. Its identity and clock text must be
// non-empty, and the seek number written for the clamped position must contain a '.'.
void tst_NowPlayingFuzz::checkTrack(const NowPlayingTrack &track, const QByteArray &input)
{
    const auto in = [&] { return qPrintable(QString::fromUtf8(input.left(200))); };
    if (track.duration) {
        QVERIFY2(*track.duration >= 0 && *track.duration <= OutsideNumbers::maxSeconds, in());
    }
    QVERIFY2(track.elapsedAtReference >= 0 && track.elapsedAtReference <= OutsideNumbers::maxSeconds, in());
    QVERIFY2(std::isfinite(track.playbackRate) && track.playbackRate >= 0, in());
    QVERIFY2(track.referenceDate.isValid(), in());
    const double position = track.elapsed(m_now.addDays(3650));
    QVERIFY2(std::isfinite(position) && position >= 0, in());
    QVERIFY2(!track.identity().isEmpty(), in());
    QVERIFY2(!PlaybackClock::text(position).isEmpty(), in());
    QVERIFY2(SeekScript::number(SeekMath::clampForSeek(position, track.duration)).contains(u'.'), in());
}

// Over 4000 lines, state events must carry a title and bundle ID, artwork that is absent or
// non-empty, a positive duration when present, and a source ID with the "system:" prefix. Invalid
// events must give one of the two known reasons. The same line also goes to the decoder, to the
// GET parser and to the report capture, whose text must stay within 700 characters.
void tst_NowPlayingFuzz::feedLines()
{
    SystemNowPlayingFeed feed;
    NowPlayingAdapterDecoder decoder;
    int states = 0;
    int invalid = 0;
    for (int i = 0; i < 4000; ++i) {
        QByteArray line;
        // Case 0 mutates a payload line, case 1 makes 0 to 63 random bytes, and cases 2 and 3 keep
        // a plain payload line, so half of the lines are well-formed.
        switch (m_random.bounded(4)) {
        case 0:
            line = mutated(randomPayloadLine());
            break;
        case 1: {
            line.resize(m_random.bounded(64));
            for (char &c : line)
                c = char(m_random.bounded(256));
            break;
        }
        default:
            line = randomPayloadLine();
            break;
        }
        // The feed keeps counters across lines, and the checks after the loop compare them with
        // the totals counted here.
        const SystemNowPlayingEvent event = feed.ingest(line, m_now);
        switch (event.kind) {
        case SystemNowPlayingEvent::Kind::state: {
            ++states;
            QVERIFY(event.state);
            QVERIFY(!event.state->title.isEmpty() && !event.state->bundleID.isEmpty());
            QVERIFY(!event.state->artworkData || !event.state->artworkData->isEmpty());
            QVERIFY(!event.state->duration || *event.state->duration > 0);
            checkTrack(event.state->track(), line);
            const MediaSource source = SystemNowPlayingMapper::source(*event.state, 0);
            QVERIFY(source.id.startsWith(u"system:"_s));
            break;
        }
        case SystemNowPlayingEvent::Kind::invalid:
            ++invalid;
            QVERIFY(event.reason == SystemNowPlayingFeed::notJSONReason
                || event.reason == SystemNowPlayingFeed::noPayloadReason);
            break;
        case SystemNowPlayingEvent::Kind::cleared:
            break;
        }
        if (const auto snapshot = decoder.apply(line, m_now); snapshot && snapshot->track)
            checkTrack(*snapshot->track, line);
        // Re-encodes the "payload" member on its own to exercise the GET path with the same data
        // as the stream line.
        if (const auto payload = JSONValue::decode(line); payload && (*payload)[u"payload"_s]) {
            const QByteArray get = (*payload)[u"payload"_s]->encode();
            const SystemNowPlayingEvent fetched = SystemNowPlayingFeed::parseGet(get, m_now);
            if (fetched.state)
                checkTrack(fetched.state->track(), get);
        }
        QVERIFY(SystemNowPlayingReport::captured(QString::fromUtf8(line)).size() <= 700);
    }
    QCOMPARE(feed.lineCount(), 4000);
    QCOMPARE(feed.invalidLineCount(), invalid);
    // The generator must reach both ends, or the run proves little.
    QVERIFY(states > 500);
    QVERIFY(invalid > 500);
}

// One time in five returns 0 to 11 random UTF-16 units from 0x20 up to below 0x3000, since the
// upper bound is exclusive. Otherwise it takes a pool entry: padded and mixed-case states, comma
// decimals, overflow, non-numbers and control characters.
QString tst_NowPlayingFuzz::randomField()
{
    static const QStringList pool {u""_s, u"playing"_s, u" PAUSED "_s, u"stopped"_s, u"Song"_s, u"1e300"_s,
        u"-1"_s, u"NaN"_s, u"inf"_s, u"99999999999999999999999"_s, u"12,5"_s, u"215000"_s, u"missing value"_s,
        u"0"_s, u"-0,0001"_s, u"1e-320"_s, u"\n"_s, u"\u001F"_s};
    if (m_random.bounded(5) == 0) {
        QString random;
        const int length = m_random.bounded(12);
        for (int i = 0; i < length; ++i)
            random.append(QChar(char16_t(m_random.bounded(0x20, 0x3000))));
        return random;
    }
    return pool.at(m_random.bounded(int(pool.size())));
}

// Each reply has 0 to 10 fields joined by the parser's separator, and the unit flag picks
// milliseconds or seconds at random. Any track parsed must have a title, a positive duration when
// present, and pass checkTrack. At least 500 of the 4000 replies must produce one.
void tst_NowPlayingFuzz::scriptReplies()
{
    int tracks = 0;
    for (int i = 0; i < 4000; ++i) {
        const int count = m_random.bounded(11);
        QStringList fields;
        for (int f = 0; f < count; ++f)
            fields.append(randomField());
        // Half the time the first two fields are forced to a state and title the parser accepts,
        // so enough replies become tracks.
        if (count > 1 && m_random.bounded(2))
            fields[0] = u"playing"_s;
        if (count > 2 && m_random.bounded(2))
            fields[1] = u"Song"_s;
        const QString reply = fields.join(MusicScriptParser::separator);
        const bool milliseconds = m_random.bounded(2);
        const NowPlayingSnapshot snapshot
            = MusicScriptParser::parse(reply, u"com.spotify.client"_s, milliseconds, m_now);
        if (snapshot.track) {
            ++tracks;
            QVERIFY(!snapshot.track->title.isEmpty());
            QVERIFY(!snapshot.track->duration || *snapshot.track->duration > 0);
            checkTrack(*snapshot.track, reply.toUtf8());
        }
    }
    QVERIFY(tracks > 500);
}

QTEST_GUILESS_MAIN(tst_NowPlayingFuzz)
#include "tst_NowPlayingFuzz.moc"
