#include "core/System/PlatformFeatures.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

class tst_PlatformFeatures : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void missingText_data();
    void missingText();
};

void tst_PlatformFeatures::missingText_data()
{
    QTest::addColumn<PlatformFeatures>("features");
    QTest::addColumn<QString>("line");
    QTest::newRow("everything offered") << PlatformFeatures {} << QString();
    QTest::newRow("a Linux desktop")
        << PlatformFeatures::linuxDesktop()
        << u"permissões de privacidade por programa (acessibilidade, controle de players, pastas); um app de "
           u"música do sistema controlado por script; leitura das abas do navegador pelo script do próprio "
           u"navegador; assinatura de código do programa"_s;
    QTest::newRow("only the signature missing")
        << PlatformFeatures {true, true, true, false} << u"assinatura de código do programa"_s;
}

void tst_PlatformFeatures::missingText()
{
    QFETCH(PlatformFeatures, features);
    QFETCH(QString, line);
    QCOMPARE(features.missingText(), line);
}

QTEST_GUILESS_MAIN(tst_PlatformFeatures)
#include "tst_PlatformFeatures.moc"
