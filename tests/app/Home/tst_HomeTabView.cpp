/*
 * Shows the Home tab's QML through TabViewTest, over the same simulated services, and checks what
 * a user would see, finding items by object name. The tests cover the music card's texts, colours,
 * cover size and buttons, tooltips on dimmed buttons, press feedback, the shortcut tiles, where
 * the accessibility card sits, the version label, and plain text. Accessibility checks park in
 * m_checks until a test answers them, and opened links, tab selections and added shortcuts are
 * recorded for comparison. cleanup closes the view before destroying the models it shows.
 */
#include "app/Home/HomeModule.hpp"
#include "core/Settings/MemoryUserDefaults.hpp"
#include "platform/sim/SimClock.hpp"
#include "platform/sim/SimMainQueue.hpp"
#include "platform/sim/SimPermissions.hpp"
#include "platform/sim/SimScripting.hpp"
#include "platform/sim/SimSystemLog.hpp"
#include "support/TabViewTest.hpp"

#include <QPainter>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {
const QString spotify = u"com.spotify.client"_s;

// A playing Spotify source with play, pause and next, whose id and bundleID are both the Spotify
// bundle id.
MediaSource spotifySource()
{
    MediaSource s;
    s.id = spotify;
    s.kind = MediaSourceKind::spotify;
    s.title = u"Águas de Março"_s;
    s.originName = u"Spotify"_s;
    s.state = MediaPlaybackState::playing;
    s.capabilities = {MediaCapability::play, MediaCapability::pause, MediaCapability::next};
    s.bundleID = spotify;
    return s;
}

// A 16:9 cover: a warm gradient with a dark band, so a crop or a stretch would show.
QImage widescreenCover()
{
    QImage image(1600, 900, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 1600, 900);
    gradient.setColorAt(0, QColor(0xf2, 0x9e, 0x4c));
    gradient.setColorAt(1, QColor(0x9b, 0x2c, 0x5e));
    painter.fillRect(image.rect(), gradient);
    // The dark band is 120 pixels high, from y 560 to 680.
    painter.fillRect(QRect(0, 560, 1600, 120), QColor(0x1d, 0x1d, 0x3a));
    return image;
}
} // namespace

class tst_HomeTabView : public test::TabViewTest {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void nothingPlaying();
    void trackPlaying();
    void systemFeedAndBrowserTab();
    void pressThatMovesDoesNotOpenMusic();
    void tiles();
    void accessibilityCardComesFirst();
    void versionLabel();
    void everyTextIsPlain();

private:
    // Only what shows: a hidden item counts as absent.
    QQuickItem *item(const char *name) const { return test::visibleItem(m_tab, name); }
    QList<QQuickItem *> items(const QString &name) const { return shownItems(name, Qt::Horizontal); }
    QString text(const char *name) const { return test::visibleText(m_tab, name); }
    // The item's middle in scene coordinates, where mouse events are sent.
    QPoint centre(QQuickItem *target) const
    {
        return target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
    }
    void showTab() { showModuleTab(*m_module, {Qt::transparent}); }
    // Sets Spotify running with automation status 0, one source, and a track whose playing flag
    // the caller picks; called again with false to pause.
    void playSpotify(bool playing)
    {
        m_scripting->setRunning(spotify, true);
        m_scripting->setAutomationStatus(spotify, 0);
        m_music->sources()->setList({{spotifySource()}, false});
        m_music->setTrack(NowPlayingTrack {.title = u"Águas de Março"_s,
            .artist = u"Elis Regina & Tom Jobim"_s,
            .isPlaying = playing,
            .sourceBundleID = spotify});
    }

    std::unique_ptr<SimClock> m_clock;
    std::unique_ptr<SimMainQueue> m_queue;
    std::unique_ptr<MemoryUserDefaults> m_defaults;
    std::unique_ptr<SimScripting> m_scripting;
    SimPermissions m_permissions;
    SimSystemLog m_log;
    std::unique_ptr<MusicModel> m_music;
    std::unique_ptr<OrviShortcutStore> m_store;
    QList<std::function<void(bool, AXProbeResult)>> m_checks;
    std::unique_ptr<HomeAccessibilityModel> m_accessibility;
    std::unique_ptr<HomeModule> m_module;
    QList<QUrl> m_opened;
    QStringList m_selected;
    int m_adds = 0;
};

void tst_HomeTabView::init()
{
    m_clock = std::make_unique<SimClock>();
    m_queue = std::make_unique<SimMainQueue>(*m_clock);
    m_defaults = std::make_unique<MemoryUserDefaults>();
    m_scripting = std::make_unique<SimScripting>(*m_queue);
    m_music = std::make_unique<MusicModel>(
        *m_defaults, MusicPorts {*m_scripting, *m_queue, *m_clock, m_permissions, nullptr});
    m_store = std::make_unique<OrviShortcutStore>(*m_defaults);
    m_checks.clear();
    // Checks park their callbacks in m_checks; there are no prompt or settings functions, and the
    // signing class is always "dev".
    m_accessibility = std::make_unique<HomeAccessibilityModel>(
        HomeAccessibilityServices {*m_queue, *m_clock, *m_defaults, m_log,
            [this](std::function<void(bool, AXProbeResult)> done) { m_checks.append(std::move(done)); }, {},
            {}, [] { return std::optional(u"dev"_s); }});
    m_module = std::make_unique<HomeModule>(
        *m_music, *m_store, *m_accessibility, [this](const QUrl &url) { m_opened.append(url); }, u"1.2.0"_s);
    m_opened.clear();
    m_selected.clear();
    m_adds = 0;
    m_module->onAddShortcut = [this] { ++m_adds; };
    m_module->onSelectTab = [this](const ModuleID &id) { m_selected << id.rawValue; };
}

void tst_HomeTabView::cleanup()
{
    // The view goes first, so the QML stops reading the models before they are destroyed.
    closeView();
    m_module.reset();
    m_accessibility.reset();
    m_store.reset();
    m_music.reset();
}

void tst_HomeTabView::nothingPlaying()
{
    showTab();
    QCOMPARE(text("musicTitle"), u"Nada tocando"_s);
    // Nothing playing: the title is white at 45 % opacity, read as alphaF × 100 rounded.
    const QColor tertiary = item("musicTitle")->property("color").value<QColor>();
    QCOMPARE(tertiary.rgb(), QColor(Qt::white).rgb());
    QCOMPARE(qRound(tertiary.alphaF() * 100), 45);
    QCOMPARE(item("musicArtist"), nullptr);
    QVERIFY(item("coverTile"));
    QCOMPARE(item("coverTile")->width(), 52.0);
    QCOMPARE(item("coverImage"), nullptr);
    // Each transport button is disabled and drawn at 0.4 opacity.
    for (const char *name : {"previousButton", "playPauseButton", "nextButton"}) {
        QVERIFY(!item(name)->isEnabled());
        QCOMPARE(item(name)->opacity(), 0.4);
    }
    // A click on a dimmed control does nothing; one on the card still opens the Music tab.
    click(item("nextButton"));
    QCOMPARE(m_selected, QStringList());
    click(item("musicTitle"));
    QCOMPARE(m_selected, QStringList {u"musica"_s});
    saveShot(u"home-nothing-playing.png"_s);
}

void tst_HomeTabView::trackPlaying()
{
    playSpotify(true);
    m_music->setArtwork(widescreenCover());
    showTab();
    QCOMPARE(text("musicTitle"), u"Águas de Março"_s);
    QCOMPARE(item("musicTitle")->property("color").value<QColor>(), QColor(Qt::white));
    QCOMPARE(text("musicArtist"), u"Elis Regina & Tom Jobim"_s);
    // Retried, since the cover image item shows some time after the artwork is set.
    QTRY_VERIFY(item("coverImage"));
    QCOMPARE(item("coverImage")->height(), 52.0);
    // 1600 / 900 × 52 ≈ 92.44, so ten times the width rounds to 924.
    QCOMPARE(qRound(item("coverImage")->width() * 10), 924);
    // Playing shows the pause glyph.
    QCOMPARE(item("playPauseGlyph")->property("name").toString(), u"pause.fill"_s);
    for (const char *name : {"previousButton", "playPauseButton", "nextButton"})
        QCOMPARE(item(name)->opacity(), 1.0);
    saveShot(u"home-playing.png"_s);

    // The buttons reach the player and never open the Music tab.
    m_scripting->clearSent();
    click(item("previousButton"));
    click(item("playPauseButton"));
    click(item("nextButton"));
    // The commands are recorded once the queue runs.
    m_queue->runPending();
    QCOMPARE(m_scripting->sent(),
        (QStringList {u"tell application id \"com.spotify.client\" to previous track"_s,
            u"tell application id \"com.spotify.client\" to playpause"_s,
            u"tell application id \"com.spotify.client\" to next track"_s}));
    // None of the three clicks reached the card's open-Music action.
    QCOMPARE(m_selected, QStringList());

    // Paused, and the cover gone: the play glyph and the tile in the square.
    playSpotify(false);
    m_music->setArtwork({});
    QCOMPARE(item("playPauseGlyph")->property("name").toString(), u"play.fill"_s);
    // Retried until the tile is back in place of the picture.
    QTRY_VERIFY(item("coverTile") && !item("coverImage"));
    QCOMPARE(item("coverTile")->width(), 52.0);
}

void tst_HomeTabView::systemFeedAndBrowserTab()
{
    // A paused system feed with play and pause only; the track below has no artist, so the artist
    // line is hidden.
    MediaSource feed;
    feed.id = u"system:mpv"_s;
    feed.kind = MediaSourceKind::systemNowPlaying;
    feed.state = MediaPlaybackState::paused;
    feed.capabilities = {MediaCapability::play, MediaCapability::pause};
    m_music->sources()->setList({{feed}, false});
    m_music->setTrack(
        NowPlayingTrack {.title = u"Podcast"_s, .artist = QString(), .sourceBundleID = u"mpv"_s});
    showTab();
    QCOMPARE(item("musicArtist"), nullptr);
    QVERIFY(item("playPauseButton")->isEnabled());
    QVERIFY(!item("previousButton")->isEnabled());
    QVERIFY(!item("nextButton")->isEnabled());
    // The dimmed buttons say why when the pointer rests on them.
    for (const char *name : {"previousButton", "nextButton"}) {
        QQuickItem *button = item(name);
        QTest::mouseMove(
            m_view.get(), button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint());
        QQuickItem *tip = nullptr;
        // The tooltip lives in the view's content item, outside the tab, so it is searched from
        // there; both buttons expect the same text.
        QTRY_VERIFY((tip = test::visibleItem(m_view->contentItem(), u"toolTipText"_s)));
        QCOMPARE(tip->property("text").toString(), u"Pular faixa indisponível neste player"_s);
        // Clicked, it still only says why: the Music tab does not open over the panel.
        click(button);
        QCOMPARE(m_selected, QStringList());
        QVERIFY(tip->isVisible());
        // Moving the pointer to a corner, off the buttons, hides the tip.
        QTest::mouseMove(m_view.get(), QPoint(2, 2));
        QTRY_VERIFY(!tip->isVisible());
    }

    // The same feed as a browser tab: play/pause turns off and dims as well.
    MediaSource tab = feed;
    tab.id = u"safari:1:2:video.example"_s;
    tab.kind = MediaSourceKind::safariTab;
    m_music->sources()->setList({{tab}, false});
    m_music->setTrack(NowPlayingTrack {.title = u"Vídeo"_s, .sourceBundleID = u"com.apple.Safari"_s});
    QVERIFY(!item("playPauseButton")->isEnabled());
    QCOMPARE(item("playPauseButton")->opacity(), 0.4);
}

void tst_HomeTabView::pressThatMovesDoesNotOpenMusic()
{
    showTab();
    QQuickItem *card = item("musicCard");
    const QPoint start = centre(item("musicTitle"));
    QTest::mousePress(m_view.get(), Qt::LeftButton, {}, start);
    // Pressing scales the card to 0.98 and puts an 8 % highlight over it.
    QTRY_COMPARE(card->scale(), 0.98);
    QCOMPARE(qRound(item("musicPressHighlight")->property("color").value<QColor>().alphaF() * 100), 8);
    QTest::mouseMove(m_view.get(), start + QPoint(9, 12));
    // A release after moving 9 by 12 pixels opens nothing; the card then scales back.
    QTest::mouseRelease(m_view.get(), Qt::LeftButton, {}, start + QPoint(9, 12));
    QCOMPARE(m_selected, QStringList());
    QTRY_COMPARE(card->scale(), 1.0);
    QTest::mousePress(m_view.get(), Qt::LeftButton, {}, start);
    // A release 6 by 7 pixels away still counts as a click and opens the Music tab.
    QTest::mouseRelease(m_view.get(), Qt::LeftButton, {}, start + QPoint(6, 7));
    QCOMPARE(m_selected, QStringList {u"musica"_s});
}

void tst_HomeTabView::tiles()
{
    showTab();
    const auto titles = [this] {
        QStringList out;
        for (QQuickItem *tile : items(u"shortcutTile"_s))
            out << tile->property("title").toString();
        return out;
    };
    QCOMPARE(titles(), (QStringList {u"Jogos do Tolpa"_s, u"Reportar bug"_s}));
    QQuickItem *first = items(u"shortcutTile"_s).first();
    // Tiles are 92 by 72.
    QCOMPARE(QSizeF(first->width(), first->height()), QSizeF(92, 72));
    // No pictures in this build: the symbols.
    QCOMPARE(test::visibleItem(first, "tileSymbol")->property("name").toString(), u"gamecontroller"_s);
    // The add tile sits to the right of the last link.
    QVERIFY(items(u"addShortcutTile"_s).first()->mapToScene({0, 0}).x()
        > items(u"shortcutTile"_s).last()->mapToScene({0, 0}).x());

    click(first);
    QCOMPARE(m_opened, QList {QUrl(u"https://jogos.tolpa.app/"_s)});
    click(item("addShortcutTile"));
    QCOMPARE(m_adds, 1);

    // Added elsewhere: shown at once (the application reloads the row on every store change).
    QList<OrviShortcut> user;
    // Five user links make seven tiles with the two built-ins; the long name is cut to its first
    // 40 characters in the tile's title, and its label wraps to two lines and is still truncated.
    for (const QString &name : {u"Jornal do Brasil com um nome longo demais para a tela"_s, u"Banco"_s,
             u"Rádio"_s, u"Mapas"_s, u"Correio"_s})
        user.append(*OrviUserShortcuts::make(name, u"exemplo.com.br"_s, u"user-"_s + name));
    m_store->setUser(user);
    m_module->model().shortcuts()->reload();
    QCOMPARE(titles().size(), 7);
    QCOMPARE(titles().at(2), u"Jornal do Brasil com um nome longo demai"_s);
    QQuickItem *longName = test::visibleItem(items(u"shortcutTile"_s).at(2), "tileLabel");
    QCOMPARE(longName->property("lineCount").toInt(), 2);
    QVERIFY(longName->property("truncated").toBool());
    // Many links: the row scrolls sideways, tiles keep their size.
    auto *row = qobject_cast<QQuickItem *>(item("linkRow"));
    // Retried until layout settles; content wider than the row means it scrolls sideways.
    QTRY_VERIFY(row->property("contentWidth").toDouble() > row->width());
    QCOMPARE(items(u"shortcutTile"_s).last()->width(), 92.0);
    saveShot(u"home-many-links.png"_s);
}

void tst_HomeTabView::accessibilityCardComesFirst()
{
    m_accessibility->start();
    showTab();
    QCOMPARE(item("accessibilityCard"), nullptr);
    // Failed checks at 2, 3 and 4 s, each answered as soon as it is asked.
    for (int i = 0; i < 3; ++i) {
        m_queue->advance(i == 0 ? 2 : 1);
        QCOMPARE(m_checks.size(), 1);
        m_checks.takeFirst()(false, AXProbeResult::noTarget());
    }
    QVERIFY(m_accessibility->cardVisible());
    QTRY_VERIFY(item("accessibilityCard"));
    // Retried while the card's slot and scale settle; the first tile then starts 200 to the right
    // of the card's left edge.
    QTRY_COMPARE(item("accessibilitySlot")->width(), 192.0);
    QTRY_COMPARE(item("accessibilityCard")->scale(), 1.0);
    QCOMPARE(text("accessibilityTitle"), u"Ativar divisão de tela"_s);
    QCOMPARE(text("accessibilitySubtitle"), u"Permita o Orvi em Acessibilidade"_s);
    QTRY_COMPARE(items(u"shortcutTile"_s).first()->mapToScene({0, 0}).x()
            - item("accessibilityCard")->mapToScene({0, 0}).x(),
        200.0);
    saveShot(u"home-accessibility.png"_s);
    // Its click asks for the permission: the click goes into the card's state.
    click(item("accessibilityCard"));
    QCOMPARE(m_accessibility->card().lastClickAt, std::optional(m_clock->uptime()));
    QVERIFY(m_defaults->boolValue(u"orvi.split.promptedAccessibility"_s));
}

void tst_HomeTabView::versionLabel()
{
    showTab();
    QCOMPARE(text("versionLabel"), u"v1.2.0"_s);
    // A click on it, with or without Alt, does nothing.
    QQuickItem *label = item("versionLabel");
    // The label accepts no mouse buttons, so clicks pass through it.
    QVERIFY(!label->acceptedMouseButtons());
    QTest::mouseClick(m_view.get(), Qt::LeftButton, Qt::AltModifier, centre(label));
    QCOMPARE(m_opened, QList<QUrl>());
    QCOMPARE(m_selected, QStringList());

    // The view is closed before the module it shows is replaced; with no opener and no version the
    // label is empty.
    closeView();
    m_module = std::make_unique<HomeModule>(*m_music, *m_store, *m_accessibility, nullptr, std::nullopt);
    showTab();
    QCOMPARE(text("versionLabel"), QString());
}

void tst_HomeTabView::everyTextIsPlain()
{
    // Markup in a link title, a track title and an artist; richTexts lists every text item
    // rendered as rich text, and the title must show its tags literally.
    m_store->setUser({*OrviUserShortcuts::make(u"<b>negrito</b>"_s, u"exemplo.com"_s, u"user-1"_s)});
    m_module->model().shortcuts()->reload();
    m_music->setTrack(NowPlayingTrack {.title = u"<i>itálico</i>"_s, .artist = u"<u>x</u>"_s});
    showTab();
    const QStringList rich = test::richTexts(m_tab);
    QVERIFY2(rich.isEmpty(), qPrintable(rich.join(u"; ")));
    QCOMPARE(text("musicTitle"), u"<i>itálico</i>"_s);
}

QTEST_MAIN(tst_HomeTabView)
#include "tst_HomeTabView.moc"
