#include "core/Notes/NotesError.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

QString NotesError::message() const
{
    switch (kind) {
    case Kind::writeFailed:
        return u"não consegui salvar ("_s + detail + u')';
    case Kind::unsafeName:
        return u"nome de arquivo inválido"_s;
    case Kind::notFound:
        return u"a nota não existe mais"_s;
    case Kind::tooLarge:
        return u"arquivo grande demais para editar aqui"_s;
    case Kind::unreadable:
        return u"não consegui ler o arquivo (não é UTF-8?)"_s;
    case Kind::changedMeanwhile:
        return u"outro programa mudou a nota"_s;
    }
    return {};
}

} // namespace orvi
