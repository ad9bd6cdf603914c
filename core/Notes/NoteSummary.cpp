#include "core/Notes/NoteSummary.hpp"

#include "core/Notes/NoteFileName.hpp"
#include "core/Notes/NoteTitle.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

NoteSummary NoteSummary::editable(const QString &fileName, const QString &text, const QDateTime &modified)
{
    return {fileName, NoteTitle::derive(text), NoteTitle::preview(text, NoteTitle::previewLimit), modified,
        text, false};
}

NoteSummary NoteSummary::oversized(const QString &fileName, const QDateTime &modified)
{
    return {fileName, NoteFileName::stem(fileName), u"arquivo grande demais para editar aqui"_s, modified,
        std::nullopt, true};
}

NoteSummary NoteSummary::unreadable(const QString &fileName, const QDateTime &modified)
{
    return {fileName, NoteFileName::stem(fileName), u"não consegui ler (não é UTF-8?)"_s, modified,
        std::nullopt, true};
}

QDateTime NoteSummary::noDate()
{
    return QDateTime::fromSecsSinceEpoch(0, Qt::UTC);
}

} // namespace orvi
