/*
 * Drives AppDelegate through launch, the status menu, the welcome alert, desktop shortcuts,
 * quitting with unsaved note text and the system now-playing source, all against simulated
 * platform services. A Fixture owns every simulated service and the AppPlatform that bundles them.
 * The Recording* wrappers append a text line to one shared Calls list for the platform calls whose
 * order matters, so a launch is compared as a sequence of strings. Optional groups (shell windows,
 * notes folders, players) are switched on by the fixture's with* methods before the AppDelegate is
 * built. Time moves only when a test advances the simulated main queue, which is how delayed steps
 * such as the welcome alert are timed. init and cleanup reset the process-wide diagnostics log and
 * pasteboard hook, because both outlive each test's fixture.
 */
#include "app/AppDelegate.hpp"
#include "app/MediaSources/SystemNowPlayingProvider.hpp"
#include "app/Notes/NotesModel.hpp"
#include "app/Settings/GeneralSettingsModel.hpp"
#include "app/Settings/SettingsWindowController.hpp"
#include "app/Shell/ShellCoordinator.hpp"
#include "app/Support/DialogNotice.hpp"
#include "app/Support/GlobalShortcut.hpp"
#include "app/Support/OwnPasteboardWrite.hpp"
#include "app/Support/StatusBarPresenter.hpp"
#include "core/Diagnostics/DiagnosticsLog.hpp"
#include "core/Settings/MemoryUserDefaults.hpp"
#include "platform/sim/SimAlerts.hpp"
#include "platform/sim/SimClipboardManager.hpp"
#include "platform/sim/SimClock.hpp"
#include "platform/sim/SimDesktopKeybindings.hpp"
#include "platform/sim/SimDesktopServices.hpp"
#include "platform/sim/SimDesktopSession.hpp"
#include "platform/sim/SimDesktopShortcuts.hpp"
#include "platform/sim/SimEventMonitors.hpp"
#include "platform/sim/SimFileManager.hpp"
#include "platform/sim/SimFilePanels.hpp"
#include "platform/sim/SimGlobalShortcuts.hpp"
#include "platform/sim/SimLoginItem.hpp"
#include "platform/sim/SimMainQueue.hpp"
#include "platform/sim/SimNoteFiles.hpp"
#include "platform/sim/SimNotifications.hpp"
#include "platform/sim/SimPanelWindows.hpp"
#include "platform/sim/SimPasteboard.hpp"
#include "platform/sim/SimPaths.hpp"
#include "platform/sim/SimPermissions.hpp"
#include "platform/sim/SimScreens.hpp"
#include "platform/sim/SimScripting.hpp"
#include "platform/sim/SimStatusItem.hpp"
#include "platform/sim/SimSystemLog.hpp"
#include "platform/sim/SimUpdater.hpp"
#include "platform/sim/SimWindowAccess.hpp"
#include "platform/sim/SimWindowList.hpp"
#include "platform/sim/SimWorkerQueue.hpp"
#include "platform/sim/SimWorkspace.hpp"

#include "support/DesktopKeysText.hpp"
#include "support/LinuxTexts.hpp"
#include "support/ScriptedAdapterRunner.hpp"

#include <QFont>
#include <QGuiApplication>
#include <QIcon>
#include <QSignalSpy>
#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {

// Every call the launch makes into the platform, in order.
using Calls = QStringList;

// Forwards to the simulated queue but records only delayed work. after() logs its delay, while
// post() passes through silently, so immediate posts never appear in the expected call lists.
class RecordingQueue final : public MainQueue {
public:
    RecordingQueue(SimMainQueue &inner, Calls &calls)
        : m_inner(inner)
        , m_calls(calls)
    {
    }
    void post(std::function<void()> fn) override { m_inner.post(std::move(fn)); }
    WorkItem after(double seconds, std::function<void()> fn) override
    {
        // QString::arg on a double prints the shortest form, so 0.3 prints as "0.3" and 2 as "2".
        // These are the exact forms the order tests search for.
        m_calls << u"mainQueue.after(%1)"_s.arg(seconds);
        return m_inner.after(seconds, std::move(fn));
    }

private:
    SimMainQueue &m_inner;
    Calls &m_calls;
};

// Replaces the system log entirely. Each write becomes a "systemLog[category] message" line and
// the level is dropped.
class RecordingLog final : public SystemLog {
public:
    explicit RecordingLog(Calls &calls)
        : m_calls(calls)
    {
    }
    void write(SystemLogLevel, const QString &category, const QString &message) override
    {
        m_calls << u"systemLog[%1] %2"_s.arg(category, message);
    }

private:
    Calls &m_calls;
};

// Always reports that updates cannot be checked, and records both the query and any check request.
class RecordingUpdater final : public Updater {
public:
    explicit RecordingUpdater(Calls &calls)
        : m_calls(calls)
    {
    }
    // The method is const yet still records the query; this works because m_calls is a reference,
    // so appending through it is allowed in a const method.
    bool canCheckForUpdates() const override
    {
        m_calls << u"updater.canCheckForUpdates"_s;
        return false;
    }
    void checkForUpdates() override { m_calls << u"updater.checkForUpdates"_s; }

private:
    Calls &m_calls;
};

// Keeps values in memory but records only writes of the migration flag and of keys under
// orvi.shell. and orvi.music. This keeps the launch lists short while still showing when
// onboarding or music settings are written. Reads, removals and writes to other keys pass through
// unrecorded.
class RecordingDefaults final : public UserDefaults {
public:
    explicit RecordingDefaults(Calls &calls)
        : m_calls(calls)
    {
    }
    QVariant value(const QString &key) const override { return m_inner.value(key); }
    void setValue(const QString &key, const QVariant &value) override
    {
        if (key == u"orvi.module.migratedV01"_s || key.startsWith(u"orvi.shell."_s)
            || key.startsWith(u"orvi.music."_s))
            m_calls << u"defaults.set "_s + key;
        m_inner.setValue(key, value);
    }
    void remove(const QString &key) override { m_inner.remove(key); }
    QStringList keys() const override { return m_inner.keys(); }

private:
    Calls &m_calls;
    MemoryUserDefaults m_inner;
};

// Records look changes, menu changes and removal, and forwards every call to the simulated item
// that the tests inspect and click.
class RecordingStatusItem final : public StatusItem {
public:
    RecordingStatusItem(SimStatusItem &inner, Calls &calls)
        : inner(inner)
        , m_calls(calls)
    {
    }
    void setLook(const StatusItemLook &look) override
    {
        m_calls << u"statusItem.setLook"_s;
        inner.setLook(look);
    }
    void setMenu(const QList<MenuItem> &items) override
    {
        m_calls << u"statusItem.setMenu"_s;
        inner.setMenu(items);
        // Each setMenu re-points the simulated item's menu hook at this wrapper. Whatever is later
        // assigned to this wrapper's onMenuAboutToShow then runs when the simulated menu opens,
        // and an unset handler is skipped.
        inner.onMenuAboutToShow = [this] {
            if (onMenuAboutToShow)
                onMenuAboutToShow();
        };
    }
    // Title updates and frame queries pass through unrecorded.
    void setItemTitle(const QString &id, const QString &title) override { inner.setItemTitle(id, title); }
    std::optional<Rect> frame() const override { return inner.frame(); }
    void remove() override
    {
        m_calls << u"statusItem.remove"_s;
        inner.remove();
    }
    // Public, so the wrapped simulation stays reachable through the wrapper; the fixture also
    // holds it directly as simItem.
    SimStatusItem &inner;

private:
    Calls &m_calls;
};

// The one running application in the shell tests. It is both in the running list and in front, so
// the panel has an application to hand focus back to.
const RunningApplication kEditor {77, u"editor"_s};

// Member order matters. calls comes first because every recorder holds a reference to it, and
// simQueue is built on clock before the recording queue wraps it. platform is built after
// everything its constructor references. Members declared after platform are attached only by the
// with* methods, as pointers assigned after construction.
struct Fixture {
    Calls calls;
    SimClock clock;
    SimMainQueue simQueue {clock};
    RecordingQueue queue {simQueue, calls};
    RecordingDefaults defaults {calls};
    RecordingLog systemLog {calls};
    SimStatusItem simItem;
    RecordingStatusItem statusItem {simItem, calls};
    SimAlerts alerts;
    SimGlobalShortcuts shortcuts;
    SimNotifications notifications;
    SimScreens screens;
    SimLoginItem loginItem;
    RecordingUpdater updater {calls};
    SimPermissions permissions;
    SimPasteboard pasteboard;
    // Every text handed to the clipboard lambda below, in order.
    QStringList copied;
    // Counts calls of the exit lambda; the quit tests check it stays 0 while a dialog or clipboard
    // manager is still pending.
    int exits = 0;
    // The copy lambda records the text and returns copied.size() + 40. The first copy therefore
    // returns 41, the value copyDiagnosticsPutsTheReportOnTheClipboard expects
    // onOwnPasteboardWrite to receive. The lambda that logs "activateApp" into calls is what the
    // welcome and quit tests look for.
    AppPlatform platform {queue, clock, defaults, systemLog, statusItem, alerts, shortcuts, notifications,
        screens, loginItem, updater, permissions, pasteboard,
        [this](const QString &text) {
            copied << text;
            return qint64(copied.size() + 40);
        },
        [this] { calls << u"activateApp"_s; }, {}, [this] { ++exits; }, u"TestOS 1.0"_s, u"x86_64"_s,
        u"/opt/orvi/orvi"_s};

    // The shell's windows, pointer and applications, and split screen's reach into other windows.
    SimPanelWindows windows;
    SimEventMonitors events {&windows};
    SimWindowList windowList;
    SimWorkspace workspace {&windows};
    SimWindowAccess windowAccess;
    SimWorkerQueue splitWorker;
    // Sets up one screen and puts the pointer at x 756, half of the 1512-wide frame, with the
    // editor running and in front. It then wires each shell-related service into the platform. It
    // must run before AppDelegate is constructed, as every caller here does.
    void withShell()
    {
        screens.setScreens(
            {{{u"eDP-1"_s, u"Acme"_s, u"M"_s, u"1"_s}, {0, 0, 1512, 982}, {0, 0, 1512, 958}, 0, 1}});
        workspace.setRunningApplications({kEditor});
        workspace.setFrontApplication(kEditor);
        events.movePointer({756, 500});
        platform.panelWindows = &windows;
        platform.eventMonitors = &events;
        platform.windowList = &windowList;
        platform.workspace = &workspace;
        platform.windowAccess = &windowAccess;
        platform.splitWorker = &splitWorker;
    }
    // Keeps only the panel-closed lines of the shared diagnostics log, so a test can count
    // closings and read the logged reason.
    QStringList shellLines() const { return OrviLog::shared().lines().filter(u"[casca] painel fechado"_s); }

    // The notes folders in memory, under Orvi's data folder /home/ana/data/orvi.
    SimNoteFiles noteFiles {clock};
    SimFileManager fileManager;
    SimFilePanels filePanels;
    SimPaths paths {u"/home/ana"_s};
    SimClipboardManager clipboardManager;
    DialogNotice notice;
    // Wires the notes services into the platform; like withShell, it has to run before the
    // AppDelegate is built.
    void withNotes()
    {
        platform.noteFiles = &noteFiles;
        platform.fileManager = &fileManager;
        platform.filePanels = &filePanels;
        platform.paths = &paths;
        platform.clipboardManager = &clipboardManager;
        platform.dialogNotice = &notice;
    }

    // Players and a now-playing adapter the test speaks for.
    SimScripting scripting {simQueue};
    // Null until the platform's adapter factory runs. The now-playing tests dereference it right
    // after constructing AppDelegate, so they rely on the factory having run by then.
    test::ScriptedAdapterRunner *adapter = nullptr;
    void withPlayers()
    {
        platform.scripting = &scripting;
        // Each call makes a fresh runner and keeps a raw pointer to it while ownership passes to
        // the caller. The pointer is valid only while that runner lives.
        platform.nowPlayingAdapter = [this] {
            auto runner = std::make_unique<test::ScriptedAdapterRunner>();
            adapter = runner.get();
            return runner;
        };
    }
};

// One stream line, wrapped in a payload object; the bare get answer in
// panelOpeningRefreshesTheSystemSource has no such wrapper. systemNowPlayingRunsWithTheApp feeds
// it once before the stream stops and once after.
const QByteArray playingLine
    = R"({"payload":{"bundleIdentifier":"mpv","title":"Song Title","artist":"Artista","playing":true,"timestampEpochMicros":1767268800000000}})"_ba;

} // namespace

// Each slot builds its own Fixture, and each _data slot feeds rows to the slot of the same name.
class tst_AppDelegate : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void nothingRunsBeforeLaunch();
    void launchRunsInItsOrder();
    void launchWithTheShellRunsInItsOrder();
    void splitScreenIsLeftOutWhereDraggingCannotWork_data();
    void splitScreenIsLeftOutWhereDraggingCannotWork();
    void theShellSetsTheDesignFont();
    void openSettingsClosesThePanelGivingTheFocusBack();
    void openingThePlayerClosesThePanelWithOneLine();
    void welcomeAlertShowsOnceAcrossRuns();
    void welcomeThatCouldNotShowComesAgain();
    void welcomeAlertLeadsToThePermissionGuide();
    void welcomePromisesTheTrayIconOnlyWhereATrayShowsIt_data();
    void welcomePromisesTheTrayIconOnlyWhereATrayShowsIt();
    void waylandSessionOnGnome();
    void welcomeUnderSwayNamesItsBinding_data();
    void welcomeUnderSwayNamesItsBinding();
    void desktopShortcutServiceHoldsTheShortcuts();
    void desktopSequenceShowsInTheSettings();
    void statusMenu();
    void copyDiagnosticsPutsTheReportOnTheClipboard();
    void quitRunsTheQuitSequenceOnce();
    void quitKeepsUnsavedNoteTextInTheFirstFolderThatTakesIt_data();
    void quitKeepsUnsavedNoteTextInTheFirstFolderThatTakesIt();
    void quitWithNoteTextNoFolderTakes_data();
    void quitWithNoteTextNoFolderTakes();
    void quitWithoutAlertsOrManagerEndsOnlyWhenAskedAgain();
    void quitWhenOnlyTheRuntimeFolderWouldTakeTheText_data();
    void quitWhenOnlyTheRuntimeFolderWouldTakeTheText();
    void fixedSettingsAreAppliedBeforeTheStatusItem();
    void systemNowPlayingRunsWithTheApp();
    void systemNowPlayingSwitchIsTurnedBackOn();
    void panelOpeningRefreshesTheSystemSource();
    void withoutAnAdapterThereIsNoSystemSource();
};

void tst_AppDelegate::init()
{
    // This is the version the first launch log line prints as v0.1.0.
    QCoreApplication::setApplicationVersion(u"0.1.0"_s);
    // Each test starts from an empty shared log, since several tests count its lines.
    OrviLog::shared().clear();
}

void tst_AppDelegate::cleanup()
{
    // The shared log outlives each fixture: forget its sink and clock.
    OrviLog::shared().setSink({});
    OrviLog::shared().setClock({});
    OrviLog::shared().clear();
    // copyDiagnosticsPutsTheReportOnTheClipboard sets this hook to a lambda that captures a local
    // list by reference. Clearing it keeps a later test from writing into that finished test's
    // frame.
    onOwnPasteboardWrite = nullptr;
}

// Constructing the delegate alone must make no recorded platform call, schedule nothing on the
// queue and leave the status item without a menu.
void tst_AppDelegate::nothingRunsBeforeLaunch()
{
    Fixture f;
    AppDelegate delegate(f.platform);
    QCOMPARE(f.calls, Calls {});
    QCOMPARE(f.simQueue.pendingCount(), 0);
    QVERIFY(f.simItem.items().isEmpty());
}

void tst_AppDelegate::launchRunsInItsOrder()
{
    Fixture f;
    // A fixed build id lets the first log line be compared exactly.
    f.platform.buildIdentifier = u"3f2a9c1d0e7b"_s;
    AppDelegate delegate(f.platform);
    delegate.applicationDidFinishLaunching();
    // The whole recorded launch: two log lines, the update query and the migration-flag write.
    // Then come a 0.3 s delay, the status item's look and menu, and a 0.6 s delay, which
    // welcomeAlertShowsOnceAcrossRuns shows is the welcome alert's wait.
    QCOMPARE(f.calls,
        (Calls {
            u"systemLog[app] Orvi launch v0.1.0 build 3f2a9c1d0e7b (TestOS 1.0)"_s,
            u"systemLog[app] Orvi iniciado; sistema TestOS 1.0"_s,
            u"updater.canCheckForUpdates"_s,
            u"defaults.set orvi.module.migratedV01"_s,
            u"mainQueue.after(0.3)"_s,
            u"statusItem.setLook"_s,
            u"statusItem.setMenu"_s,
            u"mainQueue.after(0.6)"_s,
        }));
    // Home first, then the calculator tab, registered once after the migration, enabled by default.
    const ModuleID calculator(u"calculadora"_s);
    QVERIFY(delegate.registry().registry().module(calculator));
    QVERIFY(delegate.registry().registry().isEnabled(calculator));
    // A second call launches nothing again.
    delegate.applicationDidFinishLaunching();
    // The count is still 8, so the repeated launch added no call.
    QCOMPARE(f.calls.size(), 8);
    QStringList order;
    // Listing the modules in order shows the calculator placed after home and music.
    for (const OrviModule *module : delegate.registry().registry().allInOrder())
        order << module->descriptor().id.rawValue;
    QCOMPARE(order, (QStringList {u"home"_s, u"musica"_s, u"calculadora"_s}));
    // The diagnostics log holds the launch line too.
    QCOMPARE(OrviLog::shared().lines().size(), 1);
    QVERIFY(OrviLog::shared().lines().first().endsWith(u"[app] Orvi iniciado; sistema TestOS 1.0"_s));
}

void tst_AppDelegate::launchWithTheShellRunsInItsOrder()
{
    Fixture f;
    f.withShell();
    AppDelegate delegate(f.platform);
    delegate.applicationDidFinishLaunching();
    QVERIFY(delegate.shell() && delegate.splitScreen());
    // The Home card's first check is scheduled before the launch line; split screen is switched on
    // before the coordinator places the pills, and the welcome comes last.
    const auto at = [&f](const QString &prefix) {
        for (qsizetype i = 0; i < f.calls.size(); ++i)
            if (f.calls[i].startsWith(prefix))
                return i;
        return qsizetype(-1);
    };
    // The last 0.6 s delay is taken with lastIndexOf. The checks below require every entry to be
    // found and in ascending order, and require that delay to be the final call.
    const QList<qsizetype> order {at(u"mainQueue.after(2)"_s), at(u"systemLog[app] Orvi iniciado"_s),
        at(u"defaults.set orvi.module.migratedV01"_s), at(u"systemLog[split] feature ligada"_s),
        at(u"systemLog[display] telas (rebuild): incluídas ["_s), at(u"statusItem.setLook"_s),
        f.calls.lastIndexOf(u"mainQueue.after(0.6)"_s)};
    // The messages print the whole call list, so a failure shows the actual order.
    QVERIFY2(!order.contains(-1), qPrintable(f.calls.join(u'\n')));
    QVERIFY2(std::ranges::is_sorted(order), qPrintable(f.calls.join(u'\n')));
    QCOMPARE(order.constLast(), f.calls.size() - 1);
}

void tst_AppDelegate::splitScreenIsLeftOutWhereDraggingCannotWork_data()
{
    // Each row is a Wayland session where split screen is not built, together with the reason line
    // the diagnostics report must carry.
    QTest::addColumn<QString>("desktop");
    QTest::addColumn<QString>("swaySocket");
    QTest::addColumn<QString>("line");
    QTest::newRow("GNOME") << u"GNOME"_s << QString()
                           << u"tela dividida ao arrastar uma janela para o topo (no GNOME em Wayland o "
                              u"arrasto mostra o encaixe do próprio GNOME)"_s;
    QTest::newRow("sway") << QString() << u"/run/user/0/sway-ipc.0.7.sock"_s
                          << u"tela dividida ao arrastar uma janela para o topo (no sway o arrasto pela "
                             u"barra de título é do próprio sway: o X11 não o vê e o sway não o informa)"_s;
}

void tst_AppDelegate::splitScreenIsLeftOutWhereDraggingCannotWork()
{
    QFETCH(QString, desktop);
    QFETCH(QString, swaySocket);
    QFETCH(QString, line);
    Fixture f;
    f.withShell();
    // The platform features are derived from the row's session, replacing the fixture's default
    // features.
    f.platform.features = PlatformFeatures::linuxDesktop(
        DesktopSessionFacts::fromEnvironment(u"wayland"_s, u"wayland-0"_s, desktop, swaySocket));
    AppDelegate delegate(f.platform);
    delegate.applicationDidFinishLaunching();
    QVERIFY(delegate.shell());
    // The shell still exists; only split screen is left out.
    QVERIFY(!delegate.splitScreen());
    // The reason is read from the diagnostics report, copied through the menu entry.
    QVERIFY(f.simItem.choose(u"Copiar diagnóstico"_s));
    QCOMPARE(f.copied.size(), 1);
    QVERIFY2(f.copied.first().contains(line), qPrintable(f.copied.first()));
}

void tst_AppDelegate::theShellSetsTheDesignFont()
{
    // A different font family is set first, so the check proves the launch replaced it rather than
    // finding it already set.
    QGuiApplication::setFont(QFont(u"Sans Serif"_s));
    Fixture f;
    f.withShell();
    AppDelegate delegate(f.platform);
    delegate.applicationDidFinishLaunching();
    // Texts without a family of their own, the alerts' among them, take the views' face.
    QCOMPARE(QGuiApplication::font().family(), u"DejaVu Sans"_s);
}

void tst_AppDelegate::openSettingsClosesThePanelGivingTheFocusBack()
{
    Fixture f;
    f.withShell();
    AppDelegate delegate(f.platform);
    delegate.applicationDidFinishLaunching();
    // Opening the panel gives it the keyboard, so closing it has focus to return.
    delegate.togglePanel();
    QVERIFY(delegate.shell()->isOpen());
    QVERIFY(f.windows.keyWindow());
    delegate.openSettings();
    QVERIFY(!delegate.shell()->isOpen());
    // Exactly one close line, carrying the settings reason.
    QCOMPARE(f.shellLines().size(), 1);
    QVERIFY(f.shellLines().first().endsWith(u"[casca] painel fechado (abrindo Ajustes)"_s));
    // The editor that was in front gets the keyboard back; then the window takes it.
    QCOMPARE(f.workspace.activations(), QList<RunningApplication> {kEditor});
    QVERIFY(delegate.settingsWindow() && delegate.settingsWindow()->window());
    QVERIFY(delegate.settingsWindow()->window()->isVisible());
}

void tst_AppDelegate::openingThePlayerClosesThePanelWithOneLine()
{
    Fixture f;
    f.withShell();
    AppDelegate delegate(f.platform);
    delegate.applicationDidFinishLaunching();
    delegate.togglePanel();
    QVERIFY(delegate.shell()->isOpen());
    // The music module receives its close callback from the delegate during launch.
    QVERIFY(delegate.musicModule().onClosePanel);
    delegate.musicModule().onClosePanel();
    QVERIFY(!delegate.shell()->isOpen());
    QCOMPARE(f.shellLines().size(), 1);
    QVERIFY(f.shellLines().first().endsWith(
        u"[casca] painel fechado (abrir app da música), sem devolver o foco"_s));
    // No application is activated, so the player keeps the focus instead of the editor getting it
    // back.
    QCOMPARE(f.workspace.activations(), QList<RunningApplication> {});
    // With the panel closed it does nothing.
    delegate.musicModule().onClosePanel();
    QCOMPARE(f.shellLines().size(), 1);
}

void tst_AppDelegate::welcomeAlertShowsOnceAcrossRuns()
{
    // The fixture, and with it the stored defaults, outlives the first delegate, which the inner
    // scope destroys before the second run.
    Fixture f;
    {
        AppDelegate delegate(f.platform);
        delegate.applicationDidFinishLaunching();
        // At 0.59 s nothing has shown; another 0.01 s crosses the 0.6 s delay.
        f.simQueue.advance(0.59);
        QCOMPARE(f.alerts.shown().size(), 0);
        f.simQueue.advance(0.01);
        QCOMPARE(f.alerts.shown().size(), 1);
        const AlertRequest alert = f.alerts.shown().first();
        QCOMPARE(alert.message, u"Bem-vindo ao Orvi"_s);
        // Button 0 acknowledges, and button 1 leads to the permission guide, as
        // welcomeAlertLeadsToThePermissionGuide checks.
        QCOMPARE(alert.buttons, (QStringList {u"Entendi"_s, u"Abrir o guia de permissões"_s}));
        const QStringList lines = alert.informativeText.split(u'\n');
        QCOMPARE(lines.size(), 5);
        QCOMPARE(lines[1],
            u"Atalho global: Ctrl+Alt+Super+Espaço (muda em Ajustes). Com o atalho, Ctrl+1…Ctrl+9 trocam de "
            u"aba e "
            u"Esc fecha."_s);
        QCOMPARE(lines[2], u"O ícone de raio na bandeja abre os Ajustes e permite ocultar ou sair."_s);
        // Only the registered calculator is announced.
        QCOMPARE(lines[3],
            u"Música e Calculadora já estão ligados (desligue em Ajustes > Módulos). Nada é pedido agora."_s);
        QCOMPARE(lines[4],
            u"Em Ajustes > Geral, “Problemas com permissões?” abre um guia do que cada recurso pede ao sistema."_s);
        QCOMPARE(test::foreignPlatformWords(alert.message + alert.informativeText), QStringList());
        QVERIFY(f.calls.contains(u"activateApp"_s));
        // Saved before any answer: the program could end while the alert is open.
        QVERIFY(delegate.prefsModel().prefs().onboardingDone);
        QVERIFY(f.calls.contains(u"defaults.set orvi.shell.onboardingDone"_s));
        QVERIFY(f.alerts.answer(0));
    }
    // The next run over the same defaults shows nothing.
    OrviLog::shared().setSink({});
    AppDelegate second(f.platform);
    second.applicationDidFinishLaunching();
    // Well past 0.6 s, and the count is still the one alert from the first run.
    f.simQueue.advance(5);
    QCOMPARE(f.alerts.shown().size(), 1);
}

void tst_AppDelegate::welcomeThatCouldNotShowComesAgain()
{
    Fixture f;
    {
        AppDelegate delegate(f.platform);
        delegate.applicationDidFinishLaunching();
        f.simQueue.advance(0.6);
        QCOMPARE(f.alerts.shown().size(), 1);
        // A failed alert leaves onboarding unfinished.
        QVERIFY(f.alerts.fail(u"o programa de diálogos do Orvi (orvi-dialogs) falhou"_s));
        QVERIFY(!delegate.prefsModel().prefs().onboardingDone);
    }
    // The next run shows it again.
    OrviLog::shared().setSink({});
    AppDelegate second(f.platform);
    second.applicationDidFinishLaunching();
    f.simQueue.advance(0.6);
    // This is the second alert overall, and this time onboarding is marked done.
    QCOMPARE(f.alerts.shown().size(), 2);
    QCOMPARE(f.alerts.shown().last().message, u"Bem-vindo ao Orvi"_s);
    QVERIFY(second.prefsModel().prefs().onboardingDone);
}

void tst_AppDelegate::welcomeAlertLeadsToThePermissionGuide()
{
    Fixture f;
    AppDelegate delegate(f.platform);
    delegate.applicationDidFinishLaunching();
    // Starts on another tab, so the move to General can be observed.
    delegate.settingsNavigation().setTab(SettingsNavigation::Shortcuts);
    f.simQueue.advance(0.6);
    // Before any answer, the guide has not been requested.
    QVERIFY(!delegate.settingsNavigation().showPermissionGuide());
    // Index 1 is the permission-guide button.
    QVERIFY(f.alerts.answer(1));
    QVERIFY(delegate.settingsNavigation().showPermissionGuide());
    QCOMPARE(delegate.settingsNavigation().tab(), SettingsNavigation::General);
}

void tst_AppDelegate::welcomePromisesTheTrayIconOnlyWhereATrayShowsIt_data()
{
    // Whether the desktop hosts tray icons, and the third welcome line that must follow from it.
    QTest::addColumn<bool>("trayHost");
    QTest::addColumn<QString>("line");
    QTest::newRow("a tray") << true
                            << u"O ícone de raio na bandeja abre os Ajustes e permite ocultar ou sair."_s;
    QTest::newRow("no tray host (stock GNOME)")
        << false
        << u"Este desktop não mostra ícones na bandeja (no GNOME, só com a extensão AppIndicator): os "
           u"Ajustes "
           u"abrem pela engrenagem ⚙︎ do painel ou com Ctrl+, com o painel aberto, onde Ctrl+Q sai do Orvi."_s;
}

void tst_AppDelegate::welcomePromisesTheTrayIconOnlyWhereATrayShowsIt()
{
    QFETCH(bool, trayHost);
    QFETCH(QString, line);
    Fixture f;
    // Desktop services are present, unlike in the other tests, so the welcome has to wait on their
    // probe.
    SimDesktopServices services;
    services.state.trayHost = trayHost;
    f.platform.desktopServices = &services;
    AppDelegate delegate(f.platform);
    delegate.applicationDidFinishLaunching();
    f.simQueue.advance(0.6);
    // The welcome waits for the desktop's services to say whether a tray is there.
    QCOMPARE(services.probes, 1);
    QVERIFY(f.alerts.shown().isEmpty());
    // Once the probe is answered, the alert shows without another queue advance.
    services.answer();
    QCOMPARE(f.alerts.shown().size(), 1);
    // value(2) yields an empty string rather than crashing if the text has fewer lines.
    QCOMPARE(f.alerts.shown().first().informativeText.split(u'\n').value(2), line);
}

void tst_AppDelegate::waylandSessionOnGnome()
{
    Fixture f;
    SimDesktopSession session;
    // A GNOME session under Wayland, with desktop keybindings available.
    session.session = DesktopSessionFacts::fromEnvironment(u"wayland"_s, u"wayland-0"_s, u"GNOME"_s);
    SimDesktopKeybindings desktop;
    // An earlier Orvi's entry, which only opened the panel: the start brings it to the toggle.
    desktop.stored = DesktopKeybinding {u"Orvi"_s, u"/opt/orvi/orvi"_s, u"<Control><Alt><Super>space"_s};
    f.platform.desktopSession = &session;
    f.platform.desktopKeybindings = &desktop;
    AppDelegate delegate(f.platform);
    delegate.applicationDidFinishLaunching();
    // The rewritten entry appends --toggle and keeps the stored key text.
    QVERIFY(desktop.answer());
    QCOMPARE(desktop.stored,
        (DesktopKeybinding {u"Orvi"_s, u"/opt/orvi/orvi --toggle"_s, u"<Control><Alt><Super>space"_s}));
    f.simQueue.advance(0.6);
    QCOMPARE(f.alerts.shown().size(), 1);
    const QStringList lines = f.alerts.shown().first().informativeText.split(u'\n');
    QCOMPARE(lines.size(), 6);
    QCOMPARE(lines[2],
        u"Numa sessão Wayland, o atalho só funciona sobre janelas X11 até ser gravado nos atalhos do "
        u"desktop, "
        u"em Ajustes > Geral."_s);

    // Once Orvi's binding is in GNOME, a shortcut recorded later follows it there.
    delegate.shortcuts().setShortcut(ShortcutName::togglePanel, QKeyCombination(Qt::MetaModifier, Qt::Key_O));
    QVERIFY(desktop.answer());
    QCOMPARE(desktop.stored, (DesktopKeybinding {u"Orvi"_s, u"/opt/orvi/orvi --toggle"_s, u"<Super>o"_s}));
}

void tst_AppDelegate::welcomeUnderSwayNamesItsBinding_data()
{
    // The path the PATH gives for the name orvi (empty when there is none), and the sway line the
    // welcome must give.
    QTest::addColumn<QString>("programOnPath");
    QTest::addColumn<QString>("binding");
    // Only this row yields the bare name, because programOnPath equals the fixture's program path.
    // An empty or different path gives the full path instead.
    QTest::newRow("the program's folder on the PATH")
        << u"/opt/orvi/orvi"_s << u"bindsym Ctrl+Alt+Mod4+space exec orvi --toggle"_s;
    QTest::newRow("not on the PATH") << QString()
                                     << u"bindsym Ctrl+Alt+Mod4+space exec /opt/orvi/orvi --toggle"_s;
    QTest::newRow("another orvi on the PATH")
        << u"/usr/bin/orvi"_s << u"bindsym Ctrl+Alt+Mod4+space exec /opt/orvi/orvi --toggle"_s;
}

void tst_AppDelegate::welcomeUnderSwayNamesItsBinding()
{
    QFETCH(QString, programOnPath);
    QFETCH(QString, binding);
    Fixture f;
    SimDesktopSession session;
    session.session = DesktopSessionFacts::fromEnvironment(
        u"wayland"_s, u"wayland-1"_s, {}, u"/run/user/0/sway-ipc.0.7.sock"_s);
    f.platform.desktopSession = &session;
    f.platform.programOnPath = programOnPath;
    AppDelegate delegate(f.platform);
    delegate.applicationDidFinishLaunching();
    f.simQueue.advance(0.6);
    QCOMPARE(f.alerts.shown().size(), 1);
    const QStringList lines = f.alerts.shown().first().informativeText.split(u'\n');
    // Under sway, the first hint lacks the Ctrl+1…Ctrl+9 and Esc part that the plain welcome has.
    QCOMPARE(lines.value(1), u"Atalho global: Ctrl+Alt+Super+Espaço (muda em Ajustes)."_s);
    QCOMPARE(lines.value(2),
        u"No sway, ele só funciona enquanto uma janela X11 tem o foco; sobre qualquer janela, com esta linha "
        u"na "
        u"configuração do sway: "_s
            + binding);
}

void tst_AppDelegate::desktopShortcutServiceHoldsTheShortcuts()
{
    Fixture f;
    f.withShell();
    SimDesktopSession session;
    // A KDE session with a desktop shortcut service, which takes over the global shortcut.
    session.session = DesktopSessionFacts::fromEnvironment(u"wayland"_s, u"wayland-0"_s, u"KDE"_s);
    SimDesktopShortcuts desktop;
    f.platform.desktopSession = &session;
    f.platform.desktopShortcuts = &desktop;
    AppDelegate delegate(f.platform);
    delegate.applicationDidFinishLaunching();
    // The service reports itself available only after launch, and then its pending request is
    // answered.
    desktop.setAvailable(true);
    QVERIFY(desktop.answer());
    f.simQueue.advance(0.6);
    QCOMPARE(f.alerts.shown().size(), 1);
    QCOMPARE(f.alerts.shown().first().informativeText.split(u'\n').value(2),
        u"O atalho também está nos atalhos do desktop, onde pode ser mudado."_s);

    // The service's key press opens the panel, and closes it; the X11 grab holds nothing.
    QVERIFY(!f.shortcuts.bound(u"togglePanel"_s));
    QVERIFY(desktop.press(
        QKeyCombination(Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier, Qt::Key_Space)));
    QVERIFY(delegate.shell()->isOpen());
    QVERIFY(desktop.press(
        QKeyCombination(Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier, Qt::Key_Space)));
    QVERIFY(!delegate.shell()->isOpen());

    // Changed in the desktop's settings while Orvi's are open: they show it.
    delegate.openSettings();
    QVERIFY(delegate.settingsWindow());
    GeneralSettingsModel &general = delegate.settingsWindow()->general();
    // Counts emissions to show the desktop's change arrives exactly once.
    QSignalSpy shown(&general, &GeneralSettingsModel::shortcutChanged);
    desktop.changeInDesktop(
        u"togglePanel"_s, QKeyCombination(Qt::ControlModifier | Qt::AltModifier, Qt::Key_K));
    QCOMPARE(shown.size(), 1);
    QCOMPARE(general.shortcutText(), u"Ctrl+Alt+K"_s);
}

void tst_AppDelegate::desktopSequenceShowsInTheSettings()
{
    Fixture f;
    f.withShell();
    SimDesktopShortcuts desktop;
    f.platform.desktopShortcuts = &desktop;
    // The storage key of the toggle shortcut, preset below to Ctrl+Alt+K so the test can show it
    // is not overwritten.
    const QString stored = GlobalShortcut::storageKey(ShortcutName::togglePanel);
    f.defaults.setString(stored, u"Ctrl+Alt+K"_s);
    AppDelegate delegate(f.platform);
    delegate.applicationDidFinishLaunching();
    desktop.setAvailable(true);
    QVERIFY(desktop.answer());
    delegate.openSettings();
    QVERIFY(delegate.settingsWindow());
    GeneralSettingsModel &general = delegate.settingsWindow()->general();
    QSignalSpy shown(&general, &GeneralSettingsModel::shortcutChanged);

    // Ctrl+K, then Ctrl+L, set in the desktop's settings: shown and logged, never stored as cleared.
    const QKeySequence sequence(
        QKeyCombination(Qt::ControlModifier, Qt::Key_K), QKeyCombination(Qt::ControlModifier, Qt::Key_L));
    // DesktopKeys wrapping one two-step sequence.
    desktop.changeInDesktop(u"togglePanel"_s, DesktopKeys {{sequence}});
    QCOMPARE(shown.size(), 1);
    QCOMPARE(general.shortcutText(), u"Ctrl+K, Ctrl+L"_s);
    // No advice is listed for the sequence.
    QCOMPARE(general.shortcutAdvice()->count(), 0);
    QCOMPARE(f.defaults.string(stored), u"Ctrl+Alt+K"_s);
    const QStringList told = OrviLog::shared().lines().filter(u"[atalhos]"_s);
    QCOMPARE(told.size(), 1);
    QVERIFY2(told.first().endsWith(u"o Plasma guarda para togglePanel uma sequência de teclas "
                                   u"(\"Ctrl+K, Ctrl+L\"): o Orvi a mostra nos ajustes e não a grava"_s),
        qPrintable(told.first()));
    // The desktop fires the action on the sequence.
    QVERIFY(desktop.press(sequence));
    QVERIFY(delegate.shell()->isOpen());

    // One combination recorded in Orvi's settings replaces the sequence in the desktop.
    QVERIFY(general.recordShortcut(Qt::Key_O, int(Qt::ControlModifier | Qt::AltModifier)));
    QVERIFY(desktop.answer());
    const QKeyCombination ctrlAltO(Qt::ControlModifier | Qt::AltModifier, Qt::Key_O);
    QCOMPARE(desktop.keys(u"togglePanel"_s), DesktopKeys {{ctrlAltO}});
    QCOMPARE(desktop.binds.last(),
        (SimDesktopShortcuts::Bind {
            u"togglePanel"_s, u"Abrir/fechar o painel"_s, ctrlAltO, DesktopShortcuts::Assign::replace}));
    QCOMPARE(general.shortcutText(), u"Ctrl+Alt+O"_s);
    QCOMPARE(f.defaults.string(stored), u"Ctrl+Alt+O"_s);
}

void tst_AppDelegate::statusMenu()
{
    Fixture f;
    AppDelegate delegate(f.platform);
    delegate.applicationDidFinishLaunching();
    // The idle look has an empty middle field. A pomodoro text fills that field and extends the
    // last one.
    QCOMPARE(f.simItem.look(), (StatusItemLook {u"bolt.fill"_s, QString(), u"Orvi"_s}));
    // The item is drawn from the tool texts, which a running pomodoro or keep-awake would set.
    delegate.statusPresenter()->setPomodoroText(u"12:30"_s);
    QCOMPARE(f.simItem.look(), (StatusItemLook {u"bolt.fill"_s, u"12:30"_s, u"Orvi · Pomodoro: 12:30"_s}));
    // nullopt clears the text and brings back the idle look.
    delegate.statusPresenter()->setPomodoroText(std::nullopt);
    QCOMPARE(f.simItem.look(), (StatusItemLook {u"bolt.fill"_s, QString(), u"Orvi"_s}));
    // Seven entries, with "-" standing for each separator.
    QCOMPARE(f.simItem.openMenu(),
        QStringList({u"Abrir painel"_s, u"Ocultar agora"_s, u"-"_s, u"Ajustes…"_s, u"Copiar diagnóstico"_s,
            u"-"_s, u"Sair do Orvi"_s}));
    const QList<MenuItem> &items = f.simItem.items();
    QCOMPARE(test::foreignPlatformWords(f.simItem.openMenu().join(u'\n')), QStringList());
    // The indices count separators: 6 is quit, 3 the settings entry, 0 opening the panel and 4
    // copying diagnostics.
    QCOMPARE(items[6].shortcut, QKeyCombination(Qt::ControlModifier, Qt::Key_Q));
    QCOMPARE(items[3].shortcut, QKeyCombination(Qt::ControlModifier, Qt::Key_Comma));
    QVERIFY(!items[0].shortcut && !items[4].shortcut);
}

void tst_AppDelegate::copyDiagnosticsPutsTheReportOnTheClipboard()
{
    Fixture f;
    // An enabled login item and granted trust make the report read on and granted; notifications
    // are left unchecked.
    f.loginItem.currentStatus = LoginItemStatus::enabled;
    f.permissions.trusted = true;
    AppDelegate delegate(f.platform);
    QList<qint64> ownWrites;
    // Records every count the hook reports; cleanup clears the hook.
    onOwnPasteboardWrite = [&](qint64 count) { ownWrites << count; };
    delegate.applicationDidFinishLaunching();
    QVERIFY(f.simItem.choose(u"Copiar diagnóstico"_s));
    QCOMPARE(f.copied.size(), 1);
    const QString report = f.copied.first();
    QVERIFY(report.startsWith(u"Orvi — diagnóstico\n"_s));
    // The report has no trailing newline.
    QVERIFY(!report.endsWith(u'\n'));
    QVERIFY(report.contains(u"\nArquitetura: x86_64\n"_s));
    QVERIFY(report.contains(u"\n  - Acessibilidade: concedida\n"_s));
    QVERIFY(report.contains(u"\n  - Abrir no login: ligado\n"_s));
    QVERIFY(report.contains(u"\n  - Notificações: não verificado\n"_s));
    QVERIFY(report.contains(u"\n  - Caminho do app: /opt/orvi/orvi (pasta /opt); id do app "_s));
    QVERIFY(report.contains(u"[app] Orvi iniciado; sistema TestOS 1.0"_s));
    QCOMPARE(test::foreignPlatformWords(report), QStringList());
    // 41 is the copy lambda's return value for the first copy (1 + 40).
    QCOMPARE(ownWrites, QList<qint64> {41});
    // The last log line states the report's length in characters.
    const QString last = OrviLog::shared().lines().constLast();
    QVERIFY2(last.endsWith(
                 u"[diagnóstico] relatório copiado para o clipboard (%1 caracteres)"_s.arg(report.size())),
        qPrintable(last));
}

void tst_AppDelegate::quitRunsTheQuitSequenceOnce()
{
    Fixture f;
    AppDelegate delegate(f.platform);
    delegate.applicationDidFinishLaunching();
    // With no unsaved text, quitting through the menu exits at once and removes the status item.
    QVERIFY(f.simItem.choose(u"Sair do Orvi"_s));
    QCOMPARE(f.exits, 1);
    QVERIFY(f.simItem.isRemoved());
    delegate.terminate(); // a signal arriving during the quit changes nothing
    QCOMPARE(f.exits, 1);
    // The welcome alert scheduled at launch never appears after the quit.
    f.simQueue.advance(1);
    QCOMPARE(f.alerts.shown().size(), 0);
}

namespace {
// The notes folder under the simulated data folder; the read-only rows below name it or its
// parent.
const QString notesFolder = u"/home/ana/data/orvi/Notes"_s;
const QString typed = u"# Plano\nmuito importante\n"_s;
const QString unsavedTitle = u"O texto da nota não pôde ser salvo"_s;
const QString pasteTitle = u"Cole o texto antes de sair"_s;

// The open note "Plano.md" has text its folder did not take.
void typeUnsavedNote(Fixture &f, AppDelegate &delegate, const QStringList &readOnlyMounts)
{
    f.noteFiles.put(notesFolder, u"Plano.md"_s, u"# Plano\n"_s);
    delegate.applicationDidFinishLaunching();
    NotesModel &notes = *delegate.notesModel();
    notes.select(u"Plano.md"_s);
    // Read-only mounts are set only after the note is loaded and selected, so loading works and
    // the typed edit is what meets them.
    f.noteFiles.readOnlyMounts = readOnlyMounts;
    notes.editorTextChanged(typed);
}

// Alert messages in the order they were shown.
QStringList titles(const QList<AlertRequest> &alerts)
{
    QStringList out;
    for (const AlertRequest &alert : alerts)
        out.append(alert.message);
    return out;
}
} // namespace

void tst_AppDelegate::quitKeepsUnsavedNoteTextInTheFirstFolderThatTakesIt_data()
{
    // Which mounts are read-only, and the folder whose recovery subfolder must get the copy. The
    // data folder gets it when only the notes folder is blocked, and the state folder when the
    // data folder's mount is blocked too.
    QTest::addColumn<QStringList>("readOnlyMounts");
    QTest::addColumn<QString>("copyFolder");
    QTest::newRow("notes folder read-only") << QStringList {notesFolder} << u"/home/ana/data/orvi"_s;
    QTest::newRow("data folder on the same read-only disk")
        << QStringList {u"/home/ana/data"_s} << u"/home/ana/state/orvi"_s;
}

void tst_AppDelegate::quitKeepsUnsavedNoteTextInTheFirstFolderThatTakesIt()
{
    QFETCH(QStringList, readOnlyMounts);
    QFETCH(QString, copyFolder);
    Fixture f;
    f.withNotes();
    AppDelegate delegate(f.platform);
    typeUnsavedNote(f, delegate, readOnlyMounts);
    QVERIFY(f.simItem.choose(u"Sair do Orvi"_s));

    // The copy keeps the note's file name inside a recovery subfolder.
    const QString recovery = copyFolder + u"/Notas recuperadas"_s;
    QCOMPARE(f.noteFiles.textOf(recovery, u"Plano.md"_s), std::optional(typed));
    // The text was kept on disk, so there is no alert and no clipboard copy, and the quit goes
    // through.
    QCOMPARE(f.alerts.shown(), QList<AlertRequest>());
    QCOMPARE(f.copied, QStringList());
    QCOMPARE(f.exits, 1);
    // The original file keeps its last saved text.
    QCOMPARE(f.noteFiles.textOf(notesFolder, u"Plano.md"_s), std::optional(u"# Plano\n"_s));
    // The next start says where.
    QCOMPARE(f.defaults.stringArray(NotesModel::recoveredKey),
        std::optional(QStringList {recovery + u"/Plano.md"_s}));
}

void tst_AppDelegate::quitWithNoteTextNoFolderTakes_data()
{
    // Each alert's answer in turn: a button, or -1 when the dialogs program is missing.
    QTest::addColumn<QList<int>>("answers");
    // Whether a clipboard manager is present to take the copied text.
    QTest::addColumn<bool>("managerRuns");
    QTest::addColumn<QStringList>("alerts");
    QTest::addColumn<QStringList>("copied");
    QTest::addColumn<int>("exits");
    const QStringList text {typed};
    // With a manager, one answer suffices. Without one, copying leads to a paste alert whose
    // second button keeps Orvi open. Leaving without copying exits at once. With no dialogs
    // program, the text is copied anyway and only a manager lets the quit finish.
    QTest::newRow("copied, the manager takes it")
        << QList<int> {0} << true << QStringList {unsavedTitle} << text << 1;
    QTest::newRow("copied, no manager, pasted and quit")
        << QList<int> {0, 0} << false << QStringList {unsavedTitle, pasteTitle} << text << 1;
    QTest::newRow("copied, no manager, back to Orvi")
        << QList<int> {0, 1} << false << QStringList {unsavedTitle, pasteTitle} << text << 0;
    QTest::newRow("leave without it")
        << QList<int> {1} << false << QStringList {unsavedTitle} << QStringList() << 1;
    QTest::newRow("no dialogs, the manager takes it")
        << QList<int> {-1} << true << QStringList {unsavedTitle} << text << 1;
    QTest::newRow("no dialogs, no manager")
        << QList<int> {-1} << false << QStringList {unsavedTitle} << text << 0;
}

void tst_AppDelegate::quitWithNoteTextNoFolderTakes()
{
    QFETCH(QList<int>, answers);
    QFETCH(bool, managerRuns);
    QFETCH(QStringList, alerts);
    QFETCH(QStringList, copied);
    QFETCH(int, exits);
    Fixture f;
    f.withNotes();
    f.clipboardManager.present = managerRuns;
    AppDelegate delegate(f.platform);
    // Making the whole home mount read-only blocks the notes, data, state and runtime folders
    // alike.
    typeUnsavedNote(f, delegate, {u"/home/ana"_s});
    QVERIFY(f.simItem.choose(u"Sair do Orvi"_s));
    QCOMPARE(f.alerts.shown().constFirst(),
        (AlertRequest {unsavedTitle,
            u"Nem a pasta das notas nem as pastas do Orvi aceitaram o que você digitou desde o último "
            u"salvamento (o disco pode estar cheio ou protegido contra gravação). Copie o texto para o "
            u"clipboard e cole-o em outro lugar para não perdê-lo."_s,
            {u"Copiar o texto"_s, u"Sair sem copiar"_s}}));
    // The app is brought forward for the alert.
    QVERIFY(f.calls.contains(u"activateApp"_s));
    delegate.terminate(); // a second quit while the alert is open changes nothing
    QCOMPARE(f.alerts.shown().size(), 1);

    for (const int answer : answers) {
        // Orvi waits for each answer before it ends.
        QCOMPARE(f.exits, 0);
        // A negative answer simulates a missing dialogs program.
        QVERIFY(answer < 0 ? f.alerts.fail(u"o programa de diálogos não foi encontrado"_s)
                           : f.alerts.answer(answer));
        // A manager holds the quit until it has taken the text.
        if (managerRuns) {
            QCOMPARE(f.exits, 0);
            // Confirms the hand-over. Rows with a manager have a single answer, so this runs once.
            QVERIFY(f.clipboardManager.answer(true));
        }
    }
    QCOMPARE(titles(f.alerts.shown()), alerts);
    QCOMPARE(f.copied, copied);
    QCOMPARE(f.exits, exits);
    // The status item goes away only when Orvi really exits.
    QCOMPARE(f.simItem.isRemoved(), exits == 1);
    // No alert is left open in any row.
    QCOMPARE(f.alerts.openCount(), 0);
    // Staying open, the text stays in the editor.
    if (exits == 0)
        QCOMPARE(delegate.notesModel()->editorText(), typed);
}

void tst_AppDelegate::quitWithoutAlertsOrManagerEndsOnlyWhenAskedAgain()
{
    Fixture f;
    f.withNotes();
    AppDelegate delegate(f.platform);
    typeUnsavedNote(f, delegate, {u"/home/ana"_s});
    QVERIFY(f.simItem.choose(u"Sair do Orvi"_s));
    // With no dialogs program, the text is copied and handed over without asking.
    QVERIFY(f.alerts.fail(u"o programa de diálogos não foi encontrado"_s));
    QCOMPARE(f.exits, 0);
    QCOMPARE(f.copied, QStringList {typed});
    // Exactly one hand-over attempt.
    QCOMPARE(f.clipboardManager.handOvers, 1);
    // The panel says where the text is and how to end without it.
    QVERIFY(f.notice.shown());
    QCOMPARE(f.notice.title(), unsavedTitle);
    QVERIFY2(
        f.notice.text().startsWith(
            u"O Orvi continua aberto: o texto está no editor de notas e no clipboard, e sai do clipboard "
            u"quando o Orvi fechar. Cole-o em outro lugar; para sair mesmo assim, escolha Sair do Orvi de "
            u"novo."_s),
        qPrintable(f.notice.text()));

    // The user's word: Orvi ends, the text offered once more.
    QVERIFY(f.simItem.choose(u"Sair do Orvi"_s));
    // No new alert appears; the text is copied a second time before exiting.
    QCOMPARE(f.alerts.shown().size(), 1);
    QCOMPARE(f.copied, (QStringList {typed, typed}));
    QCOMPARE(f.exits, 1);
}

void tst_AppDelegate::quitWhenOnlyTheRuntimeFolderWouldTakeTheText_data()
{
    // Quit comes either from the menu or from terminate(), the path the row name ties to a signal
    // at logout.
    QTest::addColumn<bool>("bySignal");
    QTest::newRow("Sair do Orvi") << false;
    QTest::newRow("SIGTERM at logout") << true;
}

void tst_AppDelegate::quitWhenOnlyTheRuntimeFolderWouldTakeTheText()
{
    QFETCH(bool, bySignal);
    const QString runtimeCopies = u"/home/ana/run/orvi/Notas recuperadas"_s;
    Fixture f;
    f.withNotes();
    f.clipboardManager.present = true;
    // Held by a unique_ptr so it can be destroyed mid-test, before the next start.
    auto delegate = std::make_unique<AppDelegate>(f.platform);
    // The data and state folders are on the full home; the runtime folder is emptied at logout.
    typeUnsavedNote(f, *delegate, {u"/home/ana/data"_s, u"/home/ana/state"_s});
    if (bySignal)
        delegate->terminate();
    else
        QVERIFY(f.simItem.choose(u"Sair do Orvi"_s));

    // The user is told, as when no folder takes the text, and Orvi waits for the answer.
    QCOMPARE(titles(f.alerts.shown()), QStringList {unsavedTitle});
    QCOMPARE(f.exits, 0);
    // Nothing was written to the runtime folder, even though its mount is writable.
    QCOMPARE(f.noteFiles.fileNames(runtimeCopies), QStringList());
    QVERIFY(f.alerts.answer(0));
    QVERIFY(f.clipboardManager.answer(true));
    QCOMPARE(f.copied, QStringList {typed});
    QCOMPARE(f.exits, 1);
    // No recovery path is stored, since no copy was kept on disk.
    QCOMPARE(f.defaults.stringArray(NotesModel::recoveredKey), std::nullopt);

    // Logout empties the runtime folder; the next start names no copy.
    delegate.reset();
    // Simulates logout emptying the runtime folder.
    f.noteFiles.removeFolder(runtimeCopies);
    AppDelegate next(f.platform);
    next.applicationDidFinishLaunching();
    // The next start has nothing to announce.
    QCOMPARE(next.notesModel()->recoveryNotice(), QString());
}

void tst_AppDelegate::fixedSettingsAreAppliedBeforeTheStatusItem()
{
    Fixture f;
    // These are stored values that the launch overrides; the later clear drops their recorded
    // writes, so only the launch's writes remain.
    f.defaults.setString(u"orvi.appIcon"_s, u"coral"_s);
    f.defaults.setBool(u"orvi.music.artworkDownloadEnabled"_s, false);
    // The icon is cleared before and after, so the check sees the launch setting it and later
    // tests start without it.
    QGuiApplication::setWindowIcon(QIcon());
    f.calls.clear();
    AppDelegate delegate(f.platform);
    delegate.applicationDidFinishLaunching();
    QVERIFY(!QGuiApplication::windowIcon().isNull());
    // Stored false, read back true.
    QVERIFY(f.defaults.boolValue(u"orvi.music.artworkDownloadEnabled"_s));
    const qsizetype forced = f.calls.indexOf(u"defaults.set orvi.music.artworkDownloadEnabled"_s);
    QVERIFY(forced >= 0);
    // The forced write comes before the status item first draws.
    QVERIFY(forced < f.calls.indexOf(u"statusItem.setLook"_s));
    QGuiApplication::setWindowIcon(QIcon());
}

void tst_AppDelegate::systemNowPlayingRunsWithTheApp()
{
    Fixture f;
    f.withPlayers();
    AppDelegate delegate(f.platform);
    // The provider exists before launch, yet no stream runs.
    QVERIFY(delegate.systemNowPlaying());
    QCOMPARE(f.adapter->streams.size(), 0);
    delegate.applicationDidFinishLaunching();
    // The helper starts a moment after launch, when the pill has shown.
    f.simQueue.advance(0.29);
    QCOMPARE(f.adapter->streams.size(), 0);
    // Crossing 0.3 s starts the helper.
    f.simQueue.advance(0.01);
    // One stream and its start get.
    QCOMPARE(f.adapter->streams.size(), 1);
    QCOMPARE(f.adapter->runs.size(), 1);
    // The start get asks for microsecond timestamps and no artwork.
    QCOMPARE(f.adapter->runs[0].tail, QStringList({u"get"_s, u"--micros"_s, u"--no-artwork"_s}));

    // A line of the stream reaches the music model as the featured track.
    f.adapter->streams[0].onLine(playingLine);
    // Pending queue work is run, so the line's effects land before the checks.
    f.simQueue.runPending();
    QCOMPARE(delegate.music().trackTitle(), u"Song Title"_s);
    QCOMPARE(delegate.music().trackArtist(), u"Artista"_s);
    QVERIFY(delegate.music().isPlaying());
    QCOMPARE(delegate.music().feedSourceText(), u"Now Playing do sistema"_s);
    // One row in the sources list.
    QCOMPARE(delegate.music().sources()->rowCount(), 1);

    // The report carries the source's section, its player named and its title left out.
    QVERIFY(f.simItem.choose(u"Copiar diagnóstico"_s));
    const QString report = f.copied.constLast();
    QVERIFY(report.contains(u"\nNow Playing do sistema:\n  - Ligado: sim"_s));
    QVERIFY(report.contains(u"\n  - Sistema: TestOS 1.0\n"_s));
    // The stream-state line must match the provider's own label.
    QVERIFY(
        report.contains(u"\n  - Estado do stream: "_s + delegate.systemNowPlaying()->statusLabel() + u'\n'));
    QVERIFY(report.contains(u"\n  - App eleito pelo sistema: mpv (tocando)\n"_s));
    QVERIFY(!report.contains(u"Song Title"_s));
    // The section comes before the recent-errors section.
    QVERIFY(report.indexOf(u"\nNow Playing do sistema:"_s) < report.indexOf(u"\nErros recentes"_s));

    // Quitting stops the stream and clears what it knew; the stored switch stays on.
    const int stops = f.adapter->stops;
    QVERIFY(f.simItem.choose(u"Sair do Orvi"_s));
    QCOMPARE(f.adapter->stops, stops + 1);
    QCOMPARE(delegate.systemNowPlaying()->statusKind(), SystemNowPlayingProvider::StatusKind::Off);
    QVERIFY(!delegate.music().hasTrack());
    // The key stays unset, so quitting did not write false to the switch.
    QCOMPARE(f.defaults.value(u"orvi.music.systemNowPlaying.v1"_s), QVariant());
    // A line still queued from the stopped stream changes nothing.
    f.adapter->streams[0].onLine(playingLine);
    f.simQueue.runPending();
    QVERIFY(!delegate.music().hasTrack());
}

void tst_AppDelegate::systemNowPlayingSwitchIsTurnedBackOn()
{
    Fixture f;
    f.withPlayers();
    // The switch is stored off before launch, and the delegate reads it as off at construction.
    f.defaults.setBool(u"orvi.music.systemNowPlaying.v1"_s, false);
    AppDelegate delegate(f.platform);
    QVERIFY(!delegate.systemNowPlaying()->isEnabled());
    // Drops the setup's recorded write, so only the launch's write is found.
    f.calls.clear();
    delegate.applicationDidFinishLaunching();
    QVERIFY(delegate.systemNowPlaying()->isEnabled());
    QCOMPARE(f.defaults.value(u"orvi.music.systemNowPlaying.v1"_s), QVariant(true));
    // The helper then starts at 0.3 s as usual.
    f.simQueue.advance(0.3);
    QCOMPARE(f.adapter->streams.size(), 1);
    const qsizetype forced = f.calls.indexOf(u"defaults.set orvi.music.systemNowPlaying.v1"_s);
    QVERIFY(forced >= 0);
    QVERIFY(forced < f.calls.indexOf(u"statusItem.setLook"_s));
    QVERIFY(
        OrviLog::shared().lines().join(u'\n').contains(u"[agora-tocando] Now Playing do sistema ligado"_s));
}

void tst_AppDelegate::panelOpeningRefreshesTheSystemSource()
{
    Fixture f;
    f.withPlayers();
    AppDelegate delegate(f.platform);
    delegate.applicationDidFinishLaunching();
    f.simQueue.advance(0.3);
    // Three null answers, 10 s apart, use up the start get and its retries.
    f.adapter->answer(u"null"_s);
    f.simQueue.advance(10); // the start gets' retries are spent
    f.adapter->answer(u"null"_s);
    f.simQueue.advance(10);
    f.adapter->answer(u"null"_s);
    // Each answer settles its run, so none is left pending.
    QCOMPARE(f.adapter->runs.size(), 0);
    // Opening the panel asks once more.
    delegate.panelOpened();
    QCOMPARE(f.adapter->runs.size(), 1);
    QCOMPARE(f.adapter->runs[0].tail, QStringList({u"get"_s, u"--micros"_s, u"--no-artwork"_s}));
    f.adapter->answer(
        uR"({"bundleIdentifier":"vlc","title":"Do get","playing":false,"timestampEpochMicros":1767268800000000})"_s);
    QCOMPARE(delegate.music().trackTitle(), u"Do get"_s);
    QVERIFY(!delegate.music().isPlaying());
    // Within 5 s a second opening asks nothing.
    f.simQueue.advance(3);
    delegate.panelOpened();
    QCOMPARE(f.adapter->runs.size(), 0);
}

void tst_AppDelegate::withoutAnAdapterThereIsNoSystemSource()
{
    Fixture f;
    // Scripting is set, but there is no adapter factory.
    f.platform.scripting = &f.scripting;
    AppDelegate delegate(f.platform);
    QVERIFY(!delegate.systemNowPlaying());
    delegate.applicationDidFinishLaunching();
    f.simQueue.advance(0.3);
    delegate.panelOpened();
    // The music module still works without the system source.
    QVERIFY(delegate.music().isActive());
    QVERIFY(f.simItem.choose(u"Copiar diagnóstico"_s));
    // The report leaves the section out entirely.
    QVERIFY(!f.copied.constLast().contains(u"Now Playing do sistema:"_s));
}

// QTEST_MAIN creates the application object and runs each private slot in declaration order, with
// init before and cleanup after every one.
QTEST_MAIN(tst_AppDelegate)
#include "tst_AppDelegate.moc"
