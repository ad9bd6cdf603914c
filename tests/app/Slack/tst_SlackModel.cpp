/*
 * Checks the Dock walk that looks for Slack's badge, and SlackModel, which turns each reading into
 * a state. Both run over simulated permissions, Dock accessibility, code signing, clock and
 * queues. SlackAXInspector::inspect runs directly on a simulated Dock tree, and its facts and item
 * list are compared field by field. SlackModel's refresh() queues a reading on the worker queue.
 * drain() runs that reading and then the main queue's hand-back, after which the state, reports,
 * log lines and list models are checked. Before each test, init() rebuilds the queues and resets
 * the simulations, clipboard, relaunch count and shared log.
 */
#include "app/Diagnostics/AppDiagnostics.hpp"
#include "app/Slack/SlackAXInspector.hpp"
#include "app/Slack/SlackModel.hpp"
#include "app/Slack/SlackModule.hpp"
#include "core/Diagnostics/DiagnosticsLog.hpp"
#include "platform/sim/SimClock.hpp"
#include "platform/sim/SimDockAccessibility.hpp"
#include "platform/sim/SimMainQueue.hpp"
#include "platform/sim/SimPermissions.hpp"
#include "platform/sim/SimWorkerQueue.hpp"
#include "support/SlackDock.hpp"

#include <QAbstractItemModelTester>
#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

using Kind = SlackBadgeState::Kind;

namespace {
using test::slackID;
// The accessibility attribute under which the simulated Dock holds a badge.
const QString label = u"AXStatusLabel"_s;
} // namespace

// The Dock walk and the Slack model over in-memory ports.
class tst_SlackModel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();

    void walkFindsSlackInTheList();
    void walkWithoutADock();
    void walkWhenTheDockRefusesItsChildren();
    void walkSearchesTheTreeWithoutAList();
    void walkKeepsABadgeReadError();

    void readingBecomesAState_data();
    void readingBecomesAState();
    void readingInFlightIsNotRepeated();
    void sameReadingLogsOnce();
    void pollingFollowsTheModule();
    void reportBeforeAndAfterAReading();
    void copyStepByStep();
    void accessibilityRequestAndRestart();
    void signingToolRunsOnce();
    void listModels();

private:
    std::unique_ptr<SlackModel> makeModel();
    // Runs the background reading and its hand-back.
    void drain()
    {
        // The worker runs first, so the reading's hand-back is already queued when the main queue
        // runs; the other order would leave it for the next drain.
        m_worker->runAll();
        m_queue->runPending();
    }

    // A fixed UTC time, so that lastCheck and the report's clock time can be compared exactly.
    SimClock m_clock {QDateTime(QDate(2026, 3, 5), QTime(14, 2, 9), Qt::UTC)};
    std::unique_ptr<SimMainQueue> m_queue;
    SimPermissions m_permissions;
    SimDockAccessibility m_dock;
    SimCodeSigning m_signing;
    std::unique_ptr<AppSigningProbe> m_probe;
    std::unique_ptr<SimWorkerQueue> m_worker;
    QStringList m_clipboard;
    int m_relaunches = 0;
};

void tst_SlackModel::init()
{
    m_clock.setNow(QDateTime(QDate(2026, 3, 5), QTime(14, 2, 9), Qt::UTC));
    // The main queue runs on the simulated clock, so advance() fires timed work such as polling.
    m_queue = std::make_unique<SimMainQueue>(m_clock);
    // Readings a previous test left queued never run.
    m_worker = std::make_unique<SimWorkerQueue>();
    m_permissions = {};
    m_permissions.trusted = true;
    // By default the app is trusted and the real call to the Dock succeeds.
    m_permissions.probe = AXProbeResult::success();
    m_dock.values.clear();
    m_dock.errors.clear();
    m_dock.bundleIDs.clear();
    m_dock.timeouts.clear();
    m_dock.opened.clear();
    m_dock.openedPages.clear();
    m_dock.dockPid = std::nullopt;
    // Only Slack is running unless a test replaces this list.
    m_dock.running = {{slackID, u"Slack"_s}};
    m_signing.runs = 0;
    // A new probe per test, so nothing it kept from an earlier test carries over.
    m_probe = std::make_unique<AppSigningProbe>(m_signing, u"/Applications/Orvi.app"_s);
    m_clipboard.clear();
    m_relaunches = 0;
    // The log is shared, and sameReadingLogsOnce counts its lines.
    OrviLog::shared().clear();
}

std::unique_ptr<SlackModel> tst_SlackModel::makeModel()
{
    // The clipboard callback records the text and returns the number of copies so far, and the
    // relaunch callback only counts. The zone three hours behind UTC sets the times shown in
    // reports.
    return std::make_unique<SlackModel>(SlackServices {m_permissions, m_dock, *m_probe,
        AppIdentity {u"/Applications/Orvi.app"_s, u"app.orvi.Orvi"_s, u"/home/ana"_s}, *m_worker, *m_queue,
        m_clock, QTimeZone(-3 * 3600),
        [this](const QString &text) {
            m_clipboard.append(text);
            return qint64(m_clipboard.size());
        },
        [this] { ++m_relaunches; }});
}

void tst_SlackModel::walkFindsSlackInTheList()
{
    test::buildSlackDock(m_dock, u"7"_s);
    const SlackAXInspector::Result result = SlackAXInspector::inspect(m_dock, true, false, true);
    SlackAXFacts expected;
    expected.trusted = true;
    expected.dockProcessFound = true;
    // The Dock process ID that buildSlackDock gives the simulation.
    expected.dockPID = 412;
    expected.dockChildrenError = 0;
    expected.dockChildrenCount = 1;
    expected.listFound = true;
    expected.listCount = 1;
    expected.itemCount = 2;
    expected.slackRunning = true;
    expected.slackItemFound = true;
    expected.slackMatchedBy = u"bundle"_s;
    expected.statusLabelError = 0;
    expected.statusLabelValue = u"7"_s;
    // Each item is named by its title with its bundle ID in brackets.
    expected.dockItemNames = {u"Finder [com.apple.finder]"_s, u"Slack [com.tinyspeck.slackmacgap]"_s};
    QCOMPARE(result.facts, expected);
    // Finder has no badge and keeps its read error, while Slack has "7" and error 0.
    QCOMPARE(result.items,
        (QList<DockItemInfo> {
            {u"Finder"_s, u"com.apple.finder"_s, std::nullopt, -25212}, {u"Slack"_s, slackID, u"7"_s, 0}}));
    // The walk set a 1.5 s timeout on elements 1 and 3.
    QCOMPARE(m_dock.timeouts.value(1), 1.5);
    QCOMPARE(m_dock.timeouts.value(3), 1.5);
}

void tst_SlackModel::walkWithoutADock()
{
    // With no Dock process set, nothing is walked: there is no children error and there are no
    // items.
    const SlackAXInspector::Result result = SlackAXInspector::inspect(m_dock, true, true, true);
    QVERIFY(!result.facts.dockProcessFound);
    QCOMPARE(result.facts.dockChildrenError, std::nullopt);
    QVERIFY(result.items.isEmpty());
}

void tst_SlackModel::walkWhenTheDockRefusesItsChildren()
{
    test::buildSlackDock(m_dock, u"7"_s);
    // The Dock element refuses its children, so the error is kept, the count is left empty and no
    // items are found.
    m_dock.fail(1, u"AXChildren"_s, -25211);
    const SlackAXInspector::Result result = SlackAXInspector::inspect(m_dock, true, true, true);
    QCOMPARE(result.facts.dockChildrenError, -25211);
    QCOMPARE(result.facts.dockChildrenCount, std::nullopt);
    QVERIFY(result.items.isEmpty());
}

void tst_SlackModel::walkSearchesTheTreeWithoutAList()
{
    // 1 → 20 (group) → 21 → 22 → Slack at depth 3; 30 → 31 → 32 → 33 → 34 too deep.
    m_dock.dockPid = 412;
    m_dock.set(1, u"AXChildren"_s, AXValue::makeElements({20, 30}));
    m_dock.set(20, u"AXRole"_s, AXValue::makeText(u"AXGroup"_s));
    m_dock.set(20, u"AXChildren"_s, AXValue::makeElements({21}));
    m_dock.set(21, u"AXChildren"_s, AXValue::makeElements({22}));
    m_dock.set(22, u"AXChildren"_s, AXValue::makeElements({23}));
    // This item has no bundle ID, so it can only be matched by its title.
    m_dock.item(23, u"slack "_s, std::nullopt, u"•"_s);
    m_dock.set(30, u"AXChildren"_s, AXValue::makeElements({31}));
    m_dock.set(31, u"AXChildren"_s, AXValue::makeElements({32}));
    m_dock.set(32, u"AXChildren"_s, AXValue::makeElements({33}));
    m_dock.set(33, u"AXChildren"_s, AXValue::makeElements({34}));
    // Mail sits deeper than the walk searches, so Slack is the only item counted.
    m_dock.item(34, u"Mail"_s, u"com.apple.mail"_s, std::nullopt);
    const SlackAXInspector::Result result = SlackAXInspector::inspect(m_dock, true, true, true);
    QVERIFY(!result.facts.listFound);
    QCOMPARE(result.facts.listCount, 0);
    QCOMPARE(result.facts.itemCount, 1);
    QCOMPARE(result.facts.slackMatchedBy, u"nome"_s);
    // With no bundle ID the name reads "[sem bundle]", and it keeps the title's trailing space.
    QCOMPARE(result.facts.dockItemNames, QStringList {u"slack  [sem bundle]"_s});
    QCOMPARE(result.facts.statusLabelValue, u"•"_s);
}

void tst_SlackModel::walkKeepsABadgeReadError()
{
    // No badge text is set, so the read fails, and the error is kept both on the item and in the
    // facts.
    test::buildSlackDock(m_dock, std::nullopt);
    const SlackAXInspector::Result result = SlackAXInspector::inspect(m_dock, true, true, true);
    QCOMPARE(result.items[1].statusLabelError, -25212);
    QCOMPARE(result.items[1].statusLabel, std::nullopt);
    QCOMPARE(result.facts.statusLabelError, -25212);
    QCOMPARE(result.facts.statusLabelValue, std::nullopt);
}

void tst_SlackModel::readingBecomesAState_data()
{
    QTest::addColumn<bool>("trusted");
    QTest::addColumn<AXProbeResult>("probe");
    QTest::addColumn<bool>("running");
    QTest::addColumn<bool>("dock");
    QTest::addColumn<SlackBadgeState>("state");
    QTest::newRow("count") << true << AXProbeResult::success() << true << true
                           << SlackBadgeState::makeCount(7, false);
    // Marked trusted, but the real call fails, so the model still asks for accessibility.
    QTest::newRow("stale grant hides the badge") << true << AXProbeResult::apiDisabled() << true << true
                                                 << SlackBadgeState::make(Kind::needsAccessibility);
    QTest::newRow("not granted") << false << AXProbeResult::noTarget() << true << true
                                 << SlackBadgeState::make(Kind::needsAccessibility);
    QTest::newRow("closed") << true << AXProbeResult::success() << false << true
                            << SlackBadgeState::make(Kind::slackNotRunning);
    // Slack runs but the Dock has no items, so the Dock counts as unreadable.
    QTest::newRow("no Dock items") << true << AXProbeResult::noTarget() << true << false
                                   << SlackBadgeState::make(Kind::dockUnreadable);
}

void tst_SlackModel::readingBecomesAState()
{
    QFETCH(bool, trusted);
    QFETCH(AXProbeResult, probe);
    QFETCH(bool, running);
    QFETCH(bool, dock);
    QFETCH(SlackBadgeState, state);
    m_permissions.trusted = trusted;
    m_permissions.probe = probe;
    if (!running)
        m_dock.running = {{u"com.apple.mail"_s, u"Mail"_s}};
    if (dock)
        test::buildSlackDock(m_dock, u"7"_s);
    auto model = makeModel();
    model->refresh(false);
    drain();
    QCOMPARE(model->state(), state);
    // Every row, failures included, stamps the check time and keeps the walk's facts.
    QCOMPARE(model->lastCheck(), m_clock.now());
    QVERIFY(model->axFacts().has_value());
}

void tst_SlackModel::readingInFlightIsNotRepeated()
{
    test::buildSlackDock(m_dock, u"2"_s);
    auto model = makeModel();
    model->refresh(false);
    // A refresh while one is pending queues nothing more, even with the true argument.
    model->refresh(true);
    QCOMPARE(m_worker->pendingCount(), 1);
    // attempted() is already true before the reading has run.
    QVERIFY(model->attempted());
    drain();
    QCOMPARE(model->state(), SlackBadgeState::makeCount(2, false));
    QCOMPARE(model->countText(), u"2"_s);
    QCOMPARE(model->message(), u"2 itens não lidos"_s);
}

void tst_SlackModel::sameReadingLogsOnce()
{
    // A "99+" badge reads as 99 with the cap flag set.
    test::buildSlackDock(m_dock, u"99+"_s);
    auto model = makeModel();
    model->refresh(false);
    drain();
    // An identical reading adds no log line.
    model->refresh(false);
    drain();
    const QStringList lines = OrviLog::shared().lines();
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines[0].endsWith(
                 u"[slack] count(99, capped: true) (itens do Dock: 2); AXIsProcessTrusted=sim; chamada "
                 u"real ao Dock=success; veredito: funcionando (chamada real ao Dock ok)"_s),
        qPrintable(lines[0]));
    // Changing the badge to a dot changes the reading, so a second line is logged and the state
    // becomes Dot.
    m_dock.set(3, label, AXValue::makeText(u"•"_s));
    model->refresh(false);
    drain();
    QCOMPARE(OrviLog::shared().lines().size(), 2);
    QCOMPARE(model->stateKind(), SlackModel::StateKind::Dot);
}

void tst_SlackModel::pollingFollowsTheModule()
{
    test::buildSlackDock(m_dock, u"1"_s);
    auto model = makeModel();
    SlackModule module(*model);
    QCOMPARE(module.descriptor().id, ModuleID(u"slack"_s));
    module.setActive(true);
    // Activating again while already active queues no second reading.
    module.setActive(true);
    QCOMPARE(m_worker->pendingCount(), 1);
    drain();
    // After the 3 s interval, the next reading is queued.
    m_queue->advance(3);
    QCOMPARE(m_worker->pendingCount(), 1);
    drain();
    QVERIFY(module.diagnosticSummary().startsWith(
        u"lendo o Dock a cada 3 s; estado: count(1, capped: false); "_s));
    module.setActive(false);
    // Once inactive, even 30 s of time queues nothing.
    m_queue->advance(30);
    QCOMPARE(m_worker->pendingCount(), 0);
    QVERIFY(module.diagnosticSummary().startsWith(u"desligado; "_s));
    module.setActive(true);
    QCOMPARE(m_worker->pendingCount(), 1); // reads at once again
}

void tst_SlackModel::reportBeforeAndAfterAReading()
{
    auto model = makeModel();
    // Before any reading, the steps hold a placeholder and the summary is empty.
    QCOMPARE(model->stepByStepLines(), QStringList {u"(ainda não verificado)"_s});
    QVERIFY(model->summaryLines().isEmpty());
    test::buildSlackDock(m_dock, std::nullopt);
    model->refresh(false);
    drain();
    QCOMPARE(model->state(), SlackBadgeState::make(Kind::noBadge));
    const QStringList report = model->stepByStepLines();
    // The clock's 14:02:09 UTC, shown in the zone three hours behind.
    QCOMPARE(report[0], u"Verificado às 11:02:09"_s);
    QCOMPARE(report[1], u"Orvi em: /Applications/Orvi.app (outro local)"_s);
    QCOMPARE(report[3],
        u"Assinatura: Identifier=app.orvi.Orvi; Authority=sem Authority (não confirmado); "
        u"TeamIdentifier=(sem team); Signature=?"_s);
    QCOMPARE(model->summaryLines().last(),
        u"Veredito: Achei o ícone do Slack, mas ele não tem selo agora: 0 mensagens novas OU o selo está "
        u"desligado (no "
        u"Slack ou nas Notificações do macOS)."_s);
    QCOMPARE(model->detail(), u"O Orvi lê o selo do Slack no Dock a cada 3 segundos. Sem selo = 0."_s);
}

void tst_SlackModel::copyStepByStep()
{
    auto model = makeModel();
    // Copied before any reading, the text reports untrusted and noTarget although the simulated
    // permissions say trusted and success.
    model->copyStepByStep();
    QCOMPARE(m_clipboard,
        QStringList {
            u"Orvi — diagnóstico do Slack/Acessibilidade\n\nAXIsProcessTrusted=não; chamada real ao "
            u"Dock=noTarget; veredito: marcada como confiável; chamada real não confirmada\n(ainda não "
            u"verificado)"_s});
}

void tst_SlackModel::accessibilityRequestAndRestart()
{
    m_permissions.trusted = false;
    m_permissions.probe = AXProbeResult::noTarget();
    auto model = makeModel();
    model->refresh(false);
    drain();
    QCOMPARE(model->verdict(), AccessibilityVerdict::notGranted);
    // Before a request, no restart is offered and the guidance is empty.
    QVERIFY(!model->offersRestart());
    QCOMPARE(model->guidance(), u""_s);
    QCOMPARE(model->title(), u"Sem permissão de Acessibilidade"_s);
    // Requesting opens the accessibility pane, and from then on the model offers a restart with
    // guidance.
    model->requestAccessibility();
    QCOMPARE(m_permissions.openedPanes, QStringList {u"Privacy_Accessibility"_s});
    QVERIFY(model->offersRestart());
    QVERIFY(model->guidance().startsWith(u"Ainda sem permissão."_s));
    // Restart goes through the relaunch callback.
    model->restartOrvi();
    QCOMPARE(m_relaunches, 1);

    m_permissions.trusted = true;
    // Trusted, but the real call to the Dock reports the API as disabled, which gives a different
    // title.
    m_permissions.probe = AXProbeResult::apiDisabled();
    model->refresh(false);
    drain();
    QCOMPARE(model->title(), u"Acessibilidade ligada, mas o macOS não valeu"_s);

    // Slack is opened by bundle ID, and the notification settings open one page.
    model->openSlack();
    model->openNotificationSettings();
    QCOMPARE(m_dock.opened, QStringList {slackID});
    QCOMPARE(m_dock.openedPages.size(), 1);
}

void tst_SlackModel::signingToolRunsOnce()
{
    // The signing tool cannot be launched.
    m_signing.answer = {CodesignRun::Kind::launchFailed, u"não existe neste sistema"_s, 0};
    auto model = makeModel();
    model->refresh(false);
    drain();
    model->refresh(false);
    drain();
    // Two readings run the tool only once, and the kept failure is reported with a prefix.
    QCOMPARE(m_signing.runs.load(), 1);
    QCOMPARE(model->axContext()->signingError, u"não consegui rodar o codesign: não existe neste sistema"_s);
}

void tst_SlackModel::listModels()
{
    test::buildSlackDock(m_dock, std::nullopt);
    auto model = makeModel();
    // The testers check both list models through the reading's updates.
    QAbstractItemModelTester steps(
        model->stepsModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QAbstractItemModelTester summary(
        model->summaryModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The summary model is empty before a reading.
    QCOMPARE(model->summaryModel()->count(), 0);
    model->refresh(false);
    drain();
    QCOMPARE(model->stepsModel()->count(), 3);
    QCOMPARE(model->stepsModel()->lines().first(),
        u"1. O Orvi lê o selo (contador) do ícone do Slack no Dock. Sem selo = 0."_s);
    // The summary model mirrors summaryLines().
    QCOMPARE(model->summaryModel()->lines(), model->summaryLines());
}

QTEST_MAIN(tst_SlackModel)
#include "tst_SlackModel.moc"
