/*
 * Checks how OrviScreens::usable filters the screen list and logs its choice, and how
 * ScreenIdentity derives keys and descriptors. The screen helper gives every screen the same two
 * fixed identity fields, so screens differ only by name, frame and serial.
 */
#include "app/Shell/OrviDisplayLog.hpp"
#include "app/Shell/OrviScreens.hpp"
#include "app/Shell/ScreenIdentity.hpp"
#include "platform/sim/SimSystemLog.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

class tst_OrviScreens : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void mirroredAndTinyScreensAreLeftOutAndLogged();
    void usableScreensAreKeyedAsTheirOwnList();
    void descriptors();
};

namespace {
// Uses the frame as the visible frame too, so no area is taken off for bars.
ScreenInfo screen(const QString &name, Rect frame, const QString &serial = u"1"_s)
{
    ScreenInfo s;
    s.identity = {name, u"DEL"_s, u"41308"_s, serial};
    s.frame = frame;
    s.visibleFrame = frame;
    return s;
}
} // namespace

void tst_OrviScreens::mirroredAndTinyScreensAreLeftOutAndLogged()
{
    SimSystemLog log;
    OrviDisplayLog::install(&log);
    // HDMI-1 has the same frame as eDP-1, and DP-2 is only 80x60; both are left out.
    const QList<ScreenInfo> screens {screen(u"eDP-1"_s, {0, 0, 1512, 982}),
        screen(u"HDMI-1"_s, {0, 0, 1512, 982}), // clone of the first
        screen(u"DP-2"_s, {1512, 0, 80, 60})};
    const QList<ScreenInfo> usable = OrviScreens::usable(screens, u"rebuild"_s, true);
    QCOMPARE(usable.size(), 1);
    QCOMPARE(usable[0].identity.name, u"eDP-1"_s);
    // A single display-category line lists the included screens, then the ignored ones.
    QCOMPARE(log.entries().size(), 1);
    QCOMPARE(log.entries()[0].category, u"display"_s);
    QVERIFY(log.entries()[0].message.startsWith(
        u"telas (rebuild): incluídas [0x1 1512x982 em (0,0)] ignoradas ["_s));
    // With the last argument false, the filtering is the same but nothing new is logged.
    QVERIFY(OrviScreens::usable(screens, u"split"_s, false).size() == 1);
    QCOMPARE(log.entries().size(), 1);
    // Removes the local log before it goes out of scope.
    OrviDisplayLog::install(nullptr);
}

void tst_OrviScreens::usableScreensAreKeyedAsTheirOwnList()
{
    // Two identical monitors: the first mirrors the laptop and is left out. Among the usable
    // screens the second has the plain key; among all the screens it is the "@2" one.
    const QList<ScreenInfo> all {screen(u"eDP-1"_s, {0, 0, 1512, 982}), screen(u"DP-1"_s, {0, 0, 1512, 982}),
        screen(u"DP-1"_s, {1512, 0, 1920, 1080})};
    const QList<ScreenInfo> usable = OrviScreens::usable(all, u"rebuild"_s, false);
    // A key joins the name, '#', and the other identity fields joined with hyphens. Keys are
    // computed over the list given, so the mirrored DP-1 shifts the second DP-1 to @2 only in the
    // full list.
    QCOMPARE(
        ScreenIdentity::uniqueKeys(usable), QStringList({u"eDP-1#DEL-41308-1"_s, u"DP-1#DEL-41308-1"_s}));
    QCOMPARE(ScreenIdentity::uniqueKeys(all).last(), u"DP-1#DEL-41308-1@2"_s);
}

void tst_OrviScreens::descriptors()
{
    const QList<ScreenInfo> all {
        screen(u"HDMI-1"_s, {0, 0, 1920, 1080}), screen(u"eDP-1"_s, {1920, 0, 1512, 982})};
    // Only screens whose keys are passed get a descriptor; here the single key a pairs with the
    // first screen.
    const QList<OrviDisplayDescriptor> d = ScreenIdentity::descriptors(all, {u"a"_s});
    QCOMPARE(d, (QList<OrviDisplayDescriptor> {{u"a"_s, u"HDMI-1"_s, false, true, false}}));
    const QList<OrviDisplayDescriptor> both
        = ScreenIdentity::descriptors(all, ScreenIdentity::uniqueKeys(all));
    QCOMPARE(both.size(), 2);
    // The second screen, eDP-1, is marked built-in but not main.
    QVERIFY(both[1].isBuiltIn && !both[1].isMain);
}

QTEST_GUILESS_MAIN(tst_OrviScreens)
#include "tst_OrviScreens.moc"
