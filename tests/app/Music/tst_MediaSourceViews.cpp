/*
 * Drives three QML views, MediaSourceStrip, SafariSourceCard and SafariHelpCard, against a
 * MusicModel whose MediaSourcesModel is wired to a SafariMediaProvider. They all run on a
 * simulated clock, main queue and scripting layer. Each test sets a source list with setList,
 * shows one QML file alone through SectionViewTest, and then checks items by object name and text,
 * clicking some of them. init builds fresh fixtures for every test, and QAbstractItemModelTester
 * watches both the sources model and its others list.
 */
#include "app/MediaSources/SafariMediaProvider.hpp"
#include "app/Music/MusicModel.hpp"
#include "app/Music/MusicTabModel.hpp"
#include "core/Settings/MemoryUserDefaults.hpp"
#include "platform/sim/SimClock.hpp"
#include "platform/sim/SimMainQueue.hpp"
#include "platform/sim/SimScripting.hpp"
#include "tests/support/SectionViewTest.hpp"

#include <QAbstractItemModelTester>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {

const QString spotify = u"com.spotify.client"_s;

// Fills the MediaSource aggregate in field order and leaves the last three members default.
MediaSource source(const QString &id, MediaSourceKind kind, const QString &title, const QString &subtitle,
    const QString &origin, MediaPlaybackState state, QSet<MediaCapability> capabilities)
{
    return {id, kind, title, subtitle, origin, state, capabilities, {}, {}, {}};
}

const QSet<MediaCapability> playPause {MediaCapability::play, MediaCapability::pause};
const QSet<MediaCapability> playPauseNext {
    MediaCapability::play, MediaCapability::pause, MediaCapability::next};

MediaSource spotifySource(MediaPlaybackState state)
{
    return source(spotify, MediaSourceKind::spotify, u"Águas de Março"_s, u"Elis Regina"_s, u"Spotify"_s,
        state, playPauseNext);
}

MediaSource tabSource(MediaPlaybackState state)
{
    // The title carries HTML-like markup, so the card test can check that it shows literally.
    return source(u"safari:7:1:youtube.com"_s, MediaSourceKind::safariTab, u"Concerto <b>ao vivo</b>"_s,
        u"Orquestra · youtube.com"_s, u"Safari · youtube.com"_s, state, playPauseNext);
}

MediaSource systemSource()
{
    // Has no subtitle, an unknown state and only play and pause, so it differs from the other two
    // sources on each of these.
    return source(u"system:org.videolan.vlc"_s, MediaSourceKind::systemNowPlaying, u"Rádio"_s, QString(),
        u"VLC"_s, MediaPlaybackState::unknown, playPause);
}

} // namespace

class tst_MediaSourceViews : public test::SectionViewTest {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void stripListsTheOthers();
    void pinnedWithoutOthersKeepsTheHeader();
    void rowClickPinsAndToggleSends();
    void safariCardShowsThePrimaryTab_data();
    void safariCardShowsThePrimaryTab();
    void helpCardButtonsFollowTheProblem_data();
    void helpCardButtonsFollowTheProblem();

private:
    // Loads the file from the Music QML resource path on a black background at 420×260.
    QQuickItem *show(const char *file, const QVariantMap &properties)
    {
        return showAlone(QUrl(u"qrc:/qt/qml/Orvi/Music/qml/"_s + QLatin1String(file)), properties, Qt::black,
            QSize(420, 260));
    }

    // Owned per test and rebuilt in init. Later objects take earlier ones by reference, so they
    // are built in this order.
    std::unique_ptr<SimClock> m_clock;
    std::unique_ptr<SimMainQueue> m_queue;
    std::unique_ptr<SimScripting> m_scripting;
    std::unique_ptr<MemoryUserDefaults> m_defaults;
    std::unique_ptr<MusicModel> m_music;
    std::unique_ptr<SafariMediaProvider> m_safari;
};

void tst_MediaSourceViews::init()
{
    m_clock = std::make_unique<SimClock>();
    // The queue runs on the clock and scripting posts through the queue. The Safari provider needs
    // defaults, scripting, queue and clock, so it is created last.
    m_queue = std::make_unique<SimMainQueue>(*m_clock);
    m_scripting = std::make_unique<SimScripting>(*m_queue);
    m_defaults = std::make_unique<MemoryUserDefaults>();
    // The Safari enabled key is set before the provider is built.
    m_defaults->setValue(SafariMediaProvider::enabledKey, true);
    m_music = std::make_unique<MusicModel>(*m_defaults);
    m_safari = std::make_unique<SafariMediaProvider>(*m_defaults, *m_scripting, *m_queue, *m_clock);
    m_music->sources()->setSafari(m_safari.get());
    m_view = std::make_unique<QQuickView>();
    // Failures are reported through QtTest, so any model misuse fails the running test.
    new QAbstractItemModelTester(
        m_music->sources(), QAbstractItemModelTester::FailureReportingMode::QtTest, this);
    new QAbstractItemModelTester(
        m_music->sources()->others(), QAbstractItemModelTester::FailureReportingMode::QtTest, this);
}

void tst_MediaSourceViews::cleanup()
{
    // The view goes first, so its QML no longer holds the models when they are freed. m_root is
    // cleared because it pointed into that view.
    m_view.reset();
    m_root = nullptr;
    // The music model goes before the Safari provider it was given through setSafari.
    m_music.reset();
    m_safari.reset();
}

void tst_MediaSourceViews::stripListsTheOthers()
{
    MediaSourcesModel *sources = m_music->sources();
    // The second field is the pin flag, which is off here. The playing tab leads, so only Spotify
    // and VLC appear under others and the tab gets no row.
    sources->setList(
        {{tabSource(MediaPlaybackState::playing), spotifySource(MediaPlaybackState::paused), systemSource()},
            false});
    m_music->setTrack(NowPlayingTrack {.title = u"Águas de Março"_s,
        .artist = u"Elis Regina"_s,
        .isPlaying = false,
        .sourceBundleID = spotify});
    QImage cover(64, 64, QImage::Format_RGB32);
    cover.fill(QColor(200, 40, 90));
    m_music->setArtwork(cover);
    QVERIFY(show("MediaSourceStrip.qml", {{u"sources"_s, QVariant::fromValue(sources)}}));

    QVERIFY(item("othersHeader"));
    QVERIFY(!item("unpinButton"));
    QVERIFY(item("sourceRow_com.spotify.client"));
    QVERIFY(item("sourceRow_system:org.videolan.vlc"));
    QVERIFY(!item("sourceRow_safari:7:1:youtube.com"));
    const QModelIndex spotifyRow = sources->others()->index(0, 0);
    // Spotify's row shows artwork because the current track and cover come from Spotify. The VLC
    // row does not show artwork.
    QCOMPARE(spotifyRow.data(MediaSourcesModel::ShowsArtworkRole), QVariant(true));
    QCOMPARE(sources->others()->index(1, 0).data(MediaSourcesModel::ShowsArtworkRole), QVariant(false));
    // The note appears because a system now-playing source is among the others.
    QCOMPARE(text("systemSourceNote"),
        u"Play e pausa vão para o player que tocou por último; as abas de um navegador não são controladas uma a uma."_s);
    QVERIFY(!item("stripNotice"));
    saveShot(u"media-source-strip.png"_s);
}

void tst_MediaSourceViews::pinnedWithoutOthersKeepsTheHeader()
{
    MediaSourcesModel *sources = m_music->sources();
    // Pinned with a single source, the header stays to hold the unpin button. Unpinned, the same
    // single source shows no header.
    sources->setList({{spotifySource(MediaPlaybackState::paused)}, true});
    QVERIFY(show("MediaSourceStrip.qml", {{u"sources"_s, QVariant::fromValue(sources)}}));
    QVERIFY(item("othersHeader"));
    QVERIFY(item("unpinButton"));
    QVERIFY(!item("systemSourceNote"));

    sources->setList({{spotifySource(MediaPlaybackState::paused)}, false});
    QVERIFY(!item("othersHeader"));
}

void tst_MediaSourceViews::rowClickPinsAndToggleSends()
{
    MediaSourcesModel *sources = m_music->sources();
    sources->setList(
        {{spotifySource(MediaPlaybackState::playing), tabSource(MediaPlaybackState::paused)}, false});
    QVERIFY(show("MediaSourceStrip.qml", {{u"sources"_s, QVariant::fromValue(sources)}}));
    QQuickItem *row = item("sourceRow_safari:7:1:youtube.com");
    QVERIFY(row);
    // The origin and the subtitle are joined with " · ".
    QCOMPARE(text("rowOrigin"), u"Safari · youtube.com · Orquestra · youtube.com"_s);

    // The reader lists no tab yet, so the command comes back refused, and the strip says so.
    click(row->findChild<QQuickItem *>(u"sourceRowToggle"_s));
    QCOMPARE(text("stripNoticeText"), u"Safari · youtube.com não aceita esse comando."_s);

    // A click on the row promotes it: the model clears the last command's notice and re-elects
    // (the set-up list is not the players', so the re-election drops the pin at once).
    click(row->findChild<QQuickItem *>(u"sourceRowMain"_s));
    QCOMPARE(text("stripNoticeText"), u"<none>"_s);
}

void tst_MediaSourceViews::safariCardShowsThePrimaryTab_data()
{
    QTest::addColumn<MediaPlaybackState>("state");
    QTest::addColumn<QSet<MediaCapability>>("capabilities");
    QTest::addColumn<QString>("stateLine");
    QTest::addColumn<bool>("controls");
    QTest::addColumn<bool>("next");
    QTest::addColumn<MusicTabModel::Indicator>("indicator");
    QTest::addColumn<QString>("glyph");

    // Playing with a next capability shows controls, a next button and the attention glyph. Paused
    // without next drops the next button and shows the info glyph. With no capabilities there are
    // no controls and no glyph.
    QTest::newRow("playing with next")
        << MediaPlaybackState::playing << playPauseNext << u"Tocando · Safari · youtube.com"_s << true << true
        << MusicTabModel::Indicator::Attention << u"exclamationmark.circle.fill"_s;
    QTest::newRow("paused without next")
        << MediaPlaybackState::paused << playPause << u"Pausado · Safari · youtube.com"_s << true << false
        << MusicTabModel::Indicator::Info << u"info.circle"_s;
    QTest::newRow("no controls") << MediaPlaybackState::unknown << QSet<MediaCapability>()
                                 << u"Estado desconhecido · Safari · youtube.com"_s << false << false
                                 << MusicTabModel::Indicator::Hidden << QString();
}

void tst_MediaSourceViews::safariCardShowsThePrimaryTab()
{
    QFETCH(MediaPlaybackState, state);
    QFETCH(QSet<MediaCapability>, capabilities);
    QFETCH(QString, stateLine);
    QFETCH(bool, controls);
    QFETCH(bool, next);
    QFETCH(MusicTabModel::Indicator, indicator);
    QFETCH(QString, glyph);

    MediaSource tab = tabSource(state);
    tab.capabilities = capabilities;
    // A single unpinned tab makes the tab the primary source that the card shows.
    m_music->sources()->setList({{tab}, false});
    QVERIFY(show("SafariSourceCard.qml",
        {{u"sources"_s, QVariant::fromValue(m_music->sources())},
            {u"safari"_s, QVariant::fromValue(m_safari.get())}, {u"indicator"_s, int(indicator)}}));
    QCOMPARE(text("safariCardTitle"), u"Concerto <b>ao vivo</b>"_s);
    // The title must be plain text, so "<b>" appears as typed and is not rendered as markup.
    QCOMPARE(item("safariCardTitle")->property("textFormat").toInt(), int(Qt::PlainText));
    QCOMPARE(text("safariCardSubtitle"), u"Orquestra · youtube.com"_s);
    QCOMPARE(text("safariCardState"), stateLine);
    QCOMPARE(item("safariCardControls") != nullptr, controls);
    QCOMPARE(item("safariNext") != nullptr, next);
    QQuickItem *shownGlyph = item("safariIndicatorGlyph");
    QCOMPARE(shownGlyph ? shownGlyph->property("name").toString() : QString(), glyph);
    if (!shownGlyph) {
        // Hidden, the indicator takes no room.
        QQuickItem *button = m_root->findChild<QQuickItem *>(u"safariIndicator"_s);
        QVERIFY(button);
        QCOMPARE(button->width(), 0.0);
    } else {
        // The root is a QML object, so its signal is spied by name through SIGNAL().
        QSignalSpy toggled(m_root, SIGNAL(indicatorToggled()));
        click(item("safariIndicator"));
        QCOMPARE(toggled.size(), 1);
    }
    // A screenshot is saved only for one row, so the file is written once.
    if (QTest::currentDataTag() == QByteArray("playing with next"))
        saveShot(u"safari-source-card.png"_s);
}

void tst_MediaSourceViews::helpCardButtonsFollowTheProblem_data()
{
    QTest::addColumn<bool>("running");
    QTest::addColumn<qint32>("automation");
    QTest::addColumn<QString>("banner");
    QTest::addColumn<QStringList>("buttons");

    // Each row pairs Safari's running flag and automation status with the banner and the buttons,
    // in order, that the card should show.
    QTest::newRow("safari closed")
        << false << 0 << u"Safari: fechado — abra o Safari e tente de novo (o Orvi não abre sozinho)."_s
        << QStringList {u"safariSteps"_s};
    // The "never asked" row uses -1744 and the "denied" row uses -1743, the code quoted in its
    // banner.
    QTest::newRow("never asked") << true << -1744 << u"Safari: falta permitir a Automação para o Orvi."_s
                                 << QStringList {
                                        u"safariAllow"_s, u"safariAutomationPane"_s, u"safariSteps"_s};
    QTest::newRow("denied") << true << -1743
                            << u"Safari: Automação NEGADA (-1743) — o sistema não pergunta de novo."_s
                            << QStringList {
                                   u"safariAutomationPane"_s, u"safariCopyCommand"_s, u"safariSteps"_s};
}

void tst_MediaSourceViews::helpCardButtonsFollowTheProblem()
{
    QFETCH(bool, running);
    QFETCH(qint32, automation);
    QFETCH(QString, banner);
    QFETCH(QStringList, buttons);

    // The simulated Safari state is set before start, so the provider's first check already sees
    // it.
    m_scripting->setRunning(u"com.apple.Safari"_s, running);
    m_scripting->setAutomationStatus(u"com.apple.Safari"_s, automation);
    m_safari->start();
    QVERIFY(show("SafariHelpCard.qml", {{u"safari"_s, QVariant::fromValue(m_safari.get())}}));
    QCOMPARE(text("safariBanner"), banner);
    QStringList shown;
    // Names are probed in a fixed order, so the shown list compares with the expected one in that
    // order.
    for (const char *name : {"safariAllow", "safariAutomationPane", "safariCopyCommand", "safariSteps"})
        if (item(name))
            shown.append(QString::fromLatin1(name));
    QCOMPARE(shown, buttons);
    QVERIFY(!item("safariStepList"));
    // Clicking the steps button opens the step list and relabels the button.
    click(item("safariSteps"));
    QVERIFY(item("safariStepList"));
    QCOMPARE(text("safariSteps"), u"Esconder passos"_s);
    QVERIFY(text("safariFullSteps").startsWith(u"Passo a passo completo: "_s));
    // The screenshot is saved only for the "denied" row.
    if (automation == -1743)
        saveShot(u"safari-help-card.png"_s);
}

QTEST_MAIN(tst_MediaSourceViews)
#include "tst_MediaSourceViews.moc"
