/*
 * Tests ModuleListModel, the editable list of modules built over a ModuleRegistryModel. The
 * fixture registers the home module plus up to three others over in-memory defaults. The list
 * never shows home. Its move and enable actions write through the registry, whose onChange
 * callback counts rebuilds, and the stored keys are then checked in the defaults.
 */
#include "app/Modules/ModuleRegistryModel.hpp"
#include "app/Settings/ModuleListModel.hpp"
#include "core/Modules/AboutModule.hpp"
#include "core/Modules/OrviModuleAvailability.hpp"
#include "core/Settings/MemoryUserDefaults.hpp"

#include <QAbstractItemModelTester>
#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {
struct Fixture {
    // onChange is hooked before registration, so registering counts as changes, and rebuilds is
    // zeroed afterwards so that only the test's own actions are counted.
    explicit Fixture(int count)
    {
        registry.registry().onChange = [this] { ++rebuilds; };
        registry.registry().registerModule(&home);
        for (int i = 0; i < count; ++i)
            registry.registry().registerModule(modules[i].get());
        rebuilds = 0;
    }
    QStringList titles() const
    {
        QStringList out;
        for (int row = 0; row < list.rowCount(); ++row)
            out.append(list.index(row).data(ModuleListModel::TitleRole).toString());
        return out;
    }
    bool flag(int row, int role) const { return list.index(row).data(role).toBool(); }

    MemoryUserDefaults defaults;
    ModuleRegistryModel registry {ModuleSettingsStore(defaults)};
    AboutModule home {{OrviModuleAvailability::homeID(), u"Início"_s, u"house"_s, {}, true}};
    // The second module defaults to off and has markup in its title, which the list returns as it
    // is. The array's size caps the constructor count at 3.
    std::array<std::unique_ptr<AboutModule>, 3> modules {
        std::make_unique<AboutModule>(
            ModuleDescriptor {ModuleID(u"musica"_s), u"Música"_s, u"music.note"_s, {}, true}),
        std::make_unique<AboutModule>(
            ModuleDescriptor {ModuleID(u"notas"_s), u"<i>Notas</i>"_s, u"note.text"_s, {}, false}),
        std::make_unique<AboutModule>(ModuleDescriptor {
            ModuleID(u"calculadora"_s), u"Calculadora"_s, u"plus.forwardslash.minus"_s, {}, true}),
    };
    int rebuilds = 0;
    ModuleListModel list {registry};
    // The tester is declared after `list`, so it is constructed once the list exists and checks
    // the model contract for the fixture's whole life.
    QAbstractItemModelTester tester {&list, QAbstractItemModelTester::FailureReportingMode::QtTest};
};
} // namespace

class tst_ModuleListModel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void homeIsNeverListed();
    void aSingleModuleCannotMove();
    void movingUpAndDown();
    void switchingOffAndOn();
};

void tst_ModuleListModel::homeIsNeverListed()
{
    Fixture f(3);
    QCOMPARE(f.titles(), (QStringList {u"Música"_s, u"<i>Notas</i>"_s, u"Calculadora"_s}));
    QCOMPARE(f.list.index(0).data(ModuleListModel::SymbolRole).toString(), u"music.note"_s);
    QVERIFY(f.flag(0, ModuleListModel::EnabledRole));
    // Never stored: the descriptor's default.
    QVERIFY(!f.flag(1, ModuleListModel::EnabledRole));
    QVERIFY(!f.defaults.contains(u"orvi.module.enabled.notas"_s));
}

// With one row, both move roles are false, and moveUp and moveDown on it change nothing, so no
// rebuild occurs.
void tst_ModuleListModel::aSingleModuleCannotMove()
{
    Fixture f(1);
    QVERIFY(!f.flag(0, ModuleListModel::CanMoveUpRole));
    QVERIFY(!f.flag(0, ModuleListModel::CanMoveDownRole));
    f.list.moveUp(0);
    f.list.moveDown(0);
    QCOMPARE(f.rebuilds, 0);
}

void tst_ModuleListModel::movingUpAndDown()
{
    Fixture f(3);
    QVERIFY(!f.flag(0, ModuleListModel::CanMoveUpRole));
    QVERIFY(f.flag(1, ModuleListModel::CanMoveUpRole) && f.flag(1, ModuleListModel::CanMoveDownRole));
    QVERIFY(!f.flag(2, ModuleListModel::CanMoveDownRole));
    // moveUp(1) swaps rows 0 and 1. moveDown(1) then swaps rows 1 and 2. Each move is one rebuild,
    // and the stored order lists only the movable modules, without home.
    f.list.moveUp(1);
    QCOMPARE(f.titles(), (QStringList {u"<i>Notas</i>"_s, u"Música"_s, u"Calculadora"_s}));
    QCOMPARE(f.rebuilds, 1);
    f.list.moveDown(1);
    QCOMPARE(f.titles(), (QStringList {u"<i>Notas</i>"_s, u"Calculadora"_s, u"Música"_s}));
    QCOMPARE(f.defaults.stringArray(u"orvi.module.order"_s),
        (QStringList {u"notas"_s, u"calculadora"_s, u"musica"_s}));
}

void tst_ModuleListModel::switchingOffAndOn()
{
    Fixture f(3);
    // Enabling a module that is already on saves nothing. Turning it off stores false under its
    // own key and costs one rebuild.
    f.list.setModuleEnabled(0, true);
    QCOMPARE(f.rebuilds, 0);
    f.list.setModuleEnabled(0, false);
    QCOMPARE(f.rebuilds, 1);
    QVERIFY(!f.flag(0, ModuleListModel::EnabledRole));
    QCOMPARE(f.defaults.value(u"orvi.module.enabled.musica"_s), QVariant(false));
    f.list.setModuleEnabled(0, true);
    QVERIFY(f.flag(0, ModuleListModel::EnabledRole));
}

QTEST_GUILESS_MAIN(tst_ModuleListModel)
#include "tst_ModuleListModel.moc"
