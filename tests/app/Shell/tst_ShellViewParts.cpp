/*
 * Checks the helpers that the shell's views draw from, each called directly with fixed inputs and
 * no window. ShellViewMetrics gives the tab strip insets and bar width, shortcut hints, status
 * segment names and widths, and the pill's tint gradient. IslandWaves gives the equalizer bars'
 * rectangles, their light tint and the frame index that paces redraws. OrviTolpaAssets locates the
 * mascot images. Its tests write poses into a temporary folder to check where they are looked for
 * and how a missing pose is handled.
 */
#include "app/Music/IslandWaves.hpp"
#include "app/Shell/OrviTolpaAssets.hpp"
#include "app/Shell/ScreenContentState.hpp"
#include "app/Shell/ShellViewMetrics.hpp"
#include "core/Visuals/CompactMusicMotion.hpp"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

// The pieces the panel's views are drawn from: the strip's metrics, the equalizer's bars and the
// mascot's images.
class tst_ShellViewParts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tabStripMetrics_data();
    void tabStripMetrics();
    void shortcutHints();
    void segmentsByKind_data();
    void segmentsByKind();
    void pillGradientFollowsTheTint();
    void stillBarsFillTheFrame();
    void barsLightenTowardTheirTop();
    void framesComeAtMostSixtyASecond_data();
    void framesComeAtMostSixtyASecond();
    void mascotImagesAreFoundAtTheRootOrInTheirFolder();
    void aMissingPoseKeepsTheMascotOffForTheRun();
};

void tst_ShellViewParts::tabStripMetrics_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("side");
    QTest::addColumn<double>("leading");
    QTest::addColumn<double>("barWidth");
    // In both 540 rows the bar is 34 narrower than the width less leading and side: 540 − 24 − 26
    // − 34 = 456, and 540 − 15 − 17 − 34 = 474.
    QTest::newRow("notch 540") << int(ScreenContentState::Notch) << 540.0 << 26.0 << 24.0 << 456.0;
    QTest::newRow("pill 540") << int(ScreenContentState::Pill) << 540.0 << 17.0 << 15.0 << 474.0;
    // The same subtraction at width 80 would give 14, so the expected 60 shows that narrow strips
    // are not sized by subtraction alone.
    QTest::newRow("very narrow") << int(ScreenContentState::Pill) << 80.0 << 17.0 << 15.0 << 60.0;
}

void tst_ShellViewParts::tabStripMetrics()
{
    QFETCH(int, style);
    QFETCH(double, width);
    QFETCH(double, side);
    QFETCH(double, leading);
    QFETCH(double, barWidth);
    ShellViewMetrics metrics;
    // The insets are derived from the top corner radius of the style's radii.
    const ShellStripInsets insets = metrics.stripInsets(metrics.radii(style, true).top);
    QCOMPARE(insets.side, side);
    QCOMPARE(insets.leading, leading);
    // The trailing inset matches the side inset in every row.
    QCOMPARE(insets.trailing, side);
    QCOMPARE(metrics.tabBarWidth(width, leading, side), barWidth);
}

void tst_ShellViewParts::shortcutHints()
{
    ShellViewMetrics metrics;
    QCOMPARE(metrics.shortcutHint(0), u"Atalho Ctrl+1"_s);
    QCOMPARE(metrics.shortcutHint(8), u"Atalho Ctrl+9"_s);
    // Only indices 0 to 8 get a hint (Ctrl+1 to Ctrl+9), and index 9 gets none.
    QCOMPARE(metrics.shortcutHint(9), QString());
}

void tst_ShellViewParts::segmentsByKind_data()
{
    QTest::addColumn<int>("segment");
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("widthWithTolpa");
    // Only the music segment widens when the mascot is shown, by 4.
    QTest::newRow("music") << int(ScreenContentState::Music) << u"music"_s << 40.0 << 44.0;
    QTest::newRow("meeting") << int(ScreenContentState::Meeting) << u"meeting"_s << 72.0 << 72.0;
    QTest::newRow("caffeine") << int(ScreenContentState::Caffeine) << u"caffeine"_s << 16.0 << 16.0;
    // 7 is no known kind, so it gets an empty name and zero width.
    QTest::newRow("unknown") << 7 << QString() << 0.0 << 0.0;
}

void tst_ShellViewParts::segmentsByKind()
{
    QFETCH(int, segment);
    QFETCH(QString, name);
    QFETCH(double, width);
    QFETCH(double, widthWithTolpa);
    ShellViewMetrics metrics;
    QCOMPARE(metrics.segmentName(segment), name);
    QCOMPARE(metrics.segmentWidth(segment, false), width);
    QCOMPARE(metrics.segmentWidth(segment, true), widthWithTolpa);
}

void tst_ShellViewParts::pillGradientFollowsTheTint()
{
    ShellViewMetrics metrics;
    // An invalid color yields a black gradient at both ends.
    QCOMPARE(metrics.pillGradient(QColor()), (PillTintGradient {QColor(Qt::black), QColor(Qt::black)}));
    const PillTintGradient tinted = metrics.pillGradient(QColor::fromRgbF(1, 0.5, 0));
    // The bottom is the tint darkened to about a third: red 1.0 gives 0x52 (82) and green 0.5
    // gives 0x29 (41).
    QCOMPARE(tinted.bottom.name(), u"#522900"_s);
}

void tst_ShellViewParts::stillBarsFillTheFrame()
{
    const auto profiles = EqualizerWaveform::profiles(EqualizerWaveform::seed(u"sem-faixa"_s), 5);
    const QList<QRectF> still = IslandWaves::bars(16, std::nullopt, {}, profiles, IslandWaves::stillFraction);
    QCOMPARE(still.size(), CompactMusicMotion::compactBarCount);
    // The last bar's right edge at 16 shows that the bars span the whole frame.
    QCOMPARE(still.last().right(), 16.0);
    for (const QRectF &bar : still) {
        // 2.88 is 16 × 0.18, the same height the paused case gets from fraction 0.18.
        QCOMPARE(bar.height(), 2.88);
        // Every bar is centred vertically in the 16-point frame.
        QCOMPARE(bar.center().y(), 8.0);
    }
    // With reduce motion while music plays the bars stand at half height.
    const auto reduced
        = IslandWaves::bars(16, std::nullopt, {}, profiles, CompactMusicMotion::reducedMotionFraction);
    // 8 is half of the 16-point frame.
    QCOMPARE(reduced.first().height(), 8.0);
    // Live but paused: the envelope level is 0, the bars sit at the minimum.
    const auto paused = IslandWaves::bars(16, 3.0, EqualizerEnvelope(0, false, 0), profiles, 0.18);
    QCOMPARE(paused.first().height(), 2.88);
}

void tst_ShellViewParts::barsLightenTowardTheirTop()
{
    IslandWaves waves;
    QCOMPARE(waves.lightTint(), QColor(Qt::white));
    waves.setTint(QColor::fromRgbF(1, 0, 0));
    // Green and blue rise from 0 to 0.22, a 22% mix toward white, which is why the default white
    // tint stays white.
    QCOMPARE(waves.lightTint(), QColor::fromRgbF(1, 0.22f, 0.22f));
}

void tst_ShellViewParts::framesComeAtMostSixtyASecond_data()
{
    QTest::addColumn<double>("interval");
    QTest::addColumn<double>("jitter");
    QTest::addColumn<int>("ticks");
    QTest::addColumn<int>("frames");
    // At 16 ms, 125 ticks fit in two seconds (124 × 0.016 = 1.984), but only 120 of them draw.
    QTest::newRow("a 16 ms timer") << 0.016 << 0.0 << 125 << 120;
    // 286 ticks at 7 ms, yet still about one frame per 60th of a second.
    QTest::newRow("a 143 Hz display") << 0.007 << 0.0 << 286 << 121;
    // The jitter is about a quarter of a 60th of a second, and each of the 120 ticks must still
    // land in its own frame.
    QTest::newRow("a 60 Hz display, 4 ms late and early") << 1.0 / 60 << 0.004 << 120 << 120;
    QTest::newRow("a 30 Hz display") << 1.0 / 30 << 0.0 << 60 << 60;
}

// Two seconds of ticks: every tick that starts a new 60th of a second draws a frame.
void tst_ShellViewParts::framesComeAtMostSixtyASecond()
{
    QFETCH(double, interval);
    QFETCH(double, jitter);
    QFETCH(int, ticks);
    QFETCH(int, frames);
    int k = 0;
    int drawn = 0;
    qint64 last = -1;
    for (; k * interval < 2.0; ++k) {
        // Odd ticks come late by the jitter and even ones come early; the first tick is exact.
        const double t = k * interval + (k > 0 ? (k % 2 ? jitter : -jitter) : 0.0);
        const qint64 frame = IslandWaves::frameIndex(0, t);
        // A tick draws only when its frame index differs from that of the tick before.
        if (frame != last)
            ++drawn;
        last = frame;
    }
    QCOMPARE(k, ticks);
    QCOMPARE(drawn, frames);
}

void tst_ShellViewParts::mascotImagesAreFoundAtTheRootOrInTheirFolder()
{
    QTemporaryDir dir;
    QImage pose(30, 32, QImage::Format_ARGB32);
    pose.fill(Qt::transparent);
    QVERIFY(pose.save(dir.filePath(u"tolpa-fone.png"_s)));
    QVERIFY(QDir(dir.path()).mkdir(u"Tolpa"_s));
    QVERIFY(pose.save(dir.filePath(u"Tolpa/tolpa-olhando.png"_s)));
    OrviTolpaAssets assets(dir.path());
    // One pose at the root and one in Tolpa/ together make the set available.
    QVERIFY(assets.isAvailable());
    QVERIFY(assets.pathOf(OrviTolpaImage::looking)->endsWith(u"Tolpa/tolpa-olhando.png"_s));
    // URLs go through the orvitolpa image provider and are keyed by pose name.
    QCOMPARE(assets.url(u"looking"_s), QUrl(u"image://orvitolpa/looking"_s));
    QVERIFY(OrviTolpaAssets::shared()->isAvailable()); // the shipped images
}

void tst_ShellViewParts::aMissingPoseKeepsTheMascotOffForTheRun()
{
    QTemporaryDir dir;
    QImage pose(30, 32, QImage::Format_ARGB32);
    pose.fill(Qt::transparent);
    QVERIFY(pose.save(dir.filePath(u"tolpa-olhando.png"_s)));
    OrviTolpaAssets assets(dir.path());
    // Only the looking pose exists, so the mascot is unavailable.
    QVERIFY(!assets.isAvailable());
    QVERIFY(assets.image(OrviTolpaImage::looking)); // the other pose still loaded
    QVERIFY(pose.save(dir.filePath(u"tolpa-fone.png"_s)));
    // Writing the missing pose later does not bring the mascot back for this object.
    QVERIFY(!assets.isAvailable());
    QVERIFY(assets.image(OrviTolpaImage::headphones)); // a failure is not remembered
}

QTEST_MAIN(tst_ShellViewParts)
#include "tst_ShellViewParts.moc"
