/*
 * Tests the clipboard tab and its settings page by loading their QML over a ClipboardModel built
 * on simulated platform services. A simulated clock and main queue decide when timers and deferred
 * work run. A simulated pasteboard supplies copies "from other applications". A storage-opening
 * callback gives the model an encrypted on-disk store, a keyring refusal or a deferred answer.
 * Before each test, init builds a fresh model with a QAbstractItemModelTester on its rows, and
 * cleanup closes the view before it releases the shortcut models, the tester and the model. Tests
 * use the model directly (queries, filters, pins, empty states) and also through rendered items
 * found by objectName, and data-driven tests read their *_data columns with QFETCH.
 */
#include "app/Clipboard/ClipboardModel.hpp"
#include "app/Clipboard/ClipboardModule.hpp"
#include "app/Notes/NotesModel.hpp"
#include "app/QmlModule.hpp"
#include "app/Settings/NamedShortcutModel.hpp"
#include "app/Support/DismissibleLayer.hpp"
#include "core/Settings/MemoryUserDefaults.hpp"
#include "platform/Keychain.hpp"
#include "platform/linux/AESGCMCipher.hpp"
#include "platform/linux/ClipboardStore.hpp"
#include "platform/sim/SimAlerts.hpp"
#include "platform/sim/SimClock.hpp"
#include "platform/sim/SimFileEvents.hpp"
#include "platform/sim/SimFileManager.hpp"
#include "platform/sim/SimFilePanels.hpp"
#include "platform/sim/SimGlobalShortcuts.hpp"
#include "platform/sim/SimKeySynth.hpp"
#include "platform/sim/SimMainQueue.hpp"
#include "platform/sim/SimNoteFiles.hpp"
#include "platform/sim/SimPasteboard.hpp"
#include "platform/sim/SimWorkQueue.hpp"
#include "support/PanelEscape.hpp"
#include "support/TabViewTest.hpp"
#include "tests/support/ClipboardOpening.hpp"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

// Registers ClipboardItem as a metatype so metaLine_data can declare it as a QTest column and
// metaLine can QFETCH it.
Q_DECLARE_METATYPE(ClipboardItem)

namespace {
// The fixed instant that init sets on the simulated clock. entry stamps items 300 seconds before
// it, so meta text computed against start reads "há 5 min".
const QDateTime start = QDateTime::fromSecsSinceEpoch(1'740'830'400, Qt::UTC);

// Builds a history item copied 300 s before start under a fresh UUID. copyCount is set after make,
// so a count of 3 gives the "3×" suffix in the meta line.
ClipboardItem entry(const ClipboardContent &content, qint64 copyCount = 1,
    std::optional<QString> appName = std::nullopt, ClipboardOrigin origin = ClipboardOrigin::copy)
{
    ClipboardItem item = ClipboardItem::make(
        QUuid::createUuid(), content, start.addSecs(-300), std::nullopt, std::move(appName), false, origin);
    item.copyCount = copyCount;
    return item;
}

// An image descriptor in which only width and height vary. metaLine_data shows 1920 by 1080
// rendered as "1920×1080", and a 0 by 0 picture gives no size at all.
ImageDescriptor picture(qint64 width, qint64 height)
{
    return {u"00"_s, width, height, 10, u"00.img"_s, std::nullopt};
}
} // namespace

// Members this class uses but does not declare, such as m_view, m_tab, click, saveShot,
// showInHost, shownItems and closeView, come from test::TabViewTest.
class tst_ClipboardTabView : public test::TabViewTest {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void metaLine_data();
    void metaLine();
    void rowsFollowTheHistoryAndTheFilters();
    void goneFileShowsFiveSecondsAfterItsCheck();
    void existenceAnswersForgottenAbove400_data();
    void existenceAnswersForgottenAbove400();
    void emptyStatesAndFooter_data();
    void emptyStatesAndFooter();
    void moduleDescriptor();
    void tabShowsRowsAndCopiesBack();
    void shownTabTakesTheTyping();
    void clearConfirmation();
    void escClosesTheMenuThenTheQuestionThenThePanel();
    void menusAreDarkWithALegibleCurrentItem_data();
    void menusAreDarkWithALegibleCurrentItem();
    void historyNotSavedIsSaidPlainly();
    void keyringWaitIsSaidAndTheTabWorks();
    void everyTextIsPlain();
    void settingsPage();
    void settingsShortcuts_data();
    void settingsShortcuts();
    void settingsEscClosesTheQuestionsAfterARecording();
    void madeWhileThePanelIsHidden();

private:
    // Posts UTF-8 plain text as a copy from another application, then drains the main queue so the
    // model has recorded it before the caller inspects rows.
    void copy(const QString &text)
    {
        m_pasteboard.copyFromOtherApplication({{PasteboardTypes::plainText, text.toUtf8()}});
        m_queue->runPending();
    }
    // Creates an empty file in the temporary directory and returns its path, or an empty string
    // when it cannot be opened. The QFile closes when it leaves scope, and the file stays on disk.
    QString touch(const QString &name) const
    {
        const QString path = m_dir.path() + u'/' + name;
        QFile file(path);
        return file.open(QIODevice::WriteOnly) ? path : QString();
    }
    // Scans the rows model by ItemIdRole and returns -1 when the id is not among the shown rows,
    // for example when a filter hides it.
    int rowOf(const QString &id) const
    {
        const ClipboardRowsModel *rows = m_model->rows();
        for (int row = 0; row < rows->rowCount(); ++row)
            if (rows->index(row).data(ClipboardRowsModel::ItemIdRole).toString() == id)
                return row;
        return -1;
    }
    // Lists PreviewRole top to bottom, so comparisons follow row order: after three copies the
    // newest comes first.
    QStringList previews() const
    {
        QStringList out;
        const ClipboardRowsModel *rows = m_model->rows();
        for (int row = 0; row < rows->rowCount(); ++row)
            out << rows->index(row).data(ClipboardRowsModel::PreviewRole).toString();
        return out;
    }
    // Visible delegates whose objectName is clipboardRow. Hidden ones are left out, so the count
    // follows what is on screen.
    QList<QQuickItem *> rowItems() const { return shownItems(u"clipboardRow"_s); }
    // Only what shows: a hidden item reads as "<none>".
    QString text(const char *name) const { return test::visibleText(m_tab, name); }
    // Loads the tab QML into the host with viewModel bound to the fixture model. init has already
    // given the model CppOwnership, so QML never deletes it.
    void showTab()
    {
        showInHost(QUrl(u"qrc:/qt/qml/Orvi/Clipboard/qml/ClipboardTabView.qml"_s),
            {{u"viewModel"_s, QVariant::fromValue<QObject *>(m_model.get())}}, {Qt::transparent});
    }
    // The clipboard settings page over the fixture's model and the given notes.
    std::unique_ptr<QObject> showSettingsPage(NotesModel &notes);

    // Lives as long as the test object, so the store folder and touched files persist between test
    // functions. init wipes only the Clipboard subfolder.
    QTemporaryDir m_dir;
    // Read by the storage-opening callback, so it takes effect only when init runs again. The
    // tests set it, reset m_model and call init.
    bool m_keyringRefuses = false;
    // While set, the keyring answers only through m_keyringAnswer.
    bool m_keyringWaits = false;
    // Holds the deferred store delivery while m_keyringWaits is set. Calling it hands the model
    // its on-disk store late.
    std::function<void()> m_keyringAnswer;
    // The clock and queue are rebuilt by every init. Tests that rerun init reset m_model first, so
    // the old model goes before the services it was built over are replaced.
    std::unique_ptr<SimClock> m_clock;
    std::unique_ptr<SimMainQueue> m_queue;
    std::unique_ptr<MemoryUserDefaults> m_defaults;
    SimPasteboard m_pasteboard;
    SimKeySynth m_keys;
    SimWorkQueue m_io;
    SimFileEvents m_files;
    SimAlerts m_alerts;
    SimFilePanels m_capturePanels;
    std::unique_ptr<ClipboardModel> m_model;
    // Checks every change the rows model reports. It has to go before m_model, and cleanup resets
    // it first.
    std::unique_ptr<QAbstractItemModelTester> m_tester;
    SimGlobalShortcuts m_system;
    // Created only by showSettingsPage. The two NamedShortcutModels are built over it, and cleanup
    // resets them before it.
    std::unique_ptr<GlobalShortcut> m_shortcuts;
    std::unique_ptr<NamedShortcutModel> m_openShortcut;
    std::unique_ptr<NamedShortcutModel> m_plainShortcut;
};

// Starts each test at the fixed instant with recording enabled in the defaults, so an activated
// model records copies unless a test turns that off.
void tst_ClipboardTabView::init()
{
    m_clock = std::make_unique<SimClock>();
    m_clock->setNow(start);
    m_queue = std::make_unique<SimMainQueue>(*m_clock);
    m_defaults = std::make_unique<MemoryUserDefaults>();
    m_defaults->setBool(ClipboardKeys::recording, true);
    const QString folder = m_dir.path() + u"/Clipboard"_s;
    // Removes history a previous test stored through the same folder, so every model opens an
    // empty store.
    QDir(folder).removeRecursively();
    // A home with a desktop folder and no pictures folder yet.
    m_files.makeFolder(u"/home/ana/Área de Trabalho"_s);
    // One cipher is shared by every store this callback opens, including the one delivered late
    // through m_keyringAnswer.
    auto cipher = std::make_shared<AESGCMCipher>(QByteArray(32, 'k'));
    // The storage-opening callback chooses among three outcomes: a late delivery, a keychain
    // error, or a store opened immediately.
    m_model = std::make_unique<ClipboardModel>(
        ClipboardServices {*m_queue, *m_clock, *m_defaults, m_pasteboard, m_keys, m_io, nullptr,
            [this, folder, cipher](std::function<void(ClipboardStorageOpening)> done) {
                // In this branch done is kept and not called, so the model keeps its history in
                // memory until the test calls m_keyringAnswer.
                if (m_keyringWaits) {
                    m_keyringAnswer
                        = [done, folder, cipher] { done(std::make_shared<ClipboardStore>(folder, cipher)); };
                    return Subscription();
                }
                // A refusal comes back as a keychain interactionNotAllowed error. The tab words
                // this as the history not being saved.
                if (m_keyringRefuses)
                    done(std::unexpected(ClipboardKeyError::keychain(KeychainStatus::interactionNotAllowed)));
                else
                    done(std::make_shared<ClipboardStore>(folder, cipher));
                return Subscription();
            },
            [] { return true; }, test::deletingAtOnce([] { return true; }), {},
            CaptureServices {m_files, m_alerts, m_capturePanels, u"/home/ana"_s, std::nullopt,
                {u"/home/ana/Imagens"_s, u"/home/ana/Área de Trabalho"_s}}});
    // Keeps the QML engine from taking ownership of the model, which the unique_ptr owns and
    // destroys in cleanup.
    QQmlEngine::setObjectOwnership(m_model.get(), QQmlEngine::CppOwnership);
    // With the QtTest reporting mode, any inconsistent signal or row count from the rows model
    // fails the current test.
    m_tester = std::make_unique<QAbstractItemModelTester>(
        m_model->rows(), QAbstractItemModelTester::FailureReportingMode::QtTest);
}

// Closes the view first so QML stops reading the models before they are destroyed. The keyring
// switches go back to normal so the next init opens a store at once.
void tst_ClipboardTabView::cleanup()
{
    closeView();
    m_openShortcut.reset();
    m_plainShortcut.reset();
    m_shortcuts.reset();
    m_tester.reset();
    m_model.reset();
    m_keyringRefuses = false;
    m_keyringWaits = false;
    m_keyringAnswer = {};
}

// Each row holds the item, whether its files are missing, the expected meta line and the symbol
// name. The age part is always "há 5 min" because entry dates items 300 s before start.
void tst_ClipboardTabView::metaLine_data()
{
    QTest::addColumn<ClipboardItem>("item");
    QTest::addColumn<bool>("missing");
    QTest::addColumn<QString>("meta");
    QTest::addColumn<QString>("symbol");
    // App name, age and count are joined with " · ". The count appears because copyCount is 3.
    QTest::newRow("text copied three times") << entry(ClipboardContent::text(u"olá"_s), 3, u"Firefox"_s)
                                             << false << u"Firefox · há 5 min · 3×"_s << u"text.alignleft"_s;
    QTest::newRow("link") << entry(ClipboardContent::text(u"https://exemplo.com.br/a"_s)) << false
                          << u"há 5 min"_s << u"link"_s;
    // A sized image puts its dimensions before the age. The next row shows a 0 by 0 image leaving
    // them out.
    QTest::newRow("image without source") << entry(ClipboardContent::image(picture(1920, 1080))) << false
                                          << u"1920×1080 · há 5 min"_s << u"photo"_s;
    QTest::newRow("image without width")
        << entry(ClipboardContent::image(picture(0, 0))) << false << u"há 5 min"_s << u"photo"_s;
    // A screenshot is labelled "print" in place of the app name, even though an app name is given.
    QTest::newRow("screenshot names its origin")
        << entry(ClipboardContent::image(picture(4, 3)), 1, u"Firefox"_s, ClipboardOrigin::screenshot)
        << false << u"print · 4×3 · há 5 min"_s << u"photo"_s;
    QTest::newRow("recording") << entry(
        ClipboardContent::files({u"/v.mov"_s}), 1, {}, ClipboardOrigin::recording)
                               << false << u"gravação · há 5 min"_s << u"doc"_s;
    // missing=true puts "arquivo não encontrado" first, and copyCount 2 adds "2×".
    QTest::newRow("files gone") << entry(ClipboardContent::files({u"/a"_s, u"/b"_s}), 2) << true
                                << u"arquivo não encontrado · há 5 min · 2×"_s << u"doc"_s;
}

// metaText and symbolName are static and take start as the current time, so no model or clock is
// involved.
void tst_ClipboardTabView::metaLine()
{
    QFETCH(ClipboardItem, item);
    QFETCH(bool, missing);
    QFETCH(QString, meta);
    QFETCH(QString, symbol);
    QCOMPARE(ClipboardRowsModel::metaText(item, missing, start), meta);
    QCOMPARE(ClipboardRowsModel::symbolName(ClipboardRowsModel::kind(item)), symbol);
}

// Three copies show newest first. The link in the middle reads "agora" because the simulated clock
// has not moved since it was copied.
void tst_ClipboardTabView::rowsFollowTheHistoryAndTheFilters()
{
    m_model->activate();
    copy(u"café com leite"_s);
    copy(u"https://exemplo.com.br"_s);
    copy(u"pão"_s);
    QCOMPARE(previews(), (QStringList {u"pão"_s, u"https://exemplo.com.br"_s, u"café com leite"_s}));
    const QModelIndex link = m_model->rows()->index(1);
    QCOMPARE(link.data(ClipboardRowsModel::KindRole).value<ClipboardRowsModel::Kind>(),
        ClipboardRowsModel::Kind::Link);
    QCOMPARE(link.data(ClipboardRowsModel::MetaRole).toString(), u"agora"_s);
    QCOMPARE(link.data(ClipboardRowsModel::HasThumbnailRole).toBool(), false);

    // "cafe" without an accent matches "café com leite", so the query matches across accents.
    m_model->setQuery(u"cafe"_s);
    QCOMPARE(previews(), QStringList {u"café com leite"_s});
    m_model->setQuery({});
    // The Links filter keeps only the URL row and changes the filter label. Setting All afterwards
    // restores the three rows for the steps that follow.
    m_model->setKindFilterValue(ClipboardModel::KindFilter::Links);
    QCOMPARE(m_model->kindFilterLabel(), u"Links"_s);
    QCOMPARE(previews(), QStringList {u"https://exemplo.com.br"_s});
    m_model->setKindFilterValue(ClipboardModel::KindFilter::All);

    // Row 2 is the oldest item. Pinning can move it, so rowOf finds its row again after the
    // toggle.
    const QString id = m_model->rows()->index(2).data(ClipboardRowsModel::ItemIdRole).toString();
    m_model->togglePinItem(id);
    QCOMPARE(previews().at(rowOf(id)), u"café com leite"_s);
    QVERIFY(m_model->rows()->index(rowOf(id)).data(ClipboardRowsModel::PinnedRole).toBool());
    // Copying writes the text back to the pasteboard and flags the row as copied. The flag clears
    // once flashSeconds of simulated time pass.
    m_model->copyItem(id);
    QCOMPARE(m_pasteboard.text(), std::optional(u"café com leite"_s));
    // Looked up by preview because copying the item can reorder the rows.
    const int copiedRow = int(previews().indexOf(u"café com leite"_s));
    QVERIFY(m_model->rows()->index(copiedRow).data(ClipboardRowsModel::CopiedRole).toBool());
    m_queue->advance(ClipboardModel::flashSeconds);
    QVERIFY(!m_model->rows()->index(copiedRow).data(ClipboardRowsModel::CopiedRole).toBool());
    // Removing the top row leaves 2 items. An unknown id is ignored and the count stays 2.
    m_model->removeItem(m_model->rows()->index(0).data(ClipboardRowsModel::ItemIdRole).toString());
    QCOMPARE(m_model->itemCount(), 2);
    m_model->removeItem(u"not-an-id"_s);
    QCOMPARE(m_model->itemCount(), 2);
}

// A file entry is rechecked only while a view is on screen. The file is deleted at 2 s; at 4.9 s
// nothing has been redrawn; at 5.0 s exactly one dataChanged arrives with MissingRole set.
void tst_ClipboardTabView::goneFileShowsFiveSecondsAfterItsCheck()
{
    m_model->activate();
    const QString path = touch(u"relatório.pdf"_s);
    m_pasteboard.copyFromOtherApplication(
        {{PasteboardTypes::uriList, QUrl::fromLocalFile(path).toEncoded()}});
    m_queue->runPending();
    // setViewOnScreen takes the object passed as the view, here a bare QObject.
    QObject view;
    m_model->setViewOnScreen(&view, true);
    ClipboardRowsModel *rows = m_model->rows();
    QVERIFY(!rows->index(0).data(ClipboardRowsModel::MissingRole).toBool());
    // Counts redraws, so each changed existence answer is seen exactly once.
    QSignalSpy redrawn(rows, &QAbstractItemModel::dataChanged);

    m_queue->advance(2);
    QVERIFY(QFile::remove(path));
    m_queue->advance(2.9);
    QCOMPARE(redrawn.count(), 0);
    QVERIFY(!rows->index(0).data(ClipboardRowsModel::MissingRole).toBool());
    m_queue->advance(0.1);
    QCOMPARE(redrawn.count(), 1);
    QVERIFY(rows->index(0).data(ClipboardRowsModel::MissingRole).toBool());
    QVERIFY(
        rows->index(0).data(ClipboardRowsModel::MetaRole).toString().startsWith(u"arquivo não encontrado"_s));

    // Off screen, nothing is checked any more.
    m_model->setViewOnScreen(&view, false);
    // Recreating the file while off screen is never noticed: ten seconds later the redraw count is
    // still 1.
    QFile restored(path);
    QVERIFY(restored.open(QIODevice::WriteOnly));
    m_queue->advance(10);
    QCOMPARE(redrawn.count(), 1);
}

// At 400 paths the cached answer for f0 survives, and a later query still lists it as existing. At
// 401 paths the answers are dropped, so a fresh check finds f0 gone.
void tst_ClipboardTabView::existenceAnswersForgottenAbove400_data()
{
    QTest::addColumn<int>("paths");
    QTest::addColumn<QStringList>("existing");
    QTest::newRow("400 remembered") << 400 << QStringList {u"f0"_s};
    QTest::newRow("401 forgotten") << 401 << QStringList {};
}

void tst_ClipboardTabView::existenceAnswersForgottenAbove400()
{
    QFETCH(int, paths);
    QFETCH(QStringList, existing);
    QStringList all;
    for (int i = 0; i < paths; ++i)
        all << touch(u"f%1"_s.arg(i));
    // The first query checks all the touched paths and finds every one of them existing.
    QCOMPARE(m_model->filesState(all).existing.size(), paths);
    QVERIFY(QFile::remove(all.first()));
    // After one simulated second, f0 reads as existing only if the answer from the big query was
    // kept.
    m_queue->advance(1);
    QStringList found;
    for (const QString &path : m_model->filesState({all.first()}).existing)
        found << QFileInfo(path).fileName();
    QCOMPARE(found, existing);
}

// Each row sets recording, paused, whether an item exists and a query, and expects an empty state
// and footer. A query of only spaces counts as no query, and recording off outranks paused in the
// footer.
void tst_ClipboardTabView::emptyStatesAndFooter_data()
{
    QTest::addColumn<bool>("recording");
    QTest::addColumn<bool>("paused");
    QTest::addColumn<bool>("withItem");
    QTest::addColumn<QString>("query");
    QTest::addColumn<ClipboardModel::EmptyState>("empty");
    QTest::addColumn<QString>("footer");
    // Singular "item" for one entry and plural "itens" for zero, both followed by the retention
    // sentence.
    const QString counts = u"1 item, 0 fixados, guardados por 7 dias (fixados não expiram)"_s;
    const QString none = u"0 itens, 0 fixados, guardados por 7 dias (fixados não expiram)"_s;
    using E = ClipboardModel::EmptyState;
    QTest::newRow("off, empty") << false << false << false << QString() << E::RecordingOff << none;
    QTest::newRow("off with items") << false << true << true << QString() << E::None
                                    << u"Gravação desligada"_s;
    QTest::newRow("paused with items")
        << true << true << true << QString() << E::None << u"Pausado (Ajustes do Clipboard)"_s;
    QTest::newRow("paused, empty") << true << true << false << QString() << E::Paused
                                   << u"Pausado (Ajustes do Clipboard)"_s;
    QTest::newRow("nothing yet") << true << false << false << QString() << E::NothingCopied << none;
    QTest::newRow("no match") << true << false << true << u"zzz"_s << E::NothingFound << counts;
    QTest::newRow("list") << true << false << true << u"  "_s << E::None << counts;
}

// The item is copied before recording and pausing are changed, so the rows "with items" have one
// even when recording then goes off.
void tst_ClipboardTabView::emptyStatesAndFooter()
{
    QFETCH(bool, recording);
    QFETCH(bool, paused);
    QFETCH(bool, withItem);
    QFETCH(QString, query);
    QFETCH(ClipboardModel::EmptyState, empty);
    QFETCH(QString, footer);
    m_model->activate();
    if (withItem)
        copy(u"um"_s);
    m_model->setRecordingEnabled(recording);
    m_model->setPaused(paused);
    m_model->setQuery(query);
    QCOMPARE(m_model->emptyState(), empty);
    QCOMPARE(m_model->footerText(), footer);
}

// The module passes setActive through to the model, reports the model's diagnostic summary, and
// calls onOpenSettings when the model asks for its settings.
void tst_ClipboardTabView::moduleDescriptor()
{
    ClipboardModule module(*m_model);
    QCOMPARE(module.descriptor().id.rawValue, u"clipboard"_s);
    QCOMPARE(module.descriptor().title, u"Clipboard"_s);
    QCOMPARE(module.descriptor().permissions, QList<PermissionKind> {PermissionKind::pasteboard()});
    module.setActive(true);
    QVERIFY(m_model->isActive());
    QCOMPARE(module.diagnosticSummary(), m_model->diagnosticSummary());
    int opened = 0;
    module.onOpenSettings = [&] { ++opened; };
    m_model->openSettings();
    QCOMPARE(opened, 1);
    module.setActive(false);
    QVERIFY(!m_model->isActive());
}

// The search field takes focus whenever the tab is shown, so typed keys go into the query.
void tst_ClipboardTabView::shownTabTakesTheTyping()
{
    // Chosen from the keyboard (Ctrl+3, the clipboard's own shortcut), the tab's search takes what
    // is typed next, each time the tab is shown.
    m_model->activate();
    copy(u"Reunião às 15h"_s);
    copy(u"outra coisa"_s);
    showTab();
    m_view->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(m_view.get()));
    QTRY_VERIFY(test::visibleItem(m_tab, u"searchField"_s)->hasActiveFocus());
    for (const char c : {'r', 'e', 'u', 'n'})
        QTest::keyClick(m_view.get(), c);
    QCOMPARE(m_model->query(), u"reun"_s);

    // The query is cleared and focus dropped first, so the last check can only pass if showing the
    // tab again gives focus back.
    m_model->setQuery(QString());
    test::visibleItem(m_tab, u"searchField"_s)->setFocus(false);
    m_tab->setVisible(false);
    m_tab->setVisible(true);
    QTRY_VERIFY(test::visibleItem(m_tab, u"searchField"_s)->hasActiveFocus());
}

// Recording off is stored in the defaults and m_model is dropped before init runs again, so the
// new model starts with recording off.
void tst_ClipboardTabView::tabShowsRowsAndCopiesBack()
{
    m_defaults->setBool(ClipboardKeys::recording, false);
    m_model = nullptr;
    init();
    m_model->setRecordingEnabled(false);
    m_model->activate();
    showTab();
    QCOMPARE(text("title"), u"Histórico desligado"_s);
    saveShot(u"clipboard-off.png"_s);
    m_model->setRecordingEnabled(true);
    QCOMPARE(text("title"), u"Nada copiado ainda"_s);
    copy(u"Reunião às 15h"_s);
    copy(u"https://exemplo.com.br/pauta"_s);
    // The clock moves 120 s before the third copy, giving the rows different ages.
    m_clock->setNow(start.addSecs(120));
    // Markup is shown literally as the preview and is not rendered.
    copy(u"<b>não é negrito</b>"_s);
    QTRY_COMPARE(rowItems().size(), 3);
    QCOMPARE(rowItems().at(0)->property("preview").toString(), u"<b>não é negrito</b>"_s);
    QCOMPARE(text("footerText"), u"3 itens, 0 fixados, guardados por 7 dias (fixados não expiram)"_s);
    saveShot(u"clipboard-rows.png"_s);

    // Clicking the oldest row copies it back and moves it to the top.
    click(rowItems().at(2));
    QCOMPARE(m_pasteboard.text(), std::optional(u"Reunião às 15h"_s));
    QCOMPARE(rowItems().at(0)->property("preview").toString(), u"Reunião às 15h"_s);
    QTRY_VERIFY(rowItems().at(0)->property("copied").toBool());
    saveShot(u"clipboard-copied.png"_s);
    // Its own write is not recorded again.
    m_queue->advance(2);
    QCOMPARE(m_model->itemCount(), 3);

    // With no match the title changes, but the footer still counts all 3 items.
    m_model->setQuery(u"nada disso"_s);
    QTRY_COMPARE(text("title"), u"Nada encontrado"_s);
    QCOMPARE(text("footerText"), u"3 itens, 0 fixados, guardados por 7 dias (fixados não expiram)"_s);
    click(test::visibleItem(m_tab, u"clearSearch"_s));
    QCOMPARE(m_model->query(), QString());
}

// With the keyring refusing, the notice stays on screen and the footer says items live only in
// memory, while copying still works.
void tst_ClipboardTabView::historyNotSavedIsSaidPlainly()
{
    m_keyringRefuses = true;
    m_model = nullptr;
    init();
    m_model->setRecordingEnabled(false);
    m_model->activate();
    showTab();
    const QString notice = u"O histórico não está sendo salvo: fica só na memória e some quando o Orvi "
                           u"fecha; o que já estava salvo no disco fica lá, intocado. "
                           u"Para salvar, o Orvi precisa de um chaveiro desbloqueado (Secret Service, como o "
                           u"GNOME Keyring ou o KWallet); com ele aberto, abra o Orvi de novo."_s;
    QCOMPARE(text("storageNotice"), notice);
    QCOMPARE(text("title"), u"Histórico desligado"_s);
    QCOMPARE(text("detail"),
        u"Quando você ativar, o Orvi guarda o que você copia (texto, links e arquivos) só na memória, até "
        u"fechar. Senhas de gerenciadores ficam de fora."_s);
    m_model->setRecordingEnabled(true);
    copy(u"Reunião às 15h"_s);
    copy(u"https://exemplo.com.br/pauta"_s);
    QTRY_COMPARE(rowItems().size(), 2);
    QCOMPARE(text("footerText"), u"2 itens, 0 fixados, só na memória (somem quando o Orvi fecha)"_s);
    QCOMPARE(text("storageNotice"), notice);
    saveShot(u"clipboard-memory-only.png"_s);
}

void tst_ClipboardTabView::keyringWaitIsSaidAndTheTabWorks()
{
    m_keyringWaits = true;
    m_model = nullptr;
    init();
    m_model->activate();
    showTab();
    QCOMPARE(text("storageNotice"),
        u"Esperando o chaveiro… O Orvi pediu ao chaveiro do sistema a chave que cifra o histórico (ele pode "
        u"estar pedindo sua senha numa janela). Até a resposta, o que você copia fica só na memória."_s);
    copy(u"Reunião às 15h"_s);
    QTRY_COMPARE(rowItems().size(), 1);
    QCOMPARE(text("footerText"), u"1 item, 0 fixados, na memória até o chaveiro responder"_s);
    saveShot(u"clipboard-waiting-keyring.png"_s);

    m_keyringAnswer();
    QTRY_COMPARE(text("storageNotice"), u"<none>"_s);
    QCOMPARE(text("footerText"), u"1 item, 0 fixados, guardados por 7 dias (fixados não expiram)"_s);
    QCOMPARE(previews(), QStringList {u"Reunião às 15h"_s});
}

// Ten copies with the top three pinned give "7 de 10". Including the pinned ones gives "10 de 10".
// Confirming empties the history and closes the question.
void tst_ClipboardTabView::clearConfirmation()
{
    m_model->activate();
    for (int i = 0; i < 10; ++i)
        copy(u"texto %1"_s.arg(i));
    for (int row = 0; row < 3; ++row)
        m_model->togglePinItem(m_model->rows()->index(row).data(ClipboardRowsModel::ItemIdRole).toString());
    showTab();
    m_tab->setProperty("confirmingClear", true);
    QTRY_COMPARE(text("clearCount"), u"Vou apagar 7 de 10 itens. Não dá para desfazer."_s);
    QQuickItem *include = test::visibleItem(m_tab, u"includePinned"_s);
    QVERIFY(include);
    QCOMPARE(include->property("contentItem").value<QQuickItem *>()->property("text").toString(),
        u"Incluir os 3 fixados"_s);
    saveShot(u"clipboard-clear.png"_s);
    click(include);
    QCOMPARE(text("clearCount"), u"Vou apagar 10 de 10 itens. Não dá para desfazer."_s);
    click(test::visibleItem(m_tab, u"confirmClear"_s));
    QCOMPARE(m_model->itemCount(), 0);
    QVERIFY(!m_tab->property("confirmingClear").toBool());
}

// Each Esc closes the layer opened last: the menu, then the clear question (as a cancel, leaving
// the 1 item), then the panel.
void tst_ClipboardTabView::escClosesTheMenuThenTheQuestionThenThePanel()
{
    m_model->activate();
    copy(u"guardado"_s);
    showTab();
    // Watches Esc on the root object and counts how many times the panel closes.
    test::PanelEscape panel(m_view->rootObject());
    m_tab->setProperty("confirmingClear", true);
    QTRY_VERIFY(test::visibleItem(m_tab, u"clearConfirm"_s));
    click(test::visibleItem(m_tab, u"moreMenuButton"_s));
    QObject *menu = m_tab->findChild<QObject *>(u"moreMenu"_s);
    QTRY_VERIFY(menu->property("opened").toBool());

    // The menu opened last, over the question: it goes first.
    QVERIFY(panel.press());
    QTRY_VERIFY(!menu->property("visible").toBool());
    QVERIFY2(
        m_tab->property("confirmingClear").toBool(), "the Esc that closed the menu closed the question too");
    // Esc answers the question as "Cancelar" does.
    QVERIFY(panel.press());
    QVERIFY2(panel.panelCloses() == 0, "the Esc over the question closed the panel");
    QVERIFY2(!m_tab->property("confirmingClear").toBool(), "Esc left the question open");
    QCOMPARE(m_model->itemCount(), 1);
    QVERIFY(panel.press());
    QCOMPARE(panel.panelCloses(), 1);
}

void tst_ClipboardTabView::menusAreDarkWithALegibleCurrentItem_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("menu");
    QTest::newRow("filter") << u"kindMenuButton"_s << u"kindMenu"_s;
    QTest::newRow("actions") << u"moreMenuButton"_s << u"moreMenu"_s;
}

// For each menu, checks the highlighted item's colours against the menu sheet, checks that every
// non-empty label fits its item, and checks that the sheet lies within the window horizontally.
void tst_ClipboardTabView::menusAreDarkWithALegibleCurrentItem()
{
    QFETCH(QString, button);
    QFETCH(QString, menu);
    m_model->activate();
    showTab();
    click(test::visibleItem(m_tab, button));
    QObject *popup = m_tab->findChild<QObject *>(menu);
    QVERIFY(popup);
    QTRY_VERIFY(popup->property("opened").toBool());
    // The pointer (or the arrow keys) on the first item makes it the current one.
    popup->setProperty("currentIndex", 0);
    QQuickItem *entry = nullptr;
    // itemAt is called through the meta-object and returns the delegate at that index.
    QMetaObject::invokeMethod(popup, "itemAt", Q_RETURN_ARG(QQuickItem *, entry), Q_ARG(int, 0));
    QVERIFY(entry && entry->property("highlighted").toBool());
    const auto colour = [](QObject *object, const char *name) {
        return object->property(name).value<QObject *>()->property("color").value<QColor>();
    };
    const QColor text = colour(entry, "contentItem");
    const QColor highlight = colour(entry, "background");
    const QColor sheet = colour(popup, "background");
    QCOMPARE(text.name(), u"#ffffff"_s);
    QCOMPARE(highlight.name(), u"#3a3a3c"_s);
    QCOMPARE(sheet.name(), u"#000000"_s);
    // Every item shows its whole text, and the menu lies inside the window.
    const int count = popup->property("count").toInt();
    QVERIFY(count >= 3);
    for (int i = 0; i < count; ++i) {
        QMetaObject::invokeMethod(popup, "itemAt", Q_RETURN_ARG(QQuickItem *, entry), Q_ARG(int, i));
        const QString label = entry->property("text").toString();
        // Items with empty text are skipped, since only labels need to fit.
        if (label.isEmpty())
            continue;
        const qreal needed = entry->property("contentItem").value<QQuickItem *>()->implicitWidth();
        QVERIFY2(needed <= entry->property("availableWidth").toReal(), qPrintable(label));
    }
    auto *sheetItem = popup->property("background").value<QQuickItem *>();
    const QRectF onScreen = sheetItem->mapRectToScene(QRectF(0, 0, sheetItem->width(), sheetItem->height()));
    QVERIFY2(onScreen.left() >= 0 && onScreen.right() <= m_view->width(), qPrintable(menu));
    saveShot(u"clipboard-"_s + menu + u".png"_s);
}

// A banner and the clear question are opened so their texts are checked along with the rows. Any
// item reported as rich text fails the test.
void tst_ClipboardTabView::everyTextIsPlain()
{
    m_model->activate();
    copy(u"<i>itálico</i>"_s);
    m_model->showBanner(u"<b>aviso</b>"_s, 4);
    showTab();
    m_tab->setProperty("confirmingClear", true);
    QTRY_VERIFY(!rowItems().isEmpty());
    const QStringList rich = test::richTexts(m_tab, true);
    QVERIFY2(rich.isEmpty(), qPrintable(rich.join(u"; ")));
}

// Builds the shortcut models over the simulated system shortcuts and creates the settings page
// with its four initial properties. It returns nullptr if the component fails or the window is
// never exposed. Otherwise it sets m_tab, and the caller owns the page through the returned
// pointer.
std::unique_ptr<QObject> tst_ClipboardTabView::showSettingsPage(NotesModel &notes)
{
    QQmlEngine::setObjectOwnership(&notes, QQmlEngine::CppOwnership);
    m_shortcuts = std::make_unique<GlobalShortcut>(*m_defaults, m_system);
    m_openShortcut = std::make_unique<NamedShortcutModel>(*m_shortcuts, ShortcutName::openClipboard);
    m_plainShortcut = std::make_unique<NamedShortcutModel>(*m_shortcuts, ShortcutName::pastePlainText);
    QQmlEngine::setObjectOwnership(m_openShortcut.get(), QQmlEngine::CppOwnership);
    QQmlEngine::setObjectOwnership(m_plainShortcut.get(), QQmlEngine::CppOwnership);
    m_view = std::make_unique<QQuickView>();
    QmlModule::install(*m_view->engine());
    QQmlComponent component(
        m_view->engine(), QUrl(u"qrc:/qt/qml/Orvi/Clipboard/qml/ClipboardSettingsView.qml"_s));
    std::unique_ptr<QObject> object(
        component.createWithInitialProperties({{u"model"_s, QVariant::fromValue<QObject *>(m_model.get())},
            {u"notes"_s, QVariant::fromValue<QObject *>(&notes)},
            {u"openClipboardShortcut"_s, QVariant::fromValue<QObject *>(m_openShortcut.get())},
            {u"pastePlainShortcut"_s, QVariant::fromValue<QObject *>(m_plainShortcut.get())}}));
    if (!object) {
        qWarning().noquote() << component.errorString();
        return nullptr;
    }
    auto *page = qobject_cast<QQuickItem *>(object.get());
    // Parenting the item only places it in the scene, and ownership stays with the returned
    // unique_ptr. The tall size keeps every card laid out in the window.
    page->setParentItem(m_view->contentItem());
    page->setSize(QSizeF(560, 1400));
    m_view->resize(560, 1400);
    m_view->show();
    if (!QTest::qWaitForWindowExposed(m_view.get()))
        return nullptr;
    m_tab = page;
    return object;
}

// The module is not active at first, so the off card shows above the other cards until activate
// hides it.
void tst_ClipboardTabView::settingsPage()
{
    SimNoteFiles noteFiles(*m_clock);
    SimFileManager fileManager;
    SimFilePanels panels;
    NotesModel notes(*m_defaults,
        NotesServices {noteFiles, fileManager, panels, *m_queue, *m_clock, m_dir.path(), m_dir.path()});
    std::unique_ptr<QObject> object = showSettingsPage(notes);
    auto *page = qobject_cast<QQuickItem *>(object.get());
    QVERIFY(page);
    // Module off: the warning card comes first, the others stay.
    QVERIFY(test::visibleItem(page, u"clipboardOffCard"_s));
    QVERIFY(test::visibleItem(page, u"recordingSwitch"_s));
    QCOMPARE(m_model->retentionIndex(), 0);
    // Retention index 2 gives 30 days.
    m_model->setRetentionIndex(2);
    QCOMPARE(m_model->retentionDays(), 30);

    // An app already on the list gives a message and keeps the field. A new app is added, clears
    // the field and grows the list to 12, and restore brings back the 11 defaults.
    page->setProperty("newApp", u"org.keepassxc.keepassxc"_s);
    m_tab = page;
    click(test::visibleItem(page, u"addApp"_s));
    QCOMPARE(page->property("appMessage").toString(), u"org.keepassxc.keepassxc já está na lista."_s);
    QCOMPARE(page->property("newApp").toString(), u"org.keepassxc.keepassxc"_s);
    page->setProperty("newApp", u"org.exemplo.Cofre"_s);
    click(test::visibleItem(page, u"addApp"_s));
    QCOMPARE(page->property("appMessage").toString(), QString());
    QCOMPARE(page->property("newApp").toString(), QString());
    QVERIFY(m_model->ignoredApps().contains(u"org.exemplo.Cofre"_s));
    QCOMPARE(m_model->ignoredAppsModel()->count(), 12);
    // Whitespace-only input disables the add button.
    page->setProperty("newApp", u" \t "_s);
    QVERIFY(!test::visibleItem(page, u"addApp"_s)->isEnabled());
    click(test::visibleItem(page, u"restoreApps"_s));
    QCOMPARE(m_model->ignoredAppsModel()->count(), 11);
    QVERIFY(!m_model->ignoredApps().contains(u"org.exemplo.Cofre"_s));

    m_model->activate();
    QTRY_VERIFY(!test::visibleItem(page, u"clipboardOffCard"_s));
    copy(u"guardado"_s);
    click(test::visibleItem(page, u"eraseEverything"_s));
    click(test::visibleItem(page, u"cancelErase"_s));
    QCOMPARE(m_model->itemCount(), 1);
    // The watched folder is the desktop folder marked as default, because init created only that
    // candidate folder.
    QCOMPARE(test::visibleItem(page, u"captureFolder"_s)->property("text").toString(),
        u"Pasta observada: ~/Área de Trabalho (padrão)"_s);
    saveShot(u"clipboard-settings.png"_s);
}

// The text shown and the value stored differ: Shift+Super+F8 is stored as "Meta+Shift+F8".
// Backspace stores an empty string, while Esc stores nothing, which reads as "<absent>".
void tst_ClipboardTabView::settingsShortcuts_data()
{
    QTest::addColumn<QString>("recorder");
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("storageKey");
    QTest::addColumn<QString>("stored");
    const int ctrlAlt = int(Qt::ControlModifier | Qt::AltModifier);
    QTest::newRow("open: a new combination")
        << u"openClipboardRecorder"_s << u"Ctrl+Alt+Super+V"_s << int(Qt::Key_J) << ctrlAlt << u"Ctrl+Alt+J"_s
        << u"orvi.shortcut.openClipboard"_s << u"Ctrl+Alt+J"_s;
    QTest::newRow("open: Backspace clears it")
        << u"openClipboardRecorder"_s << u"Ctrl+Alt+Super+V"_s << int(Qt::Key_Backspace) << 0 << u"Nenhum"_s
        << u"orvi.shortcut.openClipboard"_s << QString();
    QTest::newRow("plain paste: none by default, then Shift+Super+F8")
        << u"pastePlainRecorder"_s << u"Nenhum"_s << int(Qt::Key_F8)
        << int(Qt::ShiftModifier | Qt::MetaModifier) << u"Shift+Super+F8"_s
        << u"orvi.shortcut.pastePlainText"_s << u"Meta+Shift+F8"_s;
    QTest::newRow("plain paste: Esc stores nothing")
        << u"pastePlainRecorder"_s << u"Nenhum"_s << int(Qt::Key_Escape) << 0 << u"Nenhum"_s
        << u"orvi.shortcut.pastePlainText"_s << u"<absent>"_s;
}

// Clicking the recorder field shows the prompt. The next key press is recorded, shown and written
// to the defaults under the storage key.
void tst_ClipboardTabView::settingsShortcuts()
{
    QFETCH(QString, recorder);
    QFETCH(QString, before);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, after);
    QFETCH(QString, storageKey);
    QFETCH(QString, stored);
    SimNoteFiles noteFiles(*m_clock);
    SimFileManager fileManager;
    SimFilePanels panels;
    NotesModel notes(*m_defaults,
        NotesServices {noteFiles, fileManager, panels, *m_queue, *m_clock, m_dir.path(), m_dir.path()});
    std::unique_ptr<QObject> page = showSettingsPage(notes);
    QVERIFY(page);
    QVERIFY(test::visibleItem(m_tab, u"clipboardShortcutsCard"_s));
    QQuickItem *control = test::visibleItem(m_tab, recorder);
    QVERIFY(control);
    QCOMPARE(test::visibleItem(control, u"recorderText"_s)->property("text").toString(), before);
    click(test::visibleItem(control, u"recorderField"_s));
    QTRY_COMPARE(
        test::visibleItem(control, u"recorderText"_s)->property("text").toString(), u"Digite o atalho…"_s);
    QTest::keyClick(m_view.get(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QTRY_COMPARE(test::visibleItem(control, u"recorderText"_s)->property("text").toString(), after);
    // value_or maps a missing key to "<absent>", which tells it apart from the empty string
    // Backspace stores.
    QCOMPARE(m_defaults->string(storageKey).value_or(u"<absent>"_s), stored);
}

void tst_ClipboardTabView::settingsEscClosesTheQuestionsAfterARecording()
{
    SimNoteFiles noteFiles(*m_clock);
    SimFileManager fileManager;
    SimFilePanels panels;
    NotesModel notes(*m_defaults,
        NotesServices {noteFiles, fileManager, panels, *m_queue, *m_clock, m_dir.path(), m_dir.path()});
    std::unique_ptr<QObject> page = showSettingsPage(notes);
    QVERIFY(page);
    // Esc as the settings window takes it.
    DismissibleLayer::dismissOnEscape(*m_view);
    m_model->activate();
    copy(u"guardado"_s);
    const auto shown
        = [this](const char16_t *name) { return test::visibleItem(m_tab, QString::fromUtf16(name)); };

    click(shown(u"eraseEverything"));
    QVERIFY(shown(u"cancelErase"));
    // A shortcut being recorded takes Esc first: it ends the recording and changes nothing.
    QQuickItem *recorder = shown(u"pastePlainRecorder");
    click(test::visibleItem(recorder, u"recorderField"_s));
    QTRY_COMPARE(
        test::visibleItem(recorder, u"recorderText"_s)->property("text").toString(), u"Digite o atalho…"_s);
    QTest::keyClick(m_view.get(), Qt::Key_Escape);
    QTRY_COMPARE(test::visibleItem(recorder, u"recorderText"_s)->property("text").toString(), u"Nenhum"_s);
    QVERIFY2(shown(u"cancelErase"), "the Esc that ended the recording closed the question too");
    // Then the question, answered as "Cancelar".
    QTest::keyClick(m_view.get(), Qt::Key_Escape);
    QVERIFY2(!shown(u"cancelErase"), "Esc left the question open");
    QVERIFY(shown(u"eraseEverything"));
    QCOMPARE(m_model->itemCount(), 1);

    click(shown(u"clearHistory"));
    QVERIFY(shown(u"clearConfirm"));
    QTest::keyClick(m_view.get(), Qt::Key_Escape);
    QVERIFY2(!shown(u"clearConfirm"), "Esc left the question open");
    QCOMPARE(m_model->itemCount(), 1);
    // With nothing open, Esc changes nothing on the page.
    QTest::keyClick(m_view.get(), Qt::Key_Escape);
    QVERIFY(shown(u"clearHistory"));
    QVERIFY(shown(u"eraseEverything"));
    QCOMPARE(m_model->itemCount(), 1);
}

// Loading the tab while its panel is hidden must log no QML warnings.
void tst_ClipboardTabView::madeWhileThePanelIsHidden()
{
    m_model->activate();
    QCOMPARE(warningsWhenLoadedHidden(QUrl(u"qrc:/qt/qml/Orvi/Clipboard/qml/ClipboardTabView.qml"_s),
                 {{u"viewModel"_s, QVariant::fromValue<QObject *>(m_model.get())}}),
        QStringList());
}

QTEST_MAIN(tst_ClipboardTabView)
#include "tst_ClipboardTabView.moc"
