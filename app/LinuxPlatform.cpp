#include "app/LinuxPlatform.hpp"
#include "app/Artwork/ArtworkLoader.hpp"
#include "app/Artwork/ArtworkResolver.hpp"

#include "app/Clipboard/ClipboardModel.hpp"
#include "app/MediaSources/ProcessAdapterRunner.hpp"
#include "app/Settings/SettingsFileReport.hpp"
#include "app/Support/DialogNotice.hpp"
#include "app/Support/LinkOpening.hpp"
#include "app/Support/TrayBoltIcon.hpp"
#include "platform/OutputFocus.hpp"
#include "platform/linux/ClipboardKeyStore.hpp"
#include "platform/linux/ClipboardStore.hpp"
#include "platform/linux/DBusDesktopOverview.hpp"
#include "platform/linux/DBusNotifications.hpp"
#include "platform/linux/DialogsProgram.hpp"
#include "platform/linux/DiskArtworkFiles.hpp"
#include "platform/linux/DiskNoteFiles.hpp"
#include "platform/linux/DiskRecordFolder.hpp"
#include "platform/linux/EnvironmentDesktopSession.hpp"
#include "platform/linux/EwmhWindowList.hpp"
#include "platform/linux/FreedesktopFileManager.hpp"
#include "platform/linux/GnomeScreenshotFolder.hpp"
#include "platform/linux/GsettingsDesktopKeybindings.hpp"
#include "platform/linux/JournaldSystemLog.hpp"
#include "platform/linux/JsonFileUserDefaults.hpp"
#include "platform/linux/KGlobalAccelShortcuts.hpp"
#include "platform/linux/KWinScripting.hpp"
#include "platform/linux/LinuxDesktopServices.hpp"
#include "platform/linux/MprisPlayerLauncher.hpp"
#include "platform/linux/MprisScripting.hpp"
#include "platform/linux/MutterPointerWatch.hpp"
#include "platform/linux/PackageManagedUpdater.hpp"
#include "platform/linux/PluginSecrets.hpp"
#include "platform/linux/PluginVideoFrames.hpp"
#include "platform/linux/PortalAccessibilitySettings.hpp"
#include "platform/linux/PosixUserFiles.hpp"
#include "platform/linux/ProcessAlerts.hpp"
#include "platform/linux/ProcessFilePanels.hpp"
#include "platform/linux/QtFileEvents.hpp"
#include "platform/linux/QtHttpLoader.hpp"
#include "platform/linux/QtMainQueue.hpp"
#include "platform/linux/QtPasteboard.hpp"
#include "platform/linux/QtScreens.hpp"
#include "platform/linux/ShellCoordinates.hpp"
#include "platform/linux/SwayIpcClient.hpp"
#include "platform/linux/SystemClock.hpp"
#include "platform/linux/ThreadWorkQueue.hpp"
#include "platform/linux/ThreadWorkerQueue.hpp"
#include "platform/linux/TrayStatusItem.hpp"
#include "platform/linux/X11ClipboardManager.hpp"
#include "platform/linux/X11GlobalShortcuts.hpp"
#include "platform/linux/X11LostWindows.hpp"
#include "platform/linux/X11PanelWindows.hpp"
#include "platform/linux/X11Permissions.hpp"
#include "platform/linux/X11WindowAccess.hpp"
#include "platform/linux/X11Workspace.hpp"
#include "platform/linux/XInputEventMonitors.hpp"
#include "platform/linux/XInputWheelNotches.hpp"
#include "platform/linux/XTestKeySynth.hpp"
#include "platform/linux/XdgAutostartLoginItem.hpp"
#include "platform/linux/XdgOpen.hpp"
#include "platform/linux/XdgPaths.hpp"

#include "OrviBuildId.hpp"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QSysInfo>
#include <QWindow>

#include <sys/utsname.h>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {

QString machine()
{
    utsname name {};
    if (::uname(&name) != 0)
        return u"?"_s;
    return QString::fromLocal8Bit(name.machine);
}

// What the PATH finds by the program's file name, its links resolved; empty where it finds nothing.
QString programOnPath(const QString &program)
{
    const QString found = QStandardPaths::findExecutable(QFileInfo(program).fileName());
    return found.isEmpty() ? QString() : QFileInfo(found).canonicalFilePath();
}

// GNOME keeps windows that stay above others above its Wayland full-screen windows too, but docks
// under them; KWin hides an application's utility windows shown while another application is
// active (the split tray during a drag), never its docks; sway centres every window it manages, so
// Orvi's are not managed there.
X11PanelType panelType(const DesktopSessionFacts &session)
{
    if (session.isDesktop(u"GNOME"_s) || session.isDesktop(u"KDE"_s))
        return X11PanelType::dock;
    if (session.isDesktop(u"sway"_s))
        return X11PanelType::unmanaged;
    return X11PanelType::keptAbove;
}
} // namespace

// The output sway has focused, in shell coordinates.
class SwayOutputFocus final : public OutputFocus {
public:
    SwayIpcClient *sway = nullptr;
    void askFocusedOutput(std::function<void(std::optional<Rect>)> done) override
    {
        sway->askFocusedOutput([done = std::move(done)](std::optional<Rect> output) {
            if (!output)
                return done(std::nullopt);
            done(ShellCoordinates::shellRect(ShellCoordinates::fromRootPixels(
                QRectF(output->x, output->y, output->width, output->height))));
        });
    }
};

struct LinuxPlatform::Adapters {
    explicit Adapters(QObject *context)
        : mainQueue(context)
        , defaults(XdgPaths::configFolder() + u"/defaults.json"_s, mainQueue, clock,
              [this](const SettingsFileProblem &problem) {
                  // Loading runs before the log reaches the journal and before the alerts exist.
                  mainQueue.post(
                      [this, problem] { SettingsFileReport::report(problem, alerts, dialogNotice); });
              })
        , statusItem({{u"bolt.fill"_s, TrayBoltIcon::make()}})
        , loginItem(XdgAutostartLoginItem::defaultFolder(), QCoreApplication::applicationFilePath())
    {
    }
    QtMainQueue mainQueue;
    SystemClock clock;
    JsonFileUserDefaults defaults;
    JournaldSystemLog systemLog;
    TrayStatusItem statusItem;
    DialogsProgram dialogs {DialogsProgram::installedPath(), mainQueue};
    ProcessAlerts alerts {dialogs};
    DialogNotice dialogNotice;
    XdgOpen xdgOpen {mainQueue};
    // A link or folder the desktop does not take is told in an alert, or in the panel when that
    // cannot show.
    void openLink(const QUrl &url)
    {
        LinkOpening::open(
            url,
            [this](const QUrl &link, std::function<void(bool)> done) { xdgOpen.open(link, std::move(done)); },
            alerts, dialogNotice);
    }
    X11GlobalShortcuts shortcuts;
    DBusNotifications notifications;
    QtScreens screens;
    XdgAutostartLoginItem loginItem;
    PackageManagedUpdater updater;
    X11Permissions permissions;
    QtPasteboard pasteboard {QGuiApplication::clipboard(), mainQueue};
    X11ClipboardManager clipboardManager {mainQueue};
    X11Workspace workspace;
    MprisScripting scripting {QDBusConnection::sessionBus()};
    MprisPlayerLauncher playerLauncher {QDBusConnection::sessionBus(), workspace};
    EnvironmentDesktopSession desktopSession;
    X11PanelWindows panelWindows {&systemLog, panelType(desktopSession.facts())};
    // A window another program destroys is made again on its next showing.
    X11LostWindows lostWindows {&systemLog};
    // The wheel notch Qt makes nothing of (the first after a move under XWayland) scrolls all the same.
    XInputWheelNotches wheelNotches;
    XInputEventMonitors eventMonitors;
    EwmhWindowList windowList;
    DBusDesktopOverview desktopOverview {QDBusConnection::sessionBus()};
    KWinScripting kwinScripting {QDBusConnection::sessionBus(), mainQueue,
        QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + u"/orvi-kwin-scripts"_s};
    MutterPointerWatch mutterPointer {QDBusConnection::sessionBus(), clock, mainQueue};
    PortalAccessibilitySettings accessibility;
    XdgPaths paths;
    DiskNoteFiles noteFiles {clock};
    // After the note files: it goes first, waiting for the listing that still reads them.
    ThreadWorkQueue notesWork;
    FreedesktopFileManager fileManager {[this](const QUrl &folder) { openLink(folder); }};
    ProcessFilePanels filePanels {dialogs};
    PosixUserFiles userFiles;
    X11WindowAccess windowAccess;
    // After the window access: it goes first, waiting for the job that still uses it.
    ThreadWorkerQueue splitWorker {u"app.orvi.split.ax"_s};
    XTestKeySynth keySynth;
    PluginSecrets secrets {PluginSecrets::installedLibraryPath(), HelperKeychain::installedProgramPath()};
    QtFileEvents fileEvents;
    ThreadWorkQueue clipboardIO;
    ThreadWorkerQueue clipboardImages {u"app.orvi.clipboard.images"_s};
    PluginVideoFrames videoFrames {PluginVideoFrames::installedLibraryPath()};
    std::unique_ptr<ClipboardServices> clipboard;
    QtHttpLoader artworkHttp;
    DiskArtworkFiles artworkFiles {paths.caches() + u"/artwork"_s};
    ArtworkLoader artworkLoader {artworkHttp, mainQueue, artworkIO, &artworkFiles};
    // Answers parsed on the thread of the lyrics work, declared below: it goes first.
    ArtworkResolver artworkResolver {artworkLoader, OffMainThread(answerWork, mainQueue)};
    // After the loader: it goes first, waiting for the cache steps that still use the loader.
    ThreadWorkQueue artworkIO;
    ThreadWorkQueue imageDecoding;
    QtHttpLoader lyricsHttp;
    DiskRecordFolder lyricsFolder {XdgPaths().caches() + QStringLiteral("/lyrics")};
    // Network answers are decoded and matched here, and the lyrics cache read and written. After the
    // folder: it goes first, waiting for the job that still uses it.
    ThreadWorkerQueue answerWork {u"app.orvi.answers"_s};
    QtHttpLoader feedbackHttp;
    LinuxDesktopServices desktopServices {
        QDBusConnection::sessionBus(), {}, [this] { return pasteboard.readsWaylandClipboard(); }};
    GsettingsDesktopKeybindings desktopKeybindings {
        QStandardPaths::findExecutable(u"gsettings"_s), QStandardPaths::findExecutable(u"dconf"_s)};
    KGlobalAccelShortcuts desktopShortcuts {QDBusConnection::sessionBus()};
    // sway publishes no work area and hides Wayland windows from X11: its socket tells both.
    std::unique_ptr<SwayIpcClient> sway;
    SwayOutputFocus swayOutputFocus;
    void followSway(const QString &socket)
    {
        sway = std::make_unique<SwayIpcClient>(socket, mainQueue);
        swayOutputFocus.sway = sway.get();
        sway->onChange = [this] {
            QList<QRect> areas;
            for (const Rect &area : sway->usableAreas())
                areas.append(QRectF(area.x, area.y, area.width, area.height).toRect());
            screens.setCompositorWorkAreas(areas);
            std::vector<Rect> covered;
            for (const Rect &area : sway->fullScreenAreas())
                covered.push_back(ShellCoordinates::windowListRect(
                    ShellCoordinates::fromRootPixels(QRectF(area.x, area.y, area.width, area.height))));
            windowList.setCompositorFullScreenAreas(std::move(covered));
        };
    }
};

LinuxPlatform::LinuxPlatform(QObject *parent)
    : QObject(parent)
    , m_adapters(std::make_unique<Adapters>(this))
{
    Adapters &a = *m_adapters;
    m_platform.reset(new AppPlatform {
        a.mainQueue,
        a.clock,
        a.defaults,
        a.systemLog,
        a.statusItem,
        a.alerts,
        a.shortcuts,
        a.notifications,
        a.screens,
        a.loginItem,
        a.updater,
        a.permissions,
        a.pasteboard,
        // Through the pasteboard, whose change count the clipboard history knows.
        [&a](const QString &text) {
            return a.pasteboard.write({{PasteboardTypes::plainText, text.toUtf8()}});
        },
        [this] { m_adapters->workspace.activateSelf(); },
        [&a](const QUrl &url) { a.openLink(url); },
        // exit(), not quit(): quit() asks every window to close first, and an open alert refuses.
        [] { QCoreApplication::exit(0); },
        QSysInfo::prettyProductName(),
        machine(),
        QCoreApplication::applicationFilePath(),
    });
    m_platform->programOnPath = programOnPath(m_platform->executablePath);
    m_platform->dialogNotice = &a.dialogNotice;
    m_platform->clipboardManager = &a.clipboardManager;
    m_platform->panelWindows = &a.panelWindows;
    m_platform->eventMonitors = &a.eventMonitors;
    m_platform->windowList = &a.windowList;
    m_platform->workspace = &a.workspace;
    m_platform->desktopOverview = &a.desktopOverview;
    m_platform->desktopSession = &a.desktopSession;
    if (const QString socket = qEnvironmentVariable("SWAYSOCK"); !socket.isEmpty()) {
        a.followSway(socket);
        m_platform->outputFocus = &a.swayOutputFocus;
    }
    // X11 sees the pointer everywhere in an X11 session; in a Wayland one the compositor tells:
    // KWin where it is, GNOME's mutter when input went where X11 does not see.
    const DesktopSessionFacts session = a.desktopSession.facts();
    if (session.isWayland()) {
        m_platform->compositor = &a.kwinScripting;
        m_platform->pointerWatch = &a.kwinScripting;
        if (session.isDesktop(u"GNOME"_s))
            m_platform->pointerWatch = &a.mutterPointer;
    }
    // An X11 grab sees no keys over Wayland windows; GNOME's own shortcuts see them all.
    if (session.isWayland() && session.isDesktop(u"GNOME"_s))
        m_platform->desktopKeybindings = &a.desktopKeybindings;
    m_platform->desktopShortcuts = &a.desktopShortcuts;
    m_platform->scripting = &a.scripting;
    m_platform->playerLauncher = &a.playerLauncher;
    m_platform->nowPlayingAdapter = [&a] {
        return std::make_unique<ProcessAdapterRunner>(
            a.clock, ProcessAdapterRunner::installedCandidates(), QDir::homePath());
    };
    m_platform->reduceMotion = [this] { return m_adapters->accessibility.reduceMotion(); };
    m_platform->noteFiles = &a.noteFiles;
    m_platform->notesWork = &a.notesWork;
    m_platform->fileManager = &a.fileManager;
    m_platform->filePanels = &a.filePanels;
    m_platform->userFiles = &a.userFiles;
    m_platform->paths = &a.paths;
    m_platform->lyricsHttp = &a.lyricsHttp;
    m_platform->lyricsFolder = &a.lyricsFolder;
    m_platform->lyricsWork = &a.answerWork;
    m_platform->feedbackHttp = &a.feedbackHttp;
    m_platform->buildIdentifier = QStringLiteral(ORVI_BUILD_ID);
    m_platform->windowAccess = &a.windowAccess;
    m_platform->splitWorker = &a.splitWorker;
    m_platform->artworkResolver = &a.artworkResolver;
    m_platform->imageDecoding = &a.imageDecoding;
    // The window the X server finds on top at the point, through the input shapes: another
    // application's window over one of Orvi's is not Orvi's.
    m_platform->ownWindowContains = [](Point point) {
        return QGuiApplication::topLevelAt(ShellCoordinates::qtPoint(point).toPoint()) != nullptr;
    };
    m_platform->loginItemsFolder = QUrl::fromLocalFile(XdgAutostartLoginItem::defaultFolder());
    m_platform->features = PlatformFeatures::linuxDesktop(a.desktopSession.facts());
    m_platform->desktopServices = &a.desktopServices;

    const QString storeFolder = ClipboardStore::defaultDirectory(a.paths);
    // Qt reads the folders as the desktop names them ($XDG_CONFIG_HOME/user-dirs.dirs: "Imagens",
    // "Área de Trabalho"…), but answers ~/Pictures and ~/Desktop where it names none: the watcher
    // takes the first that exists.
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    a.clipboard = std::make_unique<ClipboardServices>(ClipboardServices {a.mainQueue, a.clock, a.defaults,
        a.pasteboard, a.keySynth, a.clipboardIO, &a.workspace,
        [&a, storeFolder](std::function<void(ClipboardStorageOpening)> done) {
            return ClipboardKeyStore::fetch(a.secrets.keychain(), a.secrets.random(),
                [&a, storeFolder, done](const std::expected<QByteArray, ClipboardKeyError> &key) {
                    if (!key)
                        return done(std::unexpected(key.error()));
                    std::shared_ptr<const BlobCipher> cipher = a.secrets.cipher(*key);
                    if (!cipher)
                        return done(
                            std::unexpected(ClipboardKeyError::keychain(KeychainStatus::notAvailable)));
                    done(std::make_shared<ClipboardStore>(storeFolder, std::move(cipher)));
                });
        },
        [storeFolder] { return ClipboardStore::wipeFolder(storeFolder); },
        [&a](std::function<void(bool)> done) {
            return a.secrets.keychain().removeLater(
                ClipboardKeyStore::service(), ClipboardKeyStore::account(), [done](qint32 status) {
                    done(status == KeychainStatus::success || status == KeychainStatus::itemNotFound);
                });
        },
        [&a, storeFolder] { a.fileManager.revealFile(storeFolder); },
        CaptureServices {a.fileEvents, a.alerts, a.filePanels, QDir::homePath(),
            GnomeScreenshotFolder::find(pictures, QProcessEnvironment::systemEnvironment()),
            {pictures, desktop}},
        &a.videoFrames, &a.permissions, &a.clipboardImages, session.isWayland()});
    m_platform->clipboard = a.clipboard.get();
}

LinuxPlatform::~LinuxPlatform() = default;

} // namespace orvi
