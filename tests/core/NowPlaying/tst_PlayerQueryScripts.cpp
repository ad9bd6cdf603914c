/*
 * Checks the scripts that talk to players and the code that reads their answers.
 * PlayerQueryScripts builds query and command scripts and lints script structure.
 * MusicScriptParser turns a query reply into a NowPlayingSnapshot, and SpotifyNotification and
 * AppleMusicNotification do the same for a notification's info map. A query reply is up to eight
 * separated fields in a fixed order: state, title, artist, album, duration, position, track ID and
 * artwork. The parser rows therefore read as positions in that list. Every snapshot is stamped
 * with one fixed time.
 */
#include "core/NowPlaying/MusicScriptParser.hpp"
#include "core/NowPlaying/PlayerNotifications.hpp"
#include "core/NowPlaying/PlayerQueryScripts.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {
// Fixed time handed to every parser; it becomes each track's reference date, so expected tracks
// use it too.
const QDateTime now = QDateTime::fromSecsSinceEpoch(1'750'000'000, Qt::UTC);

// ␟ in a row stands for U+001F.
QString reply(QString text)
{
    // The replacement keeps rows readable while handing the parser the same character id 31 that
    // the scripts place between fields.
    return text.replace(u'␟', QChar(0x1F));
}

NowPlayingTrack song(bool playing, const QString &bundleID)
{
    // Expected parsed track: title Song, artist Band, rate 1 and the given source. Duration,
    // elapsed, album, track ID and artwork keep their defaults unless a row sets them.
    return NowPlayingTrack {.title = u"Song"_s,
        .artist = u"Band"_s,
        .isPlaying = playing,
        .referenceDate = now,
        .playbackRate = 1,
        .sourceBundleID = bundleID};
}

// Exact query text expected for com.spotify.client. It returns the bare word stopped when stopped,
// else a state word and seven more fields. Each try block leaves its fields at the empty defaults
// if a property cannot be read, and the blocks after it still run.
const QString spotifyScript = uR"(tell application id "com.spotify.client"
    if player state is stopped then return "stopped"
    if player state is playing then
        set orviState to "playing"
    else
        set orviState to "paused"
    end if
    set orviSep to (character id 31)
    set orviTitle to ""
    set orviArtist to ""
    set orviAlbum to ""
    set orviDuration to ""
    set orviPosition to ""
    set orviTrackID to ""
    set orviArt to ""
    try
        set orviTitle to ((name of current track) as text)
        set orviArtist to ((artist of current track) as text)
        set orviAlbum to ((album of current track) as text)
        set orviDuration to ((duration of current track) as text)
    end try
    try
        set orviPosition to ((player position) as text)
    end try
    try
        set orviTrackID to ((id of current track) as text)
    end try
    try
        set orviArt to ((artwork url of current track) as text)
    end try
    return orviState & orviSep & orviTitle & orviSep & orviArtist & orviSep & orviAlbum & orviSep & orviDuration & orviSep & orviPosition & orviSep & orviTrackID & orviSep & orviArt
end tell)"_s;

// The com.apple.Music query has no artwork block. orviArt stays empty but is still returned, so
// the reply has eight fields like the other script.
const QString musicScript = uR"(tell application id "com.apple.Music"
    if player state is stopped then return "stopped"
    if player state is playing then
        set orviState to "playing"
    else
        set orviState to "paused"
    end if
    set orviSep to (character id 31)
    set orviTitle to ""
    set orviArtist to ""
    set orviAlbum to ""
    set orviDuration to ""
    set orviPosition to ""
    set orviTrackID to ""
    set orviArt to ""
    try
        set orviTitle to ((name of current track) as text)
        set orviArtist to ((artist of current track) as text)
        set orviAlbum to ((album of current track) as text)
        set orviDuration to ((duration of current track) as text)
    end try
    try
        set orviPosition to ((player position) as text)
    end try
    try
        set orviTrackID to ((id of current track) as text)
    end try

    return orviState & orviSep & orviTitle & orviSep & orviArtist & orviSep & orviAlbum & orviSep & orviDuration & orviSep & orviPosition & orviSep & orviTrackID & orviSep & orviArt
end tell)"_s;
} // namespace

class tst_PlayerQueryScripts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void queryTexts();
    void commandTexts_data();
    void commandTexts();
    void structureProblems_data();
    void structureProblems();
    void parse_data();
    void parse();
    void spotifyNotification_data();
    void spotifyNotification();
    void musicNotification_data();
    void musicNotification();
};

void tst_PlayerQueryScripts::queryTexts()
{
    // query must return both scripts character for character, and both must pass structureProblems
    // with no findings.
    QCOMPARE(PlayerQueryScripts::query(PlayerQueryScripts::spotifyID), spotifyScript);
    QCOMPARE(PlayerQueryScripts::query(PlayerQueryScripts::musicID), musicScript);
    QCOMPARE(PlayerQueryScripts::structureProblems(spotifyScript), QStringList());
    QCOMPARE(PlayerQueryScripts::structureProblems(musicScript), QStringList());
    // The two notification names are pinned as exact strings.
    QCOMPARE(SpotifyNotification::name, u"com.spotify.client.PlaybackStateChanged"_s);
    QCOMPARE(AppleMusicNotification::name, u"com.apple.Music.playerInfo"_s);
}

void tst_PlayerQueryScripts::commandTexts_data()
{
    QTest::addColumn<QString>("bundleID");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("script");
    // Only the two known bundle IDs and a fixed set of command words produce a script. Anything
    // else gives no value, including a word with a newline that would close the tell early.
    QTest::newRow("spotify playpause") << u"com.spotify.client"_s << u"playpause"_s
                                       << u"tell application id \"com.spotify.client\" to playpause"_s;
    QTest::newRow("music previous") << u"com.apple.Music"_s << u"previous track"_s
                                    << u"tell application id \"com.apple.Music\" to previous track"_s;
    QTest::newRow("another player") << u"org.videolan.vlc"_s << u"play"_s << QString();
    QTest::newRow("a word outside the list") << u"com.spotify.client"_s << u"quit"_s << QString();
    QTest::newRow("text that would end the tell")
        << u"com.spotify.client"_s << u"play\nend tell"_s << QString();
}

void tst_PlayerQueryScripts::commandTexts()
{
    QFETCH(QString, bundleID);
    QFETCH(QString, command);
    QFETCH(QString, script);
    // command returns an optional; value_or turns no value into an empty string, so rows write a
    // refusal as QString().
    QCOMPARE(PlayerQueryScripts::command(bundleID, command).value_or(QString()), script);
}

void tst_PlayerQueryScripts::structureProblems_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("problems");
    // A tell line followed by end tell is the smallest script with no findings.
    QTest::newRow("minimal") << u"tell application id \"x.y\"\nend tell"_s << QStringList();
    // A variable name as short as t or sep is reported with its line; state and orviArt, in the
    // last row, are long enough.
    QTest::newRow("short variable") << u"tell application id \"x.y\"\n  set t to 1\nend tell"_s
                                    << QStringList {u"variável curta na linha 2"_s};
    // Whitespace-only text yields only vazio, without the other findings.
    QTest::newRow("empty") << u" \n\t\n"_s << QStringList {u"vazio"_s};
    QTest::newRow("blank lines do not count")
        << u"\n tell application id \"a\"\n\n set sep to 1\n\nend tell\n"_s
        << QStringList {u"variável curta na linha 2"_s};
    // Findings come in a fixed order: the first-line and last-line checks, then per-line findings
    // in line order, then the ASCII character use, then the tell and end tell counts. A tell
    // anywhere but the first line counts as nested even when it is the only one, and a bare end
    // does not count as end tell.
    QTest::newRow("everything wrong")
        << u"set x to 1\nset y to \"a\nset z to “b”\ntell application \"Finder\"\nset q to ASCII character 10\nend"_s
        << QStringList {u"primeira linha não é o tell"_s, u"última linha não é end tell"_s,
               u"aspas desbalanceadas na linha 2"_s, u"aspas curvas na linha 3"_s,
               u"tell aninhado na linha 4"_s, u"ASCII character obsoleto"_s, u"tell/end tell: 1/0"_s};
    // A second tell is nested even when every tell is closed, and the counts still appear, here
    // 2/2.
    QTest::newRow("two tells") << u"tell application id \"a\"\ntell app \"b\"\nend tell\nend tell"_s
                               << QStringList {u"tell aninhado na linha 2"_s, u"tell/end tell: 2/2"_s};
    QTest::newRow("longer names are fine")
        << u"tell application id \"a\"\nset state to 1\nset orviArt to 2\nend tell"_s << QStringList();
}

void tst_PlayerQueryScripts::structureProblems()
{
    QFETCH(QString, script);
    QFETCH(QStringList, problems);
    QCOMPARE(PlayerQueryScripts::structureProblems(script), problems);
}

void tst_PlayerQueryScripts::parse_data()
{
    QTest::addColumn<QString>("reply");
    // True means the reply's duration is in milliseconds; in these rows the position is read as
    // seconds either way.
    QTest::addColumn<bool>("milliseconds");
    QTest::addColumn<NowPlayingSnapshot>("snapshot");
    const QString spotify = u"com.spotify.client"_s;
    NowPlayingTrack full = song(true, spotify);
    full.duration = 215;
    full.elapsedAtReference = 12.5;
    full.trackID = u"spotify:track:x"_s;
    // Fields in order: state, title, artist, empty album, duration 215000 ms giving 215 s,
    // position 12,5 read with a decimal comma as 12.5, track ID, then the literal missing value,
    // which leaves artworkURL unset.
    QTest::newRow("example") << reply(u"playing␟Song␟Band␟␟215000␟12,5␟spotify:track:x␟missing value"_s)
                             << true << NowPlayingSnapshot::of(full);
    NowPlayingTrack seconds = full;
    // With milliseconds false, the same 215000 is kept as seconds.
    seconds.duration = 215000;
    QTest::newRow("duration in seconds")
        << reply(u"playing␟Song␟Band␟␟215000␟12,5␟spotify:track:x␟missing value"_s) << false
        << NowPlayingSnapshot::of(seconds);
    NowPlayingTrack six = song(false, spotify);
    six.album = u"Álbum"_s;
    // Six fields are enough, even with empty duration and position; the next row shows five are
    // not, and give nothing.
    QTest::newRow("six fields") << reply(u"paused␟Song␟Band␟Álbum␟␟"_s) << true
                                << NowPlayingSnapshot::of(six);
    QTest::newRow("five fields") << reply(u"playing␟Song␟Band␟␟215000"_s) << true
                                 << NowPlayingSnapshot::nothing();
    // Only playing and paused make a track. Stopped with or without fields, an empty state or any
    // other word give nothing.
    QTest::newRow("stopped") << u"stopped"_s << true << NowPlayingSnapshot::nothing();
    QTest::newRow("stopped with fields")
        << reply(u"stopped␟Song␟Band␟␟1␟1"_s) << true << NowPlayingSnapshot::nothing();
    QTest::newRow("empty state") << reply(u"␟Song␟Band␟␟1␟1"_s) << true << NowPlayingSnapshot::nothing();
    QTest::newRow("other word") << reply(u"buffering␟Song␟Band␟␟1␟1"_s) << true
                                << NowPlayingSnapshot::nothing();
    // An empty title gives nothing, but the next rows keep a one-space title untrimmed and turn an
    // empty artist into a null QString.
    QTest::newRow("empty title") << reply(u"playing␟␟Band␟␟1␟1"_s) << true << NowPlayingSnapshot::nothing();
    NowPlayingTrack spaced = song(true, spotify);
    // The state is trimmed and matched without case. spaced is the bare song with no duration or
    // position, reused below wherever unreadable numbers are expected to be dropped.
    QTest::newRow("state trimmed and folded")
        << reply(u"  PLAYING ␟Song␟Band␟␟␟"_s) << true << NowPlayingSnapshot::of(spaced);
    NowPlayingTrack blank = song(true, spotify);
    blank.title = u" "_s;
    blank.artist = QString();
    QTest::newRow("one-space title kept")
        << reply(u"playing␟ ␟␟␟␟"_s) << true << NowPlayingSnapshot::of(blank);
    // A duration of 0 or −3, or text that is not a number, leaves duration unset; an unreadable
    // position leaves the default elapsed.
    QTest::newRow("duration 0") << reply(u"playing␟Song␟Band␟␟0␟x"_s) << true
                                << NowPlayingSnapshot::of(spaced);
    QTest::newRow("duration -3") << reply(u"playing␟Song␟Band␟␟-3␟"_s) << true
                                 << NowPlayingSnapshot::of(spaced);
    QTest::newRow("duration letters, position letters")
        << reply(u"playing␟Song␟Band␟␟abc␟abc"_s) << true << NowPlayingSnapshot::of(spaced);
    // NaN and inf written as text are not taken as numbers, and neither is a number followed by a
    // line break.
    QTest::newRow("NaN and inf as text")
        << reply(u"playing␟Song␟Band␟␟NaN␟inf"_s) << false << NowPlayingSnapshot::of(spaced);
    QTest::newRow("number with line break does not read")
        << reply(u"playing␟Song␟Band␟␟12\n␟"_s) << false << NowPlayingSnapshot::of(spaced);
    NowPlayingTrack huge = song(true, spotify);
    huge.duration = 10'000'000;
    huge.elapsedAtReference = 10'000'000;
    // 1e300 clamps to 10'000'000 for both duration and position, even after the millisecond
    // division. The next row clamps a 23-digit integer, read as seconds, the same way.
    QTest::newRow("1e300 clamped") << reply(u"playing␟Song␟Band␟␟1e300␟1e300"_s) << true
                                   << NowPlayingSnapshot::of(huge);
    QTest::newRow("huge integer clamped")
        << reply(u"playing␟Song␟Band␟␟99999999999999999999999␟99999999999999999999999"_s) << false
        << NowPlayingSnapshot::of(huge);
    // A negative position is clamped to 0, whereas a negative duration is dropped.
    QTest::newRow("negative position clamped to 0")
        << reply(u"playing␟Song␟Band␟␟␟-1"_s) << false << NowPlayingSnapshot::of(spaced);
    NowPlayingTrack art = song(false, spotify);
    art.trackID = u"id 7"_s;
    art.artworkURL = u"https://i.scdn.co/image/ab"_s;
    // Track ID and artwork are trimmed of spaces, newline, tab and carriage return, inner spaces
    // stay, and fields past the eighth are ignored.
    QTest::newRow("trimmed id and art, extra fields ignored")
        << reply(u"paused␟Song␟Band␟␟␟␟ id 7\n␟\thttps://i.scdn.co/image/ab \r␟more␟more"_s) << true
        << NowPlayingSnapshot::of(art);
}

void tst_PlayerQueryScripts::parse()
{
    QFETCH(QString, reply);
    QFETCH(bool, milliseconds);
    QFETCH(NowPlayingSnapshot, snapshot);
    // The bundle ID passed in becomes sourceBundleID on every parsed track.
    QCOMPARE(MusicScriptParser::parse(reply, u"com.spotify.client"_s, milliseconds, now), snapshot);
}

void tst_PlayerQueryScripts::spotifyNotification_data()
{
    QTest::addColumn<QVariantMap>("info");
    QTest::addColumn<NowPlayingSnapshot>("snapshot");
    const QString spotify = u"com.spotify.client"_s;
    NowPlayingTrack full = song(true, spotify);
    full.album = u"Álbum"_s;
    full.duration = 215;
    full.elapsedAtReference = 12.5;
    full.trackID = u"spotify:track:x"_s;
    // Duration arrives in milliseconds, 215000 giving 215 s, while Playback Position is already in
    // seconds, 12.5.
    QTest::newRow("full") << QVariantMap {{u"Player State"_s, u"Playing"_s}, {u"Name"_s, u"Song"_s},
        {u"Artist"_s, u"Band"_s}, {u"Album"_s, u"Álbum"_s}, {u"Duration"_s, 215000},
        {u"Playback Position"_s, 12.5}, {u"Track ID"_s, u"spotify:track:x"_s}}
                          << NowPlayingSnapshot::of(full);
    NowPlayingTrack paused = song(false, spotify);
    // For this player a missing Player State counts as paused, not as nothing.
    QTest::newRow("no state is paused")
        << QVariantMap {{u"Name"_s, u"Song"_s}, {u"Artist"_s, u"Band"_s}} << NowPlayingSnapshot::of(paused);
    // Stopped, a missing Name, or a Name that is not text all give nothing.
    QTest::newRow("stopped") << QVariantMap {{u"Player State"_s, u"Stopped"_s}, {u"Name"_s, u"Song"_s}}
                             << NowPlayingSnapshot::nothing();
    QTest::newRow("no name") << QVariantMap {{u"Player State"_s, u"Playing"_s}}
                             << NowPlayingSnapshot::nothing();
    QTest::newRow("name not text") << QVariantMap {{u"Name"_s, 5}} << NowPlayingSnapshot::nothing();
    NowPlayingTrack zero = song(false, spotify);
    zero.duration = 0;
    // Unlike the script reply, a Duration of 0 is kept here as 0.
    QTest::newRow("duration 0 kept") << QVariantMap {{u"Name"_s, u"Song"_s}, {u"Artist"_s, u"Band"_s},
        {u"Duration"_s, 0LL}} << NowPlayingSnapshot::of(zero);
    NowPlayingTrack hostile = song(false, spotify);
    hostile.duration = 10'000'000;
    // 1e300 ms clamps to 10'000'000 s, and a NaN position is dropped, leaving the default elapsed.
    QTest::newRow("hostile numbers") << QVariantMap {{u"Name"_s, u"Song"_s}, {u"Artist"_s, u"Band"_s},
        {u"Duration"_s, 1e300}, {u"Playback Position"_s, qQNaN()}}
                                     << NowPlayingSnapshot::of(hostile);
    // Values of the wrong type, here a number written as text and a bool, are ignored as if
    // absent.
    QTest::newRow("numbers as text and flags are missing") << QVariantMap {{u"Name"_s, u"Song"_s},
        {u"Artist"_s, u"Band"_s}, {u"Duration"_s, u"215000"_s}, {u"Playback Position"_s, true}}
                                                           << NowPlayingSnapshot::of(paused);
}

void tst_PlayerQueryScripts::spotifyNotification()
{
    QFETCH(QVariantMap, info);
    QFETCH(NowPlayingSnapshot, snapshot);
    QCOMPARE(SpotifyNotification::snapshot(info, now), snapshot);
}

void tst_PlayerQueryScripts::musicNotification_data()
{
    QTest::addColumn<QVariantMap>("info");
    QTest::addColumn<NowPlayingSnapshot>("snapshot");
    const QString music = u"com.apple.Music"_s;
    NowPlayingTrack full = song(true, music);
    full.duration = 200;
    full.elapsedAtReference = 3;
    // For this player the duration comes from Total Time in milliseconds, 200000 giving 200 s.
    // Duration and Track ID are not read, the state matches without case, and position 3 is in
    // seconds.
    QTest::newRow("full, Duration and Track ID not read") << QVariantMap {{u"Player State"_s, u"PLAYING"_s},
        {u"Name"_s, u"Song"_s}, {u"Artist"_s, u"Band"_s}, {u"Total Time"_s, 200000.0}, {u"Duration"_s, 1},
        {u"Playback Position"_s, 3}, {u"Track ID"_s, u"t"_s}}
                                                          << NowPlayingSnapshot::of(full);
    // Unlike SpotifyNotification, a missing Player State gives nothing here.
    QTest::newRow("no state") << QVariantMap {{u"Name"_s, u"Song"_s}} << NowPlayingSnapshot::nothing();
    QTest::newRow("stopped") << QVariantMap {{u"Player State"_s, u"Stopped"_s}, {u"Name"_s, u"Song"_s}}
                             << NowPlayingSnapshot::nothing();
    NowPlayingTrack paused = song(false, music);
    paused.artist = QString();
    // Paused with no Artist still makes a track, with artist a null QString.
    QTest::newRow("paused, no artist") << QVariantMap {{u"Player State"_s, u"Paused"_s},
        {u"Name"_s, u"Song"_s}} << NowPlayingSnapshot::of(paused);
}

void tst_PlayerQueryScripts::musicNotification()
{
    QFETCH(QVariantMap, info);
    QFETCH(NowPlayingSnapshot, snapshot);
    QCOMPARE(AppleMusicNotification::snapshot(info, now), snapshot);
}

QTEST_GUILESS_MAIN(tst_PlayerQueryScripts)
#include "tst_PlayerQueryScripts.moc"
