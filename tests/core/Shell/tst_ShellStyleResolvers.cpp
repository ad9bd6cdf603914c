/*
 * Data-driven Qt tests for the resolvers that choose the shell style and the surface rendering for
 * a screen. Each _data slot builds a table whose columns QFETCH reads back by name and type in the
 * matching slot, so the two must agree. shellStyle checks how a per-screen override, the general
 * mode and notch detection combine into a ShellStyle, whether the result counts as a notch
 * fallback, and the reason text. The remaining slots pin pure mappings: rendering by preference,
 * closed state, reduce flag and system major version, then opacity clamping, scrim values and the
 * raw-text round trips.
 */
#include "core/Shell/OrviGlassSupport.hpp"
#include "core/Shell/ShellModeResolver.hpp"
#include "core/Shell/SurfaceStyleResolver.hpp"

#include <QTest>
#include <limits>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {
// Screen with a 32-point safe-area top and two 660-by-32 auxiliary rectangles that leave a
// 192-point gap between x=660 and x=852; these fields are what set it apart from withoutNotch, and
// the automatic rows expect it to resolve to notch.
ScreenMetrics withNotch()
{
    ScreenMetrics s;
    s.frame = {0, 0, 1512, 982};
    s.visibleFrame = {0, 0, 1512, 950};
    s.safeAreaTop = 32;
    s.auxTopLeft = Rect {0, 950, 660, 32};
    s.auxTopRight = Rect {852, 950, 660, 32};
    return s;
}

// Screen with no safe-area inset and no auxiliary rectangles; its frame is 28 points taller than
// its visible frame, and the automatic rows still expect pill, so that strip alone does not count
// as a notch.
ScreenMetrics withoutNotch()
{
    ScreenMetrics s;
    s.frame = {0, 0, 1920, 1080};
    s.visibleFrame = {0, 0, 1920, 1052};
    return s;
}
} // namespace

// Q_OBJECT lets moc register the private slots; QtTest runs each slot as a test and first calls a
// slot's _data partner, when there is one, to build its rows.
class tst_ShellStyleResolvers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void shellStyle_data();
    void shellStyle();
    void rendering_data();
    void rendering();
    void solidOpacity_data();
    void solidOpacity();
    void scrims();
    void surfaceTexts();
};

void tst_ShellStyleResolvers::shellStyle_data()
{
    QTest::addColumn<ScreenMetrics>("screen");
    QTest::addColumn<ShellStyleMode>("mode");
    // Optional so that a row can carry no setting for this screen, as O() does in the last four
    // rows.
    QTest::addColumn<std::optional<ShellStyle>>("override");
    QTest::addColumn<ShellStyle>("style");
    QTest::addColumn<bool>("fallback");
    QTest::addColumn<QString>("reason");
    using O = std::optional<ShellStyle>;
    QTest::newRow("override pill beats notch mode")
        << withNotch() << ShellStyleMode::notch << O(ShellStyle::pill) << ShellStyle::pill << false
        << u"ajuste DESTA tela = Pílula"_s;
    // The override beats the pill mode, and because this screen has no notch the forced notch
    // style is flagged as a fallback.
    QTest::newRow("override notch on a plain screen")
        << withoutNotch() << ShellStyleMode::pill << O(ShellStyle::notch) << ShellStyle::notch << true
        << u"ajuste DESTA tela = Colada ao topo"_s;
    QTest::newRow("automatic, plain screen")
        << withoutNotch() << ShellStyleMode::automatic << O() << ShellStyle::pill << false
        << u"automático: tela sem recorte de câmera → pílula"_s;
    QTest::newRow("automatic, notched screen")
        << withNotch() << ShellStyleMode::automatic << O() << ShellStyle::notch << false
        << u"automático: recorte de câmera detectado → colada ao topo"_s;
    // Fallback is true only when notch is chosen for a screen without a notch; the
    // pill-on-notched-screen row below is not a fallback.
    QTest::newRow("notch mode, plain screen")
        << withoutNotch() << ShellStyleMode::notch << O() << ShellStyle::notch << true
        << u"modo geral = Sempre colada ao topo (sem ajuste desta tela)"_s;
    QTest::newRow("pill mode, notched screen")
        << withNotch() << ShellStyleMode::pill << O() << ShellStyle::pill << false
        << u"modo geral = Sempre pílula (sem ajuste desta tela)"_s;
}

void tst_ShellStyleResolvers::shellStyle()
{
    QFETCH(ScreenMetrics, screen);
    QFETCH(ShellStyleMode, mode);
    QFETCH(std::optional<ShellStyle>, override);
    QFETCH(ShellStyle, style);
    QFETCH(bool, fallback);
    QFETCH(QString, reason);
    ShellPreferences prefs;
    prefs.styleMode = mode;
    // An override is always stored under a different screen key. For automatic mode it is notch,
    // yet the plain-screen automatic row still expects pill, which shows that only the key passed
    // to style() and reason() is read.
    prefs.screenOverrides.insert(
        u"other#1-1-1"_s, mode == ShellStyleMode::pill ? ShellStyle::pill : ShellStyle::notch);
    if (override)
        prefs.screenOverrides.insert(u"this#1-2-3"_s, *override);
    // style() and reason() get the same key, so both see the same override when one is set.
    const ShellStyle resolved = ShellModeResolver::style(screen, u"this#1-2-3"_s, prefs);
    QCOMPARE(resolved, style);
    // isNotchFallback takes the already resolved style plus the screen, not the preferences.
    QCOMPARE(ShellModeResolver::isNotchFallback(resolved, screen), fallback);
    QCOMPARE(ShellModeResolver::reason(screen, u"this#1-2-3"_s, prefs).text(), reason);
}

void tst_ShellStyleResolvers::rendering_data()
{
    using P = SurfaceStylePreference;
    using C = ClosedSurfacePreference;
    using R = SurfaceRendering;
    QTest::addColumn<P>("preference");
    QTest::addColumn<C>("closed");
    QTest::addColumn<bool>("expanded");
    QTest::addColumn<bool>("reduce");
    QTest::addColumn<int>("major");
    QTest::addColumn<R>("rendering");
    // With automatic preference and an expanded surface, major 25 gives material while 26 and 30
    // give liquidGlass, so these rows put the glass threshold at 26.
    QTest::newRow("automatic on 25") << P::automatic << C::matchPanel << true << false << 25 << R::material;
    QTest::newRow("automatic on 26") << P::automatic << C::matchPanel << true << false << 26
                                     << R::liquidGlass;
    QTest::newRow("automatic on 30") << P::automatic << C::solidBlack << true << false << 30
                                     << R::liquidGlass;
    // The reduce flag turns an expanded material preference into solid. The row without reduce on
    // major 12 stays material, so an explicit material preference does not depend on the version.
    QTest::newRow("material reduced") << P::material << C::matchPanel << true << true << 26 << R::solid;
    QTest::newRow("material") << P::material << C::matchPanel << true << false << 12 << R::material;
    // When the surface is not expanded, solidBlack gives solid even where the panel would be
    // glass. matchPanel follows the panel's own rendering: liquidGlass for automatic and solid for
    // a solid preference. Reduce still forces solid.
    QTest::newRow("closed, default closed")
        << P::automatic << C::solidBlack << false << false << 26 << R::solid;
    QTest::newRow("closed, match panel")
        << P::automatic << C::matchPanel << false << false << 26 << R::liquidGlass;
    QTest::newRow("closed, match solid panel")
        << P::solid << C::matchPanel << false << false << 26 << R::solid;
    QTest::newRow("closed, match, reduced")
        << P::automatic << C::matchPanel << false << true << 26 << R::solid;
}

void tst_ShellStyleResolvers::rendering()
{
    QFETCH(SurfaceStylePreference, preference);
    QFETCH(ClosedSurfacePreference, closed);
    QFETCH(bool, expanded);
    QFETCH(bool, reduce);
    QFETCH(int, major);
    QFETCH(SurfaceRendering, rendering);
    QCOMPARE(SurfaceStyleResolver::resolve(preference, closed, expanded, reduce, major), rendering);
    // The three-argument overload leaves out the closed preference, so it is checked only on
    // expanded rows, where both overloads must agree.
    if (expanded)
        QCOMPARE(SurfaceStyleResolver::resolve(preference, reduce, major), rendering);
}

void tst_ShellStyleResolvers::solidOpacity_data()
{
    QTest::addColumn<double>("user");
    QTest::addColumn<bool>("reduce");
    QTest::addColumn<double>("opacity");
    // The rows pin clamping to the range 0 to 1: 1.4 becomes 1.0 and -0.2 becomes 0.0. NaN becomes
    // 1.0 instead of passing through, and with reduce set the result is 1.0 whatever the user
    // value is (0.6 here).
    QTest::newRow("0.7") << 0.7 << false << 0.7;
    QTest::newRow("1.4") << 1.4 << false << 1.0;
    QTest::newRow("-0.2") << -0.2 << false << 0.0;
    QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << false << 1.0;
    QTest::newRow("reduced") << 0.6 << true << 1.0;
}

void tst_ShellStyleResolvers::solidOpacity()
{
    QFETCH(double, user);
    QFETCH(bool, reduce);
    QFETCH(double, opacity);
    QCOMPARE(SurfaceStyleResolver::solidOpacity(user, reduce), opacity);
}

void tst_ShellStyleResolvers::scrims()
{
    using R = SurfaceRendering;
    // Glass and material get a lighter scrim when the second flag is true (0.3 and 0.35) than when
    // it is false (0.45 and 0.5); solid gets 0.0 in both cases.
    QCOMPARE(SurfaceStyleResolver::legibilityScrim(R::liquidGlass, true), 0.3);
    QCOMPARE(SurfaceStyleResolver::legibilityScrim(R::material, true), 0.35);
    QCOMPARE(SurfaceStyleResolver::legibilityScrim(R::solid, true), 0.0);
    QCOMPARE(SurfaceStyleResolver::legibilityScrim(R::liquidGlass, false), 0.45);
    QCOMPARE(SurfaceStyleResolver::legibilityScrim(R::material, false), 0.5);
    QCOMPARE(SurfaceStyleResolver::legibilityScrim(R::solid, false), 0.0);
}

void tst_ShellStyleResolvers::surfaceTexts()
{
    // fromRaw returns nullopt for empty text and for words that are not raw values; neither
    // "glass" nor "solid" is accepted by these parsers.
    QCOMPARE(SurfaceStylePreferences::fromRaw(QString()), std::nullopt);
    QCOMPARE(SurfaceStylePreferences::fromRaw(u"glass"_s), std::nullopt);
    QCOMPARE(ClosedSurfacePreferences::fromRaw(u"solid"_s), std::nullopt);
    // Round trip over allCases: each case's rawValue must parse back to that same case, so a new
    // case with a duplicate or unparseable raw value fails here.
    for (const auto p : SurfaceStylePreferences::allCases())
        QCOMPARE(SurfaceStylePreferences::fromRaw(SurfaceStylePreferences::rawValue(p)), p);
    for (const auto p : ClosedSurfacePreferences::allCases())
        QCOMPARE(ClosedSurfacePreferences::fromRaw(ClosedSurfacePreferences::rawValue(p)), p);
    QCOMPARE(SurfaceStylePreferences::title(SurfaceStylePreference::solid), u"Preto sólido"_s);
    QCOMPARE(ClosedSurfacePreferences::title(ClosedSurfacePreferences::defaultValue), u"Preto (padrão)"_s);
    // The expected text says the system has no glass, so this build's systemMajorVersion must fall
    // on the non-glass side; the build text is appended verbatim at the end.
    QCOMPARE(
        OrviGlassSupport::tabsDiagnosticLine(u"SDK: Qt 6.4.2"_s, SurfaceStyleResolver::systemMajorVersion),
        u"Abas: fallback material (cápsula própria, sem vidro nativo e sem contorno). Build com vidro "
        u"nativo: "
        u"não; sistema com vidro: não; SDK: Qt 6.4.2"_s);
    // The build text is kept as it comes, even empty; a system that draws glass says so.
    QVERIFY(OrviGlassSupport::tabsDiagnosticLine(QString(), 26).endsWith(u"; sistema com vidro: sim; "_s));
    // 26 and 25 sit on either side of the same threshold the rendering rows use.
    QVERIFY(OrviGlassSupport::tabsDiagnosticLine(QString(), 25).endsWith(u"; sistema com vidro: não; "_s));
}

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication; the moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(tst_ShellStyleResolvers)
#include "tst_ShellStyleResolvers.moc"
