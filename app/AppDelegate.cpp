/*
 * Builds the app's long-lived models in the constructor, then runs a one-time launch sequence in
 * applicationDidFinishLaunching: logging, the updater, module registration, the shell with its
 * island and split screen, fixed settings, the status item and a delayed welcome alert. Optional
 * platform services decide which parts exist; a missing service leaves its owner null, and every
 * later use checks for that. Objects are joined by callback fields, most capturing a QPointer to
 * the delegate so that a callback arriving after destruction does nothing. Quitting goes from
 * terminate to applicationWillTerminate, which may wait on an alert about an unsaved note, and
 * then to finishTerminating, which stops the sources, flushes the clipboard, removes the status
 * item and ends the event loop.
 */
#include "app/AppDelegate.hpp"

#include "app/AppClipboardWiring.hpp"
#include "app/AppModules.hpp"
#include "app/AppStatusMenu.hpp"
#include "app/Diagnostics/AppDiagnostics.hpp"
#include "app/Diagnostics/OrviOSLog.hpp"
#include "app/Diagnostics/SigningInfo.hpp"
#include "app/MediaSources/SafariMediaProvider.hpp"
#include "app/MediaSources/SystemNowPlayingProvider.hpp"
#include "app/Notes/UnsavedNoteAtQuit.hpp"
#include "app/Notifications/NotificationRouter.hpp"
#include "app/QmlModule.hpp"
#include "app/Settings/DesktopShortcutModel.hpp"
#include "app/Settings/SettingsSupportPages.hpp"
#include "app/Settings/SettingsWindowController.hpp"
#include "app/Settings/ShortcutsSettingsModel.hpp"
#include "app/Shell/IslandActivityModel.hpp"
#include "app/Shell/OrviDisplayLog.hpp"
#include "app/Shell/OrviTolpaAssets.hpp"
#include "app/Shell/ShellCoordinator.hpp"
#include "app/Split/SplitScreenController.hpp"
#include "app/Support/AppIconApplier.hpp"
#include "app/Support/AppKeyCommands.hpp"
#include "app/Support/AppRelauncher.hpp"
#include "app/Support/DialogNotice.hpp"
#include "app/Support/GlobalShortcut.hpp"
#include "app/Updates/OrviUpdater.hpp"
#include "core/Diagnostics/DiagnosticsLog.hpp"
#include "core/Feedback/OrviFeedback.hpp"
#include "core/Modules/WelcomeText.hpp"
#include "core/System/LaunchArguments.hpp"
#include "core/System/SwayBinding.hpp"
#include "platform/Alerts.hpp"
#include "platform/Clock.hpp"
#include "platform/DesktopServices.hpp"
#include "platform/DesktopSession.hpp"
#include "platform/DesktopShortcuts.hpp"
#include "platform/Paths.hpp"
#include "platform/Permissions.hpp"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QPointer>
#include <QQmlComponent>
#include <QQuickItem>
#include <QSysInfo>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {

// The welcome alert waits this long after launch.
constexpr double kOnboardingDelay = 0.6;
// The modules with slow first work (the keyring, helper processes) switch on after the pill's first
// frame, which takes ~0.1-0.3 s from launch.
constexpr double kModuleStartDelay = 0.3;

// The provider needs both scripting and a now-playing adapter. If either is missing it returns
// null, and the music model then gets no system Now Playing source through musicPorts.
std::unique_ptr<SystemNowPlayingProvider> makeSystemNowPlaying(AppPlatform &p)
{
    // The adapter factory is called only after this check, so it runs once and only when the
    // provider is built.
    if (!p.scripting || !p.nowPlayingAdapter)
        return nullptr;
    return std::make_unique<SystemNowPlayingProvider>(
        p.defaults, p.nowPlayingAdapter(), p.mainQueue, p.clock, p.systemLog, QDir::homePath());
}

// Without scripting the music module gets no ports at all. `systemNowPlaying` may be null here
// even when scripting exists.
std::optional<MusicPorts> musicPorts(AppPlatform &p, SystemNowPlayingSource *systemNowPlaying)
{
    if (!p.scripting)
        return std::nullopt;
    return MusicPorts {*p.scripting, p.mainQueue, p.clock, p.permissions, systemNowPlaying, p.artworkResolver,
        p.imageDecoding, QGuiApplication::desktopFileName(), p.activateApp, p.copyText, p.features};
}

} // namespace

// Members are initialized in the header's declaration order, not the order written here. The
// now-playing provider and the music opener are declared before the music module that reads them,
// and the tools store before its settings model. Moving those fields in the header would hand over
// objects that are not yet built. The music opener is made only when both a player launcher and a
// workspace exist.
AppDelegate::AppDelegate(AppPlatform &platform, QObject *parent)
    : QObject(parent)
    , m_platform(platform)
    , m_registry(ModuleSettingsStore(platform.defaults))
    , m_systemNowPlaying(makeSystemNowPlaying(platform))
    , m_musicOpener(platform.playerLauncher && platform.workspace ? std::make_unique<MusicAppOpener>(
                        *platform.playerLauncher, *platform.workspace, platform.clock, platform.scripting)
                                                                  : nullptr)
    , m_musicModule(platform.defaults, musicPorts(platform, m_systemNowPlaying.get()),
          MusicModuleServices {platform.mainQueue, platform.clock, platform.permissions, m_musicOpener.get()})
    , m_music(m_musicModule.model())
    , m_prefsModel(ShellPreferencesStore(platform.defaults))
    , m_toolsStore(platform.defaults)
    , m_toolsSettings(m_toolsStore)
    , m_shortcuts(
          std::make_unique<GlobalShortcut>(platform.defaults, platform.shortcuts, platform.desktopShortcuts))
    , m_notificationRouter(std::make_unique<NotificationRouter>(platform.notifications, platform.mainQueue))
    , m_shortcutStore(platform.defaults)
{
    // Lyrics are set up only when the platform offers an HTTP service for them; otherwise the
    // music model runs without them.
    if (platform.lyricsHttp)
        m_music.setUpLyrics({*platform.lyricsHttp, platform.lyricsFolder, {}, platform.lyricsWork});
    m_notificationRouter->openUrl = platform.openUrl;
    // Notification messages go to the shared diagnostics log, as errors or as plain lines
    // according to the flag.
    m_notificationRouter->log = [](const QString &category, const QString &message, bool isError) {
        if (isError)
            OrviLog::shared().error(category, message);
        else
            OrviLog::shared().log(category, message);
    };
    // Notes need all four file services. With any one missing the model stays null, and
    // registerModules then leaves the notes tab out.
    if (platform.noteFiles && platform.fileManager && platform.filePanels && platform.paths) {
        m_notesModel = std::make_unique<NotesModel>(platform.defaults,
            NotesServices {*platform.noteFiles, *platform.fileManager, *platform.filePanels,
                platform.mainQueue, platform.clock, platform.paths->applicationSupport(), QDir::homePath(),
                platform.activateApp, platform.notesWork, {platform.paths->state()}});
    }
    // The clipboard model stays null when the platform has no clipboard service; registerModules
    // and finishTerminating both check for that.
    if (platform.clipboard)
        m_clipboardModel = std::make_unique<ClipboardModel>(*platform.clipboard);
    // The modules receive the notes and clipboard pointers, which may be null. They reach split
    // screen through a lambda because m_split is only made later, in startSplitScreen. The
    // settings hook is guarded by a QPointer.
    m_modules = std::make_unique<AppModules>(
        AppModulesServices {platform, m_music, m_shortcutStore, m_settingsNavigation, m_ui,
            m_notesModel.get(), m_clipboardModel.get(), [this] { return m_split.get(); },
            [self = QPointer(this)] {
                if (self)
                    self->openSettings();
            }});
    // A global shortcut another program already holds is logged as an error under its raw name;
    // nothing else happens.
    m_shortcuts->onRefused = [](ShortcutName name, QKeyCombination) {
        OrviLog::shared().error(
            u"atalhos"_s, u"atalho ocupado por outro programa: "_s + ShortcutNames::rawValue(name));
    };
    // The desktop's own shortcut service is used only where the platform exposes its keybindings.
    if (platform.desktopKeybindings) {
        m_desktopShortcut = std::make_unique<DesktopShortcutModel>(
            *platform.desktopKeybindings, *m_shortcuts, platform.executablePath);
        // An entry an earlier Orvi wrote is brought up to today's command.
        m_desktopShortcut->refresh();
    }
    // Only a change to the panel toggle reaches the desktop shortcut model, while every change
    // refreshes an open settings window. Both targets may be absent, so each is checked.
    m_shortcuts->onChanged = [this](ShortcutName name) {
        if (m_desktopShortcut && name == ShortcutName::togglePanel)
            m_desktopShortcut->shortcutChanged();
        // A change made in the desktop's settings shows in Orvi's.
        if (m_settingsWindow)
            m_settingsWindow->refreshShortcuts();
    };
}

// The pending welcome alert is cancelled first so it cannot fire into a half-destroyed delegate.
AppDelegate::~AppDelegate()
{
    m_onboarding.cancel();
    // The display log was installed only by applicationDidFinishLaunching, so it is removed only
    // if launch ran.
    if (m_launched)
        OrviDisplayLog::install(nullptr);
    // The wiring goes first. Its destructor clears the clipboard model's hooks, which otherwise
    // still read m_shell through this object.
    m_clipboardWiring.reset();
    // The windows' content lives in the engine: the windows go first.
    m_split.reset();
    // The settings window goes before the support pages, whose models its sheets show, and both go
    // before the shell they call into.
    m_settingsWindow.reset();
    m_supportPages.reset();
    m_shell.reset();
}

// The shell needs all four of these services; missing any one, startShell does nothing and m_shell
// stays null.
bool AppDelegate::hasShell() const
{
    const AppPlatform &p = m_platform;
    return p.panelWindows && p.eventMonitors && p.windowList && p.workspace;
}

// Split screen needs everything the shell needs, plus window access, its worker, and window-drag
// layouts offered by the platform features.
bool AppDelegate::hasSplitScreen() const
{
    return hasShell() && m_platform.windowAccess && m_platform.splitWorker
        && m_platform.features.windowDragLayouts == PlatformFeatures::WindowDragLayouts::offered;
}

// The QML engine is made only when there is a shell. openSettings returns early without a shell,
// so it never reaches a missing engine.
void AppDelegate::startShell()
{
    AppPlatform &p = m_platform;
    if (!hasShell())
        return;
    m_qmlEngine = std::make_unique<QQmlEngine>();
    QmlModule::install(*m_qmlEngine);
    m_keyCommands = std::make_unique<AppKeyCommands>(*m_qmlEngine);
    m_keyCommands->onOpenSettings = [self = QPointer(this)] {
        if (self)
            self->openSettings();
    };
    m_keyCommands->onQuit = [self = QPointer(this)] {
        if (self)
            self->terminate();
    };
    // One component is compiled and shared by every copy of the factory; each call creates a new
    // content item from it.
    auto component = std::make_shared<QQmlComponent>(
        m_qmlEngine.get(), QUrl(u"qrc:/qt/qml/Orvi/Shell/qml/ShellContentView.qml"_s));
    // Builds one panel's content with its state, the UI state, the registry and the dialog notice
    // set as initial properties. On failure it logs the component's error and returns null.
    ScreenPanelController::ContentFactory makeContent = [this, component](ScreenContentState &state) {
        QObject *object
            = component->createWithInitialProperties({{u"contentState"_s, QVariant::fromValue(&state)},
                {u"ui"_s, QVariant::fromValue(&m_ui)}, {u"registry"_s, QVariant::fromValue(&m_registry)},
                {u"notice"_s, QVariant::fromValue(m_platform.dialogNotice)}});
        auto *item = qobject_cast<QQuickItem *>(object);
        if (!item) {
            OrviLog::shared().error(
                u"casca"_s, u"conteúdo do painel não carregou: "_s + component->errorString());
            // The created object may exist without being a QQuickItem; it is deleted so it does
            // not leak. Deleting null is harmless.
            delete object;
        }
        return item;
    };
    // 10. The coordinator and its hooks.
    m_shell = std::make_unique<ShellCoordinator>(m_prefsModel, m_registry.registry(), m_ui,
        ShellServices {p.mainQueue, p.clock, *p.panelWindows, *p.eventMonitors, *p.windowList, *p.workspace,
            p.screens, p.reduceMotion, std::move(makeContent), &p.statusItem, p.desktopOverview,
            p.pointerWatch, p.outputFocus});
    // Shell hooks go through a QPointer so a late call after the delegate is gone is dropped.
    m_shell->onOpenSettings = [self = QPointer(this)] {
        if (self)
            self->openSettings();
    };
    m_shell->onPanelOpened = [self = QPointer(this)] {
        if (self)
            self->panelOpened();
    };
    // A closing panel is passed on to the modules.
    m_shell->onPanelClosed = [self = QPointer(this)] {
        if (self)
            self->m_modules->panelClosed();
    };
    // 11. The island model over the music model; its flag changes resize the pills.
    m_island = std::make_unique<IslandActivityModel>(m_music, m_registry.registry(), p.mainQueue);
    // The island is handed to the shell before start(), so the first pills already know about it.
    m_shell->setIsland(m_island.get());
    // 12.
    m_prefsModel.onChange = [this](const ShellPreferences &prefs) {
        m_shell->updateFullScreenMonitoring();
        m_shell->rebuildScreens();
        if (m_split)
            m_split->setEnabled(prefs.splitByNotch);
    };
    // 13. Split screen's hooks into the coordinator, then its switch.
    startSplitScreen();
    // 14.
    m_registry.registry().onChange = [this] {
        // A change to the module set or order refreshes the island, re-applies the compact layout
        // and rebuilds every screen's pills.
        if (m_island)
            m_island->refresh();
        m_shell->applyCompact();
        m_shell->rebuildScreens();
    };
    // 15. The screens get their pills.
    m_shell->start();
    // The settings' screen list follows the same change notices as the shell.
    p.screens.onChange = [self = QPointer(this), shellScreens = p.screens.onChange] {
        // Captures the screens' handler already in place and calls it first, then refreshes the
        // display list of an open settings window. Moving this before start() would change which
        // handler gets wrapped.
        if (shellScreens)
            shellScreens();
        if (self && self->m_settingsWindow)
            self->m_settingsWindow->general().refreshDisplays();
    };
    // Home's shortcut list reloads only if the Home module has been made; homeIfMade does not
    // create it.
    m_shortcutStore.onChange = [self = QPointer(this)] {
        if (HomeModule *home = self ? self->m_modules->homeIfMade() : nullptr)
            home->model().shortcuts()->reload();
        if (self && self->m_settingsWindow)
            self->m_settingsWindow->links().reload();
    };
    // The panel's global shortcut is installed last, once the shell it toggles has started.
    m_shortcuts->install([self = QPointer(this)] {
        if (self && self->m_shell)
            self->m_shell->toggleFromShortcut();
    });
}

// Runs inside startShell, after the shell exists, because its hooks forward into m_shell.
void AppDelegate::startSplitScreen()
{
    AppPlatform &p = m_platform;
    if (!hasSplitScreen())
        return;
    // The tray's QML is read when a drag first shows it, not at start.
    auto component = std::make_shared<std::unique_ptr<QQmlComponent>>();
    // Every copy of the lambda shares one lazily filled slot, so the tray QML is compiled on the
    // first call only. A failed load is logged and yields null, as with the panel content.
    auto makeTray = [engine = m_qmlEngine.get(), component](SplitTrayModel &model) {
        if (!*component)
            *component = std::make_unique<QQmlComponent>(
                engine, QUrl(u"qrc:/qt/qml/Orvi/Split/qml/SplitTrayView.qml"_s));
        QObject *object
            = (*component)->createWithInitialProperties({{u"model"_s, QVariant::fromValue(&model)}});
        auto *item = qobject_cast<QQuickItem *>(object);
        if (!item) {
            OrviLog::shared().error(
                u"casca"_s, u"bandeja do split não carregou: "_s + (*component)->errorString());
            delete object;
        }
        return item;
    };
    // The own process id is passed in, together with the platform's own-window test.
    m_split = std::make_unique<SplitScreenController>(SplitServices {p.mainQueue, p.clock, *p.eventMonitors,
        p.screens, *p.panelWindows, p.permissions, p.defaults, p.systemLog, *p.windowAccess, *p.splitWorker,
        qint32(QCoreApplication::applicationPid()), p.reduceMotion, p.ownWindowContains, std::move(makeTray),
        p.compositor});
    // The shell outlives the controller (see the destructor).
    m_split->appearanceProvider
        = [this](const ScreenInfo &screen) { return m_shell->splitAppearance(screen); };
    m_split->onWindowDragChanged
        = [this](bool active, const QString &reason) { m_shell->windowDragChanged(active, reason); };
    m_split->onWindowDragActivity = [this] { m_shell->windowDragActivity(); };
    // The controller starts enabled or disabled according to the stored preference.
    m_split->setEnabled(m_prefsModel.prefs().splitByNotch);
}

// Guarded by m_launched so a second call does nothing; the numbered steps run in the order they
// are written.
void AppDelegate::applicationDidFinishLaunching()
{
    if (m_launched)
        return;
    m_launched = true;

    // 1. The system's version text.
    const QString osVersion = m_platform.osVersion;
    // 2–3. The diagnostics log mirrors to the system log from here on; the launch line goes there.
    OrviLog::shared().setClock([&clock = m_platform.clock] { return clock.now().toLocalTime(); });
    // From here on, diagnostics log lines are also sent to the system log, and display messages go
    // there too.
    OrviOSLog::install(OrviLog::shared(), m_platform.systemLog);
    OrviDisplayLog::install(&m_platform.systemLog);
    OrviOSLog::logLaunch(
        m_platform.systemLog, QCoreApplication::applicationVersion(), m_platform.buildIdentifier, osVersion);
    // 4. The signature description is read in the background.
    SigningInfo::prefetch();
    // 5. The Home tab's Accessibility card starts watching; its first check comes later. Its checks
    // run on split screen's worker; without split screen there is nothing to check.
    if (hasSplitScreen())
        m_modules->startHomeAccessibility();
    // 6.
    OrviLog::shared().log(u"app"_s, u"Orvi iniciado; sistema "_s + osVersion);
    // 7. The updater takes the service's current answer.
    m_updater = std::make_unique<OrviUpdater>(m_platform.updater, m_platform.mainQueue);
    m_updater->build = m_platform.buildIdentifier;
    m_updater->activateApp = m_platform.activateApp;
    // Asked only after the build and the activate hook are set, so the first check sees both.
    m_updater->refreshCanCheck();
    // 8. A tray program has no menu bar here: the edit keys are handled by the panel windows.
    // 9. Stored module flags and order are migrated before anything registers.
    registerModules();
    // 10–15. The shell, its island and hooks, split screen; then the screens get their pills.
    startShell();
    // 18. Settings this version keeps fixed, whatever an earlier run stored.
    applyFixedSettings();
    // 19.
    setUpStatusItem();
    // 20. The welcome alert, once, a moment after launch.
    m_onboarding = m_platform.mainQueue.after(kOnboardingDelay, [self = QPointer(this)] {
        // The work item is kept in m_onboarding so the destructor and finishTerminating can cancel
        // it.
        if (self)
            self->showOnboardingIfNeeded();
    });
}

// Runs before startShell, so m_shell is still null here. Modules are registered in this order:
// home, music, clipboard if present, notes if present, calculator.
void AppDelegate::registerModules()
{
    // Stored flags and order are migrated before any module registers.
    ModuleSettingsStore(m_platform.defaults).migrateToV01IfNeeded();
    m_registry.registry().registerModule(&m_modules->home());
    // Closes the panel only when one is expanded, and does so without returning focus to the
    // previous application.
    m_musicModule.onClosePanel = [self = QPointer(this)] {
        if (!self || !self->m_shell || !self->m_shell->expandedKey())
            return;
        OrviLog::shared().log(u"casca"_s, u"painel fechado (abrir app da música), sem devolver o foco"_s);
        self->m_shell->finishCollapse(false);
    };
    m_musicModule.onOpenMusicSettings = [self = QPointer(this)] {
        if (!self)
            return;
        // The tab reader's switch lives on the debug page, which the window opens for this request.
        self->m_settingsNavigation.setTab(SettingsNavigation::General);
        // The debug page's Safari option is flagged so the opening window shows it.
        self->m_settingsNavigation.setOpenSafariOptIn(true);
        self->openSettings();
    };
    // The music module's first activation waits kModuleStartDelay (0.3 s) on the main queue.
    m_musicModule.deferFirstActivation(m_platform.mainQueue, kModuleStartDelay);
    m_registry.registry().registerModule(&m_musicModule);
    // The wiring is made while m_shell is still null. It reads the shell through the lambda on
    // every call, so it finds it once startShell has made it.
    if (m_clipboardModel) {
        m_clipboardWiring = std::make_unique<AppClipboardWiring>(
            *m_clipboardModel, *m_shortcuts, m_platform.workspace, [this] { return m_shell.get(); });
        // The history opens once the pill shows: its key comes from the keyring, which may be slow.
        m_modules->clipboard().deferFirstActivation(m_platform.mainQueue, kModuleStartDelay);
        m_registry.registry().registerModule(&m_modules->clipboard());
    }
    if (m_notesModel)
        m_registry.registry().registerModule(&m_modules->notes());
    m_registry.registry().registerModule(&m_modules->calculator());
}

HomeAccessibilityModel &AppDelegate::homeAccessibility()
{
    return m_modules->homeAccessibility();
}

HomeModule &AppDelegate::homeModule()
{
    return m_modules->home();
}

// Needs the shell: the window is built on the shell's QML engine, and the support pages hook into
// the shell. The window is made once, on first open, and reused after that.
void AppDelegate::openSettings()
{
    if (!m_shell)
        return;
    if (!m_settingsWindow) {
        AppPlatform &p = m_platform;
        makeSupportPages();
        // The accessibility check is passed only where the platform has privacy grants; elsewhere
        // an empty function tells the page there is nothing to check.
        GeneralSettingsServices general {m_prefsModel, *m_shortcuts, p.loginItem, p.screens, p.defaults,
            m_updater.get(), p.openUrl, p.loginItemsFolder,
            [](OrviAppIconChoice choice) { AppIconApplier::apply(choice); },
            [] { return OrviTolpaAssets::shared()->isAvailable(); }, m_split != nullptr,
            p.features.privacyGrants
                ? std::function<bool()>([&p] { return p.permissions.isAccessibilityTrusted(); })
                : std::function<bool()>(),
            QCoreApplication::applicationVersion(), p.buildIdentifier, m_desktopShortcut.get(),
            swayToggleCommand()};
        m_settingsWindow = std::make_unique<SettingsWindowController>(SettingsWindowServices {*m_qmlEngine,
            m_settingsNavigation, m_settingsPages, m_registry, m_shortcutStore, p.mainQueue,
            std::move(general), &m_music, m_notesModel.get(), p.reduceMotion, p.activateApp, {},
            m_clipboardModel.get(), &m_toolsSettings, p.filePanels, p.userFiles, &p.clock, p.feedbackHttp,
            p.buildIdentifier, OrviFeedback::threePartVersion(QSysInfo::kernelVersion()), p.dialogNotice});
    }
    // The panel closes before the window shows.
    m_shell->closeWithReason(u"abrindo Ajustes"_s, true);
    m_settingsWindow->show();
}

// Called only from openSettings after its shell check, since the debug hooks hold a reference to
// *m_shell. The destructor drops the pages before the shell.
void AppDelegate::makeSupportPages()
{
    AppPlatform &p = m_platform;
    const QPointer<AppDelegate> self(this);
    std::optional<PermissionGuideServices> guide;
    // The permission guide exists only with desktop services; its relaunch action quits this
    // instance through the guarded terminate.
    if (p.desktopServices)
        guide.emplace(*p.desktopServices, p.copyText, [self] {
            AppRelauncher::relaunch(QCoreApplication::applicationFilePath(), [self] {
                if (self)
                    self->terminate();
            });
        });
    ShellCoordinator &shell = *m_shell;
    DebugShellHooks hooks {[&shell] { return shell.screenInfos(); },
        [&shell] { return shell.pillDiagnosticsText(); }, [&shell] { shell.recreatePanels(); },
        [&shell](const QString &key) { return shell.showTestPill(key); }};
    m_supportPages = std::make_unique<SettingsSupportPages>(m_settingsPages, guide,
        DebugSettingsServices {m_prefsModel, p.mainQueue, std::move(hooks),
            [this] { return buildDiagnosticsReport(); }, p.copyText, m_split.get(), m_clipboardModel.get(),
            m_systemNowPlaying.get(), m_music.safari(), p.osVersion, p.features.privacyGrants});
}

// Runs at every launch, so any stored "off" for artwork downloads or the system Now Playing source
// is turned back on. The app icon is re-applied from the stored choice.
void AppDelegate::applyFixedSettings()
{
    if (!m_music.artworkDownloadEnabled())
        m_music.setArtworkDownloadEnabled(true);
    if (m_systemNowPlaying && !m_systemNowPlaying->isEnabled())
        m_systemNowPlaying->setEnabled(true);
    AppIconApplier::apply(OrviAppIconChoices::load(m_platform.defaults));
}

// `call` and `title` turn member pointers into closures guarded by a QPointer; once the delegate
// is gone, actions do nothing and titles are empty.
void AppDelegate::setUpStatusItem()
{
    const QPointer<AppDelegate> self(this);
    const auto call = [self](void (AppDelegate::*method)()) {
        return [self, method] {
            if (self)
                (self.data()->*method)();
        };
    };
    const auto title = [self](QString (AppDelegate::*method)() const) {
        return [self, method] { return self ? (self.data()->*method)() : QString(); };
    };
    m_statusMenu = std::make_unique<AppStatusMenu>(m_platform.statusItem,
        AppStatusMenuActions {call(&AppDelegate::togglePanel), call(&AppDelegate::toggleHidden),
            call(&AppDelegate::openSettings), call(&AppDelegate::copyDiagnostics),
            call(&AppDelegate::terminate), title(&AppDelegate::toggleItemTitle),
            title(&AppDelegate::hideItemTitle)});
}

// Null until setUpStatusItem has run at launch.
StatusBarPresenter *AppDelegate::statusPresenter()
{
    return m_statusMenu ? &m_statusMenu->presenter() : nullptr;
}

// Without a shell the titles describe a closed, visible panel.
QString AppDelegate::toggleItemTitle() const
{
    return AppStatusMenu::toggleItemTitle(m_shell && m_shell->isOpen());
}

QString AppDelegate::hideItemTitle() const
{
    return AppStatusMenu::hideItemTitle(m_shell && m_shell->isUserHidden());
}

// Each panel action is a no-op when there is no shell.
void AppDelegate::togglePanel()
{
    if (m_shell)
        m_shell->toggleFromShortcut();
}

void AppDelegate::openPanel()
{
    if (m_shell)
        m_shell->openFromShortcut();
}

void AppDelegate::toggleHidden()
{
    if (m_shell)
        m_shell->setUserHidden(!m_shell->isUserHidden());
}

// The shell and the now-playing source may be null; the report receives them as they are.
QString AppDelegate::buildDiagnosticsReport() const
{
    return AppDiagnostics::buildReport({m_registry.registry(), m_prefsModel.prefs(), m_platform.permissions,
        m_platform.loginItem, m_notificationRouter->lastKnownStatus(), QCoreApplication::applicationVersion(),
        m_platform.buildIdentifier, m_platform.osVersion, m_platform.architecture, m_platform.executablePath,
        QGuiApplication::desktopFileName(), m_shell ? m_shell.get() : nullptr, m_systemNowPlaying.get(),
        m_music.safari(), m_platform.features, u"Qt "_s + QStringLiteral(QT_VERSION_STR), QDir::homePath(),
        !OrviTolpaAssets::shared()->isAvailable()});
}

// The system Now Playing source is refreshed first, then the modules are told.
void AppDelegate::panelOpened()
{
    if (m_systemNowPlaying)
        m_systemNowPlaying->panelOpened();
    m_modules->panelOpened();
}

void AppDelegate::copyDiagnostics()
{
    AppDiagnostics::copyToClipboard(buildDiagnosticsReport(), m_platform.copyText);
}

// Returns at once if the welcome was ever seen. The alert is otherwise shown once at most per flag
// reset.
void AppDelegate::showOnboardingIfNeeded()
{
    if (m_prefsModel.prefs().onboardingDone)
        return;
    // Saved before the alert shows: it never shows twice, even if Orvi ends while it is open. An
    // alert that could not be shown at all was never seen: it comes again at the next start.
    m_prefsModel.change([](ShellPreferences &p) { p.onboardingDone = true; });
    // Without desktop services nothing can be probed, so the welcome assumes a tray host.
    if (!m_platform.desktopServices)
        return showWelcome(true);
    // The welcome promises the tray icon only where a tray shows it.
    m_platform.desktopServices->probe([self = QPointer(this)](const DesktopServicesState &state) {
        // The probe answers later; by then a quit may have begun, and no alert is shown during
        // one.
        if (self && !self->m_terminating)
            self->showWelcome(state.trayHost);
    });
}

// The welcome lists the modules in their registered order, and the app is activated first so the
// alert opens in front.
void AppDelegate::showWelcome(bool trayHost)
{
    QList<ModuleDescriptor> registered;
    for (const OrviModule *module : m_registry.registry().allInOrder())
        registered.append(module->descriptor());
    if (m_platform.activateApp)
        m_platform.activateApp();
    const QPointer<AppDelegate> self(this);
    const bool wayland = m_platform.desktopSession && m_platform.desktopSession->facts().isWayland();
    const bool desktopService = m_platform.desktopShortcuts && m_platform.desktopShortcuts->available();
    const QString swayCommand = swayToggleCommand();
    const std::optional<QKeyCombination> keys = GlobalShortcut::defaultShortcut(ShortcutName::togglePanel);
    // The sway line is empty unless there is a sway toggle command, a default panel shortcut, and
    // SwayBinding can format both into a line.
    const QString swayBinding = swayCommand.isEmpty() || !keys
        ? QString()
        : SwayBinding::line(*keys, swayCommand).value_or(QString());
    const QStringList lines = WelcomeText::lines(
        registered, {wayland, m_desktopShortcut != nullptr, desktopService, trayHost, swayBinding});
    m_platform.alerts.show(
        {WelcomeText::title(), lines.join(u'\n'), {u"Entendi"_s, u"Abrir o guia de permissões"_s}},
        [self](const AlertAnswer &button) {
            if (!self)
                return;
            // No button means the alert was never shown, so the flag is cleared and the welcome
            // comes back at the next start.
            if (!button) {
                self->m_prefsModel.change([](ShellPreferences &p) { p.onboardingDone = false; });
                return;
            }
            // Index 1 is the second button, the permission guide; index 0 ("Entendi") only closes
            // the alert.
            if (*button != 1)
                return;
            self->m_settingsNavigation.setTab(SettingsNavigation::General);
            self->m_settingsNavigation.setShowPermissionGuide(true);
            self->openSettings();
        });
}

// Empty unless the session reports sway as its desktop.
QString AppDelegate::swayToggleCommand() const
{
    if (!m_platform.desktopSession || !m_platform.desktopSession->facts().isDesktop(u"sway"_s))
        return {};
    return LaunchArguments::toggleCommand(m_platform.executablePath, m_platform.programOnPath);
}

// The flag blocks a second quit while the first is still running. It is cleared again if the user
// cancels at the unsaved-note alert, so a later quit works.
void AppDelegate::terminate()
{
    if (m_terminating)
        return;
    m_terminating = true;
    applicationWillTerminate();
}

// With no notes model, or no text left unsaved, the quit goes straight on.
void AppDelegate::applicationWillTerminate()
{
    // The last edits are written before anything else stops. Text that no folder takes is the
    // user's to keep before Orvi ends: the quit waits for it to be kept, or for their word.
    const std::optional<QString> unsaved = m_notesModel ? m_notesModel->commitBeforeQuit() : std::nullopt;
    if (!unsaved) {
        finishTerminating();
        return;
    }
    // Made on the first quit that needs it and reused if that quit is cancelled and tried again.
    if (!m_unsavedNote)
        m_unsavedNote
            = std::make_unique<UnsavedNoteAtQuit>(UnsavedNoteServices {m_platform.alerts, m_platform.copyText,
                m_platform.activateApp, m_platform.clipboardManager, m_platform.dialogNotice});
    // The answer decides it: true finishes the quit; false keeps Orvi running and allows another
    // terminate.
    m_unsavedNote->settle(*unsaved, [self = QPointer(this)](bool end) {
        if (!self)
            return;
        if (end)
            self->finishTerminating();
        else
            self->m_terminating = false;
    });
}

// The onboarding alert is cancelled, so one still queued cannot appear during shutdown.
void AppDelegate::finishTerminating()
{
    m_onboarding.cancel();
    // The adapter's stream ends with Orvi; the stored switch stays as it is.
    if (m_systemNowPlaying)
        m_systemNowPlaying->stop();
    // Screenshot capture stops before the clipboard history is written out synchronously, so the
    // last entries are stored before the loop ends.
    if (m_clipboardModel) {
        if (ScreenshotWatcher *capture = m_clipboardModel->capture())
            capture->shutdown();
        m_clipboardModel->flushSync();
    }
    m_platform.statusItem.remove();
    // The event loop ends only if the platform gives a way to end it.
    if (m_platform.exitEventLoop)
        m_platform.exitEventLoop();
}

} // namespace orvi
