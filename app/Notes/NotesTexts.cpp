/*
 * Builds the Portuguese texts of the notes tab from counts, paths and states. Each function maps
 * its input to a sentence or an alert, with the singular or plural wording chosen by count. Paths
 * are shortened against the home folder through HomePath. The alert builders return a fixed title,
 * body and button list.
 */
#include "app/Notes/NotesTexts.hpp"

#include "core/Text/HomePath.hpp"

using namespace Qt::StringLiterals;

namespace orvi::NotesTexts {

QString leftOut(const NoteListing &listing)
{
    QStringList parts;
    // The singular and plural sentences differ in wording, not only in the number. A zero count
    // adds nothing, so both counts at zero give an empty string.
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
    // When both parts are present they are joined by one space. For example, two non-UTF-8 names
    // and one link give the plural names sentence followed by the singular link sentence.
    return parts.join(u' ');
}

namespace {
// One copy by its path; several by their folders, "a, b e c".
QString placesOf(const QStringList &copies, const QStringList &folders, const QString &home)
{
    // A single copy is shown by its own path. With several copies only `folders` is used, never
    // the copies' paths.
    if (copies.size() == 1)
        return HomePath::abbreviated(copies.first(), home);
    QStringList shown;
    for (const QString &folder : folders)
        shown.append(HomePath::abbreviated(folder, home));
    // All but the last are joined with commas and the last with "e", so folders a, b, c give "a, b
    // e c". One folder gives itself, and none gives an empty string through value(0).
    return shown.size() > 1 ? shown.sliced(0, shown.size() - 1).join(u", "_s) + u" e "_s + shown.last()
                            : shown.value(0);
}
} // namespace

QString recoveryNotice(
    const QStringList &present, const QStringList &folders, qsizetype gone, const QString &home)
{
    // Every remembered copy counts, found or gone, so 2 present and 1 gone make 3 notes.
    const qsizetype count = present.size() + gone;
    if (count == 0)
        return {};
    // The branches run from one note to many, so each later branch can assume the cases above were
    // ruled out.
    if (count == 1 && gone == 1)
        return u"O Orvi não conseguiu salvar uma nota ao fechar, e a cópia que guardava o texto dela não "
               u"existe mais."_s;
    if (count == 1)
        return u"O Orvi não conseguiu salvar uma nota ao fechar. O texto dela está em %1."_s.arg(
            placesOf(present, folders, home));
    // Reached only with count of at least 2.
    if (present.isEmpty())
        return u"O Orvi não conseguiu salvar %1 notas ao fechar, e as cópias que guardavam os textos "
               u"delas não existem mais."_s.arg(count);
    const QString opening = u"O Orvi não conseguiu salvar %1 notas ao fechar. "_s.arg(count);
    const QString where = placesOf(present, folders, home);
    if (gone == 0)
        return opening + u"Os textos estão em %1."_s.arg(where);
    // With 2 present and 1 gone: the opening says 3 notes, this part says the texts of 2 of them
    // are in the joined places, and the next part says the other's copy is gone.
    const QString there = present.size() == 1
        ? u"O texto de uma delas está em %1; "_s.arg(where)
        : u"Os textos de %1 delas estão em %2; "_s.arg(QString::number(present.size()), where);
    const QString lost = gone == 1 ? u"a cópia da outra não existe mais."_s
                                   : u"as cópias das outras %1 não existem mais."_s.arg(gone);
    return opening + there + lost;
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
        // A failure shows its message after a fixed prefix.
        return u"erro: "_s + state.message;
    }
    // Reached only for a kind value outside the listed cases.
    return {};
}

QString readOnlyDetail(const std::optional<QString> &reason)
{
    // The empty check guarantees that front() has a character to read.
    if (!reason || reason->isEmpty())
        return {};
    return reason->front().toUpper() + reason->sliced(1);
}

AlertRequest unsavedAtQuit()
{
    // The first button (index 0) is copy, which is the answer settle treats as copying the text.
    return {u"O texto da nota não pôde ser salvo"_s,
        u"Nem a pasta das notas nem as pastas do Orvi aceitaram o que você digitou desde o último "
        u"salvamento (o disco pode estar cheio ou protegido contra gravação). Copie o texto para o clipboard "
        u"e cole-o em outro lugar para não perdê-lo."_s,
        {u"Copiar o texto"_s, u"Sair sem copiar"_s}};
}

AlertRequest pasteBeforeQuit()
{
    // Index 0 is quit, which askToPaste treats as ending Orvi.
    return {u"Cole o texto antes de sair"_s,
        u"O texto está no clipboard, mas nenhum gerenciador de clipboard o guarda depois que o Orvi fecha. "
        u"Cole-o em outro lugar agora e depois clique em Sair."_s,
        {u"Sair"_s, u"Voltar ao Orvi"_s}};
}

AlertRequest onTheClipboardOnly()
{
    // The button list is empty because this text is told through the panel's notice, not offered
    // as a choice.
    return {u"O texto da nota não pôde ser salvo"_s,
        u"O Orvi continua aberto: o texto está no editor de notas e no clipboard, e sai do clipboard quando "
        u"o "
        u"Orvi fechar. Cole-o em outro lugar; para sair mesmo assim, escolha Sair do Orvi de novo."_s,
        {}};
}

} // namespace orvi::NotesTexts
