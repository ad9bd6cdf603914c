/*
 * Tests the pure rules behind module tabs. ModuleLayout merges a saved order with the available
 * ids and maps tab positions to the digits 1 to 9. OrviModuleAvailability decides which ids this
 * release shows, puts home in front, and migrates a saved order and saved enabled flags.
 * CompactSelector picks which candidate's compact state wins. Rows are written as strings and
 * turned into ModuleID lists by ids().
 */
#include "core/Modules/CompactSelector.hpp"
#include "core/Modules/ModuleLayout.hpp"
#include "core/Modules/OrviModuleAvailability.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

using Ids = QList<ModuleID>;

namespace {
Ids ids(const QStringList &raw)
{
    Ids out;
    for (const QString &r : raw)
        out.append(ModuleID(r));
    return out;
}
} // namespace

class tst_ModuleLayout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void ordered_data();
    void ordered();
    void digit_data();
    void digit();
    void tabIndex_data();
    void tabIndex();
    void availability();
    void homeFirst_data();
    void homeFirst();
    void migratedOrder();
    void migratedEnabled_data();
    void migratedEnabled();
    void compactPick_data();
    void compactPick();
};

void tst_ModuleLayout::ordered_data()
{
    QTest::addColumn<QStringList>("available");
    QTest::addColumn<QStringList>("saved");
    QTest::addColumn<QStringList>("result");
    // Saved ids come first in saved order, then the remaining available ids in available order.
    // Ids that are not available and repeated ids are dropped.
    QTest::newRow("saved wins, unknown and duplicates dropped")
        << QStringList {u"home"_s, u"musica"_s, u"clipboard"_s}
        << QStringList {u"clipboard"_s, u"agenda"_s, u"clipboard"_s, u"home"_s}
        << QStringList {u"clipboard"_s, u"home"_s, u"musica"_s};
    QTest::newRow("nothing saved drops duplicates") << QStringList {u"notas"_s, u"home"_s, u"notas"_s}
                                                    << QStringList {} << QStringList {u"notas"_s, u"home"_s};
    // A saved order can never add ids that are not available.
    QTest::newRow("nothing available") << QStringList {} << QStringList {u"home"_s} << QStringList {};
}

void tst_ModuleLayout::ordered()
{
    QFETCH(QStringList, available);
    QFETCH(QStringList, saved);
    QFETCH(QStringList, result);
    QCOMPARE(ModuleLayout::ordered(ids(available), ids(saved)), ids(result));
}

// Tab indices 0 to 8 map to digits 1 to 9. Any other index, negative included, has no digit.
void tst_ModuleLayout::digit_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<std::optional<int>>("digit");
    QTest::newRow("first") << 0 << std::optional<int>(1);
    QTest::newRow("ninth") << 8 << std::optional<int>(9);
    QTest::newRow("tenth") << 9 << std::optional<int>();
    QTest::newRow("negative") << -1 << std::optional<int>();
}

void tst_ModuleLayout::digit()
{
    QFETCH(int, index);
    QFETCH(std::optional<int>, digit);
    QCOMPARE(ModuleLayout::digit(index), digit);
}

// The inverse of digit: digits 1 to 9 map to index digit - 1, but only when that index is below
// tabCount. Zero and digits of 10 and above never map.
void tst_ModuleLayout::tabIndex_data()
{
    QTest::addColumn<int>("digit");
    QTest::addColumn<int>("tabCount");
    QTest::addColumn<std::optional<int>>("index");
    QTest::newRow("past the last tab") << 3 << 2 << std::optional<int>();
    QTest::newRow("zero") << 0 << 5 << std::optional<int>();
    QTest::newRow("nine of nine") << 9 << 9 << std::optional<int>(8);
    QTest::newRow("ten of twelve") << 10 << 12 << std::optional<int>();
    QTest::newRow("one") << 1 << 1 << std::optional<int>(0);
}

void tst_ModuleLayout::tabIndex()
{
    QFETCH(int, digit);
    QFETCH(int, tabCount);
    QFETCH(std::optional<int>, index);
    QCOMPARE(ModuleLayout::tabIndex(digit, tabCount), index);
}

// The five ids of this release are available and matched case-sensitively. An empty id and every
// hidden id are not available.
void tst_ModuleLayout::availability()
{
    for (const auto &raw : {u"home"_s, u"musica"_s, u"clipboard"_s, u"notas"_s, u"calculadora"_s})
        QVERIFY2(OrviModuleAvailability::isAvailable(raw), qPrintable(raw));
    for (const ModuleID &hidden : OrviModuleAvailability::hiddenInV01())
        QVERIFY(!OrviModuleAvailability::isAvailable(hidden));
    QVERIFY(!OrviModuleAvailability::isAvailable(u"Home"_s));
    QVERIFY(!OrviModuleAvailability::isAvailable(ModuleID()));
}

// Every home entry collapses into a single one at the front. Only home is deduplicated, and other
// repeats are kept.
void tst_ModuleLayout::homeFirst_data()
{
    QTest::addColumn<QStringList>("input");
    QTest::addColumn<QStringList>("result");
    QTest::newRow("home twice in the middle") << QStringList {u"musica"_s, u"home"_s, u"notas"_s, u"home"_s}
                                              << QStringList {u"home"_s, u"musica"_s, u"notas"_s};
    QTest::newRow("no home unchanged, duplicates kept") << QStringList {u"notas"_s, u"musica"_s, u"notas"_s}
                                                        << QStringList {u"notas"_s, u"musica"_s, u"notas"_s};
}

void tst_ModuleLayout::homeFirst()
{
    QFETCH(QStringList, input);
    QFETCH(QStringList, result);
    QCOMPARE(OrviModuleAvailability::homeFirst(ids(input)), ids(result));
}

// Hidden ids and home are dropped, the saved visible ids keep their order, and the visible ids
// that are absent (here clipboard, then calculadora) are appended.
void tst_ModuleLayout::migratedOrder()
{
    QCOMPARE(OrviModuleAvailability::migratedOrder(ids({u"agenda"_s, u"notas"_s, u"home"_s, u"musica"_s})),
        ids({u"notas"_s, u"musica"_s, u"clipboard"_s, u"calculadora"_s}));
}

// The result always holds exactly the visible ids, each with a flag. A saved off flag stays off
// unless all four are off, in which case all become on. Unsaved ids default to on, and hidden ids
// are never carried.
void tst_ModuleLayout::migratedEnabled_data()
{
    QTest::addColumn<QStringList>("off");
    QTest::addColumn<QStringList>("on");
    QTest::addColumn<QStringList>("expectedOff");
    QTest::newRow("nothing saved") << QStringList {} << QStringList {} << QStringList {};
    QTest::newRow("all four off become on") << QStringList {u"musica"_s, u"clipboard"_s, u"notas"_s,
        u"calculadora"_s} << QStringList {} << QStringList {};
    QTest::newRow("two off stay off")
        << QStringList {u"musica"_s, u"notas"_s} << QStringList {} << QStringList {u"musica"_s, u"notas"_s};
    QTest::newRow("three off, one saved on")
        << QStringList {u"musica"_s, u"notas"_s, u"calculadora"_s} << QStringList {u"clipboard"_s}
        << QStringList {u"musica"_s, u"notas"_s, u"calculadora"_s};
    QTest::newRow("hidden ids are not carried")
        << QStringList {u"agenda"_s} << QStringList {u"slack"_s} << QStringList {};
}

void tst_ModuleLayout::migratedEnabled()
{
    QFETCH(QStringList, off);
    QFETCH(QStringList, on);
    QFETCH(QStringList, expectedOff);
    QHash<ModuleID, bool> saved;
    for (const QString &id : off)
        saved.insert(id, false);
    for (const QString &id : on)
        saved.insert(id, true);
    const auto result = OrviModuleAvailability::migratedEnabled(saved);
    // visibleOrder has four entries, so the size check together with the loop proves there are no
    // extra keys.
    QCOMPARE(result.size(), 4);
    for (const ModuleID &id : OrviModuleAvailability::visibleOrder()) {
        QVERIFY(result.contains(id));
        QCOMPARE(result.value(id), !expectedOff.contains(id.rawValue));
    }
}

// The highest priority wins, and ties go to the earliest candidate. A lone candidate wins even
// with a negative priority, and an empty list picks none.
void tst_ModuleLayout::compactPick_data()
{
    QTest::addColumn<QList<int>>("priorities");
    QTest::addColumn<int>("picked"); // -1: none
    QTest::newRow("highest, earliest among equals") << QList<int> {1, 3, 3, 2} << 1;
    QTest::newRow("one") << QList<int> {-4} << 0;
    QTest::newRow("none") << QList<int> {} << -1;
    QTest::newRow("last is highest") << QList<int> {0, 0, 5} << 2;
}

void tst_ModuleLayout::compactPick()
{
    QFETCH(QList<int>, priorities);
    QFETCH(int, picked);
    QList<CompactSelector::Candidate> candidates;
    for (int i = 0; i < priorities.size(); ++i)
        candidates.append({ModuleID(QString::number(i)), CompactState {double(i), 10, priorities.at(i)}});
    const auto result = CompactSelector::pick(candidates);
    if (picked < 0) {
        QVERIFY(!result);
        return;
    }
    QVERIFY(result);
    QCOMPARE(*result, candidates.at(picked));
}

QTEST_GUILESS_MAIN(tst_ModuleLayout)
#include "tst_ModuleLayout.moc"
