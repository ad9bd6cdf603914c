/*
 * Drives the split drag machine through press, drag and release sequences and checks the list of
 * variant effects it returns for the caller to carry out, such as probing a window, reading its
 * position, showing the tray or snapping. A press starts a new serial and asks for a probe; a
 * title bar answer arms the machine; drags then read the window position one at a time until the
 * origin has moved, which confirms and announces the drag; later drags track the anchor zone and
 * hovered thumbnail, and release snaps to it. Answers with an old serial are dropped.
 */
#include "core/Split/SplitDragMachine.hpp"
#include "support/GeometryTestSupport.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;
namespace E = SplitEffect;

namespace {

// Height of the primary screen used to flip presses into window coordinates: a press at y 900 is
// probed at 982 − 900 = 82.
constexpr double kPrimaryHeight = 982;
// Process id handed to probeAnswered as the machine's own; a probe reporting this pid is rejected
// as the app's own window.
constexpr qint32 kOwnPid = 10;
constexpr SplitWindowHandle kWindow = 7;
// A spot holds a short key, the name used in logs, the anchor and the visible frame; anchor and
// frame match the geometry tests, so the tray lands at (386, 808, 740, 174).
const SplitScreenSpot kMain {u"A"_s, u"Tela A"_s, {656, 958, 200, 24}, {0, 0, 1512, 958}};
const SplitScreenSpot kSide {u"B"_s, u"Tela B"_s, {2372, 1056, 200, 24}, {1512, 0, 1920, 1056}};

// A title bar press on a window whose frame starts at (250, 70) in window coordinates.
SplitWindowProbe titleBar()
{
    // Fields are the window, the element role, its pid, the window origin in window coordinates
    // and an error text, empty here.
    return {kWindow, u"AXTitleBar"_s, 42, Point {250, 70}, {}};
}

// Keeps only the effects of one alternative, in their original order, so a check can ignore
// everything else the machine emitted.
template <typename T> std::vector<T> only(const SplitDragEffects &effects)
{
    std::vector<T> found;
    for (const SplitDragEffect &e : effects)
        if (const T *t = std::get_if<T>(&e))
            found.push_back(*t);
    return found;
}

// Position of the first effect of type T, or −1 when none is present; order checks compare these
// indices.
template <typename T> qsizetype indexOf(const SplitDragEffects &effects)
{
    for (size_t i = 0; i < effects.size(); ++i)
        if (std::holds_alternative<T>(effects[i]))
            return qsizetype(i);
    return -1;
}

QStringList logs(const SplitDragEffects &effects)
{
    QStringList lines;
    for (const E::Log &l : only<E::Log>(effects))
        lines << l.text;
    return lines;
}

// Holds one machine with a fake clock and screen list shared by every input from at, so tests can
// change screens mid-drag and count how often they are asked.
struct Fixture {
    SplitDragMachine machine;
    QList<SplitScreenSpot> screens {kMain, kSide};
    // Counts how often the machine invokes the screen callback.
    int screenReads = 0;
    double now = 100;

    SplitDragInput at(Point mouse)
    {
        // Each input advances the clock by 0.016, so no two inputs share a timestamp.
        now += 0.016;
        // Screens are handed over as a callback, so a read is counted only when the machine
        // invokes it, and it sees the list as it is at that moment.
        return {mouse, now, [this] {
                    ++screenReads;
                    return screens;
                }};
    }
    // Pressed on the title bar at (300, 900) and armed.
    void arm()
    {
        // Press at (300, 900), not over an own window, which must produce exactly one probe.
        const auto down = machine.mouseDown({300, 900}, kPrimaryHeight, false);
        const auto probe = only<E::ProbeWindow>(down);
        QCOMPARE(probe.size(), size_t(1));
        // Answering with the probe's own serial and point and with the button still down is what
        // arms the machine.
        machine.probeAnswered(probe[0].serial, titleBar(), probe[0].axPoint, kOwnPid, true);
    }
    // Armed, then the window moved 10 points.
    SplitDragEffects confirm(Point mouse = {310, 900})
    {
        arm();
        machine.mouseDragged(at(mouse));
        // Origin (260, 70) is 10 points right of the title bar's (250, 70), enough to count as
        // moved; serial() is the current press's serial, so the answer is not stale.
        return machine.positionAnswered(machine.serial(), Point {260, 70}, at(mouse));
    }
    SplitDragEffects dragTo(Point mouse) { return machine.mouseDragged(at(mouse)); }
};

} // namespace

class tst_SplitDragMachine : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pressProbesAtTheFlippedPoint();
    void pressOverOwnWindowProbesNothing();
    void titleBarPressArms();
    void probeRejections_data();
    void probeRejections();
    void staleAndLateProbesChangeNothing();
    void oneReadOfThePositionAtATime();
    void windowMustMoveBeforeTheShellIsTold();
    void enteringAZoneShowsTheTrayAndDropSnaps();
    void screensAreAskedOnlyOutsideTheZone();
    void leavingTheZoneHidesAndAnotherScreenShows();
    void releaseBetweenThumbnailsDoesNotSnap();
    void unconfirmedPressEndsSilently();
    void stalePositionAnswerIsDropped();
    void newPressEndsTheDrag();
    void screenChangeMidDrag_data();
    void screenChangeMidDrag();
    void screenChangeWhenIdleLogsNothing();
};

void tst_SplitDragMachine::pressProbesAtTheFlippedPoint()
{
    SplitDragMachine m;
    const auto effects = m.mouseDown({300, 900}, kPrimaryHeight, false);
    // The first press takes serial 1 and probes at (300, 982 − 900); it also emits one FinishSnap,
    // and nothing is announced before a drag is confirmed.
    QCOMPARE(only<E::ProbeWindow>(effects), (std::vector<E::ProbeWindow> {{1, {300, 82}}}));
    QCOMPARE(only<E::FinishSnap>(effects).size(), size_t(1));
    QCOMPARE(only<E::Announce>(effects).size(), size_t(0));
    QCOMPARE(m.serial(), quint64(1));
}

void tst_SplitDragMachine::pressOverOwnWindowProbesNothing()
{
    SplitDragMachine m;
    // With the third argument true no probe is made, yet the serial still advances to 1.
    const auto effects = m.mouseDown({756, 970}, kPrimaryHeight, true);
    QVERIFY(only<E::ProbeWindow>(effects).empty());
    QCOMPARE(logs(effects), QStringList {u"mouseDown: sobre janela do próprio Orvi; sem consulta AX"_s});
    QCOMPARE(m.serial(), quint64(1));
}

void tst_SplitDragMachine::titleBarPressArms()
{
    SplitDragMachine m;
    m.mouseDown({300, 900}, kPrimaryHeight, false);
    // Armed means the window is known, but no drag has begun until its position is seen to change.
    const auto effects = m.probeAnswered(1, titleBar(), {300, 82}, kOwnPid, true);
    QCOMPARE(m.dragWindow(), std::optional<SplitWindowHandle>(kWindow));
    QVERIFY(!m.isDragging());
    QCOMPARE(only<E::Log>(effects).at(0).level, SplitLogLevel::debug);
    QCOMPARE(logs(effects), QStringList {u"mouseDown: janela AX pid=42 papel=AXTitleBar origem=(250, 70)"_s});
}

void tst_SplitDragMachine::probeRejections_data()
{
    QTest::addColumn<SplitWindowProbe>("probe");
    QTest::addColumn<double>("pressY");
    QTest::addColumn<QString>("line");
    QTest::newRow("no window above the element")
        << SplitWindowProbe {std::nullopt, u"AXMenuBarItem"_s, 5, std::nullopt,
               u"nenhuma AXWindow acima do elemento"_s}
        << 82.0 << u"mouseDown: sem janela AX (nenhuma AXWindow acima do elemento; papel=AXMenuBarItem)"_s;
    QTest::newRow("nothing at all") << SplitWindowProbe {std::nullopt, std::nullopt, 0, std::nullopt,
        u"erro 3"_s} << 82.0 << u"mouseDown: sem janela AX (erro 3; papel=-)"_s;
    QTest::newRow("own window") << SplitWindowProbe {kWindow, u"AXWindow"_s, kOwnPid, Point {250, 70}, {}}
                                << 82.0 << u"mouseDown: janela do próprio Orvi; ignorada"_s;
    QTest::newRow("client area") << SplitWindowProbe {kWindow, std::nullopt, 42, Point {250, 70}, {}} << 200.0
                                 << u"mouseDown: fora da barra de título (papel=-, y=200, topo=70)"_s;
    QTest::newRow("button, origin unreadable") << SplitWindowProbe {kWindow, u"AXButton"_s, 42, std::nullopt,
        {}} << 82.0 << u"mouseDown: fora da barra de título (papel=AXButton, y=82, topo=-1)"_s;
}

void tst_SplitDragMachine::probeRejections()
{
    QFETCH(SplitWindowProbe, probe);
    QFETCH(double, pressY);
    QFETCH(QString, line);
    SplitDragMachine m;
    // The press is built from the probed y, so the flipped point and the y in the log agree.
    m.mouseDown({300, kPrimaryHeight - pressY}, kPrimaryHeight, false);
    const auto effects = m.probeAnswered(1, probe, {300, pressY}, kOwnPid, true);
    QCOMPARE(logs(effects), QStringList {line});
    QCOMPARE(m.dragWindow(), std::nullopt);
    // A rejected probe leaves nothing armed, so a drag returns no effects.
    QVERIFY(m.mouseDragged({{300, 900}, 1, {}}).empty());
}

void tst_SplitDragMachine::staleAndLateProbesChangeNothing()
{
    SplitDragMachine m;
    m.mouseDown({300, 900}, kPrimaryHeight, false);
    // The second press moves the serial to 2, so the answer to the first is ignored without any
    // effect.
    m.mouseDown({300, 900}, kPrimaryHeight, false);
    QVERIFY(m.probeAnswered(1, titleBar(), {300, 82}, kOwnPid, true).empty());
    QCOMPARE(m.dragWindow(), std::nullopt);
    // The button went up before the answer: nothing, not even a line.
    QVERIFY(m.probeAnswered(2, titleBar(), {300, 82}, kOwnPid, false).empty());
    QCOMPARE(m.dragWindow(), std::nullopt);
    // The button-up answer did not use up serial 2: a later answer with the button down still
    // arms.
    m.probeAnswered(2, titleBar(), {300, 82}, kOwnPid, true);
    QCOMPARE(m.dragWindow(), std::optional<SplitWindowHandle>(kWindow));
}

void tst_SplitDragMachine::oneReadOfThePositionAtATime()
{
    Fixture f;
    f.arm();
    // The first drag asks for the position under the press serial; while that read is unanswered,
    // further drags ask for nothing.
    QCOMPARE(only<E::ReadPosition>(f.dragTo({301, 900})), (std::vector<E::ReadPosition> {{1, kWindow}}));
    QVERIFY(f.dragTo({302, 900}).empty());
    QVERIFY(f.machine.isPositionReadInFlight());
    // Not moved yet: still armed, and the next drag event reads again.
    const auto still = f.machine.positionAnswered(1, Point {251, 70}, f.at({302, 900}));
    QCOMPARE(
        logs(still), QStringList {u"drag: janela ainda não andou (origem=(251, 70)); pode ser seleção"_s});
    QVERIFY(!f.machine.isDragging());
    QCOMPARE(only<E::ReadPosition>(f.dragTo({303, 900})).size(), size_t(1));
    // An unreadable position does not confirm either.
    QVERIFY(only<E::Announce>(f.machine.positionAnswered(1, std::nullopt, f.at({303, 900}))).empty());
    QVERIFY(!f.machine.isDragging());
}

void tst_SplitDragMachine::windowMustMoveBeforeTheShellIsTold()
{
    Fixture f;
    const auto effects = f.confirm();
    QCOMPARE(only<E::Announce>(effects), (std::vector<E::Announce> {{true, u"drag confirmado"_s}}));
    // The announcement must come before the first Activity effect in the same list.
    QVERIFY(indexOf<E::Announce>(effects) < indexOf<E::Activity>(effects));
    QVERIFY(logs(effects).contains(u"drag confirmado: a janela andou (origem=(260, 70))"_s));
    QVERIFY(logs(effects).contains(u"drag em x=310 y=900"_s));
    QVERIFY(f.machine.isDragging());
    QVERIFY(!f.machine.isInZone());
    // Every later step renews the shell's suppression first, and asks no position.
    const auto step = f.dragTo({320, 900});
    QCOMPARE(indexOf<E::Activity>(step), 0);
    QVERIFY(only<E::ReadPosition>(step).empty());
}

void tst_SplitDragMachine::enteringAZoneShowsTheTrayAndDropSnaps()
{
    Fixture f;
    f.confirm();
    // 80 beside the anchor is still outside the zone.
    QVERIFY(only<E::ShowTray>(f.dragTo({575, 950})).empty());
    // (756, 950) is 8 below the anchor's bottom 958, inside the pill zone, and also inside the
    // third thumbnail's area, 756 to 926 across with slop, so maximize is hovered at once.
    const auto enter = f.dragTo({756, 950});
    QCOMPARE(only<E::ShowTray>(enter), (std::vector<E::ShowTray> {{kMain, {386, 808, 740, 174}}}));
    QCOMPARE(only<E::Hover>(enter), (std::vector<E::Hover> {{OrviSplitLayout::maximize}}));
    QVERIFY(logs(enter).contains(u"entrou na zona da pílula (tela Tela A, âncora=(656, 958, 200, 24))"_s));
    QVERIFY(logs(enter).contains(u"hover: maximize"_s));
    // Once in, the whole tray is the zone.
    QCOMPARE(only<E::Hover>(f.dragTo({501, 900})), (std::vector<E::Hover> {{OrviSplitLayout::leftHalf}}));
    // The same thumbnail again changes nothing.
    QVERIFY(only<E::Hover>(f.dragTo({502, 900})).empty());
    // x 671 lies in the second thumbnail's 586 to 756 area and y 830 in the 30-point band below
    // 854.
    const auto right = f.dragTo({671, 830});
    QCOMPARE(only<E::Hover>(right), (std::vector<E::Hover> {{OrviSplitLayout::rightHalf}}));

    const auto leftAgain = f.dragTo({501, 830});
    QCOMPARE(f.machine.hovered(), std::optional(OrviSplitLayout::leftHalf));
    Q_UNUSED(leftAgain);
    // Release snaps to the last hovered layout, leftHalf after the move back.
    const auto up = f.machine.mouseUp(kPrimaryHeight);
    // The left half of the visible frame (0, 0, 1512, 958), in window coordinates.
    QCOMPARE(only<E::Snap>(up), (std::vector<E::Snap> {{kWindow, {0, 24, 756, 958}}}));
    QCOMPARE(only<E::Announce>(up), (std::vector<E::Announce> {{false, u"mouseUp"_s}}));
    QVERIFY(indexOf<E::Snap>(up) < indexOf<E::HideTray>(up));
    QVERIFY(logs(up).contains(u"soltou em leftHalf; alvo AX=(0, 24, 756, 958)"_s));
    QCOMPARE(f.machine.dragWindow(), std::nullopt);
    QVERIFY(!f.machine.isInZone());
}

void tst_SplitDragMachine::screensAreAskedOnlyOutsideTheZone()
{
    Fixture f;
    f.confirm();
    // Confirming read the screens once, entering the zone reads them again, and moves inside the
    // zone read nothing.
    QCOMPARE(f.screenReads, 1);
    f.dragTo({756, 950});
    QCOMPARE(f.screenReads, 2);
    f.dragTo({520, 880});
    f.dragTo({540, 860});
    QCOMPARE(f.screenReads, 2);
    // With the screens gone, the step that leaves the zone from inside still reads nothing; only
    // the next step, starting outside, reads, finds no screen and shows no tray.
    f.screens.clear();
    f.dragTo({540, 300});
    QCOMPARE(f.screenReads, 2);
    QVERIFY(only<E::ShowTray>(f.dragTo({756, 950})).empty());
    QCOMPARE(f.screenReads, 3);
}

void tst_SplitDragMachine::leavingTheZoneHidesAndAnotherScreenShows()
{
    Fixture f;
    f.confirm();
    f.dragTo({756, 950});
    // 65 below the tray keeps it; 75 below hides it.
    QVERIFY(only<E::HideTray>(f.dragTo({501, 743})).empty());
    const auto leave = f.dragTo({501, 733});
    QCOMPARE(only<E::HideTray>(leave).size(), size_t(1));
    QVERIFY(logs(leave).contains(u"saiu da zona da pílula"_s));
    QCOMPARE(f.machine.hovered(), std::nullopt);
    // Into the pill zone of the second screen.
    const auto side = f.dragTo({2472, 1060});
    QCOMPARE(only<E::ShowTray>(side), (std::vector<E::ShowTray> {{kSide, {2102, 906, 740, 174}}}));
    QCOMPARE(f.machine.activeScreen(), std::optional(kSide));
    const auto up = f.machine.mouseUp(kPrimaryHeight);
    // Entering on the anchor itself hovers no thumbnail, so release does not snap.
    QVERIFY(only<E::Snap>(up).empty());
    QVERIFY(logs(up).contains(u"soltou sem encaixe (arrasto=true, zona=true, opção=nenhuma)"_s));
}

void tst_SplitDragMachine::releaseBetweenThumbnailsDoesNotSnap()
{
    Fixture f;
    f.confirm();
    f.dragTo({756, 950});
    // Between the tray's top edge and the thumbnails: in the zone, over no thumbnail.
    const auto over = f.dragTo({590, 965});
    // Moving off the maximize thumbnail emits a hover of no layout, so a change to none is
    // reported like any other change.
    QCOMPARE(only<E::Hover>(over), (std::vector<E::Hover> {{std::nullopt}}));
    QVERIFY(logs(over).contains(u"hover: nenhum"_s));
    const auto up = f.machine.mouseUp(kPrimaryHeight);
    QVERIFY(only<E::Snap>(up).empty());
    QCOMPARE(only<E::Announce>(up), (std::vector<E::Announce> {{false, u"mouseUp"_s}}));
    QCOMPARE(logs(up), QStringList {u"soltou sem encaixe (arrasto=true, zona=true, opção=nenhuma)"_s});
}

void tst_SplitDragMachine::unconfirmedPressEndsSilently()
{
    Fixture f;
    f.arm();
    // An armed but unconfirmed press was never announced, so release emits no Announce, only the
    // log line.
    const auto up = f.machine.mouseUp(kPrimaryHeight);
    QVERIFY(only<E::Announce>(up).empty());
    QCOMPARE(logs(up), QStringList {u"soltou sem encaixe (arrasto=false, zona=false, opção=nenhuma)"_s});
    // Without a grabbed window a release only hides the tray.
    const auto idle = f.machine.mouseUp(kPrimaryHeight);
    QVERIFY(logs(idle).isEmpty());
    QCOMPARE(idle.size(), size_t(1));
    QVERIFY(std::holds_alternative<E::HideTray>(idle[0]));
}

void tst_SplitDragMachine::stalePositionAnswerIsDropped()
{
    Fixture f;
    f.arm();
    // The drag starts a read under serial 1; arming again raises the serial to 2.
    f.dragTo({301, 900});
    f.arm();
    QCOMPARE(f.machine.serial(), quint64(2));
    // The late answer for 1 is dropped although it shows a move, and the new press has already
    // cleared the pending read.
    QVERIFY(f.machine.positionAnswered(1, Point {400, 70}, f.at({301, 900})).empty());
    QVERIFY(!f.machine.isDragging());
    QVERIFY(!f.machine.isPositionReadInFlight());
    QCOMPARE(only<E::ReadPosition>(f.dragTo({302, 900})), (std::vector<E::ReadPosition> {{2, kWindow}}));
}

void tst_SplitDragMachine::newPressEndsTheDrag()
{
    Fixture f;
    f.confirm();
    f.dragTo({756, 950});
    // A press during a drag ends it first: tray hidden, then FinishSnap, then the new probe.
    const auto down = f.machine.mouseDown({800, 500}, kPrimaryHeight, false);
    QCOMPARE(only<E::Announce>(down), (std::vector<E::Announce> {{false, u"novo mouseDown"_s}}));
    QVERIFY(indexOf<E::HideTray>(down) < indexOf<E::FinishSnap>(down));
    QVERIFY(indexOf<E::FinishSnap>(down) < indexOf<E::ProbeWindow>(down));
    QVERIFY(!f.machine.isInZone());
    QVERIFY(!f.machine.isAnnounced());
}

void tst_SplitDragMachine::screenChangeMidDrag_data()
{
    QTest::addColumn<Point>("mouse");
    QTest::addColumn<bool>("gone");
    QTest::addColumn<QString>("line");
    // The logged flag is true only when the screens went and the drag was in the zone; outside
    // every zone it stays false even when gone is true.
    QTest::newRow("in the zone of a screen that went") << Point {
        756, 950} << true << u"split: telas mudaram; arrasto cancelado (tela do painel sumiu=true)"_s;
    QTest::newRow("in the zone of a screen that stays") << Point {
        756, 950} << false << u"split: telas mudaram; arrasto cancelado (tela do painel sumiu=false)"_s;
    QTest::newRow("outside every zone") << Point {
        300, 500} << true << u"split: telas mudaram; arrasto cancelado (tela do painel sumiu=false)"_s;
}

void tst_SplitDragMachine::screenChangeMidDrag()
{
    QFETCH(Point, mouse);
    QFETCH(bool, gone);
    QFETCH(QString, line);
    Fixture f;
    f.confirm();
    f.dragTo(mouse);
    // The second argument passes the machine's own zone state, so the row's mouse position decides
    // it.
    const auto effects = f.machine.screensChanged(gone, f.machine.isInZone(), false);
    const auto lines = only<E::Log>(effects);
    QCOMPARE(lines.size(), size_t(1));
    QCOMPARE(lines[0].text, line);
    QCOMPARE(lines[0].level, SplitLogLevel::normal);
    QVERIFY(lines[0].display);
    QCOMPARE(only<E::Announce>(effects), (std::vector<E::Announce> {{false, u"telas mudaram"_s}}));
    // StopSnap precedes the announcement, and CloseTrayNow comes last.
    QVERIFY(indexOf<E::StopSnap>(effects) < indexOf<E::Announce>(effects));
    QCOMPARE(indexOf<E::CloseTrayNow>(effects), qsizetype(effects.size() - 1));
    QCOMPARE(f.machine.dragWindow(), std::nullopt);
    // The cancelled drag leaves nothing armed, so even a move into the zone emits nothing.
    QVERIFY(f.dragTo({756, 950}).empty());
}

void tst_SplitDragMachine::screenChangeWhenIdleLogsNothing()
{
    SplitDragMachine m;
    // With no drag and all three arguments false nothing is logged; setting the third to true logs
    // one line.
    QVERIFY(only<E::Log>(m.screensChanged(false, false, false)).empty());
    QCOMPARE(only<E::Log>(m.screensChanged(false, false, true)).size(), size_t(1));
}

QTEST_APPLESS_MAIN(tst_SplitDragMachine)
#include "tst_SplitDragMachine.moc"
