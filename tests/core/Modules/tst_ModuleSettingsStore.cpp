/*
 * Checks ModuleSettingsStore against an in-memory defaults object: reading a module's enabled flag
 * from keys prefixed "orvi.module.enabled.", reading and writing the saved tab order under
 * orderKey, and the one-time migration. Each test builds a fresh MemoryUserDefaults, seeds raw
 * values into it, then wraps it in a store, so what the store reads or writes is checked directly
 * on the shared defaults. The migration tests show that it fills in missing flags, turns all four
 * modules back on when every one is off, and rewrites any stored order to known modules. They also
 * show that it sets migratedV01Key so later calls change nothing.
 */
#include "core/Modules/ModuleSettingsStore.hpp"
#include "core/Settings/MemoryUserDefaults.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

// Each *_data slot feeds the test slot of the same name, which QTest runs once per row added
// there.
class tst_ModuleSettingsStore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void enabledReadsWhatWasWritten_data();
    void enabledReadsWhatWasWritten();
    void savedOrder_data();
    void savedOrder();
    void migrationOnEmptyDomain();
    void migrationKeepsChosenFlags_data();
    void migrationKeepsChosenFlags();
    void migrationCleansStoredOrder();
    void migrationRunsOnce();
};

// Rows show how a stored value of any type maps to a flag: absent gives no answer and bools pass
// through. The number 1 and the text YES count as on, and any other text or a list counts as off.
void tst_ModuleSettingsStore::enabledReadsWhatWasWritten_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<std::optional<bool>>("enabled");
    QTest::newRow("nothing") << QVariant() << std::optional<bool>();
    QTest::newRow("true") << QVariant(true) << std::optional<bool>(true);
    QTest::newRow("false") << QVariant(false) << std::optional<bool>(false);
    QTest::newRow("number 1") << QVariant(qint64(1)) << std::optional<bool>(true);
    QTest::newRow("text YES") << QVariant(u"YES"_s) << std::optional<bool>(true);
    QTest::newRow("text of no kind") << QVariant(u"talvez"_s) << std::optional<bool>(false);
    QTest::newRow("list") << QVariant(QStringList {u"x"_s}) << std::optional<bool>(false);
}

void tst_ModuleSettingsStore::enabledReadsWhatWasWritten()
{
    QFETCH(QVariant, stored);
    QFETCH(std::optional<bool>, enabled);
    MemoryUserDefaults defaults;
    // Leaving the key unset for the invalid QVariant row is what makes enabled() return nullopt
    // rather than a coerced false.
    if (stored.isValid())
        defaults.setValue(u"orvi.module.enabled.notas"_s, stored);
    ModuleSettingsStore store(defaults);
    QCOMPARE(store.enabled(u"notas"_s), enabled);
    // A module with no key must stay unanswered, so one stored flag does not leak into another
    // module's answer.
    QCOMPARE(store.enabled(u"musica"_s), std::nullopt);
}

// Only a list made wholly of strings is accepted; a list holding a number, or a lone string, reads
// as no saved order.
void tst_ModuleSettingsStore::savedOrder_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("absent") << QVariant() << QStringList {};
    QTest::newRow("texts") << QVariant(QStringList {u"notas"_s, u"home"_s})
                           << QStringList {u"notas"_s, u"home"_s};
    QTest::newRow("mixed list") << QVariant(QVariantList {u"notas"_s, 3}) << QStringList {};
    QTest::newRow("a text") << QVariant(u"notas"_s) << QStringList {};
}

void tst_ModuleSettingsStore::savedOrder()
{
    QFETCH(QVariant, stored);
    QFETCH(QStringList, order);
    MemoryUserDefaults defaults;
    if (stored.isValid())
        defaults.setValue(ModuleSettingsStore::orderKey, stored);
    ModuleSettingsStore store(defaults);
    QList<ModuleID> expected;
    for (const QString &raw : order)
        expected.append(raw);
    QCOMPARE(store.savedOrder(), expected);

    // The write is checked twice: as the raw string array under the order key, and through a
    // second store over the same defaults, so reading does not depend on state kept in the first
    // store.
    store.setSavedOrder({u"calculadora"_s, u"musica"_s});
    QCOMPARE(defaults.stringArray(u"orvi.module.order"_s), (QStringList {u"calculadora"_s, u"musica"_s}));
    QCOMPARE(ModuleSettingsStore(defaults).savedOrder(), (QList<ModuleID> {u"calculadora"_s, u"musica"_s}));
}

// On untouched defaults migration writes exactly the four module flags and the migrated marker,
// all true, and no order key. The expected list is alphabetical, so keys() must report them in
// that order.
void tst_ModuleSettingsStore::migrationOnEmptyDomain()
{
    MemoryUserDefaults defaults;
    ModuleSettingsStore(defaults).migrateToV01IfNeeded();
    QCOMPARE(defaults.keys(),
        (QStringList {u"orvi.module.enabled.calculadora"_s, u"orvi.module.enabled.clipboard"_s,
            u"orvi.module.enabled.musica"_s, u"orvi.module.enabled.notas"_s, u"orvi.module.migratedV01"_s}));
    for (const QString &key : defaults.keys())
        QCOMPARE(defaults.value(key), QVariant(true));
}

// Missing flags become true and chosen ones stay, except that all four off is reset to all on.
// Text "0" reads as off, and a key for a module outside the four keeps its value untouched.
void tst_ModuleSettingsStore::migrationKeepsChosenFlags_data()
{
    QTest::addColumn<QVariantMap>("stored");
    QTest::addColumn<QVariantMap>("after");
    QTest::newRow("music and notes off") << QVariantMap {{u"musica"_s, false}, {u"notas"_s, false}}
                                         << QVariantMap {{u"musica"_s, false}, {u"clipboard"_s, true},
                                                {u"notas"_s, false}, {u"calculadora"_s, true}};
    QTest::newRow("all off") << QVariantMap {{u"musica"_s, false}, {u"clipboard"_s, false},
        {u"notas"_s, false}, {u"calculadora"_s, false}}
                             << QVariantMap {{u"musica"_s, true}, {u"clipboard"_s, true}, {u"notas"_s, true},
                                    {u"calculadora"_s, true}};
    QTest::newRow("flag stored as text") << QVariantMap {{u"clipboard"_s, u"0"_s}}
                                         << QVariantMap {{u"musica"_s, true}, {u"clipboard"_s, false},
                                                {u"notas"_s, true}, {u"calculadora"_s, true}};
    QTest::newRow("hidden flag left alone")
        << QVariantMap {{u"agenda"_s, u"junk"_s}}
        << QVariantMap {{u"musica"_s, true}, {u"clipboard"_s, true}, {u"notas"_s, true},
               {u"calculadora"_s, true}, {u"agenda"_s, u"junk"_s}};
}

void tst_ModuleSettingsStore::migrationKeepsChosenFlags()
{
    QFETCH(QVariantMap, stored);
    QFETCH(QVariantMap, after);
    MemoryUserDefaults defaults;
    for (auto it = stored.cbegin(); it != stored.cend(); ++it)
        defaults.setValue(ModuleSettingsStore::enabledKeyPrefix + it.key(), it.value());
    ModuleSettingsStore(defaults).migrateToV01IfNeeded();
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        QCOMPARE(defaults.value(u"orvi.module.enabled."_s + it.key()), it.value());
    // With no order stored beforehand, migration must not create one.
    QVERIFY(!defaults.contains(ModuleSettingsStore::orderKey));
}

// A stored order loses unknown ids such as home and agenda and keeps the surviving ones in place,
// then appends the missing modules. A non-list value is replaced by the default order musica,
// clipboard, notas, calculadora.
void tst_ModuleSettingsStore::migrationCleansStoredOrder()
{
    MemoryUserDefaults defaults;
    defaults.setStringArray(ModuleSettingsStore::orderKey, {u"agenda"_s, u"notas"_s, u"home"_s, u"musica"_s});
    ModuleSettingsStore(defaults).migrateToV01IfNeeded();
    QCOMPARE(defaults.stringArray(ModuleSettingsStore::orderKey),
        (QStringList {u"notas"_s, u"musica"_s, u"clipboard"_s, u"calculadora"_s}));

    MemoryUserDefaults junk;
    junk.setValue(ModuleSettingsStore::orderKey, 42);
    ModuleSettingsStore(junk).migrateToV01IfNeeded();
    QCOMPARE(junk.stringArray(ModuleSettingsStore::orderKey),
        (QStringList {u"musica"_s, u"clipboard"_s, u"notas"_s, u"calculadora"_s}));
}

// Once the marker is set, a second migration through a new store must leave every later choice
// alone. That includes the all-off state and an id the first migration would have dropped.
void tst_ModuleSettingsStore::migrationRunsOnce()
{
    MemoryUserDefaults defaults;
    ModuleSettingsStore store(defaults);
    store.migrateToV01IfNeeded();
    QVERIFY(defaults.boolValue(ModuleSettingsStore::migratedV01Key));

    // Later launches leave whatever is stored, even all four off and a foreign order.
    for (const auto &raw : {u"musica"_s, u"clipboard"_s, u"notas"_s, u"calculadora"_s})
        store.setEnabled(raw, false);
    defaults.setStringArray(ModuleSettingsStore::orderKey, {u"agenda"_s});
    ModuleSettingsStore(defaults).migrateToV01IfNeeded();
    QCOMPARE(store.enabled(u"musica"_s), false);
    QCOMPARE(store.enabled(u"calculadora"_s), false);
    QCOMPARE(store.savedOrder(), QList<ModuleID> {u"agenda"_s});
}

// Creates a QCoreApplication without any GUI before running the slots.
QTEST_GUILESS_MAIN(tst_ModuleSettingsStore)
#include "tst_ModuleSettingsStore.moc"
