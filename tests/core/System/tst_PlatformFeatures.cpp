/*
 * Checks PlatformFeatures, a set of offered-feature flags plus a WindowDragLayouts value, and
 * missingText, which writes one Portuguese line listing whatever is not offered. linuxDesktop
 * builds the set from DesktopSessionFacts. So splitScreenPerSession goes through fromEnvironment
 * first, then checks the drag layout each session gets and that all four other flags are off in
 * every row.
 */
#include "core/System/PlatformFeatures.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

class tst_PlatformFeatures : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void missingText_data();
    void missingText();
    void splitScreenPerSession_data();
    void splitScreenPerSession();
};

void tst_PlatformFeatures::missingText_data()
{
    QTest::addColumn<PlatformFeatures>("features");
    QTest::addColumn<QString>("line");
    // A default-constructed set offers everything, so missingText is an empty string.
    QTest::newRow("everything offered") << PlatformFeatures {} << QString();
    // Empty facts lack all four flags, and their items are joined with semicolons in a fixed
    // order. The layout adds no item, so a session naming nothing counts as offering split screen.
    QTest::newRow("a Linux desktop")
        << PlatformFeatures::linuxDesktop({})
        << u"permissões de privacidade por programa (acessibilidade, controle de players, pastas); um app de "
           u"música do sistema controlado por script; leitura das abas do navegador pelo script do próprio "
           u"navegador; assinatura de código do programa"_s;
    QTest::newRow("only the signature missing")
        << PlatformFeatures {true, true, true, false} << u"assinatura de código do programa"_s;
    using Layouts = PlatformFeatures::WindowDragLayouts;
    // Each layout other than offered adds its own explanatory item.
    QTest::newRow("only split screen missing, GNOME")
        << PlatformFeatures {true, true, true, true, Layouts::gnomeWayland}
        << u"tela dividida ao arrastar uma janela para o topo (no GNOME em Wayland o arrasto mostra o "
           u"encaixe "
           u"do próprio GNOME)"_s;
    QTest::newRow("only split screen missing, sway")
        << PlatformFeatures {true, true, true, true, Layouts::sway}
        << u"tela dividida ao arrastar uma janela para o topo (no sway o arrasto pela barra de título é do "
           u"próprio sway: o X11 não o vê e o sway não o informa)"_s;
}

void tst_PlatformFeatures::missingText()
{
    QFETCH(PlatformFeatures, features);
    QFETCH(QString, line);
    QCOMPARE(features.missingText(), line);
}

void tst_PlatformFeatures::splitScreenPerSession_data()
{
    using Layouts = PlatformFeatures::WindowDragLayouts;
    QTest::addColumn<QString>("sessionType");
    QTest::addColumn<QString>("desktop");
    QTest::addColumn<QString>("swaySocket");
    QTest::addColumn<Layouts>("layouts");
    const QString socket = u"/run/user/1000/sway-ipc.1000.42.sock"_s;
    QTest::newRow("GNOME on Wayland") << u"wayland"_s << u"GNOME"_s << QString() << Layouts::gnomeWayland;
    QTest::newRow("Ubuntu's GNOME on Wayland")
        << u"wayland"_s << u"ubuntu:GNOME"_s << QString() << Layouts::gnomeWayland;
    // GNOME on X11 still offers split screen; only GNOME on Wayland gets its own layout.
    QTest::newRow("GNOME on X11") << u"x11"_s << u"GNOME"_s << QString() << Layouts::offered;
    QTest::newRow("KDE on Wayland") << u"wayland"_s << u"KDE"_s << QString() << Layouts::offered;
    // The socket alone is enough to pick the sway layout, with no desktop named.
    QTest::newRow("sway, named by its socket") << u"wayland"_s << QString() << socket << Layouts::sway;
    QTest::newRow("sway, named by the desktop") << u"wayland"_s << u"sway"_s << QString() << Layouts::sway;
    QTest::newRow("openbox, nothing named") << QString() << QString() << QString() << Layouts::offered;
}

void tst_PlatformFeatures::splitScreenPerSession()
{
    QFETCH(QString, sessionType);
    QFETCH(QString, desktop);
    QFETCH(QString, swaySocket);
    QFETCH(PlatformFeatures::WindowDragLayouts, layouts);
    // The Wayland display is passed empty, so the session type alone decides Wayland here.
    const PlatformFeatures features = PlatformFeatures::linuxDesktop(
        DesktopSessionFacts::fromEnvironment(sessionType, {}, desktop, swaySocket));
    QCOMPARE(features.windowDragLayouts, layouts);
    QVERIFY(!features.privacyGrants && !features.systemMusicApp && !features.browserTabScripting
        && !features.codeSignature);
}

QTEST_GUILESS_MAIN(tst_PlatformFeatures)
#include "tst_PlatformFeatures.moc"
