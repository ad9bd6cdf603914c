/*
 * Tests OrviAccessibilityCard, which decides when to show a card asking for the accessibility
 * permission and what it says. classify maps the trust flag and an AX probe result to one piece of
 * evidence, and record feeds that evidence into the card with a timestamp in seconds. Three
 * counted negatives in a row show the card and a positive hides it and clears every counter.
 * nextCheckDelay says how long to wait before the next probe. copy picks between the enable and
 * the re-add wording, from stale-grant runs, clicks made through noteClick and the second
 * constructor argument. The tests set card fields directly to start from exact states.
 */
#include "core/Home/OrviAccessibilityCard.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

using Card = OrviAccessibilityCard;
using Evidence = Card::Evidence;
using Transition = std::optional<Card::Transition>;
using Delay = std::optional<double>;

// These registrations let the probe result and the evidence be used as QTest data columns.
Q_DECLARE_METATYPE(AXProbeResult)
Q_DECLARE_METATYPE(Card::Evidence)

class tst_OrviAccessibilityCard : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void classify_data();
    void classify();
    void resultsInTheFirstTwoSecondsAreNotCounted();
    void threeCountedNegativesShowTheCard();
    void tooCloseResultsAreNotCounted();
    void positiveHides();
    void staleGrantsAndReAdd();
    void signingChangeGivesReAddAsSoonAsShown();
    void afterClick();
    void nextCheckDelay_data();
    void nextCheckDelay();
    void texts();
};

void tst_OrviAccessibilityCard::classify_data()
{
    QTest::addColumn<bool>("trusted");
    QTest::addColumn<AXProbeResult>("probe");
    QTest::addColumn<Evidence>("evidence");
    // Success always counts as positive, whatever the trust flag says.
    QTest::newRow("success untrusted") << false << AXProbeResult::success() << Evidence::positive;
    QTest::newRow("success trusted") << true << AXProbeResult::success() << Evidence::positive;
    QTest::newRow("untrusted disabled") << false << AXProbeResult::apiDisabled() << Evidence::negative;
    QTest::newRow("untrusted no target") << false << AXProbeResult::noTarget() << Evidence::negative;
    // A trusted process with the API disabled is a stale grant, not a plain negative.
    QTest::newRow("trusted disabled") << true << AXProbeResult::apiDisabled() << Evidence::staleGrant;
    // Once trusted, any other probe failure, including an unknown error code, still counts as
    // positive.
    QTest::newRow("trusted no target") << true << AXProbeResult::noTarget() << Evidence::positive;
    QTest::newRow("trusted other error") << true << AXProbeResult::other(-25204) << Evidence::positive;
}

void tst_OrviAccessibilityCard::classify()
{
    QFETCH(bool, trusted);
    QFETCH(AXProbeResult, probe);
    QFETCH(Evidence, evidence);
    QCOMPARE(Card::classify(trusted, probe), evidence);
}

void tst_OrviAccessibilityCard::resultsInTheFirstTwoSecondsAreNotCounted()
{
    // The first argument is the start time. Results before start + 2 s are recorded as the last
    // evidence but not counted.
    Card card(100, false);
    // At 100.5 the wait is 1.5 s, which lands on 102, the end of the ignored stretch.
    QCOMPARE(card.nextCheckDelay(100.5), Delay(1.5));
    QCOMPARE(card.record(Evidence::negative, 100.5), Transition());
    QCOMPARE(card.lastEvidence, std::optional(Evidence::negative));
    QCOMPARE(card.consecutiveNegatives, 0);
    QCOMPARE(card.lastCountedAt, std::nullopt);
    QCOMPARE(card.nextCheckDelay(101.0), Delay(1.0));
    QCOMPARE(card.nextCheckDelay(103.0), Delay()); // nothing counted, hidden, no click
}

void tst_OrviAccessibilityCard::threeCountedNegativesShowTheCard()
{
    Card card(0, false);
    // Time 2 is exactly start + 2, so this first negative already counts.
    QCOMPARE(card.record(Evidence::negative, 2), Transition());
    QCOMPARE(card.nextCheckDelay(2), Delay(1));
    QCOMPARE(card.record(Evidence::negative, 3), Transition());
    QCOMPARE(card.record(Evidence::negative, 4), Transition(Card::Transition::shown));
    QVERIFY(card.isVisible);
    QCOMPARE(card.copy(4), Card::Copy::enable);
    // Once the card is visible, checks slow down to every 10 s.
    QCOMPARE(card.nextCheckDelay(4), Delay(10));
    // Visible, further negatives keep it so without a second transition.
    QCOMPARE(card.record(Evidence::negative, 14), Transition());
    // The run keeps counting past three while the card is visible.
    QCOMPARE(card.consecutiveNegatives, 4);
}

void tst_OrviAccessibilityCard::tooCloseResultsAreNotCounted()
{
    Card card(0, false);
    card.record(Evidence::negative, 5);
    const Card before = card;
    // 0.5 s after the last counted result is too close. Only lastEvidence changes, and the stale
    // grant does not break the negative run.
    QCOMPARE(card.record(Evidence::staleGrant, 5.5), Transition());
    QCOMPARE(card.lastEvidence, std::optional(Evidence::staleGrant));
    card.lastEvidence = before.lastEvidence;
    QCOMPARE(card, before);
    // 1 s after the last counted result is far enough, so this negative counts as the second.
    card.record(Evidence::negative, 6);
    QCOMPARE(card.consecutiveNegatives, 2);
}

void tst_OrviAccessibilityCard::positiveHides()
{
    Card card(0, false);
    for (double t : {2.0, 3.0, 4.0})
        card.record(Evidence::negative, t);
    // The click and the later negative are set up so that the positive must also clear the click
    // time and the since-click count.
    card.noteClick(5);
    card.record(Evidence::negative, 6);
    QCOMPARE(card.record(Evidence::positive, 7), Transition(Card::Transition::hidden));
    QVERIFY(!card.isVisible);
    QCOMPARE(card.consecutiveNegatives, 0);
    QCOMPARE(card.consecutiveStale, 0);
    QCOMPARE(card.negativesSinceClick, 0);
    QCOMPARE(card.lastClickAt, std::nullopt);
    QCOMPARE(card.lastCountedAt, std::nullopt);
    QCOMPARE(card.nextCheckDelay(7), Delay());
    // While hidden, another positive produces no transition.
    QCOMPARE(card.record(Evidence::positive, 8), Transition());
}

void tst_OrviAccessibilityCard::staleGrantsAndReAdd()
{
    Card card(0, false);
    card.record(Evidence::staleGrant, 2);
    card.record(Evidence::staleGrant, 3);
    // Stale grants also count towards the run of three, so this negative makes three and shows the
    // card. A negative ends the stale run.
    card.record(Evidence::negative, 4); // shows; the stale run starts again
    QVERIFY(card.isVisible);
    QCOMPARE(card.consecutiveStale, 0);
    QCOMPARE(card.consecutiveNegatives, 3);
    card.record(Evidence::staleGrant, 5);
    card.record(Evidence::staleGrant, 6);
    QCOMPARE(card.copy(6), Card::Copy::enable);
    // The third stale grant in a row while visible switches the wording to reAdd.
    card.record(Evidence::staleGrant, 7);
    QCOMPARE(card.copy(7), Card::Copy::reAdd);
    // A plain negative ends the stale run, so the wording goes back to enable.
    card.record(Evidence::negative, 8);
    QCOMPARE(card.copy(8), Card::Copy::enable);
}

void tst_OrviAccessibilityCard::signingChangeGivesReAddAsSoonAsShown()
{
    // With the second argument true, the wording is enable while hidden and reAdd from the moment
    // the card shows.
    Card card(0, true);
    card.record(Evidence::negative, 2);
    card.record(Evidence::negative, 3);
    QCOMPARE(card.copy(3), Card::Copy::enable);
    QCOMPARE(card.record(Evidence::negative, 4), Transition(Card::Transition::shown));
    QCOMPARE(card.copy(4), Card::Copy::reAdd);
}

void tst_OrviAccessibilityCard::afterClick()
{
    Card card(0, false);
    card.record(Evidence::negative, 2); // before the click: does not count towards the three
    card.noteClick(10);
    // After a click the checks speed up to every 1.5 s.
    QCOMPARE(card.nextCheckDelay(10), Delay(1.5));
    card.record(Evidence::negative, 11.5);
    // With the negative at 2, this is the third counted negative, so the card is now visible.
    card.record(Evidence::negative, 13);
    QCOMPARE(card.negativesSinceClick, 2);
    // Two negatives since the click are not enough for reAdd, even 8 s after the click.
    QCOMPARE(card.copy(18), Card::Copy::enable);
    card.record(Evidence::negative, 14.5);
    QCOMPARE(card.negativesSinceClick, 3);
    QCOMPARE(card.copy(17.9), Card::Copy::enable);
    // reAdd needs three negatives since the click and at least 8 s since the click: 17.9 is still
    // enable, 18 is reAdd.
    QCOMPARE(card.copy(18), Card::Copy::reAdd);
    // The fast 1.5 s checks last 60 s after the click. At 70 the visible card falls back to 10 s.
    QCOMPARE(card.nextCheckDelay(69.9), Delay(1.5));
    QCOMPARE(card.nextCheckDelay(70), Delay(10)); // visible after the window
    // A second click starts the count again.
    card.noteClick(80);
    // The count starts again from 0 with each click.
    QCOMPARE(card.negativesSinceClick, 0);
    QCOMPARE(card.copy(90), Card::Copy::enable);
}

void tst_OrviAccessibilityCard::nextCheckDelay_data()
{
    QTest::addColumn<std::optional<Evidence>>("last");
    QTest::addColumn<double>("now");
    QTest::addColumn<int>("negatives");
    QTest::addColumn<Delay>("delay");
    QTest::newRow("nothing yet, early") << std::optional<Evidence>() << 100.5 << 0 << Delay(1.5);
    // At 130, well past the ignored stretch, with nothing recorded, the next check is due at once.
    QTest::newRow("nothing yet, late") << std::optional<Evidence>() << 130.0 << 0 << Delay(0);
    // A positive inside the ignored stretch does not wait out the stretch. With the card hidden
    // and nothing counted, no further check is scheduled.
    QTest::newRow("early positive falls through")
        << std::optional(Evidence::positive) << 101.0 << 0 << Delay();
    // 101.25 + 0.75 = 102, the end of the ignored stretch.
    QTest::newRow("early negative") << std::optional(Evidence::negative) << 101.25 << 0 << Delay(0.75);
    QTest::newRow("counting") << std::optional(Evidence::negative) << 103.0 << 1 << Delay(1);
    QTest::newRow("hidden, nothing counted") << std::optional(Evidence::negative) << 103.0 << 0 << Delay();
}

void tst_OrviAccessibilityCard::nextCheckDelay()
{
    QFETCH(std::optional<Evidence>, last);
    QFETCH(double, now);
    QFETCH(int, negatives);
    QFETCH(Delay, delay);
    // Every row starts at time 100 and sets only the fields under test.
    Card card(100, false);
    card.lastEvidence = last;
    card.consecutiveNegatives = negatives;
    QCOMPARE(card.nextCheckDelay(now), delay);
}

void tst_OrviAccessibilityCard::texts()
{
    QCOMPARE(Card::title(Card::Copy::enable), u"Ativar divisão de tela"_s);
    QCOMPARE(Card::subtitle(Card::Copy::enable), u"Permita o Orvi em Acessibilidade"_s);
    QCOMPARE(Card::title(Card::Copy::reAdd), u"Reativar divisão de tela"_s);
    QCOMPARE(
        Card::subtitle(Card::Copy::reAdd), u"Em Acessibilidade, remova o Orvi com \u2212 e adicione com +"_s);
    // rawValue returns the enumerator name as text.
    QCOMPARE(Card::rawValue(Evidence::staleGrant), u"staleGrant"_s);
    QCOMPARE(Card::rawValue(Card::Reason::becameActive), u"becameActive"_s);
    QCOMPARE(Card::rawValue(Card::Reason::panelOpened), u"panelOpened"_s);
}

QTEST_GUILESS_MAIN(tst_OrviAccessibilityCard)
#include "tst_OrviAccessibilityCard.moc"
