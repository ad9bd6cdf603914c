/*
 * Checks how `MediaSourceAggregator` orders sources over successive `update` calls, and which
 * entries `MediaSourceDeduper` drops as duplicates. The aggregator keeps history between updates,
 * so a source's rank depends on earlier calls as well as its current state. Each test therefore
 * drives one instance through a timeline of `t0` plus whole seconds and checks only the order the
 * final call returns. The deduper tests are stateless and call static functions on one list.
 */
#include "core/NowPlaying/MediaSourceAggregator.hpp"
#include "core/NowPlaying/MediaSourceDeduper.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {
using State = MediaPlaybackState;
// A fixed instant, so every timeline offset is deterministic across runs.
const QDateTime t0 = QDateTime::fromSecsSinceEpoch(1'750'000'000, Qt::UTC);

// Only the id and state are required; kind, title and bundle ID matter for the deduper tests.
MediaSource src(const QString &id, State state, MediaSourceKind kind = MediaSourceKind::generic,
    const QString &title = QString(), std::optional<QString> bundleID = std::nullopt)
{
    MediaSource s;
    s.id = id;
    s.kind = kind;
    s.title = title;
    s.state = state;
    s.bundleID = std::move(bundleID);
    return s;
}

QStringList ids(const MediaSourceList &list)
{
    QStringList out;
    for (const MediaSource &s : list.ordered)
        out.append(s.id);
    return out;
}

// Wraps a plain list as an unpinned `MediaSourceList` to reuse the same id extraction.
QStringList ids(const QList<MediaSource> &list)
{
    return ids(MediaSourceList {list, false});
}
} // namespace

class tst_MediaSourceAggregator : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void emptyAndSingle();
    void pinning();
    void laterStartLeads();
    void resumeMovesAhead();
    void pausedByLastPlayed();
    void sameStartFirstSeenFirst();
    void vanishedComesBackAsNew();
    void resetRestartsNumbering();
    void nativeDuplicates();
    void safariDuplicates_data();
    void safariDuplicates();
};

// An empty update gives an empty, unpinned list with no primary. `compact` leaves out the primary,
// so a single source also yields an empty compact list.
void tst_MediaSourceAggregator::emptyAndSingle()
{
    MediaSourceAggregator agg;
    const MediaSourceList empty = agg.update({}, u"a"_s, t0);
    QCOMPARE(empty, (MediaSourceList {{}, false}));
    QCOMPARE(empty.primary(), std::nullopt);
    QVERIFY(empty.compact().isEmpty());
    const MediaSourceList one = agg.update({src(u"a"_s, State::paused)}, std::nullopt, t0);
    QCOMPARE(one.primary()->id, u"a"_s);
    QVERIFY(one.compact().isEmpty());
}

// A pinned id that is not present is ignored and `isPinned` stays false. Once present, the pinned
// source leads even though it is paused, and `compact` lists the rest.
void tst_MediaSourceAggregator::pinning()
{
    MediaSourceAggregator agg;
    const QList sources {
        src(u"p"_s, State::paused), src(u"a"_s, State::playing), src(u"b"_s, State::playing)};
    MediaSourceList list = agg.update(sources, u"missing"_s, t0);
    QCOMPARE(ids(list), (QStringList {u"a"_s, u"b"_s, u"p"_s}));
    QVERIFY(!list.isPinned);
    list = agg.update(sources, u"p"_s, t0.addSecs(1));
    QCOMPARE(ids(list), (QStringList {u"p"_s, u"a"_s, u"b"_s}));
    QVERIFY(list.isPinned);
    QCOMPARE(ids(list.compact()), (QStringList {u"a"_s, u"b"_s}));
}

// The tab starts playing at `t0`+5, after the other source, so it leads. At `t0`+10 nothing
// restarted, so the order holds.
void tst_MediaSourceAggregator::laterStartLeads()
{
    MediaSourceAggregator agg;
    agg.update({src(u"spotify"_s, State::playing), src(u"tab"_s, State::paused)}, std::nullopt, t0);
    const QList both {src(u"spotify"_s, State::playing), src(u"tab"_s, State::playing)};
    QCOMPARE(ids(agg.update(both, std::nullopt, t0.addSecs(5))), (QStringList {u"tab"_s, u"spotify"_s}));
    QCOMPARE(ids(agg.update(both, std::nullopt, t0.addSecs(10))), (QStringList {u"tab"_s, u"spotify"_s}));
}

// `a` plays from `t0` and `b` from `t0`+1. `a` pauses and then resumes at `t0`+3, which gives it
// the latest start, so it moves ahead of `b`.
void tst_MediaSourceAggregator::resumeMovesAhead()
{
    MediaSourceAggregator agg;
    agg.update({src(u"a"_s, State::playing), src(u"b"_s, State::paused)}, std::nullopt, t0);
    agg.update({src(u"a"_s, State::playing), src(u"b"_s, State::playing)}, std::nullopt, t0.addSecs(1));
    agg.update({src(u"a"_s, State::paused), src(u"b"_s, State::playing)}, std::nullopt, t0.addSecs(2));
    const QList bothPlay {src(u"a"_s, State::playing), src(u"b"_s, State::playing)};
    QCOMPARE(ids(agg.update(bothPlay, std::nullopt, t0.addSecs(3))), (QStringList {u"a"_s, u"b"_s}));
}

// Paused sources rank by when they last played: "new" played at `t0`+1 and "old" only at `t0`.
// Sources that never played follow in first-seen order.
void tst_MediaSourceAggregator::pausedByLastPlayed()
{
    MediaSourceAggregator agg;
    agg.update({src(u"never1"_s, State::paused), src(u"old"_s, State::playing), src(u"new"_s, State::paused)},
        std::nullopt, t0);
    agg.update({src(u"never1"_s, State::paused), src(u"old"_s, State::paused), src(u"new"_s, State::playing)},
        std::nullopt, t0.addSecs(1));
    const QList paused {src(u"never1"_s, State::paused), src(u"old"_s, State::paused),
        src(u"new"_s, State::paused), src(u"never2"_s, State::paused)};
    QCOMPARE(ids(agg.update(paused, std::nullopt, t0.addSecs(2))),
        (QStringList {u"new"_s, u"old"_s, u"never1"_s, u"never2"_s}));
    // An unknown state sorts after paused whatever its history.
    const QList mixed {src(u"never1"_s, State::unknown), src(u"old"_s, State::paused)};
    QCOMPARE(ids(agg.update(mixed, std::nullopt, t0.addSecs(3))), (QStringList {u"old"_s, u"never1"_s}));
}

// Both start playing in the same update, so the tie goes to first-seen order, and `b` was listed
// first at `t0`.
void tst_MediaSourceAggregator::sameStartFirstSeenFirst()
{
    MediaSourceAggregator agg;
    agg.update({src(u"b"_s, State::paused), src(u"a"_s, State::paused)}, std::nullopt, t0);
    QCOMPARE(ids(agg.update(
                 {src(u"a"_s, State::playing), src(u"b"_s, State::playing)}, std::nullopt, t0.addSecs(1))),
        (QStringList {u"b"_s, u"a"_s}));
}

// `a` is missing at `t0`+1, so its history is dropped. On return it counts as first seen at
// `t0`+2, behind `b`.
void tst_MediaSourceAggregator::vanishedComesBackAsNew()
{
    MediaSourceAggregator agg;
    agg.update({src(u"a"_s, State::paused), src(u"b"_s, State::paused)}, std::nullopt, t0);
    agg.update({src(u"b"_s, State::paused)}, std::nullopt, t0.addSecs(1));
    QCOMPARE(ids(agg.update(
                 {src(u"a"_s, State::paused), src(u"b"_s, State::paused)}, std::nullopt, t0.addSecs(2))),
        (QStringList {u"b"_s, u"a"_s}));
}

// After `reset` the aggregator compares equal to a new one, so no history survives.
void tst_MediaSourceAggregator::resetRestartsNumbering()
{
    MediaSourceAggregator agg;
    agg.update({src(u"a"_s, State::playing)}, std::nullopt, t0);
    agg.reset();
    QCOMPARE(agg, MediaSourceAggregator());
}

// The expected result drops the first system entry but keeps one with another bundle, one without
// any bundle, and the music entry. `isNativePlayer` matches case-sensitively and rejects a missing
// bundle ID.
void tst_MediaSourceAggregator::nativeDuplicates()
{
    const QList sources {src(u"system:com.spotify.client"_s, State::playing,
                             MediaSourceKind::systemNowPlaying, u"Song"_s, u"com.spotify.client"_s),
        src(u"system:org.videolan.vlc"_s, State::playing, MediaSourceKind::systemNowPlaying, u"Film"_s,
            u"org.videolan.vlc"_s),
        src(u"system:none"_s, State::playing, MediaSourceKind::systemNowPlaying, u"Song"_s),
        src(u"com.apple.Music"_s, State::paused, MediaSourceKind::music, u"Song"_s, u"com.apple.Music"_s)};
    QCOMPARE(ids(MediaSourceDeduper::dropNativeDuplicates(sources)),
        (QStringList {u"system:org.videolan.vlc"_s, u"system:none"_s, u"com.apple.Music"_s}));
    QVERIFY(MediaSourceDeduper::isNativePlayer(u"com.apple.Music"_s));
    QVERIFY(!MediaSourceDeduper::isNativePlayer(u"com.apple.music"_s));
    QVERIFY(!MediaSourceDeduper::isNativePlayer(std::nullopt));
}

// Titles are compared after folding case, collapsing whitespace runs and trimming. The system
// entry is dropped when either title contains the other. A 3-character key contained in a longer
// title is not enough, but equal keys always match. A blank title on either side keeps everything.
void tst_MediaSourceAggregator::safariDuplicates_data()
{
    QTest::addColumn<QString>("tabTitle");
    QTest::addColumn<QString>("systemTitle");
    QTest::addColumn<bool>("dropped");
    QTest::newRow("contained") << u"Song Title - YouTube"_s << u"  song   TITLE "_s << true;
    QTest::newRow("three characters stay") << u"Mix do Dia"_s << u"Mix"_s << false;
    QTest::newRow("equal short keys") << u"mix"_s << u"Mix"_s << true;
    QTest::newRow("tab title inside system title") << u"Intro"_s << u"Intro (ao vivo)"_s << true;
    QTest::newRow("different") << u"Outra coisa"_s << u"Song"_s << false;
    QTest::newRow("empty system title stays") << u"Song"_s << u" \n "_s << false;
    QTest::newRow("empty tab title keeps all") << u"\t"_s << u"Song"_s << false;
    QTest::newRow("line breaks collapse") << u"song\ntitle"_s << u"Song Title"_s << true;
}

void tst_MediaSourceAggregator::safariDuplicates()
{
    QFETCH(QString, tabTitle);
    QFETCH(QString, systemTitle);
    QFETCH(bool, dropped);
    // Only the system entry carrying the browser's bundle ID can be dropped; the one without a
    // bundle stays in every row.
    const QList sources {src(u"system:com.apple.Safari"_s, State::playing, MediaSourceKind::systemNowPlaying,
                             systemTitle, u"com.apple.Safari"_s),
        src(u"system:nobundle"_s, State::playing, MediaSourceKind::systemNowPlaying, systemTitle),
        src(u"safari:1:1:youtube.com"_s, State::playing, MediaSourceKind::safariTab, tabTitle,
            u"com.apple.Safari"_s)};
    QStringList expected {u"system:nobundle"_s, u"safari:1:1:youtube.com"_s};
    // When kept, the system entry comes first, as in the input order.
    if (!dropped)
        expected.prepend(u"system:com.apple.Safari"_s);
    QCOMPARE(ids(MediaSourceDeduper::apply(sources)), expected);
}

// `QTEST_GUILESS_MAIN` gives the tests a core application without any GUI.
QTEST_GUILESS_MAIN(tst_MediaSourceAggregator)
#include "tst_MediaSourceAggregator.moc"
