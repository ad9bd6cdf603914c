/*
 * Loads the notes tab's QML view over a NotesModel backed by real files in a temporary folder, and
 * drives it the way a user would: clicks, typing and key presses, with the simulated clock and
 * queue deciding when saves and delayed steps run. The TabViewTest helpers find items by name and
 * act on them. init builds the services and the model afresh for each test. start activates the
 * model and loads NotesTabView.qml with it as viewModel. cleanup closes the view before dropping
 * the model and the queue. Each test checks the disk, the model and the items on screen, and
 * saveShot keeps screenshots of key states.
 */
#include "app/Notes/NotesModel.hpp"
#include "core/Settings/MemoryUserDefaults.hpp"
#include "platform/linux/DiskNoteFiles.hpp"
#include "platform/sim/SimClock.hpp"
#include "platform/sim/SimFileManager.hpp"
#include "platform/sim/SimFilePanels.hpp"
#include "platform/sim/SimMainQueue.hpp"
#include "support/PanelEscape.hpp"
#include "support/TabViewTest.hpp"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <unistd.h>

using namespace orvi;
using namespace Qt::StringLiterals;

// The notes tab on real files in a temporary folder, the way a user sees it.
class tst_NotesTabView : public test::TabViewTest {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void typesANoteSwitchesNotesAndFindsTheFileOnDisk();
    void emptyListAndSearch();
    void shownTabTakesTheTyping();
    void deleteAsksThenSendsToTheTrash();
    void escCancelsTheDeleteBeforeClosingThePanel();
    void conflictNoticeSitsAboveTheEditorUntilOK();
    void longNoteIsShownWholeAndEdited();
    void longNoteGoesInALineSliceAtATime();
    void tooLargeNoteCannotBeEdited();
    void failedSaveShowsInOrange();
    void leftOutFilesAndRecoveredTextAreTold();
    void everyTextIsPlain();
    void settingsCards();
    void toolTipsHaveThePanelLook();
    void madeWhileThePanelIsHidden();

private:
    QList<QQuickItem *> rows() const { return shownItems(u"noteRow"_s); }
    // Matches on the row's title property, not on the file name, and returns nullptr when no row
    // matches.
    QQuickItem *row(const QString &title) const
    {
        for (QQuickItem *r : rows())
            if (r->property("title").toString() == title)
                return r;
        return nullptr;
    }
    // The data folder handed to the model, <root>/data/orvi, plus Notes.
    QString notesFolder() const { return m_root.path() + u"/data/orvi/Notes"_s; }
    // Creates the notes folder if needed. QFile's WriteOnly mode truncates any earlier content.
    void put(const QString &name, const QByteArray &bytes)
    {
        QVERIFY(QDir().mkpath(notesFolder()));
        QFile file(notesFolder() + u'/' + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray onDisk(const QString &name) const
    {
        QFile file(notesFolder() + u'/' + name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Regular files only, sorted, so a folder put where a note was does not show.
    QStringList filesOnDisk() const { return QDir(notesFolder()).entryList(QDir::Files, QDir::Name); }
    // What the editor holds once the main queue has run (a long note goes in through it).
    int shownLength()
    {
        // Pending queue work runs first, so a long note fed in slices has gone in before the
        // length is read.
        m_queue->runPending();
        return item("noteEditor")->property("length").toInt();
    }
    void start();

    // One temporary root for the whole test object. init wipes it and makes it again before each
    // test.
    QTemporaryDir m_root;
    std::unique_ptr<SimClock> m_clock;
    std::unique_ptr<SimMainQueue> m_queue;
    std::unique_ptr<DiskNoteFiles> m_files;
    SimFileManager m_fileManager;
    SimFilePanels m_panels;
    // Rebuilt in init, so each test starts with empty settings.
    std::unique_ptr<MemoryUserDefaults> m_defaults;
    std::unique_ptr<NotesModel> m_model;
};

void tst_NotesTabView::init()
{
    QVERIFY(m_root.isValid());
    // The QTemporaryDir lives across all tests, so its contents are removed here and the root made
    // again.
    QDir(m_root.path()).removeRecursively();
    QVERIFY(QDir().mkpath(m_root.path()));
    m_clock = std::make_unique<SimClock>();
    m_queue = std::make_unique<SimMainQueue>(*m_clock);
    // Deleted notes go to a Trash folder under the root, never to the user's real trash.
    m_files = std::make_unique<DiskNoteFiles>(*m_clock, FreedesktopTrash(m_root.path() + u"/Trash"_s));
    m_defaults = std::make_unique<MemoryUserDefaults>();
    m_model = std::make_unique<NotesModel>(*m_defaults,
        NotesServices {*m_files, m_fileManager, m_panels, *m_queue, *m_clock, m_root.path() + u"/data/orvi"_s,
            m_root.path()});
    // Stops QML from taking ownership of the model and deleting it. The unique_ptr stays the
    // owner.
    QQmlEngine::setObjectOwnership(m_model.get(), QQmlEngine::CppOwnership);
}

void tst_NotesTabView::cleanup()
{
    // The view is closed before the model and the queue it uses are destroyed.
    closeView();
    m_model.reset();
    m_queue.reset();
}

void tst_NotesTabView::start()
{
    m_model->activate();
    // Made the way the panel makes a module's tab: its view over the module's view model.
    showInHost(QUrl(u"qrc:/qt/qml/Orvi/Notes/qml/NotesTabView.qml"_s),
        {{u"viewModel"_s, QVariant::fromValue<QObject *>(m_model.get())}}, {Qt::transparent, true});
}

void tst_NotesTabView::typesANoteSwitchesNotesAndFindsTheFileOnDisk()
{
    put(u"Mercado.md"_s, "# Mercado\nleite, pão\n");
    start();
    // Only the one file is listed at first, and no note is open.
    QCOMPARE(rows().size(), 1);
    QVERIFY(item("noNoteOpen")->isVisible());

    click(item("newNote"));
    // The click creates an empty Nova nota.md on disk at once.
    QCOMPARE(filesOnDisk(), (QStringList {u"Mercado.md"_s, u"Nova nota.md"_s}));
    QTRY_VERIFY(item("noteEditor")->hasActiveFocus());
    typeText(u"Ideias\nprimeira linha"_s);
    QCOMPARE(m_model->editorText(), u"Ideias\nprimeira linha"_s);
    // Typing marks a save as pending, and nothing is written until the queue advances.
    QCOMPARE(text("saveStatus"), u"salvando…"_s);
    QCOMPARE(onDisk(u"Nova nota.md"_s), QByteArray());
    m_queue->advance(0.8);
    QCOMPARE(onDisk(u"Nova nota.md"_s), QByteArray("Ideias\nprimeira linha"));
    QCOMPARE(text("saveStatus"), u"salvo"_s);
    QCOMPARE(item("saveStatus")->property("color").value<QColor>().name(QColor::HexArgb), u"#73ffffff"_s);
    saveShot(u"notes-tab-typing.png"_s);

    // Another row: the note is saved and its file takes its title's name before the other opens.
    typeText(u" e mais"_s);
    // Switching rows saves the typed text and renames the file after its first line, Ideias,
    // before Mercado loads.
    click(row(u"Mercado"_s));
    QCOMPARE(filesOnDisk(), (QStringList {u"Ideias.md"_s, u"Mercado.md"_s}));
    QCOMPARE(onDisk(u"Ideias.md"_s), QByteArray("Ideias\nprimeira linha e mais"));
    QCOMPARE(m_model->selectedFile(), u"Mercado.md"_s);
    QCOMPARE(item("noteEditor")->property("text").toString(), u"# Mercado\nleite, pão\n"_s);
    QTRY_COMPARE(rows().size(), 2);
    // Exactly one of the two rows is selected.
    QVERIFY(rows().at(0)->property("selected").toBool() != rows().at(1)->property("selected").toBool());
    saveShot(u"notes-tab-switched.png"_s);

    // The sort menu's label follows the order.
    m_model->setSortOrder(NotesModel::SortOrder::TitleAscending);
    QCOMPARE(text("sortLabel"), u"Título (A–Z)"_s);
    // The title order puts Ideias before Mercado.
    QCOMPARE(rows().at(0)->property("title").toString(), u"Ideias"_s);
}

void tst_NotesTabView::shownTabTakesTheTyping()
{
    // Chosen from the keyboard, the tab takes what is typed next: the search while no note is open.
    put(u"Mercado.md"_s, "# Mercado\nleite\n");
    start();
    // With no note open, focus lands in the search field.
    QTRY_VERIFY(item("searchField")->hasActiveFocus());
    typeText(u"mer"_s);
    QCOMPARE(m_model->query(), u"mer"_s);

    // With a note open, the note's editor, each time the tab comes back.
    m_model->setQuery(QString());
    m_model->select(u"Mercado.md"_s);
    // Hiding the tab and showing it again gives the editor focus, because a note is now selected.
    m_tab->setVisible(false);
    m_tab->setVisible(true);
    QTRY_VERIFY(item("noteEditor")->hasActiveFocus());
    // Ctrl+End puts the cursor at the end, so the typing appends.
    QTest::keyClick(m_view.get(), Qt::Key_End, Qt::ControlModifier);
    typeText(u"ovos"_s);
    QCOMPARE(m_model->editorText(), u"# Mercado\nleite\novos"_s);
}

void tst_NotesTabView::emptyListAndSearch()
{
    start();
    QQuickItem *empty = item("emptyList");
    QVERIFY(empty->isVisible());
    QCOMPARE(empty->property("title").toString(), u"Nenhuma nota"_s);
    QVERIFY(empty->property("hasAction").toBool());
    QVERIFY(!item("clearSearch")->isVisible());
    QCOMPARE(item("searchField")->property("placeholderText").toString(), u"Buscar"_s);

    put(u"a.md"_s, "Café");
    // reload picks up the file written behind the model's back.
    m_model->reload();
    QVERIFY(!empty->isVisible());
    click(item("searchField"));
    typeText(u"xyz"_s);
    QCOMPARE(m_model->query(), u"xyz"_s);
    QVERIFY(empty->isVisible());
    QCOMPARE(empty->property("title").toString(), u"Nada encontrado"_s);
    QCOMPARE(empty->property("detail").toString(), u"Tente outra busca."_s);
    // An action is offered when there are no notes at all, but not when a search finds nothing.
    QVERIFY(!empty->property("hasAction").toBool());
    click(item("clearSearch"));
    QCOMPARE(m_model->query(), QString());
    QCOMPARE(rows().size(), 1);
}

void tst_NotesTabView::leftOutFilesAndRecoveredTextAreTold()
{
    put(u"Ideias.md"_s, "# Ideias\n");
    // A name with a byte that is not valid UTF-8, to be counted in the left-out notice.
    const QByteArray odd = QFile::encodeName(notesFolder()) + "/Reuni\xe3o.md";
    QVERIFY(::close(::open(odd.constData(), O_CREAT | O_WRONLY, 0600)) == 0);
    const QString copy = m_root.path() + u"/data/orvi/Notas recuperadas/Plano.md"_s;
    QVERIFY(QDir().mkpath(QFileInfo(copy).path()));
    QVERIFY(QFile(copy).open(QIODevice::WriteOnly));
    // A stored recovery path stands for a copy left by an earlier run.
    m_defaults->setStringArray(NotesModel::recoveredKey, {copy});
    // The model from init is replaced, so this model starts with the key already set.
    m_model = std::make_unique<NotesModel>(*m_defaults,
        NotesServices {*m_files, m_fileManager, m_panels, *m_queue, *m_clock, m_root.path() + u"/data/orvi"_s,
            m_root.path()});
    QQmlEngine::setObjectOwnership(m_model.get(), QQmlEngine::CppOwnership);
    start();
    QCOMPARE(rows().size(), 1);
    QVERIFY(item("leftOutNotice")->isVisible());
    QCOMPARE(text("leftOutNotice"),
        u"1 arquivo .md não aparece porque o nome não está em UTF-8; renomeie-o para vê-lo aqui."_s);
    QVERIFY(item("recoveryNotice")->isVisible());
    QCOMPARE(m_model->recoveryNotice(),
        u"O Orvi não conseguiu salvar uma nota ao fechar. O texto dela está em ~/data/orvi/Notas recuperadas/"
        u"Plano.md."_s);
    saveShot(u"notes-tab-notices.png"_s);
    // Clears any earlier reveal, so the check below sees only this click.
    m_fileManager = {};
    click(item("revealRecovered"));
    QCOMPARE(m_fileManager.revealedFiles, QStringList {copy});
    click(item("dismissRecovery"));
    QVERIFY(!item("recoveryNotice")->isVisible());
    // Dismissing also deletes the key from the defaults.
    QVERIFY(!m_defaults->contains(NotesModel::recoveredKey));
    // With the odd file gone, a reload hides the left-out notice.
    QVERIFY(::unlink(odd.constData()) == 0);
    m_model->reload();
    QVERIFY(!item("leftOutNotice")->isVisible());
}

void tst_NotesTabView::deleteAsksThenSendsToTheTrash()
{
    put(u"a.md"_s, "Apagar");
    start();
    // QList::value gives nullptr instead of asserting when there is no row.
    click(rows().value(0));
    QVERIFY(!item("deleteConfirm")->isVisible());
    click(item("deleteNote"));
    QVERIFY(item("deleteConfirm")->isVisible());
    click(item("cancelDelete"));
    QVERIFY(!item("deleteConfirm")->isVisible());
    // A tap on a row closes the confirmation too.
    click(item("deleteNote"));
    click(rows().value(0));
    QVERIFY(!item("deleteConfirm")->isVisible());

    click(item("deleteNote"));
    click(item("confirmDelete"));
    QVERIFY(filesOnDisk().isEmpty());
    // The file lands in the test trash's files folder, following the freedesktop trash layout.
    QVERIFY(QFile::exists(m_root.path() + u"/Trash/files/a.md"_s));
    QVERIFY(item("noNoteOpen")->isVisible());
    // The notice shows although no note is open, for 4 seconds.
    QVERIFY(item("banner")->isVisible());
    QCOMPARE(item("banner")->childItems().value(0)->property("text").toString(),
        u"Nota enviada para a Lixeira."_s);
    saveShot(u"notes-tab-deleted.png"_s);
    // After 4 simulated seconds the banner is gone.
    m_queue->advance(4);
    QVERIFY(!item("banner")->isVisible());
}

void tst_NotesTabView::escCancelsTheDeleteBeforeClosingThePanel()
{
    put(u"a.md"_s, "Fica");
    start();
    test::PanelEscape panel(m_view->rootObject());
    click(rows().value(0));
    click(item("deleteNote"));
    QVERIFY(item("deleteConfirm")->isVisible());
    // The first Esc closes only the delete question: the panel stays open and the file stays on
    // disk.
    QVERIFY(panel.press());
    QVERIFY2(panel.panelCloses() == 0, "the Esc over the question closed the panel");
    QVERIFY2(!item("deleteConfirm")->isVisible(), "Esc left the question open");
    QCOMPARE(filesOnDisk(), QStringList {u"a.md"_s});
    // A second Esc, with no question open, closes the panel once.
    QVERIFY(panel.press());
    QCOMPARE(panel.panelCloses(), 1);
}

void tst_NotesTabView::conflictNoticeSitsAboveTheEditorUntilOK()
{
    put(u"Ideias.md"_s, "# Ideias\n");
    start();
    click(rows().value(0));
    put(u"Ideias.md"_s, "# Ideias\nde outro editor\n");
    m_model->editorTextChanged(u"# Ideias\nno Orvi\n"_s);
    m_queue->advance(0.8);
    // The stale edit goes to a copy, as in the model tests.
    QCOMPARE(filesOnDisk(), (QStringList {u"Ideias 2.md"_s, u"Ideias.md"_s}));

    QQuickItem *notice = item("conflictNotice");
    QVERIFY(notice->isVisible());
    QCOMPARE(text("conflictText"),
        u"Outro programa mudou «Ideias.md» enquanto você editava. Seu texto foi salvo à parte, em «Ideias "
        u"2.md»."_s);
    // The whole notice, its wrapped text included, sits above the editor's first line.
    const auto inScene
        = [](QQuickItem *i) { return i->mapRectToScene(QRectF(0, 0, i->width(), i->height())); };
    QQuickItem *noticeText = item("conflictText");
    QQuickItem *editor = item("noteEditor");
    // QTRY_ waits for layout. The height check rules out a text item that is still unlaid or
    // empty, whose zero height would pass the position check trivially.
    QTRY_VERIFY2(inScene(noticeText).height() > 20 && inScene(notice).bottom() <= inScene(editor).top(),
        qPrintable(u"the notice's text is %1 high and ends at %2, the editor starts at %3"_s
                       .arg(inScene(noticeText).height())
                       .arg(inScene(notice).bottom())
                       .arg(inScene(editor).top())));
    QVERIFY(inScene(noticeText).bottom() <= inScene(notice).bottom());
    saveShot(u"notes-tab-conflict.png"_s);

    // Sixty simulated seconds do not hide the notice; only the OK button does.
    m_queue->advance(60);
    QVERIFY(notice->isVisible());
    click(item("dismissConflict"));
    QVERIFY(!notice->isVisible());
}

void tst_NotesTabView::longNoteIsShownWholeAndEdited()
{
    // Long enough that the editor waits for its own width before it takes the text.
    put(u"Longa.md"_s, "# Longa\n" + QByteArray(70'000, 'a'));
    start();
    click(rows().value(0));
    QQuickItem *editor = item("noteEditor");
    // 70,000 letters plus the 8-character title line give 70,008. QTRY_ retries because the text
    // arrives through the queue.
    QTRY_COMPARE(shownLength(), 70'008);
    QCOMPARE(editor->property("readOnly").toBool(), false);
    editor->forceActiveFocus();
    QTest::keyClick(m_view.get(), Qt::Key_End, Qt::ControlModifier);
    typeText(u"b"_s);
    QCOMPARE(m_model->editorText(), u"# Longa\n"_s + QString(70'000, u'a') + u'b');

    // Shown again, the view made anew takes the whole text too.
    closeView();
    start();
    // After the typed b the length is 70,009, and a new view takes all of it.
    QTRY_COMPARE(shownLength(), 70'009);
    QCOMPARE(m_model->editorText().size(), 70'009);
}

void tst_NotesTabView::longNoteGoesInALineSliceAtATime()
{
    // 4,000 lines of 29 characters: 116,000 characters, more than a few milliseconds of layout.
    QByteArray lines;
    for (int n = 1000; n < 5000; ++n)
        lines += "Linha " + QByteArray::number(n) + ": reunião às nove.\n";
    // ã and à take two bytes each in UTF-8, so each 29-character line is 31 bytes: 4,000 × 31 =
    // 124,000.
    QCOMPARE(lines.size(), 124'000);
    put(u"Longa.md"_s, lines);
    put(u"Curta.md"_s, "# Curta\n");
    start();
    // The note has no heading, so its row title is its first line.
    click(row(u"Linha 1000: reunião às nove."_s));
    QQuickItem *editor = item("noteEditor");
    QTRY_VERIFY(editor->property("length").toInt() > 0);

    // One turn gives the editor the first whole lines only, and it takes no typing until it holds
    // them all.
    const QString first = editor->property("text").toString();
    // The first slice holds 282 whole lines, from 1000 to 1281, of 29 characters each: 8,178
    // characters.
    QCOMPARE(first.size(), 8'178);
    QVERIFY(first.endsWith(u"\nLinha 1281: reunião às nove.\n"_s));
    QVERIFY(editor->property("readOnly").toBool());
    // The model already holds the whole text while the editor has only the first slice.
    QCOMPARE(m_model->editorText().size(), 116'000);

    // Running the queue's pending work delivers the rest.
    m_queue->runPending();
    QCOMPARE(editor->property("text").toString(), m_model->editorText());
    QVERIFY(!editor->property("readOnly").toBool());
    QCOMPARE(editor->property("cursorPosition").toInt(), 0);
    // The slices are not the user's to undo.
    editor->forceActiveFocus();
    // Ctrl+Z right after loading undoes nothing, so the length stays 116,000.
    QTest::keyClick(m_view.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(editor->property("length").toInt(), 116'000);
    typeText(u"#"_s);
    QVERIFY(m_model->editorText().startsWith(u"#Linha 1000: reunião às nove.\nLinha 1001"_s));
    QCOMPARE(m_model->editorText().size(), 116'001);
    // Undo removes only the typed character.
    QTest::keyClick(m_view.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(m_model->editorText().size(), 116'000);

    // Another note chosen while one is going in: the rest of the first never lands in the second.
    click(row(u"Curta"_s));
    click(row(u"Linha 1000: reunião às nove."_s));
    QTRY_VERIFY(editor->property("length").toInt() > 0);
    QCOMPARE(editor->property("length").toInt(), 8'178);
    // Leaving in mid-load must drop the remaining slices, so Curta is unchanged even after the
    // queue runs.
    click(row(u"Curta"_s));
    QCOMPARE(editor->property("text").toString(), u"# Curta\n"_s);
    QVERIFY(!editor->property("readOnly").toBool());
    QCOMPARE(editor->property("cursorPosition").toInt(), 0);
    m_queue->runPending();
    QCOMPARE(editor->property("text").toString(), u"# Curta\n"_s);
    QCOMPARE(m_model->editorText(), u"# Curta\n"_s);

    // The tab hidden while the note goes in, and shown again.
    click(row(u"Linha 1000: reunião às nove."_s));
    QTRY_VERIFY(item("noteEditor")->property("length").toInt() > 0);
    // The view is closed in mid-load and the queue runs with no view. The new view must still take
    // the whole text.
    closeView();
    m_queue->runPending();
    start();
    QTRY_COMPARE(shownLength(), 116'000);
    QCOMPARE(item("noteEditor")->property("text").toString(), m_model->editorText());
    // The file keeps its 124,000 bytes through the interrupted load.
    QCOMPARE(onDisk(m_model->selectedFile()).size(), 124'000);
}

void tst_NotesTabView::tooLargeNoteCannotBeEdited()
{
    // A file this large opens read-only, with no editor and no delete button.
    put(u"grande.md"_s, QByteArray(2'000'001, 'a'));
    start();
    click(rows().value(0));
    QQuickItem *readOnly = item("readOnlyNote");
    QVERIFY(readOnly->isVisible());
    QCOMPARE(readOnly->property("title").toString(), u"Não dá para editar aqui"_s);
    QCOMPARE(readOnly->property("detail").toString(), u"Arquivo grande demais para editar aqui"_s);
    QVERIFY(!item("noteEditor")->isVisible());
    QVERIFY(!item("deleteNote")->isVisible());
    // The read-only card's action reveals the file in the file manager instead.
    click(item(readOnly, "action"));
    QCOMPARE(m_fileManager.revealedFiles, QStringList {notesFolder() + u"/grande.md"_s});
}

void tst_NotesTabView::failedSaveShowsInOrange()
{
    put(u"a.md"_s, "Texto");
    start();
    click(rows().value(0));
    // Another program puts a folder where the note was: the write cannot replace it.
    QVERIFY(QFile::remove(notesFolder() + u"/a.md"_s));
    QVERIFY(QDir().mkpath(notesFolder() + u"/a.md"_s));
    item("noteEditor")->forceActiveFocus();
    QTRY_VERIFY(item("noteEditor")->hasActiveFocus());
    QTest::keyClick(m_view.get(), Qt::Key_End, Qt::ControlModifier);
    typeText(u"!"_s);
    m_queue->advance(0.8);
    QCOMPARE(text("saveStatus"), u"erro: não consegui salvar (há uma pasta com o nome da nota)"_s);
    // Laid out at the row's width first.
    QVERIFY(QQuickTest::qWaitForPolish(m_view.get()));
    QVERIFY2(!item("saveStatus")->property("truncated").toBool(), "the reason is cut off on screen");
    // The failure colour is orange, unlike the dim white of the saved status.
    QCOMPARE(item("saveStatus")->property("color").value<QColor>(), QColor(u"#ff9f0a"_s));
    QVERIFY(m_model->editorText().endsWith(u'!'));
    saveShot(u"notes-tab-failed.png"_s);

    // With the folder gone, the next save succeeds and both typed characters reach the disk.
    QVERIFY(QDir(notesFolder() + u"/a.md"_s).removeRecursively());
    typeText(u"?"_s);
    m_queue->advance(0.8);
    QCOMPARE(text("saveStatus"), u"salvo"_s);
    QVERIFY(onDisk(u"a.md"_s).endsWith("!?"));
}

void tst_NotesTabView::everyTextIsPlain()
{
    // The note's text holds markup tags, so any field that read it as rich text would render it as
    // bold and italic.
    put(u"a.md"_s, "<b>negrito</b>\n<i>x</i>");
    start();
    click(rows().value(0));
    // The delete question is opened so its texts are checked too.
    click(item("deleteNote"));
    // The fields' own placeholders show our fixed texts.
    const QStringList rich = test::richTexts(m_tab, true);
    QVERIFY2(rich.isEmpty(), qPrintable(rich.join(u"; ")));
}

void tst_NotesTabView::settingsCards()
{
    m_model->activate();
    showInHost(QUrl(u"qrc:/qt/qml/Orvi/Notes/qml/NotesSettingsCards.qml"_s),
        {{u"model"_s, QVariant::fromValue<QObject *>(m_model.get())}}, {Qt::transparent});
    QVERIFY(!item("notesOffCard")->isVisible());
    QVERIFY(item("notesFolderCard")->isVisible());
    // The folder is shown with the root as ~.
    QCOMPARE(text("folderPath"), u"~/data/orvi/Notes"_s);
    QVERIFY(!item("folderNote")->isVisible());
    QVERIFY(!item("defaultFolder")->isVisible());

    QVERIFY(QDir().mkpath(m_root.path() + u"/Documentos/Notas"_s));
    click(item("chooseFolder"));
    QVERIFY(m_panels.isShowing());
    // The simulated panel answers with the new folder, and the path and the reset button follow
    // it.
    m_panels.answer(m_root.path() + u"/Documentos/Notas"_s);
    QCOMPARE(text("folderPath"), u"~/Documentos/Notas"_s);
    QVERIFY(item("defaultFolder")->isVisible());

    // The switch inside the notesEditor card turns monospaced on and stores it in the defaults.
    click(item("notesEditor")->findChild<QQuickItem *>(u"switch"_s));
    QVERIFY(m_model->monospaced());
    QVERIFY(m_defaults->boolValue(NotesModel::monospacedKey));

    // Turning the model off shows the notes-off card.
    m_model->deactivate();
    QVERIFY(item("notesOffCard")->isVisible());
    saveShot(u"notes-settings.png"_s);

    // The chosen folder goes away: the default is used, with the notice, and no reset is offered.
    QVERIFY(QDir(m_root.path() + u"/Documentos"_s).removeRecursively());
    m_model->activate();
    QCOMPARE(text("folderPath"), u"~/data/orvi/Notes"_s);
    QVERIFY(item("folderNote")->isVisible());
    QCOMPARE(text("folderNote"), u"a pasta escolhida não existe mais; usando a padrão"_s);
    QVERIFY(!item("defaultFolder")->isVisible());
}

void tst_NotesTabView::toolTipsHaveThePanelLook()
{
    start();
    QQuickItem *button = item("newNote");
    // Hovering over the button's centre brings up its tooltip.
    QTest::mouseMove(
        m_view.get(), button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint());
    // A tooltip lives in the window's overlay, outside the tab.
    QQuickItem *tip = nullptr;
    QTRY_VERIFY((tip = test::findNamedItem(m_view->contentItem(), u"toolTipText"_s)) && tip->isVisible());
    QCOMPARE(tip->property("text").toString(), u"Nova nota"_s);
    // The tooltip background uses the panel's fixed colour.
    QCOMPARE(test::findNamedItem(m_view->contentItem(), u"toolTipBackground"_s)
                 ->property("color")
                 .value<QColor>()
                 .name(QColor::HexArgb),
        u"#f51c1c1f"_s);
}

void tst_NotesTabView::madeWhileThePanelIsHidden()
{
    m_model->activate();
    // Loading the view while it is hidden must print no warnings.
    QCOMPARE(warningsWhenLoadedHidden(QUrl(u"qrc:/qt/qml/Orvi/Notes/qml/NotesTabView.qml"_s),
                 {{u"viewModel"_s, QVariant::fromValue<QObject *>(m_model.get())}}),
        QStringList());
}

// QTEST_MAIN makes a full GUI application, which the QML views need.
QTEST_MAIN(tst_NotesTabView)
#include "tst_NotesTabView.moc"
