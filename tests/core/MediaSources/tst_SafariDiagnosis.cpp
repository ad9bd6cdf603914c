/*
 * Checks SafariDiagnosis, a plain record of what is known about reading Safari tabs, and the texts
 * derived from it. The record covers the opt-in, whether Safari runs, Automation, the JavaScript
 * state, scan counts and errors. problem() picks one Problem by a fixed precedence, and the
 * banners, settings note, steps, flags, report lines and test result text are derived from the
 * same fields. SafariAutomationMapper turns an optional script error code into an AutomationState.
 * Rows start from running() and change a few fields each, and times are shown in a fixed zone so
 * clock text is stable.
 */
#include "core/MediaSources/SafariDiagnosis.hpp"

#include "support/LinuxTexts.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

// QFETCH and addColumn need these types registered with the meta-type system to use them as data
// columns.
Q_DECLARE_METATYPE(orvi::SafariDiagnosis)
Q_DECLARE_METATYPE(orvi::SafariDiagnosis::Problem)
Q_DECLARE_METATYPE(orvi::AutomationState)
Q_DECLARE_METATYPE(std::optional<qint64>)

namespace {

using Kind = SafariDiagnosis::Problem::Kind;
using Problem = SafariDiagnosis::Problem;

// Baseline with the opt-in on and Safari running, every other field at its default, so each row
// shows only the effect of its own changes.
SafariDiagnosis running()
{
    SafariDiagnosis d;
    d.optInEnabled = true;
    d.safariRunning = true;
    return d;
}

// A fixed offset keeps rendered times independent of the zone of the machine running the tests.
const QTimeZone saoPaulo(-3 * 3600); // Brasília time, without daylight saving

} // namespace

class tst_SafariDiagnosis : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void automationOfAScriptError_data();
    void automationOfAScriptError();
    void problemAndTexts_data();
    void problemAndTexts();
    void resetCommand_data();
    void resetCommand();
    void stepsForProblems();
    void reportLines();
    void testResult();
    void textsSayWhatIsTrueHere();
};

// No code maps to allowed, listed codes map to their states, and other codes are kept as unknown.
// Codes outside the 32-bit range are clamped: 5,000,000,000 becomes 2147483647, and -5,000,000,000
// becomes -2147483648.
void tst_SafariDiagnosis::automationOfAScriptError_data()
{
    QTest::addColumn<std::optional<qint64>>("code");
    QTest::addColumn<AutomationState>("state");
    QTest::newRow("succeeded") << std::optional<qint64>() << AutomationState::allowed();
    QTest::newRow("-1743") << std::optional<qint64>(-1743) << AutomationState::denied();
    QTest::newRow("-1744") << std::optional<qint64>(-1744) << AutomationState::notAsked();
    QTest::newRow("-600") << std::optional<qint64>(-600) << AutomationState::appNotRunning();
    QTest::newRow("-609") << std::optional<qint64>(-609) << AutomationState::appNotRunning();
    QTest::newRow("other") << std::optional<qint64>(-1728) << AutomationState::unknown(-1728);
    QTest::newRow("beyond 32 bits") << std::optional<qint64>(5'000'000'000)
                                    << AutomationState::unknown(2147483647);
    QTest::newRow("below 32 bits") << std::optional<qint64>(-5'000'000'000)
                                   << AutomationState::unknown(-2147483647 - 1);
}

void tst_SafariDiagnosis::automationOfAScriptError()
{
    QFETCH(std::optional<qint64>, code);
    QFETCH(AutomationState, state);
    QCOMPARE(SafariAutomationMapper::state(code), state);
}

// The rows pin the precedence. Opt-in off comes first. Safari closed, by flag or by an
// app-not-running Automation state, beats denied. Denied beats JavaScript blocked, which beats the
// current error code. A JavaScript error reports its own code, and currentErrorCode is used when
// there is none. noAllowedTabs needs a finished scan and carries tabsRead. A working state has no
// banner.
void tst_SafariDiagnosis::problemAndTexts_data()
{
    QTest::addColumn<SafariDiagnosis>("diagnosis");
    QTest::addColumn<Problem>("problem");
    QTest::addColumn<QString>("banner"); // empty: none
    QTest::addColumn<QString>("flags"); // needsAction, canRequest, paneButton, resetCommand

    QTest::newRow("fresh")
        << SafariDiagnosis() << Problem {Kind::optInOff}
        << u"Leitura por abas do Safari: desligada (opcional) — Ajustes > Música > Avançado."_s << u"----"_s;
    SafariDiagnosis closed = running();
    closed.safariRunning = false;
    closed.automation = AutomationState::denied();
    QTest::newRow("closed wins over denied")
        << closed << Problem {Kind::safariClosed}
        << u"Safari: fechado — abra o Safari e tente de novo (o Orvi não abre sozinho)."_s << u"x---"_s;
    SafariDiagnosis notRunning = running();
    notRunning.automation = AutomationState::appNotRunning();
    QTest::newRow("-600 is closed")
        << notRunning << Problem {Kind::safariClosed}
        << u"Safari: fechado — abra o Safari e tente de novo (o Orvi não abre sozinho)."_s << u"x---"_s;
    SafariDiagnosis notAsked = running();
    notAsked.automation = AutomationState::notAsked();
    QTest::newRow("never asked") << notAsked << Problem {Kind::automationNeverAsked}
                                 << u"Safari: falta permitir a Automação para o Orvi."_s << u"xxx-"_s;
    SafariDiagnosis denied = running();
    denied.automation = AutomationState::denied();
    denied.javascript = SafariJSState::blocked(8, u"x"_s);
    QTest::newRow("denied wins over blocked")
        << denied << Problem {Kind::automationDenied}
        << u"Safari: Automação NEGADA (-1743) — o sistema não pergunta de novo."_s << u"x-xx"_s;
    SafariDiagnosis unknown = running();
    unknown.automation = AutomationState::unknown(-1728);
    QTest::newRow("unknown") << unknown << Problem {Kind::automationUnknown, -1728}
                             << u"Safari: não consegui checar a Automação (código -1728)."_s << u"xxx-"_s;
    SafariDiagnosis blocked = running();
    blocked.automation = AutomationState::allowed();
    blocked.javascript = SafariJSState::blocked(8, u"x"_s);
    blocked.currentErrorCode = 8;
    QTest::newRow("blocked wins over the current error")
        << blocked << Problem {Kind::javascriptBlocked}
        << u"Safari: o Safari bloqueou JavaScript de Apple Events — ligue no menu Desenvolvedor."_s
        << u"x---"_s;
    SafariDiagnosis jsError = running();
    jsError.javascript = SafariJSState::error(-1712, u"x"_s);
    QTest::newRow("javascript error") << jsError << Problem {Kind::scriptError, -1712}
                                      << u"Safari: erro -1712 ao falar com o Safari."_s << u"xx--"_s;
    SafariDiagnosis current = running();
    current.currentErrorCode = -1728;
    QTest::newRow("current error") << current << Problem {Kind::scriptError, -1728}
                                   << u"Safari: erro -1728 ao falar com o Safari."_s << u"xx--"_s;
    SafariDiagnosis noTabs = running();
    noTabs.automation = AutomationState::allowed();
    noTabs.scannedAtLeastOnce = true;
    noTabs.tabsRead = 7;
    QTest::newRow("no allowed tabs")
        << noTabs << Problem {Kind::noAllowedTabs, 7}
        << u"Safari: ligado, mas nenhuma aba de site permitido (7 aba(s) lida(s)). Veja a lista em Ajustes > Música > Avançado."_s
        << u"----"_s;
    // Without scannedAtLeastOnce, zero allowed-host tabs count as nothing playing rather than no
    // allowed tabs.
    QTest::newRow("no scan yet is nothing playing")
        << running() << Problem {Kind::nothingPlaying, 0}
        << u"Safari: ligado, nenhuma aba tocando (0 aba(s) em sites permitidos)."_s << u"----"_s;
    SafariDiagnosis working = running();
    working.scannedAtLeastOnce = true;
    working.tabsOnAllowedHosts = 2;
    working.sourcesListed = 1;
    QTest::newRow("working") << working << Problem {Kind::working} << QString() << u"----"_s;
}

// The music-tab banner matches the general banner except for a JavaScript block, where it is
// hidden and a settings note appears instead. The settings note appears only in that case. The
// four flags are compared as one x/- string in the column order.
void tst_SafariDiagnosis::problemAndTexts()
{
    QFETCH(SafariDiagnosis, diagnosis);
    QFETCH(Problem, problem);
    QFETCH(QString, banner);
    QFETCH(QString, flags);
    QCOMPARE(diagnosis.problem(), problem);
    QCOMPARE(diagnosis.bannerText().value_or(QString()), banner);
    const bool blocked = problem.kind == Kind::javascriptBlocked;
    QCOMPARE(diagnosis.musicTabBannerText().value_or(QString()), blocked ? QString() : banner);
    QCOMPARE(diagnosis.settingsNote().value_or(QString()),
        blocked
            ? u"JavaScript de Apple Events está desligado no Safari; o player segue pelo controle do sistema."_s
            : QString());
    const QString actual = QString(diagnosis.bannerNeedsAction() ? u'x' : u'-')
        + (diagnosis.canRequestAutomation() ? u'x' : u'-')
        + (diagnosis.showsAutomationPaneButton() ? u'x' : u'-')
        + (diagnosis.showsResetCommand() ? u'x' : u'-');
    QCOMPARE(actual, flags);
}

// The bundle ID is used only when it is non-empty, at most 120 characters long and free of space,
// quote and semicolon. Otherwise the placeholder is printed. The 120 and 121 rows pin that limit.
void tst_SafariDiagnosis::resetCommand_data()
{
    QTest::addColumn<QString>("bundleID");
    QTest::addColumn<QString>("command");
    QTest::newRow("valid") << u"app.orvi.Orvi"_s << u"tccutil reset AppleEvents app.orvi.Orvi"_s;
    QTest::newRow("empty") << QString() << u"tccutil reset AppleEvents <bundle id do Orvi>"_s;
    QTest::newRow("121 characters") << QString(121, u'a')
                                    << u"tccutil reset AppleEvents <bundle id do Orvi>"_s;
    QTest::newRow("120 characters") << QString(120, u'a')
                                    << u"tccutil reset AppleEvents "_s + QString(120, u'a');
    QTest::newRow("space") << u"app orvi"_s << u"tccutil reset AppleEvents <bundle id do Orvi>"_s;
    QTest::newRow("quote") << u"app\"x"_s << u"tccutil reset AppleEvents <bundle id do Orvi>"_s;
    QTest::newRow("semicolon") << u"a;rm -rf ~"_s << u"tccutil reset AppleEvents <bundle id do Orvi>"_s;
}

void tst_SafariDiagnosis::resetCommand()
{
    QFETCH(QString, bundleID);
    QFETCH(QString, command);
    QCOMPARE(SafariDiagnosis::resetCommand(bundleID), command);
}

// The default state gives one setup step. Denied gives two, the second holding the reset command
// built from the given bundle ID. Never asked gives one step without a command. JavaScript blocked
// reuses setupSteps()[2], and a working state gives no steps.
void tst_SafariDiagnosis::stepsForProblems()
{
    QCOMPARE(SafariDiagnosis().stepsForProblem(u"app.orvi.Orvi"_s),
        QStringList {
            u"1. Ligue a opção em Ajustes > Música > Avançado > Leitura por abas do Safari (e abra o Safari)."_s});
    SafariDiagnosis denied = running();
    denied.automation = AutomationState::denied();
    QCOMPARE(denied.stepsForProblem(u"app.orvi.Orvi"_s),
        (QStringList {u"Configurações de privacidade do computador > Automação > Orvi > ligar Safari."_s,
            u"Se o Orvi não estiver na lista: no Terminal, tccutil reset AppleEvents app.orvi.Orvi (zera as "
            u"permissões de Automação do Orvi) e tente de novo."_s}));
    SafariDiagnosis notAsked = running();
    notAsked.automation = AutomationState::notAsked();
    QCOMPARE(notAsked.stepsForProblem(QString()),
        QStringList {u"Toque em \"Permitir Safari\" e responda ao aviso do sistema. Se não aparecer aviso: "
                     u"Configurações de privacidade do computador > Automação > Orvi > ligar Safari."_s});
    SafariDiagnosis blocked = running();
    blocked.javascript = SafariJSState::blocked(8, QString());
    QCOMPARE(blocked.stepsForProblem(QString()), QStringList {SafariDiagnosis::setupSteps()[2]});
    SafariDiagnosis working = running();
    working.sourcesListed = 1;
    QCOMPARE(working.stepsForProblem(QString()), QStringList {});
}

// The JavaScript message has '\n' and '\r' turned into spaces. "linha 1 linha 2 " is 16
// characters, plus 400 'x', and it is cut to 300 characters (16 plus 284) followed by "…". An
// error with no message or time reads "sem mensagem" and "nunca". 12:00 UTC shows as 09:00:00 at
// UTC−3. A default state reads as off, not verified and not tested.
void tst_SafariDiagnosis::reportLines()
{
    SafariDiagnosis d = running();
    d.automation = AutomationState::allowed();
    d.javascript = SafariJSState::error(-1712, u"linha 1\nlinha 2\r"_s + QString(400, u'x'));
    d.windows = 2;
    d.tabsRead = 9;
    d.tabsOnAllowedHosts = 3;
    d.tabsScanned = 3;
    d.tabsPlaying = 1;
    d.sourcesListed = 1;
    d.lastErrorCode = -1743;
    d.lastScanAt = QDateTime::fromMSecsSinceEpoch(1'767'268'800'000, QTimeZone::utc()); // 12:00 UTC
    const QStringList lines = d.reportLines(saoPaulo);
    QCOMPARE(lines.size(), 9);
    QCOMPARE(lines[0], u"Opt-in (Ajustes > Música > Avançado): LIGADO"_s);
    QCOMPARE(lines[1], u"Safari aberto: sim"_s);
    QCOMPARE(lines[2], u"Automação do Safari: permitida"_s);
    QCOMPARE(lines[3],
        u"JavaScript de Apple Events: erro (código -1712): linha 1 linha 2 "_s + QString(284, u'x') + u"…"_s);
    QCOMPARE(lines[4], u"Janelas: 2; abas lidas: 9; em sites permitidos: 3 (lidas por JS: 3)"_s);
    QCOMPARE(lines[5], u"Abas com mídia tocando: 1; fontes do Safari na lista: 1"_s);
    QCOMPARE(lines[6], u"Último erro: código -1743: sem mensagem (às nunca)"_s);
    QCOMPARE(lines[7], u"Última varredura: 09:00:00"_s);
    QCOMPARE(SafariDiagnosis().reportLines(saoPaulo)[0],
        u"Opt-in (Ajustes > Música > Avançado): desligado (padrão)"_s);
    QCOMPARE(SafariDiagnosis().reportLines(saoPaulo)[2], u"Automação do Safari: não verificada"_s);
    QCOMPARE(SafariDiagnosis().reportLines(saoPaulo)[3],
        u"JavaScript de Apple Events: não testado (precisa de uma aba de site permitido)"_s);
}

// A working state gives a summary line plus the nine report lines, 10 in all, with no "O que
// fazer:" section. The default state gives the banner, nine report lines, the heading and one
// step, 12 lines in all.
void tst_SafariDiagnosis::testResult()
{
    SafariDiagnosis working = running();
    working.scannedAtLeastOnce = true;
    working.tabsOnAllowedHosts = 2;
    working.sourcesListed = 1;
    const QStringList ok = working.testResultText(u"app.orvi.Orvi"_s, saoPaulo).split(u'\n');
    QCOMPARE(ok.first(), u"Safari OK: 1 aba(s) com mídia na lista."_s);
    QCOMPARE(ok.size(), 10);
    QVERIFY(!ok.contains(u"O que fazer:"_s));
    const QStringList off = SafariDiagnosis().testResultText(u"app.orvi.Orvi"_s, saoPaulo).split(u'\n');
    QCOMPARE(off.size(), 12);
    QCOMPARE(off[0], u"Leitura por abas do Safari: desligada (opcional) — Ajustes > Música > Avançado."_s);
    QCOMPARE(off[10], u"O que fazer:"_s);
    QCOMPARE(off[11], SafariDiagnosis::setupSteps()[0]);
}

// Joins the setup steps and a denied result text built with an empty bundle ID, and requires
// test::foreignPlatformWords to return an empty list for them.
void tst_SafariDiagnosis::textsSayWhatIsTrueHere()
{
    SafariDiagnosis denied = running();
    denied.automation = AutomationState::denied();
    const QString all
        = SafariDiagnosis::setupSteps().join(u'\n') + denied.testResultText(QString(), saoPaulo);
    QCOMPARE(test::foreignPlatformWords(all), QStringList());
}

QTEST_APPLESS_MAIN(tst_SafariDiagnosis)
#include "tst_SafariDiagnosis.moc"
