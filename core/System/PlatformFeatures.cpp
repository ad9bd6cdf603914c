/*
 * Decides which of another desktop's services the Linux session lacks and writes them as one
 * Portuguese line for the report. linuxDesktop() sets the values and missingText() reads them back
 * in field order.
 */
#include "core/System/PlatformFeatures.hpp"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace orvi {

PlatformFeatures PlatformFeatures::linuxDesktop(const DesktopSessionFacts &session)
{
    WindowDragLayouts layouts = WindowDragLayouts::offered;
    // GNOME is checked only on Wayland and before sway, whose check needs no session type. Any
    // other desktop keeps the drag layouts offered.
    if (session.isWayland() && session.isDesktop(u"GNOME"_s))
        layouts = WindowDragLayouts::gnomeWayland;
    else if (session.isDesktop(u"sway"_s))
        layouts = WindowDragLayouts::sway;
    // The first four services are never offered here; only the drag layouts depend on the session.
    return {false, false, false, false, layouts};
}

QString PlatformFeatures::missingText() const
{
    QStringList missing;
    // Items follow the fields' order. For a linuxDesktop() result the text holds at least these
    // four.
    if (!privacyGrants)
        missing.append(
            u"permissões de privacidade por programa (acessibilidade, controle de players, pastas)"_s);
    if (!systemMusicApp)
        missing.append(u"um app de música do sistema controlado por script"_s);
    if (!browserTabScripting)
        missing.append(u"leitura das abas do navegador pelo script do próprio navegador"_s);
    if (!codeSignature)
        missing.append(u"assinatura de código do programa"_s);
    switch (windowDragLayouts) {
    // Offered layouts add no item, so on GNOME under X11 the text ends with the code signature.
    case WindowDragLayouts::offered:
        break;
    case WindowDragLayouts::gnomeWayland:
        missing.append(u"tela dividida ao arrastar uma janela para o topo (no GNOME em Wayland o arrasto "
                       u"mostra o encaixe do próprio GNOME)"_s);
        break;
    case WindowDragLayouts::sway:
        missing.append(u"tela dividida ao arrastar uma janela para o topo (no sway o arrasto pela barra de "
                       u"título é do próprio sway: o X11 não o vê e o sway não o informa)"_s);
        break;
    }
    return missing.join(u"; "_s);
}

} // namespace orvi
