/*
 * Checks ShellTabs, the list model behind the tab bar, which is built from a module registry and a
 * shared ShellUIState. Rows are the registry's enabled modules in registry order, and each row
 * exposes the ID, title, symbol, a Ctrl+N hint by position, the tab view URL and the view model.
 * Any registry change resets the model. The UI state keeps the requested tab ID, and ShellTabs
 * resolves it against the current rows. It falls back to the first row when no tab, a disabled tab
 * or an unknown tab is asked for. ShellTabs also finds the music module's view model and reports
 * whether its tab is shown.
 */
#include "app/Modules/ModuleRegistryModel.hpp"
#include "app/Modules/OrviTabModule.hpp"
#include "app/Music/MusicModel.hpp"
#include "app/Shell/ShellTabs.hpp"
#include "app/Shell/ShellUIState.hpp"
#include "core/Settings/MemoryUserDefaults.hpp"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {

// A minimal module that serves a fixed descriptor and derives its view URL from the ID, so
// "calculadora" gives qrc:/tabs/calculadora.qml.
class TabModule final : public OrviTabModule {
public:
    TabModule(const QString &id, const QString &title, const QString &symbol, QObject *viewModel)
        : m_descriptor {ModuleID(id), title, symbol, {}, true}
        , m_viewModel(viewModel)
    {
    }
    const ModuleDescriptor &descriptor() const override { return m_descriptor; }
    QUrl tabViewUrl() const override { return QUrl(u"qrc:/tabs/"_s + m_descriptor.id.rawValue + u".qml"_s); }
    QObject *viewModel() const override { return m_viewModel; }

private:
    ModuleDescriptor m_descriptor;
    // Only a pointer: the fixture owns each view model object, declares it earlier and so destroys
    // it after the module.
    QObject *m_viewModel;
};

// The registry's three tabs over one shared UI state, with the model checked on every change.
struct Fixture {
    MemoryUserDefaults defaults;
    ModuleRegistryModel registry {ModuleSettingsStore(defaults)};
    ShellUIState ui;
    QObject notes;
    QObject calculator;
    MusicModel music {defaults};
    TabModule notesModule {u"notas"_s, u"Notas"_s, u"note.text"_s, &notes};
    // The music tab's view model is the MusicModel itself, the same object that musicTabIsFound
    // expects musicModel() to return.
    TabModule musicModule {u"musica"_s, u"Música"_s, u"music.note"_s, &music};
    TabModule calculatorModule {
        u"calculadora"_s, u"Calculadora"_s, u"plus.forwardslash.minus"_s, &calculator};
    ShellTabs tabs;
    // Declared after tabs, so it is built once tabs exists and destroyed before it. In QtTest
    // mode, a broken model invariant fails the running test.
    QAbstractItemModelTester tester {&tabs, QAbstractItemModelTester::FailureReportingMode::QtTest};

    // Registration order is the first row order: notas, musica, calculadora.
    Fixture()
    {
        registry.registry().registerModule(&notesModule);
        registry.registry().registerModule(&musicModule);
        registry.registry().registerModule(&calculatorModule);
        tabs.setUi(&ui);
        tabs.setRegistry(&registry);
    }

    // Reads one role from every row as strings, in row order.
    QStringList column(int role) const
    {
        QStringList values;
        for (int row = 0; row < tabs.rowCount(); ++row)
            values.append(tabs.data(tabs.index(row), role).toString());
        return values;
    }
};

} // namespace

class tst_ShellTabs : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rowsFollowTheRegistry();
    void rolesAreNamedForTheTabBar();
    void selectionResolves_data();
    void selectionResolves();
    void selectedTabIsAnnouncedOnChangeAndRebuild();
    void musicTabIsFound();
};

void tst_ShellTabs::rowsFollowTheRegistry()
{
    Fixture f;
    QCOMPARE(f.column(ShellTabs::TabIdRole), (QStringList {u"notas"_s, u"musica"_s, u"calculadora"_s}));
    QCOMPARE(f.column(ShellTabs::TitleRole), (QStringList {u"Notas"_s, u"Música"_s, u"Calculadora"_s}));
    QCOMPARE(f.column(ShellTabs::SymbolRole),
        (QStringList {u"note.text"_s, u"music.note"_s, u"plus.forwardslash.minus"_s}));
    QCOMPARE(f.column(ShellTabs::ShortcutHintRole),
        (QStringList {u"Atalho Ctrl+1"_s, u"Atalho Ctrl+2"_s, u"Atalho Ctrl+3"_s}));
    QCOMPARE(f.tabs.data(f.tabs.index(2), ShellTabs::TabViewUrlRole).toUrl(),
        QUrl(u"qrc:/tabs/calculadora.qml"_s));
    // The role hands back the very object that was passed to the module.
    QCOMPARE(f.tabs.data(f.tabs.index(0), ShellTabs::ViewModelRole).value<QObject *>(), &f.notes);

    // A module turned off leaves; the hints follow the positions.
    QSignalSpy reset(&f.tabs, &QAbstractItemModel::modelReset);
    // Disabling a module rebuilds the model with a single reset rather than removing a row.
    f.registry.registry().setEnabled(false, ModuleID(u"musica"_s));
    QCOMPARE(reset.count(), 1);
    QCOMPARE(f.column(ShellTabs::TabIdRole), (QStringList {u"notas"_s, u"calculadora"_s}));
    // Hints are numbered by position, so calculadora moves from Ctrl+3 to Ctrl+2.
    QCOMPARE(f.column(ShellTabs::ShortcutHintRole), (QStringList {u"Atalho Ctrl+1"_s, u"Atalho Ctrl+2"_s}));

    // A new order is the bar's order.
    f.registry.registry().applyOrder(
        {ModuleID(u"calculadora"_s), ModuleID(u"notas"_s), ModuleID(u"musica"_s)});
    // musica is listed in the new order but is still disabled, so only two rows remain.
    QCOMPARE(f.column(ShellTabs::TabIdRole), (QStringList {u"calculadora"_s, u"notas"_s}));

    // Without a registry there are no rows.
    f.tabs.setRegistry(nullptr);
    // With no rows, the selection resolves to index -1 and an empty ID.
    QCOMPARE(f.tabs.rowCount(), 0);
    QCOMPARE(f.tabs.selectedIndex(), -1);
    QCOMPARE(f.tabs.selectedID(), QString());
}

void tst_ShellTabs::rolesAreNamedForTheTabBar()
{
    Fixture f;
    // These are the names that QML delegates bind to.
    const QHash<int, QByteArray> names = f.tabs.roleNames();
    QCOMPARE(names.value(ShellTabs::TabIdRole), QByteArray("tabId"));
    QCOMPARE(names.value(ShellTabs::TitleRole), QByteArray("title"));
    QCOMPARE(names.value(ShellTabs::SymbolRole), QByteArray("symbol"));
    QCOMPARE(names.value(ShellTabs::ShortcutHintRole), QByteArray("shortcutHint"));
    QCOMPARE(names.value(ShellTabs::TabViewUrlRole), QByteArray("tabViewUrl"));
    QCOMPARE(names.value(ShellTabs::ViewModelRole), QByteArray("viewModel"));
}

void tst_ShellTabs::selectionResolves_data()
{
    QTest::addColumn<QString>("selected");
    QTest::addColumn<bool>("musicEnabled");
    QTest::addColumn<QString>("expectedID");
    QTest::addColumn<int>("expectedIndex");
    QTest::addColumn<QString>("expectedUrl");

    // An empty selected column means that select() is never called.
    QTest::newRow("none: the first") << QString() << true << u"notas"_s << 0 << u"qrc:/tabs/notas.qml"_s;
    QTest::newRow("an enabled tab") << u"calculadora"_s << true << u"calculadora"_s << 2
                                    << u"qrc:/tabs/calculadora.qml"_s;
    QTest::newRow("a disabled tab: the first")
        << u"musica"_s << false << u"notas"_s << 0 << u"qrc:/tabs/notas.qml"_s;
    QTest::newRow("an unknown tab: the first")
        << u"agenda"_s << true << u"notas"_s << 0 << u"qrc:/tabs/notas.qml"_s;
}

void tst_ShellTabs::selectionResolves()
{
    QFETCH(QString, selected);
    QFETCH(bool, musicEnabled);
    QFETCH(QString, expectedID);
    QFETCH(int, expectedIndex);
    QFETCH(QString, expectedUrl);
    Fixture f;
    f.registry.registry().setEnabled(musicEnabled, ModuleID(u"musica"_s));
    // Leaving the UI state unset is the "none" case, which differs from selecting an empty ID.
    if (!selected.isEmpty())
        f.tabs.select(selected);
    // The UI state keeps the ID as it was asked for even when the shown tab falls back: "agenda"
    // stays stored while notas is drawn.
    QCOMPARE(f.ui.selectedTabID(), selected);
    QCOMPARE(f.tabs.selectedID(), expectedID);
    QCOMPARE(f.tabs.selectedIndex(), expectedIndex);
    QCOMPARE(f.tabs.selectedTabViewUrl(), QUrl(expectedUrl));
    // Each row resolves to notas or calculadora, so only those two view models can be expected.
    QCOMPARE(f.tabs.selectedViewModel(), expectedID == u"notas"_s ? &f.notes : &f.calculator);
}

void tst_ShellTabs::selectedTabIsAnnouncedOnChangeAndRebuild()
{
    Fixture f;
    QSignalSpy id(&f.tabs, &ShellTabs::selectedIDChanged);
    QSignalSpy tab(&f.tabs, &ShellTabs::selectedTabChanged);

    // Naming the tab already shown changes nothing.
    f.tabs.select(u"notas"_s);
    // The UI state held no tab before this call, but the resolved tab was already notas, so
    // neither signal fires.
    QCOMPARE(id.count(), 0);
    QCOMPARE(tab.count(), 0);

    f.tabs.select(u"calculadora"_s);
    QCOMPARE(id.count(), 1);
    QCOMPARE(tab.count(), 1);
    QCOMPARE(f.tabs.selectedID(), u"calculadora"_s);

    // The selected tab moves to another row: a new index, the same tab, loaded again.
    f.registry.registry().setEnabled(false, ModuleID(u"musica"_s));
    // Dropping musica moves calculadora from row 2 to row 1, and both signals fire even though the
    // ID stays calculadora.
    QCOMPARE(f.tabs.selectedIndex(), 1);
    QCOMPARE(id.count(), 2);
    QCOMPARE(tab.count(), 2);

    // A rebuild that leaves the selection where it was still hands the panel its tab again.
    f.registry.registry().applyOrder(
        {ModuleID(u"musica"_s), ModuleID(u"notas"_s), ModuleID(u"calculadora"_s)});
    // musica stays disabled, so calculadora keeps row 1: selectedIDChanged stays at 2 while
    // selectedTabChanged fires for the rebuild.
    QCOMPARE(f.tabs.selectedIndex(), 1);
    QCOMPARE(id.count(), 2);
    QCOMPARE(tab.count(), 3);
}

void tst_ShellTabs::musicTabIsFound()
{
    Fixture f;
    QCOMPARE(f.tabs.musicModel(), &f.music);
    QCOMPARE(f.tabs.musicTabID(), u"musica"_s);
    QVERIFY(!f.tabs.musicTabSelected());
    f.tabs.select(u"musica"_s);
    QVERIFY(f.tabs.musicTabSelected());

    // Turned off while shown: no music tab, and the first tab is drawn.
    QSignalSpy music(&f.tabs, &ShellTabs::musicChanged);
    // Disabling the shown music tab emits musicChanged once and sends the selection back to the
    // first row.
    f.registry.registry().setEnabled(false, ModuleID(u"musica"_s));
    QCOMPARE(music.count(), 1);
    QCOMPARE(f.tabs.musicModel(), nullptr);
    QCOMPARE(f.tabs.musicTabID(), QString());
    QVERIFY(!f.tabs.musicTabSelected());
    QCOMPARE(f.tabs.selectedID(), u"notas"_s);
}

QTEST_MAIN(tst_ShellTabs)
#include "tst_ShellTabs.moc"
