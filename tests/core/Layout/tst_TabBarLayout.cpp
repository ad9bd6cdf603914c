/*
 * Covers TabBarLayout's static helpers, which decide which tab is selected, where keyboard
 * stepping goes, which tabs fit in the bar, and which spill into an overflow list. Each of them is
 * pure, taking counts, widths and optional indices. Tests that use QFETCH depend on metatype
 * registration for std::optional<int> and TabBarSplit.
 */
#include "core/Layout/TabBarLayout.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

using OptInt = std::optional<int>;
// std::optional<int> and TabBarSplit must be registered before they can appear as QTest data
// columns.
Q_DECLARE_METATYPE(OptInt)
Q_DECLARE_METATYPE(orvi::TabBarSplit)

class tst_TabBarLayout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void resolveSelection();
    void neighbor_data();
    void neighbor();
    void shortcutLabel();
    void maxVisible_data();
    void maxVisible();
    void split_data();
    void split();
};

// A selection is kept only when it names an existing tab. Otherwise, including std::nullopt, the
// first tab is used. With no tabs the result is empty.
void tst_TabBarLayout::resolveSelection()
{
    const QStringList tabs {u"home"_s, u"musica"_s};
    QCOMPARE(TabBarLayout::resolveSelection(u"musica"_s, tabs), u"musica"_s);
    QCOMPARE(TabBarLayout::resolveSelection(u"notas"_s, tabs), u"home"_s);
    QCOMPARE(TabBarLayout::resolveSelection(std::nullopt, tabs), u"home"_s);
    QCOMPARE(TabBarLayout::resolveSelection(u"notas"_s, {}), std::optional<QString> {});
}

void tst_TabBarLayout::neighbor_data()
{
    QTest::addColumn<OptInt>("of");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("forward");
    QTest::addColumn<OptInt>("result");
    // Stepping wraps modulo the count in both directions.
    QTest::newRow("wraps forward") << OptInt {2} << 3 << true << OptInt {0};
    QTest::newRow("wraps backward") << OptInt {0} << 3 << false << OptInt {2};
    QTest::newRow("steps forward") << OptInt {0} << 3 << true << OptInt {1};
    // A missing, out-of-range or negative start resets to 0 regardless of direction; zero tabs
    // gives no result, and one tab steps to itself.
    QTest::newRow("no position starts at 0") << OptInt {} << 3 << false << OptInt {0};
    QTest::newRow("out of range starts at 0") << OptInt {7} << 3 << true << OptInt {0};
    QTest::newRow("negative starts at 0") << OptInt {-1} << 3 << false << OptInt {0};
    QTest::newRow("no tabs") << OptInt {1} << 0 << true << OptInt {};
    QTest::newRow("one tab") << OptInt {0} << 1 << true << OptInt {0};
}

void tst_TabBarLayout::neighbor()
{
    QFETCH(OptInt, of);
    QFETCH(int, count);
    QFETCH(bool, forward);
    QFETCH(OptInt, result);
    QCOMPARE(TabBarLayout::neighbor(of, count, forward), result);
}

// Indices 0 to 8 map to Ctrl+1 through Ctrl+9; anything outside that range has no label.
void tst_TabBarLayout::shortcutLabel()
{
    QCOMPARE(TabBarLayout::shortcutLabel(0), u"Ctrl+1"_s);
    QCOMPARE(TabBarLayout::shortcutLabel(8), u"Ctrl+9"_s);
    QVERIFY(!TabBarLayout::shortcutLabel(9));
    QVERIFY(!TabBarLayout::shortcutLabel(-1));
}

void tst_TabBarLayout::maxVisible_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("tabWidth");
    QTest::addColumn<double>("reserved");
    QTest::addColumn<int>("count");
    // (300 − 30) / 80 = 3.375, which is floored to 3.
    QTest::newRow("three fit") << 300.0 << 80.0 << 30.0 << 3;
    // The result never drops below 1: a zero or NaN tab width, a reservation beyond the width, or
    // an infinite width all yield 1.
    QTest::newRow("no tab width") << 300.0 << 0.0 << 30.0 << 1;
    QTest::newRow("tab width not a number") << 300.0 << qQNaN() << 30.0 << 1;
    QTest::newRow("reserved beyond the width") << 300.0 << 80.0 << 400.0 << 1;
    QTest::newRow("infinite width") << qInf() << 80.0 << 0.0 << 1;
    // A finite but huge quotient is clamped to the largest int instead of overflowing.
    QTest::newRow("huge width stays an int") << 1e300 << 1.0 << 0.0 << std::numeric_limits<int>::max();
}

void tst_TabBarLayout::maxVisible()
{
    QFETCH(double, width);
    QFETCH(double, tabWidth);
    QFETCH(double, reserved);
    QFETCH(int, count);
    QCOMPARE(TabBarLayout::maxVisible(width, tabWidth, reserved), count);
}

void tst_TabBarLayout::split_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("max");
    QTest::addColumn<OptInt>("selected");
    QTest::addColumn<TabBarSplit>("split");
    // If the selected tab falls past the visible slots, it replaces the last one: with six tabs,
    // three slots and tab 4 selected, the visible list is {0, 1, 4} and the overflow keeps the
    // rest in order, {2, 3, 5}.
    QTest::newRow("selected replaces the last visible")
        << 6 << 3 << OptInt {4} << TabBarSplit {{0, 1, 4}, {2, 3, 5}};
    QTest::newRow("selected already visible") << 6 << 3 << OptInt {1} << TabBarSplit {{0, 1, 2}, {3, 4, 5}};
    QTest::newRow("selected out of range") << 6 << 3 << OptInt {9} << TabBarSplit {{0, 1, 2}, {3, 4, 5}};
    QTest::newRow("everything fits") << 3 << 5 << OptInt {2} << TabBarSplit {{0, 1, 2}, {}};
    // A maximum below one is treated as one slot, which goes to the selected tab.
    QTest::newRow("maximum below one") << 3 << 0 << OptInt {2} << TabBarSplit {{2}, {0, 1}};
    QTest::newRow("no tabs") << 0 << 3 << OptInt {} << TabBarSplit {};
}

void tst_TabBarLayout::split()
{
    QFETCH(int, count);
    QFETCH(int, max);
    QFETCH(OptInt, selected);
    QFETCH(TabBarSplit, split);
    QCOMPARE(TabBarLayout::split(count, max, selected), split);
}

QTEST_GUILESS_MAIN(tst_TabBarLayout)
#include "tst_TabBarLayout.moc"
