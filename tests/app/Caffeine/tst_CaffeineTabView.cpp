/*
 * Exercises the keep-awake tab through ToolTabViewTest: it clicks QML items found by name and
 * reads their text and properties. init stores 30 minutes and systemOnly mode, creates fresh
 * SimPowerAssertions and builds an active CaffeineModule over them, using the queue and clock that
 * makeTools sets up. cleanup closes the view before releasing the module. The items used are
 * status, toggle, cup, error and the durationN segments, which are numbered from 0 in the order of
 * the duration titles.
 */
#include "app/Caffeine/CaffeineModule.hpp"
#include "core/Diagnostics/DiagnosticsLog.hpp"
#include "platform/sim/SimPowerAssertions.hpp"
#include "platform/sim/SimWorkspace.hpp"
#include "support/ToolTabViewTest.hpp"

#include <QAbstractItemModelTester>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {
// Newest log line without its prefix; the log must not be empty.
QString lastLine()
{
    return OrviLog::shared().lines().last().section(u"] "_s, 1);
}
} // namespace

// The keep-awake tab as the user sees it, over sim power assertions.
class tst_CaffeineTabView : public test::ToolTabViewTest {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void switchOnAndOff();
    void durationSegmentRestartsKeepAwake();
    void refusalShowsUntilASuccess();
    void deactivationSwitchesOff();

private:
    void show() { showModuleTab(*m_module); }

    // Recreated in each init, so neither refused kinds nor held assertions leak between tests. The
    // workspace sim below is not recreated.
    std::unique_ptr<SimPowerAssertions> m_power;
    SimWorkspace m_workspace;
    std::unique_ptr<CaffeineModule> m_module;
};

void tst_CaffeineTabView::init()
{
    makeTools();
    m_tools->setCaffeine({CaffeineDuration::minutes30, CaffeineMode::systemOnly, false});
    m_power = std::make_unique<SimPowerAssertions>();
    m_module = std::make_unique<CaffeineModule>(
        CaffeineModel::Services {*m_tools, *m_power, m_workspace, *m_queue, *m_clock});
    m_module->setActive(true);
}

// The view is closed before the module is destroyed, so no shown item still refers to the module's
// model while it goes away.
void tst_CaffeineTabView::cleanup()
{
    closeView();
    m_module.reset();
}

// The duration choices pass the item-model contract checks and list five titles in order. The cup
// icon switches to its filled form while on, and exactly one assertion is held then.
void tst_CaffeineTabView::switchOnAndOff()
{
    QAbstractItemModelTester tester(
        m_module->model().durationChoices(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(m_module->model().durationChoices()->titles(),
        (QStringList {u"Sem limite"_s, u"15 min"_s, u"30 min"_s, u"1 hora"_s, u"2 horas"_s}));
    QCOMPARE(m_module->descriptor().id.rawValue, u"cafeina"_s);
    QCOMPARE(m_module->diagnosticSummary(), u"desligada"_s);
    show();
    QCOMPARE(text("status"), u"Cafeína desligada"_s);
    QCOMPARE(text("toggle"), u"Ligar cafeína"_s);
    QCOMPARE(item("cup")->property("name").toString(), u"cup.and.saucer"_s);
    QVERIFY(!item("error")->isVisible());
    click(item("toggle"));
    QCOMPARE(text("status"), u"Cafeína ligada · 30 min restantes"_s);
    QCOMPARE(text("toggle"), u"Desligar cafeína"_s);
    QCOMPARE(item("cup")->property("name").toString(), u"cup.and.saucer.fill"_s);
    QCOMPARE(m_power->held.size(), 1);
    // Screenshot of the tab while switched on.
    saveShot(u"caffeine-tab.png"_s);
    click(item("toggle"));
    QCOMPARE(text("status"), u"Cafeína desligada"_s);
    QVERIFY(m_power->held.isEmpty());
}

// Segment 2 is "30 min", the stored duration. After 600 s, 20 minutes remain. Clicking segment 4
// ("2 horas") saves two hours, moves the selection and restarts the count.
void tst_CaffeineTabView::durationSegmentRestartsKeepAwake()
{
    show();
    QCOMPARE(item("duration2")->property("selected").toBool(), true);
    click(item("toggle"));
    m_queue->advance(600);
    QCOMPARE(text("status"), u"Cafeína ligada · 20 min restantes"_s);
    click(item("duration4"));
    QCOMPARE(m_tools->caffeine().duration, CaffeineDuration::hours2);
    QCOMPARE(item("duration4")->property("selected").toBool(), true);
    QCOMPARE(item("duration2")->property("selected").toBool(), false);
    // Two hours from the click, not from the first switch-on.
    QCOMPARE(text("status"), u"Cafeína ligada · 2 h restantes"_s);
}

// A refused assertion shows the error item and leaves the button offering to switch on. The next
// successful click hides the error.
void tst_CaffeineTabView::refusalShowsUntilASuccess()
{
    m_power->refused = {PowerAssertionKind::preventSystemSleep};
    show();
    click(item("toggle"));
    QVERIFY(item("error")->isVisible());
    QCOMPARE(text("error"),
        u"O sistema não deixou impedir o computador de dormir. Tente de novo; se persistir, use Copiar diagnóstico."_s);
    QCOMPARE(text("toggle"), u"Ligar cafeína"_s);
    m_power->refused.clear();
    click(item("toggle"));
    QVERIFY(!item("error")->isVisible());
    QCOMPARE(text("toggle"), u"Desligar cafeína"_s);
}

// Deactivating the module switches it off. While inactive, toggle only logs that it was ignored.
// Reactivating lets toggle work again.
void tst_CaffeineTabView::deactivationSwitchesOff()
{
    m_module->model().toggle();
    QVERIFY(m_module->model().isOn());
    m_module->setActive(false);
    QVERIFY(!m_module->model().isOn());
    QVERIFY(m_power->held.isEmpty());
    QVERIFY(!m_module->model().isTicking());
    QCOMPARE(lastLine(), u"desligada"_s);
    m_module->model().toggle();
    QCOMPARE(lastLine(), u"atalho ignorado: módulo desligado"_s);
    QVERIFY(!m_module->model().isOn());
    m_module->setActive(true);
    m_module->model().toggle();
    QVERIFY(m_module->model().isOn());
}

// QQuickView needs a GUI application, so the full main is used.
QTEST_MAIN(tst_CaffeineTabView)
#include "tst_CaffeineTabView.moc"
