/*
 * Exercises the notes repository and the disk note files on real temporary folders: listing and
 * summaries, size and encoding limits, links, atomic saves that keep modes, names derived from
 * titles, trash removal and sweeping stale temporary files. The process replaces rename and
 * renameat2 with wrappers that forward to the C library through dlsym(RTLD_NEXT). They record the
 * last renamed source name and, before one exchange, run a one-shot step that lets a test act as
 * another program at the worst instant. Each test gets a fresh root with a Notes folder; cleanup
 * clears any unrun step and restores the folder mode before deleting the root.
 */
#include "platform/linux/DiskNoteFiles.hpp"
#include "platform/linux/FreedesktopTrash.hpp"
#include "platform/linux/NotesRepository.hpp"
#include "platform/sim/SimClock.hpp"
#include "support/OrdinaryUser.hpp"
#include "support/SyncTool.hpp"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstdio>
#include <dlfcn.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {
// Another program's step, run once just before the next atomic exchange of two files.
std::function<void()> beforeExchange;
// The name of the file the last rename in the process moved, without its folder.
QByteArray lastRenamedFrom;

// Keeps only the text after the last '/', e.g. "/tmp/x/Notes/n.md.tmp-Ab12Cd" gives
// "n.md.tmp-Ab12Cd". With no slash, lastIndexOf returns -1, so the whole string is kept.
void noteRenamedFrom(const char *from)
{
    const QByteArray path(from);
    lastRenamedFrom = path.sliced(path.lastIndexOf('/') + 1);
}
} // namespace

// The saves' exchanges pass through here, so that a test can write at the worst instant.
extern "C" int renameat2(
    int fromDir, const char *from, int toDir, const char *to, unsigned int flags) noexcept
{
    using Real = int (*)(int, const char *, int, const char *, unsigned int);
    // RTLD_NEXT finds the next definition after this one, normally the C library's, so the real
    // rename still happens; the lookup is done once and cached.
    static const auto real = reinterpret_cast<Real>(::dlsym(RTLD_NEXT, "renameat2"));
    // Only RENAME_EXCHANGE calls trigger the step. std::exchange clears it before running it, so
    // it runs once and later tests can check that it was consumed.
    if ((flags & RENAME_EXCHANGE) && beforeExchange)
        std::exchange(beforeExchange, nullptr)();
    // Recorded after the step runs, so a rename made inside the step is overwritten by the
    // exchange's own source name.
    noteRenamedFrom(from);
    return real(fromDir, from, toDir, to, flags);
}

// And the plain writes' renames, so that a test sees the temporary file a write put in place.
extern "C" int rename(const char *from, const char *to) noexcept
{
    using Real = int (*)(const char *, const char *);
    // Same forwarding for plain rename, which a save without a version uses to put its temporary
    // file in place.
    static const auto real = reinterpret_cast<Real>(::dlsym(RTLD_NEXT, "rename"));
    noteRenamedFrom(from);
    return real(from, to);
}

class tst_NotesRepository : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void listsOnlyNoteFiles();
    void linksAreNeverFollowed();
    void sizeLimit();
    void notUtf8IsListedButNotEditable();
    void missingFolderListsNothing();
    void createNamesNewNotesAndMakesTheFolder();
    void saveIsAtomicUtf8AndRecreatesADeletedFile();
    void readOnlyFolderRefusesWrites();
    void renameAfterTitle_data();
    void renameAfterTitle();
    void unsafeNamesAreRefused_data();
    void unsafeNamesAreRefused();
    void vanishedFileIsNotFound();
    void deleteMovesToTheTrash();
    void failedTrashKeepsTheFile();
    void newFoldersArePrivate();
    void listingKeepsTheSummariesOfUnchangedFiles();
    void changesAreToldFromOwnWrites();
    void saveOverAVersionLeavesAnotherProgramsWrite();
    void saveOverAVersionUnderASyncToolLosesNoLine();
    void renameAtTheInstantOfTheSaveIsKeptAside_data();
    void renameAtTheInstantOfTheSaveIsKeptAside();
    void sweepRemovesOnlyStaleTemporaryFiles();
    void longNamesSave_data();
    void longNamesSave();

private:
    QString path(const QString &name) const { return m_folder + u'/' + name; }
    // WriteOnly truncates, so this either creates the file or fully overwrites it, the way another
    // program would.
    void put(const QString &name, const QByteArray &bytes) const
    {
        QFile file(path(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    }
    QByteArray bytesOf(const QString &name) const
    {
        QFile file(path(name));
        // A missing or unreadable file reads back as an empty array.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QStringList listedNames() const
    {
        QStringList out;
        // A fresh repository on each call, so nothing a test's own repository holds can affect the
        // result; sorted because listing order is not assumed.
        for (const NoteSummary &note : NotesRepository(m_folder).list().notes)
            out.append(note.fileName);
        out.sort();
        return out;
    }
    QStringList entries() const
    {
        // Hidden entries are included, so leftover temporary files and the hidden file used by the
        // sync step show up.
        return QDir(m_folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }
    void makeOld(const QString &name, const QDateTime &now) const
    {
        QFile file(path(name));
        QVERIFY(file.open(QIODevice::ReadWrite));
        // One hour before now, well older than the now-60s cutoff used by the sweeps.
        QVERIFY(file.setFileTime(now.addSecs(-3600), QFileDevice::FileModificationTime));
    }

    std::unique_ptr<QTemporaryDir> m_root;
    QString m_folder;
};

void tst_NotesRepository::init()
{
    m_root = std::make_unique<QTemporaryDir>();
    QVERIFY(m_root->isValid());
    // The read-only checks run part of their work as another user, who needs to reach the folder.
    QVERIFY(::chmod(QFile::encodeName(m_root->path()).constData(), 0755) == 0);
    m_folder = m_root->path() + u"/Notes"_s;
    // The Notes folder exists from the start, unlike the nested folders some tests create.
    QVERIFY(QDir().mkpath(m_folder));
}

void tst_NotesRepository::cleanup()
{
    // A save that failed before its exchange leaves the step unrun: it is no later test's.
    beforeExchange = nullptr;
    ::chmod(QFile::encodeName(m_folder).constData(), 0755);
    // Runs after the chmod back to 0755, since a folder left at 0555 would keep QTemporaryDir from
    // deleting its files.
    m_root.reset();
}

void tst_NotesRepository::listsOnlyNoteFiles()
{
    put(u"a.md"_s, "# Ideias\nprimeira\n");
    put(u"B.MD"_s, "b");
    put(u".hidden.md"_s, "h");
    put(u".md"_s, "x");
    put(u"notes.txt"_s, "t");
    put(u"x..y.md"_s, "x");
    QVERIFY(QDir().mkpath(path(u"pasta.md"_s)));
    QVERIFY(::mkfifo(QFile::encodeName(path(u"cano.md"_s)).constData(), 0600) == 0);
    // Only regular, non-hidden files with a .md extension in any case and a non-empty stem are
    // listed, and "x..y.md" counts. A case-sensitive sort puts "B.MD" before "a.md".
    QCOMPARE(listedNames(), (QStringList {u"B.MD"_s, u"a.md"_s, u"x..y.md"_s}));

    const QList<NoteSummary> notes = NotesRepository(m_folder).list().notes;
    const auto a = std::ranges::find(notes, u"a.md"_s, &NoteSummary::fileName);
    QCOMPARE(a->title, u"Ideias"_s);
    QCOMPARE(a->preview, u"primeira"_s);
    // The search text is the lowercased title, a newline, then the whole text lowercased.
    QCOMPARE(a->searchText, QByteArray("ideias\n# ideias\nprimeira\n"));
    QVERIFY(!a->tooLarge);
    QCOMPARE(a->modified, QFileInfo(path(u"a.md"_s)).lastModified().toUTC());
    // Every entry counts when a name is made unique.
    QCOMPARE(NotesRepository(m_folder).existingFileNames(),
        (QSet<QString> {u"a.md"_s, u"B.MD"_s, u".hidden.md"_s, u".md"_s, u"notes.txt"_s, u"x..y.md"_s,
            u"pasta.md"_s, u"cano.md"_s}));
}

void tst_NotesRepository::linksAreNeverFollowed()
{
    QFile outside(m_root->path() + u"/segredo.md"_s);
    QVERIFY(outside.open(QIODevice::WriteOnly));
    outside.write("fora da pasta");
    outside.close();
    QVERIFY(QFile::link(outside.fileName(), path(u"atalho.md"_s)));
    // One link to a file outside the folder and one to a folder above it: neither is listed, and
    // both are counted in links.
    QVERIFY(QFile::link(m_root->path(), path(u"volta.md"_s)));
    put(u"nota.md"_s, "n");

    NotesRepository repository(m_folder);
    QCOMPARE(listedNames(), QStringList {u"nota.md"_s});
    QCOMPARE(repository.list().links, 2);
    // A link is refused as unreadable rather than read through.
    QCOMPARE(repository.read(u"atalho.md"_s).error(), NotesError::of(NotesError::Kind::unreadable));
    // Saving under the link's name replaces the link; the file it pointed at is untouched.
    QVERIFY(repository.save(u"atalho.md"_s, u"novo"_s));
    QVERIFY(!QFileInfo(path(u"atalho.md"_s)).isSymLink());
    QCOMPARE(bytesOf(u"atalho.md"_s), QByteArray("novo"));
    QVERIFY(outside.open(QIODevice::ReadOnly));
    QCOMPARE(outside.readAll(), QByteArray("fora da pasta"));
}

void tst_NotesRepository::sizeLimit()
{
    // 2,000,000 bytes is still editable; one byte more is refused.
    put(u"limite.md"_s, QByteArray(2'000'000, 'a'));
    put(u"grande.md"_s, QByteArray(2'000'001, 'a'));
    NotesRepository repository(m_folder);
    QCOMPARE(repository.read(u"limite.md"_s)->text.size(), 2'000'000);
    QCOMPARE(repository.read(u"grande.md"_s).error().message(), u"arquivo grande demais para editar aqui"_s);

    QList<NoteSummary> notes = repository.list().notes;
    std::ranges::sort(notes, {}, &NoteSummary::fileName);
    QCOMPARE(notes.size(), 2);
    // The oversized note is still listed, with its stem as title and the refusal message standing
    // in for preview and search text; its content is never used.
    QCOMPARE(notes[0].fileName, u"grande.md"_s);
    QVERIFY(notes[0].tooLarge);
    QCOMPARE(notes[0].title, u"grande"_s);
    QCOMPARE(notes[0].preview, u"arquivo grande demais para editar aqui"_s);
    QCOMPARE(notes[0].searchText, QByteArray("grande\narquivo grande demais para editar aqui"));
    QVERIFY(!notes[1].tooLarge);
}

void tst_NotesRepository::notUtf8IsListedButNotEditable()
{
    // The lone high bytes make this invalid UTF-8.
    put(u"Latin.md"_s, "Ol\xe1 caf\xe9");
    NotesRepository repository(m_folder);
    const QList<NoteSummary> notes = repository.list().notes;
    QCOMPARE(notes.size(), 1);
    // Invalid UTF-8 sets the same tooLarge flag, but it gets its own preview and read message.
    QVERIFY(notes[0].tooLarge);
    QCOMPARE(notes[0].title, u"Latin"_s);
    QCOMPARE(notes[0].preview, u"não consegui ler (não é UTF-8?)"_s);
    QCOMPARE(
        repository.read(u"Latin.md"_s).error().message(), u"não consegui ler o arquivo (não é UTF-8?)"_s);
}

void tst_NotesRepository::missingFolderListsNothing()
{
    const QString gone = m_root->path() + u"/nada/aqui"_s;
    QVERIFY(NotesRepository(gone).list().notes.isEmpty());
    QVERIFY(NotesRepository(gone).existingFileNames().isEmpty());
    // Listing a missing folder does not create it.
    QVERIFY(!QFileInfo::exists(gone));
}

void tst_NotesRepository::createNamesNewNotesAndMakesTheFolder()
{
    // This folder and its parent do not exist yet; the first create makes them.
    NotesRepository repository(m_root->path() + u"/novo/Notes"_s);
    QCOMPARE(repository.create(QString())->fileName, u"Nova nota.md"_s);
    // The second blank note takes the next free number, " 2".
    QCOMPARE(repository.create(QString())->fileName, u"Nova nota 2.md"_s);
    const auto plan = repository.create(u"# Plano: março\n"_s);
    // The heading marker is dropped and ':' becomes '-', while 'ç' is kept.
    QCOMPARE(plan->fileName, u"Plano- março.md"_s);
    // The version written is the file's as it stands, without reading it back.
    QCOMPARE(plan->version, repository.read(u"Plano- março.md"_s)->version);
    QVERIFY(!repository.hasChangedSince(u"Plano- março.md"_s, plan->version));
    QFile made(repository.directory() + u"/Plano- março.md"_s);
    QVERIFY(made.open(QIODevice::ReadOnly));
    QCOMPARE(made.readAll(), u"# Plano: março\n"_s.toUtf8());
    // The new file has no group or other read bits.
    QCOMPARE(made.permissions() & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());

    // A file where the folder should be.
    put(u"arquivo"_s, "x");
    // A regular file sits where the folder should be, so creation fails with ENOTDIR.
    const auto refused = NotesRepository(path(u"arquivo"_s)).create(QString());
    QCOMPARE(refused.error(), NotesError::writeFailed(ENOTDIR));
}

void tst_NotesRepository::saveIsAtomicUtf8AndRecreatesADeletedFile()
{
    NotesRepository repository(m_folder);
    put(u"n.md"_s, "velho");
    // A mode the repository would not choose, to show that the save keeps it.
    QVERIFY(::chmod(QFile::encodeName(path(u"n.md"_s)).constData(), 0640) == 0);
    // The text is stored as UTF-8 with its CRLF kept as given.
    QVERIFY(repository.save(u"n.md"_s, u"Ação ✓\r\n"_s));
    QCOMPARE(bytesOf(u"n.md"_s), QByteArray("A\xc3\xa7\xc3\xa3o \xe2\x9c\x93\r\n"));
    // The file keeps its permissions; no temporary file stays behind.
    QCOMPARE(QFileInfo(path(u"n.md"_s)).permissions() & 0x0777,
        QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup);
    QCOMPARE(entries(), QStringList {u"n.md"_s});

    QVERIFY(QFile::remove(path(u"n.md"_s)));
    // A save with no version simply recreates a file that was deleted underneath it.
    QVERIFY(repository.save(u"n.md"_s, u"de novo"_s));
    QCOMPARE(bytesOf(u"n.md"_s), QByteArray("de novo"));
}

void tst_NotesRepository::readOnlyFolderRefusesWrites()
{
    put(u"n.md"_s, "guardado");
    QVERIFY(::chmod(QFile::encodeName(path(u"n.md"_s)).constData(), 0644) == 0);
    // The folder is read-only while the file is still writable, so anything that replaces or
    // renames through the folder must fail.
    QVERIFY(::chmod(QFile::encodeName(m_folder).constData(), 0555) == 0);
    NotesRepository repository(m_folder);
    {
        // Switching away from the current user matters because root ignores these modes and every
        // write would succeed.
        test::OrdinaryUser user;
        QCOMPARE(repository.save(u"n.md"_s, u"perdido?"_s).error(), NotesError::writeFailed(EACCES));
        QCOMPARE(repository.create(QString()).error(), NotesError::writeFailed(EACCES));
        QCOMPARE(repository.save(u"n.md"_s, u"x"_s).error().message(),
            u"não consegui salvar (sem permissão para gravar na pasta das notas)"_s);
        QCOMPARE(repository.renameToMatchTitle(u"n.md"_s, u"# Outro nome"_s).error(),
            NotesError::writeFailed(EACCES, NotesError::Step::rename));
        QCOMPARE(
            repository.remove(u"n.md"_s).error(), NotesError::writeFailed(EACCES, NotesError::Step::remove));
        // Reading still works in a read-only folder.
        QCOMPARE(repository.read(u"n.md"_s)->text, u"guardado"_s);
    }
    QCOMPARE(bytesOf(u"n.md"_s), QByteArray("guardado"));
    // No temporary file is left behind by the refused writes.
    QCOMPARE(entries(), QStringList {u"n.md"_s});
}

void tst_NotesRepository::renameAfterTitle_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("content");
    QTest::addColumn<QStringList>("others");
    QTest::addColumn<QString>("result");
    QTest::newRow("new note takes its title")
        << u"Nova nota.md"_s << u"# Compras da semana\nleite"_s << QStringList() << u"Compras da semana.md"_s;
    QTest::newRow("taken title") << u"Nova nota.md"_s << u"# Compras da semana"_s
                                 << QStringList {u"Compras da semana.md"_s} << u"Compras da semana 2.md"_s;
    // Taken names are compared without case: COMPRAS.md blocks Compras.md.
    QTest::newRow("taken up to case")
        << u"Nova nota.md"_s << u"Compras"_s << QStringList {u"COMPRAS.md"_s} << u"Compras 2.md"_s;
    // The decomposed spelling of the same word counts as taken, so the composed name gets " 2".
    QTest::newRow("taken up to normalisation")
        << u"Nova nota.md"_s << u"Café"_s << QStringList {u"Cafe\u0301.md"_s} << u"Café 2.md"_s;
    QTest::newRow("forbidden characters") << u"Nova nota.md"_s << u"Lista: compras / casa?"_s << QStringList()
                                          << u"Lista- compras - casa-.md"_s;
    // 100 characters are cut to 80.
    QTest::newRow("80 characters") << u"Nova nota.md"_s << QString(100, u'é') << QStringList()
                                   << QString(80, u'é') + u".md"_s;
    QString emoji;
    for (int i = 0; i < 60; ++i)
        emoji += u"😀"_s;
    // Each emoji is 4 UTF-8 bytes and 2 UTF-16 units. 60 emoji are 240 bytes, and the cut at 200
    // bytes keeps 50 emoji, which is left(100).
    QTest::newRow("200 bytes") << u"Nova nota.md"_s << emoji << QStringList() << emoji.left(100) + u".md"_s;
    // A note already numbered in its title's family keeps its name instead of being renumbered.
    QTest::newRow("numbered family stays")
        << u"Ideias 2.md"_s << u"Ideias"_s << QStringList {u"Ideias.md"_s} << u"Ideias 2.md"_s;
    QTest::newRow("blank stays") << u"Nova nota.md"_s << u"  \n"_s << QStringList() << u"Nova nota.md"_s;
    QTest::newRow("dots stay, a colon becomes a dash") << u"Nova nota.md"_s << u"Espere.. já volto: 10h"_s
                                                       << QStringList() << u"Espere.. já volto- 10h.md"_s;
}

void tst_NotesRepository::renameAfterTitle()
{
    QFETCH(QString, fileName);
    QFETCH(QString, content);
    QFETCH(QStringList, others);
    QFETCH(QString, result);
    for (const QString &other : others)
        put(other, "outra");
    put(fileName, content.toUtf8());
    const auto renamed = NotesRepository(m_folder).renameToMatchTitle(fileName, content);
    QVERIFY(renamed.has_value());
    QCOMPARE(*renamed, result);
    QCOMPARE(bytesOf(result), content.toUtf8());
    // The old name is gone unless the result is that same name.
    QCOMPARE(QFileInfo::exists(path(fileName)), fileName == result);
    for (const QString &other : others)
        QCOMPARE(bytesOf(other), QByteArray("outra"));
}

void tst_NotesRepository::unsafeNamesAreRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("climbs out") << u"../fora.md"_s;
    QTest::newRow("hidden") << u".oculta.md"_s;
    QTest::newRow("not a note") << u"n.txt"_s;
    QTest::newRow("in a sub-folder") << u"sub/fora.md"_s;
}

void tst_NotesRepository::unsafeNamesAreRefused()
{
    QFETCH(QString, name);
    const NotesError unsafe = NotesError::of(NotesError::Kind::unsafeName);
    NotesRepository repository(m_folder);
    QCOMPARE(repository.read(name).error(), unsafe);
    QCOMPARE(repository.save(name, u"x"_s).error(), unsafe);
    QCOMPARE(repository.renameToMatchTitle(name, u"x"_s).error(), unsafe);
    QCOMPARE(repository.remove(name).error(), unsafe);
    // Nothing was created by any of the refused calls.
    QVERIFY(entries().isEmpty());
    QVERIFY(!QFileInfo::exists(m_root->path() + u"/fora.md"_s));
}

void tst_NotesRepository::vanishedFileIsNotFound()
{
    const NotesError notFound = NotesError::of(NotesError::Kind::notFound);
    NotesRepository repository(m_folder);
    QCOMPARE(repository.read(u"sumiu.md"_s).error(), notFound);
    QCOMPARE(repository.renameToMatchTitle(u"sumiu.md"_s, u"Título"_s).error(), notFound);
    QCOMPARE(repository.remove(u"sumiu.md"_s).error(), notFound);
    QCOMPARE(notFound.message(), u"a nota não existe mais"_s);
}

void tst_NotesRepository::deleteMovesToTheTrash()
{
    // The clock is fixed at a local time converted to UTC; the trash info below records that time
    // in local form.
    SimClock clock(QDateTime(QDate(2026, 5, 4), QTime(10, 30, 15), Qt::LocalTime).toUTC());
    const QString trashFolder = m_root->path() + u"/data/Trash"_s;
    DiskNoteFiles files(clock, FreedesktopTrash(trashFolder));
    put(u"Ideias #1.md"_s, "primeira");
    QVERIFY(files.remove(m_folder, u"Ideias #1.md"_s, NoteFiles::Removal::toTrash));
    put(u"Ideias #1.md"_s, "segunda");
    // The same name trashed twice: the second copy is stored as "Ideias #1 2.md".
    QVERIFY(files.remove(m_folder, u"Ideias #1.md"_s, NoteFiles::Removal::toTrash));
    QVERIFY(entries().isEmpty());

    QFile first(trashFolder + u"/files/Ideias #1.md"_s);
    QVERIFY(first.open(QIODevice::ReadOnly));
    QCOMPARE(first.readAll(), QByteArray("primeira"));
    QFile second(trashFolder + u"/files/Ideias #1 2.md"_s);
    QVERIFY(second.open(QIODevice::ReadOnly));
    QCOMPARE(second.readAll(), QByteArray("segunda"));
    QFile info(trashFolder + u"/info/Ideias #1 2.md.trashinfo"_s);
    QVERIFY(info.open(QIODevice::ReadOnly));
    // Path keeps the note's original name, percent-encoded with space as %20 and '#' as %23, even
    // for the renamed copy.
    QCOMPARE(info.readAll(),
        "[Trash Info]\nPath=" + QFile::encodeName(m_folder)
            + "/Ideias%20%231.md\nDeletionDate=2026-05-04T10:30:15\n");
    // The trash's files folder is created 0700.
    QCOMPARE(QFileInfo(trashFolder + u"/files"_s).permissions() & 0x0777,
        QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);

    // A permanent removal leaves the Trash alone.
    put(u"branca.md"_s, "");
    QVERIFY(files.remove(m_folder, u"branca.md"_s, NoteFiles::Removal::permanently));
    QVERIFY(entries().isEmpty());
    // Still the two earlier files: the permanent removal added nothing to the trash.
    QCOMPARE(QDir(trashFolder + u"/files"_s).entryList(QDir::Files).size(), 2);
}

void tst_NotesRepository::failedTrashKeepsTheFile()
{
    SimClock clock;
    // A file where the Trash's folder should be.
    const QString blocked = m_root->path() + u"/bloqueio"_s;
    QFile blocker(blocked);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The trash path lies under a regular file, so it cannot be created.
    DiskNoteFiles files(clock, FreedesktopTrash(blocked + u"/Trash"_s));
    put(u"fica.md"_s, "fica");
    QCOMPARE(files.remove(m_folder, u"fica.md"_s, NoteFiles::Removal::toTrash).error(),
        NotesError::writeFailed(0, NotesError::Step::remove));
    QCOMPARE(bytesOf(u"fica.md"_s), QByteArray("fica"));
}

void tst_NotesRepository::newFoldersArePrivate()
{
    // Only what is made here is private; the folder that was there keeps its mode.
    QVERIFY(::chmod(QFile::encodeName(m_folder).constData(), 0755) == 0);
    // Two levels that do not exist yet under the existing Notes folder.
    const QString nested = m_folder + u"/Orvi/Notes"_s;
    QVERIFY(NotesRepository(nested).create(QString()).has_value());
    const auto mode = [](const QString &path) {
        struct stat st { };
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
    };
    QCOMPARE(mode(m_folder + u"/Orvi"_s), 0700);
    QCOMPARE(mode(nested), 0700);
    // The existing folder keeps its 0755 both after the nested create and after ensureDirectory.
    QCOMPARE(mode(m_folder), 0755);
    QVERIFY(NotesRepository(m_folder).ensureDirectory().has_value());
    QCOMPARE(mode(m_folder), 0755);
}

void tst_NotesRepository::listingKeepsTheSummariesOfUnchangedFiles()
{
    put(u"fica.md"_s, "Fica");
    put(u"muda.md"_s, "Muda");
    NotesRepository repository(m_folder);
    QList<NoteSummary> known = repository.list().notes;
    std::ranges::sort(known, {}, &NoteSummary::fileName);
    // Marks the summaries, so that a summary kept as given shows.
    for (NoteSummary &note : known)
        note.title = u"conhecido"_s;
    put(u"muda.md"_s, "Mudou");
    // Summaries passed in are reused for files whose stamp is unchanged, so fica.md comes back
    // with its marked title. muda.md changed size from 4 to 5 bytes and is summarised again.
    QList<NoteSummary> again = repository.list(known).notes;
    std::ranges::sort(again, {}, &NoteSummary::fileName);
    QCOMPARE(again.size(), 2);
    QCOMPARE(again[0], known[0]);
    QCOMPARE(again[1].title, u"Mudou"_s);
    QCOMPARE(again[1].stamp.size, 5);
}

void tst_NotesRepository::changesAreToldFromOwnWrites()
{
    NotesRepository repository(m_folder);
    const auto written = repository.save(u"n.md"_s, u"Orvi"_s);
    QVERIFY(written.has_value());
    // The version returned by the save equals what a read reports, with no extra read needed.
    QCOMPARE(repository.read(u"n.md"_s)->version, *written);
    QVERIFY(!repository.hasChangedSince(u"n.md"_s, *written));
    // The same bytes written again by someone else: no change.
    put(u"n.md"_s, "Orvi");
    QVERIFY(!repository.hasChangedSince(u"n.md"_s, *written));
    put(u"n.md"_s, "Outro");
    // Different bytes count as a change.
    QVERIFY(repository.hasChangedSince(u"n.md"_s, *written));
    // A file that is gone is made again by the next save, not kept aside.
    QVERIFY(QFile::remove(path(u"n.md"_s)));
    // A file that is gone reports no change, so the next save recreates it.
    QVERIFY(!repository.hasChangedSince(u"n.md"_s, *written));
}

void tst_NotesRepository::saveOverAVersionLeavesAnotherProgramsWrite()
{
    NotesRepository repository(m_folder);
    const auto first = repository.save(u"n.md"_s, u"Orvi"_s);
    QVERIFY(first.has_value());
    put(u"n.md"_s, "Outro");
    // The file changed since the given version, so the save is refused and the other program's
    // bytes stay.
    QCOMPARE(repository.save(u"n.md"_s, u"Orvi de novo"_s, *first).error(),
        NotesError::of(NotesError::Kind::changedMeanwhile));
    QCOMPARE(bytesOf(u"n.md"_s), QByteArray("Outro"));
    QCOMPARE(listedNames(), QStringList {u"n.md"_s});
    // No temporary or aside file is left by the refusal.
    QCOMPARE(QDir(m_folder).entryList(QDir::Files | QDir::Hidden), QStringList {u"n.md"_s});

    // The same bytes written again by someone else are no change; a file that is gone is made again.
    const auto second = repository.save(u"n.md"_s, u"Orvi"_s);
    QVERIFY(second.has_value());
    // The same bytes written by someone else do not block the save over the second version.
    put(u"n.md"_s, "Orvi");
    const auto third = repository.save(u"n.md"_s, u"Orvi 3"_s, *second);
    QVERIFY(third.has_value());
    QCOMPARE(bytesOf(u"n.md"_s), QByteArray("Orvi 3"));
    QCOMPARE(repository.read(u"n.md"_s)->version, *third);
    QVERIFY(QFile::remove(path(u"n.md"_s)));
    // A save over a version recreates a file that has since been removed.
    QVERIFY(repository.save(u"n.md"_s, u"Orvi 4"_s, *third).has_value());
    QCOMPARE(bytesOf(u"n.md"_s), QByteArray("Orvi 4"));
    QCOMPARE(QDir(m_folder).entryList(QDir::Files | QDir::Hidden), QStringList {u"n.md"_s});
}

void tst_NotesRepository::saveOverAVersionUnderASyncToolLosesNoLine()
{
    put(u"n.md"_s, "# n\n");
    NotesRepository repository(m_folder);
    test::SyncTool tool(m_folder);
    // Each save adds a line to the text it read, over the version it read.
    int saved = 0;
    int refused = 0;
    QSet<QByteArray> ours;
    // The loop races the sync tool for three seconds and counts saves and refusals.
    const QDeadlineTimer deadline(std::chrono::seconds(3));
    for (int round = 0; !deadline.hasExpired(); ++round) {
        const auto read = repository.read(u"n.md"_s);
        QVERIFY(read.has_value());
        const QByteArray line = "linha do Orvi " + QByteArray::number(round);
        const auto written
            = repository.save(u"n.md"_s, read->text + QString::fromUtf8(line) + u'\n', read->version);
        if (written) {
            ++saved;
            ours.insert(line);
        } else {
            // The only acceptable failure is a refusal because the file changed.
            QCOMPARE(written.error(), NotesError::of(NotesError::Kind::changedMeanwhile));
            ++refused;
        }
    }
    tool.stop();
    QVERIFY(saved > 0);
    QSet<QByteArray> onDisk;
    // Every .md file is read, since lines can end up in a copy that was kept aside as well as in
    // n.md.
    for (const QString &name : QDir(m_folder).entryList({u"*.md"_s}, QDir::Files))
        for (const QByteArray &line : bytesOf(name).split('\n'))
            onDisk.insert(line);
    // Every line the tool wrote must appear in some note on disk.
    const QSet<QByteArray> lost = tool.linesWritten() - onDisk;
    QVERIFY2(lost.isEmpty(),
        qPrintable(u"%1 of %2 lines lost (%3 saves, %4 refused)"_s.arg(lost.size())
                       .arg(tool.linesWritten().size())
                       .arg(saved)
                       .arg(refused)));
    // No temporary file survives the race.
    QVERIFY(QDir(m_folder).entryList({u"*.tmp-*"_s}, QDir::Files | QDir::Hidden).isEmpty());
}

void tst_NotesRepository::renameAtTheInstantOfTheSaveIsKeptAside_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("aside");
    QTest::newRow("short name") << u"n.md"_s << u"n 2.md"_s;
    // The number takes the place of the stem's last characters: the name stays within 255 bytes.
    QTest::newRow("255 bytes") << QString(252, u'n') + u".md"_s << QString(250, u'n') + u" 2.md"_s;
    // Each 'ç' is 2 bytes, so 126 × 2 + 3 = 255; dropping one 'ç' frees the 2 bytes for " 2".
    QTest::newRow("255 bytes, two bytes a letter")
        << QString(126, u'ç') + u".md"_s << QString(125, u'ç') + u" 2.md"_s;
}

void tst_NotesRepository::renameAtTheInstantOfTheSaveIsKeptAside()
{
    QFETCH(QString, name);
    QFETCH(QString, aside);
    put(name, "# n\n");
    NotesRepository repository(m_folder);
    const auto read = repository.read(name);
    QVERIFY(read.has_value());
    // A sync tool puts its version in place after the save's look, just before the swap.
    beforeExchange = [this, name] {
        put(u".sincronizando"_s, "# n\nde fora\n");
        QCOMPARE(::rename(QFile::encodeName(path(u".sincronizando"_s)).constData(),
                     QFile::encodeName(path(name)).constData()),
            0);
    };
    QString keptAside;
    // keptAside receives the name under which the tool's file was kept.
    const auto written = repository.save(name, u"# n\ndo Orvi\n"_s, read->version, &keptAside);
    QVERIFY2(written.has_value(), qPrintable(written ? QString() : written.error().message()));
    // Empty here shows the exchange really ran, together with its one-shot step.
    QVERIFY(!beforeExchange);
    // Both texts stay: the tool's file is never put back over a text it may already have read.
    QCOMPARE(bytesOf(name), QByteArray("# n\ndo Orvi\n"));
    QCOMPARE(keptAside, aside);
    QCOMPARE(bytesOf(aside), QByteArray("# n\nde fora\n"));
    QCOMPARE(repository.read(name)->version, *written);
    // Exactly the note and its aside copy, and no temporary file.
    QCOMPARE(entries(), (QStringList {aside, name}));
}

void tst_NotesRepository::sweepRemovesOnlyStaleTemporaryFiles()
{
    put(u"n.md"_s, "n");
    put(u"n.md.tmp-Ab12Cd"_s, "velho");
    put(u"n.md.tmp-Ef34Gh"_s, "novo");
    put(u"n.txt.tmp-Ab12Cd"_s, "outro programa");
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // Only these two are aged; n.md.tmp-Ef34Gh stays recent.
    for (const QString &name : {u"n.md.tmp-Ab12Cd"_s, u"n.txt.tmp-Ab12Cd"_s}) {
        QFile file(path(name));
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(now.addSecs(-3600), QFileDevice::FileModificationTime));
    }
    // With a cutoff of now-60s, only the old temporary of a note is removed. The recent one stays,
    // and so does the old one whose name is not a note's.
    QCOMPARE(NotesRepository(m_folder).sweepTemporaryFiles(now.addSecs(-60)), 1);
    QCOMPARE(entries(), (QStringList {u"n.md"_s, u"n.md.tmp-Ef34Gh"_s, u"n.txt.tmp-Ab12Cd"_s}));
}

void tst_NotesRepository::longNamesSave_data()
{
    QTest::addColumn<QString>("name");
    // The start of the temporary file's name, before ".tmp-" and mkstemp's six characters.
    QTest::addColumn<QString>("temporaryStart");
    // 244 bytes plus ".tmp-" (5) and six characters gives 255, so the whole name fits.
    QTest::newRow("244 bytes: the whole name")
        << QString(241, u'a') + u".md"_s << QString(241, u'a') + u".md"_s;
    // One byte over, so the stem is cut back to 241 bytes to keep the temporary name at 255.
    QTest::newRow("245 bytes") << QString(242, u'a') + u".md"_s << QString(241, u'a') + u".md"_s;
    QTest::newRow("255 bytes") << QString(252, u'a') + u".md"_s << QString(241, u'a') + u".md"_s;
    // Cut on a character, never inside one: 241 bytes would split a "ç".
    QTest::newRow("255 bytes, two bytes a letter")
        << QString(126, u'ç') + u".md"_s << QString(120, u'ç') + u".md"_s;
    const QString words = u"Reunião de planejamento: ações, responsáveis e prazos "_s.repeated(5);
    // The stem is cut on a character boundary and the extension keeps its case.
    QTest::newRow("255 bytes, Portuguese words, upper-case extension")
        << words.left(235) + u".MD"_s << words.left(224) + u".MD"_s;
}

void tst_NotesRepository::longNamesSave()
{
    QFETCH(QString, name);
    QFETCH(QString, temporaryStart);
    // Every row is a legal file name of at most 255 bytes.
    QVERIFY(name.toUtf8().size() <= 255);
    // Another program named the note; a note whose name is the shortened one is the user's too.
    put(name, "de outro programa");
    const QString shorter = QString(241, u'a') + u".md"_s;
    if (name != shorter)
        put(shorter, "outra nota");
    NotesRepository repository(m_folder);
    const QRegularExpression form(
        u"^"_s + QRegularExpression::escape(temporaryStart) + u"\\.tmp-[A-Za-z0-9]{6}$"_s);

    const auto saved = repository.save(name, u"# Título\nprimeira"_s);
    QVERIFY2(
        saved.has_value(), qPrintable(u"plain save: "_s + (saved ? QString() : saved.error().message())));
    QCOMPARE(bytesOf(name), QByteArray("# T\xc3\xadtulo\nprimeira"));
    // The plain save put its temporary file in place with rename, which recorded the source name.
    const QString plainTemporary = QString::fromUtf8(lastRenamedFrom);
    QVERIFY2(
        form.match(plainTemporary).hasMatch(), qPrintable(u"plain save's temporary: "_s + plainTemporary));

    // Over the version read: the exchange's path.
    const auto read = repository.read(name);
    QVERIFY(read.has_value());
    const auto swapped = repository.save(name, u"# Título\nsegunda"_s, read->version);
    QVERIFY2(swapped.has_value(),
        qPrintable(u"save over: "_s + (swapped ? QString() : swapped.error().message())));
    QCOMPARE(bytesOf(name), QByteArray("# T\xc3\xadtulo\nsegunda"));
    // The save over a version goes through renameat2, which also records its source.
    const QString swapTemporary = QString::fromUtf8(lastRenamedFrom);
    QVERIFY2(form.match(swapTemporary).hasMatch(), qPrintable(u"swap's temporary: "_s + swapTemporary));
    QVERIFY(swapTemporary.toUtf8().size() <= 255);
    QStringList notes = name == shorter ? QStringList {name} : QStringList {name, shorter};
    notes.sort();
    QCOMPARE(entries(), notes);

    // A write killed before its rename leaves its temporary file: never listed, swept once stale.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // A file named exactly like the swap's temporary, standing in for a write that died before its
    // rename.
    put(swapTemporary, "metade de um salvamento");
    makeOld(swapTemporary, now);
    QCOMPARE(listedNames(), notes);
    // The aged temporary is not listed and is the one file swept.
    QCOMPARE(repository.sweepTemporaryFiles(now.addSecs(-60)), 1);
    QCOMPARE(entries(), notes);
    QCOMPARE(bytesOf(name), QByteArray("# T\xc3\xadtulo\nsegunda"));

    // The rename to the title follows the save.
    QCOMPARE(repository.renameToMatchTitle(name, u"# Título\nsegunda"_s).value_or(QString()), u"Título.md"_s);
    QCOMPARE(bytesOf(u"Título.md"_s), QByteArray("# T\xc3\xadtulo\nsegunda"));
}

QTEST_GUILESS_MAIN(tst_NotesRepository)
#include "tst_NotesRepository.moc"
