/*
 * Checks MusicHeaderLayout::plan and the indicator helpers. plan sizes the cover from the
 * picture's dimensions and decides whether the playback buttons and the title share one row with
 * it. The indicator helpers map a status banner to a display state and decide whether its card
 * shows. Each test is a row table fed straight into one static call, with the expected plan fields
 * or state compared one by one.
 */
#include "core/Music/MusicHeaderLayout.hpp"

#include <QTest>
#include <limits>

using namespace orvi;
using namespace Qt::StringLiterals;

// These enums are used as QTest column types, which requires them to be known to the meta-type
// system.
Q_DECLARE_METATYPE(orvi::MusicControlsPlacement)
Q_DECLARE_METATYPE(orvi::MusicTitlePlacement)
Q_DECLARE_METATYPE(orvi::SafariIndicatorState)

class tst_MusicHeaderLayout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void plan_data();
    void plan();
    void indicator_data();
    void indicator();
    void cardVisible_data();
    void cardVisible();
};

// The rows bracket the thresholds. A 16:9 picture gives a 128 by 72 cover; a row of 424 still fits
// everything beside it, while 400 moves the buttons below. At 250 the title also moves below the
// cover, and at 100 the cover shrinks to the row width with height 100 × 9 / 16 = 56.25.
void tst_MusicHeaderLayout::plan_data()
{
    QTest::addColumn<double>("imageWidth");
    QTest::addColumn<double>("imageHeight");
    QTest::addColumn<double>("rowWidth");
    QTest::addColumn<double>("coverWidth");
    QTest::addColumn<double>("coverHeight");
    QTest::addColumn<bool>("wide");
    QTest::addColumn<MusicControlsPlacement>("controls");
    QTest::addColumn<MusicTitlePlacement>("title");
    constexpr auto beside = MusicControlsPlacement::beside;
    constexpr auto below = MusicControlsPlacement::below;
    constexpr auto besideCover = MusicTitlePlacement::besideCover;
    constexpr auto belowCover = MusicTitlePlacement::belowCover;
    // A 16:9 cover is 128 × 72 in the header.
    QTest::newRow("wide, not measured")
        << 1280.0 << 720.0 << 0.0 << 128.0 << 72.0 << true << beside << besideCover;
    QTest::newRow("wide, 424 keeps one row")
        << 1280.0 << 720.0 << 424.0 << 128.0 << 72.0 << true << beside << besideCover;
    QTest::newRow("wide, 400 moves the buttons")
        << 1280.0 << 720.0 << 400.0 << 128.0 << 72.0 << true << below << besideCover;
    QTest::newRow("wide, 250 moves the title")
        << 1280.0 << 720.0 << 250.0 << 128.0 << 72.0 << true << below << belowCover;
    QTest::newRow("wide, 100 shrinks the cover")
        << 1280.0 << 720.0 << 100.0 << 100.0 << 56.25 << true << below << belowCover;
    // A row width of zero, negative or infinite counts as not yet measured and gives the
    // single-row layout.
    QTest::newRow("wide, endless row is unmeasured")
        << 1280.0 << 720.0 << std::numeric_limits<double>::infinity() << 128.0 << 72.0 << true << beside
        << besideCover;
    // Square: 72 + 12 + 150 + 12 + 110 = 356 is the narrowest single row.
    QTest::newRow("square, 356 keeps one row")
        << 640.0 << 640.0 << 356.0 << 72.0 << 72.0 << false << beside << besideCover;
    QTest::newRow("square, 355 moves the buttons")
        << 640.0 << 640.0 << 355.0 << 72.0 << 72.0 << false << below << besideCover;
    // A square cover keeps the title beside it at any width, even 40.
    QTest::newRow("square never moves the title")
        << 640.0 << 640.0 << 40.0 << 72.0 << 72.0 << false << below << besideCover;
    // A 0 by 0 picture, before any artwork arrives, is laid out as square.
    QTest::newRow("no picture yet is square")
        << 0.0 << 0.0 << 250.0 << 72.0 << 72.0 << false << below << besideCover;
    QTest::newRow("negative width is unmeasured")
        << 0.0 << 0.0 << -5.0 << 72.0 << 72.0 << false << beside << besideCover;
}

void tst_MusicHeaderLayout::plan()
{
    QFETCH(double, imageWidth);
    QFETCH(double, imageHeight);
    QFETCH(double, rowWidth);
    QFETCH(double, coverWidth);
    QFETCH(double, coverHeight);
    QFETCH(bool, wide);
    QFETCH(MusicControlsPlacement, controls);
    QFETCH(MusicTitlePlacement, title);
    const MusicHeaderPlan plan = MusicHeaderLayout::plan(imageWidth, imageHeight, rowWidth);
    QCOMPARE(plan.cover.width, coverWidth);
    QCOMPARE(plan.cover.height, coverHeight);
    QCOMPARE(plan.cover.aspect, wide ? CoverAspect::wide16x9 : CoverAspect::square);
    QCOMPARE(plan.controls, controls);
    QCOMPARE(plan.title, title);
}

// The state is hidden when the reader is off or the banner is absent or empty, whatever
// needsAction says. Otherwise needsAction picks attention over info.
void tst_MusicHeaderLayout::indicator_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<std::optional<QString>>("banner");
    QTest::addColumn<bool>("needsAction");
    QTest::addColumn<SafariIndicatorState>("state");
    const std::optional<QString> closed = u"Safari: fechado — abra o Safari e tente de novo."_s;
    QTest::newRow("reader off") << false << closed << true << SafariIndicatorState::hidden;
    QTest::newRow("no banner") << true << std::optional<QString>() << true << SafariIndicatorState::hidden;
    QTest::newRow("empty banner") << true << std::optional<QString>(u""_s) << true
                                  << SafariIndicatorState::hidden;
    QTest::newRow("needs action") << true << closed << true << SafariIndicatorState::attention;
    QTest::newRow("remark") << true << closed << false << SafariIndicatorState::info;
}

void tst_MusicHeaderLayout::indicator()
{
    QFETCH(bool, enabled);
    QFETCH(std::optional<QString>, banner);
    QFETCH(bool, needsAction);
    QFETCH(SafariIndicatorState, state);
    QCOMPARE(SafariIndicator::state(enabled, banner, needsAction), state);
}

// The card shows only when it was asked for and the state is not hidden.
void tst_MusicHeaderLayout::cardVisible_data()
{
    QTest::addColumn<bool>("requested");
    QTest::addColumn<SafariIndicatorState>("state");
    QTest::addColumn<bool>("visible");
    QTest::newRow("asked, hidden") << true << SafariIndicatorState::hidden << false;
    QTest::newRow("asked, attention") << true << SafariIndicatorState::attention << true;
    QTest::newRow("asked, info") << true << SafariIndicatorState::info << true;
    QTest::newRow("not asked") << false << SafariIndicatorState::attention << false;
}

void tst_MusicHeaderLayout::cardVisible()
{
    QFETCH(bool, requested);
    QFETCH(SafariIndicatorState, state);
    QFETCH(bool, visible);
    QCOMPARE(SafariIndicator::cardVisible(requested, state), visible);
}

QTEST_GUILESS_MAIN(tst_MusicHeaderLayout)
#include "tst_MusicHeaderLayout.moc"
