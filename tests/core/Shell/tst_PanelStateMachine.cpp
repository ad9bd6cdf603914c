/*
 * Drives PanelStateMachine only through its event methods and checks the PanelEffect lists they
 * return; nothing else in the test acts on those effects. Time is passed in as plain numbers, so
 * grace periods and delays are tested by choosing timestamps rather than by waiting. Each effect
 * carries a kind plus fields such as key, origin, delay, text and restoreFocus, and the three
 * helpers reduce a list to the part a test compares. The order of kinds is part of what is
 * checked, so a reordering inside the machine fails these tests even when the same effects occur.
 */
#include "core/Shell/PanelStateMachine.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

using Kind = PanelEffect::Kind;

namespace {
// Keeps the kinds in emitted order, so a compare checks both which effects occur and their
// sequence.
QList<Kind> kinds(const PanelEffects &effects)
{
    QList<Kind> out;
    for (const PanelEffect &e : effects)
        out.append(e.kind);
    return out;
}

// Collects only the text of log effects, so reason checks do not depend on where the log sits
// among the other effects.
QStringList logs(const PanelEffects &effects)
{
    QStringList out;
    for (const PanelEffect &e : effects)
        if (e.kind == Kind::log)
            out.append(e.text);
    return out;
}

// Returns the first effect of the given kind, or nullptr. Callers that only need presence pass the
// result to QVERIFY; the others dereference it and assume the kind is there.
const PanelEffect *find(const PanelEffects &effects, Kind kind)
{
    for (const PanelEffect &e : effects)
        if (e.kind == kind)
            return &e;
    return nullptr;
}

// Two distinct screen keys, used to tell the open screen from another one.
const QString A = u"A"_s;
const QString B = u"B"_s;
} // namespace

class tst_PanelStateMachine : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void startsClosed();
    void openTakesTheKeyboardByOrigin_data();
    void openTakesTheKeyboardByOrigin();
    void openingTheOpenScreenAgainDoesNothing();
    void openingAnotherScreenClosesTheFirst();
    void closeLogsTheReasonOnlyWhenOpen();
    void toggle();
    void hoverEntryAsksForAnOpenOnlyWhenClosedOnHover();
    void hoverRequestIsRefusedWhileSuppressed();
    void exitSchedulesTheCloseAndMovingBackCancelsIt();
    void exitOfAnotherScreenOrAShortcutOpenKeepsThePanel();
    void closeDueCloses();
    void resigningTheKeyboardWithinTheGraceKeepsThePanel();
    void missionControlClosesAndRefusesOpens();
    void windowDragCancelsAndCloses();
    void outsideClickClosesOnlyWhatItShould();
    void pressInAPanelWithoutTheKeyboardAsksForIt();
};

void tst_PanelStateMachine::startsClosed()
{
    // A fresh machine is collapsed, has no expanded key and allows hover opens.
    const PanelStateMachine m;
    QCOMPARE(m.phase(), PanelPhase::collapsed);
    QVERIFY(!m.isOpen());
    QVERIFY(!m.expandedKey());
    QVERIFY(m.canOpenOnHover());
}

void tst_PanelStateMachine::openTakesTheKeyboardByOrigin_data()
{
    QTest::addColumn<OpenOrigin>("origin");
    QTest::addColumn<bool>("takesKey");
    QTest::newRow("hover") << OpenOrigin::hover << false;
    QTest::newRow("click") << OpenOrigin::click << false;
    QTest::newRow("shortcut") << OpenOrigin::shortcut << true;
    QTest::newRow("test") << OpenOrigin::test << false;
}

void tst_PanelStateMachine::openTakesTheKeyboardByOrigin()
{
    QFETCH(OpenOrigin, origin);
    QFETCH(bool, takesKey);
    PanelStateMachine m;
    const PanelEffects effects = m.open(A, origin, 10);
    // Opening a closed panel always cancels any pending close and open before expanding. Per the
    // data rows, only a shortcut open appends takeKeyboard.
    QList<Kind> expected {Kind::cancelClose, Kind::cancelOpen, Kind::expand};
    if (takesKey)
        expected.append(Kind::takeKeyboard);
    QCOMPARE(kinds(effects), expected);
    QCOMPARE(find(effects, Kind::expand)->key, A);
    QCOMPARE(find(effects, Kind::expand)->origin, origin);
    QVERIFY(m.isOpen());
    QCOMPARE(m.expandedKey(), std::optional(A));
    QCOMPARE(m.origin(), origin);
    // Once open, hover opens are off, which is why a later pointerEntered no longer requests one.
    QVERIFY(!m.canOpenOnHover());
}

void tst_PanelStateMachine::openingTheOpenScreenAgainDoesNothing()
{
    PanelStateMachine m;
    m.open(A, OpenOrigin::hover, 0);
    // Reopening the already expanded key returns no effects and keeps the first origin. A click on
    // a hover-opened panel therefore stays a hover open.
    QCOMPARE(m.open(A, OpenOrigin::click, 1), PanelEffects {});
    QCOMPARE(m.origin(), OpenOrigin::hover);
}

void tst_PanelStateMachine::openingAnotherScreenClosesTheFirst()
{
    PanelStateMachine m;
    m.open(A, OpenOrigin::hover, 0);
    const PanelEffects effects = m.open(B, OpenOrigin::shortcut, 1);
    // Switching screens first closes A with a log and a collapse that has restoreFocus set, then
    // runs the normal open sequence for B. effects[1] is A's collapse and effects[4] is B's
    // expand.
    QCOMPARE(kinds(effects),
        (QList<Kind> {Kind::log, Kind::collapse, Kind::cancelClose, Kind::cancelOpen, Kind::expand,
            Kind::takeKeyboard}));
    QCOMPARE(logs(effects), QStringList {u"painel fechado (outra tela)"_s});
    QCOMPARE(effects[1].key, A);
    QVERIFY(effects[1].restoreFocus);
    QCOMPARE(effects[4].key, B);
    QCOMPARE(m.expandedKey(), std::optional(B));
}

void tst_PanelStateMachine::closeLogsTheReasonOnlyWhenOpen()
{
    PanelStateMachine m;
    // Closing while collapsed emits nothing, not even a log.
    QCOMPARE(m.close(u"Esc"_s), PanelEffects {});
    m.open(A, OpenOrigin::shortcut, 0);
    // With false as the second argument, the collapse carries restoreFocus false, unlike the
    // screen-switch collapse.
    const PanelEffects effects = m.close(u"Esc"_s, false);
    QCOMPARE(kinds(effects), (QList<Kind> {Kind::log, Kind::collapse}));
    QCOMPARE(logs(effects), QStringList {u"painel fechado (Esc)"_s});
    QCOMPARE(effects[1].key, A);
    QVERIFY(!effects[1].restoreFocus);
    QVERIFY(!m.isOpen());
    QVERIFY(!m.expandedKey());
    // After the close, origin() reads hover although the panel was opened by shortcut, so the
    // origin goes back to hover on collapse.
    QCOMPARE(m.origin(), OpenOrigin::hover);
}

void tst_PanelStateMachine::toggle()
{
    PanelStateMachine m;
    // Without a key, toggle does nothing. With a key while closed, it opens as a shortcut and
    // takes the keyboard. While open, it closes whatever key is passed: here A is passed while B
    // is open.
    QCOMPARE(m.toggle(std::nullopt, 0), PanelEffects {});
    const PanelEffects opened = m.toggle(B, 0);
    QCOMPARE(find(opened, Kind::expand)->key, B);
    QCOMPARE(m.origin(), OpenOrigin::shortcut);
    QVERIFY(find(opened, Kind::takeKeyboard));
    QCOMPARE(logs(m.toggle(A, 1)), QStringList {u"painel fechado (atalho)"_s});
    QVERIFY(!m.isOpen());
}

void tst_PanelStateMachine::hoverEntryAsksForAnOpenOnlyWhenClosedOnHover()
{
    PanelStateMachine m;
    // The second argument gates the request: true asks for a hover open, false only cancels a
    // pending close. Once the panel is open, entering never requests.
    QCOMPARE(kinds(m.pointerEntered(A, true)), (QList<Kind> {Kind::cancelClose, Kind::requestHover}));
    QCOMPARE(kinds(m.pointerEntered(A, false)), QList<Kind> {Kind::cancelClose});
    m.open(A, OpenOrigin::hover, 0);
    QCOMPARE(kinds(m.pointerEntered(A, true)), QList<Kind> {Kind::cancelClose});
}

void tst_PanelStateMachine::hoverRequestIsRefusedWhileSuppressed()
{
    PanelStateMachine m;
    const PanelEffects allowed = m.hoverRequested(A, true);
    // An allowed hover request schedules the open after a 0.03 delay instead of opening at once. A
    // refused one only logs.
    QCOMPARE(kinds(allowed), (QList<Kind> {Kind::cancelOpen, Kind::scheduleOpen}));
    QCOMPARE(allowed[1].key, A);
    QCOMPARE(allowed[1].delay, 0.03);
    QCOMPARE(logs(m.hoverRequested(A, false)),
        QStringList {u"hover ignorado: arrasto de janela do split (ou cooldown/rearme)"_s});
}

void tst_PanelStateMachine::exitSchedulesTheCloseAndMovingBackCancelsIt()
{
    PanelStateMachine m;
    m.open(A, OpenOrigin::hover, 0);
    // Exiting the hover-opened panel cancels any pending close and schedules a new one with the
    // delay passed in, 0.15 here, which marks a close as pending.
    const PanelEffects exited = m.pointerExited(A, true, false, 0.15);
    QCOMPARE(kinds(exited), (QList<Kind> {Kind::cancelClose, Kind::scheduleClose}));
    QCOMPARE(exited[1].delay, 0.15);
    QVERIFY(m.isClosePending());
    // Still outside: the pending close keeps its time.
    QCOMPARE(m.pointerMoved(true, true, false, 0.15), PanelEffects {});
    // Moving back inside (first argument false) cancels the pending close. A second inside move
    // has nothing to cancel and returns nothing.
    QCOMPARE(kinds(m.pointerMoved(false, true, false, 0.15)), QList<Kind> {Kind::cancelClose});
    QVERIFY(!m.isClosePending());
    QCOMPARE(m.pointerMoved(false, true, false, 0.15), PanelEffects {});
    // Out again: a fresh close is scheduled.
    QCOMPARE(kinds(m.pointerMoved(true, true, false, 0.2)),
        (QList<Kind> {Kind::cancelClose, Kind::scheduleClose}));
    QVERIFY(m.isOpen());
}

void tst_PanelStateMachine::exitOfAnotherScreenOrAShortcutOpenKeepsThePanel()
{
    PanelStateMachine m;
    m.open(A, OpenOrigin::hover, 0);
    // An exit from B while A is open is ignored.
    QCOMPARE(m.pointerExited(B, true, false, 0.15), PanelEffects {});
    // The panel holds the keyboard: leaving it does not close it.
    QCOMPARE(m.pointerExited(A, true, true, 0.15), PanelEffects {});
    QCOMPARE(m.pointerMoved(true, true, true, 0.15), PanelEffects {});
    m.close(u"Esc"_s);
    // With the same flags that schedule a close for a hover open, a shortcut-opened panel stays
    // open on exit and on outside moves.
    m.open(A, OpenOrigin::shortcut, 0);
    QCOMPARE(m.pointerExited(A, true, false, 0.15), PanelEffects {});
    QCOMPARE(m.pointerMoved(true, false, false, 0.15), PanelEffects {});
}

void tst_PanelStateMachine::closeDueCloses()
{
    PanelStateMachine m;
    // closeDue with nothing pending returns nothing. After a scheduled close it collapses with the
    // pointer-left reason and clears the pending flag.
    QCOMPARE(m.closeDue(), PanelEffects {});
    m.open(A, OpenOrigin::hover, 0);
    m.pointerExited(A, true, false, 0.15);
    const PanelEffects effects = m.closeDue();
    QCOMPARE(logs(effects), QStringList {u"painel fechado (mouse saiu)"_s});
    QVERIFY(!m.isOpen());
    QVERIFY(!m.isClosePending());
}

void tst_PanelStateMachine::resigningTheKeyboardWithinTheGraceKeepsThePanel()
{
    PanelStateMachine m;
    // Opened at time 100, the keyboard grace ends at 100.8: a resign at 100.79 is ignored and one
    // at exactly 100.8 closes. A resign reported for B never touches A.
    m.open(A, OpenOrigin::shortcut, 100);
    QCOMPARE(m.resignedKey(A, 100.79), PanelEffects {});
    QCOMPARE(m.resignedKey(B, 101), PanelEffects {});
    QCOMPARE(logs(m.resignedKey(A, 100.8)), QStringList {u"painel fechado (painel perdeu o teclado)"_s});
    QVERIFY(!m.isOpen());
}

void tst_PanelStateMachine::missionControlClosesAndRefusesOpens()
{
    PanelStateMachine m;
    m.open(A, OpenOrigin::hover, 0);
    // Entering the overview cancels pending opens and closes before closing the panel. While it
    // stays active, open only logs a refusal and hoverRequested returns nothing.
    const PanelEffects effects = m.missionControlChanged(true);
    QCOMPARE(kinds(effects), (QList<Kind> {Kind::cancelOpen, Kind::cancelClose, Kind::log, Kind::collapse}));
    QCOMPARE(logs(effects), QStringList {u"painel fechado (visão geral)"_s});
    QVERIFY(m.missionControlActive());
    QVERIFY(!m.canOpenOnHover());
    QCOMPARE(logs(m.open(A, OpenOrigin::click, 1)), QStringList {u"abertura ignorada: visão geral aberta"_s});
    QVERIFY(!m.isOpen());
    QCOMPARE(m.hoverRequested(A, true), PanelEffects {});
    // Leaving the overview emits nothing but makes hover and explicit opens work again.
    QCOMPARE(m.missionControlChanged(false), PanelEffects {});
    QVERIFY(m.canOpenOnHover());
    QVERIFY(find(m.open(A, OpenOrigin::click, 2), Kind::expand));
}

void tst_PanelStateMachine::windowDragCancelsAndCloses()
{
    PanelStateMachine m;
    // A window drag with the panel closed still cancels a scheduled open; with the panel open it
    // also closes it.
    QCOMPARE(kinds(m.windowDragStarted()), QList<Kind> {Kind::cancelOpen});
    m.open(A, OpenOrigin::hover, 0);
    QCOMPARE(logs(m.windowDragStarted()), QStringList {u"painel fechado (arrasto de janela do split)"_s});
    QVERIFY(!m.isOpen());
}

void tst_PanelStateMachine::outsideClickClosesOnlyWhatItShould()
{
    PanelStateMachine m;
    // outsideClick(true) on a closed panel emits nothing, while outsideClick(false) closes a
    // click-opened panel.
    QCOMPARE(m.outsideClick(true), PanelEffects {});
    m.open(A, OpenOrigin::click, 0);
    QCOMPARE(logs(m.outsideClick(false)), QStringList {u"painel fechado (clique fora)"_s});
    QVERIFY(!m.isOpen());
}

void tst_PanelStateMachine::pressInAPanelWithoutTheKeyboardAsksForIt()
{
    PanelStateMachine m;
    // A press does nothing while closed, in another screen's panel, or when the second argument is
    // true.
    QCOMPARE(m.panelPressed(A, false, 0), PanelEffects {});
    m.open(A, OpenOrigin::hover, 0);
    m.pointerExited(A, true, false, 0.25);
    QCOMPARE(m.panelPressed(B, false, 1), PanelEffects {});
    QCOMPARE(m.panelPressed(A, true, 1), PanelEffects {});
    // At time 10, a press in A without the keyboard cancels the close scheduled by the exit and
    // asks for the keyboard. This starts the grace that the resign at 10.5 then falls within.
    const PanelEffects effects = m.panelPressed(A, false, 10);
    QCOMPARE(kinds(effects), (QList<Kind> {Kind::cancelClose, Kind::log, Kind::takeKeyboard}));
    QCOMPARE(logs(effects), QStringList {u"clique no painel; pedindo o teclado"_s});
    QVERIFY(!m.isClosePending());
    // Losing the keyboard within the grace that follows keeps the panel.
    QCOMPARE(m.resignedKey(A, 10.5), PanelEffects {});
    QVERIFY(m.isOpen());
}

// The machine needs no application object, so this suite uses the app-less main, unlike the
// GUI-less main of the other suites.
QTEST_APPLESS_MAIN(tst_PanelStateMachine)
#include "tst_PanelStateMachine.moc"
