/*
 * Checks MusicOpenPlanner and CoverOpenRecord, which together decide what a click on the cover
 * opens and then log that click. normalizedBundleID turns a reported bundle ID or app name into a
 * canonical ID. matchTab picks a browser tab by track title. plan combines both with the tab
 * switch into one MusicOpenAction. CoverOpenRecord maps an action back to a bundle ID and renders
 * the last click as one diagnostic line, with its clock in whatever time zone is passed in. Every
 * slot is driven by its _data rows, so those rows are the expected behaviour.
 */
#include "core/MediaSources/SystemNowPlayingAppNames.hpp"
#include "core/NowPlaying/CoverOpenRecord.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {
using OptS = std::optional<QString>;
// Three tab candidates shared by matchTab and plan. Each holds two numbers and a title, and the
// numbers of the chosen entry are what focusSafariTab receives, so plan's 'intro' row expects (2,
// 1) from the third entry. The third title is the first title's opening word once case is folded,
// which lets one row compare exact matching against containment.
const QList<SafariTabCandidate> tabs {
    {1, 1, u"Intro - YouTube"_s},
    {1, 2, u" UP "_s},
    {2, 1, u"intro"_s},
};
} // namespace

class tst_MusicOpenPlanner : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void normalizedBundleID_data();
    void normalizedBundleID();
    void matchTab_data();
    void matchTab();
    void plan_data();
    void plan();
    void labels();
    void record_data();
    void record();
    void clock();
};

void tst_MusicOpenPlanner::normalizedBundleID_data()
{
    QTest::addColumn<OptS>("bundleID");
    QTest::addColumn<OptS>("appName");
    QTest::addColumn<OptS>("normalized");
    // The WebKit process ID maps to the browser's ID. The next row shows case matters: the
    // lowercase spelling passes through untouched.
    QTest::newRow("web content") << OptS(u"com.apple.WebKit.GPU"_s) << OptS() << OptS(u"com.apple.Safari"_s);
    QTest::newRow("webkit needs exact case")
        << OptS(u"com.apple.webkit.GPU"_s) << OptS() << OptS(u"com.apple.webkit.GPU"_s);
    // Whitespace around the ID, the newline included, is trimmed before a helper label is cut.
    QTest::newRow("helper at end") << OptS(u" com.spotify.client.helper\n"_s) << OptS()
                                   << OptS(u"com.spotify.client"_s);
    // The helper label is matched without case, and everything from it on is dropped, so the
    // Renderer label after it goes too.
    QTest::newRow("helper label inside")
        << OptS(u"com.Example.Player.Helper.Renderer"_s) << OptS() << OptS(u"com.Example.Player"_s);
    // These two rows expect no cut when the part before .helper would have no dot of its own: here
    // an empty prefix, then the single label app.
    QTest::newRow("nothing with a dot before") << OptS(u".helper.x"_s) << OptS() << OptS(u".helper.x"_s);
    QTest::newRow("no dot before") << OptS(u"app.helper"_s) << OptS() << OptS(u"app.helper"_s);
    // helper must be a whole label, so helperapp stays as it is, while a whole helper label
    // further on is still cut.
    QTest::newRow("helperapp stays itself")
        << OptS(u"com.acme.helperapp"_s) << OptS() << OptS(u"com.acme.helperapp"_s);
    QTest::newRow("later whole label")
        << OptS(u"com.acme.helperapp.helper"_s) << OptS() << OptS(u"com.acme.helperapp"_s);
    // When the bundle ID is absent or blank, like the two spaces in the next row, the app name
    // decides. It is trimmed and compared without case, and the accented and plain spellings give
    // the same ID.
    QTest::newRow("name Música") << OptS() << OptS(u" Música "_s) << OptS(u"com.apple.Music"_s);
    QTest::newRow("name musica") << OptS(u"  "_s) << OptS(u"MUSICA"_s) << OptS(u"com.apple.Music"_s);
    QTest::newRow("name music") << OptS() << OptS(u"music"_s) << OptS(u"com.apple.Music"_s);
    QTest::newRow("name spotify") << OptS() << OptS(u"Spotify\n"_s) << OptS(u"com.spotify.client"_s);
    QTest::newRow("name safari") << OptS() << OptS(u"Safari"_s) << OptS(u"com.apple.Safari"_s);
    // An app name outside the known set gives no ID at all, which in turn makes plan return none.
    QTest::newRow("name VLC") << OptS() << OptS(u"VLC"_s) << OptS();
    QTest::newRow("nothing") << OptS() << OptS() << OptS();
}

void tst_MusicOpenPlanner::normalizedBundleID()
{
    QFETCH(OptS, bundleID);
    QFETCH(OptS, appName);
    QFETCH(OptS, normalized);
    QCOMPARE(MusicOpenPlanner::normalizedBundleID(bundleID, appName), normalized);
}

void tst_MusicOpenPlanner::matchTab_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<std::optional<SafariTabCandidate>>("tab");
    // After trimming and case folding, ' INTRO ' equals the third title exactly but is only
    // contained in the first, so the exact match outranks the earlier containment match.
    QTest::newRow("exact later wins") << u" INTRO "_s << std::optional(tabs[2]);
    QTest::newRow("containment") << u"Intro - You"_s << std::optional(tabs[0]);
    // Short titles match only exactly. 'Up' equals ' UP ' once both are trimmed and folded, while
    // 'Int' gives nothing even though it sits inside two titles.
    QTest::newRow("short only exact") << u"Up"_s << std::optional(tabs[1]);
    QTest::newRow("short no containment") << u"Int"_s << std::optional<SafariTabCandidate>();
    // Containment works in both directions: here the track title is the longer one and holds the
    // whole first tab title.
    QTest::newRow("track contains tab") << u"Intro - YouTube (ao vivo)"_s << std::optional(tabs[0]);
    // A title that trims to empty never matches, even though every title contains the empty
    // string.
    QTest::newRow("empty title") << u" \n"_s << std::optional<SafariTabCandidate>();
}

void tst_MusicOpenPlanner::matchTab()
{
    QFETCH(QString, title);
    QFETCH(std::optional<SafariTabCandidate>, tab);
    QCOMPARE(MusicOpenPlanner::matchTab(title, tabs), tab);
}

void tst_MusicOpenPlanner::plan_data()
{
    QTest::addColumn<OptS>("bundleID");
    QTest::addColumn<OptS>("appName");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("tabsEnabled");
    QTest::addColumn<MusicOpenAction>("action");
    // With the tab switch on, the WebKit ID is first normalized to the browser, then 'intro' picks
    // the third tab and its two numbers become the action.
    QTest::newRow("web content, reader on") << OptS(u"com.apple.WebKit.GPU"_s) << OptS() << u"intro"_s << true
                                            << MusicOpenAction::focusSafariTab(2, 1);
    // With the switch off, or when no tab matches as in the next row, plan falls back to
    // activating the normalized browser ID.
    QTest::newRow("web content, reader off") << OptS(u"com.apple.WebKit.GPU"_s) << OptS() << u"intro"_s
                                             << false << MusicOpenAction::activateApp(u"com.apple.Safari"_s);
    QTest::newRow("safari without a match") << OptS(u"com.apple.Safari"_s) << OptS() << u"Outra"_s << true
                                            << MusicOpenAction::activateApp(u"com.apple.Safari"_s);
    // A player other than the browser is simply activated, whatever the title.
    QTest::newRow("player") << OptS(u"com.spotify.client"_s) << OptS() << u"intro"_s << true
                            << MusicOpenAction::activateApp(u"com.spotify.client"_s);
    // With no bundle ID and an unknown name there is nothing to open, so the action is none.
    QTest::newRow("VLC by name") << OptS() << OptS(u"VLC"_s) << u"intro"_s << true << MusicOpenAction::none();
}

void tst_MusicOpenPlanner::plan()
{
    QFETCH(OptS, bundleID);
    QFETCH(OptS, appName);
    QFETCH(QString, title);
    QFETCH(bool, tabsEnabled);
    QFETCH(MusicOpenAction, action);
    QCOMPARE(MusicOpenPlanner::plan(bundleID, appName, title, tabsEnabled, tabs), action);
}

void tst_MusicOpenPlanner::labels()
{
    QCOMPARE(MusicOpenPlanner::accessibilityLabel(MusicOpenAction::activateApp(u"com.apple.Music"_s)),
        OptS(u"Abrir Música"_s));
    // For a bundle ID with no known display name, this row expects the last dot-separated label of
    // the ID in the label.
    QCOMPARE(MusicOpenPlanner::accessibilityLabel(MusicOpenAction::activateApp(u"org.example.Player"_s)),
        OptS(u"Abrir Player"_s));
    QCOMPARE(MusicOpenPlanner::accessibilityLabel(MusicOpenAction::focusSafariTab(1, 3)),
        OptS(u"Abrir Safari na aba que está tocando"_s));
    // none yields neither a label nor an app name and is not actionable. A tab action with both
    // numbers zero still is actionable, so zero is not read as missing.
    QCOMPARE(MusicOpenPlanner::accessibilityLabel(MusicOpenAction::none()), OptS());
    QCOMPARE(MusicOpenPlanner::appName(MusicOpenAction::none()), OptS());
    QVERIFY(!MusicOpenAction::none().isActionable());
    QVERIFY(MusicOpenAction::focusSafariTab(0, 0).isActionable());
    // A tab action records the browser's bundle ID, because the action itself carries only the two
    // tab numbers.
    QCOMPARE(
        CoverOpenRecord::bundleIDFor(MusicOpenAction::focusSafariTab(1, 3)), OptS(u"com.apple.Safari"_s));
    QCOMPARE(CoverOpenRecord::bundleIDFor(MusicOpenAction::activateApp(u"a.b"_s)), OptS(u"a.b"_s));
    QCOMPARE(CoverOpenRecord::bundleIDFor(MusicOpenAction::none()), OptS());
}

void tst_MusicOpenPlanner::record_data()
{
    QTest::addColumn<std::optional<CoverOpenRecord>>("record");
    QTest::addColumn<QString>("line");
    // 9 h 5 min 3 s after the epoch in UTC, 32703 seconds, so every row's clock reads 09:05:03
    // when rendered in UTC.
    const QDateTime at = QDateTime::fromSecsSinceEpoch(9 * 3600 + 5 * 60 + 3, Qt::UTC);
    // With no record the line is a fixed sentence with no clock.
    QTest::newRow("no click") << std::optional<CoverOpenRecord>()
                              << u"Capa (último clique): nenhum clique desde que o Orvi abriu"_s;
    // Fields in order: click time, bundle ID, method, result, and the flag printed as Orvi ativo
    // or Orvi não ativo. An empty bundle ID and the none method both print nenhum, and a failure
    // prints erro: followed by its message.
    QTest::newRow("nothing to open") << std::optional(
        CoverOpenRecord {at, {}, CoverOpenMethod::none, CoverOpenResult::failed(u"sem fonte"_s),
            true}) << u"Capa (último clique): 09:05:03 · nenhum · nenhum · Orvi ativo · erro: sem fonte"_s;
    // A pending result has its own wording, and a false flag switches the fourth part to the não
    // ativo form.
    QTest::newRow("pending open") << std::optional(CoverOpenRecord {
        at, u"com.spotify.client"_s, CoverOpenMethod::openApplication, CoverOpenResult::pending(), false})
                                  << u"Capa (último clique): 09:05:03 · com.spotify.client · "
                                     u"Workspace.openApplication · Orvi não ativo · "
                                     u"aguardando resposta"_s;
    // Each method prints its own name: the tab method a browser phrase, the two workspace methods
    // their call names.
    QTest::newRow("tab ok")
        << std::optional(CoverOpenRecord {
               at, u"com.apple.Safari"_s, CoverOpenMethod::safariTab, CoverOpenResult::ok(), true})
        << u"Capa (último clique): 09:05:03 · com.apple.Safari · Safari (aba via script) · Orvi ativo · ok"_s;
    QTest::newRow("running activate refused") << std::optional(CoverOpenRecord {at, u"org.videolan.vlc"_s,
        CoverOpenMethod::runningActivate, CoverOpenResult::failed(u"activate recusado"_s), true})
                                              << u"Capa (último clique): 09:05:03 · org.videolan.vlc · "
                                                 u"Workspace.activateRunning · Orvi ativo · erro: "
                                                 u"activate recusado"_s;
}

void tst_MusicOpenPlanner::record()
{
    QFETCH(std::optional<CoverOpenRecord>, record);
    QFETCH(QString, line);
    // diagnosticLine takes the zone as an argument, so the clock part does not depend on the
    // machine's local zone.
    QCOMPARE(CoverOpenRecord::diagnosticLine(record, QTimeZone::utc()), line);
}

void tst_MusicOpenPlanner::clock()
{
    const QDateTime midnight = QDateTime::fromSecsSinceEpoch(0, Qt::UTC);
    QCOMPARE(CoverOpenRecord::clock(midnight, QTimeZone::utc()), u"00:00:00"_s);
    // A -3 h offset moves the epoch back to 21:00:00 on the previous day; only the time of day is
    // shown.
    QCOMPARE(CoverOpenRecord::clock(midnight, QTimeZone(-3 * 3600)), u"21:00:00"_s);
    QCOMPARE(CoverOpenRecord::clock(
                 QDateTime::fromSecsSinceEpoch(9 * 3600 + 5 * 60 + 3, Qt::UTC), QTimeZone::utc()),
        u"09:05:03"_s);
    // An invalid QDateTime still renders as 00:00:00 rather than an empty string.
    QCOMPARE(CoverOpenRecord::clock(QDateTime(), QTimeZone::utc()), u"00:00:00"_s);
}

// Runs under a console application object, since nothing here needs a GUI.
QTEST_GUILESS_MAIN(tst_MusicOpenPlanner)
#include "tst_MusicOpenPlanner.moc"
