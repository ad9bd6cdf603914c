/*
 * Tests how the focus-sound player starts noise or recorded loops on a simulated audio output and
 * fades the level over time on a simulated main queue. It also covers falling back to a noise when
 * a recording cannot be played, and reporting why through notice, diagnostic text and the shared
 * diagnostics log. A Fixture wires the player to its output, queue and clock, and can point it at
 * a temporary resource folder. Recorded loops are written there as WAV bytes built by the test
 * helpers. Time moves only through queue.advance, so each fade step can be checked exactly.
 */
#include "app/Pomodoro/FocusSoundPlayer.hpp"
#include "core/Diagnostics/DiagnosticsLog.hpp"
#include "platform/sim/SimAudioOutput.hpp"
#include "platform/sim/SimMainQueue.hpp"
#include "support/WaveBytes.hpp"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {
// The id must exist in the catalog; the optional is dereferenced without a check.
FocusSound sound(const QString &id)
{
    return *FocusSoundCatalog::sound(id);
}

struct Fixture {
    SimClock clock;
    SimMainQueue queue {clock};
    SimAudioOutput output;
    FocusSoundPlayer player;

    // The default root is the application's resources; tests of recorded loops pass a temporary
    // folder instead.
    explicit Fixture(const QString &resourceRoot = FocusSoundPlayer::defaultResourceRoot())
        : player(output, queue, clock, resourceRoot)
    {
    }
};

// Three stereo frames at 48 kHz: (0.5, -0.5), (0.25, -0.25), (0, 0).
const QByteArray threeFrames = test::wave(test::chunk("fmt ", test::formatBody(1, 2, 48000, 16))
    + test::chunk("data", test::samples16({16384, -16384, 8192, -8192, 0, 0})));

// Creates any missing parent folders first, so paths under Sounds/ can be written. A failed check
// returns from this helper and marks the running test as failed.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}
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
    void recordedLoopPlaysFromItsFile_data();
    void recordedLoopPlaysFromItsFile();
    void unreadableLoopPlaysItsNoiseWithTheReason_data();
    void unreadableLoopPlaysItsNoiseWithTheReason();
    void resourceURLLooksAtTheTopThenInSounds();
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

// Play starts the output at level 0 and then ramps linearly to the clamped volume over 1.5 s. For
// volume 0.5, after 0.75 s the level is 0.25; after 2 more seconds it is 0.5 and no fade job
// remains queued.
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

// Playing the sound already playing keeps the same output start and ramps from the current level.
// From 0.2 to 0.8, the level is 0.5 after 0.75 s, half the 1.5 s ramp, and 0.8 once the ramp ends.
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
        << u"Som indisponível (Cafeteria): arquivo cafe.wav não está no app. Tocando Ruído "
           u"branco no lugar."_s;
    QTest::newRow("clock")
        << u"relogio"_s << NoiseKind::brown
        << u"Som indisponível (Relógio (tique-taque)): arquivo relogio-tictac.wav não está no "
           u"app. Tocando Ruído marrom no lugar."_s;
}

// A recorded sound whose file is missing plays the noise its catalog entry names. The notice
// states the sound, the file and the replacement, and the shown name becomes the noise's label.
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

// When the noise itself cannot start, nothing replaces it: one start attempt is made, the player
// reports stopped, and the failure reaches the notice, the diagnostic text and the shared error
// log.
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

void tst_FocusSoundPlayer::recordedLoopPlaysFromItsFile_data()
{
    QTest::addColumn<QString>("folder");
    QTest::newRow("top of the resources") << QString();
    QTest::newRow("Sounds") << u"Sounds/"_s;
}

// The file is found either at the top of the resource root or under Sounds/. Its 16-bit samples
// become floats by dividing by 32768, so 16384 gives 0.5. A recorded loop is set as the output's
// loop, not as a noise.
void tst_FocusSoundPlayer::recordedLoopPlaysFromItsFile()
{
    QFETCH(QString, folder);
    QTemporaryDir dir;
    writeFile(dir.filePath(folder + u"cafe.wav"_s), threeFrames);
    Fixture f(dir.path());
    f.player.play(sound(u"cafe"_s), 0.5);
    QVERIFY(f.output.loop);
    QVERIFY(!f.output.playing);
    QCOMPARE(f.output.loop->sampleRate, 48000);
    QCOMPARE(f.output.loop->samples, (std::vector<float> {0.5f, -0.5f, 0.25f, -0.25f, 0.0f, 0.0f}));
    QCOMPARE(f.player.playingName(), u"Cafeteria"_s);
    QCOMPARE(f.player.notice(), QString());
    f.queue.advance(2);
    QCOMPARE(f.output.level, 0.5);
    QCOMPARE(f.player.diagnosticText(), u"tocando cafe"_s);
    // A new output plays the same file again.
    f.output.changeOutput();
    QCOMPARE(f.output.starts, 2);
    QCOMPARE(f.output.loop->frameCount(), qint64(3));
}

// Each unreadable file makes the cafe sound fall back to white noise, and the reason is carried
// into both the notice and the diagnostic text.
void tst_FocusSoundPlayer::unreadableLoopPlaysItsNoiseWithTheReason_data()
{
    using namespace test;
    const QByteArray stereo16 = chunk("fmt ", formatBody(1, 2, 44100, 16));
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("reason");
    QTest::newRow("no frames") << wave(stereo16 + chunk("data", {})) << u"arquivo vazio ou grande demais."_s;
    // Refused by its declared length, before anything that size is made.
    QTest::newRow("20,000,001 frames")
        << wave(chunk("fmt ", formatBody(1, 1, 44100, 16)) + "data" + le32(40'000'002) + samples16({1, 2}))
        << u"arquivo vazio ou grande demais."_s;
    // The data chunk declares 400 bytes but holds only eight, so reading stops at the end of the
    // file.
    QTest::newRow("cut short") << wave(stereo16 + "data" + le32(400) + samples16({1, 2, 3, 4}))
                               << u"não consegui abrir o arquivo (o arquivo termina antes dos dados)."_s;
    QTest::newRow("not a WAV") << QByteArray("ID3\x04 uma gravação em outro formato")
                               << u"não consegui abrir o arquivo (não é um arquivo WAV)."_s;
}

void tst_FocusSoundPlayer::unreadableLoopPlaysItsNoiseWithTheReason()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    writeFile(dir.filePath(u"cafe.wav"_s), file);
    Fixture f(dir.path());
    f.player.play(sound(u"cafe"_s), 0.5);
    QVERIFY(!f.output.loop);
    QCOMPARE(f.output.playing, std::optional(NoiseKind::white));
    QCOMPARE(f.player.notice(),
        u"Som indisponível (Cafeteria): "_s + reason + u" Tocando Ruído branco no lugar."_s);
    QCOMPARE(f.player.diagnosticText(), u"tocando ruido-branco; última falha: "_s + reason);
}

// The top of the root is checked before Sounds/, so the top copy of cafe wins even though Sounds/
// also has one. A name found in neither folder gives nullopt.
void tst_FocusSoundPlayer::resourceURLLooksAtTheTopThenInSounds()
{
    QTemporaryDir dir;
    writeFile(dir.filePath(u"cafe.wav"_s), threeFrames);
    writeFile(dir.filePath(u"Sounds/cafe.wav"_s), QByteArray());
    writeFile(dir.filePath(u"Sounds/chuva-suave.wav"_s), threeFrames);
    const QString root = dir.path();
    QCOMPARE(
        FocusSoundPlayer::resourceURL(u"cafe"_s, u"wav"_s, root), QUrl::fromLocalFile(root + u"/cafe.wav"_s));
    QCOMPARE(FocusSoundPlayer::resourceURL(u"chuva-suave"_s, u"wav"_s, root),
        QUrl::fromLocalFile(root + u"/Sounds/chuva-suave.wav"_s));
    QCOMPARE(FocusSoundPlayer::resourceURL(u"relogio-tictac"_s, u"wav"_s, root), std::nullopt);
    // The application's own resources hold no recording in this build; they are Qt resources.
    QCOMPARE(FocusSoundPlayer::resourceURL(u"cafe"_s, u"wav"_s, FocusSoundPlayer::defaultResourceRoot()),
        std::nullopt);
    const auto picture
        = FocusSoundPlayer::resourceURL(u"tolpa-fone"_s, u"png"_s, u":/qt/qml/Orvi/Support/resources"_s);
    QCOMPARE(picture, QUrl(u"qrc:/qt/qml/Orvi/Support/resources/tolpa-fone.png"_s));
    QString reason;
    // loadBuffer reports through its callback why a file could not be decoded: a PNG is not a WAV,
    // and a missing local file has its own reason.
    QVERIFY(!FocusSoundPlayer::loadBuffer(*picture, [&](const QString &why) { reason = why; }));
    QCOMPARE(reason, u"não consegui abrir o arquivo (não é um arquivo WAV)."_s);
    QVERIFY(!FocusSoundPlayer::loadBuffer(
        QUrl::fromLocalFile(root + u"/nada.wav"_s), [&](const QString &why) { reason = why; }));
    QCOMPARE(reason, u"não consegui abrir o arquivo (o arquivo não existe)."_s);
}

void tst_FocusSoundPlayer::stopWithFade_data()
{
    QTest::addColumn<double>("volume");
    QTest::addColumn<bool>("playingRightAfter");
    QTest::addColumn<double>("levelHalfway");
    QTest::newRow("inaudible: at once") << 0.0005 << false << 0.0005;
    QTest::newRow("audible: fades out over 1 s") << 0.5 << true << 0.25;
}

// A near-silent volume stops at once, with no fade and no change of level. An audible one keeps
// playing while it fades over 1 s: 0.5 falls to 0.25 after 0.5 s and is stopped by 1.1 s.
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

// A new output restarts the sound from level 0 and fades in again. Once a fade-out has begun, an
// output change starts nothing, and the fade still ends with the output stopped.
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

// restartIfNeeded starts nothing while the output runs, but after the system stops the output it
// starts the same noise again.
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

// The end bell's level is held between 0.3 and 1, and NaN rings at 0.3.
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
