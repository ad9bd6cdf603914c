#include "app/Notes/NoteRecovery.hpp"

#include "app/Notes/NotesTexts.hpp"
#include "core/Diagnostics/DiagnosticsLog.hpp"
#include "core/Notes/NotesLocation.hpp"
#include "core/Settings/UserDefaults.hpp"
#include "platform/FileManager.hpp"
#include "platform/NoteFiles.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

NoteRecovery::NoteRecovery(UserDefaults &defaults, QString key, NoteFiles &files, FileManager &fileManager,
    const QString &applicationSupport)
    : m_defaults(defaults)
    , m_key(std::move(key))
    , m_files(files)
    , m_fileManager(fileManager)
    , m_folder(NotesLocation::recoveryPath(applicationSupport))
    , m_copies(m_defaults.stringArray(m_key).value_or(QStringList()))
{
}

bool NoteRecovery::keep(const QString &text)
{
    const auto created = m_files.create(m_folder, text);
    if (!created) {
        OrviLog::shared().log(NotesTexts::logCategory,
            u"nem a cópia de recuperação pôde ser salva: "_s + created.error().message());
        return false;
    }
    OrviLog::shared().log(NotesTexts::logCategory, u"texto da nota guardado numa cópia de recuperação"_s);
    m_copies.append(m_folder + u'/' + created->fileName);
    m_defaults.setStringArray(m_key, m_copies);
    return true;
}

bool NoteRecovery::forget()
{
    if (m_copies.isEmpty())
        return false;
    m_copies.clear();
    m_defaults.remove(m_key);
    return true;
}

void NoteRecovery::reveal() const
{
    if (m_copies.size() == 1)
        m_fileManager.revealFile(m_copies.first());
    else if (!m_copies.isEmpty())
        m_fileManager.openFolder(m_folder);
}

} // namespace orvi
