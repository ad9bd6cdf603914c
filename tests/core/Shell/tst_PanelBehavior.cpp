/*
 * Tests the panel's pure decision functions. They decide when hover or a click opens the panel,
 * and when leaving it or clicking outside closes it, given the trigger mode and how it was opened.
 * They also cover whether it takes the keyboard, how long exit waits, when the shell is visible
 * and which log word each open origin gets.
 */
#include "core/Shell/PanelBehavior.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(orvi::OpenOrigin)

class tst_PanelBehavior : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void closing_data();
    void closing();
    void opening();
    void keyDelaysAndVisibility();
    void logWords();
};

void tst_PanelBehavior::closing_data()
{
    QTest::addColumn<bool>("hover");
    QTest::addColumn<OpenOrigin>("origin");
    QTest::addColumn<bool>("onExit");
    QTest::addColumn<bool>("onOutsideClick");
    // With a hover trigger, a hover-opened panel closes only on exit and a click-opened one on
    // both. A shortcut-opened one closes only on an outside click, and a test-opened one on
    // neither.
    QTest::newRow("hover trigger, hover-opened") << true << OpenOrigin::hover << true << false;
    QTest::newRow("hover trigger, click-opened") << true << OpenOrigin::click << true << true;
    QTest::newRow("hover trigger, shortcut-opened") << true << OpenOrigin::shortcut << false << true;
    QTest::newRow("hover trigger, test") << true << OpenOrigin::test << false << false;
    // With a click trigger, exit never closes the panel, and an outside click closes it for every
    // origin except the test.
    QTest::newRow("click trigger, click-opened") << false << OpenOrigin::click << false << true;
    QTest::newRow("click trigger, hover-opened") << false << OpenOrigin::hover << false << true;
    QTest::newRow("click trigger, shortcut-opened") << false << OpenOrigin::shortcut << false << true;
    QTest::newRow("click trigger, test") << false << OpenOrigin::test << false << false;
}

void tst_PanelBehavior::closing()
{
    QFETCH(bool, hover);
    QFETCH(OpenOrigin, origin);
    QFETCH(bool, onExit);
    QFETCH(bool, onOutsideClick);
    using namespace PanelBehavior;
    // Passing false as the last argument keeps the key-panel exception, checked just below, out of
    // the table's expectations.
    QCOMPARE(shouldCollapseOnMouseExit(hover, PanelPhase::expanded, origin, false), onExit);
    QCOMPARE(shouldCollapseOnOutsideClick(hover, PanelPhase::expanded, origin), onOutsideClick);
    // A key panel never closes on exit, and nothing closes what is not open.
    QVERIFY(!shouldCollapseOnMouseExit(hover, PanelPhase::expanded, origin, true));
    QVERIFY(!shouldCollapseOnMouseExit(hover, PanelPhase::collapsed, origin, false));
    QVERIFY(!shouldCollapseOnOutsideClick(hover, PanelPhase::collapsed, origin));
}

void tst_PanelBehavior::opening()
{
    using namespace PanelBehavior;
    // Mouse entry expands only when the hover trigger is on and the panel is collapsed; a click
    // expands whenever the panel is collapsed.
    QVERIFY(shouldExpandOnMouseEnter(true, PanelPhase::collapsed));
    QVERIFY(!shouldExpandOnMouseEnter(false, PanelPhase::collapsed));
    QVERIFY(!shouldExpandOnMouseEnter(true, PanelPhase::expanded));
    QVERIFY(shouldExpandOnClick(PanelPhase::collapsed));
    QVERIFY(!shouldExpandOnClick(PanelPhase::expanded));
}

void tst_PanelBehavior::keyDelaysAndVisibility()
{
    using namespace PanelBehavior;
    // Of the origins checked, shortcut takes the key and click does not; shortcut and test force
    // visibility, and hover does not.
    QVERIFY(shouldTakeKeyOnExpand(OpenOrigin::shortcut));
    QVERIFY(!shouldTakeKeyOnExpand(OpenOrigin::click));
    QCOMPARE(exitDelay(ShellStyle::pill), 0.25);
    QCOMPARE(exitDelay(ShellStyle::notch), 0.4);
    QVERIFY(forcesVisible(OpenOrigin::shortcut));
    QVERIFY(forcesVisible(OpenOrigin::test));
    QVERIFY(!forcesVisible(OpenOrigin::hover));
    // The cases pin that the first two flags together hide the shell, that either one alone shows
    // it, that the third alone hides it, and that all four set show it.
    QVERIFY(isShellVisible(false, true, false, false));
    QVERIFY(!isShellVisible(true, true, false, false));
    QVERIFY(isShellVisible(true, false, false, false));
    QVERIFY(!isShellVisible(false, false, true, false));
    QVERIFY(isShellVisible(true, true, true, true));
}

void tst_PanelBehavior::logWords()
{
    QCOMPARE(OpenOrigins::logWord(OpenOrigin::hover), u"hover"_s);
    QCOMPARE(OpenOrigins::logWord(OpenOrigin::click), u"clique"_s);
    QCOMPARE(OpenOrigins::logWord(OpenOrigin::shortcut), u"atalho"_s);
    QCOMPARE(OpenOrigins::logWord(OpenOrigin::test), u"teste de 5 s"_s);
}

QTEST_GUILESS_MAIN(tst_PanelBehavior)
#include "tst_PanelBehavior.moc"
