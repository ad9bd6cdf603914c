#include "core/System/PlatformFeatures.hpp"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace orvi {

PlatformFeatures PlatformFeatures::linuxDesktop(const DesktopSessionFacts &session)
{
    return {false, false, false, false, !(session.isWayland() && session.isDesktop(u"GNOME"_s))};
}

QString PlatformFeatures::missingText() const
{
    QStringList missing;
    if (!privacyGrants)
        missing.append(
            u"permissões de privacidade por programa (acessibilidade, controle de players, pastas)"_s);
    if (!systemMusicApp)
        missing.append(u"um app de música do sistema controlado por script"_s);
    if (!browserTabScripting)
        missing.append(u"leitura das abas do navegador pelo script do próprio navegador"_s);
    if (!codeSignature)
        missing.append(u"assinatura de código do programa"_s);
    if (!windowDragLayouts)
        missing.append(u"tela dividida ao arrastar uma janela para o topo (no GNOME em Wayland o arrasto "
                       u"mostra o encaixe do próprio GNOME)"_s);
    return missing.join(u"; "_s);
}

} // namespace orvi
