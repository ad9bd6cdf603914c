// Walks every text of the app's sources (C++ and QML string literals, never comments or included
// paths) and fails on a term of the original platform, unless the table below says why that text
// never reaches a Linux user. Then runs Orvi as a Linux desktop has it, over the in-memory
// adapters, and reads every text of the settings window's pages, the debug page, the permissions
// guide and the diagnostics report: none of them holds such a term, with no exception.

#include "app/AppDelegate.hpp"
#include "app/Clipboard/ClipboardModel.hpp"
#include "app/Settings/SettingsWindowController.hpp"
#include "app/Support/OrviAccessibility.hpp"
#include "core/Diagnostics/DiagnosticsLog.hpp"
#include "core/Settings/MemoryUserDefaults.hpp"
#include "platform/sim/SimAccessibilitySettings.hpp"
#include "platform/sim/SimAlerts.hpp"
#include "platform/sim/SimClock.hpp"
#include "platform/sim/SimDesktopServices.hpp"
#include "platform/sim/SimEventMonitors.hpp"
#include "platform/sim/SimFileEvents.hpp"
#include "platform/sim/SimFileManager.hpp"
#include "platform/sim/SimFilePanels.hpp"
#include "platform/sim/SimGlobalShortcuts.hpp"
#include "platform/sim/SimHttpLoader.hpp"
#include "platform/sim/SimKeySynth.hpp"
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
#include "platform/sim/SimUserFiles.hpp"
#include "platform/sim/SimWindowAccess.hpp"
#include "platform/sim/SimWindowList.hpp"
#include "platform/sim/SimWorkQueue.hpp"
#include "platform/sim/SimWorkerQueue.hpp"
#include "platform/sim/SimWorkspace.hpp"
#include "support/ClipboardOpening.hpp"
#include "support/LinuxTexts.hpp"
#include "support/ScriptedAdapterRunner.hpp"

#include <QDirIterator>
#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {

// One string or character literal as the scanner found it: `line` is the 1-based line where its
// opening quote sits, and `text` holds the characters between the quotes, with backslash escapes
// kept exactly as written rather than decoded.
struct Literal {
    int line = 0;
    QString text;
};

// Letters, digits and underscore. It is used only to tell a raw string's R (or its prefix) that
// starts a token from one that ends an identifier.
bool isIdentifierChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// R"delim( at `i`, alone or after one of the prefixes u8, u, U, L.
bool startsRawString(const QString &src, qsizetype i)
{
    // mid() is used rather than indexing so that an R at the very end of the source yields an
    // empty string instead of reading past the end.
    if (src[i] != u'R' || src.mid(i + 1, 1) != u"\""_s)
        return false;
    qsizetype start = i;
    // If a prefix sits directly before the R, the token starts at the prefix, so the identifier
    // check below looks one character further back.
    for (const QString &prefix : {u"u8"_s, u"u"_s, u"U"_s, u"L"_s})
        if (i >= prefix.size() && src.mid(i - prefix.size(), prefix.size()) == prefix) {
            start = i - prefix.size();
            break;
        }
    // For example, in `menuR"(`, the prefix u matches, start lands on that u, and the character
    // before it is n, so this is not a raw string. In ` LR"(`, the character before the L is a
    // space, so it is one.
    return start == 0 || !isIdentifierChar(src[start - 1]);
}

// The string and character literals of a C++ or QML source, comments skipped.
QList<Literal> literalsOf(const QString &src)
{
    QList<Literal> out;
    const qsizetype n = src.size();
    int line = 1;
    qsizetype i = 0;
    // Adds the newlines inside a span the loop jumps over, so that literals after a multi-line
    // comment or string still report the right line.
    const auto countLines = [&](qsizetype from, qsizetype to) {
        line += int(QStringView(src).sliced(from, to - from).count(u'\n'));
    };
    // Each branch advances i past what it recognised. Newlines are counted one by one here, and
    // inside skipped spans through countLines.
    while (i < n) {
        const QChar c = src[i];
        if (c == u'\n') {
            ++line;
            ++i;
        } else if (src.mid(i, 2) == u"//"_s) {
            const qsizetype end = src.indexOf(u'\n', i);
            i = end < 0 ? n : end;
        } else if (src.mid(i, 8) == u"#include"_s || src.mid(i, 14) == u"Q_MOC_INCLUDE("_s) {
            const qsizetype end = src.indexOf(u'\n', i);
            i = end < 0 ? n : end; // a path, never a text
        } else if (src.mid(i, 2) == u"/*"_s) {
            // An unterminated block comment swallows the rest of the source.
            qsizetype end = src.indexOf(u"*/"_s, i + 2);
            end = end < 0 ? n : end + 2;
            countLines(i, end);
            i = end;
        } else if (startsRawString(src, i)) {
            // The delimiter is whatever lies between the quote and the first '('. For R"x(a)x",
            // the delimiter is "x", close is `)x"` and the text is "a". If the closer is missing,
            // end becomes n, the text runs to the end, and i moves past n, which ends the loop.
            const qsizetype open = src.indexOf(u'(', i + 2);
            const QString close = u')' + src.mid(i + 2, open - i - 2) + u'"';
            qsizetype end = src.indexOf(close, open);
            end = end < 0 ? n : end;
            out.append({line, src.mid(open + 1, end - open - 1)});
            countLines(i, end);
            i = end + close.size();
        } else if (c == u'\'' && i > 0 && src[i - 1].isDigit()) {
            ++i; // a digit separator: 1'000
        } else if (c == u'"' || c == u'\'' || c == u'`') {
            QString text;
            qsizetype j = i + 1;
            while (j < n && src[j] != c) {
                if (src[j] == u'\\' && j + 1 < n)
                    text += src[j++];
                text += src[j++];
            }
            // The line is recorded before countLines runs, so a multi-line literal reports the
            // line it opens on.
            out.append({line, text});
            countLines(i, std::min(j, n));
            i = j + 1;
        } else {
            ++i;
        }
    }
    return out;
}

// The app's sources, as paths relative to the repository.
QStringList sourceFiles(const QString &root)
{
    // Only these four top-level folders are searched, recursively, for .cpp, .hpp and .qml files.
    QStringList out;
    for (const QString &folder : {u"core"_s, u"app"_s, u"platform"_s, u"tools"_s}) {
        QDirIterator it(root + u'/' + folder, {u"*.cpp"_s, u"*.hpp"_s, u"*.qml"_s}, QDir::Files,
            QDirIterator::Subdirectories);
        while (it.hasNext())
            out.append(it.next().mid(root.size() + 1));
    }
    // Sorting keeps the order of failure messages stable from run to run.
    out.sort();
    return out;
}

// A text the walk lets through, and why it never reaches a Linux user. Without a literal, every
// text of the file (or, for a path ending in "*", of every file whose path starts so).
struct Exception {
    QString path;
    QString literal;
    QString reason;

    bool covers(const QString &file, const QString &text) const
    {
        const bool inPath = path.endsWith(u'*') ? file.startsWith(path.chopped(1)) : file == path;
        return inPath && (literal.isEmpty() || literal == text);
    }
};

// The shared reasons below are read only by people: covers() never looks at `reason`, and failure
// messages print only the path and the literal.
const QString kMissionControl
    = u"the other system's overview read from Dock windows in the window list: the monitor reads it only "
      u"from a window list with an overview mode, which the Linux one never has"_s;
const QString kAccessibility
    = u"verdicts of the original system's Accessibility grant and Dock probe: nothing in "
      u"this build produces them, and X11 needs no grant"_s;
const QString kSlack
    = u"the Slack badge is read from the original system's Dock: this build never creates the Slack "
      u"module, and on Linux its Dock port finds no Dock"_s;
const QString kBrowserTabs
    = u"the reader of a browser's tabs through the browser's scripting: on Linux the composition root says "
      u"the system has none, so the reader is never made and none of its cards, notices or report "
      u"lines show"_s;
const QString kBrowserIds
    = u"the identifiers and names of the other system's browser, matched against what a player reports; "
      u"no Linux player reports them"_s;
const QString kStoredKey = u"a value stored in the settings, never shown"_s;

const QList<Exception> &exceptions()
{
    // Built once on first call. The second test requires every row, by index, to excuse at least
    // one literal, so a row whose text has been removed from the sources fails the run until the
    // row is deleted.
    static const QList<Exception> table {
        {u"core/Shell/OrviMissionControl.hpp"_s, {}, kMissionControl},
        {u"core/Shell/MissionControlDetector.cpp"_s, {}, kMissionControl},
        {u"core/Shell/MissionControlDiagnostics.cpp"_s, {}, kMissionControl},
        {u"app/Shell/MissionControlMonitor.cpp"_s, {}, kMissionControl},
        {u"core/System/AccessibilityDiagnosis.cpp"_s, {}, kAccessibility},
        {u"core/Slack/*"_s, {}, kSlack},
        {u"app/Slack/*"_s, {}, kSlack},
        {u"platform/sim/SimDockAccessibility.hpp"_s, {}, kSlack},
        {u"core/MediaSources/Safari*"_s, {}, kBrowserTabs},
        {u"app/MediaSources/SafariMediaProvider.cpp"_s, {}, kBrowserTabs},
        {u"app/MediaSources/SafariMediaProvider.hpp"_s, {}, kBrowserTabs},
        {u"app/MediaSources/SafariTabScanner.cpp"_s, {}, kBrowserTabs},
        {u"app/MediaSources/SafariAutomationRequest.cpp"_s, {}, kBrowserTabs},
        {u"app/Settings/qml/SafariSettingsSection.qml"_s, {}, kBrowserTabs},
        {u"app/Music/qml/SafariHelpCard.qml"_s, {}, kBrowserTabs},
        {u"app/Music/qml/SafariIndicatorButton.qml"_s, {}, kBrowserTabs},
        {u"app/Music/qml/MusicTabView.qml"_s, u"Safari"_s,
            u"the label of the tab reader's indicator, shown only while the reader exists"_s},
        {u"app/Music/qml/MusicTabView.qml"_s, u"Usar leitura por abas do Safari (avançado)"_s,
            u"offered only while the tab reader exists"_s},
        {u"core/MediaSources/SystemNowPlayingHealth.cpp"_s, u"Usar leitura por abas do Safari (avançado)"_s,
            u"offered only while the tab reader exists"_s},
        {u"core/NowPlaying/CoverOpenRecord.cpp"_s, u"Safari (aba via script)"_s,
            u"what a click on the cover of a tab-reader source did; without the reader there is none"_s},
        {u"app/Music/MusicAppOpener.cpp"_s, u"clique na capa: trazendo a aba do Safari"_s, kBrowserTabs},
        {u"app/Music/MusicAppOpener.cpp"_s, u"abrir aba do Safari falhou ("_s, kBrowserTabs},
        {u"app/Music/MusicAppOpener.cpp"_s, u"); só ativando o Safari"_s, kBrowserTabs},
        {u"core/MediaSources/SystemNowPlayingAppNames.cpp"_s, {}, kBrowserIds},
        {u"core/NowPlaying/MediaSourceDeduper.hpp"_s, u"com.apple.Safari"_s, kBrowserIds},
        {u"core/NowPlaying/MusicOpenPlanner.hpp"_s, u"com.apple.Safari"_s, kBrowserIds},
        {u"app/Diagnostics/AppDiagnostics.cpp"_s, u"Automação Safari"_s,
            u"a report line only where the system has privacy grants and the tab reader"_s},
        {u"app/Diagnostics/AppDiagnostics.cpp"_s, u"com.apple.Safari"_s,
            u"the browser the grant line above asks about"_s},
        {u"app/Settings/DebugSettingsModel.cpp"_s, u" · AXIsProcessTrusted: "_s,
            u"the split card's grant state, shown only where the system has an Accessibility grant"_s},
        {u"core/Permissions/PermissionGuideCatalog.cpp"_s, {},
            u"the other system's guide to its privacy grants; the guide a Linux user reads lists the "
            u"desktop's services instead"_s},
        {u"core/Shell/ScreenMetrics.cpp"_s, u"notch"_s, kStoredKey},
        {u"core/Shell/ShellPreferences.cpp"_s, u"notch"_s, kStoredKey},
        {u"core/Settings/OrviSettingsCatalog.cpp"_s, u"notch"_s,
            u"a search word, so that typing it finds the closed style; never shown"_s},
        {u"core/Spikes/SpikeReport.cpp"_s, u"macOSVersion"_s,
            u"the coding key of the hand-run checks' machine record; a key, never shown"_s},
        {u"core/Feedback/OrviFeedback.cpp"_s, u"macOSVersion"_s,
            u"the feedback server's JSON key for the system version; a key, never shown"_s},
    };
    return table;
}

QString textOf(const QQuickItem *item)
{
    // An item without a text property gives an invalid variant, which turns into an empty string.
    return item->property("text").toString();
}

// The texts of every visible item under `root`, with the titles of controls that carry one.
void collectTexts(const QQuickItem *root, QStringList &out)
{
    // A hidden item hides its whole subtree, so texts on pages that are not shown are never
    // collected.
    if (!root->isVisible())
        return;
    // Only properties that the item's meta-object declares are read, and empty values are skipped,
    // so layout-only items add nothing.
    for (const char *name : {"text", "title", "placeholderText", "displayText"})
        if (root->metaObject()->indexOfProperty(name) >= 0)
            if (const QString t = root->property(name).toString(); !t.isEmpty())
                out.append(t);
    for (const QQuickItem *child : root->childItems())
        collectTexts(child, out);
}

// What the window shows now, kept for a person to look at.
void saveShot(QQuickWindow *window, const QString &name)
{
    // ORVI_TEST_ARTIFACTS is a build-time folder, created here if it is missing. Files are named
    // "linux-<name>.png".
    const QImage shot = window->grabWindow();
    QVERIFY(!shot.isNull());
    QDir().mkpath(QStringLiteral(ORVI_TEST_ARTIFACTS));
    QVERIFY(shot.save(QStringLiteral(ORVI_TEST_ARTIFACTS) + u"/linux-"_s + name + u".png"_s));
}

// Depth-first search for the first visible item with this objectName. Invisible subtrees are not
// entered, so a hidden match returns null; the debug-page check relies on this to assert that a
// section is absent.
const QQuickItem *findVisible(const QQuickItem *root, const QString &name)
{
    if (!root->isVisible())
        return nullptr;
    if (root->objectName() == name)
        return root;
    for (const QQuickItem *child : root->childItems())
        if (const QQuickItem *found = findVisible(child, name))
            return found;
    return nullptr;
}

// Orvi as a Linux desktop runs it: every adapter in memory, the system's features as the Linux
// program sets them.
struct LinuxOrvi {
    // The platform holds pointers to members of this same object, so a LinuxOrvi must outlive any
    // AppDelegate built on its platform. In the test below, sim is declared before orvi, so it is
    // destroyed after orvi.
    LinuxOrvi()
    {
        screens.setScreens(
            {{{u"eDP-1"_s, u"Acme"_s, u"Painel"_s, u"1"_s}, {0, 0, 1512, 982}, {0, 0, 1512, 958}, 0, 1}});
        platform.panelWindows = &windows;
        platform.eventMonitors = &events;
        platform.windowList = &windowList;
        platform.workspace = &workspace;
        platform.scripting = &scripting;
        // A factory, so each call hands out a fresh scripted runner.
        platform.nowPlayingAdapter = [] { return std::make_unique<test::ScriptedAdapterRunner>(); };
        platform.noteFiles = &noteFiles;
        platform.fileManager = &fileManager;
        platform.filePanels = &filePanels;
        platform.paths = &paths;
        platform.windowAccess = &windowAccess;
        platform.splitWorker = &splitWorker;
        platform.clipboard = &clipboard;
        platform.userFiles = &userFiles;
        platform.feedbackHttp = &feedbackHttp;
        // These feature flags decide which system-specific modules the app builds, and so which
        // texts can appear at all.
        platform.features = PlatformFeatures::linuxDesktop({});
        platform.desktopServices = &desktop;
    }

    // Members are constructed in declaration order. The queue needs the clock; events and
    // workspace need windows; clipboard needs queue, clock, defaults, pasteboard, keys, io and
    // workspace; platform, declared last, takes references to nearly all of them.
    SimClock clock;
    SimMainQueue queue {clock};
    MemoryUserDefaults defaults;
    SimSystemLog systemLog;
    SimStatusItem statusItem;
    SimAlerts alerts;
    SimGlobalShortcuts shortcuts;
    SimNotifications notifications;
    SimScreens screens;
    SimLoginItem loginItem;
    SimUpdater updater;
    SimPermissions permissions;
    SimPasteboard pasteboard;
    // Receives every text the app copies through the platform's copy callback. The report check
    // reads it.
    QStringList copied;
    SimPanelWindows windows;
    SimEventMonitors events {&windows};
    SimWindowList windowList;
    SimWorkspace workspace {&windows};
    SimScripting scripting {queue};
    SimNoteFiles noteFiles {clock};
    SimFileManager fileManager;
    SimFilePanels filePanels;
    SimPaths paths {u"/home/ana/.local/share/orvi"_s};
    SimWindowAccess windowAccess;
    SimWorkerQueue splitWorker;
    SimKeySynth keys;
    SimWorkQueue io;
    SimFileEvents fileEvents;
    // The lambda for opening clipboard storage returns an error, so the clipboard runs without its
    // stored history.
    ClipboardServices clipboard {queue, clock, defaults, pasteboard, keys, io, &workspace,
        test::openingAtOnce(
            []() -> ClipboardStorageOpening { return std::unexpected(ClipboardKeyError::keychain(-25291)); }),
        [] { return true; }, test::deletingAtOnce([] { return true; }), {},
        CaptureServices {fileEvents, alerts, filePanels, u"/home/ana"_s, std::nullopt, {}}};
    SimUserFiles userFiles;
    SimHttpLoader feedbackHttp;
    SimDesktopServices desktop;
    AppPlatform platform {queue, clock, defaults, systemLog, statusItem, alerts, shortcuts, notifications,
        screens, loginItem, updater, permissions, pasteboard,
        [this](const QString &text) {
            // Returns the running count of copies made so far.
            copied << text;
            return qint64(copied.size());
        },
        [] {}, [](const QUrl &) {}, [] {}, u"Debian GNU/Linux 12 (bookworm)"_s, u"x86_64"_s,
        QDir::homePath() + u"/.local/bin/orvi"_s};
};

} // namespace

// QTest runs the three slots in declaration order, and each one builds its own state.
class tst_LinuxTexts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void literalsSkipComments();
    void everyTextSaysWhatIsTrueOnLinux();
    void whatALinuxUserReads();

private:
    static void checkShown(const QString &where, const QStringList &texts);
};

void tst_LinuxTexts::literalsSkipComments()
{
    const QString src = u"// the macOS original\n"
                        u"#include \"app/MediaSources/SafariMediaProvider.hpp\"\n"
                        u"    Q_MOC_INCLUDE(\"app/Music/SafariHelp.hpp\")\n"
                        u"const QString a = u\"Abra no seu Mac\"_s; /* ⌘ in a comment */\n"
                        u"readonly property string b: 'Ctrl+C'\n"
                        u"auto c = R\"(um \"Dock\" cru)\";\n"
                        u"auto d = \"escape \\\" barra de menus\"; long e = 1'000'000;\n"_s;
    const QList<Literal> literals = literalsOf(src);
    QCOMPARE(literals.size(), 4);
    QCOMPARE(literals[0].line, 4);
    QCOMPARE(literals[0].text, u"Abra no seu Mac"_s);
    QCOMPARE(literals[1].text, u"Ctrl+C"_s);
    QCOMPARE(literals[2].line, 6);
    // The raw string keeps its inner quotes verbatim, with no backslashes.
    QCOMPARE(literals[2].text, u"um \"Dock\" cru"_s);
    QCOMPARE(literals[3].line, 7);
    QCOMPARE(orvi::test::foreignPlatformWords(literals[0].text), QStringList {u"Mac"_s});
    QCOMPARE(orvi::test::foreignPlatformWords(literals[3].text), QStringList {u"barra de menus"_s});
    // Matching is by whole word: "Mach" gives nothing even though it begins with a flagged word.
    QCOMPARE(orvi::test::foreignPlatformWords(u"Ajustes do Sistema ⌥⌃ macOS, Mac, MacBook e Mach"_s),
        (QStringList {u"Ajustes do Sistema"_s, u"⌥"_s, u"⌃"_s, u"macOS"_s, u"Mac"_s, u"MacBook"_s}));
    QVERIFY(orvi::test::foreignPlatformWords(u"Ctrl+Alt+Super+Espaço na bandeja do Linux"_s).isEmpty());
    // Each term is reported as matched. For "520 pt", that is "0 pt", the last digit and the unit.
    QCOMPARE(orvi::test::otherSystemTerms(u"Dividir tela pelo notch; Notch; bundle id x; 520 pt; Safari, "
                                          u"AppleScript, Apple Events e tccutil, fora de um .app"_s),
        (QStringList {u"notch"_s, u"Notch"_s, u"bundle id"_s, u"0 pt"_s, u"Safari"_s, u"AppleScript"_s,
            u"Apple Events"_s, u"tccutil"_s, u" .app"_s}));
    // Terms embedded in identifiers, a size in px, a locale code and a URL must all pass.
    QVERIFY(orvi::test::otherSystemTerms(
        u"emptySafariRow, pílula colada ao topo, 520 px, pt_BR, notchRect, https://orvi.app/api"_s)
                .isEmpty());
}

void tst_LinuxTexts::everyTextSaysWhatIsTrueOnLinux()
{
    // The repository root is taken as two levels above the test data folder. The >100 check
    // catches a root that resolved somewhere with few or no sources, and its message shows the
    // root used.
    const QString root = QDir(QStringLiteral(ORVI_TEST_DATA "/../..")).canonicalPath();
    const QStringList files = sourceFiles(root);
    QVERIFY2(files.size() > 100, qPrintable(root));
    QStringList offending;
    // Indices of the table rows that excused at least one literal.
    QSet<int> used;
    const QList<Exception> &table = exceptions();
    for (const QString &path : files) {
        QFile file(root + u'/' + path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        for (const Literal &literal : literalsOf(QString::fromUtf8(file.readAll()))) {
            // Only literals that contain a flagged term are checked against the table.
            if (orvi::test::otherSystemTerms(literal.text).isEmpty())
                continue;
            bool allowed = false;
            // The loop does not stop at the first covering row, so overlapping rows are all marked
            // used.
            for (int i = 0; i < table.size(); ++i)
                if (table[i].covers(path, literal.text)) {
                    allowed = true;
                    used.insert(i);
                }
            if (!allowed)
                offending.append(u"%1:%2: \"%3\""_s.arg(path).arg(literal.line).arg(literal.text));
        }
    }
    // A failure returns here, so the stale-row check below runs only when no text offends.
    QVERIFY2(offending.isEmpty(), qPrintable(offending.join(u'\n')));
    // An exception whose text is gone is dropped from the table, so that the table stays true.
    for (int i = 0; i < table.size(); ++i)
        QVERIFY2(used.contains(i), qPrintable(table[i].path + u": "_s + table[i].literal));
}

void tst_LinuxTexts::checkShown(const QString &where, const QStringList &texts)
{
    // An empty list fails, so a page that renders nothing cannot pass by having no texts.
    QVERIFY2(!texts.isEmpty(), qPrintable(where));
    QStringList offending;
    for (const QString &text : texts)
        if (const QStringList terms = orvi::test::otherSystemTerms(text); !terms.isEmpty())
            offending.append(where + u": "_s + terms.join(u", "_s) + u" in \""_s + text + u'"');
    QVERIFY2(offending.isEmpty(), qPrintable(offending.join(u'\n')));
}

void tst_LinuxTexts::whatALinuxUserReads()
{
    // A local settings object the shared accessibility follows. It is detached at the end, before
    // it is destroyed.
    SimAccessibilitySettings accessibility;
    accessibility.setReduceMotion(true);
    OrviAccessibility::shared()->follow(&accessibility);
    // Clears entries earlier code left in the shared log, so they cannot reach the diagnostics
    // report.
    OrviLog::shared().clear();
    QCoreApplication::setApplicationVersion(u"0.1.0"_s);
    LinuxOrvi sim;
    AppDelegate orvi(sim.platform);
    orvi.applicationDidFinishLaunching();
    // Advances the simulated clock by one step so that queued launch work runs before anything is
    // read.
    sim.queue.advance(1);
    // The welcome alert (where no tray shows the icon), then the settings window with each of its
    // pages.
    sim.desktop.answer();
    QCOMPARE(sim.alerts.shown().size(), 1);
    checkShown(
        u"boas-vindas"_s, {sim.alerts.shown().first().message, sim.alerts.shown().first().informativeText});
    orvi.openSettings();
    SettingsWindowController *settings = orvi.settingsWindow();
    QVERIFY(settings);
    QQuickWindow *window = settings->window();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    SettingsNavigation &navigation = orvi.settingsNavigation();
    for (const auto tab :
        {SettingsNavigation::General, SettingsNavigation::Modules, SettingsNavigation::Music,
            SettingsNavigation::Clipboard, SettingsNavigation::Shortcuts, SettingsNavigation::Feedback}) {
        // processEvents lets QML rebuild the page before its texts are collected from the whole
        // window.
        navigation.setTab(tab);
        QCoreApplication::processEvents();
        QStringList texts;
        collectTexts(window->contentItem(), texts);
        checkShown(u"Ajustes, aba "_s + QString::number(int(tab)), texts);
        if (tab == SettingsNavigation::Music)
            saveShot(window, u"music-page"_s);
    }
    // The guide, once the desktop has answered.
    navigation.setTab(SettingsNavigation::General);
    // The guide page is waited for first. The desktop then answers, and the perl entry appearing
    // shows that the answer has been rendered before the guide's texts are read.
    navigation.setShowPermissionGuide(true);
    QTRY_VERIFY(findVisible(window->contentItem(), u"permissionGuidePage"_s));
    sim.desktop.answer();
    QTRY_VERIFY(findVisible(window->contentItem(), u"guideEntry_perl"_s));
    QStringList guide;
    collectTexts(findVisible(window->contentItem(), u"permissionGuidePage"_s), guide);
    checkShown(u"guia"_s, guide);
    saveShot(window, u"guide"_s);
    // The simulated desktop reports perl as missing, and the guide must show this exact line.
    QVERIFY(guide.contains(u"Ausente: o perl não está em /usr/bin/perl."_s));
    navigation.setShowPermissionGuide(false);
    // The debug page: neither the tab reader's section nor the Accessibility grant show here.
    navigation.setShowDebug(true);
    // After the page appears, the desktop's answer fills it in. The tab reader's section must be
    // absent, the system now-playing section present, and the split state must read "Ligado: sim".
    QTRY_VERIFY(findVisible(window->contentItem(), u"debugPage"_s));
    sim.desktop.answer();
    const QQuickItem *debug = findVisible(window->contentItem(), u"debugPage"_s);
    QVERIFY(!findVisible(debug, u"safariSection"_s));
    QVERIFY(findVisible(debug, u"systemNowPlayingSection"_s));
    QCOMPARE(textOf(findVisible(debug, u"splitState"_s)), u"Ligado: sim"_s);
    QStringList debugTexts;
    collectTexts(debug, debugTexts);
    checkShown(u"página de depuração"_s, debugTexts);
    saveShot(window, u"debug-page"_s);
    // The report, as "Copiar diagnóstico" copies it.
    QVERIFY(sim.statusItem.choose(u"Copiar diagnóstico"_s));
    QCOMPARE(sim.copied.size(), 1);
    const QString report = sim.copied.first();
    checkShown(u"diagnóstico"_s, report.split(u'\n'));
    // The path line names the executable path given to the platform, followed by how it was
    // classified.
    QVERIFY(report.contains(u"\n  - Caminho do app: "_s + QDir::homePath()
        + u"/.local/bin/orvi (prefixo do usuário (~/.local)); id do app "_s));
    QVERIFY(report.contains(u"\nAparência:\n  - Abas: fallback material"_s));
    QVERIFY(report.contains(u"\n  - Sem equivalente neste sistema: "_s));
    // Detaches the shared accessibility, which is process-wide, from the local settings object
    // about to go out of scope.
    OrviAccessibility::shared()->follow(nullptr);
}

QTEST_MAIN(tst_LinuxTexts)
#include "tst_LinuxTexts.moc"
