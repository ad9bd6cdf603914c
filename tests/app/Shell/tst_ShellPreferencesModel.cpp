/*
 * Checks that the shell preferences model loads clamped values from an in-memory defaults store
 * without writing them back. It also checks that change() clamps an edit, then emits prefsChanged
 * and saves before it calls onChange. An edit that clamps back to the current values returns false
 * and emits, saves and reports nothing. The last test covers ShellUIState's selected tab, which
 * signals only on a real change and reads as an empty ID once cleared.
 */
#include "app/Shell/ShellPreferencesModel.hpp"
#include "app/Shell/ShellUIState.hpp"
#include "core/Settings/MemoryUserDefaults.hpp"

#include <QSignalSpy>
#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

class tst_ShellPreferencesModel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void loadsAtCreation();
    void changePublishesSavesAndReports();
    void changeEqualAfterClampDoesNothing();
    void selectedTab();
};

void tst_ShellPreferencesModel::loadsAtCreation()
{
    MemoryUserDefaults defaults;
    defaults.setString(u"orvi.shell.openTrigger"_s, u"click"_s);
    // 9000 lies above the width the model keeps, so prefs() reads 760 while the store still holds
    // 9000.
    defaults.setDouble(u"orvi.shell.panelWidth"_s, 9000);
    ShellPreferencesModel model {ShellPreferencesStore(defaults)};
    QCOMPARE(model.prefs().openTrigger, OpenTrigger::click);
    QCOMPARE(model.prefs().panelWidth, 760.0);
    QCOMPARE(defaults.doubleValue(u"orvi.shell.panelWidth"_s), 9000.0); // loading writes nothing
}

void tst_ShellPreferencesModel::changePublishesSavesAndReports()
{
    MemoryUserDefaults defaults;
    ShellPreferencesModel model {ShellPreferencesStore(defaults)};
    QSignalSpy published(&model, &ShellPreferencesModel::prefsChanged);
    QList<ShellPreferences> reported;
    // onChange runs inside change(), so these checks see what had already happened by the time of
    // the report.
    model.onChange = [&](const ShellPreferences &p) {
        QCOMPARE(published.size(), 1); // observers were told first
        QCOMPARE(defaults.boolValue(u"orvi.shell.onboardingDone"_s), true); // and it was saved
        reported.append(p);
    };
    QVERIFY(model.change([](ShellPreferences &p) {
        p.onboardingDone = true;
        // 10 is below the height range and comes back as 220.
        p.panelHeight = 10;
    }));
    QCOMPARE(model.prefs().panelHeight, 220.0);
    // onChange fires once and gets the clamped values, not the raw edit.
    QCOMPARE(reported, QList<ShellPreferences> {model.prefs()});

    // A fresh model over the same store reads back exactly what change() saved.
    ShellPreferencesModel reloaded {ShellPreferencesStore(defaults)};
    QCOMPARE(reloaded.prefs(), model.prefs());
}

void tst_ShellPreferencesModel::changeEqualAfterClampDoesNothing()
{
    MemoryUserDefaults defaults;
    ShellPreferencesModel model {ShellPreferencesStore(defaults)};
    model.change([](ShellPreferences &p) { p.panelWidth = 760; });
    // Removing a key that the earlier save wrote gives a marker: any further save would write it
    // again.
    defaults.remove(u"orvi.shell.styleMode"_s);
    QSignalSpy published(&model, &ShellPreferencesModel::prefsChanged);
    int reports = 0;
    model.onChange = [&](const ShellPreferences &) { ++reports; };
    // 5000 clamps to 760, the width already held, so nothing changes and change() returns false.
    QVERIFY(!model.change([](ShellPreferences &p) { p.panelWidth = 5000; }));
    QCOMPARE(published.size(), 0);
    QCOMPARE(reports, 0);
    QVERIFY(!defaults.contains(u"orvi.shell.styleMode"_s)); // nothing saved
}

void tst_ShellPreferencesModel::selectedTab()
{
    ShellUIState state;
    QSignalSpy changed(&state, &ShellUIState::selectedTabChanged);
    QCOMPARE(state.selectedTab(), std::nullopt);
    state.setSelectedTab(ModuleID(u"notas"_s));
    // The same ID a second time is not a change and emits nothing.
    state.setSelectedTab(ModuleID(u"notas"_s));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(state.property("selectedTabID").toString(), u"notas"_s);
    // Clearing is a change: it emits, and the ID reads as an empty string.
    state.setSelectedTab(std::nullopt);
    QCOMPARE(state.selectedTabID(), QString());
    QCOMPARE(changed.size(), 2);
}

QTEST_GUILESS_MAIN(tst_ShellPreferencesModel)
#include "tst_ShellPreferencesModel.moc"
