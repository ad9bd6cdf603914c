/*
 * Checks the `MediaSource` value type and its helpers. These cover raw-string mappings for the
 * enums, predicates derived from state and capabilities, command resolution, the user-facing text
 * of control results, and turning a now-playing track plus bundle ID into a source. The helpers
 * build minimal sources and tracks so each row varies only what it tests. Results are compared
 * with `==`, so every field of `MediaSource` counts.
 */
#include "core/NowPlaying/MediaSource.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {
using Cap = MediaCapability;
using Cmd = MediaCommand;
using State = MediaPlaybackState;
using Caps = QSet<MediaCapability>;
using OptCmd = std::optional<MediaCommand>;

// The id is fixed to "x", so only the state and capability set vary between rows.
MediaSource source(State state, Caps caps)
{
    MediaSource s;
    s.id = u"x"_s;
    s.state = state;
    s.capabilities = std::move(caps);
    return s;
}

// Title and artist are fixed; only the playing flag and duration vary, since those drive the
// mapped state and capabilities.
NowPlayingTrack track(bool playing, std::optional<double> duration)
{
    return NowPlayingTrack {
        .title = u"Song"_s, .artist = u"Band"_s, .duration = duration, .isPlaying = playing};
}
} // namespace

class tst_MediaSource : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rawValues();
    void derived();
    void resolve_data();
    void resolve();
    void userMessage_data();
    void userMessage();
    void appSource_data();
    void appSource();
};

// `allCases` has a fixed order. `fromRaw` matches case-sensitively, so a capitalized kind name
// gives `nullopt`.
void tst_MediaSource::rawValues()
{
    QCOMPARE(MediaSourceKinds::allCases(),
        (QList {MediaSourceKind::spotify, MediaSourceKind::music, MediaSourceKind::safariTab,
            MediaSourceKind::generic, MediaSourceKind::systemNowPlaying}));
    QCOMPARE(MediaSourceKinds::rawValue(MediaSourceKind::systemNowPlaying), u"systemNowPlaying"_s);
    QCOMPARE(MediaSourceKinds::fromRaw(u"safariTab"_s), MediaSourceKind::safariTab);
    QCOMPARE(MediaSourceKinds::fromRaw(u"Spotify"_s), std::nullopt);
    QCOMPARE(MediaPlaybackStates::fromRaw(u"paused"_s), State::paused);
    QCOMPARE(MediaCapabilities::rawValue(Cap::seek), u"seek"_s);
}

// A source in unknown state with only pause can toggle, but a paused one with only next cannot.
// `isPlaying` holds only for the playing state.
void tst_MediaSource::derived()
{
    const MediaSource unknownPause = source(State::unknown, {Cap::pause});
    QVERIFY(unknownPause.canTogglePlayback());
    QVERIFY(!unknownPause.isPlaying());
    QVERIFY(!source(State::paused, {Cap::next}).canTogglePlayback());
    QVERIFY(source(State::playing, {}).isPlaying());
    // A browser tab is not an app player, while a system now-playing source is.
    MediaSource tab = source(State::playing, {});
    tab.kind = MediaSourceKind::safariTab;
    QVERIFY(!tab.isAppPlayer());
    tab.kind = MediaSourceKind::systemNowPlaying;
    QVERIFY(tab.isAppPlayer());

    // Capabilities form a set, so insertion order does not affect equality, while a different host
    // does.
    MediaSource a = source(State::paused, {});
    a.capabilities.insert(Cap::next);
    a.capabilities.insert(Cap::play);
    MediaSource b = source(State::paused, {});
    b.capabilities.insert(Cap::play);
    b.capabilities.insert(Cap::next);
    QCOMPARE(a, b);
    b.host = u"youtube.com"_s;
    QVERIFY(a != b);
}

// Plain play, pause and next pass through whenever the capability exists, whatever the state. A
// toggle becomes pause when playing and play when paused, and needs that capability. In unknown
// state it stays a toggle with all capabilities, but resolves to nothing with pause alone.
void tst_MediaSource::resolve_data()
{
    QTest::addColumn<Cmd>("command");
    QTest::addColumn<MediaSource>("source");
    QTest::addColumn<OptCmd>("resolved");
    const Caps all {Cap::play, Cap::pause, Cap::next};
    // Play is still sent to a source that already reports playing; state does not filter direct
    // commands.
    QTest::newRow("play") << Cmd::play << source(State::playing, all) << OptCmd(Cmd::play);
    QTest::newRow("play without capability") << Cmd::play << source(State::paused, {Cap::pause}) << OptCmd();
    QTest::newRow("pause") << Cmd::pause << source(State::paused, {Cap::pause}) << OptCmd(Cmd::pause);
    QTest::newRow("next") << Cmd::next << source(State::unknown, {Cap::next}) << OptCmd(Cmd::next);
    QTest::newRow("next without capability") << Cmd::next << source(State::playing, {Cap::play}) << OptCmd();
    QTest::newRow("toggle playing") << Cmd::togglePlayPause << source(State::playing, all)
                                    << OptCmd(Cmd::pause);
    QTest::newRow("toggle playing, only play")
        << Cmd::togglePlayPause << source(State::playing, {Cap::play}) << OptCmd();
    QTest::newRow("toggle paused") << Cmd::togglePlayPause << source(State::paused, all) << OptCmd(Cmd::play);
    QTest::newRow("toggle paused, only pause")
        << Cmd::togglePlayPause << source(State::paused, {Cap::pause}) << OptCmd();
    QTest::newRow("toggle unknown") << Cmd::togglePlayPause << source(State::unknown, all)
                                    << OptCmd(Cmd::togglePlayPause);
    QTest::newRow("toggle unknown, only pause")
        << Cmd::togglePlayPause << source(State::unknown, {Cap::pause}) << OptCmd();
}

void tst_MediaSource::resolve()
{
    QFETCH(Cmd, command);
    QFETCH(MediaSource, source);
    QFETCH(OptCmd, resolved);
    QCOMPARE(MediaCommandPlanner::resolve(command, source), resolved);
}

// `userMessage` receives the player name. A successful result yields no text. Each failure names
// the player, and a blocked result shows its reason after a colon.
void tst_MediaSource::userMessage_data()
{
    QTest::addColumn<MediaControlResult>("result");
    QTest::addColumn<std::optional<QString>>("text");
    QTest::newRow("ok") << MediaControlResult::ok() << std::optional<QString>();
    QTest::newRow("unsupported") << MediaControlResult::unsupported()
                                 << std::optional(u"Spotify não aceita esse comando."_s);
    QTest::newRow("notRunning") << MediaControlResult::notRunning()
                                << std::optional(u"Spotify não está aberto."_s);
    QTest::newRow("needsPermission")
        << MediaControlResult::needsPermission()
        << std::optional(u"Para controlar o Spotify, libere a Automação e toque de novo."_s);
    // The failure code does not appear in the text; only a description of it, in parentheses,
    // does.
    QTest::newRow("failed")
        << MediaControlResult::failed(-1728)
        << std::optional(u"Não consegui enviar o comando a Spotify (o player não achou o que foi pedido)."_s);
    QTest::newRow("blocked") << MediaControlResult::blocked(u"aba fechada"_s)
                             << std::optional(u"Spotify: aba fechada"_s);
}

void tst_MediaSource::userMessage()
{
    QFETCH(MediaControlResult, result);
    QFETCH(std::optional<QString>, text);
    QCOMPARE(result.userMessage(u"Spotify"_s), text);
}

void tst_MediaSource::appSource_data()
{
    QTest::addColumn<NowPlayingTrack>("track");
    QTest::addColumn<QString>("bundleID");
    QTest::addColumn<MediaSource>("source");
    // Builds the expected source by aggregate order: id, kind, title, artist, display name, state,
    // capabilities.
    const auto make = [](QString id, MediaSourceKind kind, QString origin, State state, Caps caps) {
        return MediaSource {
            std::move(id), kind, u"Song"_s, u"Band"_s, std::move(origin), state, std::move(caps)};
    };
    // A positive duration adds seek, and a playing track maps to the playing state.
    QTest::newRow("spotify with duration")
        << track(true, 200.0) << u"com.spotify.client"_s
        << make(u"com.spotify.client"_s, MediaSourceKind::spotify, u"Spotify"_s, State::playing,
               {Cap::play, Cap::pause, Cap::next, Cap::seek});
    // Without a duration there is no seek, and a track that is not playing maps to paused.
    QTest::newRow("spotify without duration")
        << track(false, std::nullopt) << u"com.spotify.client"_s
        << make(u"com.spotify.client"_s, MediaSourceKind::spotify, u"Spotify"_s, State::paused,
               {Cap::play, Cap::pause, Cap::next});
    // A duration of 0 is treated like no duration, so seek is absent.
    QTest::newRow("music with duration 0") << track(false, 0.0) << u"com.apple.Music"_s
                                           << make(u"com.apple.Music"_s, MediaSourceKind::music, u"Música"_s,
                                                  State::paused, {Cap::play, Cap::pause, Cap::next});
    // Bundle IDs match case-sensitively. An unrecognized ID maps to the generic kind with the
    // experimental label and no capabilities at all.
    QTest::newRow("lower-case m is generic") << track(true, 200.0) << u"com.apple.music"_s
                                             << make(u"com.apple.music"_s, MediaSourceKind::generic,
                                                    u"Outro player (experimental)"_s, State::playing, {});
}

void tst_MediaSource::appSource()
{
    QFETCH(NowPlayingTrack, track);
    QFETCH(QString, bundleID);
    QFETCH(MediaSource, source);
    QCOMPARE(MediaSourceMapper::appSource(track, bundleID), source);
}

// `QTEST_GUILESS_MAIN` gives the tests a core application without any GUI.
QTEST_GUILESS_MAIN(tst_MediaSource)
#include "tst_MediaSource.moc"
