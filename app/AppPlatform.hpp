#pragma once

// The system services the application runs on: the Linux adapters in the program, the sims in
// tests. Every reference must outlive the delegate that uses it.

#include "core/Geometry/Geometry.hpp"
#include "core/System/PlatformFeatures.hpp"

#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

namespace orvi {

class AdapterRunner;
class Alerts;
struct ClipboardServices;
class Clock;
class ClipboardManager;
class CompositorScripting;
class PointerWatch;
class OutputFocus;
class DesktopOverview;
class DialogNotice;
class DesktopKeybindings;
class DesktopShortcuts;
class DesktopSession;
class DesktopServices;
class EventMonitors;
class FileManager;
class FilePanels;
class GlobalShortcuts;
class LoginItem;
class MainQueue;
class NoteFiles;
class Notifications;
class Pasteboard;
class PanelWindows;
class Paths;
class ArtworkResolver;
class WorkQueue;
class Permissions;
class Screens;
class StatusItem;
class SystemLog;
class Updater;
class UserFiles;
class UserDefaults;
class WindowAccess;
class WindowList;
class WorkerQueue;
class Workspace;
class PlayerLauncher;
class Scripting;
class HttpLoader;
class RecordFolder;

struct AppPlatform {
    MainQueue &mainQueue;
    Clock &clock;
    UserDefaults &defaults;
    SystemLog &systemLog;
    StatusItem &statusItem;
    Alerts &alerts;
    GlobalShortcuts &shortcuts;
    Notifications &notifications;
    Screens &screens;
    LoginItem &loginItem;
    Updater &updater;
    Permissions &permissions;
    Pasteboard &pasteboard;
    // Puts a text on the clipboard; returns the clipboard's change count after the write.
    std::function<qint64(const QString &text)> copyText;
    // Brings Orvi's windows to the front.
    std::function<void()> activateApp;
    std::function<void(const QUrl &url)> openUrl;
    // Ends the event loop; the quit sequence has run by then.
    std::function<void()> exitEventLoop;
    // The operating system's version text and the machine's architecture.
    QString osVersion;
    QString architecture;
    QString executablePath;
    // What the PATH finds by the program's file name, its links resolved; empty where it finds
    // nothing. A desktop's shortcut names the program by that name where it is the program itself.
    QString programOnPath = {};
    // The desktop's clipboard manager, which keeps note text put on the clipboard at quit; without
    // it none is known.
    ClipboardManager *clipboardManager = nullptr;
    // What alerts that could not show had to say, told in the panel and the settings window; without
    // it they tell nothing there.
    DialogNotice *dialogNotice = nullptr;
    // The shell's windows, pointer, window list and applications; without all four the shell
    // does not start (tests of the launch that do not need it leave them out).
    PanelWindows *panelWindows = nullptr;
    EventMonitors *eventMonitors = nullptr;
    WindowList *windowList = nullptr;
    Workspace *workspace = nullptr;
    // The desktop's word on its overview of all windows; without it the pills never hide for it.
    DesktopOverview *desktopOverview = nullptr;
    // What the compositor does for Wayland windows, which X11 neither reads nor moves; without it
    // split screen sees X11 windows only.
    CompositorScripting *compositor = nullptr;
    // Where the pointer is over Wayland windows, which X11 does not see; without it a panel opened
    // by hover closes only on what X11 sees.
    PointerWatch *pointerWatch = nullptr;
    // The output the compositor has focused, where X11's pointer may be stale; without it the
    // shortcut opens the panel where X11 saw the pointer last.
    OutputFocus *outputFocus = nullptr;
    // The session's type and desktop; without it, an X11 session of an unnamed desktop.
    DesktopSession *desktopSession = nullptr;
    // The players' scripting; without it the music model only publishes what it is given.
    Scripting *scripting = nullptr;
    // Brings a player forward for a click on the cover; without it (or the workspace) the cover
    // opens nothing.
    PlayerLauncher *playerLauncher = nullptr;
    // Makes the runner of the now-playing adapter; without it (or the scripting) there is no
    // system Now Playing source.
    std::function<std::unique_ptr<AdapterRunner>()> nowPlayingAdapter = {};
    std::function<bool()> reduceMotion = {};
    // The notes folders, the file manager, the folder chooser and Orvi's data folders; without all
    // four the notes tab is not registered.
    NoteFiles *noteFiles = nullptr;
    FileManager *fileManager = nullptr;
    FilePanels *filePanels = nullptr;
    Paths *paths = nullptr;
    // Where the notes folder is listed and searched; without it that runs on the main thread.
    WorkQueue *notesWork = nullptr;
    // Split screen reaches other applications' windows through these, on that worker; without
    // them it does not start.
    WindowAccess *windowAccess = nullptr;
    WorkerQueue *splitWorker = nullptr;
    // Whether one of Orvi's visible windows holds the point (shell coordinates).
    std::function<bool(Point)> ownWindowContains = {};
    // The folder of the programs the desktop starts at login, opened for the user from the settings.
    QUrl loginItemsFolder = {};
    // The clipboard history's services; without them the clipboard tab is not registered.
    ClipboardServices *clipboard = nullptr;
    // The web chain of Spotify covers and the thread cover bytes are decoded on; without them
    // covers come only from the players' own bytes.
    ArtworkResolver *artworkResolver = nullptr;
    WorkQueue *imageDecoding = nullptr;
    // Files the user picks (settings backups); without it the backup card is left out.
    UserFiles *userFiles = nullptr;
    // The lyrics lookup's network and cache folder; without the loader lyrics stay off.
    HttpLoader *lyricsHttp = nullptr;
    RecordFolder *lyricsFolder = nullptr;
    // Where the lyrics answers are decoded and matched and their cache read and written; without it,
    // on the main thread.
    WorkerQueue *lyricsWork = nullptr;
    // The feedback form's network; without it the settings window has no feedback tab.
    HttpLoader *feedbackHttp = nullptr;
    // What the program was built from: the commit, else the version; "?" where none is known.
    QString buildIdentifier = {};
    // What the system offers of the services Linux lacks; the program sets what its desktop has.
    PlatformFeatures features = {};
    // The desktop's services the permissions guide probes; without them there is no guide.
    DesktopServices *desktopServices = nullptr;
    // Orvi's binding in the desktop's own shortcut service, set where an X11 grab misses keys (a
    // Wayland session) and Orvi can write one (GNOME); without it the settings offer no such action.
    DesktopKeybindings *desktopKeybindings = nullptr;
    // The desktop's global-shortcut service, which holds the shortcuts where it runs; without it they
    // are always claimed through `shortcuts`.
    DesktopShortcuts *desktopShortcuts = nullptr;
};

} // namespace orvi
