/*
 * Qt Test cases for DefaultsValue, static helpers that read a QVariant taken from user defaults as
 * a bool, integer, double, string, string list, dictionary or data. Stored values of other kinds
 * give a fallback instead of a conversion error.
 */
#include "core/Settings/DefaultsValue.hpp"

#include <QTest>
#include <limits>

using namespace orvi;
using namespace Qt::StringLiterals;

class tst_DefaultsValue : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void conversions_data();
    void conversions();
    void kindsThatDoNotConvert();
};

void tst_DefaultsValue::conversions_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<bool>("asBool");
    QTest::addColumn<qint64>("asInteger");
    QTest::addColumn<double>("asDouble");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("nothing") << QVariant() << false << qint64(0) << 0.0;
    QTest::newRow("true") << QVariant(true) << true << qint64(1) << 1.0;
    QTest::newRow("integer") << QVariant(qint64(7)) << true << qint64(7) << 7.0;
    QTest::newRow("double truncates") << QVariant(-2.9) << true << qint64(-2) << -2.9;
    QTest::newRow("zero double") << QVariant(0.0) << false << qint64(0) << 0.0;
    QTest::newRow("text with dot") << QVariant(u"12.5"_s) << true << qint64(12) << 12.5;
    QTest::newRow("text with comma is not a number") << QVariant(u"12,5"_s) << false << qint64(0) << 0.0;
    QTest::newRow("YES") << QVariant(u"YES"_s) << true << qint64(0) << 0.0;
    QTest::newRow("true text") << QVariant(u"True"_s) << true << qint64(0) << 0.0;
    QTest::newRow("no text") << QVariant(u"no"_s) << false << qint64(0) << 0.0;
    QTest::newRow("nan double") << QVariant(nan) << false << qint64(0) << nan;
    QTest::newRow("huge double") << QVariant(1e300) << true << qint64(0) << 1e300;
    QTest::newRow("list") << QVariant(QStringList {u"1"_s}) << false << qint64(0) << 0.0;
}

void tst_DefaultsValue::conversions()
{
    QFETCH(QVariant, stored);
    QFETCH(bool, asBool);
    QFETCH(qint64, asInteger);
    QFETCH(double, asDouble);
    QCOMPARE(DefaultsValue::toBool(stored), asBool);
    QCOMPARE(DefaultsValue::toInteger(stored), asInteger);
    // NaN never equals itself, so that row is checked with std::isnan rather than by value.
    if (std::isnan(asDouble))
        QVERIFY(std::isnan(DefaultsValue::toDouble(stored)));
    else
        QCOMPARE(DefaultsValue::toDouble(stored), asDouble);
}

// toString turns numbers into text (2.5 and 3) but gives nullopt for a map. toStringArray fails as
// a whole if any element is not text. toDictionary and toData refuse plain text.
void tst_DefaultsValue::kindsThatDoNotConvert()
{
    QCOMPARE(DefaultsValue::toString(QVariant(2.5)), u"2.5"_s);
    QCOMPARE(DefaultsValue::toString(QVariant(qint64(3))), u"3"_s);
    QVERIFY(!DefaultsValue::toString(QVariant(QVariantMap {})).has_value());
    QCOMPARE(
        DefaultsValue::toStringArray(QVariant(QVariantList {u"a"_s, u"b"_s})), QStringList({u"a"_s, u"b"_s}));
    QVERIFY(!DefaultsValue::toStringArray(QVariant(QVariantList {u"a"_s, 1})).has_value());
    QVERIFY(!DefaultsValue::toDictionary(QVariant(u"x"_s)).has_value());
    QVERIFY(!DefaultsValue::toData(QVariant(u"x"_s)).has_value());
}

QTEST_GUILESS_MAIN(tst_DefaultsValue)
#include "tst_DefaultsValue.moc"
