/*
 * QtTest checks for SlackDockMatcher, which recognizes the Slack Dock item by its title or by its
 * bundle ID and picks one item from parallel lists of titles and IDs. isSlackTitle and
 * isSlackBundleID judge a single item. pick and matchKind report which of the two tests matched,
 * and the "bundle" match outranks the title match "nome".
 */
#include "core/Slack/SlackDockMatcher.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

using OptText = std::optional<QString>;
using Match = std::optional<SlackDockMatcher::Match>;

class tst_SlackDockMatcher : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void titles_data();
    void titles();
    void bundleIDs_data();
    void bundleIDs();
    void pick_data();
    void pick();
    void matchKind();
};

void tst_SlackDockMatcher::titles_data()
{
    QTest::addColumn<OptText>("title");
    QTest::addColumn<bool>("slack");
    // Matching ignores surrounding spaces and case and accepts "Slack" followed by a space or a
    // parenthesis. A longer word such as "Slacker" or a leading word fails, and an absent title is
    // never Slack.
    QTest::newRow("Slack") << OptText(u"Slack"_s) << true;
    QTest::newRow("spaced") << OptText(u" slack "_s) << true;
    QTest::newRow("Beta") << OptText(u"Slack Beta"_s) << true;
    QTest::newRow("parenthesis") << OptText(u"Slack(Beta)"_s) << true;
    QTest::newRow("Slacker") << OptText(u"Slacker"_s) << false;
    QTest::newRow("My Slack") << OptText(u"My Slack"_s) << false;
    QTest::newRow("none") << OptText() << false;
}

void tst_SlackDockMatcher::titles()
{
    QFETCH(OptText, title);
    QFETCH(bool, slack);
    QCOMPARE(SlackDockMatcher::isSlackTitle(title), slack);
}

void tst_SlackDockMatcher::bundleIDs_data()
{
    QTest::addColumn<OptText>("id");
    QTest::addColumn<bool>("slack");
    // The ID matches regardless of case, either exactly or with a further dot-separated part.
    // Extra letters in the last part, an empty string and an absent ID do not match.
    QTest::newRow("exact") << OptText(u"com.tinyspeck.slackmacgap"_s) << true;
    QTest::newRow("capitals") << OptText(u"COM.TinySpeck.SlackMacGap"_s) << true;
    QTest::newRow("under it") << OptText(u"com.tinyspeck.slackmacgap.beta"_s) << true;
    QTest::newRow("one more letter") << OptText(u"com.tinyspeck.slackmacgapx"_s) << false;
    QTest::newRow("empty") << OptText(u""_s) << false;
    QTest::newRow("none") << OptText() << false;
}

void tst_SlackDockMatcher::bundleIDs()
{
    QFETCH(OptText, id);
    QFETCH(bool, slack);
    QCOMPARE(SlackDockMatcher::isSlackBundleID(id), slack);
}

void tst_SlackDockMatcher::pick_data()
{
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QList<OptText>>("ids");
    QTest::addColumn<Match>("match");
    const OptText slack(u"com.tinyspeck.slackmacgap"_s);
    // ids is indexed in parallel with titles: index 0 matches only by title and index 1 by bundle,
    // and the bundle match is returned even though it comes later.
    QTest::newRow("bundle wins over earlier title")
        << QStringList {u"Slack"_s, u"Mail"_s} << QList<OptText> {OptText(), slack}
        << Match(SlackDockMatcher::Match {1, u"bundle"_s});
    // An empty ID list still lets titles match, giving index 0 with kind "nome".
    QTest::newRow("title without bundles")
        << QStringList {u"Slack"_s} << QList<OptText> {} << Match(SlackDockMatcher::Match {0, u"nome"_s});
    // ID lists shorter or longer than the titles are accepted. Here the list covers only the first
    // title, and in the next row the ID has no title at all, so no match is returned.
    QTest::newRow("short bundle list")
        << QStringList {u"Mail"_s, u"Notes"_s, u"Music"_s} << QList<OptText> {OptText()} << Match();
    QTest::newRow("no titles") << QStringList {} << QList<OptText> {slack} << Match();
}

void tst_SlackDockMatcher::pick()
{
    QFETCH(QStringList, titles);
    QFETCH(QList<OptText>, ids);
    QFETCH(Match, match);
    QCOMPARE(SlackDockMatcher::pick(titles, ids), match);
}

void tst_SlackDockMatcher::matchKind()
{
    // A bundle match takes priority when both title and ID point to Slack. With no ID only the
    // title counts, and when neither matches there is no result.
    QCOMPARE(SlackDockMatcher::matchKind(u"Slack"_s, u"com.tinyspeck.slackmacgap"_s), OptText(u"bundle"_s));
    QCOMPARE(SlackDockMatcher::matchKind(u"Slack"_s, std::nullopt), OptText(u"nome"_s));
    QCOMPARE(SlackDockMatcher::matchKind(u"Mail"_s, u"com.apple.mail"_s), OptText());
}

QTEST_GUILESS_MAIN(tst_SlackDockMatcher)
#include "tst_SlackDockMatcher.moc"
