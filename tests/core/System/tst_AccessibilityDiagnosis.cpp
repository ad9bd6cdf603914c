/*
 * Checks the accessibility diagnosis tables: how a trust flag and a probe result combine into a
 * verdict, which verdicts get guidance text and a restart offer depending on whether access was
 * already attempted, the labels and which verdicts count as usable, and the texts that describe
 * automation permission codes. Every expected string is compared exactly, so any change of wording
 * breaks these rows.
 */
#include "core/System/AccessibilityDiagnosis.hpp"
#include "core/System/SystemPermissions.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {
// Guidance for notGranted once access was attempted; it ends with the same command tccutilCommand
// returns.
const QString notGrantedText = u"Ainda sem permissão. Depois de ligar, o macOS às vezes só vale após "
                               u"reiniciar o Orvi. Se já está ligada e "
                               u"continua falhando, remova o Orvi da lista com o botão \"−\" e adicione de "
                               u"novo, ou rode no Terminal: tccutil "
                               u"reset Accessibility app.orvi.Orvi"_s;
// Guidance for staleGrant, given whether or not access was attempted.
const QString staleText
    = u"Está ligada nos Ajustes, mas o macOS não vale a permissão para esta versão do Orvi (acontece quando "
      u"o app é "
      u"recompilado com assinatura diferente). Reinicie o Orvi. Se continuar, em Ajustes > Privacidade > "
      u"Acessibilidade remova o Orvi com o botão \"−\" e adicione de novo, ou rode no Terminal: tccutil "
      u"reset "
      u"Accessibility app.orvi.Orvi"_s;
} // namespace

class tst_AccessibilityDiagnosis : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void evaluate_data();
    void evaluate();
    void guidanceAndRestart_data();
    void guidanceAndRestart();
    void labels();
    void automationTexts_data();
    void automationTexts();
};

void tst_AccessibilityDiagnosis::evaluate_data()
{
    using V = AccessibilityVerdict;
    QTest::addColumn<AXProbeResult>("probe");
    QTest::addColumn<bool>("trusted");
    QTest::addColumn<V>("verdict");
    // A successful probe gives working even when untrusted; every untrusted failure gives
    // notGranted, while trusted gives staleGrant for a disabled API and workingUnverified for no
    // target or the other code tested.
    QTest::newRow("success, trusted") << AXProbeResult::success() << true << V::working;
    QTest::newRow("success, untrusted") << AXProbeResult::success() << false << V::working;
    QTest::newRow("disabled, trusted") << AXProbeResult::apiDisabled() << true << V::staleGrant;
    QTest::newRow("disabled, untrusted") << AXProbeResult::apiDisabled() << false << V::notGranted;
    QTest::newRow("no Dock, trusted") << AXProbeResult::noTarget() << true << V::workingUnverified;
    QTest::newRow("no Dock, untrusted") << AXProbeResult::noTarget() << false << V::notGranted;
    QTest::newRow("other, trusted") << AXProbeResult::other(-25204) << true << V::workingUnverified;
    QTest::newRow("other, untrusted") << AXProbeResult::other(-25204) << false << V::notGranted;
}

void tst_AccessibilityDiagnosis::evaluate()
{
    QFETCH(AXProbeResult, probe);
    QFETCH(bool, trusted);
    QFETCH(AccessibilityVerdict, verdict);
    QCOMPARE(AccessibilityDiagnosis::evaluate(trusted, probe), verdict);
}

void tst_AccessibilityDiagnosis::guidanceAndRestart_data()
{
    using V = AccessibilityVerdict;
    QTest::addColumn<V>("verdict");
    QTest::addColumn<bool>("attempted");
    QTest::addColumn<std::optional<QString>>("guidance");
    QTest::addColumn<bool>("restart");
    using G = std::optional<QString>;
    // Usable verdicts get neither guidance nor a restart; notGranted stays silent until an attempt
    // was made, staleGrant always speaks, and a restart is offered exactly where guidance is.
    QTest::newRow("working") << V::working << true << G() << false;
    QTest::newRow("unverified") << V::workingUnverified << true << G() << false;
    QTest::newRow("not granted, first time") << V::notGranted << false << G() << false;
    QTest::newRow("not granted, attempted") << V::notGranted << true << G(notGrantedText) << true;
    QTest::newRow("stale, first time") << V::staleGrant << false << G(staleText) << true;
    QTest::newRow("stale, attempted") << V::staleGrant << true << G(staleText) << true;
}

void tst_AccessibilityDiagnosis::guidanceAndRestart()
{
    QFETCH(AccessibilityVerdict, verdict);
    QFETCH(bool, attempted);
    QFETCH(std::optional<QString>, guidance);
    QFETCH(bool, restart);
    QCOMPARE(AccessibilityDiagnosis::guidance(verdict, attempted), guidance);
    QCOMPARE(AccessibilityDiagnosis::offersRestart(verdict, attempted), restart);
}

void tst_AccessibilityDiagnosis::labels()
{
    using V = AccessibilityVerdict;
    QVERIFY(AccessibilityVerdicts::isUsable(V::working));
    QVERIFY(AccessibilityVerdicts::isUsable(V::workingUnverified));
    QVERIFY(!AccessibilityVerdicts::isUsable(V::notGranted));
    QVERIFY(!AccessibilityVerdicts::isUsable(V::staleGrant));
    QCOMPARE(AccessibilityVerdicts::label(V::working), u"funcionando (chamada real ao Dock ok)"_s);
    QCOMPARE(AccessibilityVerdicts::label(V::staleGrant),
        u"marcada como confiável, mas o macOS recusa as chamadas (entrada velha?)"_s);
    // The command follows tccutil's reset form, naming the Accessibility service and the app's
    // bundle identifier.
    QCOMPARE(AccessibilityDiagnosis::tccutilCommand(), u"tccutil reset Accessibility app.orvi.Orvi"_s);
}

void tst_AccessibilityDiagnosis::automationTexts_data()
{
    QTest::addColumn<qint32>("code");
    QTest::addColumn<QString>("text");
    // Known codes get a phrase with the code in parentheses; any other code falls back to a plain
    // prefix followed by the number.
    QTest::newRow("allowed") << 0 << u"permitido (0)"_s;
    QTest::newRow("denied") << -1743 << u"NEGADO pelo usuário (-1743)"_s;
    QTest::newRow("not asked") << -1744 << u"ainda não perguntado (-1744)"_s;
    QTest::newRow("not running") << -600 << u"app de destino não está rodando (-600)"_s;
    QTest::newRow("other") << -1708 << u"código -1708"_s;
    QTest::newRow("large") << 12345678 << u"código 12345678"_s; // no grouping under pt_BR
}

void tst_AccessibilityDiagnosis::automationTexts()
{
    QFETCH(qint32, code);
    QFETCH(QString, text);
    QCOMPARE(SystemPermissions::describe(code), text);
}

// QTEST_GUILESS_MAIN creates a core application without a GUI before running the slots.
QTEST_GUILESS_MAIN(tst_AccessibilityDiagnosis)
#include "tst_AccessibilityDiagnosis.moc"
