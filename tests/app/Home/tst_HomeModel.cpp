/*
 * Tests HomeModule and its parts, the descriptor, the shortcut rows, the picture cache and the
 * music card, over simulated scripting, queue, clock and defaults plus a FakeSystemFeed that
 * counts play/pause requests. init seeds one user shortcut into defaults before building the
 * store, then wires MusicModel, an accessibility model with no callbacks and the module, whose URL
 * opener records into m_opened. Tests change the store or MusicModel's sources and track, then
 * read rows through roles and the card through its getters, or compare recorded scripts with the
 * feed's counter. cleanup drops the module before the models it references.
 */
#include "app/Home/HomeModule.hpp"
#include "app/MediaSources/SystemNowPlayingSource.hpp"
#include "core/Settings/MemoryUserDefaults.hpp"
#include "platform/sim/SimClock.hpp"
#include "platform/sim/SimMainQueue.hpp"
#include "platform/sim/SimPermissions.hpp"
#include "platform/sim/SimScripting.hpp"
#include "platform/sim/SimSystemLog.hpp"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {
// Used both as a track's sourceBundleID and as the Spotify source id.
const QString spotify = u"com.spotify.client"_s;

// A system feed with no state of its own: only sendPlayPause does anything, counting calls so
// tests see when play/pause took the feed's route.
class FakeSystemFeed final : public SystemNowPlayingSource {
public:
    void start() override { }
    void stop() override { }
    std::optional<SystemNowPlayingState> current() const override { return std::nullopt; }
    int sendFailures() const override { return 0; }
    void sendPlayPause() override { ++playPauses; }
    std::optional<QString> notice(bool) const override { return std::nullopt; }
    QString summary() const override { return {}; }
    int playPauses = 0;
};

// A playing source with fixed title and origin; only id, kind and capabilities differ between
// rows.
MediaSource source(const QString &id, MediaSourceKind kind, QSet<MediaCapability> capabilities)
{
    MediaSource s;
    s.id = id;
    s.kind = kind;
    s.title = u"Faixa"_s;
    s.originName = u"Origem"_s;
    s.state = MediaPlaybackState::playing;
    s.capabilities = std::move(capabilities);
    return s;
}

// Play, pause and next with no previous; the Spotify rows still expect all three buttons on.
QSet<MediaCapability> playerCapabilities()
{
    return {MediaCapability::play, MediaCapability::pause, MediaCapability::next};
}
} // namespace

class tst_HomeModel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void moduleDescriptorAndCallbacks();
    void shortcutRowsFollowTheStore();
    void openingOnlyValidatedLinks();
    void pictures();
    void musicCardStates_data();
    void musicCardStates();
    void buttonsActOnTheFeaturedSource();

private:
    std::unique_ptr<SimClock> m_clock;
    std::unique_ptr<SimMainQueue> m_queue;
    std::unique_ptr<MemoryUserDefaults> m_defaults;
    std::unique_ptr<SimScripting> m_scripting;
    SimPermissions m_permissions;
    SimSystemLog m_log;
    // Kept for the whole run; MusicModel receives its address through MusicPorts.
    FakeSystemFeed m_feed;
    std::unique_ptr<MusicModel> m_music;
    std::unique_ptr<OrviShortcutStore> m_store;
    std::unique_ptr<HomeAccessibilityModel> m_accessibility;
    QList<QUrl> m_opened;
    std::unique_ptr<HomeModule> m_module;
};

void tst_HomeModel::init()
{
    m_clock = std::make_unique<SimClock>();
    m_queue = std::make_unique<SimMainQueue>(*m_clock);
    m_defaults = std::make_unique<MemoryUserDefaults>();
    m_scripting = std::make_unique<SimScripting>(*m_queue);
    m_music = std::make_unique<MusicModel>(
        *m_defaults, MusicPorts {*m_scripting, *m_queue, *m_clock, m_permissions, &m_feed});
    // Written before the store is built, so the store finds this one user link when it reads
    // defaults.
    m_defaults->setData(u"orvi.shortcuts.user.v1"_s,
        R"([{"id":"user-A","title":"Jornal","iconSystemName":"link","url":"https://jornal.com.br/hoje"}])"_ba);
    m_store = std::make_unique<OrviShortcutStore>(*m_defaults);
    m_accessibility = std::make_unique<HomeAccessibilityModel>(
        HomeAccessibilityServices {*m_queue, *m_clock, *m_defaults, m_log, {}, {}, {}, {}});
    m_opened.clear();
    m_module = std::make_unique<HomeModule>(
        *m_music, *m_store, *m_accessibility, [this](const QUrl &url) { m_opened.append(url); },
        u" 1.2.0\n"_s);
    // m_feed outlives each test, so its counter is zeroed here rather than the object replaced.
    m_feed.playPauses = 0;
}

void tst_HomeModel::cleanup()
{
    // The module refers to the music, store and accessibility models, so it goes first.
    m_module.reset();
    m_accessibility.reset();
    m_store.reset();
    m_music.reset();
}

void tst_HomeModel::moduleDescriptorAndCallbacks()
{
    const ModuleDescriptor &d = m_module->descriptor();
    QCOMPARE(d.id.rawValue, u"home"_s);
    QCOMPARE(d.title, u"Início"_s);
    QCOMPARE(d.systemImage, u"house.fill"_s);
    QVERIFY(d.permissions.isEmpty());
    QVERIFY(d.enabledByDefault);
    QCOMPARE(d.preferredCardSize, CardSize::small);
    QCOMPARE(m_module->tabViewUrl(), QUrl(u"qrc:/qt/qml/Orvi/Home/qml/HomeTabView.qml"_s));
    // The view model handed to QML is the HomeModel object itself.
    QCOMPARE(m_module->viewModel(), static_cast<QObject *>(&m_module->model()));
    QCOMPARE(m_module->compactState(), std::nullopt);
    // The user's own links are not counted.
    QCOMPARE(m_module->diagnosticSummary(), u"Home: 2 links ativos"_s);
    QCOMPARE(m_module->model().versionText(), u"v1.2.0"_s);

    // Unset callbacks: nothing happens.
    m_module->model().addShortcut();
    m_module->model().music()->openMusicTab();
    int adds = 0;
    QStringList selected;
    m_module->onAddShortcut = [&] { ++adds; };
    m_module->onSelectTab = [&](const ModuleID &id) { selected << id.rawValue; };
    m_module->model().addShortcut();
    m_module->model().music()->openMusicTab();
    QCOMPARE(adds, 1);
    // Only the second pair counts: one add, and the Music tab selected by its id "musica".
    QCOMPARE(selected, QStringList {u"musica"_s});
}

void tst_HomeModel::shortcutRowsFollowTheStore()
{
    HomeShortcutsModel *rows = m_module->model().shortcuts();
    // Checks the model's consistency on every change and reports breaks as QtTest failures.
    QAbstractItemModelTester tester(rows, QAbstractItemModelTester::FailureReportingMode::QtTest);
    const auto titles = [rows] {
        QStringList out;
        for (int row = 0; row < rows->rowCount(); ++row)
            out << rows->index(row).data(HomeShortcutsModel::TitleRole).toString();
        return out;
    };
    // Two built-in links first, then the seeded user link at row 2.
    QCOMPARE(titles(), (QStringList {u"Jogos do Tolpa"_s, u"Reportar bug"_s, u"Jornal"_s}));
    const QModelIndex user = rows->index(2);
    QCOMPARE(user.data(HomeShortcutsModel::IdRole).toString(), u"user-A"_s);
    QCOMPARE(user.data(HomeShortcutsModel::SymbolRole).toString(), u"link"_s);
    QCOMPARE(user.data(HomeShortcutsModel::CanOpenRole).toBool(), true);
    QCOMPARE(user.data(HomeShortcutsModel::HasPictureRole).toBool(), false);
    QCOMPARE(rows->index(0).data(HomeShortcutsModel::SymbolRole).toString(), u"gamecontroller"_s);

    // Each setUser is followed by reload before the titles are read; an empty user list leaves the
    // two built-ins.
    m_store->setUser({});
    rows->reload();
    QCOMPARE(titles(), (QStringList {u"Jogos do Tolpa"_s, u"Reportar bug"_s}));
    // make takes a title, an address without scheme and an id, and returns an optional,
    // dereferenced here.
    const QList<OrviShortcut> many {
        *OrviUserShortcuts::make(u"Banco"_s, u"banco.com.br"_s, u"user-B"_s),
        *OrviUserShortcuts::make(u"Rádio"_s, u"radio.net/ao-vivo"_s, u"user-C"_s),
    };
    m_store->setUser(many);
    rows->reload();
    QCOMPARE(titles(), (QStringList {u"Jogos do Tolpa"_s, u"Reportar bug"_s, u"Banco"_s, u"Rádio"_s}));
}

void tst_HomeModel::openingOnlyValidatedLinks()
{
    // A hand-edited stored list: its http(s) links survive reading, but only what the link rules
    // accept reaches the browser.
    m_store->setUser({
        {u"user-1"_s, u"Sem ponto"_s, u"link"_s, std::nullopt, QUrl(u"https://intranet/x"_s)},
        {u"user-2"_s, u"Bom"_s, u"link"_s, std::nullopt, QUrl(u"HTTPS://Exemplo.com/a?b=1#c"_s)},
    });
    HomeShortcutsModel *rows = m_module->model().shortcuts();
    rows->reload();
    // Rows are 0 Jogos do Tolpa, 1 Reportar bug, 2 Sem ponto, 3 Bom: row 2's dotless host is
    // refused, row 3 opens with scheme and host lowered and query and fragment kept, row 0 opens,
    // and rows 7 and -1 are out of range and ignored.
    rows->open(2);
    rows->open(3);
    rows->open(0);
    rows->open(7);
    rows->open(-1);
    QCOMPARE(m_opened,
        (QList<QUrl> {QUrl(u"https://exemplo.com/a?b=1#c"_s), QUrl(u"https://jogos.tolpa.app/"_s)}));
}

void tst_HomeModel::pictures()
{
    QTemporaryDir dir;
    QImage red(8, 8, QImage::Format_RGB32);
    red.fill(Qt::red);
    // The good picture sits in a Tolpa subfolder, the unreadable one at the top of the folder.
    QVERIFY(QDir(dir.path()).mkdir(u"Tolpa"_s));
    QVERIFY(red.save(dir.filePath(u"Tolpa/tolpa-jogo.png"_s)));
    QFile broken(dir.filePath(u"tolpa-bug.png"_s));
    QVERIFY(broken.open(QIODevice::WriteOnly) && broken.write("not a picture") > 0);
    broken.close();

    HomeShortcutPictures pictures(dir.path());
    // Looked up by name, without the file extension.
    const std::optional<QImage> found = pictures.image(u"tolpa-jogo"_s);
    QVERIFY(found);
    QCOMPARE(found->pixelColor(0, 0), QColor(Qt::red));
    QVERIFY(pictures.image(u"tolpa-jogo"_s));
    QCOMPARE(pictures.reads(), 1); // the second tile takes it from the cache
    // Unreadable: not cached, read again next time.
    QCOMPARE(pictures.image(u"tolpa-bug"_s), std::nullopt);
    QCOMPARE(pictures.image(u"tolpa-bug"_s), std::nullopt);
    QCOMPARE(pictures.reads(), 3);
    // A name that climbs out of the folder finds nothing.
    QCOMPARE(pictures.image(u"../tolpa-jogo"_s), std::nullopt);

    // Row 0 gets the red picture; row 1's picture cannot be read, so it has none and keeps its
    // symbol.
    HomeShortcutsModel rows(*m_store, pictures, {});
    QCOMPARE(rows.index(0).data(HomeShortcutsModel::HasPictureRole).toBool(), true);
    QCOMPARE(rows.index(0).data(HomeShortcutsModel::PictureRole).value<QImage>().pixelColor(1, 1),
        QColor(Qt::red));
    QCOMPARE(rows.index(1).data(HomeShortcutsModel::HasPictureRole).toBool(), false);
    QCOMPARE(rows.index(1).data(HomeShortcutsModel::SymbolRole).toString(), u"ladybug"_s);
}

void tst_HomeModel::musicCardStates_data()
{
    // One row per card state: the track and sources given, the artwork size (invalid for none),
    // and the title, artist, playing flag, cover size and buttons the card must show.
    QTest::addColumn<std::optional<NowPlayingTrack>>("track");
    QTest::addColumn<QList<MediaSource>>("sources");
    QTest::addColumn<QSize>("artwork");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("artist");
    QTest::addColumn<bool>("playing");
    QTest::addColumn<QSizeF>("cover");
    QTest::addColumn<QString>("buttons"); // previous, play/pause, next: 1 on, 0 off

    const NowPlayingTrack song {.title = u"Águas de Março"_s,
        .artist = u"Elis Regina"_s,
        .isPlaying = true,
        .sourceBundleID = spotify};
    // The same song paused and with no artist, for the square-cover row.
    NowPlayingTrack paused = song;
    paused.isPlaying = false;
    paused.artist.clear();
    const NowPlayingTrack system {.title = u"Podcast"_s,
        .artist = u"Rádio"_s,
        .isPlaying = true,
        .sourceBundleID = u"org.mpris.MediaPlayer2.mpv"_s};
    const NowPlayingTrack tab {
        .title = u"Vídeo"_s, .artist = u""_s, .isPlaying = true, .sourceBundleID = u"com.apple.Safari"_s};

    QTest::newRow("nothing playing") << std::optional<NowPlayingTrack>() << QList<MediaSource>() << QSize()
                                     << u"Nada tocando"_s << QString() << false << QSizeF(52, 52) << u"000"_s;
    // 1600 by 900 is widened to keep its ratio at 52 high: 1600 / 900 × 52 ≈ 92.4 wide.
    QTest::newRow("spotify with a 16:9 cover")
        << std::optional(song) << QList {source(spotify, MediaSourceKind::spotify, playerCapabilities())}
        << QSize(1600, 900) << u"Águas de Março"_s << u"Elis Regina"_s << true
        << QSizeF(1600.0 / 900 * 52, 52) << u"111"_s;
    // At 1950 by 1000 the cover is expected square, 52 by 52, not widened like the 16:9 one.
    QTest::newRow("paused, no artist, square cover")
        << std::optional(paused) << QList {source(spotify, MediaSourceKind::spotify, playerCapabilities())}
        << QSize(1950, 1000) << u"Águas de Março"_s << QString() << false << QSizeF(52, 52) << u"111"_s;
    // Play and pause only, so just the middle button: "010".
    QTest::newRow("system feed that can toggle")
        << std::optional(system)
        << QList {source(u"system:mpv"_s, MediaSourceKind::systemNowPlaying,
               {MediaCapability::play, MediaCapability::pause})}
        << QSize() << u"Podcast"_s << u"Rádio"_s << true << QSizeF(52, 52) << u"010"_s;
    QTest::newRow("system feed without controls")
        << std::optional(system) << QList {source(u"system:mpv"_s, MediaSourceKind::systemNowPlaying, {})}
        << QSize() << u"Podcast"_s << u"Rádio"_s << true << QSizeF(52, 52) << u"000"_s;
    // A browser tab keeps every button off even with player capabilities, and its empty artist
    // compares equal to QString().
    QTest::newRow("browser tab") << std::optional(tab)
                                 << QList {source(u"safari:1:1:video.example"_s, MediaSourceKind::safariTab,
                                        playerCapabilities())}
                                 << QSize() << u"Vídeo"_s << QString() << true << QSizeF(52, 52) << u"000"_s;
}

void tst_HomeModel::musicCardStates()
{
    QFETCH(std::optional<NowPlayingTrack>, track);
    QFETCH(QList<MediaSource>, sources);
    QFETCH(QSize, artwork);
    QFETCH(QString, title);
    QFETCH(QString, artist);
    QFETCH(bool, playing);
    QFETCH(QSizeF, cover);
    QFETCH(QString, buttons);
    m_music->sources()->setList({sources, false});
    m_music->setTrack(track);
    // An invalid size marks the rows with no artwork, where setArtwork is not called.
    if (artwork.isValid()) {
        QImage picture(artwork, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        m_music->setArtwork(picture);
    }
    const HomeMusicCard &card = *m_module->model().music();
    QCOMPARE(card.hasTrack(), track.has_value());
    QCOMPARE(card.title(), title);
    QCOMPARE(card.artist(), artist);
    QCOMPARE(card.isPlaying(), playing);
    QCOMPARE(card.hasArtwork(), artwork.isValid());
    QCOMPARE(QSizeF(card.coverWidth(), card.coverHeight()), cover);
    // QString::number turns each bool into "1" or "0", in the order of the buttons column.
    const QString on = QString::number(card.canPrevious()) + QString::number(card.canPlayPause())
        + QString::number(card.canNext());
    QCOMPARE(on, buttons);
}

void tst_HomeModel::buttonsActOnTheFeaturedSource()
{
    HomeMusicCard &card = *m_module->model().music();
    // The simulated scripting sees Spotify running with automation status 0 before the buttons are
    // pressed.
    m_scripting->setRunning(spotify, true);
    m_scripting->setAutomationStatus(spotify, 0);
    m_music->sources()->setList({{source(spotify, MediaSourceKind::spotify, playerCapabilities())}, false});
    m_music->setTrack(NowPlayingTrack {.title = u"T"_s, .isPlaying = true, .sourceBundleID = spotify});
    // Drops anything sent while setting up, so only the three presses are compared.
    m_scripting->clearSent();
    card.previous();
    card.playPause();
    card.next();
    // The presses are only recorded once the queue runs.
    m_queue->runPending();
    QCOMPARE(m_scripting->sent(),
        (QStringList {u"tell application id \"com.spotify.client\" to previous track"_s,
            u"tell application id \"com.spotify.client\" to playpause"_s,
            u"tell application id \"com.spotify.client\" to next track"_s}));
    // Spotify is reached by scripts only; the feed is untouched.
    QCOMPARE(m_feed.playPauses, 0);

    // The system feed: play/pause only, through its toggle.
    m_music->sources()->setList({{source(u"system:mpv"_s, MediaSourceKind::systemNowPlaying,
                                     {MediaCapability::play, MediaCapability::pause})},
        false});
    m_music->setTrack(NowPlayingTrack {
        .title = u"P"_s, .isPlaying = true, .sourceBundleID = u"org.mpris.MediaPlayer2.mpv"_s});
    m_scripting->clearSent();
    // Previous and next do nothing on this source; play/pause goes to the feed once, and no script
    // is sent.
    card.previous();
    card.playPause();
    card.next();
    m_queue->runPending();
    QCOMPARE(m_feed.playPauses, 1);
    QCOMPARE(m_scripting->sent(), QStringList());

    // Nothing playing: nothing is sent.
    m_music->sources()->setList({});
    m_music->setTrack(std::nullopt);
    card.playPause();
    m_queue->runPending();
    QCOMPARE(m_feed.playPauses, 1);
    QCOMPARE(m_scripting->sent(), QStringList());
}

QTEST_MAIN(tst_HomeModel)
#include "tst_HomeModel.moc"
