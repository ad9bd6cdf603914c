/*
 * Drives the settings window's permission guide sheet and debug page through a real QML engine
 * backed by simulated platform services, checking their list models, texts, navigation and saved
 * preferences. Each test gets a fresh Fixture from init, and its window is shown and exposed
 * before the test body runs; cleanup destroys it. The page callbacks only record into Fixture
 * counters and lists (copied texts, relaunches, pill reads, panel recreations, test pills), so
 * tests assert on those instead of real side effects. Desktop probes stay pending until a test
 * calls answer or answerOne on the simulated desktop services, which lets tests see the checking
 * state first.
 */
#include "app/Clipboard/ClipboardModel.hpp"
#include "app/MediaSources/SafariMediaProvider.hpp"
#include "app/MediaSources/SystemNowPlayingProvider.hpp"
#include "app/Modules/ModuleRegistryModel.hpp"
#include "app/QmlModule.hpp"
#include "app/Settings/SettingsNavigation.hpp"
#include "app/Settings/SettingsPageRegistry.hpp"
#include "app/Settings/SettingsSupportPages.hpp"
#include "app/Settings/SettingsViewModel.hpp"
#include "app/Settings/SettingsWindowController.hpp"
#include "app/Shell/ShellPreferencesModel.hpp"
#include "app/Split/SplitScreenController.hpp"
#include "app/Support/GlobalShortcut.hpp"
#include "app/Support/OrviAccessibility.hpp"
#include "core/Home/OrviShortcutStore.hpp"
#include "core/Modules/AboutModule.hpp"
#include "core/Modules/OrviModuleAvailability.hpp"
#include "core/Settings/MemoryUserDefaults.hpp"
#include "platform/sim/SimAlerts.hpp"
#include "platform/sim/SimClock.hpp"
#include "platform/sim/SimDesktopServices.hpp"
#include "platform/sim/SimEventMonitors.hpp"
#include "platform/sim/SimFileEvents.hpp"
#include "platform/sim/SimFilePanels.hpp"
#include "platform/sim/SimGlobalShortcuts.hpp"
#include "platform/sim/SimKeySynth.hpp"
#include "platform/sim/SimLoginItem.hpp"
#include "platform/sim/SimMainQueue.hpp"
#include "platform/sim/SimPanelWindows.hpp"
#include "platform/sim/SimPasteboard.hpp"
#include "platform/sim/SimPermissions.hpp"
#include "platform/sim/SimScreens.hpp"
#include "platform/sim/SimScripting.hpp"
#include "platform/sim/SimSystemLog.hpp"
#include "platform/sim/SimWindowAccess.hpp"
#include "platform/sim/SimWorkQueue.hpp"
#include "platform/sim/SimWorkerQueue.hpp"
#include "support/LinuxTexts.hpp"
#include "support/QuickViewProbe.hpp"
#include "support/ScriptedAdapterRunner.hpp"
#include "support/SettingsWindowBench.hpp"
#include "tests/support/ClipboardOpening.hpp"

#include <QAbstractItemModelTester>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {

// The style follows the notch flag: true gives ShellStyle::notch, false gives ShellStyle::pill.
// The last field is left empty.
ShellScreenInfo screenInfo(const QString &key, const QString &name, bool notch, bool fallback)
{
    return {key, name, notch, notch ? ShellStyle::notch : ShellStyle::pill, fallback, {}};
}

// Members are built in declaration order after the SettingsWindowBench base, and later members
// take references to earlier ones. For example, events needs windows, and clipboard needs
// pasteboard, keys, io and the capture sims. queue, defaults and prefs are reached through m_f but
// not declared here, so they are inherited from the base.
struct Fixture : test::SettingsWindowBench {
    Fixture()
    {
        useLaptopScreen();
        registry.registry().registerModule(&home);
        // Counts every preference change that reaches onChange. surfaceAndScreenStyles uses it to
        // prove that setting a value already in place saves nothing.
        prefs.onChange = [this](const ShellPreferences &) { ++prefsSaves; };
        QmlModule::install(engine);
    }

    int prefsSaves = 0;
    SimLoginItem loginItem;
    ModuleRegistryModel registry {ModuleSettingsStore(defaults)};
    AboutModule home {{OrviModuleAvailability::homeID(), u"Início"_s, u"house"_s, {}, true}};
    SimPasteboard pasteboard;
    SimKeySynth keys;
    SimWorkQueue io;
    SimFileEvents fileEvents;
    SimAlerts alerts;
    SimFilePanels filePanels;
    // Opening the clipboard storage is answered at once with ClipboardKeyError::badKeyData().
    // clipboardLimits still expects a non-empty storage label and capture status.
    ClipboardModel clipboard {ClipboardServices {queue, clock, defaults, pasteboard, keys, io, nullptr,
        test::openingAtOnce(
            []() -> ClipboardStorageOpening { return std::unexpected(ClipboardKeyError::badKeyData()); }),
        [] { return true; }, test::deletingAtOnce([] { return true; }), {},
        CaptureServices {fileEvents, alerts, filePanels, u"/home/ana"_s, std::nullopt, {}}}};
    SimPanelWindows windows;
    SimEventMonitors events {&windows};
    SimPermissions permissions;
    SimSystemLog log;
    SimWindowAccess access;
    SimWorkerQueue worker;
    SplitScreenController split {{queue, clock, events, screens, windows, permissions, defaults, log, access,
        worker, 4242, [] { return true; }, [](Point) { return false; }, {}}};
    SimScripting scripting {queue};
    SafariMediaProvider safari {defaults, scripting, queue, clock};
    SystemNowPlayingProvider nowPlaying {
        defaults, std::make_unique<test::ScriptedAdapterRunner>(), queue, clock, log, u"/home/ana"_s};

    // The running shell, as the page sees it.
    QList<ShellScreenInfo> shellScreens {screenInfo(u"k-built-in"_s, u"Embutida"_s, true, false),
        screenInfo(u"k-external"_s, u"Externa"_s, false, true)};
    // Incremented on each diagnostics read. The number is part of the text "pílulas: leitura N",
    // so tests count reads by reading that label.
    int pillReads = 0;
    int recreated = 0;
    // Each key the test-pill hook was asked for, in order. An empty string is recorded when no
    // screen is picked.
    QStringList testPills;
    // Every text handed to either copy callback, in order, so tests can check that nothing was
    // copied.
    QStringList copied;
    int relaunches = 0;
    SimDesktopServices desktop;

    OrviShortcutStore links {defaults};
    SettingsNavigation navigation;
    SettingsPageRegistry pages;
    QQmlEngine engine;
    // Both copy callbacks record the text, write it to the simulated pasteboard as plain text and
    // return the result of that write. The screens hook returns the current shellScreens, so a
    // test changes what the page sees by editing that list.
    SettingsSupportPages support {pages,
        PermissionGuideServices {desktop,
            [this](const QString &text) {
                copied.append(text);
                return pasteboard.write({{PasteboardTypes::plainText, text.toUtf8()}});
            },
            [this] { ++relaunches; }},
        DebugSettingsServices {prefs, queue,
            DebugShellHooks {[this] { return shellScreens; },
                [this] { return u"pílulas: leitura "_s + QString::number(++pillReads); },
                [this] { ++recreated; },
                [this](const QString &key) {
                    // Records the requested key, then reports success only if the key still names
                    // a screen in shellScreens. A false result makes the page say "Essa tela não
                    // tem painel."
                    testPills.append(key);
                    return std::ranges::any_of(shellScreens, [&](const auto &s) { return s.key == key; });
                }},
            [] { return u"Orvi 0.1.0 — relatório "_s + u"x"_s.repeated(1211); },
            [this](const QString &text) {
                copied.append(text);
                return pasteboard.write({{PasteboardTypes::plainText, text.toUtf8()}});
            },
            &split, &clipboard, &nowPlaying, &safari, u"Linux 6.1.0"_s}};
    // Built last, so every service it references already exists. Members are destroyed in reverse
    // order, so the controller goes first, before the objects it points to.
    std::unique_ptr<SettingsWindowController> controller = std::make_unique<SettingsWindowController>(
        SettingsWindowServices {engine, navigation, pages, registry, links, queue,
            {prefs, shortcuts, loginItem, screens, defaults, nullptr, {}, {}, {}, [] { return true; }, false,
                {}, u"0.1.0"_s},
            nullptr, nullptr, [] { return true; }, {}, {}, nullptr, nullptr, nullptr, nullptr, nullptr});
};

QString text(QQuickItem *item)
{
    return item ? item->property("text").toString() : u"<none>"_s;
}

} // namespace

class tst_SettingsSupportPages : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void listModels();
    void guideSheetShowsTheDesktopsState();
    void anOldProbeNeverOverwritesANewOne();
    void debugPageFromTheNavigation();
    void versionClickOpensTheDebugPage_data();
    void versionClickOpensTheDebugPage();
    void diagnosticsAndSplitLines();
    void mediaSectionsFollowTheSplitCard();
    void opacityNote_data();
    void opacityNote();
    void surfaceAndScreenStyles();
    void pillDiagnosticsAndTestPill();
    void clipboardLimits();
    void debugPageGuideTellsHowEachStateWasLearnt();
    void escClosesTheWarningThenTheSheet();

private:
    // The window belongs to the current fixture's controller, so it is only valid between init and
    // cleanup.
    QQuickWindow *window() const { return m_f->controller->window(); }
    QQuickItem *item(const QString &name) const { return test::shownItem(window()->contentItem(), name); }
    QList<QQuickItem *> items(const QString &name) const
    {
        return test::visibleItems(window()->contentItem(), name);
    }
    void press(QQuickItem *button) { QVERIFY(QMetaObject::invokeMethod(button, "clicked")); }
    // A real mouse click at the target's position through the window. The target must be on
    // screen, which is why tests call scrollTo first.
    void click(QQuickItem *target) { test::clickNow(window(), target); }
    // Scrolls the sheet's page so that `target` sits near its top.
    void scrollTo(QQuickItem *target)
    {
        // Finds the Flickable-like ancestor that scrolls the target. Its absence fails the test.
        QQuickItem *flick = test::scrollingItem(target);
        QVERIFY(flick);
        // The target lands 10 px below the top, clamped at 0 so the content never scrolls above
        // its start.
        flick->setProperty("contentY", std::max(0.0, test::topInContent(flick, target) - 10));
        // Scrolling may settle asynchronously, so this waits until the target is within the top
        // 200 px of the scene.
        QTRY_VERIFY(target->mapToScene(QPointF()).y() < 200);
    }
    // Every text plain; with `linuxOnly`, also free of every term of the other system (what the
    // sims show of its features aside).
    void checkTexts(QQuickItem *root, bool linuxOnly = false)
    {
        const QList<QQuickItem *> texts = test::textItems(root, true, true);
        QVERIFY(!texts.isEmpty());
        for (QQuickItem *t : texts) {
            // The textFormat value 0 is Qt Quick's Text.PlainText. Any rich or auto-detected
            // format fails here, and the offending text is printed.
            QVERIFY2(t->property("textFormat").toInt() == 0, qPrintable(text(t)));
            // An empty list means no forbidden term was found. linuxOnly applies the stricter
            // check against the other system's terms.
            QCOMPARE(linuxOnly ? test::otherSystemTerms(text(t)) : test::foreignPlatformWords(text(t)),
                QStringList());
        }
    }
    void saveShot(const QString &name) { test::saveShot(window(), name + u".png"_s); }
    void openDebug()
    {
        // The debug page appears asynchronously after the navigation flag flips, hence the polling
        // wait.
        m_f->navigation.setShowDebug(true);
        QTRY_VERIFY(test::visibleItem(window()->contentItem(), u"debugPage"_s));
    }

    std::unique_ptr<Fixture> m_f;
};

void tst_SettingsSupportPages::init()
{
    // A fresh fixture per test keeps every counter, sim and saved preference from leaking between
    // tests.
    m_f = std::make_unique<Fixture>();
    m_f->controller->show();
    // No item lookup works before the window is exposed, so every test relies on this wait.
    QVERIFY(QTest::qWaitForWindowExposed(window()));
}

void tst_SettingsSupportPages::cleanup()
{
    // Destroys the fixture, and with it the window, before the next init builds another.
    m_f.reset();
}

void tst_SettingsSupportPages::listModels()
{
    PermissionGuideModel &full = *m_f->support.fullGuide();
    // The model testers stay attached for the rest of the test and report any inconsistency in the
    // entries or screens models as a QtTest failure.
    QAbstractItemModelTester entries(full.entries(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    DebugSettingsModel &debug = *m_f->support.debug();
    QAbstractItemModelTester screens(debug.screens(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Before the desktop answers, every row is being checked and offers nothing to copy.
    const QModelIndex perl = full.entries()->index(4);
    QCOMPARE(perl.data(PermissionGuideEntriesModel::IdRole).toString(), u"perl"_s);
    QCOMPARE(perl.data(PermissionGuideEntriesModel::StatusRole).toInt(),
        int(PermissionGuideEntriesModel::Checking));
    QCOMPARE(perl.data(PermissionGuideEntriesModel::StateTextRole).toString(), u"Verificando…"_s);
    QCOMPARE(perl.data(PermissionGuideEntriesModel::CommandRole).toString(), QString());
    // refresh starts a new probe. Setting apt before answer makes the missing row offer an install
    // command.
    full.refresh();
    m_f->desktop.state.apt = true;
    m_f->desktop.answer();
    QCOMPARE(perl.data(PermissionGuideEntriesModel::StatusRole).toInt(),
        int(PermissionGuideEntriesModel::Missing));
    QCOMPARE(perl.data(PermissionGuideEntriesModel::UsedForRole).toString(),
        u"• Ler o que toca em qualquer player (MPRIS) para as abas Início e Música"_s);
    QCOMPARE(perl.data(PermissionGuideEntriesModel::FixTextRole).toString(),
        u"Como resolver: Instale o módulo Net::DBus do perl (no Debian, o pacote libnet-dbus-perl, que traz "
        u"o "
        u"perl junto) e reinicie o Orvi."_s);
    QCOMPARE(perl.data(PermissionGuideEntriesModel::CommandRole).toString(),
        u"sudo apt install libnet-dbus-perl"_s);
    QCOMPARE(perl.data(PermissionGuideEntriesModel::CheckedByRole).toString(),
        u"Verificado por: /usr/bin/perl -MNet::DBus -e 1"_s);
    // Dropping the built-in screen and calling pageShown rereads the hook. Only the external
    // screen remains, with override index 0 and its fallback flag set.
    m_f->shellScreens.removeFirst();
    debug.pageShown();
    QCOMPARE(debug.screens()->rows(),
        (QList<DebugScreensModel::Row> {{u"k-external"_s, u"Externa (sem recorte de câmera)"_s, 0, true}}));
}

void tst_SettingsSupportPages::guideSheetShowsTheDesktopsState()
{
    m_f->navigation.setShowPermissionGuide(true);
    QTRY_VERIFY(test::visibleItem(window()->contentItem(), u"permissionGuidePage"_s));
    QQuickItem *page = item(u"permissionGuidePage"_s);
    // Shown: the desktop is probed, and each card says so until it answers.
    QCOMPARE(m_f->desktop.probes, 1);
    QCOMPARE(text(test::visibleItem(item(u"guideEntry_keyring"_s), u"stateText"_s)), u"Verificando…"_s);
    QVERIFY(!item(u"refreshButton"_s)->isEnabled());
    DesktopServicesState &state = m_f->desktop.state;
    state.keyring = KeyringState::locked;
    state.notificationServer = false;
    state.trayHost = true;
    state.display = DisplayServer::x11;
    state.xtest = true;
    state.perl = PerlState::noNetDBus;
    state.xdgOpen = true;
    state.webLinkHandler = true;
    state.apt = true;
    // Applies every state field set above in one answer. The keyring entry then shows its locked
    // text.
    m_f->desktop.answer();
    QTRY_COMPARE(text(test::visibleItem(item(u"guideEntry_keyring"_s), u"stateText"_s)),
        u"Bloqueado: o chaveiro existe, mas a coleção padrão está trancada."_s);
    QStringList ids;
    // All six entries must be shown after the answer.
    for (const QString &id : {u"keyring"_s, u"notifications"_s, u"tray"_s, u"x11"_s, u"perl"_s, u"links"_s})
        if (item(u"guideEntry_"_s + id))
            ids.append(id);
    QCOMPARE(ids.size(), 6);
    // A locked keyring has nothing to install; perl's module has.
    QVERIFY(!test::visibleItem(item(u"guideEntry_keyring"_s), u"copyCommand_keyring"_s));
    QVERIFY(test::visibleItem(item(u"guideEntry_keyring"_s), u"fixText"_s));
    QVERIFY(!test::visibleItem(item(u"guideEntry_x11"_s), u"fixText"_s));
    // No notification server: nothing this build does needs one, so no failure's red and no fix.
    QQuickItem *notifications = item(u"guideEntry_notifications"_s);
    const QColor dot = test::visibleItem(notifications, u"stateDot"_s)->property("color").value<QColor>();
    // A white dot at 65% alpha, rather than the failure colour, marks a missing piece that is not
    // needed.
    QCOMPARE(dot.name(), u"#ffffff"_s);
    QCOMPARE(qRound(dot.alphaF() * 100), 65);
    QVERIFY(!test::visibleItem(notifications, u"fixText"_s));
    QVERIFY(!test::visibleItem(notifications, u"copyCommand_notifications"_s));
    QCOMPARE(text(test::visibleItem(item(u"guideEntry_perl"_s), u"command"_s)),
        u"sudo apt install libnet-dbus-perl"_s);
    // The sheet leaves out how each state was learnt.
    QVERIFY(!test::visibleItem(page, u"checkedBy"_s));
    QStringList steps;
    for (QQuickItem *step : items(u"step"_s))
        steps.append(text(step).left(22));
    QCOMPARE(steps,
        (QStringList {
            u"1. Depois de instalar "_s, u"2. O chaveiro e o leit"_s, u"3. Se nada resolver, c"_s}));
    checkTexts(page, true);
    saveShot(u"permission-guide-sheet"_s);

    // The copy button sits lower on the sheet, so it is scrolled into view before the real click.
    scrollTo(item(u"copyCommand_perl"_s));
    click(item(u"copyCommand_perl"_s));
    QCOMPARE(m_f->copied, QStringList {u"sudo apt install libnet-dbus-perl"_s});
    QCOMPARE(m_f->pasteboard.text(), u"sudo apt install libnet-dbus-perl"_s);
    QTRY_COMPARE(text(test::visibleItem(item(u"guideEntry_perl"_s), u"copiedMessage"_s)),
        u"Copiado: sudo apt install libnet-dbus-perl. Cole num terminal."_s);
    saveShot(u"permission-guide-sheet-copied"_s);

    // Fixed outside Orvi: a new probe shows it.
    state.perl = PerlState::ready;
    // Both changes only take effect once the next probe answers.
    state.keyring = KeyringState::unlocked;
    scrollTo(item(u"refreshButton"_s));
    QVERIFY(item(u"refreshButton"_s)->isEnabled());
    click(item(u"refreshButton"_s));
    // The click starts a second probe, and the button shows "Verificando…" until it answers.
    QCOMPARE(m_f->desktop.probes, 2);
    QTRY_COMPARE(text(item(u"refreshButton"_s)), u"Verificando…"_s);
    m_f->desktop.answer();
    QTRY_VERIFY(!test::visibleItem(item(u"guideEntry_perl"_s), u"copyCommand_perl"_s));
    QCOMPARE(text(test::visibleItem(item(u"guideEntry_perl"_s), u"stateText"_s)),
        u"Pronto: o perl e o módulo Net::DBus estão instalados."_s);
    click(item(u"relaunchButton"_s));
    // Relaunching goes through the fixture callback, which only counts calls.
    QCOMPARE(m_f->relaunches, 1);
    saveShot(u"permission-guide-sheet-end"_s);
}

void tst_SettingsSupportPages::anOldProbeNeverOverwritesANewOne()
{
    PermissionGuideModel &guide = *m_f->support.guide();
    SimDesktopServices &desktop = m_f->desktop;
    desktop.state.apt = true;
    // Two refreshes leave two probes waiting. Index 0 is the older probe and index 1 the newer.
    guide.refresh();
    guide.refresh();
    QCOMPARE(desktop.waiting(), 2);
    // The newer probe answers first; the older one's late answer changes nothing.
    desktop.state.perl = PerlState::ready;
    // Answering only the newer probe already ends checking, even though the older one is still
    // waiting.
    desktop.answerOne(1);
    QVERIFY(!guide.checking());
    QCOMPARE(guide.entries()->rows().at(4).status, RequirementStatus::ready);
    desktop.state.perl = PerlState::missing;
    // The older probe's late answer with perl missing leaves the row ready.
    desktop.answerOne(0);
    QCOMPARE(guide.entries()->rows().at(4).status, RequirementStatus::ready);
    // Nothing is copied while a probe runs, and a row without a command copies nothing.
    guide.refresh();
    // Ignored because a probe is still running.
    guide.copyCommand(4);
    desktop.answer();
    // Row 3 has no command, and row 9 copies nothing either, so copied stays empty.
    guide.copyCommand(3);
    guide.copyCommand(9);
    QVERIFY(m_f->copied.isEmpty());
    guide.copyCommand(4);
    QCOMPARE(m_f->copied, QStringList {u"sudo apt install libnet-dbus-perl"_s});
    // copiedRow remembers the row whose command was copied, here 4.
    QCOMPARE(guide.copiedRow(), 4);
}

void tst_SettingsSupportPages::debugPageFromTheNavigation()
{
    // The music module's request for the browser opt-in presents the debug page.
    m_f->navigation.setOpenSafariOptIn(true);
    QTRY_VERIFY(test::visibleItem(window()->contentItem(), u"debugPage"_s));
    QVERIFY(m_f->navigation.showDebug());
    QVERIFY(!m_f->navigation.openSafariOptIn());
    m_f->navigation.setShowDebug(false);
    QTRY_VERIFY(!test::visibleItem(window()->contentItem(), u"debugPage"_s));
}

void tst_SettingsSupportPages::versionClickOpensTheDebugPage_data()
{
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("opens");
    // Only Alt, or Ctrl and Shift together, open the page; Ctrl or Shift alone act like a plain
    // click.
    QTest::newRow("plain click") << Qt::KeyboardModifiers() << false;
    QTest::newRow("Alt") << Qt::KeyboardModifiers(Qt::AltModifier) << true;
    // What reaches Orvi where the window manager keeps Alt-click for itself.
    QTest::newRow("Ctrl+Shift") << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier) << true;
    QTest::newRow("Ctrl alone") << Qt::KeyboardModifiers(Qt::ControlModifier) << false;
    QTest::newRow("Shift alone") << Qt::KeyboardModifiers(Qt::ShiftModifier) << false;
}

void tst_SettingsSupportPages::versionClickOpensTheDebugPage()
{
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, opens);
    m_f->controller->viewModel().selectTab(SettingsNavigation::General);
    QTRY_VERIFY(test::visibleItem(window()->contentItem(), u"footerVersion"_s));
    QQuickItem *version = item(u"footerVersion"_s);
    scrollTo(version);
    QCOMPARE(version->findChild<QObject *>(u"debugGestureHint"_s)->property("text").toString(),
        u"Alt+clique ou Ctrl+Shift+clique: página de depuração"_s);
    // Clicks the centre of the version label with the row's modifiers.
    QTest::mouseClick(window(), Qt::LeftButton, modifiers,
        version->mapToScene(QPointF(version->width() / 2, version->height() / 2)).toPoint());
    QCOMPARE(m_f->navigation.showDebug(), opens);
    QTRY_COMPARE(test::visibleItem(window()->contentItem(), u"debugPage"_s) != nullptr, opens);
}

void tst_SettingsSupportPages::diagnosticsAndSplitLines()
{
    openDebug();
    QVERIFY(!test::visibleItem(window()->contentItem(), u"diagnosticsMessage"_s));
    // Before any change, the split feature is off and untrusted and sees no monitors.
    QCOMPARE(text(item(u"splitState"_s)), u"Ligado: não · AXIsProcessTrusted: Não confiável"_s);
    QCOMPARE(text(item(u"splitMonitors"_s)), u"Monitores: nenhum"_s);
    QCOMPARE(text(item(u"logHint"_s)), u"Log: journalctl -f -t app.orvi -p debug"_s);

    click(item(u"copyDiagnosticsButton"_s));
    QCOMPARE(m_f->copied.size(), 1);
    QCOMPARE(m_f->pasteboard.text(), m_f->copied.first());
    // The report hook returns a 23-character prefix followed by 1211 copies of "x", so 23 + 1211 =
    // 1234 characters are copied.
    QTRY_COMPARE(text(item(u"diagnosticsMessage"_s)), u"Copiado (1234 caracteres)."_s);

    // Trust is granted and the split is enabled. runPending then runs the queued work, so the
    // state and monitor lines can update.
    m_f->permissions.trusted = true;
    m_f->split.setEnabled(true);
    m_f->queue.runPending();
    QTRY_COMPARE(text(item(u"splitState"_s)), u"Ligado: sim · AXIsProcessTrusted: Confiável"_s);
    QCOMPARE(text(item(u"splitMonitors"_s)), u"Monitores: "_s + m_f->split.monitorSummary());
    QVERIFY(m_f->split.monitorSummary() != u"nenhum"_s);
    checkTexts(item(u"debugPage"_s));
    saveShot(u"debug-page-top"_s);

    // A page shown anew starts without the copy's result line.
    m_f->navigation.setShowDebug(false);
    QTRY_VERIFY(!test::visibleItem(window()->contentItem(), u"debugPage"_s));
    openDebug();
    QVERIFY(!test::visibleItem(window()->contentItem(), u"diagnosticsMessage"_s));
}

void tst_SettingsSupportPages::mediaSectionsFollowTheSplitCard()
{
    openDebug();
    QQuickItem *system = item(u"systemNowPlayingSection"_s);
    QQuickItem *safari = item(u"safariSection"_s);
    QVERIFY(system);
    QVERIFY(safari);
    // Top edge of an item in scene coordinates, used to check the vertical order of the cards.
    const auto top = [](QQuickItem *i) { return i->mapToScene(QPointF()).y(); };
    // The expected order is split card, system media section, tab reader section, surface card.
    QVERIFY(top(item(u"splitCard"_s)) < top(system));
    QVERIFY(top(system) < top(safari));
    QVERIFY(top(safari) < top(item(u"surfaceCard"_s)));
    QCOMPARE(text(item(u"systemStatus"_s)), u"Estado: desligado"_s);
    // The tab reader's section starts open on this page.
    QVERIFY(item(u"safariContent"_s));
    scrollTo(system);
    saveShot(u"debug-page-media"_s);

    scrollTo(item(u"safariDisclosure"_s));
    // Collapsing the tab reader's section hides its content and clears the page's expanded
    // property. Reopening the page expands it again.
    click(item(u"safariDisclosure"_s));
    QTRY_VERIFY(!test::visibleItem(window()->contentItem(), u"safariContent"_s));
    QCOMPARE(item(u"debugPage"_s)->property("safariExpanded"), QVariant(false));

    // A page shown anew opens it again.
    m_f->navigation.setShowDebug(false);
    QTRY_VERIFY(!test::visibleItem(window()->contentItem(), u"debugPage"_s));
    openDebug();
    QVERIFY(item(u"safariContent"_s));
}

void tst_SettingsSupportPages::opacityNote_data()
{
    QTest::addColumn<double>("opacity");
    QTest::addColumn<QString>("note");
    // Rows derived from the expected notes: the docked value is clamped to at least 60%, the pill
    // to at least 50%, and both to at most 100%. So 0.55 gives 60% and 55%, while 0.4 gives 60%
    // and 50%. 0.605 rounds half up to 61%. Above one and NaN both give 100%.
    const QString a = u"Só no Preto sólido. Real aberto: colada ao topo "_s;
    QTest::newRow("0.55") << 0.55 << a + u"60% (mín. 60%), pílula 55% (mín. 50%)."_s;
    QTest::newRow("0.5") << 0.5 << a + u"60% (mín. 60%), pílula 50% (mín. 50%)."_s;
    QTest::newRow("1.0") << 1.0 << a + u"100% (mín. 60%), pílula 100% (mín. 50%)."_s;
    QTest::newRow("0.85") << 0.85 << a + u"85% (mín. 60%), pílula 85% (mín. 50%)."_s;
    QTest::newRow("0.605 rounds half up") << 0.605 << a + u"61% (mín. 60%), pílula 61% (mín. 50%)."_s;
    QTest::newRow("below the pill's least") << 0.4 << a + u"60% (mín. 60%), pílula 50% (mín. 50%)."_s;
    QTest::newRow("above one") << 1.2 << a + u"100% (mín. 60%), pílula 100% (mín. 50%)."_s;
    QTest::newRow("not a number") << qQNaN() << a + u"100% (mín. 60%), pílula 100% (mín. 50%)."_s;
}

void tst_SettingsSupportPages::opacityNote()
{
    QFETCH(double, opacity);
    QFETCH(QString, note);
    // opacityNoteText is called statically, so these rows need no page.
    QCOMPARE(DebugSettingsModel::opacityNoteText(opacity), note);
}

void tst_SettingsSupportPages::surfaceAndScreenStyles()
{
    openDebug();
    DebugSettingsModel &debug = *m_f->support.debug();
    scrollTo(item(u"surfaceCard"_s));
    QCOMPARE(item(u"closedSurfacePicker"_s)
                 ->findChild<QQuickItem *>(u"picker"_s)
                 ->property("displayText")
                 .toString(),
        u"Preto (padrão)"_s);
    // Setting the opacity saves once, and the slider label and note follow the new value.
    debug.setOpacity(0.55);
    QCOMPARE(m_f->prefsSaves, 1);
    QTRY_COMPARE(text(item(u"opacitySlider"_s)->findChild<QQuickItem *>(u"sliderValue"_s)), u"55%"_s);
    QCOMPARE(text(item(u"opacityNote"_s)),
        u"Só no Preto sólido. Real aberto: colada ao topo 60% (mín. 60%), pílula 55% (mín. 50%)."_s);
    // Surface index 1 is the "match panel" choice.
    debug.setSurfaceIndex(1);
    QCOMPARE(m_f->prefs.prefs().closedSurface, ClosedSurfacePreference::matchPanel);
    QCOMPARE(m_f->prefsSaves, 2);

    QList<QQuickItem *> rows = items(u"screenRow"_s);
    QCOMPARE(rows.size(), 2);
    QCOMPARE(test::visibleItem(rows[0], u"screenStylePicker"_s)->property("text").toString(),
        u"Embutida (com recorte de câmera)"_s);
    QCOMPARE(test::visibleItem(rows[1], u"screenStylePicker"_s)->property("text").toString(),
        u"Externa (sem recorte de câmera)"_s);
    // These titles fix the indices used below: 0 follows the general mode, 1 is notch, 2 is pill.
    QCOMPARE(debug.overrideChoices()->titles(),
        (QStringList {u"Seguir o modo geral"_s, u"Colada ao topo"_s, u"Pílula"_s}));
    QVERIFY(!test::visibleItem(rows[0], u"fallbackWarning"_s));
    QCOMPARE(text(test::visibleItem(rows[1], u"fallbackWarning"_s)),
        u"Sem recorte de câmera: o Orvi desenha uma barra colada ao centro do topo."_s);
    scrollTo(item(u"screensCard"_s));
    saveShot(u"debug-page-screens"_s);

    // Screen row 1 is the external screen, so choice 2 stores a pill override under its key.
    debug.setScreenOverride(1, 2);
    QCOMPARE(m_f->prefs.prefs().screenOverrides,
        (QMap<QString, ShellStyle> {{u"k-external"_s, ShellStyle::pill}}));
    QCOMPARE(debug.screens()->rows().at(1).overrideIndex, 2);
    QCOMPARE(m_f->prefsSaves, 3);
    // The value already set saves nothing.
    debug.setScreenOverride(1, 2);
    QCOMPARE(m_f->prefsSaves, 3);
    debug.setScreenOverride(0, 1);
    QCOMPARE(m_f->prefs.prefs().screenOverrides,
        (QMap<QString, ShellStyle> {
            {u"k-built-in"_s, ShellStyle::notch}, {u"k-external"_s, ShellStyle::pill}}));
    // "Seguir o modo geral" removes the entry.
    debug.setScreenOverride(1, 0);
    QCOMPARE(m_f->prefs.prefs().screenOverrides,
        (QMap<QString, ShellStyle> {{u"k-built-in"_s, ShellStyle::notch}}));
    // Five saves in all: opacity, surface, the first override, the built-in override and the
    // removal. The repeated override saved nothing.
    QCOMPARE(m_f->prefsSaves, 5);
}

void tst_SettingsSupportPages::pillDiagnosticsAndTestPill()
{
    openDebug();
    DebugSettingsModel &debug = *m_f->support.debug();
    // Shown: the diagnostics are read at once.
    QCOMPARE(text(item(u"pillDiagnosticText"_s)), u"pílulas: leitura 1"_s);
    scrollTo(item(u"pillCard"_s));
    QCOMPARE(debug.pickedScreenIndex(), 0);
    // The test pill goes to the picked screen, index 0, which is the built-in key.
    click(item(u"testPillButton"_s));
    QCOMPARE(m_f->testPills, QStringList {u"k-built-in"_s});
    QTRY_COMPARE(text(item(u"pillMessage"_s)), u"Teste aberto; fecha sozinho em 5 s."_s);
    QCOMPARE(text(item(u"pillDiagnosticText"_s)), u"pílulas: leitura 1"_s);
    // Diagnostics are reread 0.5 s after a test pill. At 0.49 s nothing has changed; 0.01 s more
    // triggers read 2.
    m_f->queue.advance(0.49);
    QCOMPARE(text(item(u"pillDiagnosticText"_s)), u"pílulas: leitura 1"_s);
    m_f->queue.advance(0.01);
    QTRY_COMPARE(text(item(u"pillDiagnosticText"_s)), u"pílulas: leitura 2"_s);
    saveShot(u"debug-page-pill"_s);

    // Recreating panels rereads the diagnostics at once, giving read 3 with no wait.
    click(item(u"recreatePanelsButton"_s));
    QCOMPARE(m_f->recreated, 1);
    QTRY_COMPARE(text(item(u"pillMessage"_s)), u"Painéis recriados."_s);
    QCOMPARE(text(item(u"pillDiagnosticText"_s)), u"pílulas: leitura 3"_s);

    // A picked screen that goes away stays picked; the test then finds no panel.
    debug.pickScreen(1);
    m_f->shellScreens.removeLast();
    click(item(u"refreshPillButton"_s));
    QCOMPARE(text(item(u"pillDiagnosticText"_s)), u"pílulas: leitura 4"_s);
    click(item(u"testPillButton"_s));
    QCOMPARE(m_f->testPills, (QStringList {u"k-built-in"_s, u"k-external"_s}));
    QTRY_COMPARE(text(item(u"pillMessage"_s)), u"Essa tela não tem painel."_s);
    m_f->queue.advance(0.5);
    QTRY_COMPARE(text(item(u"pillDiagnosticText"_s)), u"pílulas: leitura 5"_s);

    // No screen at all: nothing is picked, and the test reports no panel.
    m_f->shellScreens.clear();
    m_f->navigation.setShowDebug(false);
    QTRY_VERIFY(!test::visibleItem(window()->contentItem(), u"debugPage"_s));
    openDebug();
    QCOMPARE(debug.pickedScreenKey(), QString());
    debug.showTestPill();
    QCOMPARE(m_f->testPills.last(), QString());
    QCOMPARE(debug.pillMessage(), u"Essa tela não tem painel."_s);
}

void tst_SettingsSupportPages::clipboardLimits()
{
    openDebug();
    DebugSettingsModel &debug = *m_f->support.debug();
    scrollTo(item(u"clipboardCard"_s));
    QCOMPARE(debug.videoLimitChoices()->titles(), (QStringList {u"1 GB"_s, u"2 GB"_s, u"4 GB"_s, u"8 GB"_s}));
    QCOMPARE(debug.itemLimitChoices()->titles(),
        (QStringList {u"1 MB"_s, u"5 MB"_s, u"10 MB"_s, u"25 MB"_s, u"50 MB"_s}));
    // Index 2 maps to 4 GB, stored in the defaults as a qint64 under the clipboard's limit key.
    // Item index 3 maps to 25 MB.
    debug.setVideoLimitIndex(2);
    QCOMPARE(m_f->clipboard.videoLimitGB(), 4);
    QCOMPARE(m_f->defaults.value(u"orvi.clipboard.videoLimitGB"_s), QVariant(qint64(4)));
    QCOMPARE(debug.videoLimitIndex(), 2);
    debug.setItemLimitIndex(3);
    QCOMPARE(m_f->clipboard.itemLimitMB(), 25);
    QCOMPARE(debug.itemLimitIndex(), 3);
    QCOMPARE(text(item(u"storageLine"_s)), u"Armazenamento: "_s + m_f->clipboard.storageLabel());
    QVERIFY(!m_f->clipboard.storageLabel().isEmpty());
    QCOMPARE(text(item(u"captureLine"_s)), u"Prints e gravações: "_s + m_f->clipboard.capture()->status());
    QVERIFY(!m_f->clipboard.capture()->status().isEmpty());
    checkTexts(item(u"clipboardCard"_s));
    saveShot(u"debug-page-clipboard"_s);
}

void tst_SettingsSupportPages::debugPageGuideTellsHowEachStateWasLearnt()
{
    openDebug();
    QQuickItem *card = item(u"fullGuideCard"_s);
    QCOMPARE(card->property("title").toString(), u"Permissões: guia completo (com detalhes)"_s);
    // Unlike the sheet, this full guide shows how each of its six entries was checked. Index 3 is
    // the display-server entry, here answering as an X server session inside Wayland.
    m_f->desktop.state.display = DisplayServer::xwayland;
    m_f->desktop.answer();
    QTRY_VERIFY(test::visibleItem(card, u"checkedBy"_s));
    const QList<QQuickItem *> found = test::visibleItems(card, u"checkedBy"_s);
    QCOMPARE(found.size(), 6);
    QCOMPARE(text(found[3]),
        u"Verificado por: o tipo da sessão (XDG_SESSION_TYPE), o servidor X do Orvi e a extensão XTEST"_s);
    QCOMPARE(text(test::visibleItem(test::visibleItem(card, u"guideEntry_x11"_s), u"stateText"_s)),
        u"Sessão Wayland, com o Orvi no XWayland. Com uma janela Wayland em foco, o atalho global não "
        u"dispara e o colar sozinho não chega a ela (o item só fica copiado); a divisão de tela não move "
        u"janelas Wayland. Cópias feitas em janelas Wayland só entram no histórico quando uma janela X11 "
        u"ganha o foco. Ignorar gerenciadores de senha pelo app não vê apps Wayland (a marca de segredo "
        u"deles ainda vale)."_s);
    // Without Debian's package tool, no command is offered anywhere.
    QVERIFY(!test::visibleItem(card, u"copyCommand_links"_s));
    // apt is not set in this test, so no entry offers a command to copy.
    checkTexts(card, true);
    scrollTo(card);
    saveShot(u"debug-page-guide"_s);

    // The guide of the other sheet has its own, empty confirmation.
    QCOMPARE(m_f->support.guide()->copiedMessage(), QString());
}

void tst_SettingsSupportPages::escClosesTheWarningThenTheSheet()
{
    openDebug();
    QQuickItem *section = item(u"safariSection"_s);
    scrollTo(section);
    // Turning on the tab reader shows a warning first. Esc then dismisses only the warning, the
    // same as its cancel button.
    click(test::visibleItem(section, u"safariSwitch"_s)->findChild<QQuickItem *>(u"switch"_s));
    QTRY_VERIFY(item(u"safariWarning"_s));

    // The warning inside the sheet goes first, as "Cancelar" would; the sheet stays.
    QTest::keyClick(window(), Qt::Key_Escape);
    QVERIFY2(m_f->navigation.showDebug(), "the Esc over the warning closed the sheet");
    QTRY_VERIFY2(!item(u"safariWarning"_s), "Esc left the warning open");
    // Dismissing the warning leaves the tab reader off.
    QVERIFY(!m_f->safari.isEnabled());
    QVERIFY(test::visibleItem(window()->contentItem(), u"debugPage"_s));
    // Then the sheet.
    QTest::keyClick(window(), Qt::Key_Escape);
    QTRY_VERIFY2(!test::visibleItem(window()->contentItem(), u"debugPage"_s), "Esc left the sheet open");
    QVERIFY(!m_f->navigation.showDebug());
    // With nothing open, Esc leaves the window as it is.
    QTest::keyClick(window(), Qt::Key_Escape);
    QVERIFY(window()->isVisible());
    QVERIFY(item(u"sidebar"_s));
}

QTEST_MAIN(tst_SettingsSupportPages)
#include "tst_SettingsSupportPages.moc"
