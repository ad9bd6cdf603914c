/*
 * Formats one screen's pill diagnostics into labelled indented lines, and joins every screen's
 * lines under a display line into one text. Rectangles and numbers go through
 * ScreenDebugFormatter, so they match the other debug output. Optional values show a dash or are
 * left out, and empty optional texts skip their line.
 */
#include "core/Shell/PillDiagnosticsFormatter.hpp"

#include "core/Shell/ScreenDebugFormatter.hpp"
#include "core/Text/NumberText.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
QString num(double value)
{
    return ScreenDebugFormatter::number(value);
}

// An uncomputed rectangle prints as an em dash, not as zeros.
QString rectOrDash(const std::optional<Rect> &rect)
{
    return rect ? ScreenDebugFormatter::rectText(*rect) : u"—"_s;
}
} // namespace

QStringList PillDiagnosticsFormatter::lines(const PillScreenDiagnostics &d)
{
    QStringList out;
    // The header gives the name, the display id only when known, whether a camera housing exists,
    // and the scale.
    out.append(u"Tela "_s + d.name
        + (d.displayID ? u" (id "_s + QString::number(*d.displayID) + u')' : QString()) + u": "_s
        + (d.hasNotch ? u"com recorte de câmera"_s : u"sem recorte de câmera"_s) + u", escala "_s
        + num(d.scale) + u"x"_s);
    out.append(u"  frame "_s + ScreenDebugFormatter::rectText(d.frame) + u"; área visível "_s
        + ScreenDebugFormatter::rectText(d.visibleFrame) + u"; margens seguras: topo "_s + num(d.safeInsetTop)
        + u" esq "_s + num(d.safeInsetLeft) + u" base "_s + num(d.safeInsetBottom) + u" dir "_s
        + num(d.safeInsetRight));
    // The top-panel line is left out until topPanelText has been filled in.
    if (!d.topPanelText.isEmpty())
        out.append(u"  barra do topo: "_s + d.topPanelText);
    out.append(u"  modo efetivo: "_s + ShellStyles::title(d.effectiveStyle) + u" — "_s + d.styleReason);
    // The window level appears only when present.
    out.append(u"  painel criado: "_s + ScreenDebugFormatter::yesNo(d.panelCreated)
        + (d.levelRaw ? u"; nível "_s + QString::number(*d.levelRaw) : QString()) + u"; estados da janela "_s
        + d.collectionBehavior);
    out.append(u"  frame recolhido "_s + rectOrDash(d.collapsedFrame) + u"; expandido "_s
        + rectOrDash(d.expandedFrame) + u"; zona de hover "_s + rectOrDash(d.hoverZone));
    // Three states: visible, covered or hidden, and unknown when no occlusion reading exists.
    const QString occlusion
        = d.occlusionVisible ? (*d.occlusionVisible ? u"visível"_s : u"coberta/oculta"_s) : u"desconhecida"_s;
    out.append(u"  janela agora "_s + rectOrDash(d.panelFrame) + u"; ordenada à frente: "_s
        + ScreenDebugFormatter::yesNo(d.orderedFront) + u"; visível: "_s
        + ScreenDebugFormatter::yesNo(d.windowVisible) + u"; oclusão: "_s + occlusion);
    out.append(u"  último hover: "_s + d.lastHover + u"; painéis recriados: "_s
        + NumberText::counted(d.recreateCount, u"vez", u"vezes"));
    // Blockers are joined with semicolons; an empty list prints a "nothing found" phrase instead.
    out.append(u"  o que bloqueia a criação/exibição: "_s
        + (d.blockers.isEmpty() ? u"nada encontrado"_s : d.blockers.join(u"; "_s)));
    return out;
}

QString PillDiagnosticsFormatter::topPanelText(double topPanel, std::optional<double> pillTop)
{
    // Zero, negative or NaN panel heights all print as no panel.
    const QString panel = topPanel > 0 ? num(topPanel) + u" px (área de trabalho do desktop)"_s
                                       : u"nenhuma (a área de trabalho começa na borda)"_s;
    return panel + u"; topo da janela da cápsula a "_s + (pillTop ? num(*pillTop) + u" px"_s : u"—"_s)
        + u" da borda"_s;
}

QString PillDiagnosticsFormatter::text(
    const QString &displayLine, const QList<PillScreenDiagnostics> &screens)
{
    QStringList all {displayLine};
    // With no screens, a line saying so follows the display line.
    if (screens.isEmpty())
        all.append(u"Nenhuma tela encontrada."_s);
    for (const PillScreenDiagnostics &d : screens)
        all.append(lines(d));
    // Lines are joined with newlines and no trailing newline.
    return all.join(u"\n"_s);
}

} // namespace orvi
