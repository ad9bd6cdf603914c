/*
 * Turns a clipboard key failure into the Portuguese line the clipboard shows. Keychain statuses
 * that are known get their own wording, and any other status is shown by its number.
 */
#include "core/Clipboard/ClipboardKeyError.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
// The keyring answers the adapters give (the Keychain port's status values).
constexpr qint32 noKeyring = -25291;
constexpr qint32 refused = -25308;
constexpr qint32 canceled = -128;

// For a status other than the three named ones, e.g. -1, the result is "o chaveiro recusou (código
// -1)".
QString keyringText(qint32 status)
{
    switch (status) {
    case noKeyring:
        return u"nenhum chaveiro (Secret Service) respondeu neste desktop"_s;
    case refused:
        return u"o chaveiro está bloqueado ou recusou o acesso"_s;
    case canceled:
        return u"o pedido ao chaveiro foi cancelado"_s;
    default:
        break;
    }
    return u"o chaveiro recusou (código "_s + QString::number(status) + u')';
}
} // namespace

QString ClipboardKeyError::summary() const
{
    switch (kind) {
    case Kind::keychain:
        return keyringText(status);
    case Kind::randomFailed:
        return u"falha ao gerar chave aleatória ("_s + QString::number(status) + u')';
    case Kind::badKeyData:
        return u"a chave guardada no chaveiro tem formato inesperado"_s;
    }
    // Reached only for a kind value outside the enumerators; the result is then empty.
    return {};
}

} // namespace orvi
