#include "app/Notes/NotesModel.hpp"

#include "core/Diagnostics/DiagnosticsLog.hpp"
#include "core/Notes/NoteSearch.hpp"
#include "core/Notes/NoteSorting.hpp"
#include "core/Notes/NoteText.hpp"
#include "core/Notes/NotesLocation.hpp"
#include "core/Settings/UserDefaults.hpp"
#include "core/Text/HomePath.hpp"
#include "platform/Clock.hpp"
#include "platform/FileManager.hpp"
#include "platform/FilePanels.hpp"
#include "platform/NoteFiles.hpp"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace orvi {

// QML reads the core's cases under its own names, in the same order.
static_assert(int(NotesModel::SortOrder::TitleAscending) == int(NoteSortOrder::titleAscending));
static_assert(int(NotesModel::SaveStatus::Failed) == int(NoteSaveState::Kind::failed));

namespace {
const QString kCategory = u"notas"_s;

void log(const QString &message)
{
    OrviLog::shared().log(kCategory, message);
}

qsizetype indexOfFile(const QList<NoteSummary> &notes, const QString &fileName)
{
    for (qsizetype i = 0; i < notes.size(); ++i)
        if (notes[i].fileName == fileName)
            return i;
    return -1;
}
} // namespace

NotesModel::NotesModel(UserDefaults &defaults, NotesServices services, QObject *parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_services(std::move(services))
    , m_list(this)
    , m_sortOptions(this)
{
    m_monospaced = m_defaults.boolValue(monospacedKey);
    m_sortOrder = m_defaults.string(sortKey) == NoteSortOrders::rawValue(NoteSortOrder::titleAscending)
        ? NoteSortOrder::titleAscending
        : NoteSortOrder::modifiedNewestFirst;
    setFolderValue(resolveFolder(storedFolderChoice()));
}

NotesModel::~NotesModel()
{
    m_saveTimer.cancel();
    m_bannerTimer.cancel();
}

std::optional<QString> NotesModel::storedFolderChoice() const
{
    return m_defaults.string(folderKey);
}

NotesFolder NotesModel::resolveFolder(const std::optional<QString> &userChoice) const
{
    return NotesLocation::resolve(userChoice, m_services.applicationSupport, m_services.home,
        [this](const QString &path) { return m_services.files.directoryExists(path); });
}

void NotesModel::setFolderValue(const NotesFolder &folder)
{
    const QString display = HomePath::abbreviated(folder.path, m_services.home);
    const bool changed = folder != m_folder || display != m_folderDisplay;
    m_folder = folder;
    m_folderDisplay = display;
    if (changed)
        Q_EMIT folderChanged();
}

void NotesModel::activate()
{
    if (!m_isActive) {
        m_isActive = true;
        Q_EMIT activeChanged();
    }
    setFolderValue(resolveFolder(storedFolderChoice()));
    reload();
}

void NotesModel::deactivate()
{
    commitCurrent(true);
    if (m_isActive) {
        m_isActive = false;
        Q_EMIT activeChanged();
    }
}

void NotesModel::reload()
{
    setNotes(NoteSorting::sorted(m_services.files.list(m_folder.path), m_sortOrder));
    // A note with unsaved edits stays open even when its file is gone: the next save writes it again.
    if (m_selectedFile && !m_dirty && indexOfFile(m_notes, *m_selectedFile) < 0)
        closeNote();
}

void NotesModel::setNotes(QList<NoteSummary> notes)
{
    m_notes = std::move(notes);
    refreshList();
    Q_EMIT notesChanged();
}

void NotesModel::refreshList()
{
    m_list.setRows(NoteSearch::filter(m_notes, m_query), selectedFile(), m_services.clock.now());
}

void NotesModel::setQuery(const QString &query)
{
    if (query == m_query)
        return;
    m_query = query;
    refreshList();
    Q_EMIT queryChanged();
}

void NotesModel::select(const QString &fileName)
{
    if (m_selectedFile == fileName)
        return;
    if (!commitCurrent(true))
        return;
    setSelected(fileName, std::nullopt);
    load(fileName);
}

void NotesModel::load(const QString &fileName)
{
    const auto text = m_services.files.read(m_folder.path, fileName);
    m_dirty = false;
    m_lastSavedText = text.value_or(QString());
    setEditorText(m_lastSavedText);
    setSelected(fileName, text ? std::nullopt : std::optional(text.error().message()));
    setSaveState({});
}

void NotesModel::editorTextChanged(const QString &text)
{
    if (!m_selectedFile || m_readOnlyReason || text == m_editorText)
        return;
    setEditorText(text);
    if (text == m_lastSavedText) {
        m_dirty = false;
        m_saveTimer.cancel();
        setSaveState({NoteSaveState::Kind::saved, {}});
        return;
    }
    m_dirty = true;
    setSaveState({NoteSaveState::Kind::pending, {}});
    scheduleSave();
}

void NotesModel::scheduleSave()
{
    m_saveTimer.cancel();
    m_saveTimer = m_services.mainQueue.after(autosaveDelay, [self = QPointer(this)] {
        if (self)
            self->saveNow();
    });
}

bool NotesModel::saveNow()
{
    m_saveTimer.cancel();
    if (!m_dirty || !m_selectedFile)
        return true;
    const auto saved = m_services.files.save(m_folder.path, *m_selectedFile, m_editorText);
    if (!saved) {
        ++m_saveFailures;
        const QString message = saved.error().message();
        setSaveState(NoteSaveState::failed(message));
        log(u"falha ao salvar: "_s + message);
        return false;
    }
    m_lastSavedText = m_editorText;
    m_dirty = false;
    setSaveState({NoteSaveState::Kind::saved, {}});
    updateSummary(*m_selectedFile, m_editorText);
    return true;
}

void NotesModel::updateSummary(const QString &fileName, const QString &text)
{
    const qsizetype index = indexOfFile(m_notes, fileName);
    if (index < 0)
        return;
    QList<NoteSummary> notes = m_notes;
    notes[index] = NoteSummary::editable(fileName, text, m_services.clock.now());
    setNotes(NoteSorting::sorted(std::move(notes), m_sortOrder));
}

bool NotesModel::commitCurrent(bool rename)
{
    if (!m_selectedFile || m_readOnlyReason)
        return true;
    if (!saveNow())
        return false;
    const QString fileName = *m_selectedFile;
    if (NoteText::isBlank(m_editorText) && m_createdThisSession.contains(fileName)) {
        // A new note left blank goes for good, not to the Trash; if that fails it simply stays.
        if (m_services.files.remove(m_folder.path, fileName, NoteFiles::Removal::permanently)) {
            m_createdThisSession.remove(fileName);
            QList<NoteSummary> notes = m_notes;
            notes.removeIf([&](const NoteSummary &n) { return n.fileName == fileName; });
            setNotes(std::move(notes));
            closeNote();
        }
        return true;
    }
    if (!rename)
        return true;
    const auto renamed = m_services.files.renameToMatchTitle(m_folder.path, fileName, m_editorText);
    if (!renamed) {
        log(u"não consegui renomear a nota"_s);
        return true;
    }
    if (*renamed != fileName) {
        // A note whose file took its title's name is never removed for being blank later.
        m_createdThisSession.remove(fileName);
        setSelected(*renamed, std::nullopt);
        reload();
    }
    return true;
}

void NotesModel::commitBeforeQuit()
{
    if (commitCurrent(true) || commitCurrent(true))
        return;
    log(u"nota não salva ao sair"_s);
}

void NotesModel::newNote()
{
    if (m_selectedFile && !m_readOnlyReason && NoteText::isBlank(m_editorText)) {
        requestFocus();
        return;
    }
    if (!commitCurrent(true))
        return;
    setQuery(QString());
    const auto created = m_services.files.create(m_folder.path, QString());
    if (!created) {
        showBanner(u"Não consegui criar a nota. A pasta existe e está liberada?"_s);
        log(u"falha ao criar nota"_s);
        return;
    }
    m_createdThisSession.insert(*created);
    reload();
    setSelected(*created, std::nullopt);
    load(*created);
    requestFocus();
}

void NotesModel::deleteSelected()
{
    if (!m_selectedFile)
        return;
    const QString fileName = *m_selectedFile;
    // Until the file is really gone, its edits are kept and the autosave stays scheduled.
    if (!m_services.files.remove(m_folder.path, fileName, NoteFiles::Removal::toTrash)) {
        showBanner(u"Não consegui mandar para a Lixeira. A nota continua na pasta."_s);
        log(u"falha ao mandar nota para a Lixeira"_s);
        return;
    }
    m_saveTimer.cancel();
    m_dirty = false;
    m_createdThisSession.remove(fileName);
    QList<NoteSummary> notes = m_notes;
    notes.removeIf([&](const NoteSummary &n) { return n.fileName == fileName; });
    setNotes(std::move(notes));
    closeNote();
    showBanner(u"Nota enviada para a Lixeira."_s);
}

void NotesModel::setSortOrder(NoteSortOrder order)
{
    m_defaults.setString(sortKey, NoteSortOrders::rawValue(order));
    const bool changed = order != m_sortOrder;
    m_sortOrder = order;
    setNotes(NoteSorting::sorted(m_notes, order));
    if (changed)
        Q_EMIT sortOrderChanged();
}

void NotesModel::setMonospaced(bool monospaced)
{
    m_defaults.setBool(monospacedKey, monospaced);
    if (monospaced == m_monospaced)
        return;
    m_monospaced = monospaced;
    Q_EMIT monospacedChanged();
}

void NotesModel::setFolder(const std::optional<QString> &path)
{
    if (!commitCurrent(true))
        return;
    if (path)
        m_defaults.setString(folderKey, *path);
    else
        m_defaults.remove(folderKey);
    setFolderValue(resolveFolder(path));
    m_saveTimer.cancel();
    m_dirty = false;
    closeNote();
    reload();
}

void NotesModel::chooseFolderWithPanel()
{
    if (m_services.activateApp)
        m_services.activateApp();
    m_services.filePanels.chooseFolder(
        {u"Usar esta pasta"_s,
            u"Escolha a pasta onde as notas (.md) ficam. Arquivos .md que já estão lá aparecem no módulo."_s},
        [self = QPointer(this)](std::optional<QString> path) {
            if (self && path)
                self->setFolder(*path);
        });
}

void NotesModel::openFolderInFinder()
{
    if (!m_services.files.ensureDirectory(m_folder.path)) {
        showBanner(u"Não consegui criar a pasta das notas."_s);
        return;
    }
    m_services.fileManager.openFolder(m_folder.path);
}

void NotesModel::revealSelectedInFinder()
{
    if (m_selectedFile)
        m_services.fileManager.revealFile(m_folder.path + u'/' + *m_selectedFile);
}

void NotesModel::openSettings()
{
    if (onOpenSettings)
        onOpenSettings();
}

void NotesModel::showBanner(const QString &text)
{
    m_banner = text;
    Q_EMIT bannerChanged();
    m_bannerTimer.cancel();
    m_bannerTimer = m_services.mainQueue.after(bannerLifetime, [self = QPointer(this)] {
        if (!self)
            return;
        self->m_banner.reset();
        Q_EMIT self->bannerChanged();
    });
}

void NotesModel::closeNote()
{
    m_lastSavedText.clear();
    setEditorText(QString());
    setSelected(std::nullopt, std::nullopt);
    setSaveState({});
}

void NotesModel::setSelected(
    const std::optional<QString> &fileName, const std::optional<QString> &readOnlyReason)
{
    if (fileName == m_selectedFile && readOnlyReason == m_readOnlyReason)
        return;
    m_selectedFile = fileName;
    m_readOnlyReason = readOnlyReason;
    m_list.setSelectedFile(selectedFile());
    Q_EMIT selectionChanged();
}

void NotesModel::setEditorText(const QString &text)
{
    if (text == m_editorText)
        return;
    m_editorText = text;
    Q_EMIT editorChanged();
}

void NotesModel::setSaveState(const NoteSaveState &state)
{
    if (state == m_saveState)
        return;
    m_saveState = state;
    Q_EMIT saveStateChanged();
}

void NotesModel::requestFocus()
{
    ++m_focusRequest;
    Q_EMIT focusRequestChanged();
}

QString NotesModel::readOnlyDetail() const
{
    if (!m_readOnlyReason || m_readOnlyReason->isEmpty())
        return {};
    return m_readOnlyReason->front().toUpper() + m_readOnlyReason->sliced(1);
}

QString NotesModel::saveStatusText() const
{
    switch (m_saveState.kind) {
    case NoteSaveState::Kind::idle:
        return {};
    case NoteSaveState::Kind::pending:
        return u"salvando…"_s;
    case NoteSaveState::Kind::saved:
        return u"salvo"_s;
    case NoteSaveState::Kind::failed:
        return u"erro: "_s + m_saveState.message;
    }
    return {};
}

QString NotesModel::diagnosticSummary() const
{
    const QString saving = m_saveState.kind == NoteSaveState::Kind::idle ? u"-"_s : saveStatusText();
    QString line = (m_isActive ? u"ligado"_s : u"desligado"_s) + u"; notas: "_s
        + QString::number(m_notes.size()) + u"; pasta: "_s
        + (m_folder.isCustom ? u"escolhida"_s : u"padrão"_s) + u"; ordenação: "_s + sortLabel()
        + u"; fonte monoespaçada: "_s + (m_monospaced ? u"sim"_s : u"não"_s) + u"; salvamento: "_s + saving
        + u"; falhas ao salvar: "_s + QString::number(m_saveFailures);
    if (m_folder.note)
        line += u"; aviso: "_s + *m_folder.note;
    return line;
}

} // namespace orvi
