/*
 * Checks ShellPreferences::applying, which runs an edit on the current preferences and returns the
 * clamped result, or nullopt when the edit leaves them unchanged. It also checks that
 * resettingSizeAndStyle restores only the size and surface fields. Each row starts from default
 * preferences, so a clamped value equal to its default counts as no change.
 */
#include "core/Shell/ShellPreferences.hpp"

#include <QTest>
#include <limits>

using namespace orvi;
using namespace Qt::StringLiterals;

using Edit = std::function<void(ShellPreferences &)>;
// The edit has to be a metatype to be a QTest data column.
Q_DECLARE_METATYPE(Edit)

class tst_ShellPreferencesApply : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void applying_data();
    void applying();
    void resetSizeAndStyle();
    void resetWhenAlreadyReset();
};

void tst_ShellPreferencesApply::applying_data()
{
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<bool>("changes");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("opacity");

    // Setting a field to the value it already has yields nullopt.
    QTest::newRow("same style mode") << Edit([](ShellPreferences &p) {
        p.styleMode = ShellStyleMode::automatic;
    }) << false << 520.0 << 320.0 << 1.0;
    QTest::newRow("other style mode") << Edit([](ShellPreferences &p) { p.styleMode = ShellStyleMode::pill; })
                                      << true << 520.0 << 320.0 << 1.0;
    QTest::newRow("one slider step") << Edit([](ShellPreferences &p) { p.panelWidth = 530; }) << true << 530.0
                                     << 320.0 << 1.0;
    // Per these rows, width is capped at 760, height is raised to 220 and opacity to 0.5.
    QTest::newRow("width above range")
        << Edit([](ShellPreferences &p) { p.panelWidth = 900; }) << true << 760.0 << 320.0 << 1.0;
    QTest::newRow("height below range")
        << Edit([](ShellPreferences &p) { p.panelHeight = 10; }) << true << 520.0 << 220.0 << 1.0;
    // NaN width is replaced by the default 520, which equals the current value, so nothing
    // changes.
    QTest::newRow("non-finite width is the current default")
        << Edit([](ShellPreferences &p) { p.panelWidth = std::numeric_limits<double>::quiet_NaN(); }) << false
        << 520.0 << 320.0 << 1.0;
    // 1.5 clamps to 1.0, which is already current, so there is no change either.
    QTest::newRow("opacity clamped to its current value")
        << Edit([](ShellPreferences &p) { p.backgroundOpacity = 1.5; }) << false << 520.0 << 320.0 << 1.0;
    QTest::newRow("opacity below range")
        << Edit([](ShellPreferences &p) { p.backgroundOpacity = 0.2; }) << true << 520.0 << 320.0 << 0.5;
    QTest::newRow("switch off") << Edit([](ShellPreferences &p) { p.tolpaEnabled = false; }) << true << 520.0
                                << 320.0 << 1.0;
}

void tst_ShellPreferencesApply::applying()
{
    QFETCH(Edit, edit);
    QFETCH(bool, changes);
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(double, opacity);
    // Defaults: 520 by 320 with opacity 1.
    const ShellPreferences current;
    const std::optional<ShellPreferences> applied = ShellPreferences::applying(current, edit);
    QCOMPARE(applied.has_value(), changes);
    if (!applied)
        return;
    QCOMPARE(applied->panelWidth, width);
    QCOMPARE(applied->panelHeight, height);
    QCOMPARE(applied->backgroundOpacity, opacity);
}

void tst_ShellPreferencesApply::resetSizeAndStyle()
{
    ShellPreferences current;
    current.panelWidth = 600;
    current.panelHeight = 400;
    current.backgroundOpacity = 0.7;
    current.surfaceStyle = SurfaceStylePreference::material;
    current.closedSurface = ClosedSurfacePreference::matchPanel;
    current.tolpaEnabled = false;
    current.displayMode = OrviDisplayMode::specific;
    current.displayTargetID = u"HDMI-1#Dell-P2419H-1"_s;

    // The reset restores width, height, opacity, surface style and closed surface, but keeps
    // tolpaEnabled and the display mode and target.
    const auto reset
        = ShellPreferences::applying(current, [](ShellPreferences &p) { p = p.resettingSizeAndStyle(); });
    QVERIFY(reset);
    QCOMPARE(reset->panelWidth, 520.0);
    QCOMPARE(reset->panelHeight, 320.0);
    QCOMPARE(reset->backgroundOpacity, 1.0);
    QCOMPARE(reset->surfaceStyle, SurfaceStylePreference::automatic);
    QCOMPARE(reset->closedSurface, ClosedSurfacePreference::solidBlack);
    QCOMPARE(reset->tolpaEnabled, false);
    QCOMPARE(reset->displayMode, OrviDisplayMode::specific);
    QCOMPARE(reset->displayTargetID, std::optional(u"HDMI-1#Dell-P2419H-1"_s));
}

void tst_ShellPreferencesApply::resetWhenAlreadyReset()
{
    // On default preferences the reset changes nothing, so applying returns nullopt.
    QVERIFY(!ShellPreferences::applying({}, [](ShellPreferences &p) { p = p.resettingSizeAndStyle(); }));
}

QTEST_GUILESS_MAIN(tst_ShellPreferencesApply)
#include "tst_ShellPreferencesApply.moc"
