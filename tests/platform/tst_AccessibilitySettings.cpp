/*
 * Tests two sources of the reduce-motion and reduce-transparency flags: the static
 * PortalAccessibilitySettings::apply, which folds one setting (namespace, key, value) into a set
 * of flags, and SimAccessibilitySettings, whose setters report changes through its onChange
 * callback. The first is driven by a data table; the second by a fixed run of setter calls.
 */
#include "platform/linux/PortalAccessibilitySettings.hpp"
#include "platform/sim/SimAccessibilitySettings.hpp"

#include <QDBusVariant>
#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

class tst_AccessibilitySettings : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void portalSettingsMapToFlags_data();
    void portalSettingsMapToFlags();
    void simSettingsAnnounceChanges();
};

void tst_AccessibilitySettings::portalSettingsMapToFlags_data()
{
    QTest::addColumn<QString>("ns");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("reduceMotion");
    QTest::addColumn<bool>("reduceTransparency");
    const QString gnome = u"org.gnome.desktop.interface"_s;
    const QString appearance = u"org.freedesktop.appearance"_s;
    QTest::newRow("animations off") << gnome << u"enable-animations"_s << QVariant(false) << true << false;
    QTest::newRow("animations on") << gnome << u"enable-animations"_s << QVariant(true) << false << false;
    // The same bool arrives wrapped in a QDBusVariant and must give the same flags as the plain
    // bool in the first row.
    QTest::newRow("wrapped as Read returns it")
        << gnome << u"enable-animations"_s << QVariant::fromValue(QDBusVariant(QVariant(false))) << true
        << false;
    // Contrast is an unsigned value: 1 sets reduceTransparency and 0 leaves it clear.
    QTest::newRow("high contrast") << appearance << u"contrast"_s << QVariant(1u) << false << true;
    QTest::newRow("normal contrast") << appearance << u"contrast"_s << QVariant(0u) << false << false;
    // A string holding "false" is not a bool, so no flag is set.
    QTest::newRow("wrong type ignored")
        << gnome << u"enable-animations"_s << QVariant(u"false"_s) << false << false;
    QTest::newRow("other keys ignored") << gnome << u"gtk-theme"_s << QVariant(false) << false << false;
}

void tst_AccessibilitySettings::portalSettingsMapToFlags()
{
    QFETCH(QString, ns);
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    QFETCH(bool, reduceMotion);
    QFETCH(bool, reduceTransparency);
    // Starting from default flags ({}) makes each expected column what this one setting produces
    // on its own.
    const auto flags = PortalAccessibilitySettings::apply({}, ns, key, value);
    QCOMPARE(flags.reduceMotion, reduceMotion);
    QCOMPARE(flags.reduceTransparency, reduceTransparency);
    // A setting about one flag leaves the other as it was.
    const auto kept = PortalAccessibilitySettings::apply({true, true}, u"org.example"_s, key, value);
    QVERIFY(kept.reduceMotion && kept.reduceTransparency);
}

void tst_AccessibilitySettings::simSettingsAnnounceChanges()
{
    SimAccessibilitySettings settings;
    int changes = 0;
    settings.onChange = [&] { ++changes; };
    QVERIFY(!settings.reduceMotion() && !settings.reduceTransparency());
    settings.setReduceMotion(true);
    settings.setReduceMotion(true);
    settings.setReduceTransparency(true);
    // Three setter calls but two changes: repeating setReduceMotion(true) changes nothing and must
    // not announce.
    QCOMPARE(changes, 2);
    QVERIFY(settings.reduceMotion() && settings.reduceTransparency());
}

QTEST_GUILESS_MAIN(tst_AccessibilitySettings)
#include "tst_AccessibilitySettings.moc"
