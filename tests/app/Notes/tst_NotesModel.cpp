/*
 * Drives the notes model through scripted scenarios against simulated files, clocks, queues,
 * panels and settings, and checks what the user would see and what lands on disk. Each scenario
 * starts in init, which rebuilds the simulated clock, main queue and note files and clears the
 * shared log and settings. The scenario seeds files and settings, then calls makeModel, which
 * wires everything into a NotesModel and attaches an item-model tester to its list. Time passes
 * only when the scenario advances the queue or the clock, so autosave delays, banner lifetimes and
 * file ages can be checked to the tenth of a second. With a SimWorkQueue passed in, listing and
 * search answers wait until the main queue runs its pending work.
 */
#include "app/Notes/NotesModel.hpp"
#include "core/Diagnostics/DiagnosticsLog.hpp"
#include "core/Settings/MemoryUserDefaults.hpp"
#include "platform/sim/SimClock.hpp"
#include "platform/sim/SimFileManager.hpp"
#include "platform/sim/SimFilePanels.hpp"
#include "platform/sim/SimMainQueue.hpp"
#include "platform/sim/SimNoteFiles.hpp"
#include "platform/sim/SimWorkQueue.hpp"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {
// Folder the model falls back to when no folder is stored; it sits under the data directory passed
// to the model in makeModel.
const QString kDefaultFolder = u"/data/orvi/Notes"_s;
// Home directory handed to the model, which it uses to shorten displayed paths to "~" and to build
// the recovery-copy paths seen in the recovery rows.
const QString kHome = u"/home/ana"_s;
} // namespace

// Each private slot is one QtTest case; init and cleanup run around every one of them, so no state
// carries from case to case.
class tst_NotesModel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Resets every simulated service to a fresh state before each case.
    void init();
    // Tears down the model after each case, in an order that keeps the list tester from outliving
    // the list it watches.
    void cleanup();

    void startsFromTheStoredSettings();
    void autosaveWaitsForAPauseInTyping();
    void undoingBackToTheSavedTextWritesNothing();
    void newNoteIsRenamedAfterItsTitleOnCommit();
    void blankNewNotesAreRemovedButOthersStay();
    void newNoteWithABlankNoteOpenOnlyRefocuses();
    void failedSaveKeepsTheTextAndTheNote();
    void saveErrorOnAReadOnlyFolderReadsAsWords();
    void writeAtTheInstantOfTheSaveIsToldAndListed();
    void quitTriesTwiceAndLogs();
    void recoveryCopiesThatAreGoneAreSaidToBe_data();
    void recoveryCopiesThatAreGoneAreSaidToBe();
    void deleteSendsToTheTrash();
    void failedTrashKeepsTheEdits();
    void tooLargeNoteIsReadOnly();
    void reloadClosesACleanNoteWhoseFileIsGone();
    void sortOrderIsStoredAndApplied();
    void listFollowsTheQueryAndTheSelection();
    void searchOnTheWorkerShowsOnlyTheLatestAnswer();
    void typingOnNarrowsTheSearch();
    void listingKeepsWhatTheModelWroteMeanwhile();
    void listingAgainReadsOnlyChangedFiles();
    void firstListingIsLoadingUntilItArrives();
    void folderChoice();
    void chooserSwitchesFolderOnlyWhenAnswered();
    void folderDisplay_data();
    void folderDisplay();
    void bannerLastsFourSecondsFromTheLatest();
    void openFolderCreatesItFirst();
    void diagnosticLine();

private:
    // Builds a fresh model from the current simulated services and settings, so settings and files
    // must be seeded before the call. A null worker makes listing and search run at once; a
    // SimWorkQueue defers them until the main queue runs.
    void makeModel(const QString &home = kHome, WorkQueue *worker = nullptr);
    // Feeds text to the model exactly as an editor keystroke would, which is what arms the
    // autosave timer.
    void type(const QString &text) { m_model->editorTextChanged(text); }
    // File names in the order the model holds its notes, read from notes() rather than from the
    // list model a view binds to.
    QStringList listed() const
    {
        // Built fresh on each call, so it reflects the model at that instant.
        QStringList out;
        for (const NoteSummary &n : m_model->notes())
            out.append(n.fileName);
        return out;
    }
    // File names of the rows a view would actually show, read through the list model's
    // FileNameRole, so the current query and any late search answers are reflected.
    QStringList rows() const
    {
        QStringList out;
        const NotesListModel *list = m_model->list();
        for (int row = 0; row < list->rowCount(); ++row)
            out.append(list->data(list->index(row), NotesListModel::FileNameRole).toString());
        return out;
    }
    // True when any line of the shared log ends with the notes tag followed by the message;
    // matching the end skips whatever prefix each log line carries.
    bool logged(const QString &message) const
    {
        return std::ranges::any_of(OrviLog::shared().lines(),
            [&](const QString &line) { return line.endsWith(u"[notas] "_s + message); });
    }

    // Owned through pointers so init can rebuild them; the queue and the note files take the clock
    // by reference, so the clock must exist first.
    std::unique_ptr<SimClock> m_clock;
    std::unique_ptr<SimMainQueue> m_queue;
    // Simulated note storage with switches for failing writes, renames, trash and folder creation,
    // plus counters for writes and list reads.
    std::unique_ptr<SimNoteFiles> m_files;
    // Records which files were revealed and which folders were opened, so cases can check what the
    // model asked the file manager to show.
    SimFileManager m_fileManager;
    // Simulated folder chooser; a case answers, cancels, delays or fails the pending request by
    // hand.
    SimFilePanels m_panels;
    // In-memory settings the model reads at construction and writes back to, so cases can check
    // what was persisted.
    MemoryUserDefaults m_defaults;
    // Counts calls to the activation callback given to the model.
    int m_activations = 0;
    // Declared before the tester so the tester is destroyed first by default as well; cleanup
    // resets them in that same order.
    std::unique_ptr<NotesModel> m_model;
    // Checks that the list model's rows, indexes and signals stay consistent on every change,
    // failing the running case through QtTest.
    std::unique_ptr<QAbstractItemModelTester> m_listTester;
};

// Runs before each case; rebuilding the clock also rebuilds everything that holds a reference to
// it.
void tst_NotesModel::init()
{
    // Clears the shared log so logged() only sees lines written during the current case.
    OrviLog::shared().clear();
    // The clock comes first because both the queue and the note files are built on it.
    m_clock = std::make_unique<SimClock>();
    m_queue = std::make_unique<SimMainQueue>(*m_clock);
    m_files = std::make_unique<SimNoteFiles>(*m_clock);
    m_fileManager = {};
    // Only the last chooser request is cleared; other chooser state is left as it was.
    m_panels.lastRequest.reset();
    m_defaults = {};
    m_activations = 0;
}

// Resets the tester before the model, because the tester keeps a pointer to the list the model
// owns.
void tst_NotesModel::cleanup()
{
    m_listTester.reset();
    m_model.reset();
}

// Any earlier model and tester are replaced, letting a case build a second model from changed
// settings.
void tst_NotesModel::makeModel(const QString &home, WorkQueue *worker)
{
    // The services bundle gives the model the note files, file manager, chooser, main queue,
    // clock, the data directory the default folder is built from, the home directory, a callback
    // that counts activations, and the optional worker.
    m_model = std::make_unique<NotesModel>(m_defaults,
        NotesServices {*m_files, m_fileManager, m_panels, *m_queue, *m_clock, u"/data/orvi"_s, home,
            [this] { ++m_activations; }, worker});
    // A new tester for each model, since the old one watched the old model's list.
    m_listTester = std::make_unique<QAbstractItemModelTester>(
        m_model->list(), QAbstractItemModelTester::FailureReportingMode::QtTest);
}

// Stored settings are read at construction: monospaced font, sort order and folder, but notes are
// only listed once the model is activated.
void tst_NotesModel::startsFromTheStoredSettings()
{
    // Both settings are written before makeModel so the model sees them on its first read.
    m_defaults.setBool(NotesModel::monospacedKey, true);
    m_defaults.setString(NotesModel::sortKey, u"titleAscending"_s);
    m_files->put(kDefaultFolder, u"b.md"_s, u"B"_s);
    m_files->put(kDefaultFolder, u"a.md"_s, u"A"_s);
    makeModel();
    QVERIFY(m_model->monospaced());
    QCOMPARE(m_model->sortOrder(), NoteSortOrder::titleAscending);
    // Default folder, flag false because no folder was chosen, and no warning.
    QCOMPARE(m_model->folder(), (NotesFolder {kDefaultFolder, false, std::nullopt}));
    // Nothing is listed before the module is switched on.
    QVERIFY(m_model->notes().isEmpty());
    m_model->activate();
    QVERIFY(m_model->isActive());
    // Title order puts "A" before "B" even though b.md was written first.
    QCOMPARE(listed(), (QStringList {u"a.md"_s, u"b.md"_s}));

    // The stored value is matched case-sensitively: "TitleAscending" is not a known order, so the
    // model falls back to newest first.
    m_defaults.setString(NotesModel::sortKey, u"TitleAscending"_s);
    makeModel();
    QCOMPARE(m_model->sortOrder(), NoteSortOrder::modifiedNewestFirst);
}

void tst_NotesModel::autosaveWaitsForAPauseInTyping()
{
    m_files->put(kDefaultFolder, u"n.md"_s, u"Nota"_s);
    makeModel();
    m_model->activate();
    m_model->select(u"n.md"_s);
    QCOMPARE(m_model->editorText(), u"Nota"_s);
    // Merely opening a note leaves nothing to save.
    QCOMPARE(m_model->saveState().kind, NoteSaveState::Kind::idle);

    type(u"Nota\nlinha"_s);
    // A pending save already reads as "saving" in the status text, before any write.
    QCOMPARE(m_model->saveState().kind, NoteSaveState::Kind::pending);
    QCOMPARE(m_model->saveStatusText(), u"salvando…"_s);
    m_queue->advance(0.7);
    type(u"Nota\nlinha 2"_s);
    m_queue->advance(0.7);
    QCOMPARE(m_files->writeCount, 0);
    m_queue->advance(0.1);
    QCOMPARE(m_files->writeCount, 1);
    QCOMPARE(m_files->textOf(kDefaultFolder, u"n.md"_s), std::optional(u"Nota\nlinha 2"_s));
    QCOMPARE(m_model->saveState().kind, NoteSaveState::Kind::saved);
    QCOMPARE(m_model->saveStatusText(), u"salvo"_s);
    // The row follows the save without the folder being listed again.
    QCOMPARE(m_model->notes().first().preview, u"linha 2"_s);
    // The row's modified time is the clock's time of the write, taken from the save rather than
    // from a new listing.
    QCOMPARE(m_model->notes().first().modified, m_clock->now());
    // No further writes follow once the text matches what is on disk.
    m_queue->advance(5);
    QCOMPARE(m_files->writeCount, 1);
}

// Typing back to the text on disk cancels the pending save: the state returns to saved at once and
// no write happens even after the delay would have passed.
void tst_NotesModel::undoingBackToTheSavedTextWritesNothing()
{
    m_files->put(kDefaultFolder, u"n.md"_s, u"Nota"_s);
    makeModel();
    m_model->activate();
    m_model->select(u"n.md"_s);
    type(u"Notas"_s);
    m_queue->advance(0.5);
    type(u"Nota"_s);
    QCOMPARE(m_model->saveState().kind, NoteSaveState::Kind::saved);
    m_queue->advance(2);
    QCOMPARE(m_files->writeCount, 0);
}

// A new note is created under a placeholder file name and, on commit, renamed after the title on
// its first line; the rename also happens when the user moves to another note.
void tst_NotesModel::newNoteIsRenamedAfterItsTitleOnCommit()
{
    m_files->put(kDefaultFolder, u"Outra.md"_s, u"Outra"_s);
    makeModel();
    m_model->activate();
    // A query is set first so the case can show that creating a note clears it and asks the editor
    // for focus.
    m_model->setQuery(u"xyz"_s);
    m_model->newNote();
    QCOMPARE(m_model->selectedFileName(), std::optional(u"Nova nota.md"_s));
    QCOMPARE(m_model->focusRequest(), 1);
    QCOMPARE(m_model->query(), QString());
    // An empty note is titled "Sem título".
    QCOMPARE(listed(), (QStringList {u"Outra.md"_s, u"Nova nota.md"_s}));

    // The "# " heading marker is not part of the name: "# Compras" becomes Compras.md.
    type(u"# Compras\nleite"_s);
    // commitCurrent(true) writes now instead of waiting for the autosave delay.
    QVERIFY(m_model->commitCurrent(true));
    // Still open, under the new name.
    QCOMPARE(m_model->selectedFileName(), std::optional(u"Compras.md"_s));
    // The placeholder file is gone, replaced rather than copied.
    QCOMPARE(m_files->fileNames(kDefaultFolder), (QStringList {u"Compras.md"_s, u"Outra.md"_s}));
    QCOMPARE(m_files->textOf(kDefaultFolder, u"Compras.md"_s), std::optional(u"# Compras\nleite"_s));
    QCOMPARE(m_model->editorText(), u"# Compras\nleite"_s);

    // Typing, then choosing another note: saved and renamed first.
    type(u"# Compras da semana\nleite"_s);
    m_model->select(u"Outra.md"_s);
    QCOMPARE(m_files->fileNames(kDefaultFolder), (QStringList {u"Compras da semana.md"_s, u"Outra.md"_s}));
    QCOMPARE(m_model->selectedFileName(), std::optional(u"Outra.md"_s));
    QCOMPARE(m_model->editorText(), u"Outra"_s);

    // A rename that cannot happen keeps the name and says so in the log only.
    m_files->failRenames = true;
    type(u"Outra coisa"_s);
    QVERIFY(m_model->commitCurrent(true));
    QCOMPARE(m_model->selectedFileName(), std::optional(u"Outra.md"_s));
    QVERIFY(
        logged(u"não consegui renomear a nota (sem permissão para gravar na pasta das notas) [EACCES]"_s));
}

// Only a blank note created in this run is removed when left, and it is removed outright, not sent
// to the trash; blank files that were already in the folder stay.
void tst_NotesModel::blankNewNotesAreRemovedButOthersStay()
{
    m_files->put(kDefaultFolder, u"Vazia.md"_s, QString());
    m_files->put(kDefaultFolder, u"Outra.md"_s, u"Outra"_s);
    makeModel();
    m_model->activate();
    m_model->newNote();
    // Whitespace-only text counts as blank.
    type(u"  \n"_s);
    m_model->select(u"Vazia.md"_s);
    QCOMPARE(m_files->fileNames(kDefaultFolder), (QStringList {u"Outra.md"_s, u"Vazia.md"_s}));
    // Removal bypasses the trash entirely.
    QVERIFY(m_files->trashed.isEmpty());
    QVERIFY(!listed().contains(u"Nova nota.md"_s));
    // The blank note from before this run stays when left.
    m_model->select(u"Outra.md"_s);
    m_model->newNote();
    QCOMPARE(
        m_files->fileNames(kDefaultFolder), (QStringList {u"Nova nota.md"_s, u"Outra.md"_s, u"Vazia.md"_s}));

    // A new note that got its title's name keeps its file when emptied later.
    type(u"Ideia"_s);
    QVERIFY(m_model->commitCurrent(true));
    type(QString());
    QVERIFY(m_model->commitCurrent(true));
    QCOMPARE(m_files->fileNames(kDefaultFolder), (QStringList {u"Ideia.md"_s, u"Outra.md"_s, u"Vazia.md"_s}));

    // Switching the module off removes a blank new note too.
    m_model->select(u"Outra.md"_s);
    m_model->newNote();
    QCOMPARE(m_model->selectedFileName(), std::optional(u"Nova nota.md"_s));
    // Deactivating leaves the blank new note the same way selecting another note does, and clears
    // the selection.
    m_model->deactivate();
    QVERIFY(!m_model->isActive());
    QCOMPARE(m_files->fileNames(kDefaultFolder), (QStringList {u"Ideia.md"_s, u"Outra.md"_s, u"Vazia.md"_s}));
    QCOMPARE(m_model->selectedFileName(), std::nullopt);
}

// Asking for a new note while the open one is a blank new note creates no second file; it only
// raises the focus request count again, from 1 to 2.
void tst_NotesModel::newNoteWithABlankNoteOpenOnlyRefocuses()
{
    makeModel();
    m_model->activate();
    m_model->newNote();
    m_model->newNote();
    QCOMPARE(m_model->focusRequest(), 2);
    QCOMPARE(m_files->fileNames(kDefaultFolder), QStringList {u"Nova nota.md"_s});
    // Text that is typed but not yet saved is committed and renamed to Texto.md before the next
    // new note is made.
    type(u"Texto"_s);
    m_model->newNote();
    QCOMPARE(m_files->fileNames(kDefaultFolder), (QStringList {u"Nova nota.md"_s, u"Texto.md"_s}));
    QCOMPARE(m_model->focusRequest(), 3);
}

// A failed save keeps the text and the open note: every action that would leave the note is
// refused and counted as another failure, until a write goes through.
void tst_NotesModel::failedSaveKeepsTheTextAndTheNote()
{
    m_files->put(kDefaultFolder, u"a.md"_s, u"A"_s);
    m_files->put(kDefaultFolder, u"b.md"_s, u"B"_s);
    m_files->addFolder(u"/mnt/outra"_s);
    makeModel();
    m_model->activate();
    m_model->select(u"a.md"_s);
    m_files->failWrites = true;
    type(u"A importante"_s);
    m_queue->advance(0.8);
    // The state carries a readable reason; the ENOSPC code only reaches the log.
    QCOMPARE(m_model->saveState(), NoteSaveState::failed(u"não consegui salvar (o disco está cheio)"_s));
    QCOMPARE(m_model->saveStatus(), NotesModel::SaveStatus::Failed);
    QCOMPARE(m_model->saveStatusText(), u"erro: não consegui salvar (o disco está cheio)"_s);
    QCOMPARE(m_model->saveFailures(), 1);
    QVERIFY(logged(u"falha ao salvar: não consegui salvar (o disco está cheio) [ENOSPC]"_s));
    // No new timer: nothing more happens until the next edit or commit.
    QCOMPARE(m_queue->pendingCount(), 0);

    // Neither another note, a new note nor another folder takes the text away.
    m_model->select(u"b.md"_s);
    m_model->newNote();
    m_model->setFolder(u"/mnt/outra"_s);
    QCOMPARE(m_model->selectedFileName(), std::optional(u"a.md"_s));
    QCOMPARE(m_model->editorText(), u"A importante"_s);
    QCOMPARE(m_model->folder().path, kDefaultFolder);
    // The refused folder switch is not persisted either.
    QVERIFY(!m_defaults.contains(NotesModel::folderKey));
    QCOMPARE(m_files->fileNames(kDefaultFolder), (QStringList {u"a.md"_s, u"b.md"_s}));
    QCOMPARE(m_model->saveFailures(), 4);

    // Once the disk takes it again, the next change of note saves first.
    m_files->failWrites = false;
    m_model->select(u"b.md"_s);
    QCOMPARE(m_files->textOf(kDefaultFolder, u"A importante.md"_s), std::optional(u"A importante"_s));
    QCOMPARE(m_model->selectedFileName(), std::optional(u"b.md"_s));
}

// The folder on a file system mounted read-only: the editor says so in words; the log keeps the code.
void tst_NotesModel::saveErrorOnAReadOnlyFolderReadsAsWords()
{
    // Marking /data read-only covers the default folder below it, so the save fails with EROFS.
    m_files->put(kDefaultFolder, u"a.md"_s, u"A"_s);
    makeModel();
    m_model->activate();
    m_model->select(u"a.md"_s);
    m_files->readOnlyMounts = {u"/data"_s};
    type(u"A mais"_s);
    m_queue->advance(0.8);
    QCOMPARE(m_model->saveStatusText(), u"erro: não consegui salvar (a pasta das notas é só de leitura)"_s);
    QVERIFY(logged(u"falha ao salvar: não consegui salvar (a pasta das notas é só de leitura) [EROFS]"_s));
}

// When another program writes the open note at the instant of the save, the model's text keeps the
// original name, the other program's text is saved beside it with " 2" added to the name, and a
// notice names both files.
void tst_NotesModel::writeAtTheInstantOfTheSaveIsToldAndListed()
{
    m_files->put(kDefaultFolder, u"Ideias.md"_s, u"# Ideias"_s);
    makeModel();
    m_model->activate();
    m_model->select(u"Ideias.md"_s);
    // The simulated files write this text in place of the note at the moment the save replaces the
    // file.
    m_files->writtenAtTheSwap = u"# Ideias\nde fora"_s;
    type(u"# Ideias\nminha"_s);
    m_queue->advance(0.8);
    QCOMPARE(m_files->textOf(kDefaultFolder, u"Ideias.md"_s), std::optional(u"# Ideias\nminha"_s));
    QCOMPARE(m_files->textOf(kDefaultFolder, u"Ideias 2.md"_s), std::optional(u"# Ideias\nde fora"_s));
    QCOMPARE(m_model->saveStatusText(), u"salvo"_s);
    QCOMPARE(m_model->conflictNotice(),
        u"Outro programa gravou «Ideias.md» no mesmo instante em que o Orvi salvava. Seu texto ficou em "
        u"«Ideias.md»; o do outro programa foi salvo à parte, em «Ideias 2.md»."_s);
    // The side copy is listed without a reload.
    QCOMPARE(listed(), (QStringList {u"Ideias 2.md"_s, u"Ideias.md"_s}));
    QVERIFY(logged(u"outro programa gravou a nota aberta no instante em que o Orvi salvava; o arquivo dele "
                   u"foi guardado em outro arquivo"_s));

    // Typing goes on in the note, whose version is the one just written.
    type(u"# Ideias\nminha\nmais"_s);
    m_queue->advance(0.8);
    QCOMPARE(m_files->textOf(kDefaultFolder, u"Ideias.md"_s), std::optional(u"# Ideias\nminha\nmais"_s));
    QCOMPARE(m_model->selectedFileName(), std::optional(u"Ideias.md"_s));
}

// On quit the model tries the save, then a recovery copy; only when both fail is the text handed
// back to the caller, and each failure counts, giving 2.
void tst_NotesModel::quitTriesTwiceAndLogs()
{
    m_files->put(kDefaultFolder, u"a.md"_s, u"A"_s);
    makeModel();
    m_model->activate();
    m_model->select(u"a.md"_s);
    type(u"A2"_s);
    m_files->failWrites = true;
    // Not even a recovery copy can be written: the text is handed back for the user to keep.
    QCOMPARE(m_model->commitBeforeQuit(), std::optional(u"A2"_s));
    QCOMPARE(m_model->saveFailures(), 2);
    QVERIFY(logged(u"nota não salva ao sair"_s));

    m_files->failWrites = false;
    // With writes working, the quit commit succeeds and returns nothing, renaming the note after
    // its new first line.
    QCOMPARE(m_model->commitBeforeQuit(), std::nullopt);
    QCOMPARE(m_files->textOf(kDefaultFolder, u"A2.md"_s), std::optional(u"A2"_s));
}

// Each row pairs the recovery copies remembered from an earlier run with those still on disk, the
// notice expected, and what "Mostrar" opens.
void tst_NotesModel::recoveryCopiesThatAreGoneAreSaidToBe_data()
{
    // Copies an earlier run remembered, and which of them are still on disk at this start.
    QTest::addColumn<QStringList>("remembered");
    QTest::addColumn<QStringList>("onDisk");
    QTest::addColumn<QString>("notice");
    // What "Mostrar" shows: one file, else folders.
    QTest::addColumn<QStringList>("revealedFiles");
    QTest::addColumn<QStringList>("openedFolders");
    // Three locations where copies may have been kept; the trailing slash lets file names be
    // appended directly.
    const QString data = u"/home/ana/.local/share/orvi/Notas recuperadas/"_s;
    const QString state = u"/home/ana/.local/state/orvi/Notas recuperadas/"_s;
    const QString runtime = u"/run/user/1000/orvi/Notas recuperadas/"_s;
    // One surviving copy is revealed as a file.
    QTest::newRow("the copy is there")
        << QStringList {data + u"Texto.md"_s} << QStringList {data + u"Texto.md"_s}
        << u"O Orvi não conseguiu salvar uma nota ao fechar. O texto dela está em "
           u"~/.local/share/orvi/Notas recuperadas/Texto.md."_s
        << QStringList {data + u"Texto.md"_s} << QStringList();
    // No survivor: nothing to reveal and no folder to open.
    QTest::newRow("the copy went with the session")
        << QStringList {runtime + u"Texto.md"_s} << QStringList()
        << u"O Orvi não conseguiu salvar uma nota ao fechar, e a cópia que guardava o texto dela não "
           u"existe mais."_s
        << QStringList() << QStringList();
    QTest::newRow("one of two is gone")
        << QStringList {runtime + u"A.md"_s, data + u"B.md"_s} << QStringList {data + u"B.md"_s}
        << u"O Orvi não conseguiu salvar 2 notas ao fechar. O texto de uma delas está em "
           u"~/.local/share/orvi/Notas recuperadas/B.md; a cópia da outra não existe mais."_s
        << QStringList {data + u"B.md"_s} << QStringList();
    // Two survivors in different folders open both folders instead; chopped(1) drops the trailing
    // slash to give the folder paths.
    QTest::newRow("two of three are there")
        << QStringList {data + u"A.md"_s, runtime + u"B.md"_s, state + u"C.md"_s}
        << QStringList {data + u"A.md"_s, state + u"C.md"_s}
        << u"O Orvi não conseguiu salvar 3 notas ao fechar. Os textos de 2 delas estão em "
           u"~/.local/share/orvi/Notas recuperadas e ~/.local/state/orvi/Notas recuperadas; a cópia da "
           u"outra não existe mais."_s
        << QStringList() << QStringList {data.chopped(1), state.chopped(1)};
    // A single survivor is revealed as a file even when other copies are gone.
    QTest::newRow("one of three is there")
        << QStringList {runtime + u"A.md"_s, runtime + u"B.md"_s, data + u"C.md"_s}
        << QStringList {data + u"C.md"_s}
        << u"O Orvi não conseguiu salvar 3 notas ao fechar. O texto de uma delas está em "
           u"~/.local/share/orvi/Notas recuperadas/C.md; as cópias das outras 2 não existem mais."_s
        << QStringList {data + u"C.md"_s} << QStringList();
    QTest::newRow("all are gone")
        << QStringList {runtime + u"A.md"_s, runtime + u"B.md"_s} << QStringList()
        << u"O Orvi não conseguiu salvar 2 notas ao fechar, e as cópias que guardavam os textos delas "
           u"não existem mais."_s
        << QStringList() << QStringList();
}

// Seeds the surviving copies on disk, stores the remembered list, and checks the notice and what
// revealing shows, then that dismissing forgets it.
void tst_NotesModel::recoveryCopiesThatAreGoneAreSaidToBe()
{
    QFETCH(QStringList, remembered);
    QFETCH(QStringList, onDisk);
    QFETCH(QString, notice);
    QFETCH(QStringList, revealedFiles);
    QFETCH(QStringList, openedFolders);
    // Each path is split at its last slash into folder and file name, since put takes them apart.
    for (const QString &copy : onDisk) {
        const qsizetype slash = copy.lastIndexOf(u'/');
        m_files->put(copy.first(slash), copy.sliced(slash + 1), u"texto"_s);
    }
    // The remembered list must be stored before the model is built, because the notice is formed
    // at construction.
    m_defaults.setStringArray(NotesModel::recoveredKey, remembered);
    makeModel();
    QCOMPARE(m_model->recoveryNotice(), notice);
    // "Mostrar" is offered only when there is something to show.
    QCOMPARE(m_model->canRevealRecovered(), !onDisk.isEmpty());
    m_model->revealRecovered();
    QCOMPARE(m_fileManager.revealedFiles, revealedFiles);
    QCOMPARE(m_fileManager.openedFolders, openedFolders);
    // Read, the notice is gone for good, with what it remembered.
    m_model->dismissRecoveryNotice();
    QCOMPARE(m_model->recoveryNotice(), QString());
    // Dismissing removes the stored list, so a later start shows no notice.
    QVERIFY(!m_defaults.contains(NotesModel::recoveredKey));
}

// Deleting an edited note sends it to the trash, drops the unsaved edits, clears the editor and
// selection, and shows a banner that is gone four seconds later.
void tst_NotesModel::deleteSendsToTheTrash()
{
    m_files->put(kDefaultFolder, u"a.md"_s, u"A"_s);
    makeModel();
    m_model->activate();
    m_model->select(u"a.md"_s);
    type(u"A mudada"_s);
    m_model->deleteSelected();
    // The simulated trash records full paths: folder plus file name.
    QCOMPARE(m_files->trashed, QStringList {kDefaultFolder + u"/a.md"_s});
    QVERIFY(m_model->notes().isEmpty());
    QCOMPARE(m_model->selectedFileName(), std::nullopt);
    QCOMPARE(m_model->editorText(), QString());
    QCOMPARE(m_model->banner(), std::optional(u"Nota enviada para a Lixeira."_s));
    // The dropped edits are not written afterwards.
    m_queue->advance(4);
    QCOMPARE(m_files->writeCount, 0);
    QCOMPARE(m_model->banner(), std::nullopt);
}

// When the trash refuses, the note, its selection and its edits all stay, a banner says so, and
// the pending autosave still writes the edits 0.8 s later.
void tst_NotesModel::failedTrashKeepsTheEdits()
{
    m_files->put(kDefaultFolder, u"a.md"_s, u"A"_s);
    makeModel();
    m_model->activate();
    m_model->select(u"a.md"_s);
    type(u"A mudada"_s);
    m_files->failTrash = true;
    m_model->deleteSelected();
    QCOMPARE(
        m_model->banner(), std::optional(u"Não consegui mandar para a Lixeira. A nota continua na pasta."_s));
    QVERIFY(logged(u"falha ao mandar nota para a Lixeira"_s));
    QCOMPARE(m_model->selectedFileName(), std::optional(u"a.md"_s));
    QCOMPARE(m_model->editorText(), u"A mudada"_s);
    m_queue->advance(0.8);
    QCOMPARE(m_files->textOf(kDefaultFolder, u"a.md"_s), std::optional(u"A mudada"_s));
    QCOMPARE(m_model->saveStatusText(), u"salvo"_s);
}

// A file too large to edit opens read-only: typing is ignored, committing reports success without
// writing, and it can still be revealed in the file manager.
void tst_NotesModel::tooLargeNoteIsReadOnly()
{
    // The content marker makes the simulated file report itself as too large, whatever its text.
    m_files->put(kDefaultFolder, u"grande.md"_s, QString(), SimNoteFiles::Content::oversized);
    makeModel();
    m_model->activate();
    m_model->select(u"grande.md"_s);
    QCOMPARE(m_model->readOnlyReason(), std::optional(u"arquivo grande demais para editar aqui"_s));
    QCOMPARE(m_model->readOnlyDetail(), u"Arquivo grande demais para editar aqui"_s);
    QVERIFY(m_model->isReadOnly());
    type(u"novo"_s);
    // Typed text is not taken into the editor.
    QCOMPARE(m_model->editorText(), QString());
    QVERIFY(m_model->commitCurrent(true));
    QCOMPARE(m_files->writeCount, 0);
    m_model->revealSelectedInFinder();
    QCOMPARE(m_fileManager.revealedFiles, QStringList {kDefaultFolder + u"/grande.md"_s});
}

// After a reload, a clean open note whose file vanished is closed; one with unsaved edits stays
// open and its save writes the file back.
void tst_NotesModel::reloadClosesACleanNoteWhoseFileIsGone()
{
    m_files->put(kDefaultFolder, u"a.md"_s, u"A"_s);
    m_files->put(kDefaultFolder, u"b.md"_s, u"B"_s);
    makeModel();
    m_model->activate();
    m_model->select(u"a.md"_s);
    // Removed behind the model's back, so only a reload can notice it.
    m_files->removeExternally(kDefaultFolder, u"a.md"_s);
    m_model->reload();
    QCOMPARE(m_model->selectedFileName(), std::nullopt);

    m_model->select(u"b.md"_s);
    type(u"B editada"_s);
    m_files->removeExternally(kDefaultFolder, u"b.md"_s);
    m_model->reload();
    QCOMPARE(m_model->selectedFileName(), std::optional(u"b.md"_s));
    m_queue->advance(0.8);
    QCOMPARE(m_files->textOf(kDefaultFolder, u"b.md"_s), std::optional(u"B editada"_s));
}

// Files written 60 s apart list newest first by default: c at 120 s, a at 60 s, b at 0 s. Title
// order then gives Abacate, Banana, Caju.
void tst_NotesModel::sortOrderIsStoredAndApplied()
{
    m_files->put(kDefaultFolder, u"b.md"_s, u"Banana"_s);
    m_clock->advance(60);
    m_files->put(kDefaultFolder, u"a.md"_s, u"Abacate"_s);
    m_clock->advance(60);
    m_files->put(kDefaultFolder, u"c.md"_s, u"Caju"_s);
    makeModel();
    m_model->activate();
    QCOMPARE(listed(), (QStringList {u"c.md"_s, u"a.md"_s, u"b.md"_s}));
    // The spy shows the order change is signalled once.
    QSignalSpy orderChanged(m_model.get(), &NotesModel::sortOrderChanged);
    m_model->setSortOrder(NotesModel::SortOrder::TitleAscending);
    QCOMPARE(listed(), (QStringList {u"a.md"_s, u"b.md"_s, u"c.md"_s}));
    QCOMPARE(rows(), listed());
    QCOMPARE(m_model->sortLabel(), u"Título (A–Z)"_s);
    QCOMPARE(m_defaults.string(NotesModel::sortKey), std::optional(u"titleAscending"_s));
    QCOMPARE(orderChanged.size(), 1);
    // The same order again is stored again.
    m_defaults.remove(NotesModel::sortKey);
    m_model->setSortOrder(NoteSortOrder::titleAscending);
    QCOMPARE(m_defaults.string(NotesModel::sortKey), std::optional(u"titleAscending"_s));

    // The options list has one row per order, with a label and the order value for a picker to
    // bind to.
    NoteSortOptionsModel *options = m_model->sortOptions();
    QAbstractItemModelTester tester(options, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(options->rowCount(), 2);
    QCOMPARE(
        options->data(options->index(0), NoteSortOptionsModel::LabelRole).toString(), u"Mais recentes"_s);
    QCOMPARE(options->data(options->index(1), NoteSortOptionsModel::OrderRole).toInt(),
        int(NotesModel::SortOrder::TitleAscending));

    m_model->setMonospaced(true);
    QVERIFY(m_defaults.boolValue(NotesModel::monospacedKey));
}

void tst_NotesModel::listFollowsTheQueryAndTheSelection()
{
    // Search ignores case and accents: "cafe" matches "Café" in a's body and b's title, but not c.
    m_files->put(kDefaultFolder, u"a.md"_s, u"Açúcar\ne café"_s);
    m_files->put(kDefaultFolder, u"b.md"_s, u"Café"_s);
    m_files->put(kDefaultFolder, u"c.md"_s, u"Só título"_s);
    makeModel();
    m_model->activate();
    m_model->setSortOrder(NoteSortOrder::titleAscending);
    m_model->setQuery(u"cafe"_s);
    QCOMPARE(rows(), (QStringList {u"a.md"_s, u"b.md"_s}));
    // hasNotes stays true while a query hides every row, since the folder itself is not empty.
    QVERIFY(m_model->hasNotes());
    m_model->setQuery(u"nada"_s);
    QVERIFY(rows().isEmpty());
    QVERIFY(m_model->hasNotes());
    m_model->setQuery(QString());

    const NotesListModel *list = m_model->list();
    // Selecting a note changes only the selected flag, in a single dataChanged signal.
    QSignalSpy changed(list, &QAbstractItemModel::dataChanged);
    m_model->select(u"b.md"_s);
    QCOMPARE(changed.size(), 1);
    QVERIFY(list->data(list->index(1), NotesListModel::SelectedRole).toBool());
    QVERIFY(!list->data(list->index(0), NotesListModel::SelectedRole).toBool());
    // The secondary text is the line after the title when there is one.
    QCOMPARE(list->data(list->index(0), NotesListModel::SecondaryTextRole).toString(), u"e café"_s);
    // A note without a preview line shows its age.
    m_clock->advance(300);
    m_model->reload();
    QCOMPARE(list->data(list->index(2), NotesListModel::TitleRole).toString(), u"Só título"_s);
    QCOMPARE(list->data(list->index(2), NotesListModel::SecondaryTextRole).toString(), u"há 5 min"_s);
}

// With a worker, search answers come back through the main queue in the order asked; an answer for
// an older query is dropped, so two queries give one reset showing only the latest result.
void tst_NotesModel::searchOnTheWorkerShowsOnlyTheLatestAnswer()
{
    m_files->put(kDefaultFolder, u"a.md"_s, u"Açúcar\ne café"_s);
    m_files->put(kDefaultFolder, u"b.md"_s, u"Café"_s);
    m_files->put(kDefaultFolder, u"c.md"_s, u"Cafeteira nova"_s);
    SimWorkQueue worker;
    makeModel(kHome, &worker);
    m_model->activate();
    // Runs the deferred first listing before any searching.
    m_queue->runPending();
    m_model->setSortOrder(NoteSortOrder::titleAscending);
    QCOMPARE(rows(), (QStringList {u"a.md"_s, u"b.md"_s, u"c.md"_s}));

    // The answers come back through the main queue, in order; the first is stale on arrival.
    m_model->setQuery(u"cafet"_s);
    m_model->setQuery(u"açúcar"_s);
    // Nothing changes until the answers are run on the main queue.
    QCOMPARE(rows(), (QStringList {u"a.md"_s, u"b.md"_s, u"c.md"_s}));
    QSignalSpy reset(m_model->list(), &QAbstractItemModel::modelReset);
    m_queue->runPending();
    QCOMPARE(reset.size(), 1);
    QCOMPARE(rows(), QStringList {u"a.md"_s});

    // A change of the notes asks again: the answer for the old list never lands on the new one.
    m_model->setQuery(u"nova"_s);
    m_model->select(u"b.md"_s);
    type(u"Café nova"_s);
    m_queue->advance(0.8);
    QCOMPARE(rows(), (QStringList {u"b.md"_s, u"c.md"_s}));
    m_model->setQuery(QString());
    QCOMPARE(rows(), (QStringList {u"a.md"_s, u"b.md"_s, u"c.md"_s}));
}

// Each entry pairs a query with the rows it must leave. "reunia" matches Reunião only and "reunio"
// matches Reuniões only, as accents are ignored; with "e" and "eq" the note titled Equipe comes
// ahead of the others, which is not plain title order.
void tst_NotesModel::typingOnNarrowsTheSearch()
{
    m_files->put(kDefaultFolder, u"a.md"_s, u"Reunião\ncom a equipe"_s);
    m_files->put(kDefaultFolder, u"b.md"_s, u"Reuniões"_s);
    m_files->put(kDefaultFolder, u"c.md"_s, u"Equipe de vendas"_s);
    makeModel();
    m_model->activate();
    m_model->setSortOrder(NoteSortOrder::titleAscending);
    // Each answer is the last one's notes that still match; erasing a letter widens it again.
    const QList<std::pair<QString, QStringList>> typed {{u"r"_s, {u"a.md"_s, u"b.md"_s}},
        {u"reu"_s, {u"a.md"_s, u"b.md"_s}}, {u"reunia"_s, {u"a.md"_s}}, {u"reuni"_s, {u"a.md"_s, u"b.md"_s}},
        {u"reunio"_s, {u"b.md"_s}}, {u"reunio "_s, {u"b.md"_s}}, {u"reunio v"_s, {}}, {u"v"_s, {u"c.md"_s}},
        {u"e"_s, {u"c.md"_s, u"a.md"_s, u"b.md"_s}}, {u"eq"_s, {u"c.md"_s, u"a.md"_s}}};
    // The queries are applied one after another, so each step starts from the previous step's
    // result.
    for (const auto &[query, found] : typed) {
        m_model->setQuery(query);
        QCOMPARE(rows(), found);
    }
}

// With a worker, a listing answer arriving after the model saved or deleted a note must not undo
// those changes.
void tst_NotesModel::listingKeepsWhatTheModelWroteMeanwhile()
{
    m_files->put(kDefaultFolder, u"a.md"_s, u"Antes"_s);
    m_files->put(kDefaultFolder, u"b.md"_s, u"Outra"_s);
    SimWorkQueue worker;
    makeModel(kHome, &worker);
    m_model->activate();
    m_queue->runPending();
    m_model->select(u"a.md"_s);

    // The tab comes on screen: the folder is read at once, and a save lands before the answer.
    m_files->put(kDefaultFolder, u"c.md"_s, u"Nova de fora"_s);
    m_model->reload();
    type(u"Antes\nDepois"_s);
    // The save is committed before the listing answer runs, so the answer must keep the newer
    // text.
    QVERIFY(m_model->commitCurrent(false));
    m_queue->runPending();
    // a.md comes first because its save is the newest change; c.md, added outside, stays in the
    // list.
    QCOMPARE(listed(), (QStringList {u"a.md"_s, u"c.md"_s, u"b.md"_s}));
    QCOMPARE(m_model->notes().first().preview, u"Depois"_s);

    // Nor does a listing bring back a note deleted before its answer.
    m_model->reload();
    m_model->deleteSelected();
    m_queue->runPending();
    QCOMPARE(listed(), (QStringList {u"c.md"_s, u"b.md"_s}));
}

// Reloading reads only files whose modification changed: three reads at first, none for seven
// unchanged reloads, one when b changes.
void tst_NotesModel::listingAgainReadsOnlyChangedFiles()
{
    m_files->put(kDefaultFolder, u"a.md"_s, u"A"_s);
    m_files->put(kDefaultFolder, u"b.md"_s, u"B"_s);
    m_files->put(kDefaultFolder, u"c.md"_s, u"C"_s);
    makeModel();
    m_model->activate();
    QCOMPARE(m_files->listReads, 3);
    for (int i = 0; i < 7; ++i)
        m_model->reload();
    QCOMPARE(m_files->listReads, 3);

    // The clock is advanced so the rewritten b.md gets a newer modified time than the one already
    // known.
    m_clock->advance(60);
    m_files->put(kDefaultFolder, u"b.md"_s, u"B de novo\nmudada"_s);
    m_model->reload();
    QCOMPARE(m_files->listReads, 4);
    QCOMPARE(m_model->notes().first().preview, u"mudada"_s);
    // What the model saved itself is not read back.
    m_model->select(u"c.md"_s);
    type(u"C2"_s);
    m_queue->advance(0.8);
    m_model->reload();
    QCOMPARE(m_files->listReads, 4);
}

// Listing on a worker reports loading from construction until the first answer runs on the main
// queue.
void tst_NotesModel::firstListingIsLoadingUntilItArrives()
{
    m_files->put(kDefaultFolder, u"a.md"_s, u"A"_s);
    m_files->addFolder(u"/mnt/outra"_s);
    SimWorkQueue worker;
    makeModel(kHome, &worker);
    QVERIFY(m_model->loading());
    m_model->activate();
    QVERIFY(m_model->loading());
    QVERIFY(!m_model->hasNotes());
    m_queue->runPending();
    QVERIFY(!m_model->loading());
    QCOMPARE(listed(), QStringList {u"a.md"_s});

    // Another folder's listing starts from nothing: no row of the old folder stays meanwhile.
    m_model->setFolder(u"/mnt/outra"_s);
    QVERIFY(m_model->loading());
    QVERIFY(listed().isEmpty());
    m_queue->runPending();
    QVERIFY(!m_model->loading());
    QVERIFY(listed().isEmpty());
}

// A stored folder that no longer exists falls back to the default with a warning but stays stored,
// so it is used again once it reappears.
void tst_NotesModel::folderChoice()
{
    m_files->put(u"/mnt/pendrive/Notas"_s, u"p.md"_s, u"P"_s);
    m_defaults.setString(NotesModel::folderKey, u"/mnt/pendrive/Notas"_s);
    // The folder is put in place and then removed, so the stored path points at something missing.
    m_files->removeFolder(u"/mnt/pendrive/Notas"_s);
    makeModel();
    m_model->activate();
    QCOMPARE(m_model->folder(),
        (NotesFolder {kDefaultFolder, false, u"a pasta escolhida não existe mais; usando a padrão"_s}));
    // The fallback warning is also the last part of the diagnostic line.
    QVERIFY(m_model->diagnosticSummary().endsWith(
        u"; aviso: a pasta escolhida não existe mais; usando a padrão"_s));
    QCOMPARE(m_defaults.string(NotesModel::folderKey), std::optional(u"/mnt/pendrive/Notas"_s));

    // The volume comes back: the next activation uses it again.
    m_files->put(u"/mnt/pendrive/Notas"_s, u"p.md"_s, u"P"_s);
    // Activating again checks the stored folder afresh.
    m_model->activate();
    QCOMPARE(m_model->folder(), (NotesFolder {u"/mnt/pendrive/Notas"_s, true, std::nullopt}));
    QCOMPARE(listed(), QStringList {u"p.md"_s});

    m_model->select(u"p.md"_s);
    // Clearing the choice forgets the stored folder, returns to the default and closes the open
    // note.
    m_model->setFolder(std::nullopt);
    QVERIFY(!m_defaults.contains(NotesModel::folderKey));
    QCOMPARE(m_model->folder(), (NotesFolder {kDefaultFolder, false, std::nullopt}));
    QCOMPARE(m_model->selectedFileName(), std::nullopt);
}

// The folder changes only when the chooser returns a folder; cancelling leaves it alone, and a
// delayed or failed chooser is reported in the banner.
void tst_NotesModel::chooserSwitchesFolderOnlyWhenAnswered()
{
    m_files->addFolder(u"/home/ana/Documentos/Notas"_s);
    makeModel();
    m_model->activate();
    m_model->chooseFolderWithPanel();
    // Showing the chooser calls the activation callback once.
    QCOMPARE(m_activations, 1);
    QVERIFY(m_panels.isShowing());
    QCOMPARE(m_panels.lastRequest->prompt, u"Usar esta pasta"_s);
    m_panels.cancel();
    QCOMPARE(m_model->folder().path, kDefaultFolder);
    QVERIFY(!m_defaults.contains(NotesModel::folderKey));
    QCOMPARE(m_model->banner(), std::nullopt);

    // A chooser that waits, then could not show, says so.
    m_model->chooseFolderWithPanel();
    m_panels.wait(u"o programa de diálogos do Orvi ainda não mostrou a janela de escolha"_s);
    QCOMPARE(m_model->banner(),
        std::optional(
            u"A janela de escolha ainda não abriu: o programa de diálogos do Orvi ainda não mostrou a janela de escolha."_s));
    m_panels.fail(u"o programa de diálogos do Orvi (orvi-dialogs) falhou"_s);
    QCOMPARE(m_model->banner(),
        std::optional(
            u"Não consegui abrir a janela de escolha: o programa de diálogos do Orvi (orvi-dialogs) falhou."_s));
    QCOMPARE(m_model->folder().path, kDefaultFolder);

    m_model->chooseFolderWithPanel();
    m_panels.answer(u"/home/ana/Documentos/Notas"_s);
    // The flag is true for a chosen folder, and the display shortens the home part to "~".
    QCOMPARE(m_model->folder(), (NotesFolder {u"/home/ana/Documentos/Notas"_s, true, std::nullopt}));
    QCOMPARE(m_model->folderDisplay(), u"~/Documentos/Notas"_s);
    QCOMPARE(m_defaults.string(NotesModel::folderKey), std::optional(u"/home/ana/Documentos/Notas"_s));
}

// Rows for how a chosen folder is shown relative to the home directory.
void tst_NotesModel::folderDisplay_data()
{
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QString>("display");
    QTest::newRow("inside home") << u"/home/ana/Notas"_s << u"~/Notas"_s;
    QTest::newRow("home itself") << u"/home/ana"_s << u"~"_s;
    // A path only sharing the home path's text as a prefix is shown in full: the home prefix must
    // end at a path separator.
    QTest::newRow("beside home") << u"/home/anabel/Notas"_s << u"/home/anabel/Notas"_s;
    QTest::newRow("elsewhere") << u"/srv/notas"_s << u"/srv/notas"_s;
}

// The folder must exist, or the stored choice falls back to the default.
void tst_NotesModel::folderDisplay()
{
    QFETCH(QString, choice);
    QFETCH(QString, display);
    m_files->addFolder(choice);
    m_defaults.setString(NotesModel::folderKey, choice);
    makeModel();
    QCOMPARE(m_model->folderDisplay(), display);
}

// The banner lasts four seconds from the latest message: a second failure at 2 s replaces the
// first, and the banner is still there 3.9 s later and gone at 4.0 s.
void tst_NotesModel::bannerLastsFourSecondsFromTheLatest()
{
    // With folder creation failing, creating a note fails, and the focus request stays at 0.
    m_files->failFolders = true;
    makeModel();
    m_model->activate();
    m_model->newNote();
    QCOMPARE(
        m_model->banner(), std::optional(u"Não consegui criar a nota. A pasta existe e está liberada?"_s));
    QVERIFY(logged(u"falha ao criar nota"_s));
    QCOMPARE(m_model->focusRequest(), 0);
    m_queue->advance(2);
    // Opening the folder first tries to create it, fails, and opens nothing.
    m_model->openFolderInFinder();
    QCOMPARE(m_model->banner(), std::optional(u"Não consegui criar a pasta das notas."_s));
    m_queue->advance(3.9);
    QVERIFY(m_model->hasBanner());
    m_queue->advance(0.1);
    QVERIFY(!m_model->hasBanner());
    QVERIFY(m_fileManager.openedFolders.isEmpty());
}

// Opening a folder that does not exist yet creates it before asking the file manager to open it.
void tst_NotesModel::openFolderCreatesItFirst()
{
    makeModel();
    QVERIFY(!m_files->directoryExists(kDefaultFolder));
    m_model->openFolderInFinder();
    QVERIFY(m_files->directoryExists(kDefaultFolder));
    QCOMPARE(m_fileManager.openedFolders, QStringList {kDefaultFolder});
}

// Before activation the diagnostic line reads as stopped with zero notes, even with a file in the
// folder; after activating and typing it shows active, one note and a pending save.
void tst_NotesModel::diagnosticLine()
{
    m_files->put(kDefaultFolder, u"a.md"_s, u"A"_s);
    makeModel();
    QCOMPARE(m_model->diagnosticSummary(),
        u"parado; notas: 0; pasta: padrão; ordenação: Mais recentes; fonte monoespaçada: não; salvamento: "
        u"-; "
        "falhas ao salvar: 0"_s);
    m_model->activate();
    m_model->select(u"a.md"_s);
    type(u"A!"_s);
    QCOMPARE(m_model->diagnosticSummary(),
        u"ativo; notas: 1; pasta: padrão; ordenação: Mais recentes; fonte monoespaçada: não; salvamento: "
        "salvando…; falhas ao salvar: 0"_s);
}

QTEST_GUILESS_MAIN(tst_NotesModel)
#include "tst_NotesModel.moc"
