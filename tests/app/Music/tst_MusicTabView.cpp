/*
 * Drives the Music module's tab in a QML view over simulated clock, queue, scripting, permissions,
 * launcher and HTTP loader, plus a fake system now-playing feed, and checks texts, geometry and
 * the script commands sent. init rebuilds every sim for each test and wires the module with
 * callbacks that count panel closes and settings openings. cleanup closes the view, then destroys
 * the module before the opener it borrows. Time moves only when a test advances the sim queue, so
 * elapsed times, lyric lines and tooltips are checked at exact seconds. Most tracks arrive through
 * play(), which sends a player notification through the scripting sim.
 */
#include "app/MediaSources/SystemNowPlayingSource.hpp"
#include "app/Music/MusicAppOpener.hpp"
#include "app/Music/MusicModule.hpp"
#include "core/Settings/MemoryUserDefaults.hpp"
#include "platform/sim/SimClock.hpp"
#include "platform/sim/SimHttpLoader.hpp"
#include "platform/sim/SimMainQueue.hpp"
#include "platform/sim/SimPermissions.hpp"
#include "platform/sim/SimPlayerLauncher.hpp"
#include "platform/sim/SimScripting.hpp"
#include "platform/sim/SimWorkspace.hpp"
#include "tests/support/PanelEscape.hpp"
#include "tests/support/TabViewTest.hpp"

#include <QAbstractItemModelTester>
#include <QPainter>
#include <QTest>
#include <QTimeZone>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {
const QString spotify = u"com.spotify.client"_s;
// A lyrics reply for a 200 s track with timed lines at 8, 12 and 16 s; with play() putting the
// track at 10 s, the first line is current.
const QByteArray syncedAnswer = R"({"id":7,"trackName":"Hello","artistName":"Adele","duration":200,)"
                                R"("syncedLyrics":"[00:08.00]Primeira linha\n[00:12.00]Segunda linha\n)"
                                R"([00:16.00]Terceira linha"})";

// A system feed whose answers are plain fields set by the tests; start and stop do nothing, and
// sendPlayPause only counts. Tests call the inherited onChange and onNoticeChange to push a new
// state or notice to the module.
class FakeSystemFeed final : public SystemNowPlayingSource {
public:
    void start() override { }
    void stop() override { }
    std::optional<SystemNowPlayingState> current() const override { return state; }
    int sendFailures() const override { return failures; }
    void sendPlayPause() override { ++playPauses; }
    std::optional<QString> notice(bool) const override { return shownNotice; }
    QString summary() const override { return u"sistema: teste"_s; }
    std::optional<QString> shownNotice;
    std::optional<SystemNowPlayingState> state;
    int failures = 0;
    int playPauses = 0;
};

// Builds a MediaSource that reuses the id as its bundle ID and the title as its origin name, and
// offers play and pause.
MediaSource source(const QString &id, MediaSourceKind kind, const QString &title, MediaPlaybackState state)
{
    MediaSource s;
    s.id = id;
    s.kind = kind;
    s.title = title;
    s.originName = title;
    s.state = state;
    s.capabilities = {MediaCapability::play, MediaCapability::pause};
    s.bundleID = id;
    return s;
}

// A 16:9 cover: a warm gradient with a dark band, so a crop or a stretch would show.
QImage widescreenCover()
{
    // 1280×720 is 16:9, so at the 72 px cover height it must come out 128 px wide.
    QImage image(1280, 720, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 1280, 720);
    gradient.setColorAt(0, QColor(0x4c, 0x9e, 0xf2));
    gradient.setColorAt(1, QColor(0x5e, 0x2c, 0x9b));
    painter.fillRect(image.rect(), gradient);
    painter.fillRect(QRect(0, 450, 1280, 96), QColor(0x1d, 0x1d, 0x3a));
    return image;
}
} // namespace

// The Music tab over the sim players, lyrics service, clock and queue, shown as the panel shows it.
class tst_MusicTabView : public test::TabViewTest {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void descriptorAndCompactState();
    void summaryEndsWithTheCoverClick();
    void switchingOffStopsTheModel();
    void nothingPlaying_data();
    void nothingPlaying();
    void playingWithCover();
    void narrowingTheRowMovesTheTitlesUnderTheCover();
    void pausedWithoutCover();
    void coverClickOpensThePlayerThenClosesThePanel();
    void seeking();
    void seekNotice();
    void accessibleSteps_data();
    void accessibleSteps();
    void syncedLyricsFollowTheClockAndOffset();
    void lyricsStates_data();
    void lyricsStates();
    void lyricsNotFoundOrOff();
    void permissionButtons();
    void systemNoticeOpensMusicSettings();
    void systemNoticeWithoutATabReader();
    void systemNoticeFollowsTheFeed();
    void systemSourceHasItsOwnPlayButton();
    void pinnedSourceLeads();
    void safariTabLeadsWithItsCard();
    void everyTextIsPlain();

private:
    // Only what shows: a hidden item counts as absent.
    QQuickItem *item(const char *name) const { return test::visibleItem(m_tab, name); }
    QString text(const char *name) const { return test::visibleText(m_tab, name); }
    // fx and fy are fractions of the target's size and may fall outside 0..1; seeking() uses 1.2
    // to press past the bar's right end.
    QPoint at(QQuickItem *target, double fx, double fy = 0.5) const
    {
        return target->mapToScene(QPointF(target->width() * fx, target->height() * fy)).toPoint();
    }
    void show() { showModuleTab(*m_module); }
    // Spotify reports a track through its notification, 10 s in.
    void play(bool playing, const QVariantMap &extra = {})
    {
        // Marks the player as running with automation status 0 before sending the notification.
        m_scripting->setRunning(spotify, true);
        m_scripting->setAutomationStatus(spotify, 0);
        // Duration is given in milliseconds: 200000.0 is 200 s, shown as "3:20", and the position
        // of 10.0 s shows as "0:10".
        QVariantMap payload {{u"Name"_s, u"Hello"_s}, {u"Artist"_s, u"Adele"_s}, {u"Album"_s, u"25"_s},
            {u"Player State"_s, playing ? u"Playing"_s : u"Paused"_s}, {u"Duration"_s, 200000.0},
            {u"Playback Position"_s, 10.0}};
        // QVariantMap::insert replaces keys that already exist, so extra can override any default
        // field.
        payload.insert(extra);
        m_scripting->notify(u"com.spotify.client.PlaybackStateChanged"_s, payload);
        // Runs the work the notification queued, so the track is in place when play() returns.
        m_queue->runPending();
    }
    MusicTabModel &tab() { return m_module->tab(); }

    // Held by pointer so init can rebuild them for each test in dependency order: the queue takes
    // the clock, and scripting takes the queue.
    std::unique_ptr<SimClock> m_clock;
    std::unique_ptr<SimMainQueue> m_queue;
    std::unique_ptr<MemoryUserDefaults> m_defaults;
    std::unique_ptr<SimScripting> m_scripting;
    SimPermissions m_permissions;
    SimPlayerLauncher m_launcher;
    SimWorkspace m_workspace;
    SimHttpLoader m_http;
    // A plain member reset field by field in init, because the module is given its address through
    // MusicPorts.
    FakeSystemFeed m_system;
    std::unique_ptr<MusicAppOpener> m_opener;
    std::unique_ptr<MusicModule> m_module;
    int m_closes = 0;
    int m_settingsOpened = 0;
};

void tst_MusicTabView::init()
{
    m_clock = std::make_unique<SimClock>();
    m_queue = std::make_unique<SimMainQueue>(*m_clock);
    m_defaults = std::make_unique<MemoryUserDefaults>();
    m_scripting = std::make_unique<SimScripting>(*m_queue);
    // The sims held by value are reset by assigning fresh objects.
    m_permissions = SimPermissions();
    m_launcher = SimPlayerLauncher();
    m_http = SimHttpLoader();
    m_system.shownNotice.reset();
    m_system.state.reset();
    m_system.failures = 0;
    m_system.playPauses = 0;
    m_opener = std::make_unique<MusicAppOpener>(m_launcher, m_workspace, *m_clock);
    m_module = std::make_unique<MusicModule>(*m_defaults,
        MusicPorts {*m_scripting, *m_queue, *m_clock, m_permissions, &m_system},
        MusicModuleServices {*m_queue, *m_clock, m_permissions, m_opener.get()});
    // Lyrics requests go through m_http, so tests answer them with m_http.finish.
    m_module->model().setUpLyrics({m_http, nullptr, [] { return 0.0; }});
    // A fixed zone, so anything the module formats by time zone does not depend on the host's
    // zone.
    m_module->timeZone = QTimeZone(QByteArrayLiteral("America/Sao_Paulo"));
    m_closes = 0;
    m_settingsOpened = 0;
    m_module->onClosePanel = [this] { ++m_closes; };
    m_module->onOpenMusicSettings = [this] { ++m_settingsOpened; };
    // Activation is what starts the model, as switchingOffStopsTheModel checks.
    m_module->setActive(true);
}

void tst_MusicTabView::cleanup()
{
    // The view goes first so QML stops reading the module, and the module is destroyed before the
    // opener whose pointer it holds.
    closeView();
    m_module.reset();
    m_opener.reset();
}

void tst_MusicTabView::descriptorAndCompactState()
{
    const ModuleDescriptor &d = m_module->descriptor();
    QCOMPARE(d.id.rawValue, u"musica"_s);
    QCOMPARE(d.title, u"Música"_s);
    QCOMPARE(d.systemImage, u"music.note"_s);
    QCOMPARE(d.permissions,
        (QList<PermissionKind> {
            PermissionKind::automation(spotify), PermissionKind::automation(u"com.apple.Music"_s)}));
    QVERIFY(d.enabledByDefault);
    QCOMPARE(d.preferredCardSize, CardSize::medium);

    MediaSourcesModel &sources = *m_module->model().sources();
    // No sources and a paused source both give no compact state; only a playing source gives one.
    QCOMPARE(m_module->compactState(), std::nullopt);
    sources.setList(
        {{source(spotify, MediaSourceKind::spotify, u"Spotify"_s, MediaPlaybackState::paused)}, false});
    QCOMPARE(m_module->compactState(), std::nullopt);
    sources.setList(
        {{source(spotify, MediaSourceKind::spotify, u"Spotify"_s, MediaPlaybackState::playing)}, false});
    QCOMPARE(m_module->compactState(), (CompactState {34, 34, 10}));
}

void tst_MusicTabView::summaryEndsWithTheCoverClick()
{
    QVERIFY(m_module->diagnosticSummary().endsWith(
        u"\nCapa (último clique): nenhum clique desde que o Orvi abriu"_s));
    // An open action of none records nothing on the opener and does not close the panel.
    m_module->openSource(MusicOpenAction::none());
    QVERIFY(!m_opener->lastRecord().has_value());
    QCOMPARE(m_closes, 0);
}

void tst_MusicTabView::switchingOffStopsTheModel()
{
    QVERIFY(m_module->model().isActive());
    m_module->setActive(false);
    QVERIFY(!m_module->model().isActive());
    m_module->setActive(true);
    QVERIFY(m_module->model().isActive());
}

void tst_MusicTabView::nothingPlaying_data()
{
    QTest::addColumn<bool>("running");
    QTest::addColumn<int>("automation");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("detail");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("panes");
    QTest::addColumn<QStringList>("requests");
    // Rows: no player, a player open with no track, automation status -1744 (the row named never
    // asked), where the action sends an automation request, and -1743 (refused), where the action
    // opens the privacy pane.
    QTest::newRow("no player")
        << false << 0 << u"Nada tocando"_s
        << u"Abra um player (Spotify, VLC, mpv, um navegador…) e dê play. A faixa aparece aqui sozinha."_s
        << QString() << QStringList() << QStringList();
    QTest::newRow("player open, no track")
        << true << 0 << u"Nada tocando"_s << u"O player está aberto, mas sem faixa no momento. Dê play."_s
        << QString() << QStringList() << QStringList();
    QTest::newRow("never asked")
        << true << -1744 << u"Spotify aberto, falta permissão"_s
        << u"O computador precisa da sua permissão de Automação para o Orvi ler a faixa "
           u"que está tocando."_s
        << u"Permitir controle de Spotify"_s << QStringList() << QStringList {spotify};
    QTest::newRow("refused") << true << -1743 << u"Sem permissão de Automação"_s
                             << u"A Automação para Spotify está negada. Libere nos ajustes do computador, em "
                                u"Privacidade e Segurança > Automação."_s
                             << u"Abrir Ajustes de Automação"_s << QStringList {u"Privacy_Automation"_s}
                             << QStringList();
}

void tst_MusicTabView::nothingPlaying()
{
    QFETCH(bool, running);
    QFETCH(int, automation);
    QFETCH(QString, title);
    QFETCH(QString, detail);
    QFETCH(QString, action);
    QFETCH(QStringList, panes);
    QFETCH(QStringList, requests);
    m_scripting->setAutomationStatus(spotify, automation);
    if (running)
        m_scripting->launch(spotify);
    // Advances sim time by 2 s, so work queued within that time runs before the view is built.
    m_queue->advance(2);
    show();
    QVERIFY(!item("trackView"));
    QCOMPARE(text("title"), title);
    QCOMPARE(text("detail"), detail);
    QCOMPARE(text("action"), action.isEmpty() ? u"<none>"_s : action);
    QCOMPARE(text("lyricsStatus"), u"Sem faixa para buscar a letra."_s);
    if (!action.isEmpty())
        QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, at(item("action"), 0.5));
    QCOMPARE(m_permissions.openedPanes, panes);
    QCOMPARE(m_scripting->automationRequests(), requests);
    // The screenshot is saved only for the row without a running player.
    if (!running)
        saveShot(u"music-nothing-playing.png"_s);
}

void tst_MusicTabView::playingWithCover()
{
    play(true);
    m_module->model().setArtwork(widescreenCover());
    show();
    QCOMPARE(text("trackTitle"), u"Hello"_s);
    QCOMPARE(text("trackSubtitle"), u"Adele · 25"_s);
    QCOMPARE(text("trackStatus"), u"Tocando · Spotify"_s);
    // Shown, the header stands where its plan puts it: it does not glide in from the first
    // layout's passing widths.
    QCOMPARE(item("titleBlock")->x(), 140.0);
    QCOMPARE(item("coverImage")->width(), 128.0);
    QCOMPARE(item("coverImage")->height(), 72.0);
    QVERIFY(item("controlsBeside"));
    QVERIFY(!item("controlsBelow"));
    QVERIFY(item("previousButton"));
    QCOMPARE(item("playPauseButton")->property("isPlaying").toBool(), true);
    QCOMPARE(text("elapsedText"), u"0:10"_s);
    QCOMPARE(text("totalText"), u"3:20"_s);
    // 10 s of 200 s fills 0.05 of the bar; after 65 s more the track is at 75 s, shown as "1:15",
    // which fills 75 / 200 = 0.375 and reads as the whole percent 37.
    QCOMPARE(item("progressFill")->width() / item("progressBar")->width(), 0.05);
    m_queue->advance(65);
    QCOMPARE(text("elapsedText"), u"1:15"_s);
    QCOMPARE(item("progressFill")->width() / item("progressBar")->width(), 0.375);
    QCOMPARE(tab().seekValueText(), u"37 por cento"_s);

    // Cleared so the check below sees only the command sent by the click.
    m_scripting->clearSent();
    QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, at(item("nextButton"), 0.5));
    QCOMPARE(
        m_scripting->sent(), QStringList {u"tell application id \"com.spotify.client\" to next track"_s});
    saveShot(u"music-playing-cover.png"_s);
}

void tst_MusicTabView::narrowingTheRowMovesTheTitlesUnderTheCover()
{
    play(true);
    m_module->model().setArtwork(widescreenCover());
    show();
    QQuickItem *titles = item("titleBlock");
    QVERIFY(titles);
    QTRY_COMPARE(titles->x(), 140.0);
    // The fill anchor is cleared first, because while it holds, the anchor sets the width and the
    // 240 px below would be overridden.
    QQmlProperty(m_tab, u"anchors.fill"_s).write(QVariant::fromValue<QQuickItem *>(nullptr));
    m_tab->setWidth(240);
    QCoreApplication::processEvents();
    QVERIFY(item("controlsBelow"));
    // The titles glide to their new place rather than jump.
    QVERIFY(titles->x() > 0.0);
    QTRY_COMPARE(titles->x(), 0.0);
    QTRY_COMPARE(titles->y(), 80.0);
}

void tst_MusicTabView::pausedWithoutCover()
{
    play(false);
    show();
    QVERIFY(item("coverTile"));
    QVERIFY(!item("coverImage"));
    QCOMPARE(item("musicCover")->width(), 72.0);
    QCOMPARE(text("trackStatus"), u"Pausado · Spotify"_s);
    // The status line is drawn whole, not squeezed to nothing beside the titles.
    QVERIFY(item("trackStatus")->width() > 0);
    QCOMPARE(item("trackStatus")->property("truncated").toBool(), false);
    QCOMPARE(item("playPauseButton")->property("isPlaying").toBool(), false);
    // Paused, the elapsed time stays at 0:10 while 30 s of sim time pass.
    m_queue->advance(30);
    QCOMPARE(text("elapsedText"), u"0:10"_s);
    saveShot(u"music-paused-no-cover.png"_s);
}

void tst_MusicTabView::coverClickOpensThePlayerThenClosesThePanel()
{
    // The launcher sim is primed to report a raise for Spotify, so the click completes and the
    // panel closes once.
    m_launcher.raises.insert(spotify, {PlayerLauncher::Raise::Kind::raised, {}});
    play(true);
    show();
    QCOMPARE(tab().coverLabel(), u"Abrir Spotify"_s);
    QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, at(item("coverButton"), 0.5));
    m_queue->runPending();
    QCOMPARE(m_launcher.calls, QStringList {u"raise com.spotify.client"_s});
    QCOMPARE(m_closes, 1);
    QVERIFY(m_module->diagnosticSummary().contains(u"\nCapa (último clique): "_s));
    QVERIFY(!m_module->diagnosticSummary().contains(u"nenhum clique"_s));
}

void tst_MusicTabView::seeking()
{
    play(true);
    show();
    // A 200 s track seeks to at most 199 s, so a press past the end asks for 199.000 rather than
    // 200.
    const QString toStart = u"tell application id \"com.spotify.client\" to set player position to 0.000"_s;
    const QString toEnd = u"tell application id \"com.spotify.client\" to set player position to 199.000"_s;
    // Both seeks are primed with success replies, so the shown time follows each seek.
    m_scripting->setReply(toStart, {ScriptReply::Kind::result, QString(), {}, {}});
    m_scripting->setReply(toEnd, {ScriptReply::Kind::result, QString(), {}, {}});
    m_scripting->clearSent();
    QQuickItem *bar = item("progressBar");

    // A press at the start seeks to 0 s.
    QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, at(bar, 0));
    QCOMPARE(m_scripting->sent(), QStringList {toStart});
    QCOMPARE(text("elapsedText"), u"0:00"_s);

    // A drag past the end shows the end in white while it lasts, then asks for one seek.
    m_scripting->clearSent();
    // Pressed at 20 % and dragged to 120 %: nothing is sent while dragging, one seek is sent on
    // release, and the shown time drops from the scrubbed 3:20 to the sought 3:19.
    QTest::mousePress(m_view.get(), Qt::LeftButton, {}, at(bar, 0.2));
    QTest::mouseMove(m_view.get(), at(bar, 1.2));
    QVERIFY(tab().scrubbing());
    QCOMPARE(text("elapsedText"), u"3:20"_s);
    QCOMPARE(item("elapsedText")->property("color").value<QColor>(), QColor(Qt::white));
    QCOMPARE(item("progressKnob")->opacity(), 1.0);
    QVERIFY(m_scripting->sent().isEmpty());
    QTest::mouseRelease(m_view.get(), Qt::LeftButton, {}, at(bar, 1.2));
    QCOMPARE(m_scripting->sent(), QStringList {toEnd});
    QVERIFY(!tab().scrubbing());
    QCOMPARE(text("elapsedText"), u"3:19"_s);
    saveShot(u"music-seeking.png"_s);
}

void tst_MusicTabView::seekNotice()
{
    play(true);
    // endScrub(0.5) on a 200 s track asks for 100 s, which matches this script; its error reply
    // must leave the shown time at 0:10.
    m_scripting->setReply(u"tell application id \"com.spotify.client\" to set player position to 100.000"_s,
        {ScriptReply::Kind::error, {}, -1728, u"não"_s});
    show();
    tab().endScrub(0.5);
    m_queue->runPending();
    QCOMPARE(text("seekNotice"),
        u"Spotify não aceitou pular para essa posição. Esta faixa ou este player pode não permitir."_s);
    QCOMPARE(text("elapsedText"), u"0:10"_s);

    // A player that cannot seek: thin bar, no press, and the unavailable text is no notice.
    m_module->model().setTrack(NowPlayingTrack {.title = u"Rádio"_s,
        .artist = u"Ao vivo"_s,
        .isPlaying = true,
        .referenceDate = m_clock->now(),
        .sourceBundleID = u"org.mpris.MediaPlayer2.vlc"_s});
    m_module->model().seek(30);
    QVERIFY(!tab().seekable());
    QCOMPARE(text("totalText"), u"--:--"_s);
    QVERIFY(!item("seekNotice"));
    QCOMPARE(item("progressTrack")->height(), 2.5);
}

void tst_MusicTabView::accessibleSteps_data()
{
    QTest::addColumn<QString>("player");
    QTest::addColumn<double>("position");
    QTest::addColumn<int>("direction");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("sent");
    const QString setTo = u"tell application id \"com.spotify.client\" to set player position to "_s;
    // 196 s is 98 %; one 5 % step up is +10 s, which gives 206 and is held to 199. 6 s is 3 %; a
    // step down gives -4, held to 0. 85.4 s is 42.7 %, read as 42; a step up sends 95.4.
    QTest::newRow("up at 98 %") << spotify << 196.0 << 1 << u"98 por cento"_s
                                << QStringList {setTo + u"199.000"_s};
    QTest::newRow("down at 3 %") << spotify << 6.0 << -1 << u"3 por cento"_s
                                 << QStringList {setTo + u"0.000"_s};
    QTest::newRow("up at 42.7 %") << spotify << 85.4 << 1 << u"42 por cento"_s
                                  << QStringList {setTo + u"95.400"_s};
    // The same position reads the same percent for VLC, but a step sends nothing.
    QTest::newRow("a player that cannot seek")
        << u"org.mpris.MediaPlayer2.vlc"_s << 85.4 << 1 << u"42 por cento"_s << QStringList();
}

// The bar's accessible steps of 5 %, and the whole percent it reads.
void tst_MusicTabView::accessibleSteps()
{
    QFETCH(QString, player);
    QFETCH(double, position);
    QFETCH(int, direction);
    QFETCH(QString, value);
    QFETCH(QStringList, sent);
    m_module->model().setTrack(NowPlayingTrack {.title = u"Hello"_s,
        .artist = u"Adele"_s,
        .duration = 200,
        .isPlaying = false,
        .elapsedAtReference = position,
        .referenceDate = m_clock->now(),
        .sourceBundleID = player});
    // Spotify is marked running with automation allowed in every row, so in the VLC row the empty
    // send list comes from the track's own source.
    m_scripting->setRunning(spotify, true);
    m_scripting->setAutomationStatus(spotify, 0);
    // Only the expected scripts are primed with success replies.
    for (const QString &script : sent)
        m_scripting->setReply(script, {ScriptReply::Kind::result, QString(), {}, {}});
    show();
    QCOMPARE(tab().seekValueText(), value);
    m_scripting->clearSent();
    tab().adjustSeek(direction);
    QCOMPARE(m_scripting->sent(), sent);
}

void tst_MusicTabView::syncedLyricsFollowTheClockAndOffset()
{
    play(true);
    // The lyrics are answered before the view is built, so it opens already in the synced state.
    m_http.finish(200, syncedAnswer);
    show();
    QCOMPARE(tab().lyrics(), MusicTabModel::Lyrics::Synced);
    // 10 s in: the first line is sung.
    QCOMPARE(text("previousLine"), u""_s);
    QCOMPARE(text("currentLine"), u"Primeira linha"_s);
    QCOMPARE(text("nextLine"), u"Segunda linha"_s);
    saveShot(u"music-lyrics-synced.png"_s);
    // 10 + 2.25 = 12.25 s, past the 12 s line, so the second line becomes current.
    m_queue->advance(2.25);
    QCOMPARE(text("currentLine"), u"Segunda linha"_s);
    QCOMPARE(text("previousLine"), u"Primeira linha"_s);
    QCOMPARE(text("nextLine"), u"Terceira linha"_s);

    // +4 s shows every line 4 s earlier: at 12.25 s the third line is due.
    m_module->model().setLyricsOffset(4000);
    // At 12.5 s with the offset, the 16 s line is due at 12 s and is current; it is the last line,
    // so nothing comes next.
    m_queue->advance(0.25);
    QCOMPARE(text("currentLine"), u"Terceira linha"_s);
    QCOMPARE(text("nextLine"), u""_s);
}

void tst_MusicTabView::lyricsStates_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("name");
    // The name column is the item whose text must equal shown: plain text, an instrumental status,
    // or a failure for HTTP 418.
    QTest::newRow("plain") << 200 << QByteArray(R"({"id":7,"plainLyrics":"Só texto\nsem tempo"})")
                           << u"Só texto\nsem tempo"_s << u"plainText"_s;
    QTest::newRow("instrumental") << 200 << QByteArray(R"({"id":7,"instrumental":true})")
                                  << u"Faixa instrumental."_s << u"lyricsStatus"_s;
    QTest::newRow("failed") << 418 << QByteArray() << u"O lrclib.net respondeu com um erro (HTTP 418)."_s
                            << u"lyricsFailure"_s;
}

void tst_MusicTabView::lyricsStates()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, shown);
    QFETCH(QString, name);
    play(true);
    show();
    QCOMPARE(text("lyricsStatus"), u"Buscando letra…"_s);
    m_http.finish(status, body);
    // The temporary QByteArray lives until the end of the full expression, so the char pointer
    // stays valid during the call.
    QCOMPARE(text(name.toUtf8().constData()), shown);
    QVERIFY(!item("syncedLyrics"));
    if (name == u"plainText"_s) {
        QCOMPARE(text("plainNote"), u"Letra sem sincronia (só texto, sem acompanhar a música)"_s);
        saveShot(u"music-lyrics-plain.png"_s);
    }
    if (name == u"lyricsFailure"_s) {
        // Retrying from the failure puts the lyrics back into loading.
        QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, at(item("lyricsRetry"), 0.5));
        QCOMPARE(tab().lyrics(), MusicTabModel::Lyrics::Loading);
    }
}

void tst_MusicTabView::lyricsNotFoundOrOff()
{
    play(true);
    show();
    // No record by the track's fields, and every search comes back empty.
    m_http.finish(404, {});
    // Answers each pending search with an empty list, or advances 0.5 s so any queued request can
    // start; the 20-step cap keeps the loop from running forever if loading never ends.
    for (int i = 0; i < 20 && tab().lyrics() == MusicTabModel::Lyrics::Loading; ++i) {
        if (m_http.pendingCount() > 0)
            m_http.finish(200, "[]");
        else
            m_queue->advance(0.5);
    }
    QCOMPARE(text("lyricsStatus"), u"Letra não encontrada no LRCLIB."_s);
    // One step brighter than the other states.
    QCOMPARE(item("lyricsStatus")->property("color").value<QColor>().name(QColor::HexArgb), u"#a6ffffff"_s);

    // Switched off, the area stays empty.
    m_module->model().setLyricsEnabled(false);
    QCOMPARE(tab().lyrics(), MusicTabModel::Lyrics::Off);
    QVERIFY(!item("lyricsStatus"));
    QVERIFY(!item("syncedLyrics"));
    QVERIFY(!item("plainLyrics"));
    QVERIFY(!item("lyricsFailure"));
}

void tst_MusicTabView::permissionButtons()
{
    // Checks the permissions model's invariants on every change from here on and reports breaches
    // through QtTest.
    QAbstractItemModelTester tester(
        tab().permissions(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    play(true);
    m_scripting->setRunning(u"com.apple.Music"_s, true);
    // Music runs with automation refused (-1743), and the request is primed to answer the same, so
    // after the request a single row offers the settings pane.
    m_scripting->setAutomationStatus(u"com.apple.Music"_s, -1743);
    m_scripting->setRequestAnswer(u"com.apple.Music"_s, -1743);
    m_module->model().refreshRunningState();
    m_queue->runPending();
    m_module->model().requestAutomation(u"com.apple.Music"_s);
    m_queue->runPending();
    show();
    QCOMPARE(tab().permissions()->rowCount(), 1);
    QCOMPARE(tab().permissions()->index(0).data(MusicPermissionsModel::TitleRole).toString(),
        u"Abrir Ajustes de Automação"_s);
    QCOMPARE(text("permissionButton"), u"Abrir Ajustes de Automação"_s);
    QCOMPARE(text("permissionNotice"),
        u"Para ver a posição exata e controlar play/pause/próxima, o computador precisa da sua permissão de "
        u"Automação."_s);
    // Cleared so the check below sees only the pane opened by the click.
    m_permissions.openedPanes.clear();
    QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, at(item("permissionButton"), 0.5));
    QCOMPARE(m_permissions.openedPanes, QStringList {u"Privacy_Automation"_s});
}

void tst_MusicTabView::systemNoticeOpensMusicSettings()
{
    // Set before the track arrives, so the notice is already there when the tab is first shown.
    m_system.shownNotice = u"Now Playing do sistema: o adaptador parou."_s;
    play(true);
    show();
    QCOMPARE(text("systemNoticeText"), u"Now Playing do sistema: o adaptador parou."_s);
    QCOMPARE(text("useSafariTabsButton"), u"Usar leitura por abas do Safari (avançado)"_s);
    QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, at(item("useSafariTabsButton"), 0.5));
    QCOMPARE(m_settingsOpened, 1);

    // With the tab reader on, the notice shows alone.
    m_module->model().safari()->setEnabled(true);
    m_queue->runPending();
    QCOMPARE(text("systemNoticeText"), u"Now Playing do sistema: o adaptador parou."_s);
    QVERIFY(!item("useSafariTabsButton"));
}

void tst_MusicTabView::systemNoticeWithoutATabReader()
{
    // A system without browser-tab scripting gets no tab reader, and the notice offers none.
    m_module.reset();
    MusicPorts ports {*m_scripting, *m_queue, *m_clock, m_permissions, &m_system};
    ports.features = PlatformFeatures::linuxDesktop({});
    m_module = std::make_unique<MusicModule>(
        *m_defaults, ports, MusicModuleServices {*m_queue, *m_clock, m_permissions, m_opener.get()});
    m_module->setActive(true);
    QVERIFY(!m_module->model().safari());
    m_system.shownNotice = u"Now Playing do sistema: o adaptador parou."_s;
    play(true);
    // Nothing of the missing reader is made: no view reads it.
    test::QmlWarnings::start();
    show();
    QCOMPARE(text("systemNoticeText"), u"Now Playing do sistema: o adaptador parou."_s);
    QVERIFY(!item("useSafariTabsButton"));
    test::QmlWarnings::stopAndExpectNone();
}

void tst_MusicTabView::systemNoticeFollowsTheFeed()
{
    play(true);
    show();
    QVERIFY(!item("systemNotice"));
    // The feed's stream gives up with no track change: its word reaches the open tab.
    m_system.shownNotice = u"Now Playing do sistema: o adaptador parou."_s;
    // The feed announces only a notice change, with no track change, and the open tab still picks
    // it up.
    m_system.onNoticeChange();
    QCOMPARE(text("systemNoticeText"), u"Now Playing do sistema: o adaptador parou."_s);
    m_system.shownNotice.reset();
    m_system.onNoticeChange();
    QVERIFY(!item("systemNotice"));
}

void tst_MusicTabView::systemSourceHasItsOwnPlayButton()
{
    // A system source for mpv with a 120 s track: the status names mpv and only the play/pause
    // button is shown.
    m_system.state = SystemNowPlayingState {.bundleID = u"org.mpris.MediaPlayer2.mpv"_s,
        .title = u"Tom de Teste"_s,
        .artist = u"Orvi Trio"_s,
        .isPlaying = true,
        .duration = 120,
        .referenceDate = m_clock->now()};
    m_system.onChange();
    show();
    QCOMPARE(text("trackStatus"), u"Tocando · mpv"_s);
    QVERIFY(!item("previousButton"));
    QVERIFY(!item("nextButton"));
    QQuickItem *button = item("playPauseButton");
    QVERIFY(button);
    QCOMPARE(button->property("isPlaying").toBool(), true);
    QCOMPARE(button->opacity(), 1.0);
    QCOMPARE(tab().systemPlayHelp(),
        u"Play e pausa vão para o player que tocou por último; as abas de um navegador não são controladas uma a uma."_s);
    QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, at(button, 0.5));
    QCOMPARE(m_system.playPauses, 1);
    // This player cannot be sought: the bar says so under the pointer, while the times tick on.
    QTest::mouseMove(m_view.get(), at(item("progressBar"), 0.5));
    QQuickItem *tip = nullptr;
    // Each poll advances sim time by 0.25 s and then looks for a visible tooltip, so the check
    // does not depend on the tooltip's exact delay.
    QTRY_VERIFY((m_queue->advance(0.25), tip = test::visibleItem(m_view->contentItem(), u"toolTipText"_s)));
    QCOMPARE(tip->property("text").toString(), u"Avançar indisponível neste player"_s);

    // After a failed send the source offers no play or pause: the button dims and does nothing.
    m_system.failures = 1;
    m_system.onChange();
    QCOMPARE(button->opacity(), 0.35);
    QCOMPARE(button->isEnabled(), false);
    QCOMPARE(tab().systemPlayHelp(), u"O controle não está disponível para esta fonte."_s);
    QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, at(button, 0.5));
    QCOMPARE(m_system.playPauses, 1);
    // The dimmed button says why under the pointer.
    QTest::mouseMove(m_view.get(), at(button, 0.5));
    QTRY_VERIFY((m_queue->advance(0.25), tip = test::visibleItem(m_view->contentItem(), u"toolTipText"_s)));
    QCOMPARE(tip->property("text").toString(), u"O controle não está disponível para esta fonte."_s);
}

void tst_MusicTabView::pinnedSourceLeads()
{
    play(true);
    show();
    MediaSourcesModel &sources = *m_module->model().sources();
    const MediaSource system = source(u"system:org.mpris.MediaPlayer2.vlc"_s,
        MediaSourceKind::systemNowPlaying, u"VLC"_s, MediaPlaybackState::paused);
    // The true flag marks the list as pinned: the first source leads and gets no row of its own,
    // and the others are listed under a header with an unpin button.
    sources.setList(
        {{system, source(spotify, MediaSourceKind::spotify, u"Spotify"_s, MediaPlaybackState::playing)},
            true});
    // The pinned source is paused: the closed pill shows nothing of it.
    QCOMPARE(m_module->compactState(), std::nullopt);
    QVERIFY(item("mediaSourcesSlot"));
    QVERIFY(item("othersHeader"));
    QVERIFY(item("unpinButton"));
    QVERIFY(!item("sourceRow_system:org.mpris.MediaPlayer2.vlc"));
    QQuickItem *row = item("sourceRow_com.spotify.client");
    QVERIFY(row);
    // The row shows the source's origin name and a visible toggle.
    QCOMPARE(row->findChild<QQuickItem *>(u"rowOrigin"_s)->property("text"), QVariant(u"Spotify"_s));
    QVERIFY(row->findChild<QQuickItem *>(u"sourceRowToggle"_s)->isVisible());
    saveShot(u"music-tab-sources.png"_s);
}

void tst_MusicTabView::safariTabLeadsWithItsCard()
{
    SafariMediaProvider &safari = *m_module->model().safari();
    safari.setEnabled(true);
    m_queue->runPending();
    // The title carries markup so the card can be checked to show it as literal text.
    MediaSource playingTab = source(u"safari:3:1:youtube.com"_s, MediaSourceKind::safariTab,
        u"Aula <i>ao vivo</i>"_s, MediaPlaybackState::playing);
    playingTab.subtitle = u"youtube.com"_s;
    playingTab.originName = u"Safari · youtube.com"_s;
    m_module->model().sources()->setList({{playingTab}, false});
    show();
    QCOMPARE(tab().mainBlock(), MusicTabModel::MainBlock::SafariCard);
    QVERIFY(item("safariCardSlot"));
    QVERIFY(!item("trackView"));
    QVERIFY(!item("lyricsArea"));
    QVERIFY(!item("permissionButtons"));
    QCOMPARE(text("safariCardTitle"), u"Aula <i>ao vivo</i>"_s);
    QCOMPARE(text("safariCardState"), u"Tocando · Safari · youtube.com"_s);

    // The browser is closed here, which asks for the user's action; the card opens on request.
    QCOMPARE(tab().indicator(), MusicTabModel::Indicator::Attention);
    QVERIFY(!item("safariHelp"));
    // The indicator toggles the help card; it is hidden until clicked.
    QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, at(item("safariIndicator"), 0.5));
    QVERIFY(item("safariHelp"));
    QCOMPARE(text("safariBanner"),
        u"Safari: fechado — abra o Safari e tente de novo (o Orvi não abre sozinho)."_s);
    saveShot(u"music-tab-safari-card.png"_s);
    QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, at(item("safariHelpClose"), 0.5));
    QTRY_VERIFY(!item("safariHelp"));
    // Esc in the panel closes it as well, and leaves the panel open.
    QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, at(item("safariIndicator"), 0.5));
    QVERIFY(item("safariHelp"));
    // Esc must close only the card: the panel's close count stays 0.
    test::PanelEscape panel(m_view->rootObject());
    QVERIFY(panel.press());
    QVERIFY2(panel.panelCloses() == 0, "the Esc over the card closed the panel");
    QTRY_VERIFY2(!item("safariHelp"), "Esc left the card open");

    // Switched off, the reader has nothing to say: no indicator and no card, even when asked for.
    QTest::mouseClick(m_view.get(), Qt::LeftButton, {}, at(item("safariIndicator"), 0.5));
    QVERIFY(item("safariHelp"));
    // Switching the reader off hides the indicator and closes a help card that is already open.
    safari.setEnabled(false);
    m_queue->runPending();
    QCOMPARE(tab().indicator(), MusicTabModel::Indicator::Hidden);
    QTRY_VERIFY(!item("safariHelp"));
}

void tst_MusicTabView::everyTextIsPlain()
{
    // The notice carries markup, and richTexts must find no item showing rich text while the
    // notice reads literally.
    m_system.shownNotice = u"<b>aviso</b>"_s;
    play(true);
    m_http.finish(200, syncedAnswer);
    show();
    QCOMPARE(test::richTexts(m_tab), QStringList());
    QCOMPARE(text("systemNoticeText"), u"<b>aviso</b>"_s);
}

// Generates main for this test class with the application object that QTest picks by default for
// the build.
QTEST_MAIN(tst_MusicTabView)
#include "tst_MusicTabView.moc"
