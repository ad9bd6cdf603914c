/*
 * Turns a display notice into the text the settings show, or nothing for `none`. A missing chosen
 * screen is named when its saved name is present and not empty; otherwise a generic message
 * without the name is used.
 */
#include "core/Shell/OrviDisplayNotice.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

std::optional<QString> OrviDisplayNotice::message() const
{
    switch (kind) {
    case Kind::none:
        return std::nullopt;
    case Kind::noBuiltInDisplay:
        return u"Não há tela embutida conectada (computador sem tela própria ou tampa fechada); mostrando em todas as telas."_s;
    case Kind::noExternalDisplay:
        return u"Nenhum monitor externo está conectado; mostrando em todas as telas."_s;
    case Kind::chosenDisplayMissing:
        // Only the named form adds that the choice stays saved.
        if (!name || name->isEmpty())
            return u"A tela escolhida não está conectada; mostrando em todas as telas."_s;
        return u"A tela escolhida ("_s + *name
            + u") não está conectada; mostrando em todas as telas. A escolha continua salva."_s;
    }
    // Reached only for a kind value outside the enum's listed cases.
    return std::nullopt;
}

} // namespace orvi
