/*
 * Tests MusicModel's stored switches, artwork, track and tint publishing with only an in-memory
 * settings store, without the sims. Each test builds a model over a fresh MemoryUserDefaults, and
 * a model built later over the same store shows what was persisted. Signal spies check that
 * changes are announced once and that repeated values stay silent.
 */
#include "app/Music/MusicModel.hpp"
#include "core/Settings/MemoryUserDefaults.hpp"

#include <QSignalSpy>
#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

class tst_MusicModel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void switchesReadTheirKeys_data();
    void switchesReadTheirKeys();
    void switchesAreStored();
    void turningTheDownloadSwitchForgetsTheCover();
    void publishedStateAnnouncesChanges();
};

// Only a stored bool false turns a switch off; a missing key, an int 0 or the text "false" all
// read as on.
void tst_MusicModel::switchesReadTheirKeys_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<bool>("on");
    QTest::newRow("never written") << QVariant() << true;
    QTest::newRow("false") << QVariant(false) << false;
    QTest::newRow("true") << QVariant(true) << true;
    QTest::newRow("not a Bool") << QVariant(0) << true;
    QTest::newRow("a text") << QVariant(u"false"_s) << true;
}

void tst_MusicModel::switchesReadTheirKeys()
{
    QFETCH(QVariant, stored);
    QFETCH(bool, on);
    for (const QString &key : {u"orvi.music.coverTintPanel"_s, u"orvi.music.coverTintPill"_s,
             u"orvi.music.artworkDownloadEnabled"_s}) {
        // Fresh defaults for each key keep one switch's value from leaking into the next.
        MemoryUserDefaults defaults;
        if (stored.isValid())
            defaults.setValue(key, stored);
        const MusicModel model(defaults);
        const bool read = key.endsWith(u"Panel"_s) ? model.coverTintPanelEnabled()
            : key.endsWith(u"Pill"_s)              ? model.coverTintPillEnabled()
                                                   : model.artworkDownloadEnabled();
        QVERIFY2(read == on, qPrintable(key));
    }
}

void tst_MusicModel::switchesAreStored()
{
    MemoryUserDefaults defaults;
    MusicModel model(defaults);
    QSignalSpy panel(&model, &MusicModel::coverTintPanelEnabledChanged);
    model.setCoverTintPanelEnabled(false);
    model.setCoverTintPillEnabled(false);
    // Changing the pill switch must not emit the panel signal, so the count stays at one.
    QCOMPARE(panel.count(), 1);
    QCOMPARE(defaults.value(u"orvi.music.coverTintPanel"_s), QVariant(false));
    QCOMPARE(defaults.value(u"orvi.music.coverTintPill"_s), QVariant(false));
    const MusicModel reread(defaults);
    QVERIFY(!reread.coverTintPanelEnabled());
    QVERIFY(!reread.coverTintPillEnabled());
}

void tst_MusicModel::turningTheDownloadSwitchForgetsTheCover()
{
    MemoryUserDefaults defaults;
    MusicModel model(defaults);
    QImage cover(4, 4, QImage::Format_RGB32);
    cover.fill(Qt::red);
    model.setArtwork(cover);
    QVERIFY(model.hasArtwork());

    QSignalSpy artwork(&model, &MusicModel::artworkChanged);
    model.setArtworkDownloadEnabled(false);
    QVERIFY(!model.artworkDownloadEnabled());
    QVERIFY(!model.hasArtwork());
    QCOMPARE(artwork.count(), 1);
    QCOMPARE(defaults.value(u"orvi.music.artworkDownloadEnabled"_s), QVariant(false));

    // Setting the same value again still looks the cover up again.
    model.setArtwork(cover);
    // Switching download off while it is already off still clears a cover set in between.
    model.setArtworkDownloadEnabled(false);
    QVERIFY(!model.hasArtwork());
}

void tst_MusicModel::publishedStateAnnouncesChanges()
{
    MemoryUserDefaults defaults;
    MusicModel model(defaults);
    QSignalSpy track(&model, &MusicModel::trackChanged);
    QSignalSpy tint(&model, &MusicModel::artworkTintChanged);
    QVERIFY(!model.hasTrack());
    QVERIFY(!model.artworkTintColor().isValid());

    const NowPlayingTrack song {.title = u"Hello"_s,
        .artist = u"Adele"_s,
        .duration = 295.0,
        .sourceBundleID = u"com.spotify.client"_s};
    model.setTrack(song);
    // Setting the same track again emits nothing, so the count stays at one.
    model.setTrack(song);
    QCOMPARE(track.count(), 1);
    QCOMPARE(model.trackTitle(), u"Hello"_s);
    QCOMPARE(model.trackArtist(), u"Adele"_s);

    model.setArtworkTint(CoverRGB(1, 0.5, 0));
    QCOMPARE(tint.count(), 1);
    // Channels are scaled to 0–255: 0.5 × 255 = 127.5 rounds to 128, which is 0x80, giving
    // #ff8000.
    QCOMPARE(model.artworkTintColor().name(), u"#ff8000"_s);
    model.setArtworkTint(std::nullopt);
    QVERIFY(!model.artworkTintColor().isValid());
    // Clearing the track empties the title rather than keeping the previous one.
    model.setTrack(std::nullopt);
    QVERIFY(!model.hasTrack());
    QCOMPARE(model.trackTitle(), QString());
}

QTEST_GUILESS_MAIN(tst_MusicModel)
#include "tst_MusicModel.moc"
