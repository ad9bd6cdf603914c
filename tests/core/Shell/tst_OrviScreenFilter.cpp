/*
 * Checks how candidate screens are sorted into included and ignored ones. reason() gives the
 * single ignore reason for one candidate. filter() applies it to a list, keeps the input order and
 * builds a one-line summary. notchScreen() picks a screen with a camera housing. The data rows pin
 * which reason wins when several apply, and a table checks each reason's raw text in both
 * directions.
 */
#include "core/Shell/OrviScreenFilter.hpp"
#include "support/GeometryTestSupport.hpp"

#include <QTest>
#include <limits>

using namespace orvi;
using namespace Qt::StringLiterals;

using Reason = std::optional<OrviScreenIgnoreReason>;
// Registers the optional reason and the candidate so QFETCH can carry them as data-table columns.
Q_DECLARE_METATYPE(Reason)
Q_DECLARE_METATYPE(orvi::OrviScreenCandidate)

namespace {
// Builds a candidate that passes every check, as the "included" row shows; rows then flip single
// fields to trigger one reason.
OrviScreenCandidate candidate(quint32 id, Rect frame, bool builtIn = false, bool notch = false)
{
    return {id, frame, true, false, notch, true, builtIn};
}
} // namespace

class tst_OrviScreenFilter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void reason_data();
    void reason();
    void reasonRawTexts();
    void filterKeepsOrderAndWritesTheSummary();
    void emptyList();
    void notchScreen();
};

void tst_OrviScreenFilter::reason_data()
{
    QTest::addColumn<OrviScreenCandidate>("candidate");
    QTest::addColumn<Reason>("reason");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    auto with = [](OrviScreenCandidate c, auto change) {
        change(c);
        return c;
    };
    const OrviScreenCandidate ok = candidate(1, {0, 0, 1512, 982});
    QTest::newRow("included") << ok << Reason {};
    // A side of 101 pt is enough, while a side of 100 is not, even when the other side is 800.
    QTest::newRow("101 x 101 is large enough") << candidate(1, {0, 0, 101, 101}) << Reason {};
    QTest::newRow("100 x 800 is too small")
        << candidate(1, {0, 0, 100, 800}) << Reason {OrviScreenIgnoreReason::tooSmall};
    QTest::newRow("zero size is too small")
        << candidate(1, {0, 0, 0, 0}) << Reason {OrviScreenIgnoreReason::tooSmall};
    QTest::newRow("negative extents count by absolute size")
        << candidate(1, {0, 0, -1512, -982}) << Reason {};
    QTest::newRow("origin not a number")
        << candidate(1, {nan, 0, 1512, 982}) << Reason {OrviScreenIgnoreReason::invalidFrame};
    QTest::newRow("infinite origin (a null frame)")
        << candidate(1, {inf, inf, 0, 0}) << Reason {OrviScreenIgnoreReason::invalidFrame};
    QTest::newRow("infinite width") << candidate(1, {0, 0, inf, 982})
                                    << Reason {OrviScreenIgnoreReason::invalidFrame};
    // The origin plus the width, 1e308 + 1e308, overflows a double to infinity.
    QTest::newRow("extent overflows")
        << candidate(1, {1e308, 0, 1e308, 982}) << Reason {OrviScreenIgnoreReason::invalidFrame};
    // The rows from here fix the priority when several reasons apply: invalid frame, then
    // inactive, then no system screen, then too small, then mirrored without a notch.
    QTest::newRow("invalid frame wins over inactive") << with(candidate(1, {0, 0, nan, 982}),
        [](auto &c) { c.isActive = false; }) << Reason {OrviScreenIgnoreReason::invalidFrame};
    QTest::newRow("inactive wins over no screen")
        << with(ok, [](auto &c) { c.isActive = false, c.hasNSScreen = false; })
        << Reason {OrviScreenIgnoreReason::inactive};
    QTest::newRow("no screen wins over too small") << with(candidate(1, {0, 0, 50, 50}),
        [](auto &c) { c.hasNSScreen = false; }) << Reason {OrviScreenIgnoreReason::noNSScreen};
    QTest::newRow("too small wins over mirrored") << with(candidate(1, {0, 0, 50, 50}),
        [](auto &c) { c.isMirrored = true; }) << Reason {OrviScreenIgnoreReason::tooSmall};
    QTest::newRow("mirrored external without notch") << with(ok, [](auto &c) { c.isMirrored = true; })
                                                     << Reason {OrviScreenIgnoreReason::mirroredWithoutNotch};
    // Mirroring ignores a screen only when it has no notch.
    QTest::newRow("mirrored built-in with notch stays") << with(candidate(1, {0, 0, 1512, 982}, true, true),
        [](auto &c) { c.isMirrored = true; }) << Reason {};
}

void tst_OrviScreenFilter::reason()
{
    QFETCH(OrviScreenCandidate, candidate);
    QFETCH(Reason, reason);
    QCOMPARE(OrviScreenFilter::reason(candidate), reason);
}

void tst_OrviScreenFilter::reasonRawTexts()
{
    const QList<std::pair<OrviScreenIgnoreReason, QString>> table {
        {OrviScreenIgnoreReason::inactive, u"inativa"_s},
        {OrviScreenIgnoreReason::mirroredWithoutNotch, u"espelhada sem recorte de câmera"_s},
        {OrviScreenIgnoreReason::tooSmall, u"pequena demais"_s},
        {OrviScreenIgnoreReason::noNSScreen, u"sem tela do sistema"_s},
        {OrviScreenIgnoreReason::invalidFrame, u"frame inválido"_s},
    };
    // Each pair must round-trip: the raw text of a reason, and the reason parsed back from that
    // text.
    for (const auto &[reason, raw] : table) {
        QCOMPARE(OrviScreenIgnoreReasons::rawValue(reason), raw);
        QCOMPARE(OrviScreenIgnoreReasons::fromRaw(raw), reason);
    }
    // Parsing is case sensitive, so a capitalised word gives no reason.
    QVERIFY(!OrviScreenIgnoreReasons::fromRaw(u"Inativa"_s));
}

void tst_OrviScreenFilter::filterKeepsOrderAndWritesTheSummary()
{
    // The ids exercise hexadecimal output with uppercase digits and a 0x prefix, and the
    // half-point values exercise rounding.
    OrviScreenCandidate mirrored = candidate(0x4280A3C, {-1920, 120.5, 1920, 1080});
    mirrored.isMirrored = true;
    OrviScreenCandidate offline = candidate(7, {3432, 0, 1280, 1024});
    offline.hasNSScreen = false;
    const QList<OrviScreenCandidate> list {candidate(1, {0, 0, 1512, 982}, true, true), mirrored,
        candidate(0xABCDEF01, {1512, 0, 2560, 1439.5}), offline};
    const OrviScreenFilterResult result = OrviScreenFilter::filter(list);
    // Both lists keep the input order: list[0] and list[2] pass, while the mirrored screen and the
    // one without a system screen do not.
    QCOMPARE(result.included, (QList<OrviScreenCandidate> {list[0], list[2]}));
    QCOMPARE(result.ignored,
        (QList<OrviIgnoredScreen> {{mirrored, OrviScreenIgnoreReason::mirroredWithoutNotch},
            {offline, OrviScreenIgnoreReason::noNSScreen}}));
    // Whole numbers without decimals, ties to even, never a decimal comma.
    QCOMPARE(result.logLine(),
        u"incluídas [0x1 1512x982 em (0,0), 0xABCDEF01 2560x1440 em (1512,0)] ignoradas [0x4280A3C 1920x1080 "
        u"em (-1920,120) (espelhada sem recorte de câmera), 0x7 1280x1024 em (3432,0) (sem tela do sistema)]"_s);
}

void tst_OrviScreenFilter::emptyList()
{
    const OrviScreenFilterResult result = OrviScreenFilter::filter({});
    QVERIFY(result.included.isEmpty());
    QVERIFY(result.ignored.isEmpty());
    QCOMPARE(result.logLine(), u"incluídas [] ignoradas []"_s);
    // With no candidates there is no notch screen.
    QVERIFY(!OrviScreenFilter::notchScreen({}));
}

void tst_OrviScreenFilter::notchScreen()
{
    const OrviScreenCandidate externalNotch = candidate(2, {0, 0, 1512, 982}, false, true);
    const OrviScreenCandidate builtInNotch = candidate(3, {1512, 0, 1512, 982}, true, true);
    const OrviScreenCandidate plain = candidate(4, {0, 0, 1920, 1080});
    OrviScreenCandidate ignoredBuiltIn = builtInNotch;
    ignoredBuiltIn.isActive = false;
    // A built-in notched screen wins over an external one, even when it comes later. An external
    // notched screen is taken when no built-in one qualifies, and an inactive built-in one is
    // skipped.
    QCOMPARE(OrviScreenFilter::notchScreen({plain, externalNotch, builtInNotch}), builtInNotch);
    QCOMPARE(OrviScreenFilter::notchScreen({plain, externalNotch}), externalNotch);
    QCOMPARE(OrviScreenFilter::notchScreen({ignoredBuiltIn, externalNotch}), externalNotch);
    // A list without any notched screen gives nothing.
    QVERIFY(!OrviScreenFilter::notchScreen({plain}));
}

QTEST_GUILESS_MAIN(tst_OrviScreenFilter)
#include "tst_OrviScreenFilter.moc"
