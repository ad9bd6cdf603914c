/*
 * Checks the controller that keeps the computer or the display awake by taking power assertions
 * from a provider and releasing them again. A fake provider records every create and release call
 * in order, hands out ids starting at 100, and can be told to refuse kinds or to fail releases. A
 * fixture clock that the tests move by hand lets the time-dependent parts, such as end times,
 * tick, remaining time and the texts, be checked without waiting. The tests follow the order of
 * calls, the assertion count, the status and the running count of failed releases.
 */
#include "core/Caffeine/CaffeineController.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {
// A fixed UTC start, so the expected times follow from addSecs with no dependence on the local
// zone.
const QDateTime t0(QDate(2026, 5, 4), QTime(14, 0), Qt::UTC);

// Grants ids from 100 up, refuses the kinds it is told to, and fails the releases it is told to.
class FakeProvider final : public PowerAssertionProviding {
public:
    // Records the kind and the reason before deciding. A refusal returns early without advancing
    // nextID, so the next grant still gets the next unused id.
    std::optional<std::uint32_t> createAssertion(PowerAssertionKind kind, const QString &reason) override
    {
        calls << u"create "_s + PowerAssertionKinds::rawValue(kind);
        reasons << reason;
        if (refused.contains(kind))
            return std::nullopt;
        return nextID++;
    }
    // Every release is recorded, even one that is told to fail.
    bool releaseAssertion(std::uint32_t id) override
    {
        calls << u"release "_s + QString::number(id);
        return !failingReleases.contains(id);
    }

    QList<PowerAssertionKind> refused;
    QList<std::uint32_t> failingReleases;
    QStringList calls;
    QStringList reasons;
    std::uint32_t nextID = 100;
};

// Members are built in declaration order, so the provider exists before the controller takes it by
// reference.
struct Fixture {
    QDateTime now = t0;
    FakeProvider provider;
    // The clock lambda reads now on each call, so a test moves time by assigning f.now. Because it
    // captures this, a Fixture has to stay where it was built.
    CaffeineController controller {provider, [this] { return now; }};
};
} // namespace

class tst_CaffeineController : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void turnOnHoldsTheModesKinds_data();
    void turnOnHoldsTheModesKinds();
    void refusedKindReleasesWhatWasTaken_data();
    void refusedKindReleasesWhatWasTaken();
    void turnOnAgainReplaces();
    void tickEndsAtTheEnd_data();
    void tickEndsAtTheEnd();
    void texts_data();
    void texts();
    void diagnostics();
    void toggle();
};

void tst_CaffeineController::turnOnHoldsTheModesKinds_data()
{
    QTest::addColumn<CaffeineDuration>("duration");
    QTest::addColumn<CaffeineMode>("mode");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<std::optional<QDateTime>>("until");
    // displayAndSystem creates the display assertion before the system one. The end time is t0
    // plus 1800 seconds for 30 minutes.
    QTest::newRow("30 min, display and system")
        << CaffeineDuration::minutes30 << CaffeineMode::displayAndSystem
        << QStringList {u"create preventDisplaySleep"_s, u"create preventSystemSleep"_s}
        << std::optional(t0.addSecs(1800));
    QTest::newRow("2 h, system only")
        << CaffeineDuration::hours2 << CaffeineMode::systemOnly
        << QStringList {u"create preventSystemSleep"_s} << std::optional(t0.addSecs(7200));
    // Without a limit, the status has no end time.
    QTest::newRow("no limit") << CaffeineDuration::indefinite << CaffeineMode::systemOnly
                              << QStringList {u"create preventSystemSleep"_s} << std::optional<QDateTime>();
}

void tst_CaffeineController::turnOnHoldsTheModesKinds()
{
    QFETCH(CaffeineDuration, duration);
    QFETCH(CaffeineMode, mode);
    QFETCH(QStringList, calls);
    QFETCH(std::optional<QDateTime>, until);
    Fixture f;
    QVERIFY(f.controller.turnOn(duration, mode).has_value());
    QCOMPARE(f.provider.calls, calls);
    QCOMPARE(f.provider.reasons.first(), u"Orvi: Cafeína ligada pelo usuário"_s);
    QCOMPARE(f.controller.activeAssertionCount(), calls.size());
    QCOMPARE(f.controller.status(), (CaffeineStatus {true, t0, until, mode}));
    QVERIFY(f.controller.isOn());
    f.controller.turnOff();
    // turnOff releases the assertions in creation order: id 100 first, then 101.
    const QStringList released = calls.size() == 2 ? QStringList {u"release 100"_s, u"release 101"_s}
                                                   : QStringList {u"release 100"_s};
    QCOMPARE(f.provider.calls.mid(calls.size()), released);
    QCOMPARE(f.controller.status(), CaffeineStatus::off());
    QCOMPARE(f.controller.activeAssertionCount(), 0);
}

void tst_CaffeineController::refusedKindReleasesWhatWasTaken_data()
{
    QTest::addColumn<PowerAssertionKind>("refused");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QString>("message");
    // The display assertion got id 100 before the system kind was refused, so 100 is released, the
    // controller ends off with no assertions, and the error names the refused kind.
    QTest::newRow("system refused")
        << PowerAssertionKind::preventSystemSleep
        << QStringList {u"create preventDisplaySleep"_s, u"create preventSystemSleep"_s, u"release 100"_s}
        << u"O sistema não deixou impedir o computador de dormir. Tente de novo; se persistir, use Copiar "
           u"diagnóstico."_s;
    // The display kind is requested first, so its refusal stops turnOn before the system kind is
    // ever asked for.
    QTest::newRow("display refused, system not tried")
        << PowerAssertionKind::preventDisplaySleep << QStringList {u"create preventDisplaySleep"_s}
        << u"O sistema não deixou manter a tela acesa. Tente de novo; se persistir, use Copiar diagnóstico."_s;
}

void tst_CaffeineController::refusedKindReleasesWhatWasTaken()
{
    QFETCH(PowerAssertionKind, refused);
    QFETCH(QStringList, calls);
    QFETCH(QString, message);
    Fixture f;
    f.provider.refused = {refused};
    const auto result = f.controller.turnOn(CaffeineDuration::minutes60, CaffeineMode::displayAndSystem);
    QVERIFY(!result.has_value());
    QCOMPARE(result.error(), CaffeineError {refused});
    QCOMPARE(result.error().message(), message);
    QCOMPARE(f.provider.calls, calls);
    QVERIFY(!f.controller.isOn());
    QCOMPARE(f.controller.activeAssertionCount(), 0);
}

void tst_CaffeineController::turnOnAgainReplaces()
{
    Fixture f;
    // The release of id 100 is set to fail, to show that a failed release does not stop the
    // replacement.
    f.provider.failingReleases = {100};
    QVERIFY(f.controller.turnOn(CaffeineDuration::minutes15, CaffeineMode::displayAndSystem));
    f.now = t0.addSecs(60);
    QVERIFY(f.controller.turnOn(CaffeineDuration::minutes15, CaffeineMode::systemOnly));
    // Turning on while already on releases the old assertions (100 and 101) before creating new
    // ones. The failure on 100 is only counted.
    QCOMPARE(f.provider.calls,
        (QStringList {u"create preventDisplaySleep"_s, u"create preventSystemSleep"_s, u"release 100"_s,
            u"release 101"_s, u"create preventSystemSleep"_s}));
    QCOMPARE(f.controller.releaseFailures(), 1);
    QCOMPARE(f.controller.activeAssertionCount(), 1);
    // The new session starts at the moved clock, t0+60, and ends 900 seconds later.
    QCOMPARE(f.controller.status(),
        (CaffeineStatus {true, t0.addSecs(60), t0.addSecs(60 + 900), CaffeineMode::systemOnly}));
}

void tst_CaffeineController::tickEndsAtTheEnd_data()
{
    QTest::addColumn<CaffeineDuration>("duration");
    QTest::addColumn<qint64>("after");
    QTest::addColumn<bool>("ended");
    QTest::addColumn<std::optional<double>>("remaining");
    // The remaining time is in seconds: 900 - 899 = 1.0.
    QTest::newRow("one second before")
        << CaffeineDuration::minutes15 << qint64(899) << false << std::optional(1.0);
    // The end is inclusive. At exactly 900 seconds the tick ends the session, releases the
    // assertion, and leaves no remaining time.
    QTest::newRow("exactly at the end")
        << CaffeineDuration::minutes15 << qint64(900) << true << std::optional<double>();
    QTest::newRow("woke long after") << CaffeineDuration::minutes15 << qint64(86400) << true
                                     << std::optional<double>();
    // An indefinite session never ends on tick and has no remaining time even after 30 days.
    QTest::newRow("no limit never ends")
        << CaffeineDuration::indefinite << qint64(86400 * 30) << false << std::optional<double>();
}

void tst_CaffeineController::tickEndsAtTheEnd()
{
    QFETCH(CaffeineDuration, duration);
    QFETCH(qint64, after);
    QFETCH(bool, ended);
    QFETCH(std::optional<double>, remaining);
    Fixture f;
    QVERIFY(f.controller.turnOn(duration, CaffeineMode::systemOnly));
    f.now = t0.addSecs(after);
    // tick reports whether it ended the session just now.
    QCOMPARE(f.controller.tick(), ended);
    QCOMPARE(f.controller.isOn(), !ended);
    QCOMPARE(f.controller.activeAssertionCount(), ended ? 0 : 1);
    QCOMPARE(f.controller.remaining(), remaining);
}

void tst_CaffeineController::texts_data()
{
    QTest::addColumn<std::optional<CaffeineDuration>>("duration");
    QTest::addColumn<qint64>("after");
    QTest::addColumn<QString>("status");
    QTest::addColumn<std::optional<QString>>("menu");
    // When off, there is no menu bar text at all.
    QTest::newRow("off") << std::optional<CaffeineDuration>() << qint64(0) << u"Cafeína desligada"_s
                         << std::optional<QString>();
    QTest::newRow("no limit") << std::optional(CaffeineDuration::indefinite) << qint64(0)
                              << u"Cafeína ligada (sem limite)"_s << std::optional(u"∞"_s);
    QTest::newRow("just on, 1 h") << std::optional(CaffeineDuration::minutes60) << qint64(0)
                                  << u"Cafeína ligada · 1 h restantes"_s << std::optional(u"1 h"_s);
    QTest::newRow("25 min left") << std::optional(CaffeineDuration::minutes30) << qint64(300)
                                 << u"Cafeína ligada · 25 min restantes"_s << std::optional(u"25 min"_s);
    // Past the end, and before any tick, the controller still counts as on and shows "agora".
    QTest::newRow("past the end, before the tick")
        << std::optional(CaffeineDuration::minutes15) << qint64(1000) << u"Cafeína ligada · agora restantes"_s
        << std::optional(u"agora"_s);
}

void tst_CaffeineController::texts()
{
    QFETCH(std::optional<CaffeineDuration>, duration);
    QFETCH(qint64, after);
    QFETCH(QString, status);
    QFETCH(std::optional<QString>, menu);
    Fixture f;
    if (duration)
        QVERIFY(f.controller.turnOn(*duration, CaffeineMode::displayAndSystem));
    // The clock moves after turnOn and tick is never called, so the texts come from the current
    // time alone.
    f.now = t0.addSecs(after);
    QCOMPARE(f.controller.statusText(), status);
    QCOMPARE(f.controller.menuBarText(), menu);
}

void tst_CaffeineController::diagnostics()
{
    Fixture f;
    QCOMPARE(f.controller.diagnosticText(), u"desligada"_s);
    QVERIFY(f.controller.turnOn(CaffeineDuration::minutes60, CaffeineMode::systemOnly));
    QCOMPARE(f.controller.diagnosticText(), u"ligada (com limite; modo systemOnly; 1 assertion(ões))"_s);
    // The first session holds only id 100. The second turnOn releases it (failure 1) and takes 101
    // and 102, which will also fail to release.
    f.provider.failingReleases = {100, 101, 102};
    QVERIFY(f.controller.turnOn(CaffeineDuration::indefinite, CaffeineMode::displayAndSystem));
    QCOMPARE(f.controller.diagnosticText(),
        u"ligada (sem limite; modo displayAndSystem; 2 assertion(ões)); falhas ao liberar: 1"_s);
    // shutdown releases 101 and 102. Both fail, which brings the count to 3, and the count stays
    // in the text after the controller is off.
    f.controller.shutdown();
    QCOMPARE(f.controller.diagnosticText(), u"desligada; falhas ao liberar: 3"_s);
}

void tst_CaffeineController::toggle()
{
    Fixture f;
    // The refused turn-on consumes no id, so the later successful toggle gets 100, and the final
    // toggle releases it.
    f.provider.refused = {PowerAssertionKind::preventSystemSleep};
    QVERIFY(!f.controller.toggle(CaffeineDuration::minutes60, CaffeineMode::systemOnly));
    QVERIFY(!f.controller.isOn());
    f.provider.refused.clear();
    QVERIFY(f.controller.toggle(CaffeineDuration::minutes60, CaffeineMode::systemOnly));
    QVERIFY(f.controller.isOn());
    // Toggling off also reports success.
    QVERIFY(f.controller.toggle(CaffeineDuration::minutes60, CaffeineMode::systemOnly));
    QVERIFY(!f.controller.isOn());
    QCOMPARE(f.controller.activeAssertionCount(), 0);
    QCOMPARE(f.provider.calls.last(), u"release 100"_s);
}

// Runs without any application object, since the controller is driven only through the fake
// provider and clock.
QTEST_APPLESS_MAIN(tst_CaffeineController)
#include "tst_CaffeineController.moc"
