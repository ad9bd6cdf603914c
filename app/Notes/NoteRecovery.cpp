/*
 * Keeps the list of recovery copies in the settings under one key, plus a second list of those
 * found on disk. keep adds to both and writes the whole list back. forget empties both and removes
 * the key. reveal only shows copies from the present list. The present list is checked once, at
 * construction, so a copy deleted later stays in it until forget.
 */
#include "app/Notes/NoteRecovery.hpp"

#include "app/Notes/NotesTexts.hpp"
#include "core/Diagnostics/DiagnosticsLog.hpp"
#include "core/Notes/NotesLocation.hpp"
#include "core/Settings/UserDefaults.hpp"
#include "platform/FileManager.hpp"
#include "platform/NoteFiles.hpp"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace orvi {

NoteRecovery::NoteRecovery(UserDefaults &defaults, QString key, NoteFiles &files, FileManager &fileManager,
    const QStringList &places)
    : m_defaults(defaults)
    , m_key(std::move(key))
    , m_files(files)
    , m_fileManager(fileManager)
    , m_copies(m_defaults.stringArray(m_key).value_or(QStringList()))
{
    // Empty places give no folder; the rest keep their order, which is the order keep tries them
    // in.
    for (const QString &place : places)
        if (!place.isEmpty())
            m_folders.append(NotesLocation::recoveryPath(place));
    // m_present keeps m_copies' order, so the two lists differ only by the copies that are gone.
    for (const QString &copy : std::as_const(m_copies)) {
        const QFileInfo info(copy);
        if (m_files.fileExists(info.path(), info.fileName()))
            m_present.append(copy);
    }
    // Logs only when something is gone: 3 remembered and 2 found logs 1 of 3.
    if (const qsizetype gone = goneCount())
        OrviLog::shared().log(NotesTexts::logCategory,
            u"%1 de %2 cópias de recuperação não existem mais"_s.arg(gone).arg(m_copies.size()));
}

QStringList NoteRecovery::presentFolders() const
{
    QStringList out;
    // The linear contains check keeps each folder once, at its first copy's place.
    for (const QString &copy : m_present)
        if (const QString folder = QFileInfo(copy).path(); !out.contains(folder))
            out.append(folder);
    return out;
}

bool NoteRecovery::keep(const QString &text)
{
    // The data folder may be on the notes folder's disk, and that disk may be full or read-only.
    for (const QString &folder : std::as_const(m_folders)) {
        // A failure is logged and the next folder tried; the first success ends the loop.
        const auto created = m_files.create(folder, text);
        if (!created) {
            OrviLog::shared().log(NotesTexts::logCategory,
                u"a cópia de recuperação não pôde ser salva em "_s + folder + u": "_s
                    + created.error().logText());
            continue;
        }
        OrviLog::shared().log(
            NotesTexts::logCategory, u"texto da nota guardado numa cópia de recuperação em "_s + folder);
        // The whole list is written back, so the settings hold every copy made so far.
        m_copies.append(folder + u'/' + created->fileName);
        m_present.append(m_copies.constLast());
        m_defaults.setStringArray(m_key, m_copies);
        return true;
    }
    return false;
}

bool NoteRecovery::forget()
{
    if (m_copies.isEmpty())
        return false;
    // Only the record goes; the copy files stay on disk.
    m_copies.clear();
    m_present.clear();
    m_defaults.remove(m_key);
    return true;
}

void NoteRecovery::reveal() const
{
    // With none present, nothing opens.
    if (m_present.size() == 1) {
        m_fileManager.revealFile(m_present.first());
        return;
    }
    for (const QString &folder : presentFolders())
        m_fileManager.openFolder(folder);
}

} // namespace orvi
