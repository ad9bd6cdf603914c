#include "core/Shell/StyleReason.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

QString StyleReason::text() const
{
    switch (kind) {
    case Kind::screenOverride:
        return u"ajuste DESTA tela = "_s + (style == ShellStyle::pill ? u"Pílula"_s : u"Notch"_s);
    case Kind::generalMode:
        return u"modo geral = "_s + (style == ShellStyle::pill ? u"Sempre pílula"_s : u"Sempre notch"_s)
            + u" (sem ajuste desta tela)"_s;
    case Kind::automatic:
        return hasNotch ? u"automático: notch detectado → notch"_s : u"automático: tela sem notch → pílula"_s;
    }
    return {};
}

} // namespace orvi
