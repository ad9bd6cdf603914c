#include "core/Shell/OrviGlassSupport.hpp"

#include "core/Shell/SurfaceStyleResolver.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

QString OrviGlassSupport::tabsDiagnosticLine(const QString &buildSDK, int osMajorVersion)
{
    // A Linux build carries no interfaces to the system's glass.
    return u"Abas: fallback material (cápsula própria, sem vidro nativo e sem contorno). Build com vidro "
           u"nativo: não; sistema com vidro: "_s
        + (osMajorVersion >= SurfaceStyleResolver::liquidGlassMinMajor ? u"sim"_s : u"não"_s) + u"; "_s
        + buildSDK;
}

} // namespace orvi
