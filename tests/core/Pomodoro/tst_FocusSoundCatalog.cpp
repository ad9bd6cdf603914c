/*
 * Checks the focus sound catalog and the play policy. The catalog holds an ordered list of loops,
 * each either backed by a sound file or generated as noise, plus a separate end bell. sound()
 * looks a loop up by an optional id, and fallbackNoise() maps a loop to a generated noise.
 * FocusSoundPolicy::shouldPlay decides from the settings, run state, phase and a manual flag
 * whether the chosen sound plays.
 */
#include "core/Pomodoro/FocusSoundCatalog.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

class tst_FocusSoundCatalog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void loops();
    void sound_data();
    void sound();
    void fallback_data();
    void fallback();
    void shouldPlay_data();
    void shouldPlay();
};

void tst_FocusSoundCatalog::loops()
{
    QStringList ids;
    QStringList names;
    for (const FocusSound &loop : FocusSoundCatalog::loops()) {
        ids << loop.id;
        names << loop.name;
    }
    QCOMPARE(ids,
        (QStringList {u"chuva-interna"_s, u"chuva-suave"_s, u"cafe"_s, u"floresta-vento"_s, u"relogio"_s,
            u"ruido-branco"_s, u"ruido-rosa"_s, u"ruido-marrom"_s}));
    QCOMPARE(names,
        (QStringList {u"Chuva (de dentro de casa)"_s, u"Chuva suave"_s, u"Cafeteria"_s, u"Floresta e vento"_s,
            u"Relógio (tique-taque)"_s, u"Ruído branco"_s, u"Ruído rosa"_s, u"Ruído marrom"_s}));
    // Index 4 is the clock loop in the order checked above: a wav file with its own license text.
    const FocusSound &clock = FocusSoundCatalog::loops().at(4);
    QCOMPARE(clock.source, FocusSoundSource::file(u"relogio-tictac"_s, u"wav"_s));
    QCOMPARE(clock.license, u"CC0 1.0"_s);
    QVERIFY(clock.isFile());
    // Index 7 is brown noise, made by the program, so it has no file and its author and license
    // fields hold fixed texts.
    const FocusSound &brown = FocusSoundCatalog::loops().at(7);
    QCOMPARE(brown.source, FocusSoundSource::generated(NoiseKind::brown));
    QCOMPARE(brown.author, u"gerado pelo Orvi"_s);
    QCOMPARE(brown.license, u"sem arquivo"_s);
    QVERIFY(!brown.isFile());
    // The bell sits outside loops() and is file-backed like the clock.
    QCOMPARE(FocusSoundCatalog::endBell().id, u"sino"_s);
    QCOMPARE(FocusSoundCatalog::endBell().name, u"Sino (fim de fase)"_s);
    QCOMPARE(FocusSoundCatalog::endBell().source, FocusSoundSource::file(u"sino"_s, u"wav"_s));
}

// The bell id, an empty or missing id, and an id whose letter case differs all give no sound.
void tst_FocusSoundCatalog::sound_data()
{
    QTest::addColumn<std::optional<QString>>("id");
    QTest::addColumn<QString>("name");
    QTest::newRow("pink") << std::optional(u"ruido-rosa"_s) << u"Ruído rosa"_s;
    QTest::newRow("coffee") << std::optional(u"cafe"_s) << u"Cafeteria"_s;
    QTest::newRow("bell is no focus sound") << std::optional(u"sino"_s) << QString();
    QTest::newRow("empty") << std::optional(QString()) << QString();
    QTest::newRow("none") << std::optional<QString>() << QString();
    QTest::newRow("case differs") << std::optional(u"Cafe"_s) << QString();
}

void tst_FocusSoundCatalog::sound()
{
    QFETCH(std::optional<QString>, id);
    QFETCH(QString, name);
    const auto found = FocusSoundCatalog::sound(id);
    QCOMPARE(found ? found->name : QString(), name);
}

// The rain and forest loops fall back to pink noise, the clock to brown, and the café and brown
// noise to white. White noise maps to itself.
void tst_FocusSoundCatalog::fallback_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("substitute");
    QTest::newRow("soft rain") << u"chuva-suave"_s << u"ruido-rosa"_s;
    QTest::newRow("indoor rain") << u"chuva-interna"_s << u"ruido-rosa"_s;
    QTest::newRow("forest") << u"floresta-vento"_s << u"ruido-rosa"_s;
    QTest::newRow("clock") << u"relogio"_s << u"ruido-marrom"_s;
    QTest::newRow("coffee") << u"cafe"_s << u"ruido-branco"_s;
    QTest::newRow("brown") << u"ruido-marrom"_s << u"ruido-branco"_s;
    QTest::newRow("white stands for itself") << u"ruido-branco"_s << u"ruido-branco"_s;
}

// sound(id) is dereferenced without a check, which holds only because every row uses an id from
// the loop list.
void tst_FocusSoundCatalog::fallback()
{
    QFETCH(QString, id);
    QFETCH(QString, substitute);
    QCOMPARE(FocusSoundCatalog::fallbackNoise(*FocusSoundCatalog::sound(id)).id, substitute);
}

// From the rows: with no sound chosen nothing plays, even by hand, and a running focus plays. A
// running break plays only with soundDuringBreaks on. A paused focus plays only by hand, and
// manual also plays while idle.
void tst_FocusSoundCatalog::shouldPlay_data()
{
    QTest::addColumn<bool>("hasSound");
    QTest::addColumn<bool>("duringBreaks");
    QTest::addColumn<PomodoroRunState>("state");
    QTest::addColumn<PomodoroPhase>("phase");
    QTest::addColumn<bool>("manual");
    QTest::addColumn<bool>("expected");
    using S = PomodoroRunState;
    using P = PomodoroPhase;
    QTest::newRow("no sound, by hand") << false << true << S::running << P::focus << true << false;
    QTest::newRow("running focus") << true << false << S::running << P::focus << false << true;
    QTest::newRow("short break, breaks off")
        << true << false << S::running << P::shortBreak << false << false;
    QTest::newRow("short break, breaks on") << true << true << S::running << P::shortBreak << false << true;
    QTest::newRow("long break, breaks on") << true << true << S::running << P::longBreak << false << true;
    QTest::newRow("paused focus") << true << false << S::paused << P::focus << false << false;
    QTest::newRow("paused focus, by hand") << true << false << S::paused << P::focus << true << true;
    QTest::newRow("idle, by hand") << true << false << S::idle << P::shortBreak << true << true;
}

void tst_FocusSoundCatalog::shouldPlay()
{
    QFETCH(bool, hasSound);
    QFETCH(bool, duringBreaks);
    QFETCH(PomodoroRunState, state);
    QFETCH(PomodoroPhase, phase);
    QFETCH(bool, manual);
    QFETCH(bool, expected);
    // focusSoundID is set only for rows with a sound; the untouched default plays nothing, as the
    // first row shows.
    PomodoroSettings settings;
    if (hasSound)
        settings.focusSoundID = u"ruido-rosa"_s;
    settings.soundDuringBreaks = duringBreaks;
    QCOMPARE(FocusSoundPolicy::shouldPlay(settings, state, phase, manual), expected);
}

// QTEST_APPLESS_MAIN runs the slots without creating any application object.
QTEST_APPLESS_MAIN(tst_FocusSoundCatalog)
#include "tst_FocusSoundCatalog.moc"
