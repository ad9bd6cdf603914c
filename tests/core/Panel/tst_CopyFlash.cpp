/*
 * Tests CopyFlash, a one-second highlight for a copied item. Each begin returns a fresh token, and
 * expire clears the flash only when given the latest one, so a timer left from an earlier begin or
 * from before clear() cannot cut a newer flash short. isActive holds only for the flashed item,
 * during the first second after its start.
 */
#include "core/Panel/CopyFlash.hpp"

#include <QTest>
#include <QUuid>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {
const QDateTime t0 = QDateTime(QDate(2025, 1, 1), QTime(12, 0), Qt::UTC);
QDateTime at(qint64 ms)
{
    return t0.addMSecs(ms);
}
} // namespace

class tst_CopyFlash : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void newerFlashSurvivesOldExpiry();
    void clearInvalidatesPendingExpiry();
    void expireTwice();
    void activeWindow_data();
    void activeWindow();
    void sameIdentifierRestarts();
};

void tst_CopyFlash::newerFlashSurvivesOldExpiry()
{
    CopyFlash<QUuid> flash;
    const QUuid a = QUuid::fromString(u"{00000000-0000-0000-0000-00000000000a}"_s);
    const QUuid b = QUuid::fromString(u"{00000000-0000-0000-0000-00000000000b}"_s);
    QCOMPARE(flash.begin(a, at(0)), 1);
    QCOMPARE(flash.begin(b, at(500)), 2);
    // Token 1 belongs to the replaced flash, so its expiry is ignored and b stays active. Token 2
    // then clears item and start but keeps the counter.
    QVERIFY(!flash.expire(1));
    QVERIFY(flash.isActive(b, at(900)));
    QVERIFY(!flash.isActive(a, at(900)));
    QVERIFY(flash.expire(2));
    QCOMPARE(flash.itemID, std::nullopt);
    QCOMPARE(flash.startedAt, std::nullopt);
    QCOMPARE(flash.token, 2);
}

void tst_CopyFlash::clearInvalidatesPendingExpiry()
{
    CopyFlash<QString> flash;
    const qint64 token = flash.begin(u"42"_s, at(0));
    // clear() also advances the token, which is what voids the timer still holding the old one.
    flash.clear();
    QCOMPARE(flash.token, token + 1);
    QVERIFY(!flash.expire(token));
    QVERIFY(!flash.isActive(u"42"_s, at(10)));
}

void tst_CopyFlash::expireTwice()
{
    CopyFlash<QString> flash;
    const qint64 token = flash.begin(u"x"_s, at(0));
    QVERIFY(flash.expire(token));
    QVERIFY(!flash.expire(token));
    // After one begin and its expiry, only the token count of 1 remains.
    QCOMPARE(flash, (CopyFlash<QString> {std::nullopt, std::nullopt, 1}));
}

void tst_CopyFlash::activeWindow_data()
{
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<bool>("active");
    // The window is [0, 1000) ms from the start. A time before the start, as after the clock is
    // set back, lies outside it.
    QTest::newRow("at the start") << qint64(0) << true;
    QTest::newRow("just before a second") << qint64(999) << true;
    QTest::newRow("exactly a second") << qint64(1000) << false;
    QTest::newRow("clock set back") << qint64(-1) << false;
}

void tst_CopyFlash::activeWindow()
{
    QFETCH(qint64, ms);
    QFETCH(bool, active);
    CopyFlash<QString> flash;
    flash.begin(u"x"_s, at(0));
    QCOMPARE(flash.isActive(u"x"_s, at(ms)), active);
    QVERIFY(!flash.isActive(u"y"_s, at(ms)));
}

void tst_CopyFlash::sameIdentifierRestarts()
{
    CopyFlash<QString> flash;
    const qint64 first = flash.begin(u"= 4"_s, at(0));
    // Beginning the same item again moves its start to 800 ms, so at 1500 ms it is still within
    // its second.
    const qint64 second = flash.begin(u"= 4"_s, at(800));
    QVERIFY(second > first);
    QVERIFY(flash.isActive(u"= 4"_s, at(1500)));
    QVERIFY(!flash.expire(first));
    QVERIFY(flash.isActive(u"= 4"_s, at(1500)));
}

QTEST_GUILESS_MAIN(tst_CopyFlash)
#include "tst_CopyFlash.moc"
