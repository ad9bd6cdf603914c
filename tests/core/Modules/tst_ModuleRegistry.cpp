/*
 * Tests ModuleRegistry over an in-memory defaults store: which modules it admits, enabling and its
 * persistence, ordering with home held first, moves and applied orders, compact candidate choice,
 * and the order of the two change callbacks. Fixture registers five fake modules. Its reload()
 * builds a fresh registry over the same defaults and re-registers them, standing in for a relaunch
 * to prove what persists. The revision grows by one per accepted registration and per effective
 * change, while rejected registrations and no-op changes leave it and the change counter alone.
 */
#include "core/Modules/ModuleRegistry.hpp"
#include "core/Modules/PlannedModule.hpp"
#include "core/Settings/MemoryUserDefaults.hpp"

#include <QTest>
#include <memory>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {
// Stub module: its descriptor has no permissions and a medium card. It records every setActive
// call and returns whatever compact state the test sets.
class FakeModule : public OrviModule {
public:
    FakeModule(const QString &id, bool enabledByDefault)
        : m_descriptor {id, id, u"circle"_s, {}, enabledByDefault, CardSize::medium}
    {
    }
    const ModuleDescriptor &descriptor() const override { return m_descriptor; }
    void setActive(bool active) override { activeCalls.append(active); }
    std::optional<CompactState> compactState() const override { return compact; }

    QList<bool> activeCalls;
    std::optional<CompactState> compact;

private:
    ModuleDescriptor m_descriptor;
};

// The five modules of this release, registered in launch order.
struct Fixture {
    MemoryUserDefaults defaults;
    std::vector<std::unique_ptr<FakeModule>> modules;
    std::unique_ptr<ModuleRegistry> registry;
    int changes = 0;
    QList<int> revisionsSeenByOnChange;

    // reload() runs first because add() needs a registry. onChange is installed by then, so the
    // launch adds fire it, which is why the counters are cleared afterwards.
    explicit Fixture(bool musicDefault = true)
    {
        reload();
        for (const auto &[id, on] : {std::pair {u"home"_s, true}, {u"musica"_s, musicDefault},
                 {u"clipboard"_s, true}, {u"notas"_s, true}, {u"calculadora"_s, true}})
            add(id, on);
        changes = 0; // count what the test does, not the launch
        revisionsSeenByOnChange.clear();
    }
    FakeModule *add(const QString &id, bool on)
    {
        modules.push_back(std::make_unique<FakeModule>(id, on));
        registry->registerModule(modules.back().get());
        return modules.back().get();
    }
    // A new registry over the same defaults, as in a new launch.
    void reload()
    {
        // The previous registry is destroyed here, and the new one sees only what was written to
        // defaults.
        registry = std::make_unique<ModuleRegistry>(ModuleSettingsStore(defaults));
        for (const auto &m : modules)
            registry->registerModule(m.get());
        // The callback is assigned after re-registering, so the relaunch registrations in reload()
        // are not counted as changes.
        registry->onChange = [this] {
            ++changes;
            // Records the revision at the moment onChange runs, to check it is already updated.
            revisionsSeenByOnChange.append(registry->revision());
        };
    }
    // Linear lookup by id, returning null when no fake has that id.
    FakeModule *fake(const QString &id) const
    {
        for (const auto &m : modules)
            if (m->descriptor().id == ModuleID(id))
                return m.get();
        return nullptr;
    }
};

QStringList idsOf(const QList<OrviModule *> &modules)
{
    QStringList out;
    for (const OrviModule *m : modules)
        out.append(m->descriptor().id.rawValue);
    return out;
}
} // namespace

class tst_ModuleRegistry : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void registersOnlyAvailableModulesOnce();
    void enablingChangesTabsAndSurvivesReload();
    void homeCannotBeSwitchedOff();
    void savedOrderPutsHomeFirst();
    void move_data();
    void move();
    void applyOrder_data();
    void applyOrder();
    void compactCandidate();
    void announcesRevisionBeforeOnChange();
};

void tst_ModuleRegistry::registersOnlyAvailableModulesOnce()
{
    Fixture f;
    // Five accepted registrations give revision 5, and registering an enabled module calls
    // setActive(true) on it.
    QCOMPARE(f.registry->revision(), 5);
    QCOMPARE(f.fake(u"musica"_s)->activeCalls, QList<bool> {true});

    // An id outside this release is refused: no revision bump and no setActive call.
    FakeModule agenda(u"agenda"_s, true);
    QVERIFY(!f.registry->registerModule(&agenda));
    QCOMPARE(f.registry->revision(), 5);
    QVERIFY(agenda.activeCalls.isEmpty());

    // A second module with a taken id is refused, and lookups still return the first one.
    FakeModule secondNotes(u"notas"_s, true);
    QVERIFY(!f.registry->registerModule(&secondNotes));
    QCOMPARE(f.registry->module(u"notas"_s), f.fake(u"notas"_s));
    QCOMPARE(f.registry->revision(), 5);

    // The planned module's empty-state text is built from the version phrase passed in. It is
    // refused like any module that is not available.
    PlannedModule planned(
        {u"cafeina"_s, u"Cafeína"_s, u"cup.and.saucer"_s, {}, false, CardSize::small}, u"a versão 0.2"_s);
    QCOMPARE(planned.emptyStateDetail(), u"Ainda não implementado. Previsto para a versão 0.2."_s);
    QCOMPARE(planned.diagnosticSummary(), u"sem detalhes"_s);
    QVERIFY(!f.registry->registerModule(&planned));
    QCOMPARE(f.changes, 0);

    // A registry that also admits a carried module takes it, and it counts as enabled.
    MemoryUserDefaults defaults;
    // With this predicate, agenda is admitted and counts as enabled while notas is refused.
    ModuleRegistry carried(
        ModuleSettingsStore(defaults), [](const ModuleID &id) { return id.rawValue == u"agenda"_s; });
    QVERIFY(carried.registerModule(&agenda));
    QVERIFY(carried.isEnabled(u"agenda"_s));
    QVERIFY(!carried.registerModule(f.fake(u"notas"_s)));
}

void tst_ModuleRegistry::enablingChangesTabsAndSurvivesReload()
{
    // With musica off by default it has no tab, and registration calls setActive(false) on it.
    Fixture f(false);
    QVERIFY(!f.registry->isEnabled(u"musica"_s));
    QCOMPARE(
        idsOf(f.registry->tabs()), (QStringList {u"home"_s, u"clipboard"_s, u"notas"_s, u"calculadora"_s}));
    QCOMPARE(f.fake(u"musica"_s)->activeCalls, QList<bool> {false});

    f.registry->setEnabled(false, u"musica"_s); // already off by default: nothing written
    QCOMPARE(f.registry->revision(), 5);
    QVERIFY(!f.defaults.contains(u"orvi.module.enabled.musica"_s));

    // The first effective change: revision 6, one onChange call, setActive(true), and the tab
    // placed right after home.
    f.registry->setEnabled(true, u"musica"_s);
    QCOMPARE(f.registry->revision(), 6);
    QCOMPARE(f.changes, 1);
    QCOMPARE(f.fake(u"musica"_s)->activeCalls, (QList<bool> {false, true}));
    QCOMPARE(idsOf(f.registry->tabs()).at(1), u"musica"_s);

    f.registry->setEnabled(false, u"notas"_s);
    f.registry->setEnabled(true, u"agenda"_s); // not registered: ignored
    // Only the notas change counts. The unregistered id writes no key and bumps nothing.
    QCOMPARE(f.registry->revision(), 7);
    QVERIFY(!f.defaults.contains(u"orvi.module.enabled.agenda"_s));

    // The enabled flags survive the relaunch through the "orvi.module.enabled.<id>" keys.
    f.reload();
    QVERIFY(f.registry->isEnabled(u"musica"_s));
    QVERIFY(!f.registry->isEnabled(u"notas"_s));
    QVERIFY(!f.registry->isEnabled(u"agenda"_s));
    QCOMPARE(
        idsOf(f.registry->tabs()), (QStringList {u"home"_s, u"musica"_s, u"clipboard"_s, u"calculadora"_s}));
}

void tst_ModuleRegistry::homeCannotBeSwitchedOff()
{
    Fixture f;
    // Even a stored false for home is ignored, and switching home off is a no-op with no revision
    // bump.
    f.defaults.setBool(u"orvi.module.enabled.home"_s, false);
    f.registry->setEnabled(false, u"home"_s);
    QVERIFY(f.registry->isEnabled(u"home"_s));
    QCOMPARE(f.registry->revision(), 5);
    QCOMPARE(idsOf(f.registry->tabs()).first(), u"home"_s);
}

void tst_ModuleRegistry::savedOrderPutsHomeFirst()
{
    Fixture f;
    // The order is written straight into defaults with no reload, and the registry still reflects
    // it. Home goes first, the unsaved ids follow in registration order, and configurableInOrder
    // leaves home out.
    f.defaults.setStringArray(u"orvi.module.order"_s, {u"calculadora"_s, u"musica"_s, u"home"_s});
    QCOMPARE(idsOf(f.registry->allInOrder()),
        (QStringList {u"home"_s, u"calculadora"_s, u"musica"_s, u"clipboard"_s, u"notas"_s}));
    QCOMPARE(idsOf(f.registry->configurableInOrder()),
        (QStringList {u"calculadora"_s, u"musica"_s, u"clipboard"_s, u"notas"_s}));
}

// Offsets index the configurable order, which excludes home. The destination is an insertion index
// in the list before the move, so moving offset 1 to 2 changes nothing. Moved items keep their
// original relative order, invalid offsets are skipped and the destination is clamped to the end.
void tst_ModuleRegistry::move_data()
{
    QTest::addColumn<QList<int>>("offsets");
    QTest::addColumn<int>("destination");
    QTest::addColumn<QStringList>("order");
    // configurable order before every move: musica, clipboard, notas, calculadora
    QTest::newRow("first to the end")
        << QList<int> {0} << 4 << QStringList {u"clipboard"_s, u"notas"_s, u"calculadora"_s, u"musica"_s};
    QTest::newRow("last to the front")
        << QList<int> {3} << 0 << QStringList {u"calculadora"_s, u"musica"_s, u"clipboard"_s, u"notas"_s};
    QTest::newRow("onto itself") << QList<int> {1} << 2
                                 << QStringList {u"musica"_s, u"clipboard"_s, u"notas"_s, u"calculadora"_s};
    QTest::newRow("two apart, order kept")
        << QList<int> {2, 0} << 4 << QStringList {u"clipboard"_s, u"calculadora"_s, u"musica"_s, u"notas"_s};
    QTest::newRow("bad offsets ignored, destination clamped") << QList<int> {
        -1, 9, 1} << 40 << QStringList {u"musica"_s, u"notas"_s, u"calculadora"_s, u"clipboard"_s};
}

void tst_ModuleRegistry::move()
{
    QFETCH(QList<int>, offsets);
    QFETCH(int, destination);
    QFETCH(QStringList, order);
    Fixture f;
    f.registry->move(offsets, destination);
    QCOMPARE(f.defaults.stringArray(u"orvi.module.order"_s), order); // saved without home
    // Each move is one revision bump and one onChange call.
    QCOMPARE(f.registry->revision(), 6);
    QCOMPARE(f.changes, 1);
    f.reload();
    // The saved order plus home in front is exactly what the relaunched registry shows.
    QCOMPARE(idsOf(f.registry->allInOrder()), QStringList {u"home"_s} + order);
}

// Given ids come first and the others follow in their current order. Unknown and repeated ids are
// dropped, home stays first, and an empty list keeps the order as it is.
void tst_ModuleRegistry::applyOrder_data()
{
    QTest::addColumn<QStringList>("given");
    QTest::addColumn<QStringList>("display");
    QTest::newRow("empty keeps the current order")
        << QStringList {}
        << QStringList {u"home"_s, u"notas"_s, u"musica"_s, u"clipboard"_s, u"calculadora"_s};
    QTest::newRow("unknown and duplicate ids dropped")
        << QStringList {u"calculadora"_s, u"agenda"_s, u"calculadora"_s, u"home"_s}
        << QStringList {u"home"_s, u"calculadora"_s, u"notas"_s, u"musica"_s, u"clipboard"_s};
}

void tst_ModuleRegistry::applyOrder()
{
    QFETCH(QStringList, given);
    QFETCH(QStringList, display);
    Fixture f;
    // Sets the order to home, notas, musica, clipboard, calculadora before the order under test is
    // applied.
    f.registry->move({2}, 0); // notas first
    QList<ModuleID> ids;
    for (const QString &raw : given)
        ids.append(raw);
    f.registry->applyOrder(ids);
    // Revision 7 is one bump for the move plus one for applyOrder, even when the list is empty.
    QCOMPARE(f.registry->revision(), 7);
    QCOMPARE(idsOf(f.registry->allInOrder()), display);
    f.reload();
    QCOMPARE(idsOf(f.registry->allInOrder()), display);
}

void tst_ModuleRegistry::compactCandidate()
{
    Fixture f;
    // No module reports a compact state yet, so there is no candidate.
    QVERIFY(!f.registry->compactCandidate());
    f.fake(u"clipboard"_s)->compact = CompactState {30, 30, 2};
    f.fake(u"notas"_s)->compact = CompactState {40, 10, 2};
    f.fake(u"calculadora"_s)->compact = CompactState {10, 10, 9};
    f.registry->setEnabled(false, u"calculadora"_s); // a disabled module never fills the notch

    // Clipboard and notas tie on priority 2, and the earlier one in tab order wins even though
    // notas has the larger first field. The result pairs the module with its state.
    auto picked = f.registry->compactCandidate();
    QVERIFY(picked);
    QCOMPARE(picked->first, f.fake(u"clipboard"_s));
    QCOMPARE(picked->second, (CompactState {30, 30, 2}));

    // Once notas precedes clipboard in the tab order, it wins the same tie.
    f.registry->move({2}, 0); // notas before clipboard in the tab order
    picked = f.registry->compactCandidate();
    QVERIFY(picked);
    QCOMPARE(picked->first, f.fake(u"notas"_s));
}

// For each effective change, onRevisionChanged runs before onChange, with the new revision already
// in place. setEnabled and move each publish exactly once.
void tst_ModuleRegistry::announcesRevisionBeforeOnChange()
{
    Fixture f;
    QList<int> published;
    f.registry->onRevisionChanged = [&] {
        published.append(f.registry->revision());
        QCOMPARE(f.changes, published.size() - 1); // onChange has not run yet
    };
    f.registry->setEnabled(false, u"musica"_s);
    f.registry->move({0}, 2);
    QCOMPARE(published, (QList<int> {6, 7}));
    QCOMPARE(f.revisionsSeenByOnChange, (QList<int> {6, 7}));
}

QTEST_GUILESS_MAIN(tst_ModuleRegistry)
#include "tst_ModuleRegistry.moc"
