#include "core/Slack/SlackAXDiagnosis.hpp"

#include "core/Slack/AXErrorNames.hpp"
#include "core/Slack/SlackBadgeState.hpp"
#include "core/Text/UserText.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

namespace {

QString yesNo(bool value)
{
    return value ? u"sim"_s : u"não"_s;
}

QString countText(std::optional<qsizetype> count)
{
    return count ? QString::number(*count) : u"?"_s;
}

bool childrenFailed(const SlackAXFacts &facts)
{
    return facts.dockChildrenError && *facts.dockChildrenError != 0;
}

} // namespace

QString SlackAXStep::line() const
{
    QString tag = u"OK"_s;
    if (status == SlackAXStepStatus::failed)
        tag = u"FALHOU"_s;
    else if (status == SlackAXStepStatus::skipped)
        tag = u"pulado"_s;
    return u'[' + tag + u"] "_s + title + u": "_s + detail;
}

QList<SlackAXStep> SlackAXDiagnosis::steps(const SlackAXFacts &facts)
{
    using S = SlackAXStepStatus;
    QList<SlackAXStep> out;

    out.append(
        {u"1. Permissão de Acessibilidade"_s, facts.trusted || facts.trustedWithOptions ? S::ok : S::failed,
            u"AXIsProcessTrusted="_s + yesNo(facts.trusted) + u"; WithOptions(sem pedir)="_s
                + yesNo(facts.trustedWithOptions)});

    const QString dockTitle = u"2. Processo do Dock (com.apple.dock)"_s;
    if (facts.dockProcessFound)
        out.append({dockTitle, S::ok,
            u"encontrado (pid "_s + (facts.dockPID ? QString::number(*facts.dockPID) : u"?"_s) + u')'});
    else
        out.append({dockTitle, S::failed, u"não encontrado"_s});

    const QString childrenTitle = u"3. Filhos do Dock (AXChildren)"_s;
    if (!facts.dockProcessFound)
        out.append({childrenTitle, S::skipped, u"sem processo do Dock"_s});
    else if (childrenFailed(facts))
        out.append({childrenTitle, S::failed, AXErrorNames::describe(*facts.dockChildrenError)});
    else
        out.append({childrenTitle, S::ok, countText(facts.dockChildrenCount) + u" filho(s)"_s});

    const QString listTitle = u"4. Lista do Dock (AXList)"_s;
    if (!facts.dockProcessFound || childrenFailed(facts)) {
        out.append({listTitle, S::skipped, u"sem filhos legíveis"_s});
    } else {
        const QString detail = facts.listFound ? QString::number(facts.listCount) + u" lista(s), "_s
                + QString::number(facts.itemCount) + u" item(ns) (AXDockItem)"_s
                                               : u"nenhuma AXList entre os filhos; "_s
                + QString::number(facts.itemCount) + u" item(ns) achados por busca recursiva"_s;
        out.append({listTitle, facts.itemCount >= 1 ? S::ok : S::failed, detail});
    }

    const QString itemTitle = u"5. Item do Slack no Dock"_s;
    if (!facts.slackRunning)
        out.append({itemTitle, S::skipped, u"o Slack não está aberto"_s});
    else if (facts.itemCount == 0)
        out.append({itemTitle, S::skipped, u"sem itens do Dock para procurar"_s});
    else if (facts.slackItemFound)
        out.append({itemTitle, S::ok, u"achado por "_s + facts.slackMatchedBy.value_or(u"?"_s)});
    else
        out.append({itemTitle, S::failed,
            u"não achei por bundle (com.tinyspeck.slackmacgap) nem pelo nome \"Slack\". Itens vistos ("_s
                + QString::number(facts.dockItemNames.size()) + u"): "_s
                + (facts.dockItemNames.isEmpty() ? u"(nenhum)"_s : facts.dockItemNames.join(u", "_s))});

    const QString badgeTitle = u"6. Selo (AXStatusLabel)"_s;
    if (!facts.slackItemFound) {
        out.append({badgeTitle, S::skipped, u"sem item do Slack"_s});
    } else if (facts.statusLabelError && *facts.statusLabelError != 0) {
        const int code = *facts.statusLabelError;
        const bool normal = SlackBadgeState::isNormalNoBadgeError(code);
        out.append({badgeTitle, normal ? S::ok : S::failed,
            AXErrorNames::describe(code) + (normal ? u"; costuma significar \"sem selo\""_s : QString())});
    } else {
        out.append({badgeTitle, S::ok,
            u"valor bruto: "_s + facts.statusLabelValue.value_or(u"(ausente/vazio)"_s) + u" => "_s
                + SlackBadgeState::fromBadgeText(facts.statusLabelValue).message()});
    }
    return out;
}

SlackAXCause SlackAXDiagnosis::cause(const SlackAXFacts &facts)
{
    if (!facts.trusted && !facts.trustedWithOptions)
        return SlackAXCause::notTrusted;
    if (!facts.dockProcessFound)
        return SlackAXCause::dockNotFound;
    if (facts.dockChildrenError && *facts.dockChildrenError != 0)
        return *facts.dockChildrenError == AXErrorNames::apiDisabled ? SlackAXCause::trustedButDockRefuses
                                                                     : SlackAXCause::dockUnreadable;
    if (facts.itemCount == 0)
        return SlackAXCause::dockListMissing;
    if (!facts.slackRunning)
        return SlackAXCause::slackNotRunning;
    if (!facts.slackItemFound)
        return SlackAXCause::slackNotInDock;
    if (facts.statusLabelError && *facts.statusLabelError != 0)
        return SlackBadgeState::isNormalNoBadgeError(*facts.statusLabelError) ? SlackAXCause::noBadgeAttribute
                                                                              : SlackAXCause::labelReadFailed;
    return UserText::trimmedSpacesAndTabs(facts.statusLabelValue.value_or(QString())).isEmpty()
        ? SlackAXCause::noBadgeAttribute
        : SlackAXCause::ok;
}

QString SlackAXDiagnosis::verdictText(SlackAXCause cause)
{
    switch (cause) {
    case SlackAXCause::notTrusted:
        return u"O macOS diz que ESTE Orvi (esta cópia, neste caminho) não tem Acessibilidade."_s;
    case SlackAXCause::trustedButDockRefuses:
        return u"O macOS marca como confiável, mas o Dock recusa as chamadas (entrada do TCC velha ou de outro caminho/assinatura)."_s;
    case SlackAXCause::dockNotFound:
        return u"Não achei o processo do Dock."_s;
    case SlackAXCause::dockUnreadable:
        return u"A permissão parece ok, mas a leitura do Dock falhou."_s;
    case SlackAXCause::dockListMissing:
        return u"O Dock não expôs a lista de ícones (estrutura diferente do esperado)."_s;
    case SlackAXCause::slackNotRunning:
        return u"O Slack não está aberto."_s;
    case SlackAXCause::slackNotInDock:
        return u"O Slack está aberto, mas não achei o ícone dele no Dock."_s;
    case SlackAXCause::noBadgeAttribute:
        return u"Achei o ícone do Slack, mas ele não tem selo agora: 0 mensagens novas OU o selo está desligado (no Slack ou nas Notificações do macOS)."_s;
    case SlackAXCause::labelReadFailed:
        return u"Achei o ícone do Slack, mas a leitura do selo falhou (isso NÃO é \"0 mensagens\")."_s;
    case SlackAXCause::ok:
        break;
    }
    return u"Tudo certo: o selo do Slack foi lido."_s;
}

std::optional<QString> SlackAXDiagnosis::guidance(
    SlackAXCause cause, AppLocation location, const QString &stablePath)
{
    QStringList sentences;
    switch (cause) {
    case SlackAXCause::notTrusted:
    case SlackAXCause::trustedButDockRefuses:
        sentences.append(u"Abra o Orvi sempre de "_s + stablePath
            + u" (o run.sh agora copia para lá). Em Ajustes > Privacidade e Segurança > Acessibilidade, "
              u"remova "
              u"TODAS as entradas do Orvi com o botão \"−\" e adicione de novo esse app (ou use o botão "
              u"Liberar)."_s);
        sentences.append(
            u"Se continuar, no Terminal: tccutil reset Accessibility app.orvi.Orvi  e depois reabra o Orvi."_s);
        break;
    case SlackAXCause::dockNotFound:
    case SlackAXCause::dockUnreadable:
    case SlackAXCause::dockListMissing:
        sentences.append(
            u"Reinicie o Dock (Terminal: killall Dock) e use \"Verificar agora\". Se persistir, copie o diagnóstico nos Ajustes e mande para o desenvolvedor."_s);
        break;
    default:
        break;
    }
    if (cause != SlackAXCause::ok)
        if (const std::optional<QString> warning = AppLocationClassifier::warning(location))
            sentences.append(*warning);
    if (sentences.isEmpty())
        return std::nullopt;
    return sentences.join(u' ');
}

} // namespace orvi
