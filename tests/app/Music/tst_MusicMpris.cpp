/*
 * Runs the music model and the MPRIS scripting layer against a fake player on the session bus, and
 * checks what passes between them in both directions. The fake player exports its object and takes
 * the well-known name on its own connection. The scripting layer, on the default session
 * connection, sees the name appear, reads the properties and feeds the model. Transport and seek
 * calls come back as recorded slot calls. A second connection sends a forged PropertiesChanged to
 * check that only the name's owner is heard, and a data-driven case checks that script texts the
 * layer does not map end in error -600 and never reach the player.
 */
#include "app/Music/MusicModel.hpp"
#include "core/NowPlaying/PlayerNotifications.hpp"
#include "core/NowPlaying/PlayerQueryScripts.hpp"
#include "core/Settings/MemoryUserDefaults.hpp"
#include "platform/linux/MprisScripting.hpp"
#include "platform/linux/QtMainQueue.hpp"
#include "platform/linux/SystemClock.hpp"
#include "platform/sim/SimPermissions.hpp"
#include "support/PrivateSessionBus.hpp"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {
// The track object path the fake player reports as mpris:trackid; SetPosition must carry this same
// path back, and the model shows it as "spotify:track:" plus the last path segment.
const QString trackPath = u"/com/spotify/track/4uLU6hMCjMI75M1A2tKUQC"_s;
}

// A Spotify player on its own bus connection: it answers the MPRIS properties and records the
// calls it gets.
class FakeSpotify : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QString PlaybackStatus MEMBER status)
    Q_PROPERTY(QVariantMap Metadata MEMBER metadata)
    Q_PROPERTY(qlonglong Position MEMBER position)
public:
    // Exported as D-Bus properties through MEMBER, so the tests can change them by assigning the
    // fields.
    QString status = u"Playing"_s;
    QVariantMap metadata {{u"xesam:title"_s, u"Hello"_s}, {u"xesam:artist"_s, QStringList {u"Adele"_s}},
        {u"xesam:album"_s, u"25"_s}, {u"mpris:length"_s, qlonglong(295'000'000)},
        {u"mpris:trackid"_s, QVariant::fromValue(QDBusObjectPath(trackPath))},
        {u"mpris:artUrl"_s, u"https://i.scdn.co/image/ab67616d"_s}};
    // Times are in microseconds: 12,500,000 µs is the 12.5 s the model reports, and the
    // 295,000,000 µs length is 295.0 s.
    qlonglong position = 12'500'000;
    // Every scriptable slot appends to this list, so tests compare both which calls arrived and
    // their order.
    QStringList calls;

public Q_SLOTS:
    Q_SCRIPTABLE void Play() { calls.append(u"Play"_s); }
    Q_SCRIPTABLE void Pause() { calls.append(u"Pause"_s); }
    Q_SCRIPTABLE void PlayPause() { calls.append(u"PlayPause"_s); }
    Q_SCRIPTABLE void Next() { calls.append(u"Next"_s); }
    Q_SCRIPTABLE void Previous() { calls.append(u"Previous"_s); }
    // Records the target in microseconds, so a seek to 100 s arrives as "SetPosition <trackPath>
    // 100000000".
    Q_SCRIPTABLE void SetPosition(const QDBusObjectPath &track, qlonglong us)
    {
        calls.append(u"SetPosition "_s + track.path() + u' ' + QString::number(us));
    }
};

// Sends a PropertiesChanged for the Player interface from the given connection; the last argument
// is the empty list of invalidated properties that the signal's signature requires.
static void announce(QDBusConnection &from, const QString &title)
{
    QDBusMessage signal = QDBusMessage::createSignal(
        u"/org/mpris/MediaPlayer2"_s, u"org.freedesktop.DBus.Properties"_s, u"PropertiesChanged"_s);
    const QVariantMap metadata {{u"xesam:title"_s, title}, {u"xesam:artist"_s, QStringList {u"Adele"_s}},
        {u"mpris:length"_s, qlonglong(295'000'000)}};
    signal << u"org.mpris.MediaPlayer2.Player"_s
           << QVariantMap {{u"PlaybackStatus"_s, u"Playing"_s}, {u"Metadata"_s, metadata}} << QStringList();
    // QVERIFY in a void helper returns only from the helper on failure, and the calling test goes
    // on.
    QVERIFY(from.send(signal));
    // A round trip to the bus: the signal is on its way before the caller goes on.
    QVERIFY(from.interface()->isServiceRegistered(u"org.freedesktop.DBus"_s).value());
}

class tst_MusicMpris : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void spotifyOverMpris();
    void otherTextsGetTheMissingApplicationError_data();
    void otherTextsGetTheMissingApplicationError();

private:
    // A separate named connection, so its unique name differs from the default connection used by
    // the scripting layer; scripting.owner() must equal this connection's base service.
    QDBusConnection m_player = QDBusConnection::connectToBus(QDBusConnection::SessionBus, u"player"_s);
    // On the same bus but never owns the player name, so its signals come from a sender that is
    // not the owner.
    QDBusConnection m_impostor = QDBusConnection::connectToBus(QDBusConnection::SessionBus, u"impostor"_s);
};

void tst_MusicMpris::initTestCase()
{
    QVERIFY(QDBusConnection::sessionBus().isConnected());
    QVERIFY(m_player.isConnected());
    QVERIFY(m_impostor.isConnected());
}

void tst_MusicMpris::spotifyOverMpris()
{
    MemoryUserDefaults defaults;
    QObject context;
    QtMainQueue queue(&context);
    SystemClock clock;
    SimPermissions permissions;
    // On the default session connection, so the fake player's name shows up here as an owner
    // change on the bus.
    MprisScripting scripting(QDBusConnection::sessionBus());
    MusicModel model(defaults, MusicPorts {scripting, queue, clock, permissions});
    QStringList shownTitles;
    // Collects every title the model shows, so the test can check later that the forged title
    // never reached it.
    connect(&model, &MusicModel::trackChanged, &context, [&] { shownTitles.append(model.trackTitle()); });
    QStringList heardTitles;
    // Kept in a named local for the whole test; only Spotify notifications add their "Name" to
    // heardTitles.
    const Subscription heard
        = scripting.onPlayerNotification([&](const QString &name, const QVariantMap &payload) {
              if (name == SpotifyNotification::name)
                  heardTitles.append(payload.value(u"Name"_s).toString());
          });
    model.start();
    QVERIFY(!model.hasTrack());
    QVERIFY(!scripting.isRunning(u"com.spotify.client"_s));

    // The player appears: the model reads it and features its track.
    FakeSpotify player;
    // ExportAllProperties publishes status, metadata and position; ExportScriptableSlots publishes
    // only the Q_SCRIPTABLE slots.
    QVERIFY(m_player.registerObject(u"/org/mpris/MediaPlayer2"_s, &player,
        QDBusConnection::ExportAllProperties | QDBusConnection::ExportScriptableSlots));
    // The name is taken after the object is exported, so the properties are already readable when
    // the scripting layer reacts to the new owner.
    QVERIFY(m_player.registerService(u"org.mpris.MediaPlayer2.spotify"_s));
    QTRY_COMPARE_WITH_TIMEOUT(model.trackTitle(), u"Hello"_s, 5000);
    QCOMPARE(scripting.owner(), m_player.baseService());
    QCOMPARE(model.trackArtist(), u"Adele"_s);
    QCOMPARE(model.track()->album, u"25"_s);
    QCOMPARE(model.track()->duration, 295.0);
    QCOMPARE(model.track()->elapsedAtReference, 12.5);
    QCOMPARE(model.track()->trackID, u"spotify:track:4uLU6hMCjMI75M1A2tKUQC"_s);
    QCOMPARE(model.track()->artworkURL, u"https://i.scdn.co/image/ab67616d"_s);
    QVERIFY(model.isPlaying());
    QCOMPARE(model.feedSourceText(), u"consulta ao Spotify"_s);
    QCOMPARE(model.probe(u"com.spotify.client"_s).automation, AutomationState::allowed());

    // Transport and seeking reach the player.
    model.transport(MusicModel::Transport::playPause);
    QTRY_COMPARE(player.calls, QStringList {u"PlayPause"_s});
    model.transport(MusicModel::Transport::nextTrack);
    model.transport(MusicModel::Transport::previousTrack);
    QTRY_COMPARE(player.calls, (QStringList {u"PlayPause"_s, u"Next"_s, u"Previous"_s}));
    model.seek(100);
    QTRY_COMPARE(player.calls.size(), 4);
    // seek(100) becomes 100 × 1,000,000 = 100000000 µs, together with the track path taken from
    // the metadata.
    QCOMPARE(player.calls.last(), u"SetPosition "_s + trackPath + u" 100000000"_s);
    QTRY_COMPARE(model.lastSeek().has_value(), true);
    QCOMPARE(model.lastSeek()->outcome, SeekOutcome::ok());

    // A PropertiesChanged forged by another connection is not the player speaking.
    announce(m_impostor, u"Forged"_s);
    // The forged signal goes first and each send ends with a round trip, so when "Genuine" is
    // heard, "Forged" has already been delivered and filtered out.
    announce(m_player, u"Genuine"_s);
    QTRY_COMPARE(heardTitles, QStringList {u"Genuine"_s});
    // The MPRIS fields come back under notification keys, in sorted order: title as Name, artist
    // as Artist, length as Duration and PlaybackStatus as Player State.
    QCOMPARE(model.probe(u"com.spotify.client"_s).lastNotificationKeys,
        (QStringList {u"Artist"_s, u"Duration"_s, u"Name"_s, u"Player State"_s}));
    QVERIFY(!shownTitles.contains(u"Forged"_s));

    // The player quits: its track goes.
    QVERIFY(m_player.unregisterService(u"org.mpris.MediaPlayer2.spotify"_s));
    QTRY_VERIFY(!model.hasTrack());
    QVERIFY(!scripting.isRunning(u"com.spotify.client"_s));
    QVERIFY(!shownTitles.contains(u"Forged"_s));
}

// Each row is a text that the layer must not turn into a player call: another player's query, a
// command never sent, a position not written with three decimals, a valid jump with more text
// after it, and another application.
void tst_MusicMpris::otherTextsGetTheMissingApplicationError_data()
{
    QTest::addColumn<QString>("source");
    QTest::newRow("the Música query") << PlayerQueryScripts::query(u"com.apple.Music"_s);
    QTest::newRow("a word Spotify is never sent") << u"tell application id \"com.spotify.client\" to quit"_s;
    QTest::newRow("a number the jump never writes")
        << u"tell application id \"com.spotify.client\" to set player position to 100.0"_s;
    QTest::newRow("a jump with more after it")
        << u"tell application id \"com.spotify.client\" to set player position to 1.000\nquit"_s;
    QTest::newRow("Safari") << u"tell application id \"com.apple.Safari\" to count windows"_s;
}

void tst_MusicMpris::otherTextsGetTheMissingApplicationError()
{
    QFETCH(QString, source);
    FakeSpotify player;
    QVERIFY(m_player.registerObject(u"/org/mpris/MediaPlayer2"_s, &player,
        QDBusConnection::ExportAllProperties | QDBusConnection::ExportScriptableSlots));
    QVERIFY(m_player.registerService(u"org.mpris.MediaPlayer2.spotify"_s));
    // Created after the name is registered, and the QTRY waits until the player counts as running,
    // so the error below cannot come from a missing owner.
    MprisScripting scripting(QDBusConnection::sessionBus());
    QTRY_VERIFY(scripting.isRunning(u"com.spotify.client"_s));

    std::optional<ScriptReply> reply;
    scripting.run(source, [&](const ScriptReply &r) { reply = r; });
    // The reply is not delivered during run(); it comes later from the event loop.
    QVERIFY(!reply.has_value());
    QTRY_VERIFY(reply.has_value());
    QCOMPARE(reply->kind, ScriptReply::Kind::error);
    QCOMPARE(reply->errorNumber, -600);
    QVERIFY(player.calls.isEmpty());
    // Releases the path and the name so the next data row can register them again on the same
    // connection.
    m_player.unregisterObject(u"/org/mpris/MediaPlayer2"_s);
    QVERIFY(m_player.unregisterService(u"org.mpris.MediaPlayer2.spotify"_s));
}

int main(int argc, char *argv[])
{
    // The test object's bus connections are opened in its constructor, so it has to be created
    // after this call.
    orvi::test::reexecOnPrivateSessionBus(argc, argv);
    QCoreApplication app(argc, argv);
    tst_MusicMpris test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_MusicMpris.moc"
