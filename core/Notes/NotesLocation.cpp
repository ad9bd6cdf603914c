/*
 * Picks the notes folder from the stored choice, expanding a leading tilde. It falls back to the
 * default folder, with a notice, when the choice is not an absolute path to an existing folder.
 */
#include "core/Notes/NotesLocation.hpp"

#include "core/Notes/NoteText.hpp"

using namespace Qt::StringLiterals;

namespace orvi::NotesLocation {

QString defaultPath(const QString &applicationSupport)
{
    return applicationSupport + u"/Notes"_s;
}

QString recoveryPath(const QString &applicationSupport)
{
    return applicationSupport + u"/Notas recuperadas"_s;
}

QString missingFolderNote()
{
    return u"a pasta escolhida não existe mais; usando a padrão"_s;
}

NotesFolder resolve(const std::optional<QString> &userChoice, const QString &applicationSupport,
    const QString &home, const std::function<bool(const QString &path)> &directoryExists)
{
    const QString fallback = defaultPath(applicationSupport);
    // A choice of only white space counts as none: it gives the default folder without a notice.
    const QString choice = userChoice ? NoteText::trimmed(*userChoice) : QString();
    if (choice.isEmpty())
        return {fallback, false, std::nullopt};
    QString path = choice;
    if (choice == u"~")
        path = home;
    else if (choice.startsWith(u"~/"))
        path = home + choice.sliced(1);
    // The existence check runs only for absolute paths.
    if (path.startsWith(u'/') && directoryExists(path))
        return {path, true, std::nullopt};
    return {fallback, false, missingFolderNote()};
}

} // namespace orvi::NotesLocation
