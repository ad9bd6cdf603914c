/*
 * Tests CaptureWatchState, which receives a listing of names and sizes on each tick and returns
 * the captures that are ready. seed() comes first, with the names already in the folder; those are
 * not delivered while they stay. A name that matches a capture pattern becomes pending when first
 * seen and is delivered once its size is non-zero and equals the previous tick's size. A pending
 * name is given up after the configured number of ticks, and a name that leaves the listing is
 * forgotten. The counters for delivered, pending, given-up and existing names make each step
 * visible.
 */
#include "core/Capture/CaptureWatchState.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {
// A name that the matcher classifies as a screenshot.
const QString shot = u"Screenshot 1.png"_s;

// One file name seen with these sizes on consecutive ticks; the tick (1-based) that delivered it, or 0.
int deliveredOnTick(CaptureWatchState &state, const QList<qint64> &sizes)
{
    // Stops at the first tick that delivers, so sizes after that tick are never fed in.
    for (int i = 0; i < sizes.size(); ++i)
        if (!state.tick({{shot, sizes.at(i)}}).isEmpty())
            return i + 1;
    return 0;
}
} // namespace

class tst_CaptureWatchState : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void settling_data();
    void settling();
    void givesUpAtMaxTicks_data();
    void givesUpAtMaxTicks();
    void seededNamesAreNeverDelivered();
    void vanishedPendingNameStartsOver();
    void readyInListingOrderOnce();
    void unmatchedNamesCostNothing();
};

void tst_CaptureWatchState::settling_data()
{
    QTest::addColumn<QList<qint64>>("sizes");
    QTest::addColumn<int>("tick");
    // A size of zero never counts as settled, however long it holds.
    QTest::newRow("empty file never settles") << QList<qint64> {0, 0, 0} << 0;
    QTest::newRow("grows then holds") << QList<qint64> {10, 20, 20} << 3;
    QTest::newRow("same size twice") << QList<qint64> {10, 10} << 2;
    // A first sighting alone never delivers, because there is no earlier size to compare with.
    QTest::newRow("first sighting") << QList<qint64> {10} << 0;
}

void tst_CaptureWatchState::settling()
{
    QFETCH(QList<qint64>, sizes);
    QFETCH(int, tick);
    // 600 ticks is far more than any row needs, so giving up never interferes.
    CaptureWatchState state(600);
    state.seed({});
    QCOMPARE(deliveredOnTick(state, sizes), tick);
    QCOMPARE(state.deliveredCount(), tick ? 1 : 0);
}

void tst_CaptureWatchState::givesUpAtMaxTicks_data()
{
    QTest::addColumn<int>("maxTicks");
    QTest::addColumn<int>("ticks");
    QTest::newRow("one tick") << 1 << 1;
    // A limit below one behaves like one tick.
    QTest::newRow("below one counts as one") << 0 << 1;
    QTest::newRow("six hundred") << 600 << 600;
}

void tst_CaptureWatchState::givesUpAtMaxTicks()
{
    QFETCH(int, maxTicks);
    QFETCH(int, ticks);
    CaptureWatchState state(maxTicks);
    state.seed({});
    // The size changes on every tick (1, 2, 3, …), so the name never settles before the limit.
    for (int i = 1; i < ticks; ++i)
        QVERIFY(state.tick({{shot, i}}).isEmpty());
    // With a limit of one tick, no tick has run yet, so nothing is pending.
    QCOMPARE(state.pendingCount(), ticks > 1 ? 1 : 0);
    // The tick that reaches the limit gives up the name. With a limit of 1, that is the very first
    // sighting.
    QVERIFY(state.tick({{shot, ticks}}).isEmpty());
    QCOMPARE(state.gaveUpCount(), 1);
    QCOMPARE(state.pendingCount(), 0);
    // Given up for good, even once it settles.
    QVERIFY(state.tick({{shot, 5}}).isEmpty());
    QVERIFY(state.tick({{shot, 5}}).isEmpty());
    QCOMPARE(state.deliveredCount(), 0);
}

void tst_CaptureWatchState::seededNamesAreNeverDelivered()
{
    CaptureWatchState state(600);
    state.seed({shot});
    QCOMPARE(state.existingCount(), 1);
    QVERIFY(state.tick({{shot, 10}}).isEmpty());
    QVERIFY(state.tick({{shot, 10}}).isEmpty());
    QCOMPARE(state.pendingCount(), 0);
    // Once it leaves the folder, the same name is new again.
    QVERIFY(state.tick({}).isEmpty());
    QCOMPARE(state.existingCount(), 0);
    // Seen again, the name is a first sighting, and the next tick with the same size delivers it.
    QVERIFY(state.tick({{shot, 10}}).isEmpty());
    QCOMPARE(state.tick({{shot, 10}}), (QList<CaptureReady> {{shot, CaptureKind::screenshot}}));
}

void tst_CaptureWatchState::vanishedPendingNameStartsOver()
{
    CaptureWatchState state(3);
    state.seed({});
    QVERIFY(state.tick({{shot, 10}}).isEmpty());
    QVERIFY(state.tick({{shot, 20}}).isEmpty());
    // A pending name that vanishes is dropped without being counted as given up.
    QVERIFY(state.tick({}).isEmpty());
    QCOMPARE(state.pendingCount(), 0);
    QCOMPARE(state.gaveUpCount(), 0);
    // Back with the old size: a first sighting again, and three fresh ticks to settle in.
    QVERIFY(state.tick({{shot, 20}}).isEmpty());
    QCOMPARE(state.tick({{shot, 20}}), (QList<CaptureReady> {{shot, CaptureKind::screenshot}}));
}

void tst_CaptureWatchState::readyInListingOrderOnce()
{
    CaptureWatchState state(600);
    state.seed({u"old.png"_s});
    const QString movie = u"Gravação de Tela 1.mov"_s;
    // old.png is seeded, so only the movie and the screenshot become pending.
    const QList<CaptureEntry> listing {{movie, 7}, {u"old.png"_s, 3}, {shot, 5}};
    QVERIFY(state.tick(listing).isEmpty());
    QCOMPARE(state.pendingCount(), 2);
    // Ready captures come back in listing order, each with the kind its name matched.
    QCOMPARE(state.tick(listing),
        (QList<CaptureReady> {{movie, CaptureKind::recording}, {shot, CaptureKind::screenshot}}));
    // A third tick with unchanged sizes delivers nothing, so each capture is delivered once.
    QVERIFY(state.tick(listing).isEmpty());
    QCOMPARE(state.deliveredCount(), 2);
}

void tst_CaptureWatchState::unmatchedNamesCostNothing()
{
    // A one-tick limit would give up any pending name at once, so a zero give-up count shows that
    // unmatched names never became pending.
    CaptureWatchState state(1);
    state.seed({});
    QVERIFY(state.tick({{u"Photo.png"_s, 5}, {u"notes.txt"_s, 5}}).isEmpty());
    QCOMPARE(state.pendingCount(), 0);
    QCOMPARE(state.gaveUpCount(), 0);
}

QTEST_APPLESS_MAIN(tst_CaptureWatchState)
#include "tst_CaptureWatchState.moc"
