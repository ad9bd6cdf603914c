/*
 * Turns a StyleReason into the Portuguese text shown in diagnostics. The general-mode text uses
 * the style title in lower case, and the automatic text depends only on hasNotch.
 */
#include "core/Shell/StyleReason.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

QString StyleReason::text() const
{
    switch (kind) {
    case Kind::screenOverride:
        return u"ajuste DESTA tela = "_s + ShellStyles::title(style);
    case Kind::generalMode:
        return u"modo geral = Sempre "_s + ShellStyles::title(style).toLower()
            + u" (sem ajuste desta tela)"_s;
    case Kind::automatic:
        return hasNotch ? u"automático: recorte de câmera detectado → colada ao topo"_s
                        : u"automático: tela sem recorte de câmera → pílula"_s;
    }
    // Reached only with a kind outside the enum, and then the text is empty.
    return {};
}

} // namespace orvi
