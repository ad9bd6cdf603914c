/*
 * Drives HomeAccessibilityModel with a simulated clock, main queue, in-memory defaults and system
 * log, and with a check function that only parks its completion callbacks in m_pending. Tests move
 * time with the queue, then answer() hands the oldest parked check a trust flag and a probe
 * result. After each answer they read the card state, the stored signing class, the prompt and
 * settings counters and the "ax check" lines in the log. init builds fresh services and a model
 * before every test, and cleanup drops the model first.
 */
#include "app/Home/HomeAccessibilityModel.hpp"
#include "core/Diagnostics/DiagnosticsLog.hpp"
#include "core/Settings/MemoryUserDefaults.hpp"
#include "platform/sim/SimClock.hpp"
#include "platform/sim/SimMainQueue.hpp"
#include "platform/sim/SimSystemLog.hpp"

#include <QSignalSpy>
#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

// Split screen's answers, held until the test gives them: checks overlap only as the test says.
class tst_HomeAccessibilityModel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void firstCheckTwoSecondsAfterLaunch();
    void trustedDesktopNeverShowsTheCard();
    void panelOpeningsDuringACheckQueueOne();
    void threeFailuresShowTheCardWithLogs();
    void clickPromptsOpensSettingsAndChecksFast();
    void signingClassRememberedAndCompared();
    void firstNegativeWithNothingStoredKeepsSigning();
    void unchangedResultPublishesNothing();

private:
    // The reasons of the checks logged so far, in order.
    QStringList reasons() const
    {
        // Picks the reason word from each check line: for "ax check: motivo=launch trusted=true
        // ..." the third space-separated section is "motivo=launch", and mid(7) drops the seven
        // characters of "motivo=", leaving "launch".
        QStringList out;
        for (const SimSystemLog::Entry &entry : m_log->entries())
            if (entry.message.startsWith(u"ax check: motivo="_s))
                out << entry.message.section(u' ', 2, 2).mid(7);
        return out;
    }
    void answer(bool trusted, AXProbeResult probe)
    {
        // A failed QVERIFY here returns from this helper only, but the test is still marked
        // failed.
        QVERIFY(!m_pending.isEmpty());
        // Oldest first, so answers reach checks in the order they were started.
        auto done = m_pending.takeFirst();
        done(trusted, probe);
    }
    void makeModel()
    {
        // After queue, clock, defaults and log come the parking check function, a prompt that
        // counts and answers false, a settings opener that only counts, and a signing provider
        // that reads m_signing on each call, so a test can change the class between checks.
        m_model = std::make_unique<HomeAccessibilityModel>(
            HomeAccessibilityServices {*m_queue, *m_clock, *m_defaults, *m_log,
                [this](std::function<void(bool, AXProbeResult)> done) { m_pending.append(std::move(done)); },
                [this](std::function<void(bool)> done) {
                    ++m_prompts;
                    // Posted rather than called, so the prompt's answer, and the check it starts,
                    // wait until the queue runs.
                    m_queue->post([done] { done(false); });
                },
                [this] { ++m_settingsOpened; }, [this] { return m_signing; }});
    }

    std::unique_ptr<SimClock> m_clock;
    std::unique_ptr<SimMainQueue> m_queue;
    std::unique_ptr<MemoryUserDefaults> m_defaults;
    std::unique_ptr<SimSystemLog> m_log;
    QList<std::function<void(bool, AXProbeResult)>> m_pending;
    int m_prompts = 0;
    int m_settingsOpened = 0;
    // The signing class reported until a test changes it; init puts it back.
    std::optional<QString> m_signing = u"desenvolvimento"_s;
    std::unique_ptr<HomeAccessibilityModel> m_model;
};

void tst_HomeAccessibilityModel::init()
{
    // The shared log lives for the whole process; clearing it lets
    // threeFailuresShowTheCardWithLogs read its own last line.
    OrviLog::shared().clear();
    m_clock = std::make_unique<SimClock>();
    m_queue = std::make_unique<SimMainQueue>(*m_clock);
    m_defaults = std::make_unique<MemoryUserDefaults>();
    m_log = std::make_unique<SimSystemLog>();
    m_pending.clear();
    m_prompts = 0;
    m_settingsOpened = 0;
    m_signing = u"desenvolvimento"_s;
    makeModel();
}

void tst_HomeAccessibilityModel::cleanup()
{
    // The model holds references into the services, so it goes before the next init replaces them.
    m_model.reset();
}

void tst_HomeAccessibilityModel::firstCheckTwoSecondsAfterLaunch()
{
    m_model->start();
    // A second start must not schedule a second launch check: exactly one is pending at 2 s.
    m_model->start();
    // At 1.5 s nothing has been asked yet; the launch check falls due at 2 s.
    m_queue->advance(1.5);
    QVERIFY(m_pending.isEmpty());
    m_queue->advance(0.5);
    QCOMPARE(m_pending.size(), 1);
    answer(false, AXProbeResult::noTarget());
    QCOMPARE(reasons(), QStringList {u"launch"_s});
    // Counting has begun: the next check is a second later, with reason "timer".
    m_queue->advance(1);
    answer(false, AXProbeResult::noTarget());
    QCOMPARE(reasons(), (QStringList {u"launch"_s, u"timer"_s}));
}

void tst_HomeAccessibilityModel::trustedDesktopNeverShowsTheCard()
{
    m_model->start();
    m_queue->advance(2);
    // A trusted, successful answer records the current signing class and leaves no timer running.
    answer(true, AXProbeResult::success());
    QVERIFY(!m_model->cardVisible());
    QVERIFY(!m_model->hasTimer());
    QCOMPARE(m_defaults->string(u"orvi.ax.lastTrustedSigning"_s), std::optional(u"desenvolvimento"_s));
    // The full check line, field by field, as the reasons() helper parses it.
    QCOMPARE(m_log->entries().last().message,
        u"ax check: motivo=launch trusted=true probe=success evidencia=positive negativas=0"_s);
}

void tst_HomeAccessibilityModel::panelOpeningsDuringACheckQueueOne()
{
    m_model->start();
    m_queue->advance(2);
    QVERIFY(m_model->isChecking());
    // Two openings during a running check leave one follow-up: after the first answer exactly one
    // more check waits, and after that none.
    m_model->panelOpened();
    m_model->panelOpened();
    QVERIFY(m_model->card().isPanelOpen);
    QCOMPARE(m_pending.size(), 1);
    answer(true, AXProbeResult::success());
    QCOMPARE(m_pending.size(), 1);
    answer(true, AXProbeResult::success());
    QVERIFY(m_pending.isEmpty());
    QCOMPARE(reasons(), (QStringList {u"launch"_s, u"panelOpened"_s}));
    m_model->panelClosed();
    QVERIFY(!m_model->card().isPanelOpen);
}

void tst_HomeAccessibilityModel::threeFailuresShowTheCardWithLogs()
{
    QSignalSpy shown(m_model.get(), &HomeAccessibilityModel::cardChanged);
    m_model->start();
    // Failed checks at 2, 3 and 4 s; cardChanged fires once, when the card first shows.
    for (int i = 0; i < 3; ++i) {
        m_queue->advance(i == 0 ? 2 : 1);
        answer(false, AXProbeResult::apiDisabled());
    }
    QVERIFY(m_model->cardVisible());
    QCOMPARE(shown.size(), 1);
    QCOMPARE(m_model->title(), u"Ativar divisão de tela"_s);
    QCOMPARE(m_model->subtitle(), u"Permita o Orvi em Acessibilidade"_s);
    QCOMPARE(m_log->entries().last().message,
        u"ax card MOSTRADO: trusted=false probe=apiDisabled assinatura=desenvolvimento assinaturaMudou=false "
        "motivo=timer texto=ativar"_s);
    // The shared diagnostics log gets a line too; endsWith skips whatever leads the line.
    QVERIFY(OrviLog::shared().lines().last().endsWith(
        u"card MOSTRADO (trusted=false, probe=apiDisabled, assinatura=desenvolvimento, motivo=timer)"_s));
    // While shown, a check every 10 s; one success hides it.
    m_queue->advance(9.5);
    QVERIFY(m_pending.isEmpty());
    m_queue->advance(0.5);
    // Trusted with a non-success probe is enough to hide the card, and cardChanged fires a second
    // time.
    answer(true, AXProbeResult::other(-25204));
    QVERIFY(!m_model->cardVisible());
    QCOMPARE(shown.size(), 2);
}

void tst_HomeAccessibilityModel::clickPromptsOpensSettingsAndChecksFast()
{
    m_model->start();
    m_queue->advance(2);
    answer(false, AXProbeResult::noTarget());
    // activate records the prompt in defaults, asks once, opens settings once and stamps the click
    // with the clock's uptime.
    m_model->activate();
    QVERIFY(m_defaults->boolValue(u"orvi.split.promptedAccessibility"_s));
    QCOMPARE(m_prompts, 1);
    QCOMPARE(m_settingsOpened, 1);
    QCOMPARE(m_model->card().lastClickAt, std::optional(m_clock->uptime()));
    // The prompt's answer starts a check with reason "click" (too close to the last counted one to
    // count); timers then every 1.5 s.
    m_queue->runPending();
    answer(false, AXProbeResult::noTarget());
    QCOMPARE(m_model->card().negativesSinceClick, 0);
    // Three timer checks at 1.5 s steps, each negative, bring the count since the click to 3.
    for (int i = 0; i < 3; ++i) {
        m_queue->advance(1.5);
        answer(false, AXProbeResult::noTarget());
    }
    QCOMPARE(reasons(), (QStringList {u"launch"_s, u"click"_s, u"timer"_s, u"timer"_s, u"timer"_s}));
    QCOMPARE(m_model->card().negativesSinceClick, 3);
    QCOMPARE(m_model->title(), u"Ativar divisão de tela"_s); // 4.5 s after the click
    for (int i = 0; i < 2; ++i) {
        m_queue->advance(1.5);
        answer(false, AXProbeResult::noTarget());
    }
    QCOMPARE(m_model->title(), u"Ativar divisão de tela"_s); // 7.5 s
    // 9 s after the click: the timer brings the re-add text before it checks.
    m_queue->advance(1.5);
    QCOMPARE(m_model->title(), u"Reativar divisão de tela"_s);
    QCOMPARE(m_model->subtitle(), u"Em Acessibilidade, remova o Orvi com \u2212 e adicione com +"_s);
}

void tst_HomeAccessibilityModel::signingClassRememberedAndCompared()
{
    m_model->start();
    m_queue->advance(2);
    answer(true, AXProbeResult::success());
    // The first trusted result stores "desenvolvimento" as the last trusted class.
    QCOMPARE(m_defaults->string(u"orvi.ax.lastTrustedSigning"_s), std::optional(u"desenvolvimento"_s));
    // An unknown class is never stored and never a change.
    m_signing.reset();
    m_model->check(OrviAccessibilityCard::Reason::becameActive);
    answer(true, AXProbeResult::success());
    QCOMPARE(m_defaults->string(u"orvi.ax.lastTrustedSigning"_s), std::optional(u"desenvolvimento"_s));
    // A negative while the class is unknown does not count as a change.
    m_model->check(OrviAccessibilityCard::Reason::becameActive);
    answer(false, AXProbeResult::noTarget());
    QVERIFY(!m_model->card().signingChanged);
    // Another class with failing checks: the re-add text as soon as the card shows.
    m_signing = u"assinado"_s;
    // Two more negatives at 1 s steps follow the becameActive one; the current class "assinado"
    // differs from the stored one, so signingChanged is set and the card opens already on the
    // re-add title.
    for (int i = 0; i < 2; ++i) {
        m_queue->advance(1);
        answer(false, AXProbeResult::noTarget());
    }
    QVERIFY(m_model->card().signingChanged);
    QVERIFY(m_model->cardVisible());
    QCOMPARE(m_model->title(), u"Reativar divisão de tela"_s);
}

void tst_HomeAccessibilityModel::firstNegativeWithNothingStoredKeepsSigning()
{
    m_model->start();
    m_queue->advance(2);
    answer(false, AXProbeResult::noTarget());
    QVERIFY(!m_model->card().signingChanged);
    // With no class stored, a negative neither marks a change nor stores anything.
    QCOMPARE(m_defaults->string(u"orvi.ax.lastTrustedSigning"_s), std::nullopt);
}

void tst_HomeAccessibilityModel::unchangedResultPublishesNothing()
{
    m_model->start();
    m_queue->advance(2);
    answer(true, AXProbeResult::success());
    // Spies start after the first result, so only the repeat is counted; the same answer again
    // must emit neither signal.
    QSignalSpy card(m_model.get(), &HomeAccessibilityModel::cardChanged);
    QSignalSpy copy(m_model.get(), &HomeAccessibilityModel::copyChanged);
    m_model->check(OrviAccessibilityCard::Reason::becameActive);
    answer(true, AXProbeResult::success());
    QCOMPARE(card.size(), 0);
    QCOMPARE(copy.size(), 0);
}

// Runs on a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(tst_HomeAccessibilityModel)
#include "tst_HomeAccessibilityModel.moc"
