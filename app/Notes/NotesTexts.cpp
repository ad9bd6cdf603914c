#include "app/Notes/NotesTexts.hpp"

#include "core/Text/HomePath.hpp"

using namespace Qt::StringLiterals;

namespace orvi::NotesTexts {

QString leftOut(const NoteListing &listing)
{
    QStringList parts;
    if (listing.namesNotUtf8 == 1)
        parts.append(
            u"1 arquivo .md não aparece porque o nome não está em UTF-8; renomeie-o para vê-lo aqui."_s);
    else if (listing.namesNotUtf8 > 1)
        parts.append(
            u"%1 arquivos .md não aparecem porque os nomes não estão em UTF-8; renomeie-os para vê-los aqui."_s
                .arg(listing.namesNotUtf8));
    if (listing.links == 1)
        parts.append(u"1 link simbólico .md não aparece: o Orvi não abre links na pasta das notas."_s);
    else if (listing.links > 1)
        parts.append(u"%1 links simbólicos .md não aparecem: o Orvi não abre links na pasta das notas."_s.arg(
            listing.links));
    return parts.join(u' ');
}

QString recoveryNotice(const QStringList &copies, const QStringList &folders, const QString &home)
{
    if (copies.isEmpty())
        return {};
    if (copies.size() == 1)
        return u"O Orvi não conseguiu salvar uma nota ao fechar. O texto dela está em %1."_s.arg(
            HomePath::abbreviated(copies.first(), home));
    QStringList shown;
    for (const QString &folder : folders)
        shown.append(HomePath::abbreviated(folder, home));
    const QString where = shown.size() > 1
        ? shown.sliced(0, shown.size() - 1).join(u", "_s) + u" e "_s + shown.last()
        : shown.value(0);
    return u"O Orvi não conseguiu salvar %1 notas ao fechar. Os textos estão em %2."_s.arg(
        QString::number(copies.size()), where);
}

QString saveStatus(const NoteSaveState &state)
{
    switch (state.kind) {
    case NoteSaveState::Kind::idle:
        return {};
    case NoteSaveState::Kind::pending:
        return u"salvando…"_s;
    case NoteSaveState::Kind::saved:
        return u"salvo"_s;
    case NoteSaveState::Kind::failed:
        return u"erro: "_s + state.message;
    }
    return {};
}

QString readOnlyDetail(const std::optional<QString> &reason)
{
    if (!reason || reason->isEmpty())
        return {};
    return reason->front().toUpper() + reason->sliced(1);
}

AlertRequest unsavedAtQuit()
{
    return {u"O texto da nota não pôde ser salvo"_s,
        u"Nem a pasta das notas nem as pastas do Orvi aceitaram o que você digitou desde o último "
        u"salvamento (o disco pode estar cheio ou protegido contra gravação). Copie o texto para o clipboard "
        u"e cole-o em outro lugar para não perdê-lo."_s,
        {u"Copiar o texto"_s, u"Sair sem copiar"_s}};
}

AlertRequest pasteBeforeQuit()
{
    return {u"Cole o texto antes de sair"_s,
        u"O texto está no clipboard, mas nenhum gerenciador de clipboard o guarda depois que o Orvi fecha. "
        u"Cole-o em outro lugar agora e depois clique em Sair."_s,
        {u"Sair"_s, u"Voltar ao Orvi"_s}};
}

AlertRequest onTheClipboardOnly()
{
    return {u"O texto da nota não pôde ser salvo"_s,
        u"O Orvi continua aberto: o texto está no editor de notas e no clipboard, e sai do clipboard quando "
        u"o "
        u"Orvi fechar. Cole-o em outro lugar; para sair mesmo assim, escolha Sair do Orvi de novo."_s,
        {}};
}

} // namespace orvi::NotesTexts
