/*
 * Runs the notes tab: it resolves the notes folder from the stored choice, lists it through the
 * catalogue, and keeps the list rows in step with the query by searching again after each
 * catalogue change. Opening a note reads its file and keeps its text, its last saved text and the
 * version read. Typing marks the note dirty and schedules an autosave. Each save compares against
 * that version and hands another program's change to the conflict methods. Leaving a note goes
 * through commitCurrent, which saves it, removes a blank note made this session or renames the
 * file after its title. Selection, folder changes and quit only go ahead once that commit
 * succeeds.
 */
#include "app/Notes/NotesModel.hpp"

#include "app/Notes/NotesTexts.hpp"
#include "core/Diagnostics/DiagnosticsLog.hpp"
#include "core/Notes/NoteText.hpp"
#include "core/Notes/NotesLocation.hpp"
#include "core/Settings/UserDefaults.hpp"
#include "core/Text/HomePath.hpp"
#include "platform/Clock.hpp"
#include "platform/FileManager.hpp"
#include "platform/FilePanels.hpp"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace orvi {

// QML reads the core's cases under its own names, in the same order.
static_assert(int(NotesModel::SortOrder::TitleAscending) == int(NoteSortOrder::titleAscending));
// sortOrderValue() and saveStatus() convert between these enums by integer cast, so these checks
// make a reordered core enum fail the build instead of showing the wrong case.
static_assert(int(NotesModel::SaveStatus::Failed) == int(NoteSaveState::Kind::failed));

namespace {
void log(const QString &message)
{
    OrviLog::shared().log(NotesTexts::logCategory, message);
}

// Only the exact raw value of titleAscending picks title order; a missing key or any other string
// falls back to newest first.
NoteSortOrder storedSortOrder(const UserDefaults &defaults)
{
    return defaults.string(NotesModel::sortKey) == NoteSortOrders::rawValue(NoteSortOrder::titleAscending)
        ? NoteSortOrder::titleAscending
        : NoteSortOrder::modifiedNewestFirst;
}

} // namespace

// m_recovery gets the data folder ahead of the spare folders, so that folder is the first place
// tried; the catalogue starts with the stored order and the current time.
NotesModel::NotesModel(UserDefaults &defaults, NotesServices services, QObject *parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_services(std::move(services))
    , m_list(this)
    , m_sortOptions(this)
    , m_recovery(m_defaults, recoveredKey, m_services.files, m_services.fileManager,
          QStringList {m_services.applicationSupport} + m_services.spareFolders)
    , m_catalogue(m_services.files, m_services.mainQueue, m_services.worker, this,
          storedSortOrder(m_defaults), m_services.clock.now())
{
    m_monospaced = m_defaults.boolValue(monospacedKey);
    // Every catalogue change runs the current query again, so the visible rows follow new
    // listings, renames, puts and drops.
    m_catalogue.onChange = [this] {
        refreshList();
        Q_EMIT notesChanged();
    };
    // Nothing is listed here: loading stays true until activate's reload answers.
    setFolderValue(resolveFolder(storedFolderChoice()));
}

// The timer callbacks also check a QPointer, but cancelling keeps a pending autosave or banner
// reset from running during destruction.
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

// Emits once when either the folder or its home-abbreviated form differs, and stays silent when
// neither changed.
void NotesModel::setFolderValue(const NotesFolder &folder)
{
    const QString display = HomePath::abbreviated(folder.path, m_services.home);
    const bool changed = folder != m_folder || display != m_folderDisplay;
    m_folder = folder;
    m_folderDisplay = display;
    if (changed)
        Q_EMIT folderChanged();
}

// The stored folder may have changed or appeared since the last activation. When the resolved path
// moves, the old rows are cleared first so they never show under the new folder.
void NotesModel::activate()
{
    if (!m_isActive) {
        m_isActive = true;
        Q_EMIT activeChanged();
    }
    const QString previous = m_folder.path;
    setFolderValue(resolveFolder(storedFolderChoice()));
    if (m_folder.path != previous)
        clearNotes();
    reload();
}

// The module switches off even when the commit cannot save; the text then stays in the editor.
void NotesModel::deactivate()
{
    commitCurrent(true);
    if (m_isActive) {
        m_isActive = false;
        Q_EMIT activeChanged();
    }
}

// The callback checks the folder captured at the call, so a listing that arrives after the user
// switched folders is dropped.
void NotesModel::reload()
{
    const QString folder = m_folder.path;
    m_catalogue.list(folder, [this, folder](const NoteListing &listing, NoteSortOrder order) {
        if (folder == m_folder.path)
            applyListing(listing, order);
    });
}

// Only the first branch touches the rows: when take returns false, the current rows just get their
// ages recomputed against now.
void NotesModel::applyListing(const NoteListing &listing, NoteSortOrder order)
{
    setLeftOutNotice(NotesTexts::leftOut(listing));
    if (!m_catalogue.take(listing.notes, order))
        m_list.refreshAges(m_services.clock.now());
    setLoading(false);
    // A note with unsaved edits stays open even when its file is gone (the next save writes it
    // again) or changed (the next save keeps both texts).
    if (!m_selectedFile || m_dirty)
        return;
    // A clean open note whose file is no longer listed is closed.
    const qsizetype index = m_catalogue.indexOf(*m_selectedFile);
    if (index < 0) {
        closeNote();
        return;
    }
    // Another program changed the open note, and nothing was typed since it was read: show the
    // new text. A copy the user has not seen yet holds text that is nowhere else: it stays in the
    // editor, unsaved, until the user says where it goes.
    if (m_readOnlyReason || !m_version || notes()[index].stamp == m_version->stamp
        || !m_services.files.hasChangedSince(m_folder.path, *m_selectedFile, *m_version))
        return;
    // Unless the open note is the copy the last conflict made, its new text on disk is simply read
    // again.
    if (m_unseenCopy != m_selectedFile) {
        load(*m_selectedFile);
        return;
    }
    // Marked dirty so the held text is written into another copy when the user dismisses the
    // conflict notice.
    m_dirty = true;
    holdBesideChangedCopy();
}

// The notice, the rows and loading are reset together so the view shows a loading folder, not an
// empty one.
void NotesModel::clearNotes()
{
    setLeftOutNotice(QString());
    m_catalogue.clear();
    setLoading(true);
}

// Each search hands back rows for the current query; the list also gets the selection and the time
// so it can mark the open row and show ages.
void NotesModel::refreshList()
{
    m_catalogue.search(NoteSearch::Query(m_query), [this](const QList<NoteSummary> &rows) {
        m_list.setRows(rows, selectedFile(), m_services.clock.now());
    });
}

void NotesModel::setQuery(const QString &query)
{
    if (query == m_query)
        return;
    m_query = query;
    refreshList();
    Q_EMIT queryChanged();
}

// Leaving the copy counts as seeing it, which is why markConflictSeen comes before the commit: a
// change another program made to it is then saved into a new copy rather than held.
void NotesModel::select(const QString &fileName)
{
    if (m_selectedFile == fileName)
        return;
    // The user leaves the copy on purpose: what another program did to it may get a copy now.
    markConflictSeen();
    if (!commitCurrent(true))
        return;
    // Clearing the read-only reason here lets show set it again only when this read fails.
    setSelected(fileName, std::nullopt);
    load(fileName);
}

void NotesModel::load(const QString &fileName)
{
    show(fileName, m_services.files.read(m_folder.path, fileName));
}

// A failed read opens the note empty and without a version, and its error message becomes the
// read-only reason, so typing and commits skip it.
void NotesModel::show(const QString &fileName, const std::expected<NoteContent, NotesError> &content)
{
    m_dirty = false;
    m_version = content ? std::optional(content->version) : std::nullopt;
    m_lastSavedText = content ? content->text : QString();
    setEditorText(m_lastSavedText);
    setSelected(fileName, content ? std::nullopt : std::optional(content.error().message()));
    setSaveState({});
}

// Typing back to the saved text cancels the pending autosave: typing "a" and deleting it leaves
// the state saved with nothing written.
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

// Every change restarts the timer, so the save runs autosaveDelay after the last change, not the
// first.
void NotesModel::scheduleSave()
{
    m_saveTimer.cancel();
    m_saveTimer = m_services.mainQueue.after(autosaveDelay, [self = QPointer(this)] {
        if (self)
            self->saveNow();
    });
}

// True when there is nothing to save. False leaves the text dirty in the editor, and callers then
// stop what was to follow.
bool NotesModel::saveNow()
{
    m_saveTimer.cancel();
    if (!m_dirty || !m_selectedFile)
        return true;
    // Never over another program's change: what the user typed was typed on the text read before it.
    // The save itself looks again at the instant it replaces the file.
    if (m_version && m_services.files.hasChangedSince(m_folder.path, *m_selectedFile, *m_version))
        return keepBesideChange();
    const auto saved = m_services.files.save(m_folder.path, *m_selectedFile, m_editorText, m_version);
    if (!saved && saved.error().kind == NotesError::Kind::changedMeanwhile)
        return keepBesideChange();
    if (!saved) {
        failSave(saved.error().message(), saved.error().logText());
        return false;
    }
    m_version = saved->version;
    m_lastSavedText = m_editorText;
    m_dirty = false;
    setSaveState({NoteSaveState::Kind::saved, {}});
    updateSummary(*m_selectedFile, m_editorText, saved->version.stamp);
    if (!saved->keptAside.isEmpty())
        tellKeptAside(saved->keptAside);
    return true;
}

// The failure count feeds diagnosticSummary. The user sees the message, and the log gets the
// longer text.
void NotesModel::failSave(const QString &message, const QString &logged)
{
    ++m_saveFailures;
    setSaveState(NoteSaveState::failed(message));
    log(u"falha ao salvar: "_s + logged);
}

// Only rows the catalogue already has are updated, so a save never adds a row the listing did not
// give.
void NotesModel::updateSummary(const QString &fileName, const QString &text, const NoteStamp &stamp)
{
    if (m_catalogue.indexOf(fileName) < 0)
        return;
    m_catalogue.put(NoteSummary::editable(fileName, text, m_services.clock.now(), stamp));
}

// A read-only note counts as committed, since it can hold no edits. rename false stops right after
// the save and the blank-note check.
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
            m_catalogue.drop(fileName);
            closeNote();
        }
        return true;
    }
    if (!rename)
        return true;
    const auto renamed = m_services.files.renameToMatchTitle(m_folder.path, fileName, m_editorText);
    // The text is already saved, so a failed rename is only logged and the commit still succeeds.
    if (!renamed) {
        log(renamed.error().logText());
        return true;
    }
    // setSelected with the new name also clears an unseen-copy mark, and reload brings the listing
    // in line with the renamed file.
    if (*renamed != fileName) {
        // A note whose file took its title's name is never removed for being blank later.
        m_createdThisSession.remove(fileName);
        m_catalogue.rename(fileName, *renamed);
        setSelected(*renamed, std::nullopt);
        reload();
    }
    return true;
}

// Returns nothing when the text was saved, was blank or went to a recovery copy; otherwise it
// returns the text itself.
std::optional<QString> NotesModel::commitBeforeQuit()
{
    if (commitCurrent(true))
        return std::nullopt;
    // Nobody is left to see one more copy, and one more copy is better than none.
    markConflictSeen();
    // With the copy marked seen, a save held for a conflict is now written into another copy.
    if (commitCurrent(true))
        return std::nullopt;
    log(u"nota não salva ao sair"_s);
    if (NoteText::isBlank(m_editorText))
        return std::nullopt;
    if (m_recovery.keep(m_editorText)) {
        Q_EMIT recoveryChanged();
        return std::nullopt;
    }
    return m_editorText;
}

QString NotesModel::recoveryNotice() const
{
    return NotesTexts::recoveryNotice(
        m_recovery.present(), m_recovery.presentFolders(), m_recovery.goneCount(), m_services.home);
}

// recoveryChanged is emitted only when forget reports that something was cleared.
void NotesModel::dismissRecoveryNotice()
{
    if (m_recovery.forget())
        Q_EMIT recoveryChanged();
}

void NotesModel::revealRecovered()
{
    m_recovery.reveal();
}

// An editable blank note already open just takes focus, so repeated clicks never stack empty
// notes.
void NotesModel::newNote()
{
    if (m_selectedFile && !m_readOnlyReason && NoteText::isBlank(m_editorText)) {
        requestFocus();
        return;
    }
    markConflictSeen();
    if (!commitCurrent(true))
        return;
    // The query is cleared, since a new, empty note would be unlikely to match it and could be
    // hidden from the list.
    setQuery(QString());
    const auto created = m_services.files.create(m_folder.path, QString());
    if (!created) {
        showBanner(u"Não consegui criar a nota. A pasta existe e está liberada?"_s);
        log(u"falha ao criar nota"_s);
        return;
    }
    const QString name = created->fileName;
    // Recorded so that a commit finding it still blank removes the file for good.
    m_createdThisSession.insert(name);
    reload();
    setSelected(name, std::nullopt);
    // What was written, not read back: another program's write in this instant is a change to keep.
    show(name, NoteContent {QString(), created->version});
    // Until the listing answers, the new note's row is this model's own.
    if (m_catalogue.indexOf(name) < 0)
        m_catalogue.put(
            NoteSummary::editable(name, QString(), m_services.clock.now(), created->version.stamp));
    requestFocus();
}

// deleteSelected does not commit the note first; a failed move to the Trash returns before
// touching m_dirty or the timer.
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
    m_catalogue.drop(fileName);
    closeNote();
    showBanner(u"Nota enviada para a Lixeira."_s);
}

// The setting is written even when the order is unchanged; the signal fires only on a real change.
void NotesModel::setSortOrder(NoteSortOrder order)
{
    m_defaults.setString(sortKey, NoteSortOrders::rawValue(order));
    const bool changed = order != m_catalogue.order();
    m_catalogue.setOrder(order);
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

// A failed commit leaves both the stored setting and the folder as they were. After it succeeds
// nothing is unsaved, so the note is closed without another save.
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
    clearNotes();
    reload();
}

// The first callback shows a banner on an error, applies a chosen folder, and does nothing when
// the panel closes with no folder chosen.
void NotesModel::chooseFolderWithPanel()
{
    if (m_services.activateApp)
        m_services.activateApp();
    m_services.filePanels.chooseFolder(
        {u"Usar esta pasta"_s,
            u"Escolha a pasta onde as notas (.md) ficam. Arquivos .md que já estão lá aparecem no módulo."_s},
        [self = QPointer(this)](const PanelChoice &path) {
            if (!self)
                return;
            if (!path)
                self->showBanner(u"Não consegui abrir a janela de escolha: "_s + path.error() + u"."_s);
            else if (*path)
                self->setFolder(**path);
        },
        // The banner goes by itself.
        [self = QPointer(this)](const QString &why) {
            if (self && !why.isEmpty())
                self->showBanner(u"A janela de escolha ainda não abriu: "_s + why + u"."_s);
        });
}

// The folder is created when missing before it is opened, and a failure shows a banner instead.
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

// A new banner replaces the current one and restarts the timer, so each text stays for the full
// bannerLifetime.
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

void NotesModel::setLoading(bool loading)
{
    if (loading == m_loading)
        return;
    m_loading = loading;
    Q_EMIT loadingChanged();
}

void NotesModel::setLeftOutNotice(const QString &notice)
{
    if (notice == m_leftOutNotice)
        return;
    m_leftOutNotice = notice;
    Q_EMIT leftOutNoticeChanged();
}

// This neither saves nor cancels the autosave; each caller arrives with the note clean, or clears
// m_dirty and the timer itself.
void NotesModel::closeNote()
{
    m_lastSavedText.clear();
    m_version.reset();
    setEditorText(QString());
    setSelected(std::nullopt, std::nullopt);
    setSaveState({});
}

// Switching files clears the unseen-copy mark. The same file with a new read-only reason keeps it
// and still emits selectionChanged.
void NotesModel::setSelected(
    const std::optional<QString> &fileName, const std::optional<QString> &readOnlyReason)
{
    if (fileName == m_selectedFile && readOnlyReason == m_readOnlyReason)
        return;
    if (fileName != m_selectedFile)
        markConflictSeen();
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

// A counter rather than a flag, so two focus requests in a row are still two distinct values for
// QML to react to.
void NotesModel::requestFocus()
{
    ++m_focusRequest;
    Q_EMIT focusRequestChanged();
}

QString NotesModel::readOnlyDetail() const
{
    return NotesTexts::readOnlyDetail(m_readOnlyReason);
}

QString NotesModel::saveStatusText() const
{
    return NotesTexts::saveStatus(m_saveState);
}

// An idle save state shows as "-" rather than its status text.
QString NotesModel::diagnosticSummary() const
{
    const QString saving = m_saveState.kind == NoteSaveState::Kind::idle ? u"-"_s : saveStatusText();
    QString line = (m_isActive ? u"ativo"_s : u"parado"_s) + u"; notas: "_s + QString::number(notes().size())
        + u"; pasta: "_s + (m_folder.isCustom ? u"escolhida"_s : u"padrão"_s) + u"; ordenação: "_s
        + sortLabel() + u"; fonte monoespaçada: "_s + (m_monospaced ? u"sim"_s : u"não"_s)
        + u"; salvamento: "_s + saving + u"; falhas ao salvar: "_s + QString::number(m_saveFailures);
    if (m_folder.note)
        line += u"; aviso: "_s + *m_folder.note;
    return line;
}

} // namespace orvi
