/*
 * Drives the hover-suppression state through a drag's life using the shell's values. begin marks
 * it running. end records when and where the drag stopped and asks for a re-arm. Hover returns
 * only once the cooldown has passed and the pointer has either moved far enough or re-entered. A
 * lost drag end is closed by expireIfNeeded after the timeout, which touch pushes back. Each test
 * builds its own copy from shell(), so no state is shared between tests.
 */
#include "core/Shell/OrviHoverSuppression.hpp"

#include <QTest>

using namespace orvi;

namespace {
// The shell's instance: 0.3 s cooldown, 10 s safety timeout, 3 pt re-arm distance.
OrviHoverSuppression shell()
{
    return {0.3, 10.0, 3.0};
}
} // namespace

class tst_OrviHoverSuppression : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void constructionSanitises();
    void idleAllowsHover();
    void dropOnThePillNeedsAMoveAfterTheCooldown();
    void freshEntryRearmsOnlyAfterTheCooldown();
    void lostDragEndExpiresAfterTheTimeout();
    void touchPushesTheTimeout();
    void newStartForgetsTheEnd();
    void endWithoutStartChangesNothing();
    void rearmWithoutAnEndPoint();
};

void tst_OrviHoverSuppression::constructionSanitises()
{
    // Each value is sanitised on its own: a negative cooldown becomes 0, a zero timeout becomes
    // 0.1 and a NaN re-arm distance becomes 0. The state starts idle, with no end time, no end
    // point and no pending re-arm.
    const OrviHoverSuppression s(-1, 0, qQNaN());
    QCOMPARE(s.cooldown, 0.0);
    QCOMPARE(s.timeout, 0.1);
    QCOMPARE(s.rearmDistance, 0.0);
    QVERIFY(!s.isActive);
    QCOMPARE(s.lastEvent, 0.0);
    QVERIFY(!s.endedAt && !s.endPoint && !s.needsRearm);
    // A NaN timeout falls back to the same 0.1.
    QCOMPARE(OrviHoverSuppression(qQNaN(), qQNaN(), 2).timeout, 0.1);
}

void tst_OrviHoverSuppression::idleAllowsHover()
{
    const OrviHoverSuppression s = shell();
    QVERIFY(s.allowsHover(100));
    QVERIFY(!s.isSuppressed(100));
}

void tst_OrviHoverSuppression::dropOnThePillNeedsAMoveAfterTheCooldown()
{
    OrviHoverSuppression s = shell();
    QVERIFY(s.begin(100));
    QVERIFY(!s.begin(100.5)); // already running
    QVERIFY(!s.allowsHover(101));
    QVERIFY(s.isSuppressed(101));
    QVERIFY(s.end(102, Point {700, 970}));
    QCOMPARE(s.endedAt, 102.0);
    QVERIFY(s.needsRearm);

    // Moves during the cooldown do not re-arm, even far ones.
    s.noteMouse({800, 970}, 102.2);
    QVERIFY(s.needsRearm);
    QVERIFY(s.isSuppressed(102.29));
    // Suppression lasts up to, but not including, endedAt plus the cooldown: 102 + 0.3 = 102.3.
    QVERIFY(!s.isSuppressed(102.3));
    // Past it, a move of 3 pt is not enough, more than 3 pt is.
    s.noteMouse({703, 970}, 102.4);
    QVERIFY(s.needsRearm);
    QVERIFY(!s.allowsHover(102.4));
    // Seen from the end point (700, 970), (703, 970) is exactly 3 pt away and does not re-arm,
    // while (703, 970.1) is about 3.0017 pt away and does.
    s.noteMouse({703, 970.1}, 102.4);
    QVERIFY(!s.needsRearm);
    QVERIFY(s.allowsHover(102.4));
}

void tst_OrviHoverSuppression::freshEntryRearmsOnlyAfterTheCooldown()
{
    OrviHoverSuppression s = shell();
    s.begin(10);
    s.noteFreshEntry(10.5); // running: nothing
    s.end(11, Point {0, 0});
    s.noteFreshEntry(11.29);
    QVERIFY(s.needsRearm);
    s.noteFreshEntry(11.3);
    QVERIFY(!s.needsRearm);
    QVERIFY(s.allowsHover(11.3));
}

void tst_OrviHoverSuppression::lostDragEndExpiresAfterTheTimeout()
{
    OrviHoverSuppression s = shell();
    s.begin(50);
    QVERIFY(!s.expireIfNeeded(59.99, Point {1, 1}));
    QVERIFY(s.isActive);
    // Not running any more but not expired yet: still blocked through the cooldown after 60.
    QVERIFY(s.isSuppressed(60.2));
    QVERIFY(!s.allowsHover(60.2));
    QVERIFY(s.expireIfNeeded(75, Point {1, 1}));
    QVERIFY(!s.isActive);
    QCOMPARE(s.endedAt, 60.0); // last activity plus the timeout, not the time of noticing
    QVERIFY(!s.isSuppressed(75));
    QVERIFY(!s.allowsHover(75)); // still waiting for a re-arm
    // (10, 10) lies about 12.7 pt from the (1, 1) passed to expireIfNeeded, beyond the 3 pt re-arm
    // distance.
    s.noteMouse({10, 10}, 75);
    QVERIFY(s.allowsHover(75));
    // Once expired the state is no longer active, so a further call reports false.
    QVERIFY(!s.expireIfNeeded(80, std::nullopt));
}

void tst_OrviHoverSuppression::touchPushesTheTimeout()
{
    OrviHoverSuppression s = shell();
    s.touch(5); // inactive: nothing
    QCOMPARE(s.lastEvent, 0.0);
    s.begin(0);
    s.touch(8);
    s.touch(7); // never moves back
    QCOMPARE(s.lastEvent, 8.0);
    QVERIFY(!s.expireIfNeeded(17.9, std::nullopt));
    // The timeout counts from the latest touch: 8 + 10 = 18 is the first moment it expires.
    QVERIFY(s.expireIfNeeded(18, std::nullopt));
}

void tst_OrviHoverSuppression::newStartForgetsTheEnd()
{
    OrviHoverSuppression s = shell();
    s.begin(1);
    s.end(2, Point {5, 5});
    QVERIFY(s.begin(3));
    QVERIFY(!s.endedAt && !s.endPoint && !s.needsRearm);
    QVERIFY(s.isActive);
}

void tst_OrviHoverSuppression::endWithoutStartChangesNothing()
{
    OrviHoverSuppression s = shell();
    const OrviHoverSuppression before = s;
    QVERIFY(!s.end(4, Point {1, 1}));
    // end on an idle state returns false and leaves every field equal to the copy taken before.
    QCOMPARE(s, before);
}

void tst_OrviHoverSuppression::rearmWithoutAnEndPoint()
{
    OrviHoverSuppression s = shell();
    s.begin(1);
    s.end(2, std::nullopt);
    s.noteMouse({0, 0}, 2.5);
    // With no end point there is no distance to measure, so the first move after the cooldown (2.5
    // > 2 + 0.3) re-arms.
    QVERIFY(!s.needsRearm);
}

QTEST_GUILESS_MAIN(tst_OrviHoverSuppression)
#include "tst_OrviHoverSuppression.moc"
