/*
 * Tests the Mission Control detection pipeline on plain data rather than live windows. The
 * detector turns a window list, or a desktop's overview state, into a reading. The hysteresis
 * filter turns repeated readings into confirmed changes, and the snapshot log keeps a short
 * history of distinct window sets. The diagnostics functions render all of this as text. Cases use
 * the fixed 1000x800 screen below unless they pass their own screen list, and the expected strings
 * pin the exact wording, so any change to a message must be matched here.
 */
#include "core/Shell/MissionControlDetector.hpp"
#include "core/Shell/MissionControlDiagnostics.hpp"
#include "core/Shell/MissionControlHysteresis.hpp"
#include "core/Shell/MissionControlSnapshot.hpp"
#include "core/Shell/OrviMissionControl.hpp"
#include "support/GeometryTestSupport.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

using Windows = QList<MissionControlWindow>;
Q_DECLARE_METATYPE(orvi::MissionControlReading)

namespace {
// Reference screen; every coverage value below is relative to its 1000x800 extent unless a case
// passes its own screens.
const Rect screen {0, 0, 1000, 800};

// A window covering `fraction` of the screen in both directions.
MissionControlWindow dock(qint64 layer, double fraction, bool onScreen = true)
{
    // Fraction 0.96 gives a 960x768 window at the origin, which the evaluate rows count as
    // covering, while 0.94 (940x752) does not; this brackets the 95% threshold printed by
    // thresholdsLine.
    return {u"Dock"_s, u"com.apple.dock"_s, layer, {0, 0, 1000 * fraction, 800 * fraction}, onScreen};
}

MissionControlWindow windowManager(qint64 layer, double fraction)
{
    // Carries no bundle id, so it is recognised by the owner name alone; the ownership test checks
    // the opposite case, a bundle id with an unrelated owner.
    return {u"WindowManager"_s, std::nullopt, layer, {0, 0, 1000 * fraction, 800 * fraction}, true};
}
} // namespace

class tst_MissionControl : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void ownership();
    void coverage();
    void evaluate_data();
    void evaluate();
    void fromDesktop_data();
    void fromDesktop();
    void hysteresisNeedsTwoEqualReadings();
    void hysteresisWithZeroConfirmsUsesOne();
    void snapshotSignature();
    void snapshotLogKeepsTheLastChanges();
    void statusLines();
    void windowLines();
    void fixedLines();
    void snapshotBlock();
};

void tst_MissionControl::ownership()
{
    // Either the bundle id or the exact owner name marks a Dock window; the lowercase owner two
    // lines down shows that the name match is case-sensitive.
    QVERIFY((MissionControlWindow {u"x"_s, u"com.apple.dock"_s, 0, {}, true}).isDock());
    QVERIFY((MissionControlWindow {u"Dock"_s, std::nullopt, 0, {}, true}).isDock());
    QVERIFY(!(MissionControlWindow {u"dock"_s, std::nullopt, 0, {}, true}).isDock());
    QVERIFY((MissionControlWindow {u"?"_s, u"com.apple.WindowManager"_s, 0, {}, true}).isWindowManager());
    QVERIFY(OrviMissionControl::shouldHide(true, true));
    QVERIFY(!OrviMissionControl::shouldHide(false, true));
    QVERIFY(OrviMissionControl::allowsExpand(false, true));
    // The inactive reading is the value before any poll: not active, zero Dock windows, and a
    // reason text distinct from the no-signal reason that evaluate uses.
    QCOMPARE(MissionControlReading::inactive(), (MissionControlReading {false, 0, u"sem leitura ainda"_s}));
}

void tst_MissionControl::coverage()
{
    // Coverage is taken after clipping to the screen: a 1000x400 window gives 0.5, an oversized
    // one is capped at 1.0 and a disjoint one gives 0.
    QCOMPARE(MissionControlDetector::coverage({0, 0, 1000, 400}, screen), 0.5);
    QCOMPARE(MissionControlDetector::coverage({-50, -50, 2000, 2000}, screen), 1.0);
    QCOMPARE(MissionControlDetector::coverage({2000, 0, 100, 100}, screen), 0.0);
    // A zero-width screen or a NaN coordinate yields 0 rather than a division by zero or a NaN
    // result.
    QCOMPARE(MissionControlDetector::coverage({0, 0, 100, 100}, {0, 0, 0, 800}), 0.0);
    QCOMPARE(MissionControlDetector::coverage({qQNaN(), 0, 100, 100}, screen), 0.0);
    // bestCoverage keeps the largest value over the screens and gives 0 for an empty list; the
    // second case fills only the second screen and still scores 1.0.
    QCOMPARE(MissionControlDetector::bestCoverage({0, 0, 1000, 400}, {}), 0.0);
    QCOMPARE(MissionControlDetector::bestCoverage({1000, 0, 500, 800}, {screen, {1000, 0, 500, 800}}), 1.0);
}

void tst_MissionControl::evaluate_data()
{
    QTest::addColumn<Windows>("windows");
    QTest::addColumn<MissionControlReading>("reading");
    // Reason used whenever no rule fires, even when Dock windows were counted.
    const QString none = u"nenhum sinal do Mission Control"_s;
    QTest::newRow("empty list") << Windows {} << MissionControlReading {false, 0, none};
    // The middle field counts on-screen Dock windows at any layer; the trailing (1) in the reason
    // is the number of covering Dock windows at layer 18.
    QTest::newRow("covering Dock window at 18")
        << Windows {dock(18, 0.96)}
        << MissionControlReading {true, 1, u"janela do Dock na camada 18 cobrindo a tela (1)"_s};
    QTest::newRow("94% alone is not enough")
        << Windows {dock(18, 0.94)} << MissionControlReading {false, 1, none};
    // Two on-screen Dock windows at layers 18 and 19 activate without either one covering the
    // screen; 0.2 is far below the threshold, yet the pair still counts.
    QTest::newRow("two at the layers are a weak sign")
        << Windows {dock(18, 0.94), dock(19, 0.2)}
        << MissionControlReading {true, 2, u"2 janelas do Dock nas camadas 18/19 (sinal frouxo)"_s};
    QTest::newRow("window manager covering at 19")
        << Windows {windowManager(19, 1)}
        << MissionControlReading {true, 0, u"janela do WindowManager na camada 19 cobrindo a tela (1)"_s};
    // WindowManager windows count only at layer 19, just as covering Dock windows count only at
    // 18.
    QTest::newRow("window manager at 18 does not count")
        << Windows {windowManager(18, 1)} << MissionControlReading {false, 0, none};
    // Off-screen windows are dropped before counting, so the count is 0, not 1.
    QTest::newRow("covering Dock window off screen is ignored")
        << Windows {dock(18, 1, false)} << MissionControlReading {false, 0, none};
    // Dock windows at other layers raise the count to 3 but never activate, whatever their
    // coverage.
    QTest::newRow("Dock windows at other layers only count")
        << Windows {dock(20, 1), dock(0, 1), dock(25, 0.1)} << MissionControlReading {false, 3, none};
    // The Dock coverage rule is reported ahead of the WindowManager one. Its (2) counts dock(18,
    // 1) and dock(18, 0.99), while the layer-20 window only adds to the count of 3.
    QTest::newRow("Dock wins over window manager, count kept")
        << Windows {windowManager(19, 1), dock(18, 1), dock(18, 0.99), dock(20, 1)}
        << MissionControlReading {true, 3, u"janela do Dock na camada 18 cobrindo a tela (2)"_s};
}

void tst_MissionControl::evaluate()
{
    QFETCH(Windows, windows);
    QFETCH(MissionControlReading, reading);
    QCOMPARE(MissionControlDetector::evaluate(windows, {screen}), reading);
}

void tst_MissionControl::fromDesktop_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<std::optional<bool>>("shown");
    QTest::addColumn<MissionControlReading>("reading");
    QTest::newRow("GNOME Shell shows it")
        << u"GNOME Shell"_s << std::optional(true)
        << MissionControlReading {true, 0, u"GNOME Shell mostra a visão geral"_s};
    QTest::newRow("KWin does not") << u"KWin"_s << std::optional(false)
                                   << MissionControlReading {false, 0, u"KWin não mostra a visão geral"_s};
    // An empty source name counts as no desktop answering, and the next row shows that a
    // shown=true state is then ignored as well.
    QTest::newRow("no desktop answers")
        << QString() << std::optional<bool>()
        << MissionControlReading {false, 0, u"nenhum ambiente informa a visão geral"_s};
    QTest::newRow("a state without a source")
        << QString() << std::optional(true)
        << MissionControlReading {false, 0, u"nenhum ambiente informa a visão geral"_s};
}

void tst_MissionControl::fromDesktop()
{
    QFETCH(QString, source);
    QFETCH(std::optional<bool>, shown);
    QFETCH(MissionControlReading, reading);
    QCOMPARE(MissionControlDetector::fromDesktop(source, shown), reading);
}

void tst_MissionControl::hysteresisNeedsTwoEqualReadings()
{
    // confirmReads is 2, as monitorLine also prints; the filter starts with false as its stable
    // value.
    MissionControlHysteresis h(false, OrviMissionControl::confirmReads);
    QCOMPARE(h.feed(true), std::optional<bool> {});
    // A reading equal to the stable value clears the pending streak, so alternating true and false
    // never confirms.
    QCOMPARE(h.feed(false), std::optional<bool> {}); // a lone differing reading is forgotten
    QCOMPARE(h.feed(true), std::optional<bool> {});
    QCOMPARE(h.feed(false), std::optional<bool> {});
    QVERIFY(!h.stable);
    QCOMPARE(h.feed(true), std::optional<bool> {});
    // The second consecutive true confirms. feed returns the new value once and resets the streak
    // to 0, and true becomes the stable value, so the next true returns nothing.
    QCOMPARE(h.feed(true), std::optional<bool> {true});
    QCOMPARE(h.streak, 0);
    QCOMPARE(h.feed(true), std::optional<bool> {});
    QCOMPARE(h.feed(false), std::optional<bool> {});
    QCOMPARE(h.feed(false), std::optional<bool> {false});
    h.feed(true);
    // reset sets the stable value directly and discards the pending true fed just before it.
    h.reset(true);
    QVERIFY(h.stable);
    QCOMPARE(h.streak, 0);
}

void tst_MissionControl::hysteresisWithZeroConfirmsUsesOne()
{
    // A confirm count of 0 is raised to 1, so the first differing reading flips the state at once.
    MissionControlHysteresis h(true, 0);
    QCOMPARE(h.confirmReads, 1);
    QCOMPARE(h.feed(false), std::optional<bool> {false});
}

void tst_MissionControl::snapshotSignature()
{
    // Mixed list: only the on-screen Dock and WindowManager windows should reach the signature.
    const Windows windows {
        {u"Dock"_s, u"com.apple.dock"_s, 18, {-0.5, 1.5, 1511.6, 981.4}, true},
        {u"Finder"_s, std::nullopt, 0, {0, 0, 10, 10}, true},
        {u"Dock"_s, u"com.apple.dock"_s, 20, {0, 0, 10, 10}, false},
        {u"WindowManager"_s, std::nullopt, 19, {2.5, 0, 100, 50}, true},
    };
    // Each entry is owner|layer|x,y,w,h and entries are joined by ';'. Finder and the off-screen
    // Dock are dropped, and coordinates round half away from zero: -0.5 → -1, 1.5 → 2, 1511.6 →
    // 1512, 2.5 → 3.
    QCOMPARE(
        MissionControlSnapshot::signatureOf(windows), u"Dock|18|-1,2,1512,981;WindowManager|19|3,0,100,50"_s);
    QCOMPARE(MissionControlSnapshot::signatureOf({}), QString());
    // NaN and infinite coordinates are written as 0, so the signature stays comparable.
    const Windows broken {{u"Dock"_s, std::nullopt, 18, {qQNaN(), qInf(), 1, 1}, true}};
    QCOMPARE(MissionControlSnapshot::signatureOf(broken), u"Dock|18|0,0,1,1"_s);
}

void tst_MissionControl::snapshotLogKeepsTheLastChanges()
{
    // snapshotCapacity is 4: five distinct records below leave four entries.
    MissionControlSnapshotLog log(OrviMissionControl::snapshotCapacity);
    const QDateTime t0 = QDateTime::fromSecsSinceEpoch(1'700'000'000, Qt::UTC);
    QVERIFY(log.record({dock(18, 1)}, t0));
    // The same windows give the same signature, so record returns false and adds nothing, even
    // with a later time.
    QVERIFY(!log.record({dock(18, 1)}, t0.addSecs(1)));
    QCOMPARE(log.entries.size(), 1);
    for (int i = 1; i <= 4; ++i)
        QVERIFY(log.record({dock(18, 0.1 * i)}, t0.addSecs(10 * i)));
    QCOMPARE(log.entries.size(), 4);
    // Entries are newest first; once the log is full, the oldest one (t0) falls off the end.
    QCOMPARE(log.entries.first().time, t0.addSecs(40));
    QCOMPARE(log.entries.last().time, t0.addSecs(10)); // the first one was dropped
    // A capacity of 0 is raised to 1.
    QCOMPARE(MissionControlSnapshotLog(0).capacity, 1);
}

void tst_MissionControl::statusLines()
{
    // The count of 3 and the reason are printed straight from the reading.
    const MissionControlReading reading {true, 3, u"janela do Dock na camada 18 cobrindo a tela (1)"_s};
    QCOMPARE(MissionControlDiagnostics::statusLine(true, reading, true),
        u"MissionControl=ativo, janelas Dock=3, motivo: janela do Dock na camada 18 cobrindo a tela (1)"_s);
    QCOMPARE(MissionControlDiagnostics::statusLine(false, MissionControlReading::inactive(), true),
        u"MissionControl=inativo, janelas Dock=0, motivo: sem leitura ainda"_s);
    // With the feature flag off, the reading is ignored: a dash replaces the count and a fixed
    // reason replaces the reading's reason.
    QCOMPARE(MissionControlDiagnostics::statusLine(true, reading, false),
        u"MissionControl=desligado (OrviMissionControl.enabled = false), janelas Dock=—, motivo: constante desligada"_s);
}

void tst_MissionControl::windowLines()
{
    // 395 of 800 rows is 49.375%, printed as 49%.
    const MissionControlWindow half {u"Dock"_s, u"com.apple.dock"_s, 18, {0, 0, 1000, 395}, true};
    QCOMPARE(MissionControlDiagnostics::windowLine(half, {screen}),
        u"owner=Dock bundle=com.apple.dock layer=18 bounds=x=0 y=0 1000x395 cobre=49% onScreen=sim"_s);
    // An empty screen list gives 0% coverage, and a missing bundle id prints as '?'.
    QCOMPARE(MissionControlDiagnostics::windowLine(windowManager(19, 1), {}),
        u"owner=WindowManager bundle=? layer=19 bounds=x=0 y=0 1000x800 cobre=0% onScreen=sim"_s);

    Windows many;
    // Ten Dock windows: even indices are on screen, odd ones are off screen.
    for (int i = 0; i < 10; ++i)
        many.append(dock(18, 1, i % 2 == 0));
    many.append(windowManager(19, 0.5));
    // With a limit of 8, only eight of the ten Dock lines are kept, plus the one WindowManager
    // line: 9 in all.
    const QStringList lines = MissionControlDiagnostics::windowLines(many, {screen}, 8);
    QCOMPARE(lines.size(), 9);
    // Dock lines include off-screen windows (index 1 is off screen), unlike the count in evaluate.
    QCOMPARE(lines[1],
        u"Dock: owner=Dock bundle=com.apple.dock layer=18 bounds=x=0 y=0 1000x800 cobre=100% onScreen=não"_s);
    QCOMPARE(lines.last(),
        u"WindowManager: owner=WindowManager bundle=? layer=19 bounds=x=0 y=0 500x400 cobre=50% onScreen=sim"_s);

    // With no Dock windows, a placeholder line takes the place of the Dock section.
    QCOMPARE(MissionControlDiagnostics::windowLines({windowManager(19, 1)}, {screen}, 8),
        (QStringList {u"Dock: nenhuma janela na tela agora"_s,
            u"WindowManager: owner=WindowManager bundle=? layer=19 bounds=x=0 y=0 1000x800 cobre=100% onScreen=sim"_s}));
}

void tst_MissionControl::fixedLines()
{
    // Only the running or stopped prefix depends on the argument; the rest of the line is
    // identical in both cases.
    QCOMPARE(MissionControlDiagnostics::monitorLine(true),
        u"monitor rodando; polling 0.25 s (tolerância 0.08 s); histerese 2 leituras iguais; fade 0.12 s"_s);
    QCOMPARE(MissionControlDiagnostics::monitorLine(false),
        u"monitor parado (só roda com painel visível); polling 0.25 s (tolerância 0.08 s); histerese 2 "
        u"leituras "
        u"iguais; fade 0.12 s"_s);
    QCOMPARE(MissionControlDiagnostics::thresholdsLine(),
        u"limiares: camada Dock 18, camada WindowManager 19, cobertura ≥ 95%, sinal frouxo ≥ 2 janelas; NÃO "
        u"validado num Mac"_s);
    // Screens are joined with ' | ' in list order, and negative origins are printed as they are.
    QCOMPARE(MissionControlDiagnostics::screensLine({{0, 0, 1512, 982}, {1512, -98, 1920, 1080}}),
        u"telas (CG): x=0 y=0 1512x982 | x=1512 y=-98 1920x1080"_s);
    // An empty list leaves only the prefix, with its trailing space.
    QCOMPARE(MissionControlDiagnostics::screensLine({}), u"telas (CG): "_s);
}

void tst_MissionControl::snapshotBlock()
{
    const MissionControlSnapshot snapshot(QDateTime::fromSecsSinceEpoch(0, Qt::UTC), {dock(18, 1)});
    // The header shows the QTime passed in, not the snapshot's own epoch-0 time, and each window
    // line is indented by two spaces.
    QCOMPARE(MissionControlDiagnostics::snapshotBlock(snapshot, QTime(9, 5, 7), {screen}),
        (QStringList {u"às 09:05:07 (horário local):"_s,
            u"  Dock: owner=Dock bundle=com.apple.dock layer=18 bounds=x=0 y=0 1000x800 cobre=100% onScreen=sim"_s}));
}

QTEST_GUILESS_MAIN(tst_MissionControl)
#include "tst_MissionControl.moc"
