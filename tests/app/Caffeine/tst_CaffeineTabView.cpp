#include "app/Caffeine/CaffeineModule.hpp"
#include "app/Settings/ToolsSettingsModel.hpp"
#include "core/Diagnostics/DiagnosticsLog.hpp"
#include "core/Settings/MemoryDataStore.hpp"
#include "platform/sim/SimMainQueue.hpp"
#include "platform/sim/SimPowerAssertions.hpp"
#include "platform/sim/SimWorkspace.hpp"
#include "support/TabViewHost.hpp"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {
QString lastLine()
{
    return OrviLog::shared().lines().last().section(u"] "_s, 1);
}
} // namespace

// The keep-awake tab as the user sees it, over sim power assertions.
class tst_CaffeineTabView : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void switchOnAndOff();
    void durationSegmentRestartsKeepAwake();
    void refusalShowsUntilASuccess();
    void deactivationSwitchesOff();

private:
    void show();
    QQuickItem *item(const char *name) const
    {
        QQuickItem *found = m_tab ? test::findNamedItem(m_tab, QString::fromUtf8(name)) : nullptr;
        if (!found)
            qWarning("no %s", name);
        return found;
    }
    QString text(const char *name) const { return item(name)->property("text").toString(); }
    void click(QQuickItem *target)
    {
        QVERIFY(target && target->isVisible());
        QTest::mouseClick(m_view.get(), Qt::LeftButton, {},
            target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint());
    }

    std::unique_ptr<SimClock> m_clock;
    std::unique_ptr<SimMainQueue> m_queue;
    std::unique_ptr<MemoryDataStore> m_store;
    std::unique_ptr<ToolsSettingsModel> m_tools;
    std::unique_ptr<SimPowerAssertions> m_power;
    SimWorkspace m_workspace;
    std::unique_ptr<CaffeineModule> m_module;
    std::unique_ptr<QQuickView> m_view;
    QQuickItem *m_tab = nullptr;
};

void tst_CaffeineTabView::init()
{
    m_clock = std::make_unique<SimClock>();
    m_queue = std::make_unique<SimMainQueue>(*m_clock);
    m_store = std::make_unique<MemoryDataStore>();
    m_tools = std::make_unique<ToolsSettingsModel>(*m_store);
    m_tools->setCaffeine({CaffeineDuration::minutes30, CaffeineMode::systemOnly, false});
    m_power = std::make_unique<SimPowerAssertions>();
    m_module = std::make_unique<CaffeineModule>(
        CaffeineModel::Services {*m_tools, *m_power, m_workspace, *m_queue, *m_clock});
    m_module->setActive(true);
}

void tst_CaffeineTabView::cleanup()
{
    m_view.reset();
    m_tab = nullptr;
    m_module.reset();
}

void tst_CaffeineTabView::show()
{
    m_view = std::make_unique<QQuickView>();
    QString error;
    m_tab = test::showTab(*m_view, *m_module, &error);
    QVERIFY2(m_tab, qPrintable(error));
}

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
    QDir().mkpath(QStringLiteral(ORVI_TEST_ARTIFACTS));
    QVERIFY(m_view->grabWindow().save(QStringLiteral(ORVI_TEST_ARTIFACTS "/caffeine-tab.png")));
    click(item("toggle"));
    QCOMPARE(text("status"), u"Cafeína desligada"_s);
    QVERIFY(m_power->held.isEmpty());
}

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

QTEST_MAIN(tst_CaffeineTabView)
#include "tst_CaffeineTabView.moc"
