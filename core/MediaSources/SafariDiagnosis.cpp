/*
 * Ranks the Safari tab-reading status into one problem and builds the Portuguese texts shown for
 * it. problem() tests conditions in a fixed order and returns the first that holds. The banner,
 * steps, buttons and report all derive from that single answer, so they agree with each other.
 * SafariAutomationMapper separately turns an Apple Events script error code into an automation
 * state. The methods here only read the struct's fields and build text from them.
 */
#include "core/MediaSources/SafariDiagnosis.hpp"

#include "core/Text/UserText.hpp"

#include <limits>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {

using Kind = SafariDiagnosis::Problem::Kind;

// Line breaks as spaces, cut at 300 characters.
QString cleaned(const QString &message)
{
    QString text = message;
    // Both break characters become spaces, so a multi-line error stays on one banner or report
    // line.
    text.replace(u'\n', u' ');
    text.replace(u'\r', u' ');
    return UserText::truncated(text, 300, u"…");
}

QString clock(const std::optional<QDateTime> &date, const QTimeZone &zone)
{
    // Times are shown in the zone the caller passes; an absent date reads "nunca".
    return date ? date->toTimeZone(zone).toString(u"HH:mm:ss"_s) : u"nunca"_s;
}

bool isSafeIdentifier(const QString &id)
{
    if (id.isEmpty() || id.size() > 120)
        return false;
    // Only ASCII letters, digits, '-' and '.' up to 120 characters pass. The Terminal command
    // built from the ID therefore holds no spaces or shell characters.
    return std::ranges::all_of(id, [](QChar c) {
        return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'-'
            || c == u'.';
    });
}

} // namespace

const QString SafariDiagnosis::automationPath
    = u"configurações de privacidade do computador > Automação > Orvi > ligar Safari"_s;

AutomationState SafariAutomationMapper::state(std::optional<qint64> scriptErrorCode)
{
    // No error code means the script ran, so automation counts as allowed.
    if (!scriptErrorCode)
        return AutomationState::allowed();
    switch (*scriptErrorCode) {
    case -1743:
        return AutomationState::denied();
    case -1744:
        return AutomationState::notAsked();
    case -600:
    case -609:
        return AutomationState::appNotRunning();
    default:
        // Other codes keep their value, clamped into 32 bits, so a code beyond qint32 becomes the
        // nearest bound instead of wrapping.
        return AutomationState::unknown(qint32(std::clamp<qint64>(
            *scriptErrorCode, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max())));
    }
}

SafariDiagnosis::Problem SafariDiagnosis::problem() const
{
    // Order sets priority: opt-in, Safari running, automation, JavaScript, current error, then tab
    // counts. For example, Safari closed with automation denied reports safariClosed.
    if (!optInEnabled)
        return {Kind::optInOff};
    if (!safariRunning)
        return {Kind::safariClosed};
    // An automation state that is absent (never checked) does not stop the checks that follow.
    if (automation) {
        switch (automation->kind) {
        case AutomationState::Kind::notAsked:
            return {Kind::automationNeverAsked};
        case AutomationState::Kind::appNotRunning:
            // A not-running answer from the script reports the same problem as safariRunning being
            // false.
            return {Kind::safariClosed};
        case AutomationState::Kind::denied:
            return {Kind::automationDenied};
        case AutomationState::Kind::unknown:
            return {Kind::automationUnknown, automation->code};
        case AutomationState::Kind::allowed:
            break;
        }
    }
    if (javascript.kind == SafariJSState::Kind::blocked)
        return {Kind::javascriptBlocked};
    if (javascript.kind == SafariJSState::Kind::error)
        return {Kind::scriptError, javascript.code};
    if (currentErrorCode)
        return {Kind::scriptError, *currentErrorCode};
    // Zero allowed tabs counts only once a scan has run. Before that, with nothing listed, the
    // result is nothingPlaying carrying a tab count of 0.
    if (scannedAtLeastOnce && tabsOnAllowedHosts == 0)
        return {Kind::noAllowedTabs, tabsRead};
    if (sourcesListed != 0)
        return {Kind::working};
    return {Kind::nothingPlaying, tabsOnAllowedHosts};
}

std::optional<QString> SafariDiagnosis::bannerText() const
{
    const Problem p = problem();
    switch (p.kind) {
    case Kind::optInOff:
        return u"Leitura por abas do Safari: desligada (opcional) — Ajustes > Música > Avançado."_s;
    case Kind::safariClosed:
        return u"Safari: fechado — abra o Safari e tente de novo (o Orvi não abre sozinho)."_s;
    case Kind::automationNeverAsked:
        return u"Safari: falta permitir a Automação para o Orvi."_s;
    case Kind::automationDenied:
        return u"Safari: Automação NEGADA (-1743) — o sistema não pergunta de novo."_s;
    case Kind::automationUnknown:
        // p.value holds the error code for the two error kinds and a tab count for the two tab
        // kinds, as problem() filled it.
        return u"Safari: não consegui checar a Automação (código %1)."_s.arg(p.value);
    case Kind::javascriptBlocked:
        return u"Safari: o Safari bloqueou JavaScript de Apple Events — ligue no menu Desenvolvedor."_s;
    case Kind::scriptError:
        return u"Safari: erro %1 ao falar com o Safari."_s.arg(p.value);
    case Kind::noAllowedTabs:
        return u"Safari: ligado, mas nenhuma aba de site permitido (%1 aba(s) lida(s)). Veja a lista em "
               u"Ajustes > "
               u"Música > Avançado."_s.arg(p.value);
    case Kind::nothingPlaying:
        return u"Safari: ligado, nenhuma aba tocando (%1 aba(s) em sites permitidos)."_s.arg(p.value);
    case Kind::working:
        // Working has no banner; testResultText then supplies its own OK line.
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<QString> SafariDiagnosis::musicTabBannerText() const
{
    // Blocked JavaScript is kept out of the music tab banner and shown through settingsNote
    // instead, which answers only for that kind.
    if (problem().kind == Kind::javascriptBlocked)
        return std::nullopt;
    return bannerText();
}

std::optional<QString> SafariDiagnosis::settingsNote() const
{
    if (problem().kind != Kind::javascriptBlocked)
        return std::nullopt;
    return u"JavaScript de Apple Events está desligado no Safari; o player segue pelo controle do sistema."_s;
}

bool SafariDiagnosis::bannerNeedsAction() const
{
    // These are the kinds the user can act on. Opt-in off, no allowed tabs, nothing playing and
    // working return false.
    switch (problem().kind) {
    case Kind::safariClosed:
    case Kind::automationNeverAsked:
    case Kind::automationDenied:
    case Kind::automationUnknown:
    case Kind::javascriptBlocked:
    case Kind::scriptError:
        return true;
    default:
        return false;
    }
}

bool SafariDiagnosis::canRequestAutomation() const
{
    const Kind kind = problem().kind;
    // Denied is left out: only never asked, unknown and script errors offer a new request.
    return kind == Kind::automationNeverAsked || kind == Kind::automationUnknown || kind == Kind::scriptError;
}

bool SafariDiagnosis::showsAutomationPaneButton() const
{
    const Kind kind = problem().kind;
    return kind == Kind::automationNeverAsked || kind == Kind::automationDenied
        || kind == Kind::automationUnknown;
}

bool SafariDiagnosis::showsResetCommand() const
{
    // The reset command is offered only when denied, matching the only step that cites it.
    return problem().kind == Kind::automationDenied;
}

QString SafariDiagnosis::automationText() const
{
    if (!automation)
        return u"não verificada"_s;
    switch (automation->kind) {
    case AutomationState::Kind::allowed:
        return u"permitida"_s;
    case AutomationState::Kind::denied:
        return u"NEGADA (-1743)"_s;
    case AutomationState::Kind::notAsked:
        return u"ainda não perguntada (-1744)"_s;
    case AutomationState::Kind::appNotRunning:
        return u"app fechado (-600)"_s;
    case AutomationState::Kind::unknown:
        return u"desconhecida (código %1)"_s.arg(automation->code);
    }
    return {};
}

QString SafariDiagnosis::javascriptText() const
{
    switch (javascript.kind) {
    case SafariJSState::Kind::ok:
        return u"ok (o Safari deixou rodar JavaScript)"_s;
    case SafariJSState::Kind::notTested:
        return u"não testado (precisa de uma aba de site permitido)"_s;
    case SafariJSState::Kind::blocked:
        return u"BLOQUEADO (código %1): "_s.arg(javascript.code) + cleaned(javascript.message);
    case SafariJSState::Kind::error:
        return u"erro (código %1): "_s.arg(javascript.code) + cleaned(javascript.message);
    }
    return {};
}

QStringList SafariDiagnosis::setupSteps()
{
    // Step 2 reuses automationPath with its first letter capitalised and a final period, the same
    // path stepsForProblem cites.
    return {
        u"1. Ligue a opção em Ajustes > Música > Avançado > Leitura por abas do Safari (e abra o Safari)."_s,
        u"2. "_s + automationPath.left(1).toUpper() + automationPath.mid(1) + u'.',
        u"3. No Safari: menu Desenvolvedor > Permitir JavaScript de Apple Events. Se não houver o menu "
        u"Desenvolvedor: Safari > Ajustes > Avançado > Mostrar recursos para desenvolvedores web. (O lugar "
        u"exato "
        u"nesta versão do sistema não está confirmado.)"_s,
    };
}

QString SafariDiagnosis::resetCommand(const QString &bundleID)
{
    // An ID that fails the check yields a placeholder. For example "com.x y" gives "tccutil reset
    // AppleEvents <bundle id do Orvi>".
    return u"tccutil reset AppleEvents "_s
        + (isSafeIdentifier(bundleID) ? bundleID : u"<bundle id do Orvi>"_s);
}

QStringList SafariDiagnosis::stepsForProblem(const QString &bundleID) const
{
    const QString path = automationPath.left(1).toUpper() + automationPath.mid(1);
    switch (problem().kind) {
    case Kind::optInOff:
        // Opt-in off and blocked JavaScript reuse setup steps 1 and 3 word for word, numbers
        // included.
        return {setupSteps()[0]};
    case Kind::safariClosed:
        return {u"Abra o Safari e toque em \"Testar Safari agora\" (o Orvi nunca abre o Safari sozinho)."_s};
    case Kind::automationNeverAsked:
    case Kind::automationUnknown:
        return {u"Toque em \"Permitir Safari\" e responda ao aviso do sistema. Se não aparecer aviso: "_s
            + path + u'.'};
    case Kind::automationDenied:
        return {path + u'.',
            u"Se o Orvi não estiver na lista: no Terminal, "_s + resetCommand(bundleID)
                + u" (zera as permissões de Automação do Orvi) e tente de novo."_s};
    case Kind::javascriptBlocked:
        return {setupSteps()[2]};
    case Kind::scriptError:
        return {u"Abra o Safari, tente \"Testar Safari agora\" e copie o diagnóstico se persistir."_s};
    case Kind::noAllowedTabs:
        return {u"Abra um site da lista (ex.: YouTube) numa aba do Safari, ou acrescente o site em Ajustes > "
                u"Música > Avançado."_s};
    case Kind::nothingPlaying:
        return {u"Dê play num vídeo/áudio de um site da lista, numa aba do Safari."_s};
    case Kind::working:
        return {};
    }
    return {};
}

QStringList SafariDiagnosis::reportLines(const QTimeZone &zone) const
{
    QString lastError = u"Último erro: nenhum"_s;
    // Without an error code, the stored message and time are not shown even if set.
    if (lastErrorCode)
        lastError = u"Último erro: código %1: "_s.arg(*lastErrorCode)
            + (lastErrorMessage ? cleaned(*lastErrorMessage) : u"sem mensagem"_s) + u" (às "_s
            + clock(lastErrorAt, zone) + u')';
    return {
        u"Opt-in (Ajustes > Música > Avançado): "_s + (optInEnabled ? u"LIGADO"_s : u"desligado (padrão)"_s),
        u"Safari aberto: "_s + (safariRunning ? u"sim"_s : u"não"_s),
        u"Automação do Safari: "_s + automationText(),
        u"JavaScript de Apple Events: "_s + javascriptText(),
        u"Janelas: %1; abas lidas: %2; em sites permitidos: %3 (lidas por JS: %4)"_s.arg(windows)
            .arg(tabsRead)
            .arg(tabsOnAllowedHosts)
            .arg(tabsScanned),
        u"Abas com mídia tocando: %1; fontes do Safari na lista: %2"_s.arg(tabsPlaying).arg(sourcesListed),
        lastError,
        u"Última varredura: "_s + clock(lastScanAt, zone),
        u"Sistema: o texto/código exato do erro de JavaScript e o local do menu no Safari não estão confirmados."_s,
    };
}

QString SafariDiagnosis::testResultText(const QString &bundleID, const QTimeZone &zone) const
{
    QStringList lines {
        bannerText().value_or(u"Safari OK: %1 aba(s) com mídia na lista."_s.arg(sourcesListed))};
    lines += reportLines(zone);
    const QStringList steps = stepsForProblem(bundleID);
    // The action heading is added only when the problem has steps, so a working state ends with
    // the report.
    if (!steps.isEmpty())
        lines += QStringList {u"O que fazer:"_s} + steps;
    return lines.join(u'\n');
}

} // namespace orvi
