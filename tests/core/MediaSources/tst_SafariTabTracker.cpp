/*
 * Unit tests for SafariTabTracker, which turns each scan's per-tab readings into the list of media
 * sources shown and remembers between update calls which tabs were seen playing and when. A tab is
 * keyed by window id, tab index and host, and moving to another index makes a new key. The tests
 * assert these rules: a paused tab is listed only if the same key was seen playing within the
 * retention, unreadable keeps only a tab listed on the previous update, noMedia hides a tab, and a
 * tab absent from a scan loses its history. Updates get increasing times offset from one fixed UTC
 * start.
 */
#include "core/MediaSources/SafariTabTracker.hpp"

#include <QTest>
#include <QTimeZone>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {

using Playback = SafariTabPlayback;
using State = MediaPlaybackState;

// A fixed UTC instant keeps the time offsets exact; only differences from it matter.
const QDateTime start = QDateTime::fromMSecsSinceEpoch(1'767'268'800'000, QTimeZone::utc());
const SafariTabKey video {3, 1, u"www.youtube.com"_s};
const SafariTabKey radio {3, 2, u"deezer.com"_s};

// Title and artist default to empty, which these tests treat as no new text for the tab.
SafariTabReading reading(
    const SafariTabKey &key, Playback playback, const QString &title = {}, const QString &artist = {})
{
    return {key, playback, title, artist};
}

// id, title and state of each source, in order.
QStringList shown(const QList<MediaSource> &sources)
{
    QStringList out;
    for (const MediaSource &s : sources)
        out << s.id + u" | "_s + s.title + u" | "_s + MediaPlaybackStates::rawValue(s.state);
    return out;
}

} // namespace

class tst_SafariTabTracker : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sourceOfATab();
    void pausedStaysListedForTheRetention_data();
    void pausedStaysListedForTheRetention();
    void pausedNeverSeenPlayingIsNotListed();
    void pausedWithoutTitleKeepsTheStoredOne();
    void missingTabLosesItsHistory();
    void unreadableKeepsAListedTab();
    void noMediaHidesButRemembers();
    void movedTabIsANewTab();
    void resetForgetsEverything();
};

void tst_SafariTabTracker::sourceOfATab()
{
    // The id is built from the key, the subtitle is "artist · host" and the origin is "Safari ·
    // host". This YouTube host also gets the next capability.
    QCOMPARE(SafariTabTracker::source(video, u"Clip"_s, u"Canal"_s, State::playing),
        (MediaSource {.id = u"safari:3:1:www.youtube.com"_s,
            .kind = MediaSourceKind::safariTab,
            .title = u"Clip"_s,
            .subtitle = u"Canal · www.youtube.com"_s,
            .originName = u"Safari · www.youtube.com"_s,
            .state = State::playing,
            .capabilities = {MediaCapability::play, MediaCapability::pause, MediaCapability::next},
            .bundleID = u"com.apple.Safari"_s,
            .parentBundleID = std::nullopt,
            .host = u"www.youtube.com"_s}));
    // With no title and no artist, both title and subtitle fall back to the host, and this deezer
    // host gets no next capability.
    const MediaSource plain = SafariTabTracker::source(radio, QString(), QString(), State::paused);
    QCOMPARE(plain.title, u"deezer.com"_s);
    QCOMPARE(plain.subtitle, u"deezer.com"_s);
    QCOMPARE(plain.capabilities, (QSet<MediaCapability> {MediaCapability::play, MediaCapability::pause}));
}

void tst_SafariTabTracker::pausedStaysListedForTheRetention_data()
{
    QTest::addColumn<qint64>("after");
    QTest::addColumn<QStringList>("listed");
    // 600 s after the last playing reading still counts and 601 s does not, so the retention bound
    // is inclusive.
    QTest::newRow("599 s") << qint64(599) << QStringList {u"safari:3:1:www.youtube.com | Clip | paused"_s};
    QTest::newRow("600 s") << qint64(600) << QStringList {u"safari:3:1:www.youtube.com | Clip | paused"_s};
    QTest::newRow("601 s") << qint64(601) << QStringList {};
}

void tst_SafariTabTracker::pausedStaysListedForTheRetention()
{
    QFETCH(qint64, after);
    QFETCH(QStringList, listed);
    SafariTabTracker tracker(600);
    QCOMPARE(shown(tracker.update({reading(video, Playback::playing, u"Clip"_s)}, start)),
        QStringList {u"safari:3:1:www.youtube.com | Clip | playing"_s});
    QCOMPARE(
        shown(tracker.update({reading(video, Playback::paused, u"Clip"_s)}, start.addSecs(after))), listed);
}

void tst_SafariTabTracker::pausedNeverSeenPlayingIsNotListed()
{
    SafariTabTracker tracker(600);
    // A paused tab never seen playing is hidden. After one playing reading at 5 s, the paused
    // reading at 10 s is listed.
    QCOMPARE(shown(tracker.update({reading(video, Playback::paused, u"Clip"_s)}, start)), QStringList {});
    tracker.update({reading(video, Playback::playing, u"Clip"_s)}, start.addSecs(5));
    QCOMPARE(shown(tracker.update({reading(video, Playback::paused, u"Clip"_s)}, start.addSecs(10))),
        QStringList {u"safari:3:1:www.youtube.com | Clip | paused"_s});
}

void tst_SafariTabTracker::pausedWithoutTitleKeepsTheStoredOne()
{
    SafariTabTracker tracker(600);
    tracker.update(
        {reading(video, Playback::playing, u"Clip"_s, u"Canal"_s), reading(radio, Playback::playing)}, start);
    // Paused readings without text keep the stored title and artist. A tab that played without a
    // title shows its host.
    const QList<MediaSource> sources = tracker.update(
        {reading(video, Playback::paused), reading(radio, Playback::paused)}, start.addSecs(1));
    QCOMPARE(shown(sources),
        (QStringList {u"safari:3:1:www.youtube.com | Clip | paused"_s,
            u"safari:3:2:deezer.com | deezer.com | paused"_s}));
    QCOMPARE(sources[0].subtitle, u"Canal · www.youtube.com"_s);
}

void tst_SafariTabTracker::missingTabLosesItsHistory()
{
    SafariTabTracker tracker(600);
    tracker.update({reading(video, Playback::playing, u"Clip"_s)}, start);
    tracker.update({reading(radio, Playback::playing, u"Rádio"_s)}, start.addSecs(5));
    // The video tab was absent from the scan at 5 s, so its playing history is gone and it stays
    // hidden when paused at 10 s. The radio tab keeps its stored title.
    QCOMPARE(
        shown(tracker.update({reading(video, Playback::paused, u"Clip"_s), reading(radio, Playback::paused)},
            start.addSecs(10))),
        QStringList {u"safari:3:2:deezer.com | Rádio | paused"_s});
}

void tst_SafariTabTracker::unreadableKeepsAListedTab()
{
    SafariTabTracker tracker(600);
    tracker.update({reading(video, Playback::playing, u"Clip"_s, u"Canal"_s)}, start);
    const QList<MediaSource> sources = tracker.update(
        {reading(video, Playback::unreadable), reading(radio, Playback::unreadable)}, start.addSecs(5));
    // The tab listed last time stays with state unknown and its stored title and subtitle. The
    // radio tab was never listed, so unreadable does not add it.
    QCOMPARE(shown(sources), QStringList {u"safari:3:1:www.youtube.com | Clip | unknown"_s});
    QCOMPARE(sources[0].subtitle, u"Canal · www.youtube.com"_s);
    // Still listed, so a second unreadable scan keeps it too.
    QCOMPARE(shown(tracker.update({reading(video, Playback::unreadable)}, start.addSecs(10))),
        QStringList {u"safari:3:1:www.youtube.com | Clip | unknown"_s});
}

void tst_SafariTabTracker::noMediaHidesButRemembers()
{
    SafariTabTracker tracker(600);
    tracker.update({reading(video, Playback::playing, u"Clip"_s)}, start);
    QCOMPARE(shown(tracker.update({reading(video, Playback::noMedia, u"Página"_s)}, start.addSecs(5))),
        QStringList {});
    // Not listed last time: an unreadable scan does not bring it back, but its playing time still counts.
    QCOMPARE(
        shown(tracker.update({reading(video, Playback::unreadable)}, start.addSecs(10))), QStringList {});
    // Paused at 15 s is listed because the playing reading from the start lasted through the
    // noMedia and unreadable scans, well within 600 s.
    QCOMPARE(shown(tracker.update({reading(video, Playback::paused)}, start.addSecs(15))),
        QStringList {u"safari:3:1:www.youtube.com | Clip | paused"_s});
}

void tst_SafariTabTracker::movedTabIsANewTab()
{
    SafariTabTracker tracker(600);
    tracker.update({reading(video, Playback::playing, u"Clip"_s)}, start);
    const SafariTabKey moved {3, 4, u"www.youtube.com"_s};
    // The same page at a new tab index has a different key with no history, so pausing there lists
    // nothing.
    QCOMPARE(shown(tracker.update({reading(moved, Playback::paused, u"Clip"_s)}, start.addSecs(5))),
        QStringList {});
    QCOMPARE(moved.sourceID(), u"safari:3:4:www.youtube.com"_s);
}

void tst_SafariTabTracker::resetForgetsEverything()
{
    SafariTabTracker tracker(600);
    tracker.update({reading(video, Playback::playing, u"Clip"_s)}, start);
    tracker.reset();
    // reset clears the history but keeps the retention.
    QCOMPARE(tracker.retention(), 600.0);
    // After reset, neither paused nor unreadable readings bring the tab back.
    QCOMPARE(shown(tracker.update({reading(video, Playback::paused)}, start.addSecs(1))), QStringList {});
    QCOMPARE(shown(tracker.update({reading(video, Playback::unreadable)}, start.addSecs(2))), QStringList {});
}

QTEST_APPLESS_MAIN(tst_SafariTabTracker)
#include "tst_SafariTabTracker.moc"
