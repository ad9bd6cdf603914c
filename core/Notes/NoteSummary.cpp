/*
 * Builds note summaries for the list from readable text or, for oversized or unreadable files,
 * from the file name with a fixed preview. Every summary gets its search text here, once.
 */
#include "core/Notes/NoteSummary.hpp"

#include "core/Notes/NoteFileName.hpp"
#include "core/Notes/NoteSearch.hpp"
#include "core/Notes/NoteTitle.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
// Without readable text, the title is the file name without its extension, the flag is set to
// true, and the search covers that title and the fixed message.
NoteSummary withoutText(
    const QString &fileName, const QString &preview, const QDateTime &modified, const NoteStamp &stamp)
{
    const QString title = NoteFileName::stem(fileName);
    return {fileName, title, preview, modified, true, NoteSearch::searchText(title, preview), stamp};
}
} // namespace

NoteSummary NoteSummary::editable(
    const QString &fileName, QStringView text, const QDateTime &modified, const NoteStamp &stamp)
{
    const QString title = NoteTitle::derive(text);
    // A readable note takes its title and preview from its text, and its whole text goes into the
    // search.
    return {fileName, title, NoteTitle::preview(text, NoteTitle::previewLimit), modified, false,
        NoteSearch::searchText(title, text), stamp};
}

NoteSummary NoteSummary::oversized(const QString &fileName, const QDateTime &modified, const NoteStamp &stamp)
{
    return withoutText(fileName, u"arquivo grande demais para editar aqui"_s, modified, stamp);
}

NoteSummary NoteSummary::unreadable(
    const QString &fileName, const QDateTime &modified, const NoteStamp &stamp)
{
    return withoutText(fileName, u"não consegui ler (não é UTF-8?)"_s, modified, stamp);
}

QDateTime NoteSummary::noDate()
{
    // The Unix epoch in UTC stands for a summary with no known modification time.
    return QDateTime::fromSecsSinceEpoch(0, Qt::UTC);
}

} // namespace orvi
