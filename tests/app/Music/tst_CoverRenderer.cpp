/*
 * Tests CoverRenderer::render and IslandMusicVisualState's cover and trackKey helpers over a
 * MusicModel. render is given a source image, a point size and a device scale. The tests check the
 * square output size, that output is never larger than the source, that serials are reused for the
 * same QImage, that the tint follows the cover, and that an empty image gives nothing.
 */
#include "app/Music/CoverRenderer.hpp"
#include "app/Music/IslandMusicVisualState.hpp"
#include "app/Music/MusicModel.hpp"
#include "core/Settings/MemoryUserDefaults.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {

// Builds a solid premultiplied ARGB image, so each expected result depends only on size and
// colour.
QImage filled(int w, int h, QColor color)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(color);
    return image;
}

} // namespace

class tst_CoverRenderer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cropsScalesAndNeverScalesUp_data();
    void cropsScalesAndNeverScalesUp();
    void sameImageGivesTheSameRendering();
    void barColourComesFromTheCover();
    void coverBelongsToThePrimaryPlayerOnly();
    void trackKey();
};

void tst_CoverRenderer::cropsScalesAndNeverScalesUp_data()
{
    QTest::addColumn<QSize>("source");
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<double>("points");
    // 18 points at 2× is 36 pixels. A 20×20 source cannot supply 36, so it stays 20 pixels, which
    // at 2× is 10 points. At 1×, 18 pixels is 18 points.
    QTest::newRow("640×480 on 2×") << QSize(640, 480) << 2.0 << 36 << 18.0;
    QTest::newRow("20 px stays 20 px") << QSize(20, 20) << 2.0 << 20 << 10.0;
    QTest::newRow("1× screen") << QSize(300, 300) << 1.0 << 18 << 18.0;
}

void tst_CoverRenderer::cropsScalesAndNeverScalesUp()
{
    QFETCH(QSize, source);
    QFETCH(double, scale);
    QFETCH(int, pixels);
    QFETCH(double, points);
    const auto r = CoverRenderer::render(filled(source.width(), source.height(), Qt::red), 18, scale);
    QVERIFY(r);
    QCOMPARE(r->image.size(), QSize(pixels, pixels));
    QCOMPARE(r->image.deviceIndependentSize(), QSizeF(points, points));
}

void tst_CoverRenderer::sameImageGivesTheSameRendering()
{
    const QImage a = filled(64, 48, Qt::blue);
    const auto first = CoverRenderer::render(a, 18, 2);
    // Rendering the same QImage again is expected to return the same serial.
    QCOMPARE(CoverRenderer::render(a, 18, 2)->serial, first->serial);
    const QImage b = filled(64, 48, Qt::blue); // same pixels, another image
    // Equal pixels in a separately built image still get a newer, larger serial, so the serial
    // follows the image and not its content.
    QVERIFY(CoverRenderer::render(b, 18, 2)->serial > first->serial);
    // A null image renders nothing at all.
    QVERIFY(!CoverRenderer::render(QImage(), 18, 2));
}

void tst_CoverRenderer::barColourComesFromTheCover()
{
    const auto red = CoverRenderer::render(filled(40, 40, QColor(200, 30, 30)), 18, 1);
    QVERIFY(red->tint.red > red->tint.green && red->tint.red > red->tint.blue);
    const auto black = CoverRenderer::render(filled(40, 40, Qt::black), 18, 1);
    // A black cover is expected to fall back to a white tint.
    QCOMPARE(black->tint, CoverRGB::white());
}

void tst_CoverRenderer::coverBelongsToThePrimaryPlayerOnly()
{
    MemoryUserDefaults defaults;
    MusicModel model(defaults);
    model.setTrack(
        NowPlayingTrack {.title = u"T"_s, .artist = u"A"_s, .sourceBundleID = u"com.spotify.client"_s});
    model.setArtwork(filled(50, 50, Qt::green));
    // The track names the Spotify bundle, but no source is listed yet, so there is no primary
    // player and no cover.
    QVERIFY(!IslandMusicVisualState::cover(model, 18, 1)); // no primary source

    MediaSource spotify;
    spotify.id = u"com.spotify.client"_s;
    spotify.state = MediaPlaybackState::playing;
    model.sources()->setList({{spotify}, false});
    // With Spotify listed alone and playing, the artwork belongs to the primary player and is
    // shown.
    QVERIFY(IslandMusicVisualState::cover(model, 18, 1));

    MediaSource tab;
    tab.id = u"safari:1:0:example.org"_s;
    tab.kind = MediaSourceKind::safariTab;
    model.sources()->setList({{tab, spotify}, false});
    // With the Safari tab listed ahead of Spotify, no cover is expected, because the artwork's
    // track names Spotify and not the tab.
    QVERIFY(!IslandMusicVisualState::cover(model, 18, 1));
}

void tst_CoverRenderer::trackKey()
{
    MemoryUserDefaults defaults;
    MusicModel model(defaults);
    // With no track, the key is the fixed "sem-faixa".
    QCOMPARE(IslandMusicVisualState::trackKey(model), u"sem-faixa"_s);
    model.setTrack(NowPlayingTrack {.title = u" Hello "_s, .artist = u"Adele"_s, .duration = 295.6});
    // The title is trimmed and lowercased, the artist is lowercased, an empty field sits between
    // them and the duration, and 295.6 rounds to 296, all joined with "|".
    QCOMPARE(IslandMusicVisualState::trackKey(model), u"hello|adele||296"_s);
}

QTEST_GUILESS_MAIN(tst_CoverRenderer)
#include "tst_CoverRenderer.moc"
