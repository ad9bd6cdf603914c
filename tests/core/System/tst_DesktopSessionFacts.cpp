/*
 * Checks DesktopSessionFacts::fromEnvironment, which is given the session type, Wayland display
 * and current desktop texts, plus a sway socket path in the second test, as plain arguments rather
 * than reading the process environment. Each row therefore fixes a whole session. The test reads
 * back three facts: isWayland, the ordered desktops list, and whether isDesktop matches GNOME. The
 * two data functions share no state, and each row is one independent call.
 */
#include "core/System/DesktopSessionFacts.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

class tst_DesktopSessionFacts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fromEnvironment_data();
    void fromEnvironment();
    void swayIsKnownByItsSocket_data();
    void swayIsKnownByItsSocket();
};

void tst_DesktopSessionFacts::fromEnvironment_data()
{
    QTest::addColumn<QString>("sessionType");
    QTest::addColumn<QString>("waylandDisplay");
    QTest::addColumn<QString>("currentDesktop");
    QTest::addColumn<bool>("wayland");
    QTest::addColumn<QStringList>("desktops");
    QTest::addColumn<bool>("gnome");

    QTest::newRow("GNOME on Wayland")
        << u"wayland"_s << u"wayland-0"_s << u"GNOME"_s << true << QStringList {u"GNOME"_s} << true;
    QTest::newRow("GNOME on X11") << u"x11"_s << QString() << u"GNOME"_s << false << QStringList {u"GNOME"_s}
                                  << true;
    // The colon-separated desktop list keeps its order, and GNOME still matches when it is not the
    // first name.
    QTest::newRow("Ubuntu's GNOME, names in order") << u"wayland"_s << QString() << u"ubuntu:GNOME"_s << true
                                                    << QStringList {u"ubuntu"_s, u"GNOME"_s} << true;
    // With no session type, a Wayland display alone is enough to report Wayland.
    QTest::newRow("a Wayland display without a session type")
        << QString() << u"wayland-1"_s << u"KDE"_s << true << QStringList {u"KDE"_s} << false;
    // An explicit x11 session type outweighs a set Wayland display.
    QTest::newRow("an X11 session keeps a stray Wayland display")
        << u"x11"_s << u"wayland-0"_s << u"XFCE"_s << false << QStringList {u"XFCE"_s} << false;
    // A tty type does not override a set display, so this still counts as Wayland; an empty
    // desktop text gives an empty list.
    QTest::newRow("a tty session with a Wayland display")
        << u"tty"_s << u"wayland-0"_s << QString() << true << QStringList {} << false;
    QTest::newRow("nothing set") << QString() << QString() << QString() << false << QStringList {} << false;
    // The session type is trimmed and compared without case, blank entries between colons are
    // dropped, and isDesktop matches GNOME against the lowercase gnome.
    QTest::newRow("case and blanks") << u" Wayland "_s << QString() << u"gnome: :"_s << true
                                     << QStringList {u"gnome"_s} << true;
}

void tst_DesktopSessionFacts::fromEnvironment()
{
    QFETCH(QString, sessionType);
    QFETCH(QString, waylandDisplay);
    QFETCH(QString, currentDesktop);
    QFETCH(bool, wayland);
    QFETCH(QStringList, desktops);
    QFETCH(bool, gnome);

    const auto facts = DesktopSessionFacts::fromEnvironment(sessionType, waylandDisplay, currentDesktop);
    QCOMPARE(facts.isWayland(), wayland);
    QCOMPARE(facts.desktops, desktops);
    QCOMPARE(facts.isDesktop(u"GNOME"_s), gnome);
}

void tst_DesktopSessionFacts::swayIsKnownByItsSocket_data()
{
    QTest::addColumn<QString>("currentDesktop");
    QTest::addColumn<QString>("swaySocket");
    QTest::addColumn<QStringList>("desktops");

    const QString socket = u"/run/user/1000/sway-ipc.1000.812.sock"_s;
    // With no desktop named, the socket alone adds sway as the only desktop.
    QTest::newRow("no desktop named") << QString() << socket << QStringList {u"sway"_s};
    QTest::newRow("named sway") << u"sway"_s << socket << QStringList {u"sway"_s};
    // A named desktop other than sway keeps a socket from adding sway to the list.
    QTest::newRow("another desktop, a stray socket") << u"KDE"_s << socket << QStringList {u"KDE"_s};
    QTest::newRow("neither") << QString() << QString() << QStringList {};
}

void tst_DesktopSessionFacts::swayIsKnownByItsSocket()
{
    QFETCH(QString, currentDesktop);
    QFETCH(QString, swaySocket);
    QFETCH(QStringList, desktops);

    const auto facts
        = DesktopSessionFacts::fromEnvironment(u"wayland"_s, u"wayland-1"_s, currentDesktop, swaySocket);
    QCOMPARE(facts.desktops, desktops);
}

QTEST_APPLESS_MAIN(tst_DesktopSessionFacts)
#include "tst_DesktopSessionFacts.moc"
