/*
 * Checks enumTable, a constexpr table that pairs each enum value with a raw string and an optional
 * display text. rawValue and text look a value up and give an empty QString when the value or its
 * string is missing. fromRaw goes the other way, by exact match on the raw string. allCases lists
 * the table's values. The Count table has display text only, to show that an empty raw string
 * never matches.
 */
#include "core/Text/EnumTable.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {
enum class Fruit { apple, pear, fig, unlisted };

// fig has no display text, and Fruit::unlisted has no entry at all.
constexpr auto fruits = enumTable<Fruit>({
    {Fruit::apple, u"apple", u"Maçã"},
    {Fruit::pear, u"pear", u"Pera"},
    {Fruit::fig, u"fig"},
});

enum class Count { one, two };
constexpr auto counts = enumTable<Count>({{Count::one, {}, u"Um"}, {Count::two, {}, u"Dois"}});
} // namespace

class tst_EnumTable : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rawValue();
    void fromRaw_data();
    void fromRaw();
    void text();
    void allCasesKeepTheTableOrder();
    void textOnlyTableMatchesNoRaw();
};

void tst_EnumTable::rawValue()
{
    QCOMPARE(fruits.rawValue(Fruit::apple), u"apple"_s);
    QCOMPARE(fruits.rawValue(Fruit::fig), u"fig"_s);
    // A value missing from the table gives an empty string rather than failing.
    QCOMPARE(fruits.rawValue(Fruit::unlisted), QString());
}

void tst_EnumTable::fromRaw_data()
{
    QTest::addColumn<QString>("raw");
    // -1 stands for "no match", since the column holds an int.
    QTest::addColumn<int>("expected");
    QTest::newRow("apple") << u"apple"_s << int(Fruit::apple);
    QTest::newRow("pear") << u"pear"_s << int(Fruit::pear);
    QTest::newRow("fig") << u"fig"_s << int(Fruit::fig);
    // Matching is exact, case-sensitive and on the raw string only, so prefixes and the display
    // text do not match.
    QTest::newRow("case differs") << u"Apple"_s << -1;
    QTest::newRow("prefix") << u"app"_s << -1;
    QTest::newRow("shown text") << u"Maçã"_s << -1;
    QTest::newRow("empty") << QString() << -1;
}

void tst_EnumTable::fromRaw()
{
    QFETCH(QString, raw);
    QFETCH(int, expected);
    const std::optional<Fruit> found = fruits.fromRaw(raw);
    if (expected < 0)
        QVERIFY(!found);
    else
        QCOMPARE(found, std::optional(Fruit(expected)));
}

void tst_EnumTable::text()
{
    QCOMPARE(fruits.text(Fruit::apple), u"Maçã"_s);
    QCOMPARE(fruits.text(Fruit::pear), u"Pera"_s);
    QCOMPARE(fruits.text(Fruit::fig), QString());
    QCOMPARE(fruits.text(Fruit::unlisted), QString());
}

void tst_EnumTable::allCasesKeepTheTableOrder()
{
    // unlisted is left out because it has no entry, and the other values keep the table's order.
    QCOMPARE(fruits.allCases(), (QList<Fruit> {Fruit::apple, Fruit::pear, Fruit::fig}));
}

void tst_EnumTable::textOnlyTableMatchesNoRaw()
{
    QCOMPARE(counts.text(Count::two), u"Dois"_s);
    QCOMPARE(counts.rawValue(Count::one), QString());
    // Both the null and the empty QString fail to match, even though every raw value in counts is
    // empty.
    QVERIFY(!counts.fromRaw(QString()));
    QVERIFY(!counts.fromRaw(u""_s));
}

QTEST_APPLESS_MAIN(tst_EnumTable)
#include "tst_EnumTable.moc"
