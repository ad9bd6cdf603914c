/*
 * Drives the real settings window from a Qt Test suite, with the platform services replaced by
 * simulations. The login item writes to a scratch autostart folder, and the notes live in a
 * scratch folder on disk. Fixture wires every service into one SettingsWindowController, and
 * init() builds a new Fixture for each test, so no setting, file or window carries over from one
 * test to the next. The private helpers find shown items by objectName, click, type, switch tabs,
 * save screenshots and measure text contrast. Each test then acts through the UI or the view model
 * and checks the models, the stored defaults or the files.
 */
#include "app/Modules/ModuleRegistryModel.hpp"
#include "app/Music/MusicModel.hpp"
#include "app/Notes/NotesModel.hpp"
#include "app/QmlModule.hpp"
#include "app/Settings/DesktopShortcutModel.hpp"
#include "app/Settings/SettingsViewModel.hpp"
#include "app/Settings/SettingsWindowController.hpp"
#include "app/Settings/ShortcutsSettingsModel.hpp"
#include "app/Shell/ShellPreferencesModel.hpp"
#include "app/Support/DialogNotice.hpp"
#include "app/Support/GlobalShortcut.hpp"
#include "app/Support/OrviAccessibility.hpp"
#include "app/Updates/OrviUpdater.hpp"
#include "core/Modules/AboutModule.hpp"
#include "core/Modules/OrviModuleAvailability.hpp"
#include "core/Settings/MemoryUserDefaults.hpp"
#include "platform/linux/DiskNoteFiles.hpp"
#include "platform/linux/XdgAutostartLoginItem.hpp"
#include "platform/sim/SimClock.hpp"
#include "platform/sim/SimDesktopKeybindings.hpp"
#include "platform/sim/SimFileManager.hpp"
#include "platform/sim/SimFilePanels.hpp"
#include "platform/sim/SimGlobalShortcuts.hpp"
#include "platform/sim/SimMainQueue.hpp"
#include "platform/sim/SimScreens.hpp"
#include "platform/sim/SimUpdater.hpp"
#include "support/Contrast.hpp"
#include "support/QuickViewProbe.hpp"
#include "support/SettingsWindowBench.hpp"

#include <QFile>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {
// Builds a ScreenInfo from a name and a frame. The same frame fills both rectangles, and the other
// identity fields are derived from the name.
ScreenInfo screen(const QString &name, const Rect &frame)
{
    return {{name, u"Acme"_s, name + u"-M"_s, u"1"_s}, frame, frame, 0, 1};
}

// Everything the window needs, over the sims, with the real XDG login item and the notes on disk
// in scratch folders.
struct Fixture : test::SettingsWindowBench {
    // `swayToggleCommand`: as under sway, where Orvi writes into no desktop's shortcuts.
    explicit Fixture(QString swayToggleCommand = {})
        : swayCommand(std::move(swayToggleCommand))
    {
        // Two screens side by side: the second starts at x = 1512, where the first one ends. The
        // markup in its name is data that must be shown literally.
        screens.setScreens(
            {screen(u"eDP-1"_s, {0, 0, 1512, 982}), screen(u"<b>HDMI-1</b>"_s, {1512, 0, 1920, 1080})});
        // Home is registered before the calculator. The modules page leaves Home out, so the
        // calculator is the only row it lists.
        registry.registry().registerModule(&home);
        registry.registry().registerModule(&calculator);
        // Installs the global shortcut with an empty action. Recording a new combination can then
        // be checked without pressing it doing anything.
        shortcuts.install([] {});
        // The constructor body runs after every member, the controller included, has been built.
        // Anything the controller needs from these QML types must therefore wait until show() is
        // called.
        QmlModule::install(engine);
    }

    // The login item writes its desktop entry into this folder, which is deleted together with the
    // fixture.
    QTemporaryDir autostart;
    // Members are built in declaration order, so autostart must stay declared above this line for
    // its path to be valid here.
    XdgAutostartLoginItem loginItem {autostart.path(), QCoreApplication::applicationFilePath()};
    // Starts unable to check for updates, which is why the General page first shows the
    // explanation text instead of the button.
    SimUpdater updaterService;
    // Reports what the service says through the simulated queue, so tests advance the queue before
    // they expect a change.
    OrviUpdater updater {updaterService, queue};
    // Stores module order and enabled state in the same in-memory defaults that the other models
    // use.
    ModuleRegistryModel registry {ModuleSettingsStore(defaults)};
    AboutModule home {{OrviModuleAvailability::homeID(), u"Início"_s, u"house"_s, {}, true}};
    AboutModule calculator {
        {ModuleID(u"calculadora"_s), u"<b>Calculadora</b>"_s, u"plus.forwardslash.minus"_s, {}, true}};
    MusicModel music {defaults};
    QTemporaryDir notesRoot;
    // The trash folder sits inside the scratch root, so deleted notes never leave it.
    DiskNoteFiles noteFiles {clock, FreedesktopTrash(notesRoot.path() + u"/Trash"_s)};
    SimFileManager fileManager;
    SimFilePanels filePanels;
    // The scratch root is passed as the last path. The folder it holds, notesRoot/data/orvi/Notes,
    // is shown as "~/data/orvi/Notes", so that root is what the page shortens to "~".
    NotesModel notes {defaults,
        NotesServices {noteFiles, fileManager, filePanels, queue, clock, notesRoot.path() + u"/data/orvi"_s,
            notesRoot.path()}};
    OrviShortcutStore shortcutStore {defaults};
    // Declared before controller because the controller's initializer reads it, and members are
    // initialized in declaration order.
    QString swayCommand;
    // As in a Wayland session on GNOME.
    SimDesktopKeybindings desktop;
    // Handed to the controller only when swayCommand is empty, so a sway fixture shows no GNOME
    // shortcut section.
    DesktopShortcutModel desktopShortcut {desktop, shortcuts, u"/opt/orvi/orvi"_s};
    SettingsNavigation navigation;
    SettingsPageRegistry pages;
    QQmlEngine engine;
    // Collects every URL the controller asks to open, in place of launching a real program.
    QList<QUrl> opened;
    DialogNotice notice;
    // Declared last so that every member it refers to exists before it is built and is destroyed
    // after it. The version and build id given here make up the footer text "Orvi 0.1.0
    // (3f2a9c1d0e7b)".
    std::unique_ptr<SettingsWindowController> controller = std::make_unique<SettingsWindowController>(
        SettingsWindowServices {engine, navigation, pages, registry, shortcutStore, queue,
            {prefs, shortcuts, loginItem, screens, defaults, &updater,
                [this](const QUrl &url) { opened.append(url); }, QUrl::fromLocalFile(autostart.path()), {},
                [] { return true; }, false, {}, u"0.1.0"_s, u"3f2a9c1d0e7b"_s,
                swayCommand.isEmpty() ? &desktopShortcut : nullptr, swayCommand},
            &music, &notes, [] { return OrviAccessibility::shared()->reduceMotion(); }, {}, {}, nullptr,
            nullptr, nullptr, nullptr, nullptr, nullptr, {}, {}, &notice});
};

} // namespace

// Each slot runs between init() and cleanup(), on a window that is shown and has a page loaded.
class tst_SettingsWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void madeOnceAndHiddenOnClose();
    void sidebarListsOnlyHostedPages();
    void eachPageOpensWithPlainTexts();
    void updatesButtonOnlyWhereUpdatesCanBeChecked();
    void searchLandsOnItsAnchor();
    void searchOpensTheNotesCards();
    void searchLandsOnTheLyricsCard();
    void searchFindsTheUpdatesSection();
    void lyricsCardDrivesTheMusicModel();
    void noMatchShowsTheHelp();
    void recordingAShortcut();
    void shortcutGoesIntoGnome();
    void shortcutHelpUnderSwayNamesItsBinding();
    void surfaceHelpSaysWhatShowsThrough();
    void loginItemWritesAndRemovesTheDesktopFile();
    void typedLinkSurvivesSwitchingTabs();
    void addingALinkShowsItAtOnce();
    void moduleRowsFollowTheRegistry();
    void alertThatCouldNotShowIsToldAtTheFoot();
    // Supplies one row per picker objectName, and the slot below runs once per row.
    void pickersAreLegibleInEveryState_data();
    void pickersAreLegibleInEveryState();

private:
    // The controller keeps one window, so this pointer stays the same across close() and show().
    QQuickWindow *window() const { return m_f->controller->window(); }
    QQuickItem *item(const QString &name) const { return test::shownItem(window()->contentItem(), name); }
    // The page the loader currently holds. It is null while a page is still loading, so callers
    // wait on it with QTRY_VERIFY.
    QQuickItem *page() const { return item(u"pageLoader"_s)->property("item").value<QQuickItem *>(); }
    void click(QQuickItem *target, Qt::KeyboardModifiers modifiers = {})
    {
        test::clickNow(window(), target, modifiers);
    }
    void type(QQuickItem *field, const QString &text)
    {
        QVERIFY(field);
        // Focus can arrive later than the call, and keys typed before the field has it would go to
        // whatever item is focused.
        field->forceActiveFocus();
        QTRY_VERIFY(field->hasActiveFocus());
        test::typeText(window(), text);
    }
    // Switches through the view model, the way the sidebar does, and then waits until the loader
    // holds the page with the expected objectName.
    void showTab(SettingsNavigation::Tab tab, const char *pageName)
    {
        m_f->controller->viewModel().selectTab(tab);
        QTRY_VERIFY(page() && page()->objectName() == QString::fromLatin1(pageName));
    }
    void saveShot(const QString &name) { test::saveShot(window(), u"settings-"_s + name + u".png"_s); }
    // The contrast of the control's text against what is drawn under it, sampled beside the text.
    double textContrast(QQuickItem *control) const
    {
        const QImage shot = window()->grabWindow();
        // Samples 5 px right of the control's left edge at half its height. The point is scaled
        // because the grab is in device pixels: at a ratio of 2, scene point (100, 20) becomes
        // pixel (200, 40).
        const QPointF beside
            = control->mapToScene(QPointF(5, control->height() / 2)) * shot.devicePixelRatio();
        const QRgb under = shot.pixel(beside.toPoint());
        const QColor text
            = control->property("contentItem").value<QQuickItem *>()->property("color").value<QColor>();
        // The text colour is combined with the sampled background through test::over before the
        // two are compared, so a translucent text colour is judged by what actually shows.
        return test::contrast(test::over(text, under), under);
    }
    void checkPlainTexts()
    {
        // Every text item under the content item must render as plain text. A failure prints the
        // offending text, so markup from names or links cannot turn into formatting.
        const QList<QQuickItem *> texts = test::textItems(window()->contentItem(), false);
        QVERIFY(!texts.isEmpty());
        for (QQuickItem *text : texts)
            QVERIFY2(text->property("textFormat").toInt() == Qt::PlainText,
                qPrintable(text->property("text").toString()));
    }

    std::unique_ptr<Fixture> m_f;
};

// A new fixture per test means fresh defaults, empty scratch folders and a new controller.
void tst_SettingsWindow::init()
{
    m_f = std::make_unique<Fixture>();
    QVERIFY(m_f->autostart.isValid());
    m_f->controller->show();
    QVERIFY(window());
    // Waiting for exposure lets later clicks, key presses and grabs reach a mapped window.
    QVERIFY(QTest::qWaitForWindowExposed(window()));
    QTRY_VERIFY(page());
}

void tst_SettingsWindow::cleanup()
{
    // Destroys the controller first, since it is the last member, and then deletes the scratch
    // folders.
    m_f.reset();
}

// Checks that closing only hides the window: the same object comes back with its size and search
// text unchanged.
void tst_SettingsWindow::madeOnceAndHiddenOnClose()
{
    QQuickWindow *first = window();
    QCOMPARE(first->title(), u"Ajustes do Orvi"_s);
    // 820×560 is the opening size and 720×480 the smallest the window allows.
    QCOMPARE(first->size(), QSize(820, 560));
    QCOMPARE(first->minimumSize(), QSize(720, 480));
    m_f->controller->viewModel().setSearchQuery(u"atalho"_s);
    first->resize(760, 500);
    // The resize goes through the window system, so the new size is waited for rather than read at
    // once.
    QTRY_COMPARE(first->size(), QSize(760, 500));
    first->close();
    QVERIFY(!first->isVisible());
    m_f->controller->show();
    QCOMPARE(window(), first);
    QVERIFY(first->isVisible());
    QCOMPARE(first->size(), QSize(760, 500));
    QCOMPARE(item(u"searchField"_s)->property("text").toString(), u"atalho"_s);
}

void tst_SettingsWindow::sidebarListsOnlyHostedPages()
{
    const auto tabItem = [this](SettingsNavigation::Tab tab) {
        // Sidebar tabs are named "tab_" followed by the enum's integer value.
        return test::visibleItem(window()->contentItem(), u"tab_"_s + QString::number(int(tab)));
    };
    for (const auto tab : {SettingsNavigation::General, SettingsNavigation::Modules,
             SettingsNavigation::Music, SettingsNavigation::Clipboard, SettingsNavigation::Shortcuts})
        QVERIFY(tabItem(tab));
    QCOMPARE(tabItem(SettingsNavigation::Clipboard)->property("title").toString(), u"Clipboard e Notas"_s);
    // No page is hosted for Feedback, so it gets no tab.
    QVERIFY(!tabItem(SettingsNavigation::Feedback));
    // A page that goes away takes its tab with it.
    m_f->pages.setVisible(SettingsPageRegistry::Page, u"clipboard"_s, false);
    QTRY_VERIFY(!tabItem(SettingsNavigation::Clipboard));
    // The sidebar stays 200 wide at the smallest window.
    window()->resize(720, 480);
    QTRY_COMPARE(item(u"sidebar"_s)->width(), 200.0);
    // At 720 px, 200 go to the sidebar and 519 to the detail view, leaving 1 px for neither.
    QTRY_COMPARE(item(u"detail"_s)->width(), 519.0);
}

void tst_SettingsWindow::eachPageOpensWithPlainTexts()
{
    // The Clipboard tab hosts the page named notesPage.
    const std::array<std::pair<SettingsNavigation::Tab, const char *>, 5> pages {{
        {SettingsNavigation::General, "generalPage"},
        {SettingsNavigation::Modules, "modulesPage"},
        {SettingsNavigation::Music, "musicPage"},
        {SettingsNavigation::Clipboard, "notesPage"},
        {SettingsNavigation::Shortcuts, "shortcutsPage"},
    }};
    for (const auto &[tab, name] : pages) {
        showTab(tab, name);
        checkPlainTexts();
        saveShot(QString::fromLatin1(name));
    }
    showTab(SettingsNavigation::General, "generalPage");
    // Joins the version and build id that the fixture passed to the controller.
    QCOMPARE(item(u"footerVersion"_s)->property("text").toString(), u"Orvi 0.1.0 (3f2a9c1d0e7b)"_s);
    QCOMPARE(item(u"updatesUnavailable"_s)->property("text").toString(),
        u"O Orvi não procura atualizações: para uma versão nova, compile um código-fonte mais novo (git "
        u"pull) e "
        u"instale de novo com cmake --install. Os ajustes ficam."_s);
    // This build cannot look for updates: no button for it, and the whole line on how to update.
    QVERIFY(!test::visibleItem(window()->contentItem(), u"checkUpdatesButton"_s));
    // The whole explanation must fit: it wraps over at least two lines instead of being cut off.
    QVERIFY(!item(u"updatesUnavailable"_s)->property("truncated").toBool());
    QVERIFY(item(u"updatesUnavailable"_s)->property("lineCount").toInt() >= 2);
    auto *flick = page()->property("contentItem").value<QQuickItem *>();
    // Scrolls to the bottom by setting contentY to contentHeight minus the view height, for
    // example 1500 − 500 = 1000.
    flick->setProperty("contentY", flick->property("contentHeight").toDouble() - flick->height());
    saveShot(u"generalPage-updates"_s);
    // Neither item is shown in this configuration.
    QVERIFY(!test::visibleItem(window()->contentItem(), u"permissionGuideLink"_s));
    QVERIFY(!test::visibleItem(window()->contentItem(), u"windowsCard"_s));
}

void tst_SettingsWindow::updatesButtonOnlyWhereUpdatesCanBeChecked()
{
    showTab(SettingsNavigation::General, "generalPage");
    m_f->updaterService.setCanCheck(true);
    // The updater picks up the change only when the simulated queue runs, so the button is awaited
    // after 0.1 s of queue time.
    m_f->queue.advance(0.1);
    QTRY_VERIFY(test::visibleItem(window()->contentItem(), u"checkUpdatesButton"_s));
    QVERIFY(!test::visibleItem(window()->contentItem(), u"updatesUnavailable"_s));
}

void tst_SettingsWindow::searchLandsOnItsAnchor()
{
    // "icone" matches "Ícone", so the search ignores accents and case.
    type(item(u"searchField"_s), u"icone"_s);
    QTRY_VERIFY(item(u"resultsPage"_s));
    QCOMPARE(item(u"resultsCard"_s)->property("title").toString(), u"1 resultado"_s);
    QCOMPARE(item(u"resultTitle"_s)->property("text").toString(), u"Ícone do app (Padrão ou Coral)"_s);
    checkPlainTexts();
    saveShot(u"search"_s);
    // Return opens the only result and clears the query, which closes the results page.
    QTest::keyClick(window(), Qt::Key_Return);
    QCOMPARE(m_f->controller->viewModel().searchQuery(), QString());
    QTRY_VERIFY(!test::visibleItem(window()->contentItem(), u"resultsPage"_s));

    // The control is highlighted at once; 0.3 s later it is scrolled to the middle.
    auto *flick = page()->property("contentItem").value<QQuickItem *>();
    // Right after landing the page has not scrolled, because the scroll waits on the simulated
    // queue.
    QCOMPARE(flick->property("contentY").toDouble(), 0.0);
    QQuickItem *highlight = nullptr;
    QList<QQuickItem *> anchors;
    // The lambda is a std::function because it calls itself to walk every descendant of the page.
    const std::function<void(QQuickItem *)> walk = [&](QQuickItem *it) {
        if (it->property("isSettingsAnchor").toBool())
            anchors.append(it);
        for (QQuickItem *child : it->childItems())
            walk(child);
    };
    walk(page());
    for (QQuickItem *anchor : anchors)
        if (anchor->property("option").toInt() == SettingsOption::AppIcon)
            highlight = test::visibleItem(anchor, u"anchorHighlight"_s);
    QVERIFY(highlight);
    // The highlight starts at 0.22 the moment the page opens.
    QCOMPARE(highlight->opacity(), 0.22);
    m_f->queue.advance(0.3);
    // Advancing the queue by 0.3 s runs the delayed scroll, so contentY moves past 0.
    QTRY_VERIFY(flick->property("contentY").toDouble() > 0);
    saveShot(u"search-landed"_s);
    m_f->queue.advance(2.2);
    // After 2.5 s of queue time in all, the highlight has faded to 0. It is compared without
    // waiting, so the fade follows the simulated queue.
    QCOMPARE(highlight->opacity(), 0.0);
}

void tst_SettingsWindow::searchOpensTheNotesCards()
{
    // The cedilla is left out on purpose, and the title still matches "monoespaçada".
    type(item(u"searchField"_s), u"monoespacada"_s);
    QTRY_COMPARE(
        item(u"resultTitle"_s)->property("text").toString(), u"Editor de notas: fonte monoespaçada"_s);
    QTest::keyClick(window(), Qt::Key_Return);
    QTRY_VERIFY(page() && page()->objectName() == u"notesPage"_s);
    QCOMPARE(m_f->controller->viewModel().shownTab(), SettingsNavigation::Clipboard);
    QQuickItem *editor = item(u"notesEditor"_s);
    QVERIFY(editor);
    // The editor's grandparent is the anchor row that carries the option number.
    QCOMPARE(
        editor->parentItem()->parentItem()->property("option").toInt(), int(SettingsOption::NotesEditor));
    QCOMPARE(test::visibleItem(editor->parentItem()->parentItem(), u"anchorHighlight"_s)->opacity(), 0.22);
    saveShot(u"notesPage-search"_s);

    click(test::visibleItem(editor, u"switch"_s));
    // Turning the switch changes the notes model itself, not only the switch's checked state.
    QTRY_VERIFY(m_f->notes.monospaced());
    QCOMPARE(item(u"folderPath"_s)->property("text").toString(), u"~/data/orvi/Notes"_s);
}

void tst_SettingsWindow::searchFindsTheUpdatesSection()
{
    type(item(u"searchField"_s), u"atualiza"_s);
    QTRY_VERIFY(item(u"resultsPage"_s));
    QCOMPARE(item(u"resultsCard"_s)->property("title").toString(), u"1 resultado"_s);
    QCOMPARE(item(u"resultTitle"_s)->property("text").toString(), u"Atualizar o Orvi"_s);
}

void tst_SettingsWindow::searchLandsOnTheLyricsCard()
{
    type(item(u"searchField"_s), u"letra"_s);
    // The two hits can come in either order, so their titles are sorted before being compared.
    QTRY_COMPARE(item(u"resultsCard"_s)->property("title").toString(), u"2 resultados"_s);
    QStringList titles;
    for (int i = 0; i < 2; ++i)
        titles.append(test::visibleItem(item(u"result_"_s + QString::number(i)), u"resultTitle"_s)
                          ->property("text")
                          .toString());
    titles.sort();
    QCOMPARE(titles, (QStringList {u"Mostrar letra da música"_s, u"Sincronia da letra"_s}));
    // Return lands on one of the two hits, so the checks below accept either option and find the
    // row that belongs to it.
    QTest::keyClick(window(), Qt::Key_Return);
    QTRY_VERIFY(page() && page()->objectName() == u"musicPage"_s);
    QCOMPARE(m_f->controller->viewModel().shownTab(), SettingsNavigation::Music);
    QVERIFY(item(u"lyricsCard"_s));
    // The hit's own row is highlighted.
    const auto rowOf = [this](const QString &name) { return item(name)->parentItem()->parentItem(); };
    const int focused = m_f->navigation.focusOption();
    QVERIFY(focused == SettingsOption::Lyrics || focused == SettingsOption::LyricsSync);
    // Each row is reached as the grandparent of its control, in the same way as the notes editor.
    QQuickItem *row = rowOf(focused == SettingsOption::Lyrics ? u"lyricsSwitch"_s : u"lyricsSyncStepper"_s);
    QCOMPARE(row->property("option").toInt(), focused);
    QCOMPARE(test::visibleItem(row, u"anchorHighlight"_s)->opacity(), 0.22);
    saveShot(u"musicPage-lyrics-search"_s);
}

void tst_SettingsWindow::lyricsCardDrivesTheMusicModel()
{
    showTab(SettingsNavigation::Music, "musicPage");
    QQuickItem *label = item(u"stepperLabel"_s);
    QQuickItem *explanation = item(u"lyricsSyncExplanation"_s);
    QQuickItem *reset = item(u"lyricsSyncReset"_s);
    QVERIFY(label && explanation && reset);
    // Offsets are shown in seconds with one decimal and a comma as the decimal separator.
    QCOMPARE(label->property("text").toString(), u"Sincronia da letra: 0,0 s"_s);
    QCOMPARE(explanation->property("text").toString(), u"Sem ajuste."_s);
    QVERIFY(!reset->isEnabled());
    QVERIFY(test::visibleItem(item(u"lyricsSwitch"_s), u"switch"_s)->property("checked").toBool());
    checkPlainTexts();
    saveShot(u"musicPage"_s);

    click(test::visibleItem(item(u"lyricsSwitch"_s), u"switch"_s));
    QTRY_VERIFY(!m_f->music.lyricsEnabled());
    // The switch writes through the music model to the defaults key.
    QCOMPARE(m_f->defaults.value(u"orvi.music.lyricsAuto.v2"_s), QVariant(false));
    QVERIFY(!test::visibleItem(item(u"lyricsSwitch"_s), u"switch"_s)->property("checked").toBool());

    // One step is 500 ms. A positive offset reads as "+0,5 s" and makes the lyrics appear earlier.
    click(item(u"increase"_s));
    QTRY_COMPARE(m_f->music.lyricsOffsetMs(), 500);
    QCOMPARE(m_f->defaults.value(u"orvi.music.lyricsOffsetMs"_s).toInt(), 500);
    QCOMPARE(label->property("text").toString(), u"Sincronia da letra: +0,5 s"_s);
    QCOMPARE(explanation->property("text").toString(), u"A letra aparece mais cedo."_s);
    QVERIFY(reset->isEnabled());
    click(item(u"decrease"_s));
    click(item(u"decrease"_s));
    click(item(u"decrease"_s));
    // Three decreases from +500 go to 0, −500 and then −1000 ms. The label uses the minus sign
    // "−", not a hyphen.
    QTRY_COMPARE(m_f->music.lyricsOffsetMs(), -1000);
    QCOMPARE(label->property("text").toString(), u"Sincronia da letra: −1,0 s"_s);
    QCOMPARE(explanation->property("text").toString(), u"A letra aparece mais tarde."_s);
    saveShot(u"musicPage-lyrics-offset"_s);
    click(reset);
    QTRY_COMPARE(m_f->music.lyricsOffsetMs(), 0);
    // Reset is enabled only while the offset is not zero.
    QVERIFY(!reset->isEnabled());

    // The ends of the range close their step.
    m_f->music.setLyricsOffset(10000);
    QTRY_VERIFY(!item(u"increase"_s)->isEnabled());
    QVERIFY(item(u"decrease"_s)->isEnabled());
    m_f->music.setLyricsOffset(-10000);
    QTRY_VERIFY(!item(u"decrease"_s)->isEnabled());
    QVERIFY(item(u"increase"_s)->isEnabled());
}

void tst_SettingsWindow::noMatchShowsTheHelp()
{
    type(item(u"searchField"_s), u"xyzzy"_s);
    QTRY_COMPARE(item(u"resultsCard"_s)->property("title").toString(), u"Nada encontrado"_s);
    // With no match, Return changes nothing and the query stays. Escape clears it.
    QTest::keyClick(window(), Qt::Key_Return);
    QCOMPARE(m_f->controller->viewModel().searchQuery(), u"xyzzy"_s);
    QTest::keyClick(window(), Qt::Key_Escape);
    QCOMPARE(m_f->controller->viewModel().searchQuery(), QString());
}

void tst_SettingsWindow::recordingAShortcut()
{
    // The default combination. The space key is shown as "Espaço".
    QCOMPARE(item(u"recorderText"_s)->property("text").toString(), u"Ctrl+Alt+Super+Espaço"_s);
    click(item(u"recorderField"_s));
    QTRY_COMPARE(item(u"recorderText"_s)->property("text").toString(), u"Digite o atalho…"_s);
    QTest::keyClick(window(), Qt::Key_K, Qt::ControlModifier | Qt::AltModifier);
    QTRY_COMPARE(item(u"recorderText"_s)->property("text").toString(), u"Ctrl+Alt+K"_s);
    // The recorded combination reaches the simulated global shortcuts under the name
    // "togglePanel".
    QCOMPARE(m_f->system.bound(u"togglePanel"_s),
        QKeyCombination(Qt::ControlModifier | Qt::AltModifier, Qt::Key_K));
    saveShot(u"shortcut"_s);
    // Reset brings back the default combination.
    click(item(u"resetShortcutButton"_s));
    QTRY_COMPARE(item(u"recorderText"_s)->property("text").toString(), u"Ctrl+Alt+Super+Espaço"_s);
}

void tst_SettingsWindow::shortcutGoesIntoGnome()
{
    // Scrolls the page straight to the option, as a search hit would, so the section below is
    // shown.
    QVERIFY(QMetaObject::invokeMethod(
        page(), "scrollTo", Q_ARG(int, SettingsOption::GlobalShortcut), Q_ARG(bool, false)));
    QQuickItem *section = item(u"desktopShortcutSection"_s);
    QVERIFY(section);
    QCOMPARE(test::visibleItem(section, u"desktopShortcutHelp"_s)->property("text").toString(),
        u"Numa sessão Wayland, o atalho acima só funciona enquanto uma janela X11 tem o foco. Gravado nos "
        u"atalhos do GNOME, ele abre e fecha o painel sobre qualquer janela."_s);
    // The status line appears only after the shortcut has been stored in GNOME.
    QVERIFY(!test::visibleItem(section, u"desktopShortcutStatus"_s));
    // Answers the request the section made on opening. Only then is the button awaited to become
    // enabled.
    m_f->desktop.answer();
    QQuickItem *button = item(u"desktopShortcutButton"_s);
    QCOMPARE(button->property("text").toString(), u"Gravar nos atalhos do GNOME"_s);
    QTRY_VERIFY(button->isEnabled());
    click(button);
    // The button stays off while the write waits for the desktop's answer. answer() returning true
    // below confirms that a request was pending.
    QTRY_VERIFY(!button->isEnabled());
    QVERIFY(m_f->desktop.answer());
    QTRY_VERIFY(button->isEnabled());
    // GNOME's accelerator syntax for the default Ctrl+Alt+Super+Space.
    QCOMPARE(m_f->desktop.stored->binding, u"<Control><Alt><Super>space"_s);
    QQuickItem *status = test::visibleItem(section, u"desktopShortcutStatus"_s);
    QVERIFY(status);
    QCOMPARE(status->property("text").toString(),
        u"Gravado nos atalhos do GNOME: Ctrl+Alt+Super+Espaço abre e fecha o painel sobre qualquer janela "
        u"(Configurações do GNOME > Teclado > Atalhos personalizados)."_s);
    saveShot(u"gnome-shortcut"_s);
}

void tst_SettingsWindow::shortcutHelpUnderSwayNamesItsBinding()
{
    QVERIFY(QMetaObject::invokeMethod(
        page(), "scrollTo", Q_ARG(int, SettingsOption::GlobalShortcut), Q_ARG(bool, false)));
    QCOMPARE(item(u"shortcutHelp"_s)->property("text").toString(),
        u"Com o atalho, Ctrl+1…Ctrl+9 trocam de aba e Esc fecha."_s);

    // Under sway: the bindsym line, whole, following the shortcut recorded here.
    m_f.reset();
    m_f = std::make_unique<Fixture>(u"/opt/orvi/bin/orvi --toggle"_s);
    m_f->controller->show();
    QVERIFY(QTest::qWaitForWindowExposed(window()));
    QTRY_VERIFY(page());
    QVERIFY(QMetaObject::invokeMethod(
        page(), "scrollTo", Q_ARG(int, SettingsOption::GlobalShortcut), Q_ARG(bool, false)));
    QVERIFY(!test::visibleItem(window()->contentItem(), u"desktopShortcutSection"_s));
    const QString sway
        = u"No sway, o atalho acima só funciona enquanto uma janela X11 tem o foco, e o painel não "
          u"recebe o teclado: o mesmo atalho o fecha. Sobre qualquer janela, com esta linha na "
          u"configuração do sway: "_s;
    QQuickItem *help = item(u"shortcutHelp"_s);
    QCOMPARE(help->property("text").toString(),
        sway + u"bindsym Ctrl+Alt+Mod4+space exec /opt/orvi/bin/orvi --toggle"_s);
    QVERIFY(!help->property("truncated").toBool());
    saveShot(u"sway-shortcut"_s);
    click(item(u"recorderField"_s));
    QTRY_COMPARE(item(u"recorderText"_s)->property("text").toString(), u"Digite o atalho…"_s);
    QTest::keyClick(window(), Qt::Key_K, Qt::ControlModifier | Qt::AltModifier);
    QTRY_COMPARE(
        help->property("text").toString(), sway + u"bindsym Ctrl+Alt+k exec /opt/orvi/bin/orvi --toggle"_s);
}

void tst_SettingsWindow::surfaceHelpSaysWhatShowsThrough()
{
    QVERIFY(QMetaObject::invokeMethod(
        page(), "scrollTo", Q_ARG(int, SettingsOption::SurfaceStyle), Q_ARG(bool, false)));
    QQuickItem *help = item(u"surfaceHelp"_s);
    QCOMPARE(
        help->property("text").toString(), u"Nos três estilos o painel é opaco: nada atrás dele aparece."_s);
    // The debug page's opacity below 100 %: Preto sólido lets through what lies behind.
    m_f->prefs.change([](ShellPreferences &p) { p.backgroundOpacity = 0.7; });
    QTRY_COMPARE(help->property("text").toString(),
        u"Automático e Material deixam o painel opaco; Preto sólido o deixa translúcido (opacidade do painel "
        u"abaixo de 100%)."_s);
    QVERIFY(!help->property("truncated").toBool());
    saveShot(u"surface-help"_s);
}

void tst_SettingsWindow::loginItemWritesAndRemovesTheDesktopFile()
{
    // The entry the XDG login item writes into the scratch autostart folder.
    const QString entry = m_f->autostart.path() + u"/app.orvi.Orvi.desktop"_s;
    QVERIFY(QMetaObject::invokeMethod(
        page(), "scrollTo", Q_ARG(int, SettingsOption::LoginItem), Q_ARG(bool, false)));
    QQuickItem *toggle = test::visibleItem(item(u"loginSwitch"_s), u"switch"_s);
    QVERIFY(!QFile::exists(entry));
    click(toggle);
    QTRY_VERIFY(QFile::exists(entry));
    QVERIFY(toggle->property("checked").toBool());
    click(toggle);
    QTRY_VERIFY(!QFile::exists(entry));
    QVERIFY(!toggle->property("checked").toBool());
    // Success in both directions leaves no message under the switch.
    QVERIFY(!test::visibleItem(window()->contentItem(), u"loginMessage"_s));
}

void tst_SettingsWindow::typedLinkSurvivesSwitchingTabs()
{
    showTab(SettingsNavigation::Shortcuts, "shortcutsPage");
    type(item(u"linkField"_s), u"jornal.com.br"_s);
    type(item(u"nameField"_s), u"Jornal"_s);
    showTab(SettingsNavigation::General, "generalPage");
    showTab(SettingsNavigation::Shortcuts, "shortcutsPage");
    // Text typed into both fields is kept across the tab switches.
    QCOMPARE(item(u"linkField"_s)->property("text").toString(), u"jornal.com.br"_s);
    QCOMPARE(item(u"nameField"_s)->property("text").toString(), u"Jornal"_s);
}

void tst_SettingsWindow::addingALinkShowsItAtOnce()
{
    // The controller's link list is reloaded whenever the store changes. The new row depends on
    // this.
    m_f->shortcutStore.onChange = [this] { m_f->controller->links().reload(); };
    showTab(SettingsNavigation::Shortcuts, "shortcutsPage");
    // Adding with an empty name shows an error instead of adding anything.
    click(item(u"addLinkButton"_s));
    QTRY_COMPARE(item(u"linkError"_s)->property("text").toString(), u"Dê um nome ao atalho."_s);
    type(item(u"nameField"_s), u"<b>Jornal</b>"_s);
    type(item(u"linkField"_s), u"jornal.com.br"_s);
    QTest::keyClick(window(), Qt::Key_Return);
    // The new link lands at index 2, after the two rows already in the list.
    QTRY_VERIFY(item(u"linkRow_2"_s));
    QCOMPARE(test::visibleItem(item(u"linkRow_2"_s), u"linkTitle"_s)->property("text").toString(),
        u"<b>Jornal</b>"_s);
    // A successful add empties the link field and hides the error.
    QCOMPARE(item(u"linkField"_s)->property("text").toString(), QString());
    QVERIFY(!test::visibleItem(window()->contentItem(), u"linkError"_s));
    checkPlainTexts();
    saveShot(u"shortcutsPage-added"_s);
    click(test::visibleItem(item(u"linkRow_2"_s), u"removeLink"_s));
    QTRY_VERIFY(!test::visibleItem(window()->contentItem(), u"linkRow_2"_s));
}

void tst_SettingsWindow::moduleRowsFollowTheRegistry()
{
    showTab(SettingsNavigation::Modules, "modulesPage");
    // Home is always the first tab and is not in the list.
    QCOMPARE(test::visibleItem(item(u"modulesPage"_s), u"cardTitle"_s)->property("text").toString(),
        u"Módulos (Ctrl+1 é o Início; a ordem abaixo define Ctrl+2, Ctrl+3…)"_s);
    QQuickItem *row = item(u"moduleRow_0"_s);
    QCOMPARE(test::visibleItem(row, u"moduleTitle"_s)->property("text").toString(), u"<b>Calculadora</b>"_s);
    // The first row cannot move up.
    QVERIFY(!test::visibleItem(row, u"moveUp"_s)->isEnabled());
    click(test::visibleItem(row, u"moduleSwitch"_s));
    // The row's switch changes the registry itself.
    QTRY_VERIFY(!m_f->registry.registry().isEnabled(ModuleID(u"calculadora"_s)));
}

void tst_SettingsWindow::alertThatCouldNotShowIsToldAtTheFoot()
{
    QVERIFY(!test::visibleItem(window()->contentItem(), u"noticeTitle"_s));
    // Takes the alert (title, text, buttons) and the reason it could not open a window of its own.
    // The foot shows the text, a blank line and that reason as a sentence ending in a period.
    m_f->notice.tell(
        {u"Não foi possível abrir o link"_s, u"O computador não abriu https://exemplo.com."_s, {u"OK"_s}},
        u"o programa de diálogos do Orvi (orvi-dialogs) falhou"_s);
    QTRY_VERIFY(test::visibleItem(window()->contentItem(), u"noticeTitle"_s));
    QCOMPARE(item(u"noticeTitle"_s)->property("text").toString(), u"Não foi possível abrir o link"_s);
    QCOMPARE(item(u"noticeText"_s)->property("text").toString(),
        u"O computador não abriu https://exemplo.com.\n\nEste aviso não abriu em janela própria: o programa "
        u"de "
        u"diálogos do Orvi (orvi-dialogs) falhou."_s);
    checkPlainTexts();
    saveShot(u"dialog-notice"_s);
    click(item(u"noticeDismiss"_s));
    // Dismissing clears the notice at once. The view follows later, so its disappearance is
    // awaited.
    QVERIFY(!m_f->notice.shown());
    QTRY_VERIFY(!test::visibleItem(window()->contentItem(), u"noticeTitle"_s));
}

void tst_SettingsWindow::pickersAreLegibleInEveryState_data()
{
    // Row names are the pickers' labels, and the column holds the objectName of each picker.
    QTest::addColumn<QString>("picker");
    QTest::newRow("Modo") << u"styleModePicker"_s;
    QTest::newRow("Abrir o painel") << u"triggerPicker"_s;
}

// Closed, under the pointer, open with its list, each row of the list (the current one
// highlighted), and closed again: the text keeps at least 4.5:1 over what is under it.
void tst_SettingsWindow::pickersAreLegibleInEveryState()
{
    QFETCH(QString, picker);
    showTab(SettingsNavigation::General, "generalPage");
    QQuickItem *box = test::shownItem(item(picker), u"picker"_s);
    QVERIFY(box);
    QStringList illegible;
    // Failures are collected instead of stopping the test, so one run reports every state below
    // 4.5:1.
    const auto judge = [&](QQuickItem *control, const char *state) {
        if (const double ratio = textContrast(control); ratio < 4.5)
            illegible.append(u"%1: %2:1"_s.arg(QString::fromLatin1(state)).arg(ratio));
    };
    judge(box, "closed");
    // Moves the pointer to the centre of the box to get the hover state.
    QTest::mouseMove(window(), box->mapToScene(QPointF(box->width() / 2, box->height() / 2)).toPoint());
    judge(box, "under the pointer");
    click(box);
    auto *popup = box->property("popup").value<QObject *>();
    QTRY_VERIFY(popup->property("opened").toBool());
    judge(box, "open");
    auto *list = popup->property("contentItem").value<QQuickItem *>();
    // At least two rows are needed so that both the current row and another row are judged.
    const int rows = box->property("count").toInt();
    QVERIFY(rows >= 2);
    for (int row = 0; row < rows; ++row) {
        QQuickItem *entry = nullptr;
        // Rows are fetched through the list's itemAtIndex.
        QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, entry), Q_ARG(int, row));
        QVERIFY(entry);
        const bool current = row == box->property("currentIndex").toInt();
        // Only the current row is highlighted.
        QCOMPARE(entry->property("highlighted").toBool(), current);
        judge(entry, current ? "current row" : "other row");
    }
    saveShot(picker + u"-open"_s);
    // Escape closes the popup, and the wait is for it to stop being visible.
    QTest::keyClick(window(), Qt::Key_Escape);
    QTRY_VERIFY(!popup->property("visible").toBool());
    judge(box, "closed again");
    // Lists every illegible state with its ratio in one message.
    QVERIFY2(illegible.isEmpty(), qPrintable(illegible.join(u"; "_s)));
}

// QTEST_MAIN provides main(). The .moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(tst_SettingsWindow)
#include "tst_SettingsWindow.moc"
