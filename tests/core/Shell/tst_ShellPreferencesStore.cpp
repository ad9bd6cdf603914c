/*
 * Checks ShellPreferencesStore, which loads and saves ShellPreferences through UserDefaults, one
 * key per field under the orvi.shell prefix. Loading reads each key on its own, so an unknown,
 * mistyped or non-finite value falls back or clamps for that field only. Saving clamps first,
 * always writes the same thirteen keys in a fixed order, and then writes or removes the two
 * display-target keys. RecordingDefaults logs each write and removal, so the tests can check that
 * order.
 */
#include "core/Settings/MemoryUserDefaults.hpp"
#include "core/Shell/ShellPreferencesStore.hpp"

#include <QTest>
#include <limits>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {
// In-memory defaults that remember the order of writes.
class RecordingDefaults final : public UserDefaults {
public:
    QVariant value(const QString &key) const override { return m_values.value(key); }
    // Records the key before delegating, so writes lists every setValue in call order.
    void setValue(const QString &key, const QVariant &value) override
    {
        writes.append(key);
        m_values.setValue(key, value);
    }
    // Removals are logged with a leading dash, which tells them apart from writes in the same
    // list.
    void remove(const QString &key) override
    {
        writes.append(u"-"_s + key);
        m_values.remove(key);
    }
    QStringList keys() const override { return m_values.keys(); }

    // Public so tests can read the log and clear it after seeding.
    QStringList writes;

private:
    MemoryUserDefaults m_values;
};

constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();
} // namespace

class tst_ShellPreferencesStore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void emptyDomainLoadsDefaults();
    void eachKeyStandsAlone_data();
    void eachKeyStandsAlone();
    void overridesKeepOnlyStyles();
    void saveWritesInOrderAndClamps();
    void saveRemovesAbsentTarget();
    void survivesReload();
    void clamped_data();
    void clamped();
    void rawTexts();
};

void tst_ShellPreferencesStore::emptyDomainLoadsDefaults()
{
    MemoryUserDefaults defaults;
    // An empty store loads exactly the defaults, including a 520 by 320 panel and a solid black
    // closed surface.
    const ShellPreferences loaded = ShellPreferencesStore(defaults).load();
    QCOMPARE(loaded, ShellPreferences());
    QCOMPARE(loaded.expandedSize(), (Size {520, 320}));
    QCOMPARE(loaded.closedSurface, ClosedSurfacePreference::solidBlack);
    QVERIFY(loaded.hideInFullScreen && loaded.tolpaEnabled && loaded.splitByNotch && !loaded.onboardingDone);
}

void tst_ShellPreferencesStore::eachKeyStandsAlone_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<ShellPreferences>("expected"); // with the one key's effect; every other field default

    const auto with = [](auto change) {
        ShellPreferences p;
        change(p);
        return p;
    };
    const ShellPreferences none;
    QTest::newRow("style pill") << u"orvi.shell.styleMode"_s << QVariant(u"pill"_s)
                                << with([](auto &p) { p.styleMode = ShellStyleMode::pill; });
    // Raw names match case-sensitively, so "Pill" is unknown and leaves the default.
    QTest::newRow("style unknown") << u"orvi.shell.styleMode"_s << QVariant(u"Pill"_s) << none;
    QTest::newRow("trigger click") << u"orvi.shell.openTrigger"_s << QVariant(u"click"_s)
                                   << with([](auto &p) { p.openTrigger = OpenTrigger::click; });
    QTest::newRow("trigger unknown") << u"orvi.shell.openTrigger"_s << QVariant(u"tap"_s) << none;
    // Enum keys must hold text; a number is ignored.
    QTest::newRow("trigger number") << u"orvi.shell.openTrigger"_s << QVariant(1) << none;
    // Width clamps to 380..760 whatever the number type, and text with a dot parses as a number.
    QTest::newRow("width 1000") << u"orvi.shell.panelWidth"_s << QVariant(1000.0)
                                << with([](auto &p) { p.panelWidth = 760; });
    QTest::newRow("width 100") << u"orvi.shell.panelWidth"_s << QVariant(qint64(100))
                               << with([](auto &p) { p.panelWidth = 380; });
    QTest::newRow("width as text") << u"orvi.shell.panelWidth"_s << QVariant(u"600.5"_s)
                                   << with([](auto &p) { p.panelWidth = 600.5; });
    // Comma text does not read as 600.5. The width ends at the 380 minimum rather than the
    // default, unlike the NaN row.
    QTest::newRow("width with comma")
        << u"orvi.shell.panelWidth"_s << QVariant(u"600,5"_s) << with([](auto &p) { p.panelWidth = 380; });
    // Non-finite values leave the field at its default instead of clamping.
    QTest::newRow("width nan") << u"orvi.shell.panelWidth"_s << QVariant(notANumber) << none;
    QTest::newRow("height infinite") << u"orvi.shell.panelHeight"_s << QVariant(infinity) << none;
    QTest::newRow("height 100") << u"orvi.shell.panelHeight"_s << QVariant(100.0)
                                << with([](auto &p) { p.panelHeight = 220; });
    // A list under a number key also ends at the 220 minimum.
    QTest::newRow("height list") << u"orvi.shell.panelHeight"_s << QVariant(QStringList {u"400"_s})
                                 << with([](auto &p) { p.panelHeight = 220; });
    // Opacity below 0.5 is raised to 0.5, and values in range are kept.
    QTest::newRow("opacity 0.2") << u"orvi.shell.backgroundOpacity"_s << QVariant(0.2)
                                 << with([](auto &p) { p.backgroundOpacity = 0.5; });
    QTest::newRow("opacity 0.75") << u"orvi.shell.backgroundOpacity"_s << QVariant(0.75)
                                  << with([](auto &p) { p.backgroundOpacity = 0.75; });
    QTest::newRow("surface solid") << u"orvi.shell.surfaceStyle"_s << QVariant(u"solid"_s)
                                   << with([](auto &p) { p.surfaceStyle = SurfaceStylePreference::solid; });
    QTest::newRow("surface empty") << u"orvi.shell.surfaceStyle"_s << QVariant(QString()) << none;
    QTest::newRow("closed match") << u"orvi.shell.closedSurface"_s << QVariant(u"matchPanel"_s)
                                  << with([](auto &p) {
                                         p.closedSurface = ClosedSurfacePreference::matchPanel;
                                     });
    QTest::newRow("closed unknown") << u"orvi.shell.closedSurface"_s << QVariant(u"glass"_s) << none;
    QTest::newRow("full screen off") << u"orvi.shell.hideInFullScreen"_s << QVariant(false)
                                     << with([](auto &p) { p.hideInFullScreen = false; });
    // Booleans read YES as true, and NO, 0 and unrecognized text as false. Unrecognized text does
    // not fall back to the true default.
    QTest::newRow("full screen junk text") << u"orvi.shell.hideInFullScreen"_s << QVariant(u"sim"_s)
                                           << with([](auto &p) { p.hideInFullScreen = false; });
    QTest::newRow("mascot 0") << u"orvi.shell.tolpaEnabled"_s << QVariant(0)
                              << with([](auto &p) { p.tolpaEnabled = false; });
    QTest::newRow("split NO") << u"orvi.shell.splitByNotch"_s << QVariant(u"NO"_s)
                              << with([](auto &p) { p.splitByNotch = false; });
    QTest::newRow("onboarding YES") << u"orvi.shell.onboardingDone"_s << QVariant(u"YES"_s)
                                    << with([](auto &p) { p.onboardingDone = true; });
    QTest::newRow("display external") << u"orvi.shell.displayTarget"_s << QVariant(u"external"_s)
                                      << with([](auto &p) { p.displayMode = OrviDisplayMode::external; });
    QTest::newRow("display unknown") << u"orvi.shell.displayTarget"_s << QVariant(u"main"_s) << none;
    QTest::newRow("target id") << u"orvi.shell.displayTargetID"_s << QVariant(u"DELL#1-2-3"_s)
                               << with([](auto &p) { p.displayTargetID = u"DELL#1-2-3"_s; });
    // An empty target id is treated as absent.
    QTest::newRow("target id empty") << u"orvi.shell.displayTargetID"_s << QVariant(QString()) << none;
    QTest::newRow("target name") << u"orvi.shell.displayTargetName"_s << QVariant(u"Monitor"_s)
                                 << with([](auto &p) { p.displayTargetName = u"Monitor"_s; });
    // Bytes are not accepted as a name; only text is.
    QTest::newRow("target name bytes")
        << u"orvi.shell.displayTargetName"_s << QVariant(QByteArray("x")) << none;
    // Overrides that are not a dictionary are dropped entirely.
    QTest::newRow("overrides not a dictionary")
        << u"orvi.shell.screenOverrides"_s << QVariant(u"pill"_s) << none;
}

void tst_ShellPreferencesStore::eachKeyStandsAlone()
{
    QFETCH(QString, key);
    QFETCH(QVariant, stored);
    QFETCH(ShellPreferences, expected);
    MemoryUserDefaults defaults;
    defaults.setValue(key, stored);
    // Only the one key is stored, so any other field that differs from its default fails this
    // compare.
    QCOMPARE(ShellPreferencesStore(defaults).load(), expected);

    // A bad value beside good ones spoils nothing else.
    defaults.setValue(u"orvi.shell.openTrigger"_s, u"click"_s);
    defaults.setValue(u"orvi.shell.panelHeight"_s, 400.0);
    const ShellPreferences loaded = ShellPreferencesStore(defaults).load();
    if (key != u"orvi.shell.openTrigger"_s)
        QCOMPARE(loaded.openTrigger, OpenTrigger::click);
    if (key != u"orvi.shell.panelHeight"_s)
        QCOMPARE(loaded.panelHeight, 400.0);
}

void tst_ShellPreferencesStore::overridesKeepOnlyStyles()
{
    MemoryUserDefaults defaults;
    // Entries are filtered one by one: only values that are known style names survive, and unknown
    // names or numbers drop just their own entry.
    defaults.setDictionary(u"orvi.shell.screenOverrides"_s,
        {{u"A#1-2-3"_s, u"pill"_s}, {u"B#4-5-6"_s, u"island"_s}, {u"C#7-8-9"_s, 1}});
    const ShellPreferences loaded = ShellPreferencesStore(defaults).load();
    QCOMPARE(loaded.screenOverrides, (QMap<QString, ShellStyle> {{u"A#1-2-3"_s, ShellStyle::pill}}));
}

void tst_ShellPreferencesStore::saveWritesInOrderAndClamps()
{
    RecordingDefaults defaults;
    ShellPreferences p;
    p.panelWidth = 2000;
    p.backgroundOpacity = notANumber;
    p.displayTargetID = u"DELL#1-2-3"_s;
    p.displayTargetName = u"Dell"_s;
    p.screenOverrides.insert(u"X#0-0-0"_s, ShellStyle::notch);
    ShellPreferencesStore(defaults).save(p);
    // The thirteen fixed keys come first, with screenOverrides third, followed by the two target
    // keys. Values are clamped before writing, so width 2000 is stored as 760.
    QCOMPARE(defaults.writes,
        (QStringList {u"orvi.shell.styleMode"_s, u"orvi.shell.openTrigger"_s, u"orvi.shell.screenOverrides"_s,
            u"orvi.shell.panelWidth"_s, u"orvi.shell.panelHeight"_s, u"orvi.shell.backgroundOpacity"_s,
            u"orvi.shell.hideInFullScreen"_s, u"orvi.shell.surfaceStyle"_s, u"orvi.shell.closedSurface"_s,
            u"orvi.shell.tolpaEnabled"_s, u"orvi.shell.splitByNotch"_s, u"orvi.shell.onboardingDone"_s,
            u"orvi.shell.displayTarget"_s, u"orvi.shell.displayTargetID"_s,
            u"orvi.shell.displayTargetName"_s}));
    QCOMPARE(defaults.value(u"orvi.shell.panelWidth"_s), QVariant(760.0));
    // NaN opacity is stored as the default 1.0.
    QCOMPARE(defaults.value(u"orvi.shell.backgroundOpacity"_s), QVariant(1.0));
    QCOMPARE(defaults.value(u"orvi.shell.styleMode"_s), QVariant(u"automatic"_s));
    QCOMPARE(defaults.value(u"orvi.shell.closedSurface"_s), QVariant(u"solidBlack"_s));
    QCOMPARE(defaults.value(u"orvi.shell.displayTarget"_s), QVariant(u"all"_s));
    // Overrides are stored as a map of raw style names.
    QCOMPARE(
        defaults.value(u"orvi.shell.screenOverrides"_s), QVariant(QVariantMap {{u"X#0-0-0"_s, u"notch"_s}}));
}

void tst_ShellPreferencesStore::saveRemovesAbsentTarget()
{
    RecordingDefaults defaults;
    defaults.setValue(u"orvi.shell.displayTargetID"_s, u"old"_s);
    defaults.setValue(u"orvi.shell.displayTargetName"_s, u"old"_s);
    // Clearing the log keeps only the calls made by save.
    defaults.writes.clear();
    ShellPreferencesStore(defaults).save(ShellPreferences());
    QVERIFY(!defaults.contains(u"orvi.shell.displayTargetID"_s));
    QVERIFY(!defaults.contains(u"orvi.shell.displayTargetName"_s));
    // After the thirteen fixed writes, the absent target id and name are removed rather than
    // written, which leaves exactly those thirteen keys.
    QCOMPARE(defaults.writes.mid(13),
        (QStringList {u"-orvi.shell.displayTargetID"_s, u"-orvi.shell.displayTargetName"_s}));
    QCOMPARE(defaults.keys().size(), 13);
}

void tst_ShellPreferencesStore::survivesReload()
{
    MemoryUserDefaults defaults;
    ShellPreferences p;
    p.styleMode = ShellStyleMode::notch;
    p.screenOverrides = {{u"A#1-2-3"_s, ShellStyle::pill}, {u"B#1-2-3@2"_s, ShellStyle::notch}};
    p.openTrigger = OpenTrigger::click;
    p.panelWidth = 600.25;
    p.panelHeight = 560;
    p.backgroundOpacity = 0.5;
    p.surfaceStyle = SurfaceStylePreference::material;
    p.closedSurface = ClosedSurfacePreference::matchPanel;
    p.hideInFullScreen = false;
    p.tolpaEnabled = false;
    p.splitByNotch = false;
    p.onboardingDone = true;
    // Sets the mode, target id and target name together; displayPreference reads them back as one
    // value.
    p.setDisplayPreference({OrviDisplayMode::specific, u"B#1-2-3@2"_s, u"Monitor B"_s});
    ShellPreferencesStore(defaults).save(p);
    const ShellPreferences loaded = ShellPreferencesStore(defaults).load();
    // Every field round-trips unchanged, including the 600.25 width and a suffixed override key.
    QCOMPARE(loaded, p);
    QCOMPARE(loaded.displayPreference(),
        (OrviDisplayPreference {OrviDisplayMode::specific, u"B#1-2-3@2"_s, u"Monitor B"_s}));
}

void tst_ShellPreferencesStore::clamped_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("opacity");
    QTest::addColumn<Size>("size");
    QTest::addColumn<double>("clampedOpacity");
    QTest::newRow("in range") << 400.0 << 300.0 << 0.8 << Size {400, 300} << 0.8;
    QTest::newRow("limits") << 380.0 << 560.0 << 0.5 << Size {380, 560} << 0.5;
    // Out-of-range values clamp to the nearest limit: 10 becomes 380, 1e9 becomes 560 and 1.5
    // becomes 1.0. Non-finite values go to 520 by 320 and 1.0.
    QTest::newRow("outside") << 10.0 << 1e9 << 1.5 << Size {380, 560} << 1.0;
    QTest::newRow("not finite") << notANumber << -infinity << infinity << Size {520, 320} << 1.0;
}

void tst_ShellPreferencesStore::clamped()
{
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(double, opacity);
    QFETCH(Size, size);
    QFETCH(double, clampedOpacity);
    ShellPreferences p;
    p.panelWidth = width;
    p.panelHeight = height;
    p.backgroundOpacity = opacity;
    p.screenOverrides.insert(u"k"_s, ShellStyle::pill);
    // clamped leaves screenOverrides unchanged.
    const ShellPreferences c = p.clamped();
    QCOMPARE(c.expandedSize(), size);
    QCOMPARE(c.backgroundOpacity, clampedOpacity);
    QCOMPARE(c.screenOverrides, p.screenOverrides);
}

void tst_ShellPreferencesStore::rawTexts()
{
    // The allCases order is fixed, and every raw value round-trips through fromRaw.
    QCOMPARE(ShellStyleModes::allCases(),
        (QList<ShellStyleMode> {ShellStyleMode::automatic, ShellStyleMode::notch, ShellStyleMode::pill}));
    for (const ShellStyleMode m : ShellStyleModes::allCases())
        QCOMPARE(ShellStyleModes::fromRaw(ShellStyleModes::rawValue(m)), m);
    QCOMPARE(OpenTriggers::allCases(), (QList<OpenTrigger> {OpenTrigger::hover, OpenTrigger::click}));
    QCOMPARE(OpenTriggers::fromRaw(u"hover"_s), OpenTrigger::hover);
    QCOMPARE(OpenTriggers::fromRaw(u"click"_s), OpenTrigger::click);
    // fromRaw is case-sensitive and returns nullopt for empty text.
    QCOMPARE(OpenTriggers::fromRaw(u"Hover"_s), std::nullopt);
    QCOMPARE(OpenTriggers::fromRaw(QString()), std::nullopt);
}

QTEST_GUILESS_MAIN(tst_ShellPreferencesStore)
#include "tst_ShellPreferencesStore.moc"
