// The notes model's answers to another program's change to the open note: the typed text is saved
// beside it, or held until the user has seen the copy the last change made.

#include "app/Notes/NotesModel.hpp"

#include "app/Notes/NotesTexts.hpp"
#include "core/Diagnostics/DiagnosticsLog.hpp"
#include "platform/Clock.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

bool NotesModel::keepBesideChange()
{
    return m_unseenCopy == m_selectedFile ? holdBesideChangedCopy() : saveBesideChangedFile();
}

bool NotesModel::saveBesideChangedFile()
{
    const QString changed = *m_selectedFile;
    const auto created = m_services.files.create(m_folder.path, m_editorText);
    if (!created) {
        failSave(created.error().message(), created.error().logText());
        return false;
    }
    OrviLog::shared().log(NotesTexts::logCategory,
        u"outro programa mudou a nota aberta; o texto do Orvi foi salvo em outro arquivo"_s);
    // The version written, not a read of the copy: a program writing it in this instant would have
    // its text taken for the user's and written over by the next save.
    m_version = created->version;
    m_lastSavedText = m_editorText;
    m_dirty = false;
    setSelected(created->fileName, std::nullopt);
    m_unseenCopy = created->fileName;
    setSaveState({NoteSaveState::Kind::saved, {}});
    setConflictNotice(
        u"Outro programa mudou «%1» enquanto você editava. Seu texto foi salvo à parte, em «%2»."_s.arg(
            changed, created->fileName));
    // The changed file's row follows its new text; the copy's row is this model's own.
    reload();
    m_catalogue.put(
        NoteSummary::editable(created->fileName, m_editorText, m_services.clock.now(), m_version->stamp));
    return true;
}

void NotesModel::tellKeptAside(const QString &keptAside)
{
    OrviLog::shared().log(NotesTexts::logCategory,
        u"outro programa gravou a nota aberta no instante em que o Orvi salvava; o arquivo dele foi "
        u"guardado em outro arquivo"_s);
    setConflictNotice(
        u"Outro programa gravou «%1» no mesmo instante em que o Orvi salvava. Seu texto ficou "
        u"em «%1»; o do outro programa foi salvo à parte, em «%2»."_s.arg(*m_selectedFile, keptAside));
    reload();
}

bool NotesModel::holdBesideChangedCopy()
{
    const QString copy = *m_selectedFile;
    const QString reason = u"outro programa também mudou esta cópia"_s;
    failSave(reason, reason);
    setConflictNotice(u"Outro programa também mudou «%1». Seu texto continua aqui, ainda não salvo: clique "
                      u"em OK para salvá-lo em mais uma cópia."_s.arg(copy));
    return false;
}

void NotesModel::markConflictSeen()
{
    m_unseenCopy.reset();
}

void NotesModel::dismissConflictNotice()
{
    markConflictSeen();
    setConflictNotice(QString());
    // A save held for the user's word goes now.
    if (m_dirty)
        saveNow();
}

void NotesModel::setConflictNotice(const QString &notice)
{
    if (notice == m_conflictNotice)
        return;
    m_conflictNotice = notice;
    Q_EMIT conflictChanged();
}

} // namespace orvi
