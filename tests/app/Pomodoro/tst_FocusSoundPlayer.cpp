#include "app/Pomodoro/FocusSoundPlayer.hpp"
#include "core/Diagnostics/DiagnosticsLog.hpp"
#include "platform/sim/SimAudioOutput.hpp"
#include "platform/sim/SimMainQueue.hpp"

#include <QSignalSpy>
#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {
FocusSound sound(const QString &id)
{
    return *FocusSoundCatalog::sound(id);
}

struct Fixture {
    SimClock clock;
    SimMainQueue queue {clock};
    SimAudioOutput output;
    FocusSoundPlayer player {output, queue, clock};
};
} // namespace

class tst_FocusSoundPlayer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fadesInToTheVolume_data();
    void fadesInToTheVolume();
    void sameSoundMovesLevelWithoutRestart();
    void missingLoopPlaysItsNoise_data();
    void missingLoopPlaysItsNoise();
    void whiteNoiseThatCannotStartIsNotReplaced();
    void stopWithFade_data();
    void stopWithFade();
    void outputChangeRestartsButNotDuringFadeOut();
    void restartsAfterTheSystemStoppedIt();
    void bellVolume_data();
    void bellVolume();
};

void tst_FocusSoundPlayer::fadesInToTheVolume_data()
{
    QTest::addColumn<double>("volume");
    QTest::addColumn<double>("halfway");
    QTest::addColumn<double>("end");
    QTest::newRow("half") << 0.5 << 0.25 << 0.5;
    QTest::newRow("above 1 is 1") << 1.4 << 0.5 << 1.0;
    QTest::newRow("below 0 is 0") << -1.0 << 0.0 << 0.0;
}

void tst_FocusSoundPlayer::fadesInToTheVolume()
{
    QFETCH(double, volume);
    QFETCH(double, halfway);
    QFETCH(double, end);
    Fixture f;
    QSignalSpy name(&f.player, &FocusSoundPlayer::playingNameChanged);
    f.player.play(sound(u"ruido-rosa"_s), volume);
    QCOMPARE(f.output.playing, std::optional(NoiseKind::pink));
    QCOMPARE(f.player.playingName(), u"Ruído rosa"_s);
    QCOMPARE(name.size(), 1);
    QCOMPARE(f.output.level, 0.0);
    f.queue.advance(0.75);
    QCOMPARE(f.output.level, halfway);
    f.queue.advance(2);
    QCOMPARE(f.output.level, end);
    QCOMPARE(f.queue.pendingCount(), 0);
    QCOMPARE(f.player.diagnosticText(), u"tocando ruido-rosa"_s);
}

void tst_FocusSoundPlayer::sameSoundMovesLevelWithoutRestart()
{
    Fixture f;
    f.player.play(sound(u"ruido-marrom"_s), 0.2);
    f.queue.advance(2);
    f.player.play(sound(u"ruido-marrom"_s), 0.8);
    QCOMPARE(f.output.starts, 1);
    QCOMPARE(f.output.level, 0.2);
    f.queue.advance(0.75);
    QCOMPARE(f.output.level, 0.5);
    f.queue.advance(1);
    QCOMPARE(f.output.level, 0.8);
}

void tst_FocusSoundPlayer::missingLoopPlaysItsNoise_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<NoiseKind>("plays");
    QTest::addColumn<QString>("notice");
    QTest::newRow("coffee")
        << u"cafe"_s << NoiseKind::white
        << u"Som indisponível (Cafeteria): arquivo cafe.m4a não está no app. Tocando Ruído "
           u"branco no lugar."_s;
    QTest::newRow("clock")
        << u"relogio"_s << NoiseKind::brown
        << u"Som indisponível (Relógio (tique-taque)): arquivo relogio-tictac.m4a não está no "
           u"app. Tocando Ruído marrom no lugar."_s;
}

void tst_FocusSoundPlayer::missingLoopPlaysItsNoise()
{
    QFETCH(QString, id);
    QFETCH(NoiseKind, plays);
    QFETCH(QString, notice);
    Fixture f;
    f.player.play(sound(id), 0.5);
    QCOMPARE(f.output.playing, std::optional(plays));
    QCOMPARE(f.player.notice(), notice);
    QCOMPARE(f.player.playingName(), NoiseKinds::label(plays));
    // Another sound clears the notice.
    f.player.play(sound(u"ruido-rosa"_s), 0.5);
    QCOMPARE(f.player.notice(), QString());
}

void tst_FocusSoundPlayer::whiteNoiseThatCannotStartIsNotReplaced()
{
    Fixture f;
    f.output.startFailure = u"nenhuma saída de áudio neste computador."_s;
    f.player.play(sound(u"ruido-branco"_s), 0.5);
    QCOMPARE(f.output.starts, 1);
    QVERIFY(!f.player.isPlaying());
    QCOMPARE(
        f.player.notice(), u"Som indisponível (Ruído branco): nenhuma saída de áudio neste computador."_s);
    QCOMPARE(f.player.diagnosticText(), u"parado; última falha: nenhuma saída de áudio neste computador."_s);
    QVERIFY(OrviLog::shared().errors().last().endsWith(
        u"falha ao tocar ruido-branco: nenhuma saída de áudio neste computador."_s));
}

void tst_FocusSoundPlayer::stopWithFade_data()
{
    QTest::addColumn<double>("volume");
    QTest::addColumn<bool>("playingRightAfter");
    QTest::addColumn<double>("levelHalfway");
    QTest::newRow("inaudible: at once") << 0.0005 << false << 0.0005;
    QTest::newRow("audible: fades out over 1 s") << 0.5 << true << 0.25;
}

void tst_FocusSoundPlayer::stopWithFade()
{
    QFETCH(double, volume);
    QFETCH(bool, playingRightAfter);
    QFETCH(double, levelHalfway);
    Fixture f;
    f.player.play(sound(u"ruido-rosa"_s), volume);
    f.queue.advance(2);
    f.player.stop(true);
    QCOMPARE(f.player.isPlaying(), playingRightAfter);
    f.queue.advance(0.5);
    QCOMPARE(f.output.level, levelHalfway);
    QCOMPARE(f.output.isRunning(), playingRightAfter);
    f.queue.advance(0.6);
    QVERIFY(!f.player.isPlaying());
    QVERIFY(!f.output.isRunning());
    QCOMPARE(f.player.diagnosticText(), u"parado"_s);
}

void tst_FocusSoundPlayer::outputChangeRestartsButNotDuringFadeOut()
{
    Fixture f;
    f.player.play(sound(u"ruido-rosa"_s), 0.5);
    f.queue.advance(2);
    f.output.changeOutput();
    QCOMPARE(f.output.starts, 2);
    QCOMPARE(f.output.level, 0.0);
    f.queue.advance(2);
    QCOMPARE(f.output.level, 0.5);
    f.player.stop(true);
    f.output.changeOutput();
    QCOMPARE(f.output.starts, 2);
    f.queue.advance(2);
    QVERIFY(!f.output.isRunning());
}

void tst_FocusSoundPlayer::restartsAfterTheSystemStoppedIt()
{
    Fixture f;
    f.player.play(sound(u"ruido-marrom"_s), 0.5);
    f.player.restartIfNeeded();
    QCOMPARE(f.output.starts, 1);
    f.output.systemStopped();
    f.player.restartIfNeeded();
    QCOMPARE(f.output.starts, 2);
    QCOMPARE(f.output.playing, std::optional(NoiseKind::brown));
}

void tst_FocusSoundPlayer::bellVolume_data()
{
    QTest::addColumn<double>("volume");
    QTest::addColumn<double>("rung");
    QTest::newRow("soft is raised") << 0.1 << 0.3;
    QTest::newRow("kept") << 0.8 << 0.8;
    QTest::newRow("above 1") << 3.0 << 1.0;
    QTest::newRow("not a number") << qQNaN() << 0.3;
}

void tst_FocusSoundPlayer::bellVolume()
{
    QFETCH(double, volume);
    QFETCH(double, rung);
    SimAudioOutput output;
    EndBellPlayer bell(output);
    bell.play(volume);
    QCOMPARE(output.bells, QList<double> {rung});
}

QTEST_GUILESS_MAIN(tst_FocusSoundPlayer)
#include "tst_FocusSoundPlayer.moc"
