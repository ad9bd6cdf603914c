/*
 * Tests MprisPlayerLauncher::raise against a fake MPRIS root object exported on its own connection
 * under a bus name chosen per data row. Each row sets the bus name, DesktopEntry, CanRaise and
 * whether Raise is refused. It then checks the result kind, the error reason and how many Raise
 * calls reached the player. The launcher is always asked for "com.spotify.client". Players named
 * org.mpris.MediaPlayer2.spotify, or with DesktopEntry "spotify", are the ones raised. A vlc
 * player or no player gives cannotRaise.
 */
#include "platform/linux/MprisPlayerLauncher.hpp"
#include "platform/sim/SimWorkspace.hpp"
#include "support/PrivateSessionBus.hpp"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusError>
#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

using Raise = PlayerLauncher::Raise;
// Lets Raise::Kind be used as a QTest data column and read back with QFETCH.
Q_DECLARE_METATYPE(Raise::Kind)

// A player's MPRIS root object on its own bus connection: it says whether it can raise itself
// and which desktop entry it belongs to, and counts the raises it gets.
class FakePlayerRoot : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
    Q_PROPERTY(bool CanRaise MEMBER canRaise)
    Q_PROPERTY(QString DesktopEntry MEMBER desktopEntry)
public:
    // Read by the launcher as the CanRaise D-Bus property, exported through the MEMBER binding.
    bool canRaise = true;
    QString desktopEntry;
    // When set, Raise is still counted and then answered with an AccessDenied error.
    bool refuse = false;
    int raises = 0;

public Q_SLOTS:
    Q_SCRIPTABLE void Raise()
    {
        ++raises;
        if (refuse)
            sendErrorReply(QDBusError::AccessDenied, u"no"_s);
    }
};

class tst_MprisPlayerLauncher : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void raise_data();
    void raise();

private:
    // The player's bus name is owned by this connection, apart from the launcher's sessionBus()
    // connection.
    QDBusConnection m_player = QDBusConnection::connectToBus(QDBusConnection::SessionBus, u"player"_s);
};

void tst_MprisPlayerLauncher::raise_data()
{
    QTest::addColumn<QString>("service");
    QTest::addColumn<QString>("desktopEntry");
    QTest::addColumn<bool>("canRaise");
    QTest::addColumn<bool>("refuse");
    QTest::addColumn<Raise::Kind>("kind");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<int>("raises");
    // The bus name alone matches, and the empty DesktopEntry is not needed.
    QTest::newRow("named after its entry") << u"org.mpris.MediaPlayer2.spotify"_s << QString() << true
                                           << false << Raise::Kind::raised << QString() << 1;
    // CanRaise false yields cannotRaise without any Raise call reaching the player.
    QTest::newRow("says it cannot raise") << u"org.mpris.MediaPlayer2.spotify"_s << QString() << false
                                          << false << Raise::Kind::cannotRaise << QString() << 0;
    // A name with an instance suffix is matched through its DesktopEntry instead.
    QTest::newRow("found through its desktop entry")
        << u"org.mpris.MediaPlayer2.spotify.instance4242"_s << u"spotify"_s << true << false
        << Raise::Kind::raised << QString() << 1;
    // Another player's name and entry do not match, so it is never raised.
    QTest::newRow("another player's entry") << u"org.mpris.MediaPlayer2.vlc"_s << u"vlc"_s << true << false
                                            << Raise::Kind::cannotRaise << QString() << 0;
    // The D-Bus error name of the refusal becomes the reason, and the kind is failed.
    QTest::newRow("raise refused") << u"org.mpris.MediaPlayer2.spotify"_s << QString() << true << true
                                   << Raise::Kind::failed << u"org.freedesktop.DBus.Error.AccessDenied"_s
                                   << 1;
    // An empty service means nothing is registered on the bus at all.
    QTest::newRow("no player") << QString() << QString() << true << false << Raise::Kind::cannotRaise
                               << QString() << 0;
}

void tst_MprisPlayerLauncher::raise()
{
    QFETCH(QString, service);
    QFETCH(QString, desktopEntry);
    QFETCH(bool, canRaise);
    QFETCH(bool, refuse);
    QFETCH(Raise::Kind, kind);
    QFETCH(QString, reason);
    QFETCH(int, raises);
    FakePlayerRoot player;
    player.canRaise = canRaise;
    player.desktopEntry = desktopEntry;
    player.refuse = refuse;
    if (!service.isEmpty()) {
        QVERIFY(m_player.registerObject(u"/org/mpris/MediaPlayer2"_s, &player,
            QDBusConnection::ExportAllProperties | QDBusConnection::ExportScriptableSlots));
        QVERIFY(m_player.registerService(service));
    }
    SimWorkspace workspace;
    MprisPlayerLauncher launcher(QDBusConnection::sessionBus(), workspace);

    std::optional<Raise> answer;
    // The callback stores the result by reference into answer, which the checks below read.
    launcher.raise(u"com.spotify.client"_s, [&](const Raise &r) { answer = r; });
    // The bus is asked without waiting: the answer comes on a later turn of the loop.
    QVERIFY(!answer.has_value());
    QTRY_VERIFY(answer.has_value());
    QCOMPARE(answer->kind, kind);
    QCOMPARE(answer->reason, reason);
    QCOMPARE(player.raises, raises);

    // The object path and name are removed, so the next row can register its own under the same
    // path.
    if (!service.isEmpty()) {
        m_player.unregisterObject(u"/org/mpris/MediaPlayer2"_s);
        QVERIFY(m_player.unregisterService(service));
    }
}

int main(int argc, char *argv[])
{
    orvi::test::reexecOnPrivateSessionBus(argc, argv);
    QCoreApplication app(argc, argv);
    tst_MprisPlayerLauncher test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_MprisPlayerLauncher.moc"
