/*
 * Checks CaffeineModel over simulated power assertions, workspace, main queue and clock: what
 * toggle, setDuration and setModuleEnabled do to held assertions, the timer, the status text, the
 * saved settings and the shared log. Fixture wires the model to a ToolsSettingsModel over a
 * MemoryDataStore and enables the module. It also records every onStateChanged call, as an on flag
 * and an optional menu text, in states. lastLine keeps only the message part of the newest log
 * line, so tests compare messages without their prefix.
 */
#include "app/Caffeine/CaffeineModel.hpp"
#include "app/Support/ToolsSettingsModel.hpp"
#include "core/Diagnostics/DiagnosticsLog.hpp"
#include "core/Settings/MemoryDataStore.hpp"
#include "platform/sim/SimMainQueue.hpp"
#include "platform/sim/SimPowerAssertions.hpp"
#include "platform/sim/SimWorkspace.hpp"

#include <QSignalSpy>
#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {
struct Fixture {
    // By default 30 minutes, systemOnly mode and no menu-bar text. menuText passes other values.
    explicit Fixture(
        CaffeineSettings settings = {CaffeineDuration::minutes30, CaffeineMode::systemOnly, false})
    {
        tools.setCaffeine(settings);
        model.setModuleEnabled(true);
        model.onStateChanged = [this](bool on, const std::optional<QString> &text) {
            states.append({on, text});
        };
    }
    // Members are built in the order declared, so the clock exists before the queue that uses it.
    // The settings, power and workspace sims exist before the model that takes them all.
    SimClock clock;
    SimMainQueue queue {clock};
    MemoryDataStore store;
    ToolsSettingsModel tools {store};
    SimPowerAssertions power;
    SimWorkspace workspace;
    CaffeineModel model {{tools, power, workspace, queue, clock}};
    QList<std::pair<bool, std::optional<QString>>> states;
};

// Drops everything up to the first "] " of the newest log line. The log must hold at least one
// line.
QString lastLine()
{
    return OrviLog::shared().lines().last().section(u"] "_s, 1);
}
} // namespace

class tst_CaffeineModel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void toggleOnHoldsTheSettingsMode();
    void disabledModuleOnlyLogs();
    void refusalShowsTheMessageUntilASuccess();
    void menuText_data();
    void menuText();
    void endsWhenTheTimeIsUp_data();
    void endsWhenTheTimeIsUp();
    void setDuration();
    void disablingSwitchesOff();
};

// In systemOnly mode, switching on holds exactly one preventSystemSleep assertion and starts the
// countdown. Switching off releases it and stops the timer.
void tst_CaffeineModel::toggleOnHoldsTheSettingsMode()
{
    Fixture f;
    f.model.toggle();
    QVERIFY(f.model.isOn());
    QCOMPARE(f.power.held.values(),
        (QList<SimPowerAssertions::Assertion> {
            {PowerAssertionKind::preventSystemSleep, u"Orvi: Cafeína ligada pelo usuário"_s}}));
    QVERIFY(f.model.isTicking());
    QCOMPARE(lastLine(), u"ligada (modo systemOnly, 30 min)"_s);
    QCOMPARE(f.model.statusText(), u"Cafeína ligada · 30 min restantes"_s);
    f.model.toggle();
    QVERIFY(!f.model.isOn());
    QVERIFY(f.power.held.isEmpty());
    QVERIFY(!f.model.isTicking());
    QCOMPARE(lastLine(), u"desligada"_s);
}

// While the module is disabled, toggle changes nothing but writes the "ignored" line to the log.
void tst_CaffeineModel::disabledModuleOnlyLogs()
{
    Fixture f;
    f.model.setModuleEnabled(false);
    f.model.toggle();
    QVERIFY(!f.model.isOn());
    QVERIFY(f.power.held.isEmpty());
    QCOMPARE(lastLine(), u"atalho ignorado: módulo desligado"_s);
}

// When the system refuses the assertion, the model stays off with no timer. The message is both
// exposed and logged as an error. It clears on the next successful switch-on.
void tst_CaffeineModel::refusalShowsTheMessageUntilASuccess()
{
    Fixture f;
    f.power.refused = {PowerAssertionKind::preventSystemSleep};
    f.model.toggle();
    QVERIFY(!f.model.isOn());
    QVERIFY(!f.model.isTicking());
    const QString message
        = u"O sistema não deixou impedir o computador de dormir. Tente de novo; se persistir, use Copiar diagnóstico."_s;
    QCOMPARE(f.model.errorMessage(), message);
    QVERIFY(OrviLog::shared().errors().last().endsWith(message));
    f.power.refused.clear();
    f.model.toggle();
    QVERIFY(f.model.isOn());
    QCOMPARE(f.model.errorMessage(), QString());
}

// The menu text is empty unless shown is set. With shown set, an indefinite duration gives "∞" and
// 15 minutes gives "15 min".
void tst_CaffeineModel::menuText_data()
{
    QTest::addColumn<CaffeineDuration>("duration");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<std::optional<QString>>("text");
    QTest::newRow("hidden") << CaffeineDuration::indefinite << false << std::optional<QString>();
    QTest::newRow("no limit") << CaffeineDuration::indefinite << true << std::optional(u"∞"_s);
    QTest::newRow("15 min") << CaffeineDuration::minutes15 << true << std::optional(u"15 min"_s);
}

void tst_CaffeineModel::menuText()
{
    QFETCH(CaffeineDuration, duration);
    QFETCH(bool, shown);
    QFETCH(std::optional<QString>, text);
    Fixture f({duration, CaffeineMode::displayAndSystem, shown});
    f.model.toggle();
    QCOMPARE(f.states.last(), std::pair(true, text));
}

void tst_CaffeineModel::endsWhenTheTimeIsUp_data()
{
    QTest::addColumn<bool>("sleeps");
    QTest::newRow("timer") << false;
    QTest::newRow("woke past the end") << true;
}

// Two ways the time runs out. The "timer" row stops the queue at 1799 s, one second before the
// 30-minute end, to show it is still on, and then crosses the end. The other row moves only the
// clock two hours ahead and lets the wake notice end it. Both leave no queued work behind.
void tst_CaffeineModel::endsWhenTheTimeIsUp()
{
    QFETCH(bool, sleeps);
    Fixture f;
    f.model.toggle();
    QSignalSpy status(&f.model, &CaffeineModel::statusTextChanged);
    if (sleeps) {
        // Only the clock moves here. The switch-off is reached through workspace.wake().
        f.clock.advance(7200);
        f.workspace.wake();
    } else {
        f.queue.advance(1799);
        QVERIFY(f.model.isOn());
        f.queue.advance(1);
    }
    QVERIFY(!f.model.isOn());
    QCOMPARE(f.model.statusText(), u"Cafeína desligada"_s);
    // At least one status change is required; more than one is allowed.
    QVERIFY(status.size() >= 1);
    QVERIFY(f.power.held.isEmpty());
    QVERIFY(!f.model.isTicking());
    QCOMPARE(lastLine(), u"tempo acabou: desligada"_s);
    QCOMPARE(f.queue.pendingCount(), 0);
}

// While off, setDuration saves the value once. While on, 600 s in, setting the same two hours
// again saves nothing new but restarts the count to the full 7200 s with a single timer pending.
void tst_CaffeineModel::setDuration()
{
    Fixture f;
    QSignalSpy saved(&f.tools, &ToolsSettingsModel::caffeineChanged);
    f.model.setDuration(CaffeineDuration::hours2);
    QCOMPARE(saved.size(), 1);
    QCOMPARE(f.tools.caffeine().duration, CaffeineDuration::hours2);
    QVERIFY(!f.model.isOn());
    f.model.toggle();
    f.queue.advance(600);
    f.model.setDuration(CaffeineDuration::hours2);
    QCOMPARE(saved.size(), 1);
    QCOMPARE(f.model.controller().remaining(), std::optional(7200.0));
    QCOMPARE(f.queue.pendingCount(), 1);
}

// Disabling the module while on switches it off in the same way as toggle, including the log line
// and the controller's diagnostic text.
void tst_CaffeineModel::disablingSwitchesOff()
{
    Fixture f;
    f.model.toggle();
    f.model.setModuleEnabled(false);
    QVERIFY(!f.model.isOn());
    QVERIFY(f.power.held.isEmpty());
    QVERIFY(!f.model.isTicking());
    QCOMPARE(lastLine(), u"desligada"_s);
    QCOMPARE(f.model.controller().diagnosticText(), u"desligada"_s);
}

// No GUI is needed, so the test uses the GUI-less application.
QTEST_GUILESS_MAIN(tst_CaffeineModel)
#include "tst_CaffeineModel.moc"
