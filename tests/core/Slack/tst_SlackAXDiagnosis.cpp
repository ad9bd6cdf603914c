/*
 * Tests for working out why a badge cannot be read from the Dock through accessibility.
 * SlackAXFacts records what each probe found. SlackAXDiagnosis::cause picks a single SlackAXCause,
 * steps turns the facts into six numbered SlackAXStep lines in which an early failure makes later
 * steps skipped, and guidance picks advice from the cause and the app's AppLocation.
 * SlackAXReport::render and summary join those results with a SlackAXReportContext holding path,
 * bundle id, location and signing. Most tests start from healthy(), which diagnoses ok, and change
 * a few fields.
 */
#include "core/Slack/SlackAXDiagnosis.hpp"
#include "core/Slack/SlackAXReport.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {

// A Dock that answered, with Slack found by bundle and a badge of "3".
SlackAXFacts healthy()
{
    SlackAXFacts f;
    f.trusted = true;
    f.trustedWithOptions = true;
    f.dockProcessFound = true;
    // The pid, children count, list count and item count reappear verbatim in the step 2 to 4
    // lines.
    f.dockPID = 412;
    f.dockChildrenError = 0;
    f.dockChildrenCount = 1;
    f.listFound = true;
    f.listCount = 1;
    f.itemCount = 2;
    f.slackRunning = true;
    f.slackItemFound = true;
    f.slackMatchedBy = u"bundle"_s;
    f.statusLabelError = 0;
    f.statusLabelValue = u"3"_s;
    // These names are listed, with their count, in the step 5 detail when the item is not found.
    f.dockItemNames = {u"Finder [com.apple.finder]"_s, u"Slack [com.tinyspeck.slackmacgap]"_s};
    return f;
}

// Exact guidance texts the diagnosis must return; the comparisons are character for character.
const QString restartDock
    = u"Reinicie o Dock (Terminal: killall Dock) e use \"Verificar agora\". Se persistir, "
      u"copie o diagnóstico nos Ajustes e mande para o desenvolvedor."_s;
const QString regrant
    = u"Abra o Orvi sempre de ~/Applications/Orvi.app (o run.sh agora copia para lá). Em Ajustes "
      u"> Privacidade e Segurança > Acessibilidade, remova TODAS as entradas do Orvi com o botão "
      u"\"−\" e adicione de novo esse app (ou use o botão Liberar). Se continuar, no Terminal: "
      u"tccutil reset Accessibility app.orvi.Orvi  e depois reabra o Orvi."_s;

// Defaults to userPrefix, which adds no location warning to guidance or summary.
SlackAXReportContext context(AppLocation location = AppLocation::userPrefix)
{
    return {u"/Applications/Orvi.app"_s, u"app.orvi.Orvi"_s, location,
        CodesignDetails {u"app.orvi.Orvi"_s, {u"Dev"_s}, u"T1"_s, u"S"_s, false}, std::nullopt};
}

} // namespace

class tst_SlackAXDiagnosis : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void causes_data();
    void causes();
    void stepsOfAHealthyReading();
    void stepsWhenTheDockIsMissing();
    void stepsWhenTheDockRefuses();
    void stepsOfSlackMissing();
    void badgeStep_data();
    void badgeStep();
    void guidance_data();
    void guidance();
    void fullReport();
    void reportWithoutSigningOrTime();
    void summaryLines();
};

void tst_SlackAXDiagnosis::causes_data()
{
    QTest::addColumn<SlackAXFacts>("facts");
    QTest::addColumn<SlackAXCause>("cause");
    QTest::newRow("ok") << healthy() << SlackAXCause::ok;
    SlackAXFacts f = healthy();
    // Either trust flag alone is enough for ok.
    f.trusted = false;
    QTest::newRow("trusted with options only") << f << SlackAXCause::ok;
    // f is not reset, so this row has both trust flags false.
    f.trustedWithOptions = false;
    QTest::newRow("untrusted") << f << SlackAXCause::notTrusted;
    f = healthy();
    f.dockProcessFound = false;
    QTest::newRow("no Dock") << f << SlackAXCause::dockNotFound;
    f = healthy();
    // The children error code chooses the cause: -25211 gives trustedButDockRefuses, and the other
    // code tried gives dockUnreadable.
    f.dockChildrenError = -25211;
    QTest::newRow("refused") << f << SlackAXCause::trustedButDockRefuses;
    f.dockChildrenError = -25204;
    QTest::newRow("children failed") << f << SlackAXCause::dockUnreadable;
    f = healthy();
    // Zero items give dockListMissing even though listFound is still true.
    f.itemCount = 0;
    QTest::newRow("no items") << f << SlackAXCause::dockListMissing;
    f = healthy();
    f.slackRunning = false;
    QTest::newRow("closed") << f << SlackAXCause::slackNotRunning;
    f = healthy();
    f.slackItemFound = false;
    QTest::newRow("not in Dock") << f << SlackAXCause::slackNotInDock;
    f = healthy();
    // -25212 on the label counts as no badge, while another label error is a read failure.
    f.statusLabelError = -25212;
    QTest::newRow("no value") << f << SlackAXCause::noBadgeAttribute;
    f.statusLabelError = -25200;
    QTest::newRow("label failed") << f << SlackAXCause::labelReadFailed;
    f = healthy();
    // A blank or absent value also counts as no badge, but a bullet is a successful read.
    f.statusLabelValue = u" \t "_s;
    QTest::newRow("blank badge") << f << SlackAXCause::noBadgeAttribute;
    f.statusLabelValue = std::nullopt;
    QTest::newRow("absent badge") << f << SlackAXCause::noBadgeAttribute;
    f.statusLabelValue = u"•"_s;
    QTest::newRow("dot") << f << SlackAXCause::ok;
}

void tst_SlackAXDiagnosis::causes()
{
    QFETCH(SlackAXFacts, facts);
    QFETCH(SlackAXCause, cause);
    QCOMPARE(SlackAXDiagnosis::cause(facts), cause);
}

void tst_SlackAXDiagnosis::stepsOfAHealthyReading()
{
    QStringList lines;
    // All six steps of healthy facts are OK; line() formats each as the bracketed status, then the
    // title, a colon and the detail.
    for (const SlackAXStep &step : SlackAXDiagnosis::steps(healthy()))
        lines.append(step.line());
    QCOMPARE(lines,
        (QStringList {
            u"[OK] 1. Permissão de Acessibilidade: AXIsProcessTrusted=sim; WithOptions(sem pedir)=sim"_s,
            u"[OK] 2. Processo do Dock (com.apple.dock): encontrado (pid 412)"_s,
            u"[OK] 3. Filhos do Dock (AXChildren): 1 filho(s)"_s,
            u"[OK] 4. Lista do Dock (AXList): 1 lista(s), 2 item(ns) (AXDockItem)"_s,
            u"[OK] 5. Item do Slack no Dock: achado por bundle"_s,
            u"[OK] 6. Selo (AXStatusLabel): valor bruto: 3 => 3 itens não lidos"_s}));
}

void tst_SlackAXDiagnosis::stepsWhenTheDockIsMissing()
{
    // Default facts with only trust and running set: step 1 passes through the options flag, step
    // 2 fails, and each later step is skipped with a reason naming the earlier result it lacks.
    SlackAXFacts f;
    f.trusted = false;
    f.trustedWithOptions = true;
    f.slackRunning = true;
    const QList<SlackAXStep> steps = SlackAXDiagnosis::steps(f);
    QCOMPARE(steps[0].status, SlackAXStepStatus::ok);
    QCOMPARE(steps[1],
        (SlackAXStep {
            u"2. Processo do Dock (com.apple.dock)"_s, SlackAXStepStatus::failed, u"não encontrado"_s}));
    QCOMPARE(steps[2].line(), u"[pulado] 3. Filhos do Dock (AXChildren): sem processo do Dock"_s);
    QCOMPARE(steps[3].line(), u"[pulado] 4. Lista do Dock (AXList): sem filhos legíveis"_s);
    QCOMPARE(steps[4].line(), u"[pulado] 5. Item do Slack no Dock: sem itens do Dock para procurar"_s);
    QCOMPARE(steps[5].line(), u"[pulado] 6. Selo (AXStatusLabel): sem item do Slack"_s);
}

void tst_SlackAXDiagnosis::stepsWhenTheDockRefuses()
{
    SlackAXFacts f = healthy();
    // A refused children read shows the code with its name, skips step 4, and leads to the same
    // regrant advice as missing trust.
    f.dockChildrenError = -25211;
    f.dockChildrenCount = std::nullopt;
    const QList<SlackAXStep> steps = SlackAXDiagnosis::steps(f);
    QCOMPARE(steps[2].line(), u"[FALHOU] 3. Filhos do Dock (AXChildren): AXError -25211 (apiDisabled)"_s);
    QCOMPARE(steps[3].status, SlackAXStepStatus::skipped);
    QCOMPARE(SlackAXDiagnosis::guidance(
                 SlackAXDiagnosis::cause(f), AppLocation::userPrefix, u"~/Applications/Orvi.app"_s),
        regrant);
}

void tst_SlackAXDiagnosis::stepsOfSlackMissing()
{
    SlackAXFacts f = healthy();
    // Without an AXList, step 4 still passes when a recursive search found items; step 5 then
    // lists every seen name.
    f.listFound = false;
    f.listCount = 0;
    f.slackItemFound = false;
    f.slackMatchedBy = std::nullopt;
    const QList<SlackAXStep> steps = SlackAXDiagnosis::steps(f);
    QCOMPARE(steps[3].line(),
        u"[OK] 4. Lista do Dock (AXList): nenhuma AXList entre os filhos; 2 item(ns) achados por busca recursiva"_s);
    QCOMPARE(steps[4].line(),
        u"[FALHOU] 5. Item do Slack no Dock: não achei por bundle (com.tinyspeck.slackmacgap) nem pelo nome "
        u"\"Slack\". Itens vistos (2): Finder [com.apple.finder], Slack [com.tinyspeck.slackmacgap]"_s);
    // An empty name list prints a count of 0 and a placeholder.
    f.dockItemNames.clear();
    QVERIFY(SlackAXDiagnosis::steps(f)[4].detail.endsWith(u"Itens vistos (0): (nenhum)"_s));
    // Once no items are found either, step 4 fails.
    f.itemCount = 0;
    QCOMPARE(SlackAXDiagnosis::steps(f)[3].status, SlackAXStepStatus::failed);
}

void tst_SlackAXDiagnosis::badgeStep_data()
{
    QTest::addColumn<std::optional<int>>("error");
    QTest::addColumn<std::optional<QString>>("value");
    QTest::addColumn<QString>("line");
    using E = std::optional<int>;
    using V = std::optional<QString>;
    // -25212 on the badge step is OK with a note, and other errors fail. Error 0 with a blank or
    // absent value is OK and reads as zero; a blank value is printed raw, so its spaces stay in
    // the line.
    QTest::newRow("no value")
        << E(-25212) << V()
        << u"[OK] 6. Selo (AXStatusLabel): AXError -25212 (noValue); costuma significar \"sem selo\""_s;
    QTest::newRow("failed") << E(-25204) << V()
                            << u"[FALHOU] 6. Selo (AXStatusLabel): AXError -25204 (cannotComplete)"_s;
    QTest::newRow("blank") << E(0) << V(u"  "_s)
                           << u"[OK] 6. Selo (AXStatusLabel): valor bruto:    => Sem mensagens novas (0)"_s;
    QTest::newRow("absent")
        << E(0) << V()
        << u"[OK] 6. Selo (AXStatusLabel): valor bruto: (ausente/vazio) => Sem mensagens novas (0)"_s;
}

void tst_SlackAXDiagnosis::badgeStep()
{
    QFETCH(std::optional<int>, error);
    QFETCH(std::optional<QString>, value);
    QFETCH(QString, line);
    SlackAXFacts f = healthy();
    f.statusLabelError = error;
    f.statusLabelValue = value;
    QCOMPARE(SlackAXDiagnosis::steps(f)[5].line(), line);
}

void tst_SlackAXDiagnosis::guidance_data()
{
    QTest::addColumn<SlackAXCause>("cause");
    QTest::addColumn<AppLocation>("location");
    QTest::addColumn<std::optional<QString>>("guidance");
    using G = std::optional<QString>;
    const QString tmpWarning
        = u"Atenção: este Orvi roda de um local temporário. Instale-o num caminho fixo, como "
          u"~/.local/bin/orvi."_s;
    // A location warning is appended after the cause text with one space. noBadgeAttribute with an
    // installed location gives nothing, and an ok cause gives nothing even in a build folder.
    QTest::newRow("not trusted") << SlackAXCause::notTrusted << AppLocation::userPrefix << G(regrant);
    QTest::newRow("no Dock, temporary")
        << SlackAXCause::dockNotFound << AppLocation::temporary << G(restartDock + u' ' + tmpWarning);
    QTest::newRow("list missing") << SlackAXCause::dockListMissing << AppLocation::userPrefix
                                  << G(restartDock);
    QTest::newRow("no badge, installed") << SlackAXCause::noBadgeAttribute << AppLocation::userPrefix << G();
    QTest::newRow("no badge, temporary")
        << SlackAXCause::noBadgeAttribute << AppLocation::temporary << G(tmpWarning);
    QTest::newRow("ok in a build folder") << SlackAXCause::ok << AppLocation::buildFolder << G();
}

void tst_SlackAXDiagnosis::guidance()
{
    QFETCH(SlackAXCause, cause);
    QFETCH(AppLocation, location);
    QFETCH(std::optional<QString>, guidance);
    QCOMPARE(SlackAXDiagnosis::guidance(cause, location, u"~/Applications/Orvi.app"_s), guidance);
}

void tst_SlackAXDiagnosis::fullReport()
{
    SlackAXFacts f = healthy();
    f.slackRunning = false;
    // 14:02:09 UTC shown in a zone 10800 seconds behind prints 11:02:09. The 12 lines are time,
    // path, bundle id, signing, the six steps, the verdict and the advice, so the steps run from
    // index 4 to 9.
    const QStringList lines = SlackAXReport::render(f, context(AppLocation::other),
        QDateTime(QDate(2026, 3, 5), QTime(14, 2, 9), Qt::UTC), QTimeZone(-3 * 3600));
    QCOMPARE(lines.size(), 12);
    QCOMPARE(lines[0], u"Verificado às 11:02:09"_s);
    QCOMPARE(lines[1], u"Orvi em: /Applications/Orvi.app (outro local)"_s);
    QCOMPARE(lines[2], u"Bundle id: app.orvi.Orvi"_s);
    QCOMPARE(
        lines[3], u"Assinatura: Identifier=app.orvi.Orvi; Authority=Dev; TeamIdentifier=T1; Signature=S"_s);
    QCOMPARE(lines[8], u"[pulado] 5. Item do Slack no Dock: o Slack não está aberto"_s);
    QCOMPARE(lines[10], u"Veredito: O Slack não está aberto."_s);
    QCOMPARE(lines[11],
        u"O que fazer: Este Orvi não está num prefixo de instalação (~/.local, /usr ou /opt). Para um "
        u"caminho fixo, use ~/.local/bin/orvi."_s);
}

void tst_SlackAXDiagnosis::reportWithoutSigningOrTime()
{
    SlackAXFacts f = healthy();
    f.statusLabelValue = u"•"_s;
    SlackAXReportContext c = context(AppLocation::buildFolder);
    c.signing = std::nullopt;
    // Without a time the path line comes first, and without signing the fixed unread text sits at
    // index 2. With an ok cause no advice line follows the verdict.
    const QStringList lines = SlackAXReport::render(f, c, std::nullopt, QTimeZone::utc());
    QCOMPARE(lines.first(), u"Orvi em: /Applications/Orvi.app (pasta de build do projeto)"_s);
    QCOMPARE(lines[2], u"Assinatura: não consegui ler (motivo desconhecido)"_s);
    QCOMPARE(lines.last(), u"Veredito: Tudo certo: o selo do Slack foi lido."_s);
    // The summary leaves out the signing line when there is none and adds the location warning
    // before the verdict.
    QCOMPARE(SlackAXReport::summary(f, c),
        (QStringList {u"Caminho: /Applications/Orvi.app"_s, u"Bundle id: app.orvi.Orvi"_s,
            u"Atenção: este Orvi roda de uma pasta de build, que muda a cada compilação. Instale com "
            u"cmake --install e use a cópia instalada, como ~/.local/bin/orvi."_s,
            u"Veredito: Tudo certo: o selo do Slack foi lido."_s}));
}

void tst_SlackAXDiagnosis::summaryLines()
{
    SlackAXFacts f = healthy();
    f.slackItemFound = false;
    // When a step fails, the summary adds that first failed step's full line before the verdict.
    QCOMPARE(SlackAXReport::summary(f, context()),
        (QStringList {u"Caminho: /Applications/Orvi.app"_s, u"Bundle id: app.orvi.Orvi"_s,
            u"Assinatura: Identifier=app.orvi.Orvi; Authority=Dev; TeamIdentifier=T1; Signature=S"_s,
            u"Primeiro passo que falhou: [FALHOU] 5. Item do Slack no Dock: não achei por bundle "
            u"(com.tinyspeck.slackmacgap) nem pelo nome \"Slack\". Itens vistos (2): Finder "
            u"[com.apple.finder], "
            u"Slack [com.tinyspeck.slackmacgap]"_s,
            u"Veredito: O Slack está aberto, mas não achei o ícone dele no Dock."_s}));
}

// Same QtTest entry point and moc include as the other test files.
QTEST_GUILESS_MAIN(tst_SlackAXDiagnosis)
#include "tst_SlackAXDiagnosis.moc"
