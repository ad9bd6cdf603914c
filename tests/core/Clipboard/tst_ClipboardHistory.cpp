#include "ClipboardFixtures.hpp"
#include "core/Clipboard/ClipboardHistory.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;
using fixtures::at;
using fixtures::candidate;
using fixtures::textItem;
using fixtures::uuid;
using Reason = ClipboardIgnoreReason::Kind;

namespace {
QList<int> idsOf(const QList<ClipboardItem> &items)
{
    QList<int> ids;
    for (const ClipboardItem &item : items)
        ids.append(int(item.id.data1));
    return ids;
}

ClipboardHistory historyOf(const QList<ClipboardItem> &items, qint64 limit = 200)
{
    ClipboardPolicy policy;
    policy.limit = limit;
    return ClipboardHistory(policy, items);
}

ClipboardContent text(const QString &t)
{
    return ClipboardContent::text(t);
}
} // namespace

class tst_ClipboardHistory : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void refusals_data();
    void refusals();
    void sizeLimits_data();
    void sizeLimits();
    void newEntryGoesBelowPinned();
    void repeatedCopyPromotes();
    void pinnedRepeatStaysPinnedOnTop();
    void capturePromotion();
    void limitDropsOldestUnpinned();
    void manyPinnedNeverTrimmed();
    void addedAnswerSurvivesZeroLimit();
    void pinning();
    void unpinIntoFullBlockTrims();
    void setLimitNegative();
    void unknownIdsChangeNothing();
    void touchRenewsAndMovesUp();
    void clearing();
    void setVideoInfo();
    void initOrdersPinnedFirst();
    void referencedBlobNames();
    void newerEntriesGoOnTop();
    void search_data();
    void search();
};

void tst_ClipboardHistory::refusals_data()
{
    QTest::addColumn<bool>("paused");
    QTest::addColumn<ClipboardCandidate>("offer");
    QTest::addColumn<ClipboardAddResult>("expected");
    const QString concealed = u"org.nspasteboard.ConcealedType"_s;
    const QString transient = u"org.nspasteboard.TransientType"_s;
    QTest::newRow("paused before ignored app")
        << true << candidate(text(u"x"_s), 0, u"com.bitwarden.desktop"_s)
        << ClipboardAddResult::ignored(Reason::paused);
    QTest::newRow("ignored app before types")
        << false << candidate(text(u"x"_s), 0, u"COM.bitwarden.desktop"_s, std::nullopt, {concealed})
        << ClipboardAddResult::ignored(Reason::ignoredApp, u"COM.bitwarden.desktop"_s);
    QTest::newRow("first ignored type in list order")
        << false
        << candidate(text(u"x"_s), 0, std::nullopt, std::nullopt,
               {u"public.utf8-plain-text"_s, transient, concealed})
        << ClipboardAddResult::ignored(Reason::concealedOrTransient, transient);
    QTest::newRow("blank text") << false << candidate(text(u" \t\n\u3000"_s))
                                << ClipboardAddResult::ignored(Reason::emptyText);
    QTest::newRow("no paths") << false << candidate(ClipboardContent::files({}))
                              << ClipboardAddResult::ignored(Reason::emptyText);
}

void tst_ClipboardHistory::refusals()
{
    QFETCH(bool, paused);
    QFETCH(ClipboardCandidate, offer);
    QFETCH(ClipboardAddResult, expected);
    ClipboardHistory history;
    history.isPaused = paused;
    QCOMPARE(history.add(offer, uuid(1)), expected);
    QVERIFY(history.items().isEmpty());
}

void tst_ClipboardHistory::sizeLimits_data()
{
    QTest::addColumn<ClipboardContent>("content");
    QTest::addColumn<qint64>("maxItemBytes");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("200,000 characters") << text(QString(200'000, u'a')) << qint64(10'000'000) << true;
    QTest::newRow("200,001 characters") << text(QString(200'001, u'a')) << qint64(10'000'000) << false;
    // 8 UTF-8 bytes per character: two four-byte code points joined into one flag.
    QString flags;
    for (int i = 0; i < 150'000; ++i)
        flags += u"🇧🇷"_s;
    QTest::newRow("under characters, over bytes") << text(flags) << qint64(1'000'000) << false;
    QTest::newRow("combining marks count as one character")
        << text(QString(200'000, u'e') + QString(100, QChar(0x301))) << qint64(10'000'000) << true;
    QTest::newRow("image over item limit")
        << ClipboardContent::image(fixtures::image(u"a"_s, 20'000'000)) << qint64(10'000'000) << false;
    QTest::newRow("image at item limit")
        << ClipboardContent::image(fixtures::image(u"a"_s, 10'000'000)) << qint64(10'000'000) << true;
    QTest::newRow("image over image limit")
        << ClipboardContent::image(fixtures::image(u"a"_s, 50'000'001)) << qint64(60'000'000) << false;
    QTest::newRow("paths over item limit")
        << ClipboardContent::files({u"/ab"_s, u"/cd"_s}) << qint64(5) << false;
    QTest::newRow("paths at item limit") << ClipboardContent::files({u"/ab"_s, u"/c"_s}) << qint64(5) << true;
}

void tst_ClipboardHistory::sizeLimits()
{
    QFETCH(ClipboardContent, content);
    QFETCH(qint64, maxItemBytes);
    QFETCH(bool, accepted);
    ClipboardHistory history;
    history.policy.maxItemBytes = maxItemBytes;
    const ClipboardAddResult result = history.add(candidate(content), uuid(1));
    QCOMPARE(result.kind == ClipboardAddResult::Kind::added, accepted);
    if (!accepted)
        QCOMPARE(result, ClipboardAddResult::ignored(Reason::tooLarge));
}

void tst_ClipboardHistory::newEntryGoesBelowPinned()
{
    ClipboardHistory history = historyOf({textItem(1, u"p"_s, 0, true), textItem(2, u"u"_s)});
    const auto result = history.add(candidate(text(u"  a  "_s), 50, u"com.x.y"_s, u"X"_s), uuid(3));
    QCOMPARE(result.kind, ClipboardAddResult::Kind::added);
    const ClipboardItem expected = ClipboardItem::make(
        uuid(3), text(u"  a  "_s), at(50), u"com.x.y"_s, u"X"_s, false, ClipboardOrigin::copy);
    QCOMPARE(result.item, expected);
    QCOMPARE(idsOf(history.items()), (QList<int> {1, 3, 2}));
}

void tst_ClipboardHistory::repeatedCopyPromotes()
{
    ClipboardHistory history = historyOf({textItem(1, u"a"_s, 0), textItem(2, u"b"_s, 10)});
    const auto result = history.add(candidate(text(u"b"_s), 100), uuid(9));
    QCOMPARE(result.kind, ClipboardAddResult::Kind::promoted);
    QCOMPARE(idsOf(history.items()), (QList<int> {2, 1}));
    const ClipboardItem &top = history.items().first();
    QCOMPARE(top.createdAt, at(10));
    QCOMPARE(top.lastCopiedAt, at(100));
    QCOMPARE(top.copyCount, 2);
    QCOMPARE(result.item, top);

    // Case and a trailing newline make different entries.
    history.add(candidate(text(u"B"_s)), uuid(10));
    history.add(candidate(text(u"b\n"_s)), uuid(11));
    QCOMPARE(history.items().size(), 4);
}

void tst_ClipboardHistory::pinnedRepeatStaysPinnedOnTop()
{
    ClipboardHistory history
        = historyOf({textItem(1, u"p1"_s, 0, true), textItem(2, u"p2"_s, 0, true), textItem(3, u"u"_s)});
    history.add(candidate(text(u"p2"_s), 5), uuid(9));
    QCOMPARE(idsOf(history.items()), (QList<int> {2, 1, 3}));
    QVERIFY(history.items().first().isPinned);
}

void tst_ClipboardHistory::capturePromotion()
{
    ClipboardHistory history;
    const ClipboardContent shot = ClipboardContent::image(fixtures::image(u"00ff"_s));
    history.add(candidate(shot, 0, u"com.app.one"_s, u"One"_s), uuid(1));
    auto result = history.add(
        candidate(shot, 10, std::nullopt, std::nullopt, {}, ClipboardOrigin::screenshot), uuid(2));
    QCOMPARE(result.item->origin, ClipboardOrigin::screenshot);
    QCOMPARE(result.item->sourceAppName, u"One"_s); // a capture brings no application
    QCOMPARE(result.item->sourceBundleID, u"com.app.one"_s);
    result = history.add(candidate(shot, 20, u"com.app.two"_s, u"Two"_s), uuid(3));
    QCOMPARE(result.item->origin, ClipboardOrigin::screenshot);
    QCOMPARE(result.item->sourceAppName, u"Two"_s);
    QCOMPARE(result.item->id, uuid(1));
    QCOMPARE(result.item->copyCount, 3);
    QCOMPARE(history.items().size(), 1);
}

void tst_ClipboardHistory::limitDropsOldestUnpinned()
{
    QList<ClipboardItem> items;
    for (int i = 1; i <= 5; ++i)
        items.append(textItem(i, u"p%1"_s.arg(i), 0, true));
    for (int i = 6; i <= 205; ++i)
        items.append(textItem(i, u"u%1"_s.arg(i)));
    ClipboardHistory history = historyOf(items);
    QCOMPARE(history.items().size(), 205);
    history.add(candidate(text(u"new"_s)), uuid(999));
    QCOMPARE(history.items().size(), 205);
    QCOMPARE(history.pinnedCount(), 5);
    QCOMPARE(history.items().at(5).id, uuid(999));
    QCOMPARE(history.items().last().id, uuid(204)); // 205 dropped
}

void tst_ClipboardHistory::manyPinnedNeverTrimmed()
{
    QList<ClipboardItem> items;
    for (int i = 1; i <= 300; ++i)
        items.append(textItem(i, u"p%1"_s.arg(i), 0, true));
    ClipboardHistory history = historyOf(items);
    history.add(candidate(text(u"new"_s)), uuid(999));
    QCOMPARE(history.items().size(), 301);
    QCOMPARE(history.items().last().id, uuid(999));
}

void tst_ClipboardHistory::addedAnswerSurvivesZeroLimit()
{
    ClipboardHistory history = historyOf({}, 0);
    const auto result = history.add(candidate(text(u"x"_s)), uuid(1));
    QCOMPARE(result.kind, ClipboardAddResult::Kind::added);
    QCOMPARE(result.item->id, uuid(1));
    QVERIFY(history.items().isEmpty());
}

void tst_ClipboardHistory::pinning()
{
    ClipboardHistory history = historyOf(
        {textItem(1, u"p"_s, 0, true), textItem(2, u"a"_s), textItem(3, u"b"_s), textItem(4, u"c"_s)});
    history.togglePin(uuid(3));
    QCOMPARE(idsOf(history.items()), (QList<int> {1, 3, 2, 4}));
    QVERIFY(history.items().at(1).isPinned);
    history.togglePin(uuid(1));
    QCOMPARE(idsOf(history.items()), (QList<int> {3, 1, 2, 4}));
    QVERIFY(!history.items().at(1).isPinned);
    QCOMPARE(history.pinnedCount(), 1);
}

void tst_ClipboardHistory::unpinIntoFullBlockTrims()
{
    ClipboardHistory history
        = historyOf({textItem(1, u"p"_s, 0, true), textItem(2, u"a"_s), textItem(3, u"b"_s)}, 2);
    history.togglePin(uuid(1));
    QCOMPARE(idsOf(history.items()), (QList<int> {1, 2}));
}

void tst_ClipboardHistory::setLimitNegative()
{
    ClipboardHistory history = historyOf({textItem(1, u"p"_s, 0, true), textItem(2, u"a"_s)});
    history.setLimit(-3);
    QCOMPARE(history.policy.limit, 0);
    QCOMPARE(idsOf(history.items()), QList<int> {1});
    history.setRetentionDays(45);
    QCOMPARE(history.policy.retentionDays, 30);
}

void tst_ClipboardHistory::unknownIdsChangeNothing()
{
    const ClipboardHistory before = historyOf({textItem(1, u"p"_s, 0, true), textItem(2, u"a"_s)});
    ClipboardHistory history = before;
    history.touch(uuid(77), at(5));
    history.togglePin(uuid(77));
    history.remove(uuid(77));
    QVERIFY(!history.setVideoInfo(uuid(77), std::nullopt));
    QCOMPARE(history, before);
}

void tst_ClipboardHistory::touchRenewsAndMovesUp()
{
    ClipboardHistory history
        = historyOf({textItem(1, u"p"_s, 0, true), textItem(2, u"a"_s), textItem(3, u"b"_s)});
    history.touch(uuid(3), at(500));
    QCOMPARE(idsOf(history.items()), (QList<int> {1, 3, 2}));
    QCOMPARE(history.items().at(1).lastCopiedAt, at(500));
    QCOMPARE(history.items().at(1).copyCount, 2);
}

void tst_ClipboardHistory::clearing()
{
    const QList<ClipboardItem> items {textItem(1, u"p"_s, 0, true), textItem(2, u"a"_s), textItem(3, u"b"_s)};
    ClipboardHistory history = historyOf(items);
    QCOMPARE(history.clearIncludingPinned(false), (QList<ClipboardItem> {items[1], items[2]}));
    QCOMPARE(idsOf(history.items()), QList<int> {1});
    history = historyOf(items);
    QCOMPARE(history.clearIncludingPinned(true), items);
    QVERIFY(history.items().isEmpty());
    history = historyOf(items);
    history.clearKeepingPinned(true);
    QCOMPARE(idsOf(history.items()), QList<int> {1});
    history.clearKeepingPinned(false);
    QVERIFY(history.items().isEmpty());
}

void tst_ClipboardHistory::setVideoInfo()
{
    ClipboardItem files = textItem(2, {});
    files.content = ClipboardContent::files({u"/v.mp4"_s});
    ClipboardHistory history = historyOf({textItem(1, u"a"_s), files, textItem(3, u"b"_s)});
    const ClipboardVideoInfo info {u"v.mp4"_s, 10, 2.0, u"ab.vthumb"_s};
    QVERIFY(!history.setVideoInfo(uuid(1), info));
    QVERIFY(history.setVideoInfo(uuid(2), info));
    QCOMPARE(idsOf(history.items()), (QList<int> {1, 2, 3}));
    QCOMPARE(history.items().at(1).videoInfo, info);
    QVERIFY(history.setVideoInfo(uuid(2), std::nullopt));
    QCOMPARE(history.items().at(1).videoInfo, std::nullopt);
}

void tst_ClipboardHistory::initOrdersPinnedFirst()
{
    const ClipboardHistory history
        = historyOf({textItem(1, u"u1"_s), textItem(2, u"p"_s, 0, true), textItem(3, u"u2"_s)});
    QCOMPARE(idsOf(history.items()), (QList<int> {2, 1, 3}));
    QVERIFY(!history.isPaused);
}

void tst_ClipboardHistory::referencedBlobNames()
{
    ClipboardItem image = textItem(1, {});
    image.content = ClipboardContent::image(fixtures::image(u"aa"_s));
    ClipboardItem bare = textItem(2, {});
    bare.content = ClipboardContent::image(ImageDescriptor {u"bb"_s, 0, 0, 1, std::nullopt, std::nullopt});
    ClipboardItem video = textItem(3, {});
    video.content = ClipboardContent::files({u"/v.mov"_s});
    video.videoInfo = ClipboardVideoInfo {u"v.mov"_s, std::nullopt, std::nullopt, u"cc.vthumb"_s};
    const ClipboardHistory history = historyOf({image, bare, video, textItem(4, u"t"_s)});
    QCOMPARE(history.referencedBlobNames(), (QSet<QString> {u"aa.img"_s, u"aa.thumb"_s, u"cc.vthumb"_s}));
}

void tst_ClipboardHistory::newerEntriesGoOnTop()
{
    // Read from the disk: a pinned "a", then "b" and "c"; limit 3.
    ClipboardHistory history
        = historyOf({textItem(1, u"a"_s, 10, true), textItem(2, u"b"_s, 20), textItem(3, u"c"_s, 10)}, 3);
    ClipboardItem newerA = textItem(11, u"a"_s, 100);
    newerA.copyCount = 2;
    // Copied since, newest first: "a" again, then "d", then "b" again.
    history.takeNewer({newerA, textItem(12, u"d"_s, 90), textItem(13, u"b"_s, 80)});

    QCOMPARE(idsOf(history.items()), (QList<int> {11, 12, 13, 3}));
    const ClipboardItem &a = history.items().at(0);
    QVERIFY(a.isPinned);
    QCOMPARE(a.copyCount, 3);
    QCOMPARE(a.createdAt, at(10));
    QCOMPARE(a.lastCopiedAt, at(100));
    QCOMPARE(history.items().at(2).copyCount, 2);

    // The limit holds once they are in.
    history.takeNewer({textItem(14, u"e"_s, 110)});
    QCOMPARE(idsOf(history.items()), (QList<int> {11, 14, 12, 13}));
}

void tst_ClipboardHistory::search_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QList<int>>("ids");
    QTest::newRow("blank") << u" \n "_s << QList<int> {1, 2, 3, 4};
    QTest::newRow("diacritics and case") << u"CAFE"_s << QList<int> {1};
    QTest::newRow("image by app name") << u"prévia"_s << QList<int> {2};
    QTest::newRow("text app name is not searched") << u"notas"_s << QList<int> {};
    QTest::newRow("files by folder") << u"projetos"_s << QList<int> {3};
    QTest::newRow("origin label not searched") << u"print"_s << QList<int> {};
}

void tst_ClipboardHistory::search()
{
    QFETCH(QString, query);
    QFETCH(QList<int>, ids);
    ClipboardItem text = textItem(1, u"Café com leite"_s);
    text.sourceAppName = u"Notas"_s;
    ClipboardItem image = textItem(2, {});
    image.content = ClipboardContent::image(fixtures::image(u"aa"_s));
    image.sourceAppName = u"Prévia"_s;
    image.origin = ClipboardOrigin::screenshot;
    ClipboardItem files = textItem(3, {});
    files.content = ClipboardContent::files({u"/home/ana/Projetos/relatorio.pdf"_s});
    ClipboardItem other = textItem(4, u"nada"_s);
    const ClipboardHistory history = historyOf({text, image, files, other});
    QCOMPARE(idsOf(history.search(query)), ids);
}

QTEST_GUILESS_MAIN(tst_ClipboardHistory)
#include "tst_ClipboardHistory.moc"
