/*
 * Turns a failed note operation into the sentence the user sees and the line written to the log.
 * One table gives each system error number both a name for the log and words for the user. A
 * number missing from it reads as an unexpected error in the message and as "errno" with the
 * number in the log.
 */
#include "core/Notes/NotesError.hpp"

#include <cerrno>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {

struct SystemError {
    int number;
    const char *name;
    const char16_t *words;
};

// The system errors a write, rename or removal in a notes folder meets, in words.
constexpr SystemError kSystemErrors[] = {
    {EROFS, "EROFS", u"a pasta das notas é só de leitura"},
    {ENOSPC, "ENOSPC", u"o disco está cheio"},
    {EDQUOT, "EDQUOT", u"sua cota de espaço em disco acabou"},
    {EACCES, "EACCES", u"sem permissão para gravar na pasta das notas"},
    {EPERM, "EPERM", u"sem permissão para gravar na pasta das notas"},
    {ENOENT, "ENOENT", u"a pasta das notas não existe mais"},
    {ENOTDIR, "ENOTDIR", u"o caminho da pasta das notas não é uma pasta"},
    {EISDIR, "EISDIR", u"há uma pasta com o nome da nota"},
    {EEXIST, "EEXIST", u"já existe um arquivo com esse nome"},
    {ENAMETOOLONG, "ENAMETOOLONG", u"o nome do arquivo é longo demais"},
    {EIO, "EIO", u"erro de leitura ou gravação no disco"},
};

// A linear search; the first entry with the number wins.
const SystemError *find(int number)
{
    for (const SystemError &e : kSystemErrors)
        if (e.number == number)
            return &e;
    return nullptr;
}

// Any error without words of its own reads as an unexpected one.
QString reason(int systemError)
{
    const SystemError *e = find(systemError);
    return e ? QString::fromUtf16(e->words) : u"erro inesperado do sistema"_s;
}

} // namespace

QString NotesError::errorName(int systemError)
{
    const SystemError *e = find(systemError);
    // An unlisted number, such as 42, gives "errno 42".
    return e ? QString::fromLatin1(e->name) : u"errno "_s + QString::number(systemError);
}

QString NotesError::message() const
{
    switch (kind) {
    case Kind::writeFailed: {
        const QString what = step == Step::save ? u"não consegui salvar"_s
            : step == Step::rename              ? u"não consegui renomear a nota"_s
                                                : u"não consegui apagar a nota"_s;
        // The reason is added only when the system gave a number. An EROFS save reads "não
        // consegui salvar (a pasta das notas é só de leitura)".
        return systemError == 0 ? what : what + u" ("_s + reason(systemError) + u')';
    }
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
    // Reached only by a value outside the listed kinds.
    return {};
}

QString NotesError::logText() const
{
    // Only write failures carry an error number, so every other kind logs the plain message.
    if (kind != Kind::writeFailed || systemError == 0)
        return message();
    return message() + u" ["_s + errorName(systemError) + u']';
}

} // namespace orvi
