/*
 * Checks the timing rules around a restarting adapter. AdapterRestartPolicy turns each process end
 * into none, a restart after a delay, or giving up, and tracks a failure count.
 * AdapterInitialFetch spaces out start retries, throttles fetches on panel open, refuses replies
 * no newer than the last stream event, and allows one initial log. SystemNowPlayingPreference
 * reads and writes one stored flag. Each test builds fresh objects, and reset() is expected to
 * bring an object back to its first-call behaviour.
 */
#include "core/MediaSources/AdapterInitialFetch.hpp"
#include "core/MediaSources/AdapterRestartPolicy.hpp"
#include "core/MediaSources/SystemNowPlayingPreference.hpp"
#include "core/Settings/MemoryUserDefaults.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {
using Action = AdapterRestartPolicy::Action;
} // namespace

class tst_AdapterRestartPolicy : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void shortRunsBackOffThenGiveUp();
    void healthyRunRestartsQuickly();
    void requestedStopChangesNothing();
    void exitStatusPlaysNoPart();
    void startRetries();
    void panelThrottle();
    void staleGets();
    void initialLogOnce();
    void preference_data();
    void preference();
};

// Runs of 10 s count as short and yield delays of 2, 5, 15 and 30 s, then give-ups. The count
// stays at 4 after two give-ups, so give-ups do not raise it. After reset() the sequence starts
// again at 2.
void tst_AdapterRestartPolicy::shortRunsBackOffThenGiveUp()
{
    AdapterRestartPolicy policy;
    const QList expected {Action::restart(2), Action::restart(5), Action::restart(15), Action::restart(30),
        Action::giveUp(), Action::giveUp()};
    for (const Action &action : expected)
        QCOMPARE(policy.processEnded(1, 10, false), action);
    QCOMPARE(policy.consecutiveFailures(), 4);
    policy.reset();
    QCOMPARE(policy.processEnded(1, 10, false), Action::restart(2));
}

// After three short runs, a 60 s run answers restart(2) and sets the count to 1. A NaN run length
// is treated as short, so the next delay is 5. An infinite length is treated as healthy and goes
// back to 2.
void tst_AdapterRestartPolicy::healthyRunRestartsQuickly()
{
    AdapterRestartPolicy policy;
    for (int i = 0; i < 3; ++i)
        policy.processEnded(1, 10, false);
    QCOMPARE(policy.processEnded(1, 60, false), Action::restart(2));
    QCOMPARE(policy.consecutiveFailures(), 1);
    QCOMPARE(policy.processEnded(1, qQNaN(), false), Action::restart(5));
    QCOMPARE(policy.processEnded(1, qInf(), false), Action::restart(2));
}

// A requested stop returns none and leaves the four failures counted.
void tst_AdapterRestartPolicy::requestedStopChangesNothing()
{
    AdapterRestartPolicy policy;
    for (int i = 0; i < 4; ++i)
        policy.processEnded(1, 10, false);
    QCOMPARE(policy.processEnded(0, 10, true), Action::none());
    QCOMPARE(policy.consecutiveFailures(), 4);
}

// Exit codes 0 and 1 give the same action, and the two policies then compare equal in their whole
// state.
void tst_AdapterRestartPolicy::exitStatusPlaysNoPart()
{
    AdapterRestartPolicy a;
    AdapterRestartPolicy b;
    QCOMPARE(a.processEnded(0, 3, false), b.processEnded(1, 3, false));
    QCOMPARE(a, b);
}

// With this setup only two retries are offered, after 1 s and 2 s. After that every call gives
// nullopt until reset().
void tst_AdapterRestartPolicy::startRetries()
{
    AdapterInitialFetch fetch(5);
    QCOMPARE(fetch.nextStartRetryDelay(), 1.0);
    QCOMPARE(fetch.nextStartRetryDelay(), 2.0);
    QCOMPARE(fetch.nextStartRetryDelay(), std::nullopt);
    QCOMPARE(fetch.nextStartRetryDelay(), std::nullopt);
    fetch.reset();
    QCOMPARE(fetch.nextStartRetryDelay(), 1.0);
}

// A closed panel (false) does not fetch and records nothing. The first open at 100 fetches. At
// 104.9, less than 5 after 100, the fetch is refused. At 105, exactly 5 later, it is allowed, so
// the gap may equal the interval. A closed panel at 200 leaves the last fetch at 105, and reset()
// makes the object equal to a new one.
void tst_AdapterRestartPolicy::panelThrottle()
{
    AdapterInitialFetch fetch(5);
    QVERIFY(!fetch.shouldFetchOnPanelOpen(false, 100));
    QCOMPARE(fetch.lastPanelFetchAt(), std::nullopt);
    QVERIFY(fetch.shouldFetchOnPanelOpen(true, 100));
    QVERIFY(!fetch.shouldFetchOnPanelOpen(true, 104.9));
    QVERIFY(fetch.shouldFetchOnPanelOpen(true, 105));
    QVERIFY(!fetch.shouldFetchOnPanelOpen(false, 200));
    QCOMPARE(fetch.lastPanelFetchAt(), 105.0);
    fetch.reset();
    QCOMPARE(fetch, AdapterInitialFetch(5));
}

// A GET stamped 50 applies while the last stream event is earlier (49.9). It is refused once a
// stream event has the same time or a later one, so ties go to the stream.
void tst_AdapterRestartPolicy::staleGets()
{
    AdapterInitialFetch fetch(5);
    QVERIFY(fetch.shouldApplyGet(50));
    fetch.noteStreamEvent(49.9);
    QVERIFY(fetch.shouldApplyGet(50));
    fetch.noteStreamEvent(50);
    QVERIFY(!fetch.shouldApplyGet(50));
    fetch.noteStreamEvent(51);
    QVERIFY(!fetch.shouldApplyGet(50));
}

// The initial log is granted once per reset.
void tst_AdapterRestartPolicy::initialLogOnce()
{
    AdapterInitialFetch fetch(5);
    QVERIFY(fetch.takeInitialLog());
    QVERIFY(!fetch.takeInitialLog());
    fetch.reset();
    QVERIFY(fetch.takeInitialLog());
}

// Only a stored boolean false disables the feature. The text "NO", the number 0 and a missing
// value all read as enabled.
void tst_AdapterRestartPolicy::preference_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("absent") << QVariant() << true;
    QTest::newRow("text NO") << QVariant(u"NO"_s) << true;
    QTest::newRow("number 0") << QVariant(0) << true;
    QTest::newRow("false") << QVariant(false) << false;
    QTest::newRow("true") << QVariant(true) << true;
}

// The unrelated key "orvi.music.adapterEnabled" is set to false first, and it must not sway the
// result. save() must store a real bool QVariant that load() then reads back.
void tst_AdapterRestartPolicy::preference()
{
    QFETCH(QVariant, stored);
    QFETCH(bool, enabled);
    MemoryUserDefaults defaults;
    defaults.setBool(u"orvi.music.adapterEnabled"_s, false);
    if (stored.isValid())
        defaults.setValue(u"orvi.music.systemNowPlaying.v1"_s, stored);
    QCOMPARE(SystemNowPlayingPreference::load(defaults), enabled);
    SystemNowPlayingPreference::save(!enabled, defaults);
    QCOMPARE(defaults.value(u"orvi.music.systemNowPlaying.v1"_s), QVariant(!enabled));
    QCOMPARE(SystemNowPlayingPreference::load(defaults), !enabled);
}

QTEST_GUILESS_MAIN(tst_AdapterRestartPolicy)
#include "tst_AdapterRestartPolicy.moc"
