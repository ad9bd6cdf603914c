/*
 * Drives NotesModel over a real temporary folder through DiskNoteFiles, with a simulated clock and
 * main queue, to check what reaches the disk when other programs write the same files, when writes
 * are refused, and when the folder holds odd names or leftover temporary files. Each test writes
 * files with put, builds the model with makeModel, activates it and selects a note, feeds editor
 * text, then advances the queue by 0.8 so the pending save runs, and finally inspects bytes and
 * directory entries. RacedNoteFiles sits between the model and the disk, so a test can slip a
 * foreign write in right after a create or just before a save. init and cleanup rebuild the folder
 * and all services for every test.
 */
#include "app/Notes/NotesModel.hpp"
#include "core/Diagnostics/DiagnosticsLog.hpp"
#include "core/Settings/MemoryUserDefaults.hpp"
#include "platform/linux/DiskNoteFiles.hpp"
#include "platform/sim/SimClock.hpp"
#include "platform/sim/SimFileManager.hpp"
#include "platform/sim/SimFilePanels.hpp"
#include "platform/sim/SimMainQueue.hpp"
#include "support/OrdinaryUser.hpp"
#include "support/SyncTool.hpp"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {

// The folder on disk, with another program that writes a note the moment Orvi has made it.
class RacedNoteFiles final : public NoteFiles {
public:
    // Every call is forwarded to the wrapped NoteFiles, which must outlive this object. Only
    // create and save add the optional hooks.
    explicit RacedNoteFiles(NoteFiles &disk)
        : m_disk(disk)
    {
    }
    // Called with the full path of a note that create has just made, before the result goes back
    // to the model. When it is empty, nothing runs. A test uses it to overwrite the new file, so
    // the file already differs from what Orvi wrote when the model next looks at it.
    std::function<void(const QString &path)> afterCreate;
    // Runs after the model's last look at the file and before the save.
    std::function<void()> beforeSave;

    bool directoryExists(const QString &path) const override { return m_disk.directoryExists(path); }
    bool fileExists(const QString &folder, const QString &fileName) const override
    {
        return m_disk.fileExists(folder, fileName);
    }
    std::expected<void, NotesError> ensureDirectory(const QString &folder) override
    {
        return m_disk.ensureDirectory(folder);
    }
    NoteListing list(const QString &folder, const QList<NoteSummary> &known) const override
    {
        return m_disk.list(folder, known);
    }
    std::expected<NoteContent, NotesError> read(const QString &folder, const QString &fileName) const override
    {
        return m_disk.read(folder, fileName);
    }
    std::expected<NoteCreated, NotesError> create(const QString &folder, const QString &content) override
    {
        auto created = m_disk.create(folder, content);
        // The hook runs only when creation succeeded. The path is the folder, a slash and the
        // returned file name.
        if (created && afterCreate)
            afterCreate(folder + u'/' + created->fileName);
        return created;
    }
    std::expected<NoteSaved, NotesError> save(const QString &folder, const QString &fileName,
        const QString &content, const std::optional<NoteVersion> &over) override
    {
        // The hook runs before the call reaches the disk, so anything it writes is already on disk
        // when the real save starts.
        if (beforeSave)
            beforeSave();
        return m_disk.save(folder, fileName, content, over);
    }
    bool hasChangedSince(
        const QString &folder, const QString &fileName, const NoteVersion &version) const override
    {
        return m_disk.hasChangedSince(folder, fileName, version);
    }
    std::expected<QString, NotesError> renameToMatchTitle(
        const QString &folder, const QString &fileName, const QString &content) override
    {
        return m_disk.renameToMatchTitle(folder, fileName, content);
    }
    std::expected<void, NotesError> remove(
        const QString &folder, const QString &fileName, Removal how) override
    {
        return m_disk.remove(folder, fileName, how);
    }
    int sweepTemporaryFiles(const QString &folder, const QDateTime &before) override
    {
        return m_disk.sweepTemporaryFiles(folder, before);
    }

private:
    // The wrapped object is owned by the test class as m_disk, not by this wrapper.
    NoteFiles &m_disk;
};

} // namespace

// The notes model on a real folder, where other programs write and the disk refuses.
class tst_NotesModelOnDisk : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void anotherEditorsChangeIsKeptBesideTheTypedText();
    void syncToolRewritingTheFolderGetsOneCopyUntilSeen();
    void writeIntoAJustMadeCopyIsKept();
    void syncToolWritingBetweenTheLookAndTheSaveLosesNoLine();
    void untypedNoteFollowsAnotherEditorsChange();
    void quitAfterASaveErrorKeepsARecoveryCopy();
    void oddNamesAreListedOrCounted();
    void staleTemporaryFilesAreSweptAtStart();

private:
    void makeModel();
    QString path(const QString &name) const { return m_folder + u'/' + name; }
    // Writes raw bytes and truncates any earlier content, so a test can act as another program. A
    // failing QVERIFY or QCOMPARE returns only from this helper, not from the calling test.
    void put(const QString &name, const QByteArray &bytes) const
    {
        QFile file(path(name));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(bytes), bytes.size());
    }
    // Returns an empty array when the file cannot be opened, so a missing file and an empty file
    // compare the same.
    QByteArray bytesOf(const QString &fullPath) const
    {
        QFile file(fullPath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Hidden entries are included and names are sorted, so comparisons against literal lists are
    // order-stable and also catch leftover dot or temporary files.
    QStringList entries() const
    {
        return QDir(m_folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }
    // Dates a file as another program's write of long ago.
    void makeOld(const QString &name) const
    {
        // The two timeval entries set the access time and the modification time to the same fixed
        // past second, with no microseconds.
        const timeval old[2] {{946'684'800, 0}, {946'684'800, 0}};
        QVERIFY(::utimes(QFile::encodeName(path(name)).constData(), old) == 0);
    }

    // Owned by pointer so cleanup can restore permissions and unlink the non-UTF-8 file before the
    // tree is removed.
    std::unique_ptr<QTemporaryDir> m_root;
    QString m_data;
    QString m_folder;
    // This one clock is handed to the queue, to the disk layer and to the model.
    std::unique_ptr<SimClock> m_clock;
    std::unique_ptr<SimMainQueue> m_queue;
    std::unique_ptr<DiskNoteFiles> m_disk;
    // The model sees only this wrapper and never uses m_disk directly.
    std::unique_ptr<RacedNoteFiles> m_files;
    // These value members are reset in init by assignment instead of being rebuilt.
    SimFileManager m_fileManager;
    SimFilePanels m_panels;
    MemoryUserDefaults m_defaults;
    std::unique_ptr<NotesModel> m_model;
};

void tst_NotesModelOnDisk::init()
{
    // The shared log persists across tests. Clearing it lets staleTemporaryFilesAreSweptAtStart
    // count only its own lines.
    OrviLog::shared().clear();
    m_root = std::make_unique<QTemporaryDir>();
    QVERIFY(m_root->isValid());
    // The refused writes run as another user, who needs to reach the folders.
    QVERIFY(::chmod(QFile::encodeName(m_root->path()).constData(), 0755) == 0);
    // Notes live in <root>/dados/Notes. m_data is the data folder handed to the model, and the
    // recovery folder is made inside it.
    m_data = m_root->path() + u"/dados"_s;
    m_folder = m_data + u"/Notes"_s;
    QVERIFY(QDir().mkpath(m_folder));
    // Files dated now are newer than the start of the run.
    m_clock = std::make_unique<SimClock>(QDateTime::currentDateTimeUtc().addSecs(-60));
    m_queue = std::make_unique<SimMainQueue>(*m_clock);
    m_disk = std::make_unique<DiskNoteFiles>(*m_clock);
    // The wrapper is built right after the new DiskNoteFiles it refers to.
    m_files = std::make_unique<RacedNoteFiles>(*m_disk);
    m_fileManager = {};
    m_defaults = {};
}

void tst_NotesModelOnDisk::cleanup()
{
    // Order matters. The model is dropped first, then the notes folder is made writable again
    // (quitAfterASaveErrorKeepsARecoveryCopy leaves it at 0555), and the raw-named file is
    // unlinked by its bytes.
    m_model.reset();
    ::chmod(QFile::encodeName(m_folder).constData(), 0755);
    // The temporary folder's removal cannot name a file whose name is not UTF-8.
    ::unlink(QFile::encodeName(m_folder) + "/caf\xe9.md");
    // Resetting the QTemporaryDir deletes the whole remaining tree.
    m_root.reset();
}

void tst_NotesModelOnDisk::makeModel()
{
    // Each call replaces any earlier model, which is how the tests stand for the next start of the
    // app. The defaults and the file manager carry over.
    m_model = std::make_unique<NotesModel>(m_defaults,
        NotesServices {*m_files, m_fileManager, m_panels, *m_queue, *m_clock, m_data, m_root->path()});
}

void tst_NotesModelOnDisk::anotherEditorsChangeIsKeptBesideTheTypedText()
{
    put(u"Ideias.md"_s, "# Ideias\nprimeira\n");
    makeModel();
    m_model->activate();
    m_model->select(u"Ideias.md"_s);

    // Another editor saves the file; then the user, who still sees the old text, types.
    put(u"Ideias.md"_s, "# Ideias\nprimeira\nsegunda, de outro editor\n");
    // The model still holds the first version, so this edit is based on content that is no longer
    // on disk.
    m_model->editorTextChanged(u"# Ideias\nprimeira\nterceira, no Orvi\n"_s);
    // After 0.8 simulated seconds the pending save runs. It finds the file changed and puts the
    // typed text in a new file with the next free number, here 2, leaving the other editor's bytes
    // untouched.
    m_queue->advance(0.8);
    QCOMPARE(bytesOf(path(u"Ideias.md"_s)), QByteArray("# Ideias\nprimeira\nsegunda, de outro editor\n"));
    QCOMPARE(bytesOf(path(u"Ideias 2.md"_s)), u"# Ideias\nprimeira\nterceira, no Orvi\n"_s.toUtf8());
    QCOMPARE(entries(), (QStringList {u"Ideias 2.md"_s, u"Ideias.md"_s}));
    QCOMPARE(m_model->conflictNotice(),
        u"Outro programa mudou «Ideias.md» enquanto você editava. Seu texto foi salvo à parte, em «Ideias "
        u"2.md»."_s);
    // It stays until the user has read it.
    m_queue->advance(60);
    QVERIFY(!m_model->conflictNotice().isEmpty());
    // The selection has moved to the copy, so further typing goes to Ideias 2.md.
    QCOMPARE(m_model->selectedFileName(), std::optional(u"Ideias 2.md"_s));
    QCOMPARE(m_model->saveStatusText(), u"salvo"_s);
    QCOMPARE(m_model->notes().size(), 2);

    // Typing on goes to the copy; the other editor's file stays as it left it.
    m_model->editorTextChanged(u"# Ideias\nprimeira\nterceira, no Orvi\nquarta\n"_s);
    m_queue->advance(0.8);
    QCOMPARE(bytesOf(path(u"Ideias 2.md"_s)), u"# Ideias\nprimeira\nterceira, no Orvi\nquarta\n"_s.toUtf8());
    QCOMPARE(bytesOf(path(u"Ideias.md"_s)), QByteArray("# Ideias\nprimeira\nsegunda, de outro editor\n"));

    // A file touched, or written again with the same bytes, is no change: the save goes in place.
    put(u"Ideias 2.md"_s, u"# Ideias\nprimeira\nterceira, no Orvi\nquarta\n"_s.toUtf8());
    m_model->editorTextChanged(u"# Ideias\nquinta\n"_s);
    m_queue->advance(0.8);
    // Rewriting the same bytes is not a conflict, so no Ideias 3.md appears and the copy is
    // overwritten in place.
    QCOMPARE(bytesOf(path(u"Ideias 2.md"_s)), QByteArray("# Ideias\nquinta\n"));
    QCOMPARE(entries(), (QStringList {u"Ideias 2.md"_s, u"Ideias.md"_s}));
}

void tst_NotesModelOnDisk::syncToolRewritingTheFolderGetsOneCopyUntilSeen()
{
    put(u"Ideias.md"_s, "# Ideias\n");
    makeModel();
    m_model->activate();
    m_model->select(u"Ideias.md"_s);
    QString typed = u"# Ideias\n"_s;
    // A sync tool writes every note again between the user's pauses, fifty times over.
    for (int round = 0; round < 50; ++round) {
        // Every entry is rewritten each round, including any copy the model has made, so the copy
        // also changes under the model.
        for (const QString &name : entries())
            put(name, "# Ideias\nversão do sincronizador " + QByteArray::number(round) + '\n');
        typed += u"linha %1\n"_s.arg(round);
        m_model->editorTextChanged(typed);
        m_queue->advance(0.8);
    }
    // After 50 conflicting rounds only one copy exists. Once the copy itself has changed, the text
    // is held unsaved instead of more copies being made, until the notice is dismissed.
    QCOMPARE(entries(), (QStringList {u"Ideias 2.md"_s, u"Ideias.md"_s}));
    // The copy holds the sync tool's last write (round 49), not the typed text, which lives only
    // in the editor.
    QCOMPARE(bytesOf(path(u"Ideias 2.md"_s)), QByteArray("# Ideias\nversão do sincronizador 49\n"));
    QCOMPARE(m_model->selectedFileName(), std::optional(u"Ideias 2.md"_s));
    QCOMPARE(m_model->editorText(), typed);
    QCOMPARE(m_model->saveStatusText(), u"erro: outro programa também mudou esta cópia"_s);
    QCOMPARE(m_model->conflictNotice(),
        u"Outro programa também mudou «Ideias 2.md». Seu texto continua aqui, ainda não salvo: clique em OK "
        u"para salvá-lo em mais uma cópia."_s);

    // Seen: the text held goes to one more copy at once, and typing goes on there.
    m_model->dismissConflictNotice();
    // Dismissing writes the held text to the next number, 3, at once, with no queue advance.
    QCOMPARE(entries(), (QStringList {u"Ideias 2.md"_s, u"Ideias 3.md"_s, u"Ideias.md"_s}));
    QCOMPARE(bytesOf(path(u"Ideias 3.md"_s)), typed.toUtf8());
    QCOMPARE(m_model->selectedFileName(), std::optional(u"Ideias 3.md"_s));
    QCOMPARE(m_model->saveStatusText(), u"salvo"_s);
    QCOMPARE(m_model->conflictNotice(),
        u"Outro programa mudou «Ideias 2.md» enquanto você editava. Seu texto foi salvo à parte, em «Ideias "
        u"3.md»."_s);
    m_model->editorTextChanged(typed + u"fim\n"_s);
    m_queue->advance(0.8);
    QCOMPARE(bytesOf(path(u"Ideias 3.md"_s)), (typed + u"fim\n"_s).toUtf8());

    // Leaving the copy is seeing it too: the next note to change under the user gets its own copy.
    m_model->select(u"Ideias.md"_s);
    put(u"Ideias.md"_s, "# Ideias\nde novo\n");
    // Ideias.md was just rewritten after being selected, so this save conflicts again. The text
    // goes to a fourth copy instead of reusing copy 3.
    m_model->editorTextChanged(u"# Ideias\nversão do sincronizador 49\nminha\n"_s);
    m_queue->advance(0.8);
    QCOMPARE(entries(), (QStringList {u"Ideias 2.md"_s, u"Ideias 3.md"_s, u"Ideias 4.md"_s, u"Ideias.md"_s}));
}

void tst_NotesModelOnDisk::writeIntoAJustMadeCopyIsKept()
{
    put(u"Ideias.md"_s, "# Ideias\n");
    makeModel();
    m_model->activate();
    m_model->select(u"Ideias.md"_s);
    put(u"Ideias.md"_s, "# Ideias\nde outro editor\n");
    // Another program writes the copy the instant Orvi has made it.
    m_files->afterCreate = [this](const QString &made) {
        QFile file(made);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("escrito por outro programa\n");
    };
    m_model->editorTextChanged(u"# Ideias\nno Orvi\n"_s);
    m_queue->advance(0.8);
    // Cleared so that later creates in this test are left alone.
    m_files->afterCreate = nullptr;
    QCOMPARE(m_model->selectedFileName(), std::optional(u"Ideias 2.md"_s));
    // This save finds that the copy changed since Orvi made it. It does not write, and the text
    // stays held in the editor.
    m_model->editorTextChanged(u"# Ideias\nno Orvi\nmais\n"_s);
    m_queue->advance(0.8);
    QCOMPARE(bytesOf(path(u"Ideias 2.md"_s)), QByteArray("escrito por outro programa\n"));
    QCOMPARE(m_model->editorText(), u"# Ideias\nno Orvi\nmais\n"_s);
    QCOMPARE(m_model->saveStatusText(), u"erro: outro programa também mudou esta cópia"_s);
    QCOMPARE(m_model->conflictNotice(),
        u"Outro programa também mudou «Ideias 2.md». Seu texto continua aqui, ainda não salvo: clique em OK "
        u"para salvá-lo em mais uma cópia."_s);

    // A new note, too, is what Orvi wrote: a write in that instant is kept beside what the user types.
    m_model->select(u"Ideias.md"_s);
    m_files->afterCreate = [this](const QString &made) {
        QFile file(made);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("# Lembrete\n");
    };
    // newNote creates Nova nota.md, and the hook overwrites it before the model carries on.
    m_model->newNote();
    m_files->afterCreate = nullptr;
    // The editor stays empty: the foreign content is not loaded into the new note.
    QCOMPARE(m_model->editorText(), QString());
    m_model->editorTextChanged(u"# Compras\n"_s);
    m_queue->advance(0.8);
    // The foreign bytes stay in Nova nota.md, and the typed note lands under its title's name,
    // Compras.md.
    QCOMPARE(bytesOf(path(u"Nova nota.md"_s)), QByteArray("# Lembrete\n"));
    QCOMPARE(bytesOf(path(u"Compras.md"_s)), QByteArray("# Compras\n"));
}

void tst_NotesModelOnDisk::syncToolWritingBetweenTheLookAndTheSaveLosesNoLine()
{
    put(u"Ideias.md"_s, "# Ideias\n");
    makeModel();
    m_model->activate();
    m_model->select(u"Ideias.md"_s);
    // The tool works on the notes folder while the loop runs and is stopped before the final
    // check.
    test::SyncTool tool(m_folder);
    // Each save waits until the tool has written the notes once more after the model's last look.
    int awaited = 0;
    // The hook blocks each save until the tool's next pass, forcing a foreign write into the gap
    // between the model's look and its write. awaited proves that the gap was hit at least once.
    m_files->beforeSave = [&] {
        QVERIFY(tool.awaitNextPass());
        ++awaited;
    };
    QString typed = u"# Ideias\n"_s;
    // The loop ends after 4 real seconds or 300 rounds, whichever comes first, so the run time
    // stays bounded.
    const QDeadlineTimer deadline(std::chrono::seconds(4));
    for (int round = 0; !deadline.hasExpired() && round < 300; ++round) {
        typed += u"minha linha %1\n"_s.arg(round);
        m_model->editorTextChanged(typed);
        // The save is made right here, without advancing the simulated queue.
        m_model->commitCurrent(false);
        // The user presses OK on every notice.
        if (!m_model->conflictNotice().isEmpty())
            m_model->dismissConflictNotice();
    }
    tool.stop();
    m_files->beforeSave = nullptr;
    QVERIFY2(awaited > 0, "no save ran after the tool's write");

    // Collects every line of every file in the folder, so a line counts as kept whether it sits in
    // the original or in any copy.
    QSet<QByteArray> onDisk;
    for (const QString &name : entries())
        for (const QByteArray &line : bytesOf(path(name)).split('\n'))
            onDisk.insert(line);
    // A set difference: the lines the tool wrote that appear in no file. Only the tool's lines are
    // checked here, not the typed ones.
    const QSet<QByteArray> lost = tool.linesWritten() - onDisk;
    QVERIFY2(lost.isEmpty(),
        qPrintable(u"%1 of %2 lines lost"_s.arg(lost.size()).arg(tool.linesWritten().size())));
}

void tst_NotesModelOnDisk::untypedNoteFollowsAnotherEditorsChange()
{
    put(u"Lista.md"_s, "# Lista\nleite\n");
    makeModel();
    m_model->activate();
    m_model->select(u"Lista.md"_s);
    put(u"Lista.md"_s, "# Lista\nleite\npão\n");
    // The tab comes on screen again.
    m_model->reload();
    // With nothing typed since the selection, the reload takes the new disk content into the
    // editor and raises no conflict.
    QCOMPARE(m_model->editorText(), u"# Lista\nleite\npão\n"_s);
    // As a worked case, "# Lista\nleite\npão\n" previews as "leite pão": the heading line is
    // dropped and the body lines are joined with a space.
    QCOMPARE(m_model->notes().first().preview, u"leite pão"_s);
    m_model->editorTextChanged(u"# Lista\nleite\npão\novos\n"_s);
    m_queue->advance(0.8);
    QCOMPARE(bytesOf(path(u"Lista.md"_s)), u"# Lista\nleite\npão\novos\n"_s.toUtf8());
    // The save goes in place, and no copy is made.
    QCOMPARE(entries(), QStringList {u"Lista.md"_s});
}

void tst_NotesModelOnDisk::quitAfterASaveErrorKeepsARecoveryCopy()
{
    put(u"Plano.md"_s, "# Plano\n");
    // The data folder is opened to all users so the refused write, made as another user, can still
    // create the recovery folder inside it.
    QVERIFY(::chmod(QFile::encodeName(m_data).constData(), 0777) == 0);
    makeModel();
    m_model->activate();
    m_model->select(u"Plano.md"_s);
    // The notes folder becomes read-only (0555), so the save into it is refused.
    QVERIFY(::chmod(QFile::encodeName(m_folder).constData(), 0555) == 0);
    {
        // Within this block the writes run as another user (see init), for whom the 0555 mode
        // holds.
        test::OrdinaryUser user;
        m_model->editorTextChanged(u"# Plano\nmuito importante\n"_s);
        m_queue->advance(0.8);
        QCOMPARE(m_model->saveStatusText(),
            u"erro: não consegui salvar (sem permissão para gravar na pasta das notas)"_s);
        // commitBeforeQuit gives nullopt here, and the text goes to a recovery copy under m_data
        // instead.
        QCOMPARE(m_model->commitBeforeQuit(), std::nullopt);
    }
    QCOMPARE(bytesOf(path(u"Plano.md"_s)), QByteArray("# Plano\n"));
    const QString copy = m_data + u"/Notas recuperadas/Plano.md"_s;
    QCOMPARE(bytesOf(copy), QByteArray("# Plano\nmuito importante\n"));
    // The mask keeps Qt's user, group and other permission bits and drops the owner bits. The
    // result must be exactly user read, write and execute.
    QCOMPARE(QFileInfo(m_data + u"/Notas recuperadas"_s).permissions() & 0x0777,
        QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
    // The copy's path is stored in the defaults, so the next model can tell the user where it is.
    QCOMPARE(m_defaults.stringArray(NotesModel::recoveredKey), std::optional(QStringList {copy}));

    // The next start says where the text is, until the user has read it.
    makeModel();
    // The path is shown with the root passed as the last NotesServices field written as ~.
    QCOMPARE(m_model->recoveryNotice(),
        u"O Orvi não conseguiu salvar uma nota ao fechar. O texto dela está em ~/dados/Notas recuperadas/"
        u"Plano.md."_s);
    m_model->revealRecovered();
    QCOMPARE(m_fileManager.revealedFiles, QStringList {copy});
    // Gone from the disk by the start after, it is not named as there.
    QVERIFY(QFile::remove(copy));
    // The key still names the copy, so this start says the copy is gone, and revealing is
    // disabled.
    makeModel();
    QCOMPARE(m_model->recoveryNotice(),
        u"O Orvi não conseguiu salvar uma nota ao fechar, e a cópia que guardava o texto dela não existe "
        u"mais."_s);
    QVERIFY(!m_model->canRevealRecovered());
    // Dismissing removes the key, so the start after shows nothing.
    m_model->dismissRecoveryNotice();
    QCOMPARE(m_model->recoveryNotice(), QString());
    QVERIFY(!m_defaults.contains(NotesModel::recoveredKey));
    makeModel();
    QCOMPARE(m_model->recoveryNotice(), QString());
}

void tst_NotesModelOnDisk::oddNamesAreListedOrCounted()
{
    // A double dot, a colon and a backslash are all legal in Linux file names, and these three
    // notes must be listed.
    put(u"Espere.. já volto.md"_s, "Espere.. já volto");
    put(u"Reunião: 10h.md"_s, "pauta");
    put(u"a\\b.md"_s, "barra invertida");
    // The name carries a raw byte that is not valid UTF-8, and the notice below counts it. cleanup
    // unlinks it by the same bytes.
    const int latin = ::open(QFile::encodeName(m_folder) + "/caf\xe9.md", O_CREAT | O_WRONLY, 0644);
    QVERIFY(latin >= 0);
    ::close(latin);
    // A symlink to a note is left out and counted, not followed.
    QVERIFY(QFile::link(path(u"Reunião: 10h.md"_s), path(u"atalho.md"_s)));
    makeModel();
    m_model->activate();
    QStringList names;
    for (const NoteSummary &note : m_model->notes())
        names.append(note.fileName);
    names.sort();
    // The sorted names leave out atalho.md and the non-UTF-8 file.
    QCOMPARE(names, (QStringList {u"Espere.. já volto.md"_s, u"Reunião: 10h.md"_s, u"a\\b.md"_s}));
    QCOMPARE(m_model->leftOutNotice(),
        u"1 arquivo .md não aparece porque o nome não está em UTF-8; renomeie-o para vê-lo aqui. 1 link "
        u"simbólico .md não aparece: o Orvi não abre links na pasta das notas."_s);

    // A title with dots now names its file.
    m_model->newNote();
    m_model->editorTextChanged(u"Volto já... ou não"_s);
    // After this call the file carries the title's name.
    QVERIFY(m_model->commitCurrent(true));
    // All three dots stay in the file name.
    QCOMPARE(m_model->selectedFileName(), std::optional(u"Volto já... ou não.md"_s));
    QCOMPARE(bytesOf(path(u"Volto já... ou não.md"_s)), u"Volto já... ou não"_s.toUtf8());
}

void tst_NotesModelOnDisk::staleTemporaryFilesAreSweptAtStart()
{
    put(u"Nota.md"_s, "nota");
    // The only entry swept below: an old file named after a note with a six-character suffix.
    put(u"Nota.md.tmp-a1B2c3"_s, "metade de um salvamento");
    makeOld(u"Nota.md.tmp-a1B2c3"_s);
    // Not Orvi's own, or not stale: they stay.
    put(u"Nota.md.tmp-a1B2"_s, "outro nome");
    makeOld(u"Nota.md.tmp-a1B2"_s);
    put(u"dados.json.tmp-a1B2c3"_s, "de outro arquivo");
    makeOld(u"dados.json.tmp-a1B2c3"_s);
    // Dated now, which is newer than the clock's start, so it counts as a save in progress and
    // stays.
    put(u"Nota.md.tmp-Z9y8X7"_s, "salvamento em curso");
    // A symlink with a temporary-looking name is left in place.
    QVERIFY(QFile::link(path(u"Nota.md"_s), path(u"Outra.md.tmp-q1w2e3"_s)));
    makeModel();
    m_model->activate();
    // Every entry but Nota.md.tmp-a1B2c3 remains.
    QCOMPARE(entries(),
        (QStringList {u"Nota.md"_s, u"Nota.md.tmp-Z9y8X7"_s, u"Nota.md.tmp-a1B2"_s, u"Outra.md.tmp-q1w2e3"_s,
            u"dados.json.tmp-a1B2c3"_s}));
    // Exactly one log line mentions the temporary files, which relies on the log being cleared in
    // init.
    QCOMPARE(OrviLog::shared().lines().filter(u"arquivos temporários"_s).size(), 1);
}

// The test runs without a GUI application.
QTEST_GUILESS_MAIN(tst_NotesModelOnDisk)
#include "tst_NotesModelOnDisk.moc"
