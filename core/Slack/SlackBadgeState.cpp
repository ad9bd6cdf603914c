#include "core/Slack/SlackBadgeState.hpp"

#include "core/Slack/AXErrorNames.hpp"
#include "core/Slack/DockBadge.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

SlackBadgeState SlackBadgeState::evaluate(bool accessibilityTrusted, bool slackRunning,
    qsizetype dockItemCount, bool slackItemFound, const std::optional<QString> &rawBadge,
    std::optional<int> labelError)
{
    if (!accessibilityTrusted)
        return make(Kind::needsAccessibility);
    if (!slackRunning)
        return make(Kind::slackNotRunning);
    if (dockItemCount <= 0)
        return make(Kind::dockUnreadable);
    if (!slackItemFound)
        return make(Kind::slackNotInDock);
    if (labelError && *labelError != 0)
        return isNormalNoBadgeError(*labelError) ? make(Kind::noBadge) : makeReadFailed(*labelError);
    return fromBadgeText(rawBadge);
}

bool SlackBadgeState::isNormalNoBadgeError(int code)
{
    return code == AXErrorNames::noValue || code == AXErrorNames::attributeUnsupported;
}

SlackBadgeState SlackBadgeState::fromBadgeText(const std::optional<QString> &rawBadge)
{
    const DockBadge badge = DockBadge::parse(rawBadge);
    switch (badge.kind) {
    case DockBadge::Kind::count:
        return makeCount(badge.count, badge.capped);
    case DockBadge::Kind::mark:
        return DockBadge::isDotLike(badge.text) ? makeDot(badge.text) : makeUnknownMark(badge.text);
    case DockBadge::Kind::none:
        break;
    }
    return make(Kind::noBadge);
}

QString SlackBadgeState::message() const
{
    switch (kind) {
    case Kind::count:
        return QString::number(count) + (capped ? u"+"_s : QString()) + u' '
            + (count == 1 && !capped ? u"item não lido"_s : u"itens não lidos"_s);
    case Kind::dot:
        return u"Há mensagens novas (o Slack mostra só um ponto, sem número)"_s;
    case Kind::unknownMark:
        return u"O Dock mostra um selo sem número (\""_s + text + u"\")."_s;
    case Kind::readFailed:
        return u"Não consegui ler ("_s + AXErrorNames::describe(code) + u')';
    case Kind::needsAccessibility:
        return u"Sem permissão de Acessibilidade"_s;
    case Kind::slackNotRunning:
        return u"O Slack está fechado"_s;
    case Kind::dockUnreadable:
        return u"O Dock não mostrou nenhum item para o Orvi. Reabra o Orvi ou reinicie o Dock."_s;
    case Kind::slackNotInDock:
        return u"Slack não está no Dock"_s;
    case Kind::noBadge:
        break;
    }
    return u"Sem mensagens novas (0)"_s;
}

QStringList SlackBadgeState::steps() const
{
    switch (kind) {
    case Kind::count:
        return {};
    case Kind::dot:
        return {u"O Slack mostra só um ponto quando há mensagens sem menção. Para ver o número, no Slack, "
                u"Preferências > Notificações, e no macOS, Notificações > Slack > selo no ícone (nomes não "
                u"confirmados)."_s};
    case Kind::unknownMark:
        return {
            u"O selo não é um número. Copie o diagnóstico (Detalhes técnicos) para eu ver o texto exato."_s};
    case Kind::readFailed:
        return {u"A leitura do Dock falhou no meio. Use \"Verificar agora\"; se repetir, copie o diagnóstico "
                u"(Detalhes técnicos)."_s,
            u"Se o código for -25211 (apiDisabled): reabra a Acessibilidade do Orvi (remova e adicione de "
            u"novo) e reabra o Orvi."_s};
    case Kind::needsAccessibility:
        return {u"Ajustes do Sistema > Privacidade e Segurança > Acessibilidade > ligar o Orvi."_s,
            u"Se já está ligado e continua assim: remova o Orvi da lista (botão −), adicione de novo e "
            u"reabra o Orvi."_s};
    case Kind::slackNotRunning:
        return {u"Abra o Slack (o Orvi não abre sozinho). Ele precisa estar aberto para ter selo no Dock."_s};
    case Kind::dockUnreadable:
        return {u"No Terminal: killall Dock. Depois use \"Verificar agora\"."_s};
    case Kind::slackNotInDock:
        return {
            u"O Slack está aberto, mas o Orvi não achou o ícone dele entre os itens do Dock (veja a lista "
            u"em Detalhes técnicos)."_s,
            u"Possíveis causas: Dock configurado para ocultar automaticamente (não confirmado se isso "
            u"esconde "
            u"os itens da Acessibilidade); Slack de outra edição (App Store/Beta) com outro nome ou bundle "
            u"id; "
            u"o Slack rodando sem ícone no Dock."_s,
            u"Tente: fixar o Slack no Dock (arrastar o ícone) e usar \"Verificar agora\"."_s};
    case Kind::noBadge:
        break;
    }
    return {u"O Orvi lê o selo (contador) do ícone do Slack no Dock. Sem selo = 0."_s,
        u"Se você TEM mensagens e o Slack não mostra contador no Dock, o selo está desligado: no Slack, "
        u"Preferências > Notificações > opção de mostrar o contador/selo no ícone do Dock (o nome exato não "
        u"está confirmado)."_s,
        u"E em Ajustes do Sistema > Notificações > Slack > ligar \"Selo no ícone do app\" (nome não "
        u"confirmado no macOS 27) e permitir notificações."_s};
}

QString SlackBadgeState::debugText() const
{
    switch (kind) {
    case Kind::count:
        return u"count(%1, capped: %2)"_s.arg(count).arg(capped ? u"true"_s : u"false"_s);
    case Kind::dot:
        return u"dot(\"%1\")"_s.arg(text);
    case Kind::unknownMark:
        return u"unknownMark(\"%1\")"_s.arg(text);
    case Kind::readFailed:
        return u"readFailed(code: %1)"_s.arg(code);
    case Kind::needsAccessibility:
        return u"needsAccessibility"_s;
    case Kind::slackNotRunning:
        return u"slackNotRunning"_s;
    case Kind::dockUnreadable:
        return u"dockUnreadable"_s;
    case Kind::slackNotInDock:
        return u"slackNotInDock"_s;
    case Kind::noBadge:
        break;
    }
    return u"noBadge"_s;
}

} // namespace orvi
