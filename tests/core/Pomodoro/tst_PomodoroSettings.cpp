/*
 * Qt Test cases for PomodoroSettings: JSON decoding where each bad field falls back on its own,
 * encoding of the defaults plus a full round trip, clamping of numbers and sound IDs, and the
 * phase helpers. Each *_data slot adds named rows, and the slot of the same name reads them with
 * QFETCH, so QtTest runs each check once per row. decode() is the one path from raw bytes into
 * fromJson for the decoding cases.
 */
#include "core/Pomodoro/PomodoroSettings.hpp"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <limits>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {
// Parses the bytes and passes an array on as an array and anything else as an object. Text that is
// not valid JSON becomes an empty object, because QJsonDocument::object() returns one for a null
// document.
std::optional<PomodoroSettings> decode(const QByteArray &json)
{
    const QJsonDocument doc = QJsonDocument::fromJson(json);
    return PomodoroSettings::fromJson(doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object()));
}
} // namespace

class tst_PomodoroSettings : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fieldsFallBackOneByOne_data();
    void fieldsFallBackOneByOne();
    void topLevelMustBeObject();
    void encoding();
    void clamped_data();
    void clamped();
    void soundID_data();
    void soundID();
    void phases();
};

// Each row changes only one or two fields, so a bad value can be seen to fall back to its default
// alone. In "text focus, good cycles", the text "30" leaves focusMinutes at its default while
// cyclesBeforeLongBreak 6 is still read.
void tst_PomodoroSettings::fieldsFallBackOneByOne_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<PomodoroSettings>("expected");
    QTest::newRow("empty object") << QByteArray("{}") << PomodoroSettings();
    PomodoroSettings cycles6;
    cycles6.cyclesBeforeLongBreak = 6;
    QTest::newRow("text focus, good cycles")
        << QByteArray(R"({"focusMinutes":"30","cyclesBeforeLongBreak":6})") << cycles6;
    // 25.5 is not a whole number, so focusMinutes keeps its default instead of being truncated to
    // 25.
    QTest::newRow("fractional focus") << QByteArray(R"({"focusMinutes":25.5})") << PomodoroSettings();
    QTest::newRow("null sound") << QByteArray(R"({"focusSoundID":null})") << PomodoroSettings();
    QTest::newRow("number sound") << QByteArray(R"({"focusSoundID":7})") << PomodoroSettings();
    // Flags take only JSON booleans; 0 is not read as false.
    QTest::newRow("number for a flag") << QByteArray(R"({"notifyOnPhaseEnd":0})") << PomodoroSettings();
    // Volume given as text is not parsed, even when the text holds a valid number.
    QTest::newRow("text volume") << QByteArray(R"({"soundVolume":"0.9"})") << PomodoroSettings();
    PomodoroSettings outOfRange;
    outOfRange.focusMinutes = 0;
    outOfRange.longBreakMinutes = 500;
    outOfRange.soundVolume = 7;
    outOfRange.focusSoundID = QString();
    // fromJson does no range checks: 0, 500 and 7 are kept as read, and an empty sound ID is kept
    // as a present value. Limits are applied only by clamped().
    QTest::newRow("out of range kept as read")
        << QByteArray(R"({"focusMinutes":0,"longBreakMinutes":500,"soundVolume":7,"focusSoundID":""})")
        << outOfRange;
}

void tst_PomodoroSettings::fieldsFallBackOneByOne()
{
    QFETCH(QByteArray, json);
    QFETCH(PomodoroSettings, expected);
    const auto decoded = decode(json);
    // Checked before the dereference on the next line, which would otherwise read an empty
    // optional.
    QVERIFY(decoded);
    QCOMPARE(*decoded, expected);
}

// Only a JSON object decodes. An array or a bare number gives no settings at all, not the
// defaults.
void tst_PomodoroSettings::topLevelMustBeObject()
{
    QVERIFY(!decode("[]"));
    QVERIFY(!PomodoroSettings::fromJson(QJsonValue(3)));
}

void tst_PomodoroSettings::encoding()
{
    const QJsonObject defaults = PomodoroSettings().toJson();
    // The defaults write ten keys, and an absent sound ID is left out rather than written as null.
    // The compact text below is in alphabetical key order because QJsonObject keeps its keys
    // sorted.
    QCOMPARE(defaults.size(), 10);
    QVERIFY(!defaults.contains(u"focusSoundID"_s));
    QCOMPARE(QJsonDocument(defaults).toJson(QJsonDocument::Compact),
        QByteArray(R"({"autoStartNext":false,"cyclesBeforeLongBreak":4,"endSoundEnabled":true,)"
                   R"("focusMinutes":25,"longBreakMinutes":15,"notifyOnPhaseEnd":true,"shortBreakMinutes":5,)"
                   R"("showCounterInMenuBar":false,"soundDuringBreaks":false,"soundVolume":0.5})"));

    // Every field is set away from its default, including a sound ID, so the round trip below
    // covers the optional key too.
    PomodoroSettings s {50, 10, 30, 3, true, false, false, true, u"lareira"_s, 0.25, true};
    QCOMPARE(s.toJson().value(u"focusSoundID"_s).toString(), u"lareira"_s);
    QCOMPARE(PomodoroSettings::fromJson(s.toJson()), s);
}

// The rows fix the limits: focus 1–180, short break 1–60, long break 1–120, cycles 2–12, volume
// 0–1. A NaN or infinite volume is not moved to an edge but reset to 0.5; for example, minus
// infinity gives 0.5, not 0.
void tst_PomodoroSettings::clamped_data()
{
    QTest::addColumn<QList<qint64>>("minutes"); // focus, short, long, cycles
    QTest::addColumn<double>("volume");
    QTest::addColumn<QList<qint64>>("clampedMinutes");
    QTest::addColumn<double>("clampedVolume");
    QTest::newRow("below") << QList<qint64> {0, 0, 121, 1} << 1.7 << QList<qint64> {1, 1, 120, 2} << 1.0;
    QTest::newRow("above") << QList<qint64> {500, 61, -3, 13} << -0.2 << QList<qint64> {180, 60, 1, 12}
                           << 0.0;
    QTest::newRow("in range") << QList<qint64> {180, 60, 120, 12} << 0.3 << QList<qint64> {180, 60, 120, 12}
                              << 0.3;
    QTest::newRow("nan volume") << QList<qint64> {25, 5, 15, 4} << std::numeric_limits<double>::quiet_NaN()
                                << QList<qint64> {25, 5, 15, 4} << 0.5;
    QTest::newRow("infinite volume") << QList<qint64> {25, 5, 15, 4}
                                     << -std::numeric_limits<double>::infinity()
                                     << QList<qint64> {25, 5, 15, 4} << 0.5;
}

void tst_PomodoroSettings::clamped()
{
    QFETCH(QList<qint64>, minutes);
    QFETCH(double, volume);
    QFETCH(QList<qint64>, clampedMinutes);
    QFETCH(double, clampedVolume);
    PomodoroSettings s;
    s.focusMinutes = minutes[0];
    s.shortBreakMinutes = minutes[1];
    s.longBreakMinutes = minutes[2];
    s.cyclesBeforeLongBreak = minutes[3];
    s.soundVolume = volume;
    // Set to a non-default value to show that clamped() copies the fields it does not limit.
    s.autoStartNext = true;
    const PomodoroSettings c = s.clamped();
    // The braces contain commas, so the list is wrapped in parentheses to stay a single macro
    // argument.
    QCOMPARE(
        (QList<qint64> {c.focusMinutes, c.shortBreakMinutes, c.longBreakMinutes, c.cyclesBeforeLongBreak}),
        clampedMinutes);
    QCOMPARE(c.soundVolume, clampedVolume);
    QCOMPARE(c.autoStartNext, true);
}

// An empty ID counts as none. An ID of 64 characters is kept and one of 65 is dropped. The 64
// flags pass even though each flag is two code points, so the limit counts user-seen characters.
// Unknown IDs and surrounding spaces are kept, so clamped() neither looks IDs up nor trims them.
void tst_PomodoroSettings::soundID_data()
{
    QTest::addColumn<std::optional<QString>>("id");
    QTest::addColumn<std::optional<QString>>("kept");
    const QString sixtyFour(64, u'a');
    QTest::newRow("none") << std::optional<QString>() << std::optional<QString>();
    QTest::newRow("empty") << std::optional<QString>(QString()) << std::optional<QString>();
    QTest::newRow("64 characters") << std::optional<QString>(sixtyFour) << std::optional<QString>(sixtyFour);
    QTest::newRow("65 characters") << std::optional<QString>(sixtyFour + u"a"_s) << std::optional<QString>();
    // 64 flags are 64 characters but 256 UTF-16 units.
    QString flags;
    for (int i = 0; i < 64; ++i)
        flags += u"🇧🇷"_s;
    QTest::newRow("64 flags") << std::optional<QString>(flags) << std::optional<QString>(flags);
    QTest::newRow("unknown id, spaces kept")
        << std::optional<QString>(u" nada "_s) << std::optional<QString>(u" nada "_s);
}

void tst_PomodoroSettings::soundID()
{
    QFETCH(std::optional<QString>, id);
    QFETCH(std::optional<QString>, kept);
    PomodoroSettings s;
    s.focusSoundID = id;
    QCOMPARE(s.clamped().focusSoundID, kept);
}

void tst_PomodoroSettings::phases()
{
    // seconds() is the phase's minutes times 60: the default long break of 15 minutes gives 900.
    QCOMPARE(PomodoroSettings().seconds(PomodoroPhase::longBreak), 900.0);
    QCOMPARE(PomodoroSettings().minutes(PomodoroPhase::shortBreak), 5);
    QCOMPARE(PomodoroPhases::allCases(),
        (QList<PomodoroPhase> {PomodoroPhase::focus, PomodoroPhase::shortBreak, PomodoroPhase::longBreak}));
    QCOMPARE(PomodoroPhases::label(PomodoroPhase::shortBreak), u"Pausa curta"_s);
    QVERIFY(PomodoroPhases::isBreak(PomodoroPhase::longBreak));
    QVERIFY(!PomodoroPhases::isBreak(PomodoroPhase::focus));
    // fromRaw takes the raw case name exactly; any other text, such as "Foco", gives nullopt.
    QCOMPARE(PomodoroPhases::fromRaw(u"longBreak"_s), PomodoroPhase::longBreak);
    QCOMPARE(PomodoroPhases::fromRaw(u"Foco"_s), std::nullopt);
}

// Runs the tests with a QCoreApplication and no GUI. The .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(tst_PomodoroSettings)
#include "tst_PomodoroSettings.moc"
