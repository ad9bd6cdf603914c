/*
 * Checks clipboard history expiry and its safety guard: purgeExpired removes unpinned items whose
 * lastCopiedAt is older than the retention period, and purgeExpiredSafely first asks
 * ClipboardPurgeClock::skipReason and skips the whole run when the clock lies outside a sane
 * window or an unpinned item is dated more than a day ahead. Also covers how
 * ClipboardRetention::resolve reports a default versus a chosen period and the text of the
 * diagnostic line. The three reason strings are compared verbatim against the guard's output.
 */
#include "ClipboardFixtures.hpp"
#include "core/Clipboard/ClipboardHistory.hpp"

#include <QTest>
#include <QTimeZone>

using namespace orvi;
using namespace Qt::StringLiterals;
using fixtures::textItem;

namespace {
constexpr qint64 day = 86'400;
const QString beforeText = u"relógio do computador antes de 2025; purga adiada"_s;
const QString afterText = u"relógio do computador depois de 2100; purga adiada"_s;
const QString futureText = u"há itens com data no futuro (relógio atrasado?); purga adiada"_s;

QDateTime utc(qint64 seconds)
{
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
}

// Only lastCopiedAt is overridden; createdAt keeps the fixture's value, which expiry does not look
// at.
ClipboardItem dated(int id, const QDateTime &lastCopied, bool pinned = false)
{
    ClipboardItem item = textItem(id, u"t%1"_s.arg(id), 0, pinned);
    item.lastCopiedAt = lastCopied;
    return item;
}
} // namespace

class tst_ClipboardPurge : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void expiry_data();
    void expiry();
    void renewedEntrySurvives();
    void nothingExpiredLeavesHistory();
    void guard_data();
    void guard();
    void guardedPurgeSkipsWholeRun();
    void pinnedFutureEntryDoesNotSuspendPurge();
    void emptyHistoryNeverSkipped();
    void hugePeriodExpiresNothing();
    void resolve();
    void diagnosticLine();
};

// The default policy keeps 7 days, and the limit is inclusive: an age of exactly 7 days stays, one
// second more is removed; pinned items never expire.
void tst_ClipboardPurge::expiry_data()
{
    QTest::addColumn<qint64>("ageSeconds");
    QTest::addColumn<bool>("pinned");
    QTest::addColumn<bool>("removed");
    QTest::newRow("exactly the period survives") << 7 * day << false << false;
    QTest::newRow("a second older is removed") << 7 * day + 1 << false << true;
    QTest::newRow("pinned a year old survives") << 365 * day << true << false;
}

void tst_ClipboardPurge::expiry()
{
    QFETCH(qint64, ageSeconds);
    QFETCH(bool, pinned);
    QFETCH(bool, removed);
    const QDateTime now = fixtures::at(0);
    // Item 2 is dated now and always stays, so the remaining size tells whether item 1 went.
    ClipboardHistory history(ClipboardPolicy(), {dated(1, now.addSecs(-ageSeconds), pinned), dated(2, now)});
    const QList<ClipboardItem> gone = history.purgeExpired(now);
    QCOMPARE(gone.size(), removed ? 1 : 0);
    QCOMPARE(history.items().size(), removed ? 1 : 2);
}

// Expiry follows lastCopiedAt, not createdAt: item 1 was created 60 days ago but copied a day ago,
// so it stays. The removed items come back in their history order, 2 then 3.
void tst_ClipboardPurge::renewedEntrySurvives()
{
    const QDateTime now = fixtures::at(0);
    ClipboardItem item = dated(1, now.addSecs(-day));
    item.createdAt = now.addSecs(-60 * day);
    ClipboardHistory history(
        ClipboardPolicy(), {item, dated(2, now.addSecs(-8 * day)), dated(3, now.addSecs(-9 * day))});
    const ClipboardPurgeOutcome outcome = history.purgeExpiredSafely(now);
    QCOMPARE(outcome.skippedReason, std::nullopt);
    QCOMPARE(outcome.removed.size(), 2);
    QCOMPARE(outcome.removed.at(0).id, fixtures::uuid(2)); // former order
    QCOMPARE(outcome.removed.at(1).id, fixtures::uuid(3));
    QCOMPARE(history.items(), QList<ClipboardItem> {item});
}

// When nothing expires the outcome equals a default one (no reason, no removals) and the history
// compares equal to its copy from before.
void tst_ClipboardPurge::nothingExpiredLeavesHistory()
{
    const QDateTime now = fixtures::at(0);
    ClipboardHistory history(ClipboardPolicy(), {dated(1, now), dated(2, now.addSecs(-day))});
    const ClipboardHistory before = history;
    QCOMPARE(history.purgeExpiredSafely(now), ClipboardPurgeOutcome());
    QCOMPARE(history, before);
}

// Both ends of the sane window are inclusive, a bad clock is reported ahead of future-dated items,
// and items may be at most exactly one day ahead: a day is tolerated, a day and one second is not.
void tst_ClipboardPurge::guard_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QDateTime>("newest"); // invalid: none
    QTest::addColumn<QString>("reason"); // empty: none
    const qint64 earliest = ClipboardPurgeClock::earliestSaneSeconds;
    const qint64 latest = ClipboardPurgeClock::latestSaneSeconds;
    QTest::newRow("second before 2025") << utc(earliest - 1) << QDateTime() << beforeText;
    QTest::newRow("exactly 2025") << utc(earliest) << QDateTime() << QString();
    QTest::newRow("exactly 2100") << utc(latest) << QDateTime() << QString();
    QTest::newRow("second after 2100") << utc(latest + 1) << QDateTime() << afterText;
    QTest::newRow("clock before 2025 wins over future items")
        << utc(earliest - 1) << utc(latest) << beforeText;
    QTest::newRow("newest a day ahead") << fixtures::at(0) << fixtures::at(day) << QString();
    QTest::newRow("newest a day and a second ahead")
        << fixtures::at(0) << fixtures::at(day + 1) << futureText;
}

void tst_ClipboardPurge::guard()
{
    QFETCH(QDateTime, now);
    QFETCH(QDateTime, newest);
    QFETCH(QString, reason);
    // An invalid newest value is passed as nullopt, the call made when there are no items.
    const auto got
        = ClipboardPurgeClock::skipReason(now, newest.isValid() ? std::optional(newest) : std::nullopt);
    QCOMPARE(got.value_or(QString()), reason);
}

// A skipped run removes nothing, even an item 100 days old; the second history has both a future
// item and an expired one, and both stay.
void tst_ClipboardPurge::guardedPurgeSkipsWholeRun()
{
    const QDateTime now = utc(ClipboardPurgeClock::earliestSaneSeconds - 1);
    ClipboardHistory history(ClipboardPolicy(), {dated(1, now.addSecs(-100 * day))});
    const ClipboardPurgeOutcome outcome = history.purgeExpiredSafely(now);
    QCOMPARE(outcome.skippedReason, beforeText);
    QVERIFY(outcome.removed.isEmpty());
    QCOMPARE(history.items().size(), 1);

    const QDateTime sane = fixtures::at(0);
    ClipboardHistory future(
        ClipboardPolicy(), {dated(1, sane.addSecs(day + 1)), dated(2, sane.addSecs(-30 * day))});
    QCOMPARE(future.purgeExpiredSafely(sane).skippedReason, futureText);
    QCOMPARE(future.items().size(), 2);
}

void tst_ClipboardPurge::pinnedFutureEntryDoesNotSuspendPurge()
{
    // A pinned entry never expires, so its date (however wrong) must not hold up the others.
    const QDateTime now = fixtures::at(0);
    // Item 1 is pinned and 400 days ahead, yet no skip reason is given, so only unpinned items
    // count toward the future check.
    ClipboardHistory history(
        ClipboardPolicy(), {dated(1, now.addSecs(400 * day), true), dated(2, now.addSecs(-30 * day))});
    const ClipboardPurgeOutcome outcome = history.purgeExpiredSafely(now);
    QCOMPARE(outcome.skippedReason, std::nullopt);
    QCOMPARE(outcome.removed.size(), 1);
    QCOMPARE(history.items().size(), 1);
    QVERIFY(history.items().first().isPinned);
}

// With no items the outcome is empty; neither the no-reason nor the no-removal part changes.
void tst_ClipboardPurge::emptyHistoryNeverSkipped()
{
    ClipboardHistory history;
    QCOMPARE(history.purgeExpiredSafely(fixtures::at(0)), ClipboardPurgeOutcome());
}

// retentionDays is set directly, bypassing clamp, so the purge must cope with a period far beyond
// any date; the 1000-day-old item still stays.
void tst_ClipboardPurge::hugePeriodExpiresNothing()
{
    const QDateTime now = fixtures::at(0);
    ClipboardHistory history(ClipboardPolicy(), {dated(1, now.addSecs(-1000 * day))});
    history.policy.retentionDays = std::numeric_limits<qint64>::max();
    QVERIFY(history.purgeExpired(now).isEmpty());
    QCOMPARE(history.items().size(), 1);
}

// With nothing stored, resolve gives 7 days flagged as the default; a stored value is clamped (10
// becomes 7) and flagged as chosen.
void tst_ClipboardPurge::resolve()
{
    QCOMPARE(ClipboardRetention::resolve(std::nullopt), (ClipboardRetentionChoice {7, true}));
    QCOMPARE(ClipboardRetention::resolve(10), (ClipboardRetentionChoice {7, false}));
    QCOMPARE(ClipboardRetention::resolve(30), (ClipboardRetentionChoice {30, false}));
}

// The line gives the period, whether it is the default or chosen, and the count purged this
// session; a skip reason follows after "; ", and a last removal shows its time converted into the
// given zone, here three hours behind UTC, with its item count.
void tst_ClipboardPurge::diagnosticLine()
{
    const ClipboardRetentionChoice defaults {7, true};
    QCOMPARE(ClipboardRetentionDiagnostics::line(defaults, 0, std::nullopt, std::nullopt, QTimeZone::utc()),
        u"retenção=7 dias (padrão, nunca escolhido), purgados=0 nesta sessão"_s);
    QCOMPARE(ClipboardRetentionDiagnostics::line(defaults, 2, std::nullopt, futureText, QTimeZone::utc()),
        u"retenção=7 dias (padrão, nunca escolhido), purgados=2 nesta sessão; "_s + futureText);
    const ClipboardRetentionDiagnostics::LastRemoval last {fixtures::at(0), 4};
    QCOMPARE(ClipboardRetentionDiagnostics::line(
                 {30, false}, 1234, last, std::nullopt, QTimeZone(QByteArrayLiteral("America/Sao_Paulo"))),
        u"retenção=30 dias (escolhido por você), purgados=1234 nesta sessão; última remoção 2025-03-01 09:00 "
        u"(horário local): 4 itens"_s);
}

QTEST_GUILESS_MAIN(tst_ClipboardPurge)
#include "tst_ClipboardPurge.moc"
