#include "app/Slack/SlackModel.hpp"
#include "app/Slack/SlackModule.hpp"
#include "core/Diagnostics/DiagnosticsLog.hpp"
#include "platform/sim/SimClock.hpp"
#include "platform/sim/SimDockAccessibility.hpp"
#include "platform/sim/SimMainQueue.hpp"
#include "platform/sim/SimPermissions.hpp"
#include "platform/sim/SimWorkerQueue.hpp"
#include "support/SlackDock.hpp"
#include "support/TabViewTest.hpp"

#include <QQuickItem>
#include <QQuickView>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {
using test::slackID;
} // namespace

// The Slack tab as the user sees it, over an in-memory Dock.
class tst_SlackTabView : public test::TabViewTest {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void cappedCountShowsTheNumberAlone();
    void noBadgeShowsItsStepsAndDetailsAfterAReading();
    void restartIsOfferedAfterAnAttempt();
    void staleGrantOffersTheRestartAtOnce();
    void slackNotRunningShowsOnlyItsEmptyState();

private:
    void show() { showModuleTab(*m_module); }
    // Runs one reading through the background queue and its hand-back.
    void read()
    {
        m_model->refresh(false);
        m_worker->runAll();
        m_queue->runPending();
    }
    QQuickItem *shown(const char *name) const { return test::visibleItem(m_tab, name); }
    QString textOf(const char *name) const { return test::visibleText(m_tab, name); }
    // The empty state's text of that name ("title", "detail").
    QString emptyText(const char *name) const { return test::visibleText(shown("emptyState"), name); }
    // Scrolls the tab's content, as the user would, until the item shows.
    void reveal(QQuickItem *target)
    {
        for (QQuickItem *p = target->parentItem(); p; p = p->parentItem()) {
            if (!p->inherits("QQuickFlickable"))
                continue;
            const auto *content = p->property("contentItem").value<QQuickItem *>();
            const qreal top = target->mapToItem(content, QPointF(0, 0)).y();
            const qreal room = std::max(0.0, p->property("contentHeight").toReal() - p->height());
            p->setProperty("contentY", std::clamp(top - 8, 0.0, room));
            return;
        }
    }
    void clickRevealed(QQuickItem *target)
    {
        QVERIFY(target);
        reveal(target);
        test::clickCentre(m_view.get(), target);
    }
    QStringList linesOf(const char *section) const
    {
        QStringList lines;
        for (QQuickItem *child : shown(section)->childItems())
            if (child->objectName() == u"disclosureLine"_s && child->isVisible())
                lines.append(child->property("text").toString());
        return lines;
    }

    SimClock m_clock {QDateTime(QDate(2026, 3, 5), QTime(14, 2, 9), Qt::UTC)};
    std::unique_ptr<SimMainQueue> m_queue;
    SimPermissions m_permissions;
    SimDockAccessibility m_dock;
    SimCodeSigning m_signing;
    std::unique_ptr<AppSigningProbe> m_probe;
    std::unique_ptr<SimWorkerQueue> m_worker;
    QStringList m_clipboard;
    int m_relaunches = 0;
    std::unique_ptr<SlackModel> m_model;
    std::unique_ptr<SlackModule> m_module;
};

void tst_SlackTabView::init()
{
    // Any warning (a click outside the window) fails the test; the tab's own are checked in cleanup().
    QTest::failOnWarning(QRegularExpression(u".*"_s));
    test::QmlWarnings::start();
    OrviLog::shared().clear();
    m_queue = std::make_unique<SimMainQueue>(m_clock);
    // Readings a previous test left queued never run.
    m_worker = std::make_unique<SimWorkerQueue>();
    m_permissions = {};
    m_permissions.trusted = true;
    m_permissions.probe = AXProbeResult::success();
    m_dock.values.clear();
    m_dock.errors.clear();
    m_dock.bundleIDs.clear();
    m_dock.opened.clear();
    m_dock.running = {{slackID, u"Slack"_s}};
    m_probe = std::make_unique<AppSigningProbe>(m_signing, u"/usr/bin/orvi"_s);
    m_clipboard.clear();
    m_relaunches = 0;
    m_model = std::make_unique<SlackModel>(SlackServices {m_permissions, m_dock, *m_probe,
        AppIdentity {u"/usr/bin/orvi"_s, u"app.orvi.Orvi"_s, u"/home/ana"_s}, *m_worker, *m_queue, m_clock,
        QTimeZone(-3 * 3600),
        [this](const QString &text) {
            m_clipboard.append(text);
            return qint64(m_clipboard.size());
        },
        [this] { ++m_relaunches; }});
    m_module = std::make_unique<SlackModule>(*m_model);
}

void tst_SlackTabView::cleanup()
{
    closeView();
    m_module.reset();
    m_model.reset();
    test::QmlWarnings::stopAndExpectNone();
}

void tst_SlackTabView::cappedCountShowsTheNumberAlone()
{
    test::buildSlackDock(m_dock, u"3+"_s);
    read();
    show();
    QCOMPARE(textOf("bigNumber"), u"3+"_s);
    QCOMPARE(textOf("countMessage"), u"3+ itens não lidos"_s);
    QVERIFY(!shown("emptyState"));
    QVERIFY(!shown("howToFix"));
    QVERIFY(!shown("technicalDetails"));
    test::saveShot(m_view.get(), u"slack-tab-count.png"_s);
}

void tst_SlackTabView::noBadgeShowsItsStepsAndDetailsAfterAReading()
{
    show(); // before any reading
    QCOMPARE(emptyText("title"), u"Sem mensagens novas (0)"_s);
    QCOMPARE(emptyText("detail"), u"O Orvi lê o selo do Slack no Dock a cada 3 segundos. Sem selo = 0."_s);
    QCOMPARE(test::visibleText(shown("emptyState"), "action"), u"Verificar agora"_s);
    QVERIFY(shown("howToFix"));
    QVERIFY(!shown("technicalDetails"));

    test::buildSlackDock(m_dock, std::nullopt);
    read();
    QCOMPARE(m_model->stateKind(), SlackModel::StateKind::NoBadge);
    QVERIFY(shown("technicalDetails"));
    // Closed at first; a click on its title opens the numbered steps.
    QVERIFY(linesOf("howToFix").isEmpty());
    clickRevealed(test::visibleItem(shown("howToFix"), "disclosureTitle"));
    const QStringList steps = linesOf("howToFix");
    QCOMPARE(steps.size(), 3);
    QVERIFY(steps[0].startsWith(u"1. O Orvi lê o selo (contador)"_s));
    QVERIFY(steps[1].startsWith(u"2. "_s));
    QVERIFY(steps[2].startsWith(u"3. "_s));
    test::saveShot(m_view.get(), u"slack-tab-no-badge.png"_s);
    clickRevealed(test::visibleItem(shown("technicalDetails"), "disclosureTitle"));
    QVERIFY(!linesOf("technicalDetails").isEmpty());
    // Too tall for the tab: it starts at the top and scrolls.
    QVERIFY(shown("stateBody"));
    QCOMPARE(shown("stateBody")->y(), 0.0);

    // "Copiar passo a passo" copies the whole report, not the lines shown.
    clickRevealed(shown("copyButton"));
    QCOMPARE(m_clipboard.size(), 1);
    QVERIFY(m_clipboard[0].startsWith(u"Orvi — diagnóstico do Slack/Acessibilidade\n\n"_s));
    // "Verificar agora" reads again.
    clickRevealed(test::visibleItem(shown("emptyState"), "action"));
    QCOMPARE(m_worker->pendingCount(), 1);
}

void tst_SlackTabView::restartIsOfferedAfterAnAttempt()
{
    m_permissions.trusted = false;
    m_permissions.probe = AXProbeResult::noTarget();
    read();
    show();
    QCOMPARE(m_model->verdict(), AccessibilityVerdict::notGranted);
    QCOMPARE(emptyText("title"), u"Sem permissão de Acessibilidade"_s);
    QCOMPARE(test::visibleText(shown("emptyState"), "action"), u"Liberar Acessibilidade"_s);
    QVERIFY(shown("checkAgainButton"));
    QVERIFY(!shown("restartButton"));
    QVERIFY(!shown("guidance"));

    test::clickCentre(m_view.get(), test::visibleItem(shown("emptyState"), "action"));
    QCOMPARE(m_permissions.openedPanes, QStringList {u"Privacy_Accessibility"_s});
    QVERIFY(shown("restartButton"));
    QVERIFY(textOf("guidance").startsWith(u"Ainda sem permissão."_s));
    test::saveShot(m_view.get(), u"slack-tab-after-attempt.png"_s);
    test::clickCentre(m_view.get(), shown("restartButton"));
    QCOMPARE(m_relaunches, 1);
}

void tst_SlackTabView::staleGrantOffersTheRestartAtOnce()
{
    m_permissions.trusted = true;
    m_permissions.probe = AXProbeResult::apiDisabled();
    test::buildSlackDock(m_dock, u"5"_s);
    read();
    show();
    QCOMPARE(m_model->verdict(), AccessibilityVerdict::staleGrant);
    QCOMPARE(emptyText("title"), u"Acessibilidade ligada, mas o macOS não valeu"_s);
    QVERIFY(!m_model->attempted());
    QVERIFY(shown("restartButton"));
    QVERIFY(shown("guidance"));
    // "Já liberei: verificar" reads again and counts as an attempt.
    test::clickCentre(m_view.get(), shown("checkAgainButton"));
    QVERIFY(m_model->attempted());
    QCOMPARE(m_worker->pendingCount(), 1);
}

void tst_SlackTabView::slackNotRunningShowsOnlyItsEmptyState()
{
    m_dock.running = {{u"com.apple.mail"_s, u"Mail"_s}};
    test::buildSlackDock(m_dock, u"7"_s);
    read();
    show();
    QCOMPARE(emptyText("title"), u"O Slack está fechado"_s);
    QCOMPARE(emptyText("detail"), u"Abra o Slack para o Orvi contar as mensagens não lidas."_s);
    QVERIFY(!shown("howToFix"));
    QVERIFY(!shown("technicalDetails"));
    QVERIFY(!shown("checkAgainButton"));
    // Short enough to sit in the middle of the tab.
    QVERIFY(QQuickTest::qWaitForPolish(m_view.get()));
    QQuickItem *empty = shown("emptyState");
    QCOMPARE(
        qRound(empty->mapToItem(m_tab, QPointF(0, empty->height() / 2)).y()), qRound(m_tab->height() / 2));
    test::saveShot(m_view.get(), u"slack-tab-closed.png"_s);
    test::clickCentre(m_view.get(), test::visibleItem(shown("emptyState"), "action"));
    QCOMPARE(m_dock.opened, QStringList {slackID});
}

QTEST_MAIN(tst_SlackTabView)
#include "tst_SlackTabView.moc"
