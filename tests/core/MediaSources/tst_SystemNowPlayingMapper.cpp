/*
 * Checks how adapter data becomes user-facing sources and tracks. It covers app display names from
 * bundle identifiers, the MediaSource built from a state and a failure count, and the fixed
 * control policy and source-ID helpers. It also covers NowPlayingAdapterDecoder, which, like the
 * feed, merges diff lines into a kept JSON state but returns a snapshot or a DecodeError. The
 * decoder is looser than the feed: a title alone is enough for a track.
 */
#include "core/MediaSources/NowPlayingAdapterDecoder.hpp"
#include "core/MediaSources/SystemNowPlayingAppNames.hpp"
#include "core/MediaSources/SystemNowPlayingMapper.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {
// Fixed clock handed to the decoder; it becomes the reference date wherever no timestamp is read.
const QDateTime now = QDateTime::fromSecsSinceEpoch(1'750'000'000, Qt::UTC);
using Cap = MediaCapability;
using Decoded = std::expected<NowPlayingSnapshot, NowPlayingAdapterDecoder::DecodeError>;
using Error = NowPlayingAdapterDecoder::DecodeError;

// Builds a state whose own identifier differs from any parent, so each row shows which of the two
// the mapper picks.
SystemNowPlayingState state(bool playing, std::optional<QString> parent)
{
    return SystemNowPlayingState {.bundleID = u"com.apple.WebKit.GPU"_s,
        .parentBundleID = std::move(parent),
        .title = u"Vídeo"_s,
        .artist = u"Canal"_s,
        .isPlaying = playing,
        .referenceDate = now};
}
} // namespace

class tst_SystemNowPlayingMapper : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void displayName_data();
    void displayName();
    void source_data();
    void source();
    void controlPolicy();
    void decoder();
    void decoderGet();
};

void tst_SystemNowPlayingMapper::displayName_data()
{
    QTest::addColumn<QString>("bundleID");
    QTest::addColumn<QString>("name");
    // Known identifiers map through a case-sensitive table; others fall back to the last non-empty
    // dot segment.
    QTest::newRow("Música") << u"com.apple.Music"_s << u"Música"_s;
    QTest::newRow("Arc") << u"company.thebrowser.Browser"_s << u"Arc"_s;
    QTest::newRow("Chrome Canary") << u"com.google.Chrome.canary"_s << u"Chrome Canary"_s;
    QTest::newRow("IINA") << u"com.colliderli.iina"_s << u"IINA"_s;
    QTest::newRow("case-sensitive") << u"com.apple.music"_s << u"music"_s;
    QTest::newRow("outside the table") << u"org.gnome.Rhythmbox3"_s << u"Rhythmbox3"_s;
    QTest::newRow("no dots") << u"mpv"_s << u"mpv"_s;
    // A trailing dot is skipped, so the last non-empty segment is used.
    QTest::newRow("ending in a dot") << u"org.example.player."_s << u"player"_s;
    // With no non-empty segment the input is returned unchanged, and empty input gives empty
    // output.
    QTest::newRow("only dots") << u"..."_s << u"..."_s;
    QTest::newRow("empty") << QString() << QString();
}

void tst_SystemNowPlayingMapper::displayName()
{
    QFETCH(QString, bundleID);
    QFETCH(QString, name);
    QCOMPARE(SystemNowPlayingAppNames::displayName(bundleID), name);
}

void tst_SystemNowPlayingMapper::source_data()
{
    QTest::addColumn<SystemNowPlayingState>("state");
    QTest::addColumn<int>("failures");
    QTest::addColumn<MediaSource>("source");
    // The source ID is system: plus the parent identifier when it is non-empty, otherwise the own
    // identifier, and the name is that identifier's display name plus (Now Playing).
    QTest::newRow("parent Safari") << state(true, u"com.apple.Safari"_s) << 0
                                   << MediaSource {u"system:com.apple.Safari"_s,
                                          MediaSourceKind::systemNowPlaying, u"Vídeo"_s, u"Canal"_s,
                                          u"Safari (Now Playing)"_s, MediaPlaybackState::playing,
                                          {Cap::play, Cap::pause}, u"com.apple.Safari"_s,
                                          u"com.apple.Safari"_s, std::nullopt};
    // One failure removes play and pause; the resolved identifier fills the eighth field, and the
    // raw parent, here empty, the ninth.
    QTest::newRow("empty parent falls back, paused, one failure")
        << state(false, QString()) << 1
        << MediaSource {u"system:com.apple.WebKit.GPU"_s, MediaSourceKind::systemNowPlaying, u"Vídeo"_s,
               u"Canal"_s, u"GPU (Now Playing)"_s, MediaPlaybackState::paused, {}, u"com.apple.WebKit.GPU"_s,
               QString(), std::nullopt};
    // A negative failure count keeps both capabilities, as zero does.
    QTest::newRow("no parent") << state(true, std::nullopt) << -2
                               << MediaSource {u"system:com.apple.WebKit.GPU"_s,
                                      MediaSourceKind::systemNowPlaying, u"Vídeo"_s, u"Canal"_s,
                                      u"GPU (Now Playing)"_s, MediaPlaybackState::playing,
                                      {Cap::play, Cap::pause}, u"com.apple.WebKit.GPU"_s, std::nullopt,
                                      std::nullopt};
}

void tst_SystemNowPlayingMapper::source()
{
    QFETCH(SystemNowPlayingState, state);
    QFETCH(int, failures);
    QFETCH(MediaSource, source);
    QCOMPARE(SystemNowPlayingMapper::source(state, failures), source);
}

void tst_SystemNowPlayingMapper::controlPolicy()
{
    using namespace SystemNowPlayingControlPolicy;
    // sendCommandID maps true to 1 and false to 0; for 0, capabilities and note give play and
    // pause with the routing note, and for 1 nothing with the unavailable note.
    QCOMPARE(sendCommandID(true), 1);
    QCOMPARE(sendCommandID(false), 0);
    QCOMPARE(capabilities(0), (QSet {Cap::play, Cap::pause}));
    QCOMPARE(capabilities(1), QSet<Cap>());
    QCOMPARE(note(0),
        u"Play e pausa vão para o player que tocou por último; as abas de um navegador não são controladas uma a uma."_s);
    QCOMPARE(note(1), u"O controle não está disponível para esta fonte."_s);
    // sourceID prefixes system:, and isSystemID accepts that prefix and rejects others.
    QCOMPARE(SystemNowPlayingMapper::sourceID(u"org.videolan.vlc"_s), u"system:org.videolan.vlc"_s);
    QVERIFY(SystemNowPlayingMapper::isSystemID(u"system:x"_s));
    QVERIFY(!SystemNowPlayingMapper::isSystemID(u"safari:1:1:x"_s));
    QCOMPARE(MusicSeekCopy::unavailable, u"Avançar indisponível neste player"_s);
}

void tst_SystemNowPlayingMapper::decoder()
{
    // The first line keeps an empty artworkData as a present empty byte array and clamps duration
    // 1e300 to 10,000,000 s, as the feed does.
    NowPlayingAdapterDecoder decoder;
    // A title alone is enough: no bundle id, not playing.
    QCOMPARE(decoder.apply(R"({"payload": {"title": "Song", "artworkData": "", "duration": 1e300}})"_ba, now),
        Decoded(NowPlayingSnapshot::of(NowPlayingTrack {.title = u"Song"_s,
            .duration = 10'000'000.0,
            .referenceDate = now,
            .playbackRate = 1,
            .artworkData = QByteArray()})));
    // Snapshot used to show that rejected lines leave the merged JSON unchanged; an array is a
    // shape error and plain text a JSON error.
    const JSONObject before = decoder.state();
    QCOMPARE(decoder.apply("[1]"_ba, now), Decoded(std::unexpected(Error::unexpectedShape)));
    QCOMPARE(decoder.apply("nope"_ba, now), Decoded(std::unexpected(Error::invalidJSON)));
    QCOMPARE(decoder.state(), before);
    // The diff keeps the earlier title, deletes artwork and duration through null, and takes
    // sourceBundleID from bundleIdentifier and trackID from uniqueIdentifier.
    QCOMPARE(
        decoder.apply(
            R"({"diff": true, "payload": {"playing": true, "bundleIdentifier": "a.b", "uniqueIdentifier": "7",
                    "artworkData": null, "duration": null}})"_ba,
            now),
        Decoded(NowPlayingSnapshot::of(NowPlayingTrack {.title = u"Song"_s,
            .isPlaying = true,
            .referenceDate = now,
            .playbackRate = 1,
            .sourceBundleID = u"a.b"_s,
            .trackID = u"7"_s})));
    // A full replacement without a title gives nothing, because a non-diff line does not keep the
    // earlier title.
    QCOMPARE(
        decoder.apply(R"({"payload": {"playing": true}})"_ba, now), Decoded(NowPlayingSnapshot::nothing()));
}

void tst_SystemNowPlayingMapper::decoderGet()
{
    // decodeGet reads bare JSON: null means nothing, a non-object value is an unexpected shape,
    // and empty text is invalid JSON.
    QCOMPARE(NowPlayingAdapterDecoder::decodeGet("null"_ba, now), Decoded(NowPlayingSnapshot::nothing()));
    QCOMPARE(NowPlayingAdapterDecoder::decodeGet("\"x\""_ba, now),
        Decoded(std::unexpected(Error::unexpectedShape)));
    QCOMPARE(NowPlayingAdapterDecoder::decodeGet(""_ba, now), Decoded(std::unexpected(Error::invalidJSON)));
    // A get object with a title and no bundle identifier still decodes to a track.
    QCOMPARE(
        NowPlayingAdapterDecoder::decodeGet(R"({"title": "S", "playing": false, "elapsedTime": -1})"_ba, now),
        Decoded(NowPlayingSnapshot::of(
            NowPlayingTrack {.title = u"S"_s, .referenceDate = now, .playbackRate = 1})));
}

QTEST_GUILESS_MAIN(tst_SystemNowPlayingMapper)
#include "tst_SystemNowPlayingMapper.moc"
