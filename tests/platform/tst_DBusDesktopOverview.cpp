#include "platform/linux/DBusDesktopOverview.hpp"
#include "support/PrivateSessionBus.hpp"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

// GNOME Shell's object as far as its overview goes: the property and its change signal.
class FakeGnomeShell : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.gnome.Shell")
    Q_PROPERTY(bool OverviewActive READ overviewActive)
public:
    // Changing this alone sends nothing; the adapter sees it on its next read or after announce().
    bool active = false;
    bool overviewActive() const { return active; }
};

// KWin's effects object: the list of effects active now, with no change signal.
class FakeKWinEffects : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.kwin.Effects")
    Q_PROPERTY(QStringList activeEffects READ activeEffects)
public:
    // Read only when the adapter asks, which is why refresh() is needed after changing it.
    QStringList effects;
    QStringList activeEffects() const { return effects; }
};

class tst_DBusDesktopOverview : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void noDesktopAnswers();
    void desktopStartingLaterIsNoticed();
    void gnomeShellAnnouncesItsOverview();
    void kwinIsAskedOnEachRefresh();
    void gnomeShellGoesFirst();
    void showsOverview_data();
    void showsOverview();

private:
    // Each stand-in speaks from a connection of its own, as a desktop would.
    static void announce(QDBusConnection &bus, bool active)
    {
        // Arguments follow PropertiesChanged: interface name, changed properties, and an empty
        // list of invalidated ones.
        QDBusMessage signal = QDBusMessage::createSignal(
            u"/org/gnome/Shell"_s, u"org.freedesktop.DBus.Properties"_s, u"PropertiesChanged"_s);
        signal << u"org.gnome.Shell"_s << QVariantMap {{u"OverviewActive"_s, active}} << QStringList();
        QVERIFY(bus.send(signal));
    }
    // Once this returns, whatever `sender` sent before has reached the adapter and been handled:
    // the bus routes a connection's messages in order, and answers the adapter's own question only
    // after what it had queued for it.
    static void flush(QDBusConnection &sender)
    {
        const QDBusMessage ping = QDBusMessage::createMethodCall(
            u"org.freedesktop.DBus"_s, u"/org/freedesktop/DBus"_s, u"org.freedesktop.DBus"_s, u"GetId"_s);
        QCOMPARE(sender.call(ping).type(), QDBusMessage::ReplyMessage);
        // The adapter's own round trip, answered only after the messages queued ahead of it have
        // been delivered.
        QCOMPARE(QDBusConnection::sessionBus().call(ping).type(), QDBusMessage::ReplyMessage);
        // Delivered is not handled: this lets the adapter's slots run before the caller checks
        // anything.
        QCoreApplication::processEvents();
    }
    void startGnome()
    {
        // The object goes up before the name, so the property can be read as soon as the name
        // appears.
        QVERIFY(
            m_gnomeBus.registerObject(u"/org/gnome/Shell"_s, &m_gnome, QDBusConnection::ExportAllProperties));
        QVERIFY(m_gnomeBus.registerService(u"org.gnome.Shell"_s));
    }
    void startKWin()
    {
        QVERIFY(m_kwinBus.registerObject(u"/Effects"_s, &m_kwin, QDBusConnection::ExportAllProperties));
        QVERIFY(m_kwinBus.registerService(u"org.kde.KWin"_s));
    }

    QDBusConnection m_gnomeBus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, u"gnome"_s);
    QDBusConnection m_kwinBus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, u"kwin"_s);
    QDBusConnection m_otherBus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, u"other"_s);
    FakeGnomeShell m_gnome;
    FakeKWinEffects m_kwin;
};

// The default effects hold no overview effect, so KWin reports not shown until a test changes
// them.
void tst_DBusDesktopOverview::init()
{
    m_gnome.active = false;
    m_kwin.effects = {u"blur"_s, u"slide"_s};
}

// Releases both names so each test begins with no desktop; the results are ignored since a test
// may have started neither.
void tst_DBusDesktopOverview::cleanup()
{
    m_gnomeBus.unregisterService(u"org.gnome.Shell"_s);
    m_gnomeBus.unregisterObject(u"/org/gnome/Shell"_s);
    m_kwinBus.unregisterService(u"org.kde.KWin"_s);
    m_kwinBus.unregisterObject(u"/Effects"_s);
}

// With nothing answering, the state is unknown (nullopt) rather than false, and there is nothing
// to poll.
void tst_DBusDesktopOverview::noDesktopAnswers()
{
    DBusDesktopOverview overview(QDBusConnection::sessionBus());
    overview.refresh();
    flush(m_otherBus);
    QCOMPARE(overview.source(), QString());
    QCOMPARE(overview.isShown(), std::nullopt);
    QVERIFY(!overview.needsAsking());
}

void tst_DBusDesktopOverview::desktopStartingLaterIsNoticed()
{
    DBusDesktopOverview overview(QDBusConnection::sessionBus());
    int changes = 0;
    const Subscription observed = overview.onChanged([&] { ++changes; });
    flush(m_otherBus);
    QCOMPARE(changes, 0);

    startKWin();
    // Noticing a new name owner is asynchronous, hence QTRY.
    QTRY_COMPARE(overview.source(), u"KWin"_s);
    QVERIFY(overview.needsAsking());
    QTRY_COMPARE(overview.isShown(), std::optional(false));

    // GNOME Shell, which announces its changes, takes over: nothing needs asking any more.
    m_gnome.active = true;
    // active is set before the name appears so the first read already returns true.
    startGnome();
    QTRY_COMPARE(overview.source(), u"GNOME Shell"_s);
    QVERIFY(!overview.needsAsking());
    QTRY_COMPARE(overview.isShown(), std::optional(true));

    // KWin is still registered, so the adapter falls back to it and goes back to asking.
    QVERIFY(m_gnomeBus.unregisterService(u"org.gnome.Shell"_s));
    QTRY_COMPARE(overview.source(), u"KWin"_s);
    QVERIFY(overview.needsAsking());
    QTRY_COMPARE(overview.isShown(), std::optional(false));
}

void tst_DBusDesktopOverview::gnomeShellAnnouncesItsOverview()
{
    startGnome();
    DBusDesktopOverview overview(QDBusConnection::sessionBus());
    int changes = 0;
    const Subscription observed = overview.onChanged([&] { ++changes; });
    QTRY_COMPARE(overview.isShown(), std::optional(false));
    QCOMPARE(overview.source(), u"GNOME Shell"_s);
    QVERIFY(!overview.needsAsking());

    m_gnome.active = true;
    announce(m_gnomeBus, true);
    QTRY_COMPARE(overview.isShown(), std::optional(true));
    const int seen = changes;
    // The first known state and the announced one each count as a change, so at least two; the
    // exact count is left open.
    QVERIFY(seen >= 2);

    // Only the owner of the name speaks for GNOME Shell.
    announce(m_otherBus, false);
    flush(m_otherBus);
    // The signal came from a connection that does not own org.gnome.Shell, so neither the state
    // nor the count moves.
    QCOMPARE(overview.isShown(), std::optional(true));
    QCOMPARE(changes, seen);

    // Gone: no desktop answers any more.
    QVERIFY(m_gnomeBus.unregisterService(u"org.gnome.Shell"_s));
    QTRY_COMPARE(overview.source(), QString());
    QCOMPARE(overview.isShown(), std::nullopt);
    // Losing the only source is exactly one more change.
    QCOMPARE(changes, seen + 1);
}

void tst_DBusDesktopOverview::kwinIsAskedOnEachRefresh()
{
    startKWin();
    DBusDesktopOverview overview(QDBusConnection::sessionBus());
    QTRY_COMPARE(overview.source(), u"KWin"_s);
    QTRY_COMPARE(overview.isShown(), std::optional(false));
    QVERIFY(overview.needsAsking());

    m_kwin.effects = {u"blur"_s, u"overview"_s};
    QCOMPARE(overview.isShown(), std::optional(false)); // KWin tells no change by itself
    overview.refresh();
    QTRY_COMPARE(overview.isShown(), std::optional(true));

    m_kwin.effects = {u"blur"_s};
    overview.refresh();
    QTRY_COMPARE(overview.isShown(), std::optional(false));
}

void tst_DBusDesktopOverview::gnomeShellGoesFirst()
{
    // KWin would report an overview here; isShown staying false proves GNOME Shell's answer is the
    // one used.
    m_kwin.effects = {u"overview"_s};
    startKWin();
    startGnome();
    DBusDesktopOverview overview(QDBusConnection::sessionBus());
    QTRY_COMPARE(overview.source(), u"GNOME Shell"_s);
    QTRY_COMPARE(overview.isShown(), std::optional(false));
    // KWin's active overview is not asked for while GNOME Shell answers.
    overview.refresh();
    flush(m_kwinBus); // a question would reach the stand-in, which answers on this thread
    flush(m_kwinBus); // and its answer would be back
    QCOMPARE(overview.isShown(), std::optional(false));
}

void tst_DBusDesktopOverview::showsOverview_data()
{
    QTest::addColumn<QStringList>("effects");
    QTest::addColumn<bool>("shows");
    QTest::newRow("none") << QStringList() << false;
    QTest::newRow("ordinary effects") << QStringList {u"blur"_s, u"slide"_s, u"kscreen"_s} << false;
    QTest::newRow("overview") << QStringList {u"blur"_s, u"overview"_s} << true;
    // Window view, present windows and desktop grid count as an overview too.
    QTest::newRow("window view") << QStringList {u"windowview"_s} << true;
    QTest::newRow("present windows of older KWin") << QStringList {u"presentwindows"_s} << true;
    QTest::newRow("desktop grid") << QStringList {u"desktopgrid"_s} << true;
    // Names are matched with case.
    QTest::newRow("letter case counts") << QStringList {u"Overview"_s} << false;
}

void tst_DBusDesktopOverview::showsOverview()
{
    QFETCH(QStringList, effects);
    QFETCH(bool, shows);
    QCOMPARE(DBusDesktopOverview::showsOverview(effects), shows);
}

int main(int argc, char *argv[])
{
    // Runs before the application and before the test object exists, whose members open their
    // connections when constructed.
    test::reexecOnPrivateSessionBus(argc, argv);
    QCoreApplication app(argc, argv);
    tst_DBusDesktopOverview test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_DBusDesktopOverview.moc"
