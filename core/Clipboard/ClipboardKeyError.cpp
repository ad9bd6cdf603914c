#include "core/Clipboard/ClipboardKeyError.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

QString ClipboardKeyError::summary() const
{
    switch (kind) {
    case Kind::keychain:
        return u"Chaves (Keychain) recusou: OSStatus "_s + QString::number(status);
    case Kind::randomFailed:
        return u"falha ao gerar chave aleatória ("_s + QString::number(status) + u')';
    case Kind::badKeyData:
        return u"chave no Chaves (Keychain) com formato inesperado"_s;
    }
    return {};
}

} // namespace orvi
