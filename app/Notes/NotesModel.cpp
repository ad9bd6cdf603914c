#include "app/Notes/NotesModel.hpp"

#include "core/Diagnostics/DiagnosticsLog.hpp"
#include "core/Notes/NoteSorting.hpp"
#include "core/Notes/NoteText.hpp"
#include "core/Notes/NotesLocation.hpp"
#include "core/Settings/UserDefaults.hpp"
#include "core/Text/HomePath.hpp"
#include "platform/Clock.hpp"
#include "platform/FileManager.hpp"
#include "platform/FilePanels.hpp"
#include "platform/WorkQueue.hpp"

#include <QPointer>

#include <algorithm>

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

// Runs `job` on the worker and hands its result to `done` on the main thread, unless `guard` is
// gone by then; without a worker both run at once.
template <typename Job, typename Done>
void inBackground(WorkQueue *worker, MainQueue &mainQueue, QObject *guard, Job job, Done done)
{
    if (!worker) {
        done(job());
        return;
    }
    worker->async([&mainQueue, guard = QPointer(guard), job = std::move(job), done = std::move(done)] {
        mainQueue.post([guard, done, result = job()] {
            if (guard)
                done(result);
        });
    });
}

// The same notes in the same order, each as it was listed.
bool sameRows(const QList<NoteSummary> &a, const QList<NoteSummary> &b)
{
    return std::ranges::equal(a, b, [](const NoteSummary &x, const NoteSummary &y) {
        return x.fileName == y.fileName && x.stamp == y.stamp && x.modified == y.modified
            && x.title == y.title && x.preview == y.preview && x.tooLarge == y.tooLarge;
    });
}

QString leftOutText(const NoteListing &listing)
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
    m_startedAt = m_services.clock.now();
    m_recovered = m_defaults.stringArray(recoveredKey).value_or(QStringList());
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
    const QString previous = m_folder.path;
    setFolderValue(resolveFolder(storedFolderChoice()));
    if (m_folder.path != previous)
        clearNotes();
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
    const quint64 token = ++m_listToken;
    m_touched.clear();
    const QString folder = m_folder.path;
    // Temporary files of saves cut short are swept once per folder and run, before the first listing.
    const bool sweep = !m_sweptFolders.contains(folder);
    m_sweptFolders.insert(folder);
    // Sorted there too: the main thread only takes the answer.
    inBackground(
        m_services.worker, m_services.mainQueue, this,
        [files = &m_services.files, folder, known = m_notes, sweep, before = m_startedAt,
            order = m_sortOrder] {
            const int swept = sweep ? files->sweepTemporaryFiles(folder, before) : 0;
            NoteListing listing = files->list(folder, known);
            listing.notes = NoteSorting::sorted(std::move(listing.notes), order);
            return std::pair(swept, listing);
        },
        [this, token, folder, order = m_sortOrder](const std::pair<int, NoteListing> &answer) {
            if (answer.first > 0)
                log(u"arquivos temporários de salvamentos interrompidos removidos: "_s
                    + QString::number(answer.first));
            if (token == m_listToken && folder == m_folder.path)
                applyListing(answer.second, order);
        });
}

void NotesModel::applyListing(NoteListing listing, NoteSortOrder order)
{
    QList<NoteSummary> notes;
    if (m_touched.isEmpty() && order == m_sortOrder) {
        notes = std::move(listing.notes);
    } else {
        // What this model wrote since the listing was asked for is newer than what the listing read.
        notes.reserve(listing.notes.size());
        for (NoteSummary &note : listing.notes)
            if (!m_touched.contains(note.fileName))
                notes.append(std::move(note));
        for (const NoteSummary &note : std::as_const(m_notes))
            if (m_touched.contains(note.fileName))
                notes.append(note);
        notes = NoteSorting::sorted(std::move(notes), m_sortOrder);
    }
    m_touched.clear();
    setLeftOutNotice(leftOutText(listing));
    // The same rows again (the tab shown once more over an unchanged folder) change nothing.
    if (!sameRows(notes, m_notes))
        setNotes(std::move(notes));
    else
        m_list.refreshAges(m_services.clock.now());
    setLoading(false);
    // A note with unsaved edits stays open even when its file is gone (the next save writes it
    // again) or changed (the next save keeps both texts).
    if (!m_selectedFile || m_dirty)
        return;
    const qsizetype index = indexOfFile(m_notes, *m_selectedFile);
    if (index < 0) {
        closeNote();
        return;
    }
    // Another program changed the open note, and nothing was typed since it was read: show the
    // new text.
    if (!m_readOnlyReason && m_version && m_notes[index].stamp != m_version->stamp
        && m_services.files.hasChangedSince(m_folder.path, *m_selectedFile, *m_version))
        load(*m_selectedFile);
}

void NotesModel::setNotes(QList<NoteSummary> notes)
{
    m_notes = std::move(notes);
    ++m_notesRevision;
    refreshList();
    Q_EMIT notesChanged();
}

void NotesModel::clearNotes()
{
    m_touched.clear();
    setLeftOutNotice(QString());
    setNotes({});
    setLoading(true);
}

void NotesModel::putLocally(const NoteSummary &summary)
{
    QList<NoteSummary> notes = m_notes;
    if (const qsizetype index = indexOfFile(notes, summary.fileName); index >= 0)
        notes[index] = summary;
    else
        notes.append(summary);
    m_touched.insert(summary.fileName);
    setNotes(NoteSorting::sorted(std::move(notes), m_sortOrder));
}

void NotesModel::dropLocally(const QString &fileName)
{
    QList<NoteSummary> notes = m_notes;
    notes.removeIf([&](const NoteSummary &n) { return n.fileName == fileName; });
    m_touched.insert(fileName);
    setNotes(std::move(notes));
}

void NotesModel::renameLocally(const QString &from, const QString &to)
{
    QList<NoteSummary> notes = m_notes;
    if (const qsizetype index = indexOfFile(notes, from); index >= 0)
        notes[index].fileName = to;
    m_touched.insert(from);
    m_touched.insert(to);
    setNotes(NoteSorting::sorted(std::move(notes), m_sortOrder));
}

void NotesModel::refreshList()
{
    const quint64 token = ++m_searchToken;
    m_latestSearch->store(token, std::memory_order_relaxed);
    const NoteSearch::Query query(m_query);
    if (query.isEmpty()) {
        m_lastSearch.reset();
        m_list.setRows(m_notes, selectedFile(), m_services.clock.now());
        return;
    }
    // Typing on narrows the search: only the notes the last answer kept can match.
    const bool narrows = m_lastSearch && m_lastSearch->notesRevision == m_notesRevision
        && query.narrows(m_lastSearch->query);
    const QList<qsizetype> candidates = narrows ? m_lastSearch->matches : QList<qsizetype>();
    inBackground(
        m_services.worker, m_services.mainQueue, this,
        [notes = m_notes, query, narrows, candidates, latest = m_latestSearch,
            token]() -> std::optional<QList<qsizetype>> {
            QList<qsizetype> matches;
            const qsizetype count = narrows ? candidates.size() : notes.size();
            for (qsizetype k = 0; k < count; ++k) {
                // A newer query or list makes this answer useless.
                if (latest->load(std::memory_order_relaxed) != token)
                    return std::nullopt;
                const qsizetype i = narrows ? candidates[k] : k;
                if (query.matches(notes[i].searchText))
                    matches.append(i);
            }
            return matches;
        },
        [this, token, query, revision = m_notesRevision](const std::optional<QList<qsizetype>> &matches) {
            // Any change of the query or the notes since asked a newer search.
            if (!matches || token != m_searchToken)
                return;
            m_lastSearch = LastSearch {query, revision, *matches};
            QList<NoteSummary> rows;
            rows.reserve(matches->size());
            for (const qsizetype i : *matches)
                rows.append(m_notes[i]);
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
    const auto content = m_services.files.read(m_folder.path, fileName);
    m_dirty = false;
    m_version = content ? std::optional(content->version) : std::nullopt;
    m_lastSavedText = content ? content->text : QString();
    setEditorText(m_lastSavedText);
    setSelected(fileName, content ? std::nullopt : std::optional(content.error().message()));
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
    // Never over another program's change: what the user typed was typed on the text read before it.
    if (m_version && m_services.files.hasChangedSince(m_folder.path, *m_selectedFile, *m_version))
        return saveBesideChangedFile();
    const auto saved = m_services.files.save(m_folder.path, *m_selectedFile, m_editorText);
    if (!saved) {
        failSave(saved.error().message());
        return false;
    }
    m_version = *saved;
    m_lastSavedText = m_editorText;
    m_dirty = false;
    setSaveState({NoteSaveState::Kind::saved, {}});
    updateSummary(*m_selectedFile, m_editorText, saved->stamp);
    return true;
}

void NotesModel::failSave(const QString &message)
{
    ++m_saveFailures;
    setSaveState(NoteSaveState::failed(message));
    log(u"falha ao salvar: "_s + message);
}

bool NotesModel::saveBesideChangedFile()
{
    const QString changed = *m_selectedFile;
    const auto created = m_services.files.create(m_folder.path, m_editorText);
    if (!created) {
        failSave(created.error().message());
        return false;
    }
    log(u"outro programa mudou a nota aberta; o texto do Orvi foi salvo em outro arquivo"_s);
    const auto content = m_services.files.read(m_folder.path, *created);
    m_version = content ? std::optional(content->version) : std::nullopt;
    m_lastSavedText = m_editorText;
    m_dirty = false;
    setSelected(*created, std::nullopt);
    setSaveState({NoteSaveState::Kind::saved, {}});
    // The changed file's row follows its new text; the copy's row is this model's own.
    reload();
    putLocally(NoteSummary::editable(
        *created, m_editorText, m_services.clock.now(), m_version ? m_version->stamp : NoteStamp()));
    showBanner(
        u"Outro programa mudou «%1» enquanto você editava. Seu texto foi salvo à parte, em «%2»."_s.arg(
            changed, *created));
    return true;
}

void NotesModel::updateSummary(const QString &fileName, const QString &text, const NoteStamp &stamp)
{
    if (indexOfFile(m_notes, fileName) < 0)
        return;
    putLocally(NoteSummary::editable(fileName, text, m_services.clock.now(), stamp));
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
            dropLocally(fileName);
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
        renameLocally(fileName, *renamed);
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
    keepRecoveryCopy();
}

void NotesModel::keepRecoveryCopy()
{
    if (NoteText::isBlank(m_editorText))
        return;
    const QString folder = NotesLocation::recoveryPath(m_services.applicationSupport);
    const auto created = m_services.files.create(folder, m_editorText);
    if (!created) {
        log(u"nem a cópia de recuperação pôde ser salva: "_s + created.error().message());
        return;
    }
    log(u"texto da nota guardado numa cópia de recuperação"_s);
    m_recovered.append(folder + u'/' + *created);
    m_defaults.setStringArray(recoveredKey, m_recovered);
    Q_EMIT recoveryChanged();
}

QString NotesModel::recoveryNotice() const
{
    if (m_recovered.isEmpty())
        return {};
    if (m_recovered.size() == 1)
        return u"O Orvi não conseguiu salvar uma nota ao fechar. O texto dela está em %1."_s.arg(
            HomePath::abbreviated(m_recovered.first(), m_services.home));
    return u"O Orvi não conseguiu salvar %1 notas ao fechar. Os textos estão em %2."_s.arg(
        QString::number(m_recovered.size()),
        HomePath::abbreviated(NotesLocation::recoveryPath(m_services.applicationSupport), m_services.home));
}

void NotesModel::dismissRecoveryNotice()
{
    if (m_recovered.isEmpty())
        return;
    m_recovered.clear();
    m_defaults.remove(recoveredKey);
    Q_EMIT recoveryChanged();
}

void NotesModel::revealRecovered()
{
    if (m_recovered.size() == 1)
        m_services.fileManager.revealFile(m_recovered.first());
    else if (!m_recovered.isEmpty())
        m_services.fileManager.openFolder(NotesLocation::recoveryPath(m_services.applicationSupport));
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
    // Until the listing answers, the new note's row is this model's own.
    if (indexOfFile(m_notes, *created) < 0 && m_version)
        putLocally(NoteSummary::editable(*created, QString(), m_services.clock.now(), m_version->stamp));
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
    dropLocally(fileName);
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
    clearNotes();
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

void NotesModel::closeNote()
{
    m_lastSavedText.clear();
    m_version.reset();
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
