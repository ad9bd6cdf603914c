/*
 * Drives the pomodoro tab's QML view through the ToolTabViewTest helpers, using the base class's
 * tools, queue and clock with a sim notification center, scheduler, audio output and workspace.
 * init builds a fresh module for each test, with notifications already authorized, switches it on
 * and drains the queue; cleanup closes the view before resetting the module. The tests check the
 * main button and clock as the timer runs, the footer count and ring colour across a phase end,
 * the sound picker's model and stored choice, and the notice that replaces the footer when audio
 * fails to start.
 */
#include "app/Notifications/NotificationRouter.hpp"
#include "app/Pomodoro/PomodoroModule.hpp"
#include "platform/sim/SimAudioOutput.hpp"
#include "platform/sim/SimNotificationScheduler.hpp"
#include "platform/sim/SimNotifications.hpp"
#include "platform/sim/SimWorkspace.hpp"
#include "support/ToolTabViewTest.hpp"

#include <QAbstractItemModelTester>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

// The pomodoro tab as the user sees it, over the sim clock and audio output.
class tst_PomodoroTabView : public test::ToolTabViewTest {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void moduleDescribesItself();
    void mainButtonFollowsTheTimer();
    void footerCountsFocusesAndTheRingTurnsGreen();
    void soundPickerStoresTheChoice();
    void playerNoticeReplacesTheFooter();

private:
    void show() { showModuleTab(*m_module); }

    // These are held by unique_ptr so that each init rebuilds them fresh, while m_workspace is a
    // plain member that lives for the whole test object.
    std::unique_ptr<SimNotifications> m_notifications;
    std::unique_ptr<NotificationRouter> m_router;
    std::unique_ptr<SimNotificationScheduler> m_scheduler;
    std::unique_ptr<SimAudioOutput> m_audio;
    SimWorkspace m_workspace;
    std::unique_ptr<PomodoroModule> m_module;
};

void tst_PomodoroTabView::init()
{
    makeTools();
    m_notifications = std::make_unique<SimNotifications>();
    m_notifications->status = NotificationAuthorization::authorized;
    m_router = std::make_unique<NotificationRouter>(*m_notifications, *m_queue);
    m_scheduler = std::make_unique<SimNotificationScheduler>(*m_queue);
    m_audio = std::make_unique<SimAudioOutput>();
    // The services are bound by reference, so every object above must outlive m_module, which
    // cleanup resets first.
    m_module = std::make_unique<PomodoroModule>(PomodoroModel::Services {
        *m_tools, *m_router, *m_scheduler, *m_audio, m_workspace, *m_queue, *m_clock});
    // The module is switched on and its queued start-up work is drained before any test shows the
    // view.
    m_module->setActive(true);
    m_queue->runPending();
}

void tst_PomodoroTabView::cleanup()
{
    closeView();
    // The view is closed first, while the model it binds to still exists.
    m_module.reset();
}

void tst_PomodoroTabView::moduleDescribesItself()
{
    QCOMPARE(m_module->descriptor().id.rawValue, u"pomodoro"_s);
    QVERIFY(m_module->descriptor().permissions.isEmpty());
    QCOMPARE(m_module->viewModel(), &m_module->model());
    // The diagnostic summary reports notifications as on because init set the sim status to
    // authorized.
    QVERIFY(m_module->diagnosticSummary().contains(u"notificações: ligadas"_s));
}

// The button reads Iniciar, then Pausar while running, then Continuar while paused, and Reset
// returns it to Iniciar with a full 25:00; after 65 s running, 1500 - 65 = 1435 s shows as 23:55.
void tst_PomodoroTabView::mainButtonFollowsTheTimer()
{
    show();
    QCOMPARE(text("mainButton"), u"Iniciar"_s);
    QCOMPARE(text("clock"), u"25:00"_s);
    click(item("mainButton"));
    QCOMPARE(text("mainButton"), u"Pausar"_s);
    m_queue->advance(65);
    QCOMPARE(text("clock"), u"23:55"_s);
    click(item("mainButton"));
    QCOMPARE(text("mainButton"), u"Continuar"_s);
    click(item("resetButton"));
    QCOMPARE(text("mainButton"), u"Iniciar"_s);
    QCOMPARE(text("clock"), u"25:00"_s);
}

// 750 s is half the 1500 s focus, so the ring's progress is 0.5; another 750 s ends the focus, the
// footer switches to the singular, and the arc turns from blue to green for the break.
void tst_PomodoroTabView::footerCountsFocusesAndTheRingTurnsGreen()
{
    show();
    QCOMPARE(text("footer"), u"0 focos concluídos nesta sessão"_s);
    QCOMPARE(item("ring")->property("progress").toDouble(), 0.0);
    QCOMPARE(item("ring")->property("arcColor").value<QColor>(), QColor(u"#0a84ff"_s));
    click(item("mainButton"));
    m_queue->advance(750);
    QCOMPARE(item("ring")->property("progress").toDouble(), 0.5);
    m_queue->advance(750);
    QCOMPARE(text("footer"), u"1 foco concluído nesta sessão"_s);
    QCOMPARE(text("phase"), u"Pausa curta"_s);
    QCOMPARE(item("ring")->property("arcColor").value<QColor>(), QColor(u"#30d158"_s));
    saveShot(u"pomodoro-tab.png"_s);
}

// Index 0 is Sem som and index 7 is Ruído rosa in the nine titles; QAbstractItemModelTester checks
// the list model's consistency for as long as the test runs.
void tst_PomodoroTabView::soundPickerStoresTheChoice()
{
    auto *choices = m_module->model().soundChoices();
    QAbstractItemModelTester tester(choices, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(choices->titles(),
        (QStringList {u"Sem som"_s, u"Chuva (de dentro de casa)"_s, u"Chuva suave"_s, u"Cafeteria"_s,
            u"Floresta e vento"_s, u"Relógio (tique-taque)"_s, u"Ruído branco"_s, u"Ruído rosa"_s,
            u"Ruído marrom"_s}));
    show();
    QCOMPARE(item("soundPicker")->property("currentIndex").toInt(), 0);
    m_module->model().chooseSoundAt(7);
    QCOMPARE(m_tools->pomodoro().focusSoundID, std::optional(u"ruido-rosa"_s));
    QCOMPARE(item("soundPicker")->property("currentIndex").toInt(), 7);
    // Index 9 is one past the last entry, so the stored choice stays unchanged.
    m_module->model().chooseSoundAt(9); // past the end: nothing
    QCOMPARE(m_tools->pomodoro().focusSoundID, std::optional(u"ruido-rosa"_s));
    m_module->model().chooseSoundAt(0);
    QCOMPARE(m_tools->pomodoro().focusSoundID, std::nullopt); // none, not the empty text
    QCOMPARE(item("soundPicker")->property("currentIndex").toInt(), 0);

    // The volume slider follows a change made through the model.
    m_module->model().setVolume(0.8);
    QCOMPARE(item("volume")->property("value").toDouble(), 0.8);
}

// startFailure makes the sim audio refuse to start, so clicking the sound button for Ruído branco
// (index 6) shows the failure text in the footer in orange.
void tst_PomodoroTabView::playerNoticeReplacesTheFooter()
{
    m_audio->startFailure = u"nenhuma saída de áudio neste computador."_s;
    m_module->model().chooseSoundAt(6);
    show();
    QCOMPARE(item("soundButton")->property("symbol").toString(), u"speaker.slash"_s);
    click(item("soundButton"));
    QCOMPARE(text("footer"), u"Som indisponível (Ruído branco): nenhuma saída de áudio neste computador."_s);
    QCOMPARE(item("footer")->property("color").value<QColor>(), QColor(u"#ff9f0a"_s));

    // Once the failure is cleared, picking another sound brings back the wave symbol and the
    // session count in the footer.
    m_audio->startFailure.reset();
    m_module->model().chooseSoundAt(8);
    QCOMPARE(item("soundButton")->property("symbol").toString(), u"speaker.wave.2.fill"_s);
    QCOMPARE(text("footer"), u"0 focos concluídos nesta sessão"_s);
}

QTEST_MAIN(tst_PomodoroTabView)
#include "tst_PomodoroTabView.moc"
