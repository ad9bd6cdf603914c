// The X11 adapters of the shell's ports against a real X server with an EWMH window manager
// (Xvfb + openbox started by the test), other clients (this test run again as a tiny window of its
// own, `--client`) and input from xdotool.

#include "RunOnDesktop.hpp"
#include "platform/linux/EwmhWindowList.hpp"
#include "platform/linux/X11LostWindows.hpp"
#include "platform/linux/X11PanelWindows.hpp"
#include "platform/linux/X11Workspace.hpp"
#include "platform/linux/XInputEventMonitors.hpp"
#include "platform/linux/XcbConnection.hpp"
#include "platform/sim/SimSystemLog.hpp"

#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QQuickWindow>
#include <QRasterWindow>
#include <QRegion>
#include <QRegularExpression>
#include <QTest>

#include <xcb/shape.h>

#include <cstdlib>
#include <memory>
#include <thread>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {
// The virtual screen is 1280 x 800, so a shell y is 800 minus the X y.
constexpr double screenHeight = 800;
// The application class the helper clients' windows carry (WM_CLASS).
const QString clientName = u"Ajudante"_s;
constexpr PointerEventKinds allPointerKinds
    = PointerEventKind::leftMouseDown | PointerEventKind::rightMouseDown | PointerEventKind::mouseMoved;

template <typename T> std::unique_ptr<T, decltype(&std::free)> owned(T *reply)
{
    return {reply, &std::free};
}
} // namespace

class tst_X11ShellPorts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void panelFloatsAboveWithoutTakingTheKeyboard();
    void panelTakesTheKeyboardOnlyWhenAskedAndGivesItBack();
    void panelOffersKeysToTheShellFirst();
    void panelFrameSetOffTheMainThreadIsLoggedAndRunsOnIt();
    void inputRegion_data();
    void inputRegion();
    void onlyAMoveEntersTheWindow();
    void windowListShowsOtherClientsFrontToBack();
    void windowListLeavesOutWindowsNotOnScreen();
    void windowListAnnouncesChanges();
    void workspaceFollowsTheFrontApplication();
    void workspaceAnnouncesDesktopSwitches();
    void deferredConnectionOpensAtFirstUseOrNextTurn();
    void pointerMonitorsHearMovesAndButtons();
    void pointerMonitorsListenOnlyWhileWanted();
    // Last: the window manager may still be tidying up after the destroyed window.
    void windowDestroyedByAnotherClientIsMadeAgain();

private:
    QProcess *startClient(const QString &text, const QString &geometry);
    xcb_window_t clientOf(qint64 pid);
    QPoint rootPosition(xcb_window_t window);
    bool isViewable(xcb_window_t window);
    QRegion inputShape(xcb_window_t window, QPoint offset = {});
    xcb_window_t activeWindow()
    {
        return m_x.value(m_x.root(), m_x.atom("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW).value_or(0);
    }
    static void xdotool(const QStringList &arguments);
    static void syncQt();

    XcbConnection m_x;
    QList<QProcess *> m_clients;
};

QProcess *tst_X11ShellPorts::startClient(const QString &text, const QString &geometry)
{
    auto *process = new QProcess(this);
    process->start(QCoreApplication::applicationFilePath(), {u"--client"_s, geometry, text});
    m_clients.append(process);
    if (!process->waitForStarted())
        return nullptr;
    // Mapped and managed once the window manager lists it.
    return QTest::qWaitFor([&] { return clientOf(process->processId()) != 0; }, 20'000) ? process : nullptr;
}

void tst_X11ShellPorts::cleanup()
{
    for (QProcess *process : std::as_const(m_clients)) {
        process->kill();
        process->waitForFinished();
        delete process;
    }
    m_clients.clear();
    xdotool({u"set_desktop"_s, u"0"_s});
}

xcb_window_t tst_X11ShellPorts::clientOf(qint64 pid)
{
    const QList<uint32_t> clients = m_x.values(m_x.root(), m_x.atom("_NET_CLIENT_LIST"), XCB_ATOM_WINDOW);
    for (const uint32_t client : clients) {
        if (m_x.value(client, m_x.atom("_NET_WM_PID"), XCB_ATOM_CARDINAL) == static_cast<uint32_t>(pid))
            return client;
    }
    return 0;
}

QPoint tst_X11ShellPorts::rootPosition(xcb_window_t window)
{
    auto reply = owned(xcb_translate_coordinates_reply(
        m_x.get(), xcb_translate_coordinates(m_x.get(), window, m_x.root(), 0, 0), nullptr));
    return reply ? QPoint(reply->dst_x, reply->dst_y) : QPoint(-1, -1);
}

bool tst_X11ShellPorts::isViewable(xcb_window_t window)
{
    auto reply = owned(
        xcb_get_window_attributes_reply(m_x.get(), xcb_get_window_attributes(m_x.get(), window), nullptr));
    return reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
}

QRegion tst_X11ShellPorts::inputShape(xcb_window_t window, QPoint offset)
{
    auto reply = owned(xcb_shape_get_rectangles_reply(
        m_x.get(), xcb_shape_get_rectangles(m_x.get(), window, XCB_SHAPE_SK_INPUT), nullptr));
    QRegion region;
    if (!reply)
        return region;
    const xcb_rectangle_t *rectangles = xcb_shape_get_rectangles_rectangles(reply.get());
    for (int i = 0; i < xcb_shape_get_rectangles_rectangles_length(reply.get()); ++i)
        region += QRect(rectangles[i].x, rectangles[i].y, rectangles[i].width, rectangles[i].height);
    return region.translated(offset);
}

void tst_X11ShellPorts::xdotool(const QStringList &arguments)
{
    QCOMPARE(QProcess::execute(u"xdotool"_s, arguments), 0);
}

// Lets Qt read and handle everything the server sent it so far.
void tst_X11ShellPorts::syncQt()
{
    xcb_connection_t *c = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

void tst_X11ShellPorts::panelFloatsAboveWithoutTakingTheKeyboard()
{
    QProcess *other = startClient(u"em frente"_s, u"300x200+100+300"_s);
    QVERIFY(other);
    const xcb_window_t otherWindow = clientOf(other->processId());
    QTRY_COMPARE(activeWindow(), otherWindow);

    X11PanelWindows windows;
    std::unique_ptr<PanelWindow> panel = windows.create();
    auto *window = dynamic_cast<QWindow *>(panel.get());
    QVERIFY(window);
    const Rect frame {550, screenHeight - 28, 180, 28};
    panel->setFrame(frame);
    panel->orderFront();
    QTRY_VERIFY(window->isExposed());
    const auto id = static_cast<xcb_window_t>(window->winId());
    QTRY_COMPARE(rootPosition(id), QPoint(550, 0));
    // Qt learns the placed geometry from a configure notice it may not have read yet.
    QTRY_COMPARE(panel->frame(), frame);
    QVERIFY(panel->isVisible());

    const PanelWindowTraits traits = panel->traits();
    QVERIFY(traits.onAllDesktops);
    QVERIFY(traits.keptAbove);
    QVERIFY(traits.skipsTaskbar);
    QVERIFY(traits.skipsPager);
    QCOMPARE(traits.exposed, std::optional<bool>(true));

    syncQt();
    QCOMPARE(activeWindow(), otherWindow);
    QVERIFY(!panel->isKey());

    // The window manager drops the states of a withdrawn window; showing again restores them.
    panel->orderOut();
    QTRY_VERIFY(!isViewable(id));
    QVERIFY(!panel->isVisible());
    panel->orderFront();
    QTRY_VERIFY(isViewable(id));
    const auto allTraits = [&] {
        const PanelWindowTraits again = panel->traits();
        return again.keptAbove && again.onAllDesktops && again.skipsTaskbar && again.skipsPager;
    };
    QTRY_VERIFY(allTraits());
    QCOMPARE(activeWindow(), otherWindow);
}

void tst_X11ShellPorts::panelFrameSetOffTheMainThreadIsLoggedAndRunsOnIt()
{
    SimSystemLog log;
    X11PanelWindows windows(&log);
    std::unique_ptr<PanelWindow> panel = windows.create();
    const Rect first {550, screenHeight - 28, 180, 28};
    const Rect second {500, screenHeight - 40, 280, 40};
    panel->setFrame(first);
    QCOMPARE(panel->frame(), first);
    QVERIFY(log.entries().isEmpty());

    std::thread([&] { panel->setFrame(second); }).join();
    QCOMPARE(panel->frame(), first);
    QCOMPARE(log.entries().size(), 1);
    const SimSystemLog::Entry entry = log.entries().first();
    QCOMPARE(entry.level, SystemLogLevel::fault);
    QCOMPARE(entry.category, u"display"_s);
    const QString prefix = u"OrviPanel.setFrame fora da main thread; pilha: "_s;
    QVERIFY2(entry.message.startsWith(prefix), qPrintable(entry.message));
    const QStringList frames = entry.message.mid(prefix.size()).split(u" | "_s);
    QVERIFY2(frames.size() >= 3 && frames.size() <= 14, qPrintable(entry.message));
    // The same change, made on the main thread's next turn.
    QTRY_COMPARE(panel->frame(), second);
    QCOMPARE(log.entries().size(), 1);

    // A window gone before that turn takes its pending change with it.
    std::thread([&] { panel->setFrame(first); }).join();
    panel.reset();
    QCoreApplication::processEvents();
    QCOMPARE(log.entries().size(), 2);
}

void tst_X11ShellPorts::windowDestroyedByAnotherClientIsMadeAgain()
{
    SimSystemLog log;
    X11LostWindows lost(&log);
    QQuickWindow window;
    window.setTitle(u"Ajustes do Orvi"_s);
    window.resize(320, 200);
    window.show();
    QTRY_VERIFY(window.isExposed());
    const auto id = static_cast<xcb_window_t>(window.winId());
    QTRY_VERIFY(isViewable(id));

    // Another client destroys it: Qt alone would keep it "shown" with nothing on screen.
    xcb_destroy_window(m_x.get(), id);
    xcb_flush(m_x.get());
    QTRY_VERIFY(!window.isVisible());
    QCOMPARE(log.entries(),
        (QList<SimSystemLog::Entry> {{SystemLogLevel::error, u"display"_s,
            u"janela \"Ajustes do Orvi\" destruída por fora; refeita ao mostrar de novo"_s}}));

    // Showing it again makes a new X window for the same window.
    window.show();
    QTRY_VERIFY(window.isExposed());
    const auto again = static_cast<xcb_window_t>(window.winId());
    QVERIFY(again != id);
    QTRY_VERIFY(isViewable(again));

    // Qt's own destroy is not a loss.
    window.destroy();
    syncQt();
    QCOMPARE(log.entries().size(), 1);
}

void tst_X11ShellPorts::panelTakesTheKeyboardOnlyWhenAskedAndGivesItBack()
{
    QProcess *other = startClient(u"anterior"_s, u"300x200+100+300"_s);
    QVERIFY(other);
    // The window manager focuses the client as it maps; wait for that, or it may land after makeKey.
    QTRY_COMPARE(activeWindow(), clientOf(other->processId()));
    X11PanelWindows windows;
    std::unique_ptr<PanelWindow> panel = windows.create();
    auto *window = dynamic_cast<QWindow *>(panel.get());
    int resigned = 0;
    panel->onResignKey = [&] { ++resigned; };
    panel->setFrame({400, screenHeight - 200, 400, 200});
    panel->orderFront();
    QTRY_VERIFY(window->isExposed());

    panel->makeKey();
    QTRY_VERIFY(panel->isKey());
    // Qt sees the focus before the window manager publishes it as the active window.
    QTRY_COMPARE(activeWindow(), static_cast<xcb_window_t>(window->winId()));

    X11Workspace workspace;
    QVERIFY(workspace.activate({static_cast<qint32>(other->processId()), clientName}));
    QTRY_COMPARE(resigned, 1);
    QVERIFY(!panel->isKey());
    QTRY_COMPARE(activeWindow(), clientOf(other->processId()));
    // Back to a panel that never takes the keyboard by itself.
    QVERIFY(window->flags().testFlag(Qt::WindowDoesNotAcceptFocus));
}

void tst_X11ShellPorts::panelOffersKeysToTheShellFirst()
{
    X11PanelWindows windows;
    std::unique_ptr<PanelWindow> panel = windows.create();
    QList<PanelKeyPress> presses;
    panel->onKeyPress = [&](const PanelKeyPress &press) {
        presses << press;
        return true;
    };
    panel->setFrame({400, screenHeight - 200, 400, 200});
    panel->orderFront();
    panel->makeKey();
    QTRY_VERIFY(panel->isKey());

    xdotool({u"key"_s, u"ctrl+5"_s, u"Escape"_s, u"ctrl+shift+v"_s});
    QTRY_COMPARE(presses.size(), 3);
    QCOMPARE(presses[0], (PanelKeyPress {Qt::Key_5, u"5"_s, Qt::ControlModifier}));
    QCOMPARE(presses[1].key, int(Qt::Key_Escape));
    QVERIFY(presses[1].characters.isEmpty());
    QCOMPARE(presses[2], (PanelKeyPress {Qt::Key_V, u"v"_s, Qt::ControlModifier | Qt::ShiftModifier}));
}

void tst_X11ShellPorts::inputRegion_data()
{
    QTest::addColumn<double>("strip");
    QTest::addColumn<bool>("ignoresMouse");
    QTest::addColumn<int>("pointerY"); // X pixels from the top of the 100 px high window
    QTest::addColumn<bool>("panelTakesIt");
    QTest::newRow("whole window, bottom row") << 0.0 << false << 97 << true;
    QTest::newRow("inert strip") << 6.0 << false << 97 << false;
    QTest::newRow("just above the inert strip") << 6.0 << false << 92 << true;
    QTest::newRow("ignoring the mouse") << 0.0 << true << 50 << false;
    QTest::newRow("ignoring the mouse over the strip") << 6.0 << true << 20 << false;
}

void tst_X11ShellPorts::inputRegion()
{
    QFETCH(double, strip);
    QFETCH(bool, ignoresMouse);
    QFETCH(int, pointerY);
    QFETCH(bool, panelTakesIt);

    xdotool({u"mousemove"_s, u"20"_s, u"600"_s});
    X11PanelWindows windows;
    std::unique_ptr<PanelWindow> panel = windows.create();
    auto *window = dynamic_cast<QWindow *>(panel.get());
    int entered = 0;
    panel->onEnter = [&](Point) { ++entered; };
    panel->setFrame({400, screenHeight - 100, 200, 100});
    panel->setInertBottomStrip(strip);
    panel->setIgnoresMouse(ignoresMouse);
    panel->orderFront();
    QTRY_VERIFY(window->isExposed());
    QTRY_COMPARE(rootPosition(static_cast<xcb_window_t>(window->winId())), QPoint(400, 0));
    // The input region follows the size Qt last handled: the click waits for the final one.
    QTRY_COMPARE(window->size(), QSize(200, 100));
    syncQt();
    // The window manager copies the window's input shape onto its frame, which is what the
    // pointer meets first: the click waits for that copy too.
    const auto id = static_cast<xcb_window_t>(window->winId());
    const xcb_window_t frame = m_x.topLevelAncestor(id);
    QTRY_COMPARE(inputShape(frame), inputShape(id, rootPosition(id) - rootPosition(frame)));

    XInputEventMonitors monitors;
    int local = 0;
    int global = 0;
    Subscription localMonitor
        = monitors.addLocalMonitor(PointerEventKind::leftMouseDown, [&](auto) { ++local; });
    Subscription globalMonitor
        = monitors.addGlobalMonitor(PointerEventKind::leftMouseDown, [&](auto) { ++global; });

    xdotool({u"mousemove"_s, u"500"_s, QString::number(pointerY), u"click"_s, u"1"_s});
    QTRY_COMPARE(local + global, 1);
    QCOMPARE(local, panelTakesIt ? 1 : 0);
    if (panelTakesIt) {
        QTRY_COMPARE(entered, 1);
    } else {
        syncQt();
        QCOMPARE(entered, 0);
    }
}

// Where X11 keeps a pointer that went onto a Wayland window, the window moving away and back (as
// a panel shrinking to its pill) makes a leave and an enter: only a move inside is the pointer's.
void tst_X11ShellPorts::onlyAMoveEntersTheWindow()
{
    xdotool({u"mousemove"_s, u"20"_s, u"600"_s});
    X11PanelWindows windows;
    std::unique_ptr<PanelWindow> panel = windows.create();
    auto *window = dynamic_cast<QWindow *>(panel.get());
    // Each enter with the point its own event saw the pointer at, in shell coordinates.
    QList<Point> entered;
    int exited = 0;
    panel->onEnter = [&](Point point) { entered << point; };
    panel->onExit = [&] { ++exited; };
    panel->setFrame({400, screenHeight - 100, 200, 100});
    panel->orderFront();
    QTRY_VERIFY(window->isExposed());
    QTRY_COMPARE(rootPosition(static_cast<xcb_window_t>(window->winId())), QPoint(400, 0));
    xdotool({u"mousemove"_s, u"500"_s, u"50"_s});
    QTRY_COMPARE(entered, (QList<Point> {{500, screenHeight - 50}}));

    panel->pointerLeftUnseen();
    panel->setFrame({700, screenHeight - 100, 200, 100});
    QTRY_COMPARE(exited, 1);
    panel->setFrame({400, screenHeight - 100, 200, 100});
    QTRY_COMPARE(rootPosition(static_cast<xcb_window_t>(window->winId())), QPoint(400, 0));
    syncQt();
    QCOMPARE(entered.size(), 1);

    xdotool({u"mousemove"_s, u"510"_s, u"50"_s});
    QTRY_COMPARE(entered, (QList<Point> {{500, screenHeight - 50}, {510, screenHeight - 50}}));
}

void tst_X11ShellPorts::windowListShowsOtherClientsFrontToBack()
{
    QProcess *other = startClient(u"lista"_s, u"300x200+100+300"_s);
    QVERIFY(other);
    const auto otherPid = static_cast<qint32>(other->processId());
    const xcb_window_t otherWindow = clientOf(otherPid);
    X11PanelWindows windows;
    std::unique_ptr<PanelWindow> panel = windows.create();
    panel->setFrame({550, screenHeight - 28, 180, 28});
    panel->orderFront();
    QTRY_VERIFY(dynamic_cast<QWindow *>(panel.get())->isExposed());

    EwmhWindowList list;
    QVERIFY(!list.hasOverviewMode());
    std::vector<ListedWindow> listed;
    QTRY_VERIFY((listed = list.onScreenWindows()).size() >= 2);
    const auto find = [&](qint32 pid) {
        return std::ranges::find_if(listed, [pid](const ListedWindow &w) { return w.ownerPid == pid; });
    };
    const auto ours = find(static_cast<qint32>(QCoreApplication::applicationPid()));
    const auto theirs = find(otherPid);
    QVERIFY(ours != listed.end() && theirs != listed.end());
    QVERIFY2(ours < theirs, "the panel is kept above, so it comes first");
    QCOMPARE(ours->layer, EwmhWindowList::aboveLayer);
    QCOMPARE(ours->bounds, (Rect {550, 0, 180, 28}));
    QCOMPARE(theirs->ownerName, clientName);
    QCOMPARE(theirs->layer, 0);
    QCOMPARE(theirs->bounds.origin(),
        (Point {double(rootPosition(otherWindow).x()), double(rootPosition(otherWindow).y())}));
    QCOMPARE(theirs->bounds.size(), (Size {300, 200}));
    QVERIFY(!theirs->isFullScreen);

    m_x.sendRootMessage(
        otherWindow, m_x.atom("_NET_WM_STATE"), {1, m_x.atom("_NET_WM_STATE_FULLSCREEN"), 0, 2, 0});
    const auto listedFullScreen = [&] {
        listed = list.onScreenWindows();
        const auto it = find(otherPid);
        return it != listed.end() && it->isFullScreen && it->bounds == Rect {0, 0, 1280, 800};
    };
    QTRY_VERIFY(listedFullScreen());
}

void tst_X11ShellPorts::windowListLeavesOutWindowsNotOnScreen()
{
    QProcess *minimized = startClient(u"minimizada"_s, u"200x100+100+300"_s);
    QProcess *elsewhere = startClient(u"outra área"_s, u"200x100+400+300"_s);
    QProcess *shown = startClient(u"visível"_s, u"200x100+700+300"_s);
    QVERIFY(minimized && elsewhere && shown);
    xdotool({u"windowminimize"_s, QString::number(clientOf(minimized->processId()))});
    xdotool({u"set_desktop_for_window"_s, QString::number(clientOf(elsewhere->processId())), u"2"_s});

    EwmhWindowList list;
    const auto pids = [&] {
        QList<qint64> result;
        for (const ListedWindow &window : list.onScreenWindows())
            result << window.ownerPid;
        return result;
    };
    QTRY_VERIFY(!pids().contains(minimized->processId()) && !pids().contains(elsewhere->processId()));
    QVERIFY(pids().contains(shown->processId()));
}

void tst_X11ShellPorts::windowListAnnouncesChanges()
{
    EwmhWindowList list;
    QVERIFY(list.announcesChanges());
    int notices = 0;
    Subscription watching = list.onChanged([&] { ++notices; });

    // A new window: the client lists change and it becomes the active window.
    QProcess *other = startClient(u"avisos"_s, u"300x200+100+300"_s);
    QVERIFY(other);
    const xcb_window_t window = clientOf(other->processId());
    QTRY_COMPARE(activeWindow(), window);
    QTRY_VERIFY(notices > 0);

    // The active window goes full screen (its own state), then only changes size.
    const auto isFullScreen = [&] {
        const auto listed = list.onScreenWindows();
        return std::ranges::any_of(listed,
            [&](const ListedWindow &w) { return w.ownerPid == other->processId() && w.isFullScreen; });
    };
    notices = 0;
    m_x.sendRootMessage(
        window, m_x.atom("_NET_WM_STATE"), {1, m_x.atom("_NET_WM_STATE_FULLSCREEN"), 0, 2, 0});
    // A late notice of the new window may come first: wait for the state itself.
    QTRY_VERIFY(isFullScreen());
    QTRY_VERIFY(notices > 0);
    m_x.sendRootMessage(
        window, m_x.atom("_NET_WM_STATE"), {0, m_x.atom("_NET_WM_STATE_FULLSCREEN"), 0, 2, 0});
    QTRY_VERIFY(!isFullScreen());
    QTRY_VERIFY(notices > 0);
    notices = 0;
    xdotool({u"windowsize"_s, QString::number(window), u"420"_s, u"260"_s});
    QTRY_VERIFY(notices > 0);

    // Unsubscribed: the next change calls nobody.
    watching.reset();
    notices = 0;
    m_x.sendRootMessage(
        window, m_x.atom("_NET_WM_STATE"), {1, m_x.atom("_NET_WM_STATE_FULLSCREEN"), 0, 2, 0});
    QTRY_VERIFY(isFullScreen());
    QCoreApplication::processEvents();
    QCOMPARE(notices, 0);
}

void tst_X11ShellPorts::workspaceFollowsTheFrontApplication()
{
    X11Workspace workspace;
    int activations = 0;
    Subscription watching = workspace.onApplicationActivated([&] { ++activations; });
    QProcess *first = startClient(u"primeira"_s, u"200x100+100+300"_s);
    QProcess *second = startClient(u"segunda"_s, u"200x100+400+300"_s);
    QVERIFY(first && second);
    // The clients run this executable: its file name is their application id.
    const QString clientID = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    const RunningApplication firstApp {static_cast<qint32>(first->processId()), clientName, clientID};
    const RunningApplication secondApp {static_cast<qint32>(second->processId()), clientName, clientID};

    // The window manager focuses each new window as it maps; under load that can land after an
    // activation and undo it, so let the second client settle in front first.
    QTRY_COMPARE(workspace.frontApplication(), std::optional(secondApp));
    QVERIFY(workspace.activate(firstApp));
    QTRY_COMPARE(workspace.frontApplication(), std::optional(firstApp));
    // The notice of that change came before the answer that showed it: let it be handled first.
    QCoreApplication::processEvents();
    const int before = activations;
    QVERIFY(workspace.activate(secondApp));
    QTRY_COMPARE(workspace.frontApplication(), std::optional(secondApp));
    QTRY_COMPARE(activations, before + 1);

    QVERIFY(!workspace.activate({999'999, u"Nada"_s}));
    const std::optional<qint32> found = workspace.pidOfApplication(clientName);
    QVERIFY(found == firstApp.pid || found == secondApp.pid);
    QCOMPARE(workspace.pidOfApplication(u"Nada"_s), std::nullopt);
    QCOMPARE(workspace.ownPid(), static_cast<qint32>(QCoreApplication::applicationPid()));

    QQuickWindow ours;
    ours.setGeometry(700, 300, 200, 100);
    ours.show();
    QTRY_VERIFY(ours.isExposed());
    // The window manager may give the new window the focus after the activation below, as above.
    QTRY_VERIFY(workspace.activate(secondApp) && workspace.frontApplication() == secondApp);
    workspace.activateSelf();
    QTRY_COMPARE(workspace.frontApplication().value_or(RunningApplication {}).pid, workspace.ownPid());
}

void tst_X11ShellPorts::deferredConnectionOpensAtFirstUseOrNextTurn()
{
    using Connect = XcbConnection::Connect;
    XcbConnection waiting(XcbConnection::Events::dispatched, Connect::deferred);
    XcbConnection used(XcbConnection::Events::dispatched, Connect::deferred);
    int waitingOpened = 0;
    int usedOpened = 0;
    waiting.onConnected = [&] { ++waitingOpened; };
    used.onConnected = [&] {
        ++usedOpened;
        // Set up from here, the connection is already there.
        QVERIFY(used.isValid());
    };
    QCOMPARE(waitingOpened + usedOpened, 0);
    // First use connects at once.
    QCOMPARE(used.root(), m_x.root());
    QCOMPARE(usedOpened, 1);
    QCOMPARE(waitingOpened, 0);
    // The next turn connects the other; neither connects twice.
    QCoreApplication::processEvents();
    QCOMPARE(waitingOpened, 1);
    QCOMPARE(usedOpened, 1);
    QVERIFY(waiting.isValid());
    QVERIFY(waiting.atom("_NET_CLIENT_LIST") != XCB_ATOM_NONE);
}

void tst_X11ShellPorts::workspaceAnnouncesDesktopSwitches()
{
    X11Workspace workspace;
    // It listens from the event loop's next turn on, as at launch.
    QCoreApplication::processEvents();
    int switches = 0;
    Subscription watching = workspace.onDesktopChanged([&] { ++switches; });
    xdotool({u"set_desktop"_s, u"1"_s});
    QTRY_COMPARE(switches, 1);
    watching.reset();
    xdotool({u"set_desktop"_s, u"0"_s});
    syncQt();
    QCOMPARE(switches, 1);
}

void tst_X11ShellPorts::pointerMonitorsHearMovesAndButtons()
{
    // Synthetic moves reach the monitor only over the bare desktop (see XInputEventMonitors); the
    // right click lands on another client, so the window manager's desktop menu stays shut.
    QProcess *other = startClient(u"alvo"_s, u"400x300+600+300"_s);
    QVERIFY(other);
    XInputEventMonitors monitors;
    QVERIFY(monitors.isAvailable());
    QList<PointerEvent> events;
    Subscription monitor
        = monitors.addGlobalMonitor(allPointerKinds, [&](const PointerEvent &e) { events << e; });

    const Point onDesktop {100, screenHeight - 150};
    xdotool({u"mousemove"_s, u"100"_s, u"150"_s});
    QTRY_VERIFY(events.contains(PointerEvent {PointerEventKind::mouseMoved, onDesktop}));
    QCOMPARE(monitors.pointerLocation(), onDesktop);
    xdotool({u"click"_s, u"1"_s});
    QTRY_VERIFY(events.contains(PointerEvent {PointerEventKind::leftMouseDown, onDesktop}));
    QCOMPARE(events.count(PointerEvent {PointerEventKind::leftMouseDown, onDesktop}), 1);

    const Point onOtherClient {650, screenHeight - 330};
    xdotool({u"mousemove"_s, u"650"_s, u"330"_s, u"click"_s, u"3"_s});
    QTRY_VERIFY(events.contains(PointerEvent {PointerEventKind::rightMouseDown, onOtherClient}));
}

void tst_X11ShellPorts::pointerMonitorsListenOnlyWhileWanted()
{
    XInputEventMonitors monitors;
    QList<PointerEvent> removed;
    QList<PointerEvent> movesOnly;
    Subscription first
        = monitors.addGlobalMonitor(allPointerKinds, [&](const PointerEvent &e) { removed << e; });
    Subscription second = monitors.addGlobalMonitor(
        PointerEventKind::mouseMoved, [&](const PointerEvent &e) { movesOnly << e; });
    first.reset();

    // The click comes first: had anything still listened to buttons, it would arrive before the move.
    xdotool({u"mousemove"_s, u"150"_s, u"150"_s, u"click"_s, u"1"_s, u"mousemove"_s, u"200"_s, u"250"_s});
    QTRY_VERIFY(movesOnly.contains(PointerEvent {PointerEventKind::mouseMoved, {200, screenHeight - 250}}));
    QVERIFY(removed.isEmpty());
    QVERIFY(std::ranges::all_of(
        movesOnly, [](const PointerEvent &e) { return e.kind == PointerEventKind::mouseMoved; }));
}

// Another application for the tests to put in front, make full screen, click on and list.
int runClient(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(clientName);
    QRasterWindow window;
    const QStringList geometry = QString::fromLocal8Bit(argv[2]).split(QRegularExpression(u"[x+]"_s));
    window.setGeometry(geometry[2].toInt(), geometry[3].toInt(), geometry[0].toInt(), geometry[1].toInt());
    window.setTitle(QString::fromLocal8Bit(argv[3]));
    window.show();
    return QGuiApplication::exec();
}

int main(int argc, char **argv)
{
    if (argc == 4 && qstrcmp(argv[1], "--client") == 0)
        return runClient(argc, argv);
    return runOnDesktop<tst_X11ShellPorts, QGuiApplication>(argc, argv);
}

#include "tst_X11ShellPorts.moc"
