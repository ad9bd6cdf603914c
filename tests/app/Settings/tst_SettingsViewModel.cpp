/*
 * Tests the settings view model, its search results, navigation and the page registry against a
 * simulated clock and main queue, so no real time passes. Each test builds a fresh Fixture that
 * registers a General page hosting seven options and a Shortcuts page hosting the shortcut list.
 * Tests then drive the model through setSearchQuery, openResult, selectTab and registry changes.
 * Delayed effects such as the scroll request and focus clearing are observed only by advancing
 * SimMainQueue. QAbstractItemModelTester watches the results list and the registry for item-model
 * rule breaks while they change.
 */
#include "app/Settings/SettingsViewModel.hpp"
#include "app/Shell/ShellPreferencesModel.hpp"
#include "core/Settings/MemoryUserDefaults.hpp"
#include "platform/sim/SimClock.hpp"
#include "platform/sim/SimMainQueue.hpp"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;
using enum OrviSettingsOptionID;
using Registry = SettingsPageRegistry;

namespace {
struct Fixture {
    Fixture()
    {
        // The last field lists the options an entry hosts; search only offers options that some
        // visible entry carries.
        pages.add({Registry::Page, u"general"_s, SettingsNavigation::General, QUrl(u"qrc:/g.qml"_s), {},
            {shellMode, openTrigger, hideFullScreen, displayTarget, tolpa, loginItem, globalShortcut}});
        pages.add({Registry::Page, u"shortcuts"_s, SettingsNavigation::Shortcuts, QUrl(u"qrc:/s.qml"_s), {},
            {shortcutList}});
    }
    // Reads OptionRole row by row, so a comparison checks both which options are offered and their
    // ranking.
    QList<SettingsOption::Value> shownResults() const
    {
        QList<SettingsOption::Value> out;
        for (int row = 0; row < model.results()->rowCount(); ++row)
            out.append(model.results()
                           ->data(model.results()->index(row), SettingsSearchResults::OptionRole)
                           .value<SettingsOption::Value>());
        return out;
    }

    SimClock clock;
    SimMainQueue queue {clock};
    MemoryUserDefaults defaults;
    ShellPreferencesModel prefs {ShellPreferencesStore(defaults)};
    SettingsNavigation navigation;
    Registry pages;
    bool reduceMotion = false;
    // Members initialise in declaration order, so everything the model references is built before
    // it. The lambda reads reduceMotion on each call, which lets a test flip the flag after
    // construction.
    SettingsViewModel model {navigation, pages, prefs, queue, [this] { return reduceMotion; }};
};
} // namespace

class tst_SettingsViewModel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void optionsMirrorTheCore();
    void blankQueryKeepsThePage();
    void searchOffersOnlyHostedOptions();
    void resultsTitle();
    void openingAResultSwitchesFocusesScrollsAndClears();
    void reducedMotionScrollsWithoutAnimation();
    void aSecondRequestCancelsTheFirst();
    void returnOpensTheFirstResultOrNothing();
    void sidebarLeavesTheSearch();
    void unhostedTabShowsTheFirstPage();
    void registryKeepsTabOrderAndModelRules();
    void safariRequestOpensTheDebugSheetOnlyWhenHosted();
    void entriesHandTheirViewsNamedInputs();
};

void tst_SettingsViewModel::optionsMirrorTheCore()
{
    const QMetaEnum options = QMetaEnum::fromType<SettingsOption::Value>();
    const QList<OrviSettingsOptionID> ids = OrviSettingsOptionIDs::allCases();
    QCOMPARE(options.keyCount(), int(ids.size()));
    // Index-wise comparison plus the count check require both enums to list the same options in
    // the same order.
    for (int i = 0; i < options.keyCount(); ++i) {
        QString key = QString::fromLatin1(options.key(i));
        // Lowercasing only the first letter maps a Qt key such as HideFullScreen onto the core raw
        // value hideFullScreen.
        key[0] = key[0].toLower();
        QCOMPARE(key, OrviSettingsOptionIDs::rawValue(ids[i]));
        QCOMPARE(SettingsNavigation::coreOption(SettingsOption::Value(options.value(i))), ids[i]);
    }
    const QMetaEnum tabs = QMetaEnum::fromType<SettingsNavigation::Tab>();
    for (int i = 0; i < tabs.keyCount(); ++i) {
        QString key = QString::fromLatin1(tabs.key(i));
        key[0] = key[0].toLower();
        QCOMPARE(key, OrviSettingsTabs::rawValue(OrviSettingsTabs::allCases().at(i)));
    }
}

void tst_SettingsViewModel::blankQueryKeepsThePage()
{
    Fixture f;
    // Spaces plus a no-break space (U+00A0) must count as blank, so trimming has to treat U+00A0
    // as whitespace.
    f.model.setSearchQuery(u"  \u00A0"_s);
    QVERIFY(!f.model.showsResults());
    QCOMPARE(f.model.results()->rowCount(), 0);
    f.model.setSearchQuery(u"tela"_s);
    QVERIFY(f.model.showsResults());
}

void tst_SettingsViewModel::searchOffersOnlyHostedOptions()
{
    Fixture f;
    QAbstractItemModelTester tester(
        f.model.results(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    // "tela" also finds split screen and the clipboard captures, which no page here carries.
    f.model.setSearchQuery(u"tela"_s);
    // Results come in ranked order, not in the page's hosting order: the page lists shellMode
    // first, yet it comes last here.
    QCOMPARE(f.shownResults(),
        (QList {SettingsOption::HideFullScreen, SettingsOption::DisplayTarget, SettingsOption::ShellMode}));
    const QModelIndex first = f.model.results()->index(0);
    QCOMPARE(first.data(SettingsSearchResults::TitleRole).toString(), u"Esconder em apps de tela cheia"_s);
    QCOMPARE(first.data(SettingsSearchResults::LocationRole).toString(), u"Geral › Pílula e painel"_s);
    QCOMPARE(first.data(SettingsSearchResults::TabRole).value<SettingsNavigation::Tab>(),
        SettingsNavigation::General);

    // Results follow registry changes without a new query; the new section's option is ranked in
    // between the existing ones.
    f.pages.add({Registry::Section, u"split"_s, SettingsNavigation::General, QUrl(u"qrc:/x.qml"_s), {},
        {splitByNotch}});
    QCOMPARE(f.shownResults(),
        (QList {SettingsOption::HideFullScreen, SettingsOption::SplitByNotch, SettingsOption::DisplayTarget,
            SettingsOption::ShellMode}));
    // Hiding the section removes its option again, back to the three General results.
    f.pages.setVisible(Registry::Section, u"split"_s, false);
    QCOMPARE(f.shownResults().size(), 3);
}

void tst_SettingsViewModel::resultsTitle()
{
    Fixture f;
    f.model.setSearchQuery(u"xyzzy"_s);
    // Zero matches give "Nada encontrado", one gives the singular "1 resultado", and three give
    // the plural form.
    QCOMPARE(f.model.resultsTitle(), u"Nada encontrado"_s);
    QVERIFY(!f.model.hasResults());
    f.model.setSearchQuery(u"links"_s);
    QCOMPARE(f.model.resultsTitle(), u"1 resultado"_s);
    f.model.setSearchQuery(u"tela"_s);
    QCOMPARE(f.model.resultsTitle(), u"3 resultados"_s);
}

void tst_SettingsViewModel::openingAResultSwitchesFocusesScrollsAndClears()
{
    Fixture f;
    QSignalSpy scrolls(&f.model, &SettingsViewModel::scrollRequested);
    f.model.setSearchQuery(u"links"_s);
    // Opening a result clears the query and switches the tab to the result's tab. It sets focus at
    // once, before any time passes.
    f.model.openResult(0);
    QCOMPARE(f.model.searchQuery(), QString());
    QCOMPARE(f.navigation.tab(), SettingsNavigation::Shortcuts);
    QCOMPARE(f.navigation.focus(), shortcutList);
    f.queue.advance(0.29);
    QCOMPARE(scrolls.size(), 0);
    // The scroll fires between 0.29 s and 0.31 s after opening; the second argument true means
    // animated.
    f.queue.advance(0.02);
    QCOMPARE(scrolls.size(), 1);
    QCOMPARE(scrolls[0][0].value<SettingsOption::Value>(), SettingsOption::ShortcutList);
    QCOMPARE(scrolls[0][1].toBool(), true);
    f.queue.advance(2.1);
    QCOMPARE(f.navigation.focus(), shortcutList);
    // Focus is still set at 2.41 s and gone by 2.61 s after opening, so clearing falls in that
    // window.
    f.queue.advance(0.2);
    QCOMPARE(f.navigation.focus(), std::nullopt);
}

void tst_SettingsViewModel::reducedMotionScrollsWithoutAnimation()
{
    Fixture f;
    f.reduceMotion = true;
    QSignalSpy scrolls(&f.model, &SettingsViewModel::scrollRequested);
    f.model.setSearchQuery(u"tolpa"_s);
    f.model.openFirstResult();
    f.queue.advance(0.3);
    QCOMPARE(scrolls.size(), 1);
    // With reduced motion the scroll still waits the same delay but is requested unanimated.
    QCOMPARE(scrolls[0][1].toBool(), false);
}

void tst_SettingsViewModel::aSecondRequestCancelsTheFirst()
{
    Fixture f;
    QSignalSpy scrolls(&f.model, &SettingsViewModel::scrollRequested);
    f.model.setSearchQuery(u"tolpa"_s);
    f.model.openFirstResult();
    // The first request's scroll has already fired at 0.3 s, which is why the count below reaches
    // 2.
    f.queue.advance(1.0);
    f.model.setSearchQuery(u"login"_s);
    f.model.openFirstResult();
    QCOMPARE(f.navigation.focus(), loginItem);
    // The time is now 1.3 s, and the second scroll fires 0.3 s after the second open.
    f.queue.advance(0.3);
    QCOMPARE(scrolls.size(), 2);
    QCOMPARE(scrolls[1][0].value<SettingsOption::Value>(), SettingsOption::LoginItem);
    // The first request's clearing would have come now; it was cancelled.
    f.queue.advance(1.6);
    // The time is now 2.9 s, past the first request's clearing window of 2.41–2.61 s, yet focus
    // holds, so that clearing was cancelled.
    QCOMPARE(f.navigation.focus(), loginItem);
    f.queue.advance(0.7);
    // The time is now 3.6 s, that is 2.6 s after the second open, so its own clearing has run. No
    // further scroll was queued.
    QCOMPARE(f.navigation.focus(), std::nullopt);
    QCOMPARE(scrolls.size(), 2);
}

void tst_SettingsViewModel::returnOpensTheFirstResultOrNothing()
{
    Fixture f;
    f.model.setSearchQuery(u"xyzzy"_s);
    // With no results, openFirstResult does nothing: the query stays and no focus is set.
    f.model.openFirstResult();
    QCOMPARE(f.model.searchQuery(), u"xyzzy"_s);
    QCOMPARE(f.navigation.focus(), std::nullopt);
    // Matching ignores case, since upper-case ATALHO still finds globalShortcut.
    f.model.setSearchQuery(u"ATALHO"_s);
    f.model.openFirstResult();
    QCOMPARE(f.navigation.focus(), globalShortcut);
    QCOMPARE(f.navigation.tab(), SettingsNavigation::General);
}

void tst_SettingsViewModel::sidebarLeavesTheSearch()
{
    Fixture f;
    f.navigation.setTab(SettingsNavigation::Shortcuts);
    f.model.setSearchQuery(u"tela"_s);
    // Typing never changes the tab.
    QCOMPARE(f.navigation.tab(), SettingsNavigation::Shortcuts);
    // Selecting a tab clears the search even when it is the tab already current.
    f.model.selectTab(SettingsNavigation::Shortcuts);
    QCOMPARE(f.model.searchQuery(), QString());
    QVERIFY(!f.model.showsResults());
    f.model.selectTab(SettingsNavigation::General);
    QCOMPARE(f.navigation.tab(), SettingsNavigation::General);
}

void tst_SettingsViewModel::unhostedTabShowsTheFirstPage()
{
    Fixture f;
    QSignalSpy shown(&f.model, &SettingsViewModel::shownTabChanged);
    // Clipboard has no hosted page, so the shown tab falls back to General. No signal fires
    // because the shown tab did not change.
    f.navigation.setTab(SettingsNavigation::Clipboard);
    QCOMPARE(f.model.shownTab(), SettingsNavigation::General);
    QCOMPARE(shown.size(), 0);
    // Adding the page makes the requested tab shown without navigating again, with exactly one
    // change signal.
    f.pages.add(
        {Registry::Page, u"clipboard"_s, SettingsNavigation::Clipboard, QUrl(u"qrc:/c.qml"_s), {}, {}});
    QCOMPARE(f.model.shownTab(), SettingsNavigation::Clipboard);
    QCOMPARE(shown.size(), 1);
}

void tst_SettingsViewModel::registryKeepsTabOrderAndModelRules()
{
    Fixture f;
    QAbstractItemModelTester tester(&f.pages, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // A Sheet entry with the flag true and a title; sheets are looked up by id, not by tab.
    f.pages.add({Registry::Sheet, u"debug"_s, SettingsNavigation::General, QUrl(u"qrc:/d.qml"_s), {}, {},
        true, u"Debug"_s});
    f.pages.add({Registry::Page, u"music"_s, SettingsNavigation::Music, QUrl(u"qrc:/m.qml"_s), {}, {}});
    QStringList order;
    for (int row = 0; row < f.pages.rowCount(); ++row)
        order.append(f.pages.index(row).data(Registry::IdRole).toString());
    // Pages sort by tab order, so music lands between general and shortcuts; sheets come after all
    // pages.
    QCOMPARE(order, (QStringList {u"general"_s, u"music"_s, u"shortcuts"_s, u"debug"_s}));
    // Title and symbol come from the tab, not from the entry's id or URL.
    QCOMPARE(f.pages.index(1).data(Registry::TitleRole).toString(), u"Música"_s);
    QCOMPARE(f.pages.index(1).data(Registry::SymbolRole).toString(), u"music.note"_s);
    QVERIFY(f.pages.hasSheet(u"debug"_s));
    QCOMPARE(f.pages.sheetTitle(u"debug"_s), u"Debug"_s);
    QVERIFY(!f.pages.hasPage(SettingsNavigation::Feedback));
    // The same kind and id replaces the entry.
    f.pages.add({Registry::Page, u"music"_s, SettingsNavigation::Music, QUrl(u"qrc:/m2.qml"_s), {}, {}});
    QCOMPARE(f.pages.rowCount(), 4);
    QCOMPARE(f.pages.pageComponent(SettingsNavigation::Music), QUrl(u"qrc:/m2.qml"_s));
}

void tst_SettingsViewModel::safariRequestOpensTheDebugSheetOnlyWhenHosted()
{
    Fixture f;
    f.navigation.setOpenSafariOptIn(true);
    // The opt-in request is consumed: it reads false right after being set. Without a debug sheet
    // it opens nothing.
    QVERIFY(!f.navigation.openSafariOptIn());
    QVERIFY(!f.navigation.showDebug());
    f.pages.add({Registry::Sheet, u"debug"_s, SettingsNavigation::General, QUrl(u"qrc:/d.qml"_s), {}, {},
        true, u"Debug"_s});
    f.navigation.setOpenSafariOptIn(true);
    QVERIFY(!f.navigation.openSafariOptIn());
    // Once the debug sheet is hosted, the same request opens it.
    QVERIFY(f.navigation.showDebug());
    f.model.closeDebug();
    QVERIFY(!f.navigation.showDebug());
}

void tst_SettingsViewModel::entriesHandTheirViewsNamedInputs()
{
    Fixture f;
    QObject general;
    QObject guide;
    auto debug = std::make_unique<QObject>();
    // Re-adding general with named inputs replaces the fixture's entry; inputs are name/object
    // pairs.
    f.pages.add({Registry::Page, u"general"_s, SettingsNavigation::General, QUrl(u"qrc:/g.qml"_s),
        {{u"model"_s, &general}, {u"settings"_s, &f.model}}, {}});
    f.pages.add({Registry::Sheet, u"debug"_s, SettingsNavigation::General, QUrl(u"qrc:/d.qml"_s),
        {{u"model"_s, debug.get()}, {u"guide"_s, &guide}}, {}, true, u"Debug"_s});

    const QList<SettingsPageInput> page = f.pages.pageInputs(SettingsNavigation::General);
    // Inputs come back in the order given, and the same list is exposed through InputsRole on the
    // row.
    QCOMPARE(page, (QList<SettingsPageInput> {{u"model"_s, &general}, {u"settings"_s, &f.model}}));
    QCOMPARE(f.pages.index(0).data(Registry::InputsRole).value<QList<SettingsPageInput>>(), page);
    // A tab without a page and a sheet that is not hosted hand nothing over.
    QVERIFY(f.pages.pageInputs(SettingsNavigation::Music).isEmpty());
    // No entry with this id was added, so the lookup yields an empty list.
    QVERIFY(f.pages.sheetInputs(u"permissionGuide"_s).isEmpty());

    // A controller that goes away is not handed over as a dangling object.
    debug.reset();
    const QList<SettingsPageInput> sheet = f.pages.sheetInputs(u"debug"_s);
    // The destroyed object is reported as nullptr under its name, so the registry must not hold a
    // plain pointer to it.
    QCOMPARE(sheet, (QList<SettingsPageInput> {{u"model"_s, nullptr}, {u"guide"_s, &guide}}));
    f.pages.setVisible(Registry::Sheet, u"debug"_s, false);
    // A hidden sheet hands over nothing, even though its inputs are still registered.
    QVERIFY(f.pages.sheetInputs(u"debug"_s).isEmpty());
}

// QTEST_MAIN supplies main. The moc include is needed because the Q_OBJECT test class is defined
// in this .cpp.
QTEST_MAIN(tst_SettingsViewModel)
#include "tst_SettingsViewModel.moc"
