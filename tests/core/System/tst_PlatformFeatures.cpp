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
    QTest::newRow("everything offered") << PlatformFeatures {} << QString();
    QTest::newRow("a Linux desktop")
        << PlatformFeatures::linuxDesktop({})
        << u"permissões de privacidade por programa (acessibilidade, controle de players, pastas); um app de "
           u"música do sistema controlado por script; leitura das abas do navegador pelo script do próprio "
           u"navegador; assinatura de código do programa"_s;
    QTest::newRow("only the signature missing")
        << PlatformFeatures {true, true, true, false} << u"assinatura de código do programa"_s;
    QTest::newRow("only split screen missing") << PlatformFeatures {true, true, true, true, false}
                                               << u"tela dividida ao arrastar uma janela para o topo (no "
                                                  u"GNOME em Wayland o arrasto mostra o encaixe "
                                                  u"do próprio GNOME)"_s;
}

void tst_PlatformFeatures::missingText()
{
    QFETCH(PlatformFeatures, features);
    QFETCH(QString, line);
    QCOMPARE(features.missingText(), line);
}

void tst_PlatformFeatures::splitScreenPerSession_data()
{
    QTest::addColumn<QString>("sessionType");
    QTest::addColumn<QString>("desktop");
    QTest::addColumn<bool>("offered");
    QTest::newRow("GNOME on Wayland") << u"wayland"_s << u"GNOME"_s << false;
    QTest::newRow("Ubuntu's GNOME on Wayland") << u"wayland"_s << u"ubuntu:GNOME"_s << false;
    QTest::newRow("GNOME on X11") << u"x11"_s << u"GNOME"_s << true;
    QTest::newRow("KDE on Wayland") << u"wayland"_s << u"KDE"_s << true;
    QTest::newRow("openbox, nothing named") << QString() << QString() << true;
}

void tst_PlatformFeatures::splitScreenPerSession()
{
    QFETCH(QString, sessionType);
    QFETCH(QString, desktop);
    QFETCH(bool, offered);
    const PlatformFeatures features
        = PlatformFeatures::linuxDesktop(DesktopSessionFacts::fromEnvironment(sessionType, {}, desktop));
    QCOMPARE(features.windowDragLayouts, offered);
    QVERIFY(!features.privacyGrants && !features.systemMusicApp && !features.browserTabScripting
        && !features.codeSignature);
}

QTEST_GUILESS_MAIN(tst_PlatformFeatures)
#include "tst_PlatformFeatures.moc"
