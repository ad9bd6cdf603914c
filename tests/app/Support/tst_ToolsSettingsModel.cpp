/*
 * Tests the tools settings model over an in-memory defaults store. Each setter clamps its
 * candidate, does nothing when the result equals the current value, and otherwise saves it, emits
 * the matching Qt signal and calls the matching callback. A second model built on the same store
 * reads back what the first one saved.
 */
#include "app/Support/ToolsSettingsModel.hpp"
#include "core/Settings/DefaultsDataStore.hpp"
#include "core/Settings/MemoryUserDefaults.hpp"
#include "core/Settings/SettingsKeys.hpp"

#include <QSignalSpy>
#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

class tst_ToolsSettingsModel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void emptyDomainGivesDefaults();
    void changesArePublishedSavedAndReported();
    void equalCandidateChangesNothing();
};

void tst_ToolsSettingsModel::emptyDomainGivesDefaults()
{
    MemoryUserDefaults defaults;
    DefaultsDataStore data(defaults);
    ToolsSettingsModel model(data);
    QCOMPARE(model.meetings(), MeetingBarSettings());
    QCOMPARE(model.caffeine(), CaffeineSettings());
    QCOMPARE(model.pomodoro(), PomodoroSettings());
    // Reading defaults must not write them into the store.
    QVERIFY(defaults.keys().isEmpty());
}

void tst_ToolsSettingsModel::changesArePublishedSavedAndReported()
{
    MemoryUserDefaults defaults;
    DefaultsDataStore data(defaults);
    ToolsSettingsModel model(data);
    QSignalSpy pomodoroSignal(&model, &ToolsSettingsModel::pomodoroChanged);
    QList<PomodoroSettings> reported;
    // The callback is checked alongside the Qt signal; both must fire exactly once for one change.
    model.onPomodoroChanged = [&](const PomodoroSettings &p) { reported.append(p); };
    PomodoroSettings p;
    p.focusMinutes = 999;
    model.setPomodoro(p);
    // 999 focus minutes is clamped to 180, and the clamped value is what is reported and saved.
    QCOMPARE(model.pomodoro().focusMinutes, 180);
    QCOMPARE(pomodoroSignal.size(), 1);
    QCOMPARE(reported, QList<PomodoroSettings> {model.pomodoro()});

    MeetingBarSettings m;
    m.alertsEnabled = true;
    model.setMeetings(m);
    model.setCaffeine({CaffeineDuration::minutes15, CaffeineMode::systemOnly, true});

    // A fresh model on the same store proves the values were written, not just held in memory.
    ToolsSettingsModel reloaded(data);
    QCOMPARE(reloaded.pomodoro(), model.pomodoro());
    QCOMPARE(reloaded.meetings(), model.meetings());
    QCOMPARE(reloaded.caffeine(),
        (CaffeineSettings {CaffeineDuration::minutes15, CaffeineMode::systemOnly, true}));
}

void tst_ToolsSettingsModel::equalCandidateChangesNothing()
{
    MemoryUserDefaults defaults;
    DefaultsDataStore data(defaults);
    ToolsSettingsModel model(data);
    QSignalSpy meetings(&model, &ToolsSettingsModel::meetingsChanged);
    QSignalSpy caffeine(&model, &ToolsSettingsModel::caffeineChanged);
    int reports = 0;
    model.onMeetingsChanged = [&](const MeetingBarSettings &) { ++reports; };
    model.onCaffeineChanged = [&](const CaffeineSettings &) { ++reports; };
    MeetingBarSettings m;
    m.lookaheadHours = 7; // clamps back to the current 4
    model.setMeetings(m);
    // A default caffeine candidate equals the current value, so it counts as no change.
    model.setCaffeine(CaffeineSettings());
    QCOMPARE(meetings.size(), 0);
    QCOMPARE(caffeine.size(), 0);
    QCOMPARE(reports, 0);
    // No key is written when nothing changed.
    QVERIFY(!defaults.contains(SettingsKeys::meetings));
    QVERIFY(!defaults.contains(SettingsKeys::caffeine));
}

QTEST_GUILESS_MAIN(tst_ToolsSettingsModel)
#include "tst_ToolsSettingsModel.moc"
