/*
 * Lists, in display order, the reasons one screen's pill is not created or shown. blockers()
 * checks creation, the collapsed frame, user, full-screen and overview hiding. screenBlockers()
 * adds facts about the shown window and the display target. An empty list means nothing was found.
 */
#include "core/Shell/PillGuard.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
// Half a point of slack on each edge, so rounding in frame arithmetic is not reported.
constexpr double insideTolerance = 0.5;

bool liesInside(const Rect &inner, const Rect &outer)
{
    // For example, a frame starting at x −0.4 still lies inside a screen starting at 0.
    return inner.minX() >= outer.minX() - insideTolerance && inner.maxX() <= outer.maxX() + insideTolerance
        && inner.minY() >= outer.minY() - insideTolerance && inner.maxY() <= outer.maxY() + insideTolerance;
}
} // namespace

QStringList PillGuard::blockers(const PillGuardInput &input)
{
    QStringList list;
    // A missing frame is reported only for a created panel, because an uncreated one already
    // explains it.
    if (!input.panelCreated)
        list.append(u"o painel desta tela não foi criado"_s);
    else if (!input.collapsedFrame)
        list.append(u"frame recolhido não calculado"_s);
    if (const auto &frame = input.collapsedFrame) {
        // Written negated, so a NaN width or height is reported as well.
        if (!(frame->width > 0) || !(frame->height > 0))
            list.append(u"tamanho recolhido zero ou negativo"_s);
        if (!liesInside(*frame, input.screenFrame))
            list.append(u"frame recolhido fora do frame da tela"_s);
    }
    if (input.hiddenByUser)
        list.append(u"oculto pelo usuário (Ocultar agora)"_s);
    // Full screen counts only while the hide-in-full-screen preference is on.
    if (input.hiddenByFullScreen && input.hideInFullScreenPref)
        list.append(
            u"oculto: o app da frente parece estar em tela cheia nesta tela (opção \"ocultar em tela cheia\")"_s);
    if (input.hiddenByMissionControl)
        list.append(u"oculto: visão geral aberta (volta sozinha ao fechar)"_s);
    // The front-order blocker is added only when no other blocker applies.
    if (input.panelCreated && !input.orderedFront && list.isEmpty())
        list.append(u"painel ainda não foi ordenado à frente"_s);
    return list;
}

QStringList PillGuard::screenBlockers(
    const PillGuardInput &input, bool shownWindowOutsideScreen, bool outsideDisplayTarget)
{
    QStringList list = blockers(input);
    if (shownWindowOutsideScreen)
        list.append(u"a janela NÃO está dentro do frame desta tela"_s);
    // Prepended so the display-target reason comes first, ahead of all others.
    if (outsideDisplayTarget)
        list.prepend(u"tela fora de \"Mostrar em\" (sem painel de propósito)"_s);
    return list;
}

} // namespace orvi
