/*
 * Qt Test cases for OrviSettingsFixed, which takes the settings a user chose and returns them with
 * some fields forced to fixed values and the rest passed through. Each function is also checked to
 * be idempotent: applying it to its own output gives the same value back.
 */
#include "core/Settings/OrviSettingsFixed.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

class tst_OrviSettingsFixed : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void alwaysOnSwitches();
    void meetings();
    void caffeine();
    void pomodoro();
};

void tst_OrviSettingsFixed::alwaysOnSwitches()
{
    // Both switches are expected to be true.
    QVERIFY(OrviSettingsFixed::systemNowPlayingAlwaysOn);
    QVERIFY(OrviSettingsFixed::artworkDownloadAlwaysOn);
}

void tst_OrviSettingsFixed::meetings()
{
    // lookaheadHours and titleMaxChars are replaced by 4 and 18 whatever was chosen. The menu-bar
    // text, alert and lead-minute choices come out as chosen.
    MeetingBarSettings chosen;
    chosen.lookaheadHours = 12;
    chosen.titleMaxChars = 40;
    chosen.showTextInMenuBar = true;
    chosen.alertsEnabled = false;
    chosen.leadMinutes = 10;
    const MeetingBarSettings pinned = OrviSettingsFixed::meetings(chosen);
    QCOMPARE(pinned.lookaheadHours, 4);
    QCOMPARE(pinned.titleMaxChars, 18);
    QCOMPARE(pinned.showTextInMenuBar, true);
    QCOMPARE(pinned.alertsEnabled, false);
    QCOMPARE(pinned.leadMinutes, 10);
    QCOMPARE(OrviSettingsFixed::meetings(pinned), pinned);
}

void tst_OrviSettingsFixed::caffeine()
{
    // The duration is kept, the mode is forced to display and system, and the remaining-time
    // display is turned off.
    const CaffeineSettings chosen {CaffeineDuration::hours2, CaffeineMode::systemOnly, true};
    const CaffeineSettings pinned = OrviSettingsFixed::caffeine(chosen);
    QCOMPARE(pinned.duration, CaffeineDuration::hours2);
    QCOMPARE(pinned.mode, CaffeineMode::displayAndSystem);
    QCOMPARE(pinned.showRemainingInMenuBar, false);
    QCOMPARE(OrviSettingsFixed::caffeine(pinned), pinned);
}

void tst_OrviSettingsFixed::pomodoro()
{
    // Every field starts away from its default, so each pinned value is visible. Durations,
    // notification, end sound, sound ID and volume pass through. Cycles are pinned to 4, and
    // auto-start, the menu-bar counter and sound during breaks are forced off.
    PomodoroSettings chosen;
    chosen.focusMinutes = 50;
    chosen.shortBreakMinutes = 10;
    chosen.longBreakMinutes = 30;
    chosen.cyclesBeforeLongBreak = 6;
    chosen.autoStartNext = true;
    chosen.notifyOnPhaseEnd = false;
    chosen.endSoundEnabled = false;
    chosen.showCounterInMenuBar = true;
    chosen.focusSoundID = u"chuva"_s;
    chosen.soundVolume = 0.8;
    chosen.soundDuringBreaks = true;
    const PomodoroSettings pinned = OrviSettingsFixed::pomodoro(chosen);
    QCOMPARE(pinned.focusMinutes, 50);
    QCOMPARE(pinned.shortBreakMinutes, 10);
    QCOMPARE(pinned.longBreakMinutes, 30);
    QCOMPARE(pinned.notifyOnPhaseEnd, false);
    QCOMPARE(pinned.endSoundEnabled, false);
    QCOMPARE(pinned.focusSoundID, std::optional(u"chuva"_s));
    QCOMPARE(pinned.soundVolume, 0.8);
    QCOMPARE(pinned.cyclesBeforeLongBreak, 4);
    QCOMPARE(pinned.autoStartNext, false);
    QCOMPARE(pinned.showCounterInMenuBar, false);
    QCOMPARE(pinned.soundDuringBreaks, false);
    QCOMPARE(OrviSettingsFixed::pomodoro(pinned), pinned);
}

QTEST_GUILESS_MAIN(tst_OrviSettingsFixed)
#include "tst_OrviSettingsFixed.moc"
