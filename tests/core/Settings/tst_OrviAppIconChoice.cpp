/*
 * Qt Test cases for OrviAppIconChoices, the helpers around the two app icon choices. They cover
 * the choices' order and titles, which choice needs an icon set at run time, parsing from stored
 * raw text, and loading and saving through user defaults under "orvi.appIcon". Every input that is
 * not exactly "coral" resolves to standard, so standard is the fallback for unknown, missing or
 * mistyped values.
 */
#include "core/Settings/MemoryUserDefaults.hpp"
#include "core/Settings/OrviAppIconChoice.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

class tst_OrviAppIconChoice : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void casesAndTexts();
    void fromStored_data();
    void fromStored();
    void loadAndSave();
};

// fromRaw is case-sensitive: "coral" parses, but the title text "Coral" does not.
void tst_OrviAppIconChoice::casesAndTexts()
{
    QCOMPARE(OrviAppIconChoices::allCases(), (QList {OrviAppIconChoice::standard, OrviAppIconChoice::coral}));
    QCOMPARE(OrviAppIconChoices::title(OrviAppIconChoice::standard), u"Padrão"_s);
    QCOMPARE(OrviAppIconChoices::title(OrviAppIconChoice::coral), u"Coral"_s);
    QVERIFY(!OrviAppIconChoices::needsRuntimeIcon(OrviAppIconChoice::standard));
    QVERIFY(OrviAppIconChoices::needsRuntimeIcon(OrviAppIconChoice::coral));
    QCOMPARE(OrviAppIconChoices::fromRaw(u"coral"_s), OrviAppIconChoice::coral);
    QCOMPARE(OrviAppIconChoices::fromRaw(u"Coral"_s), std::nullopt);
}

// Only the exact lowercase "coral" picks coral. Other capitalisations, empty text, "standard",
// other words and a missing value all give standard.
void tst_OrviAppIconChoice::fromStored_data()
{
    QTest::addColumn<std::optional<QString>>("stored");
    QTest::addColumn<OrviAppIconChoice>("choice");
    QTest::newRow("coral") << std::optional(u"coral"_s) << OrviAppIconChoice::coral;
    QTest::newRow("capitalised") << std::optional(u"Coral"_s) << OrviAppIconChoice::standard;
    QTest::newRow("capitals") << std::optional(u"CORAL"_s) << OrviAppIconChoice::standard;
    QTest::newRow("empty") << std::optional(QString()) << OrviAppIconChoice::standard;
    QTest::newRow("standard") << std::optional(u"standard"_s) << OrviAppIconChoice::standard;
    QTest::newRow("other word") << std::optional(u"azul"_s) << OrviAppIconChoice::standard;
    QTest::newRow("nothing") << std::optional<QString>() << OrviAppIconChoice::standard;
}

void tst_OrviAppIconChoice::fromStored()
{
    QFETCH(std::optional<QString>, stored);
    QFETCH(OrviAppIconChoice, choice);
    QCOMPARE(OrviAppIconChoices::fromStored(stored), choice);
}

// An empty store and an integer 1 under the key both load as standard, because the choice is
// stored as its raw text, not as an index. Saving standard writes the text "standard" rather than
// removing the key.
void tst_OrviAppIconChoice::loadAndSave()
{
    MemoryUserDefaults defaults;
    QCOMPARE(OrviAppIconChoices::load(defaults), OrviAppIconChoice::standard);
    defaults.setInteger(u"orvi.appIcon"_s, 1);
    QCOMPARE(OrviAppIconChoices::load(defaults), OrviAppIconChoice::standard);
    OrviAppIconChoices::save(OrviAppIconChoice::coral, defaults);
    QCOMPARE(OrviAppIconChoices::load(defaults), OrviAppIconChoice::coral);
    OrviAppIconChoices::save(OrviAppIconChoice::standard, defaults);
    QCOMPARE(defaults.value(u"orvi.appIcon"_s), QVariant(u"standard"_s));
}

QTEST_GUILESS_MAIN(tst_OrviAppIconChoice)
#include "tst_OrviAppIconChoice.moc"
