/*
 * Qt Test cases for JSONSettingsStore, which keeps one settings type as JSON bytes under one key
 * of a DataStoring back end. load() decodes the stored bytes, passes the result through the
 * store's optional sanitizer, and falls back to the store's default when the bytes are missing or
 * cannot be decoded. save() writes the settings as compact JSON, sanitized where the store has a
 * sanitizer. DefaultsDataStore maps the data store onto a user-defaults object, while
 * MemoryDataStore keeps bytes in a plain map, so the same three stores are tested over both back
 * ends.
 */
#include "core/Agenda/MeetingBarSettings.hpp"
#include "core/Caffeine/CaffeineSettings.hpp"
#include "core/Pomodoro/PomodoroSettings.hpp"
#include "core/Settings/DefaultsDataStore.hpp"
#include "core/Settings/JSONSettingsStore.hpp"
#include "core/Settings/MemoryDataStore.hpp"
#include "core/Settings/MemoryUserDefaults.hpp"
#include "core/Settings/SettingsKeys.hpp"

#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

namespace {
// The three stores of the tools settings, over one data store.
struct ToolStores {
    JSONSettingsStore<MeetingBarSettings> meetings;
    JSONSettingsStore<CaffeineSettings> caffeine;
    JSONSettingsStore<PomodoroSettings> pomodoro;

    // Meetings and pomodoro get clamped() as their sanitizer; caffeine has none, so its values are
    // stored and loaded as given.
    explicit ToolStores(DataStoring &store)
        : meetings(SettingsKeys::meetings, store, MeetingBarSettings(true, 4, 18, false, 5),
            [](const MeetingBarSettings &s) { return s.clamped(); })
        , caffeine(SettingsKeys::caffeine, store, CaffeineSettings())
        , pomodoro(SettingsKeys::pomodoro, store, PomodoroSettings(),
              [](const PomodoroSettings &s) { return s.clamped(); })
    {
    }
};
} // namespace

class tst_JSONSettingsStore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void keys();
    void emptyDomainGivesDefaultsAndWritesNothing();
    void loadSanitizesButLeavesBytes();
    void undecodableGivesDefault_data();
    void undecodableGivesDefault();
    void saveSanitizesAndSurvivesReload();
    void storingNoneRemoves();
    void defaultsStoreIgnoresOtherKinds();
};

void tst_JSONSettingsStore::keys()
{
    // Stored settings are found by these exact strings, so changing one would leave existing data
    // unread.
    QCOMPARE(SettingsKeys::meetings, u"orvi.settings.meetings"_s);
    QCOMPARE(SettingsKeys::caffeine, u"orvi.settings.caffeine"_s);
    QCOMPARE(SettingsKeys::pomodoro, u"orvi.settings.pomodoro"_s);
    QCOMPARE(SettingsKeys::cursor, u"orvi.settings.cursor"_s);
}

// Three loads on an empty store give the defaults and do not write them back: no key exists
// afterwards. The caffeine default is 60 minutes, display and system, with the remaining time
// hidden.
void tst_JSONSettingsStore::emptyDomainGivesDefaultsAndWritesNothing()
{
    MemoryUserDefaults defaults;
    DefaultsDataStore data(defaults);
    ToolStores stores(data);
    QCOMPARE(stores.meetings.load(), MeetingBarSettings());
    QCOMPARE(stores.caffeine.load(),
        (CaffeineSettings {CaffeineDuration::minutes60, CaffeineMode::displayAndSystem, false}));
    QCOMPARE(stores.pomodoro.load(), PomodoroSettings());
    QVERIFY(defaults.keys().isEmpty());
}

// load() clamps what it returns (focus 500 becomes 180, volume 3 becomes 1.0) but leaves the
// stored bytes exactly as they were.
void tst_JSONSettingsStore::loadSanitizesButLeavesBytes()
{
    MemoryDataStore data;
    const QByteArray stored = R"({"focusMinutes":500,"soundVolume":3})";
    data.values.insert(SettingsKeys::pomodoro, stored);
    const PomodoroSettings loaded = ToolStores(data).pomodoro.load();
    QCOMPARE(loaded.focusMinutes, 180);
    QCOMPARE(loaded.soundVolume, 1.0);
    QCOMPARE(data.values.value(SettingsKeys::pomodoro), stored);
}

// Each row corrupts one key only, and all three stores are expected to give their defaults.
// Meeting settings missing one key ("leadMinutes") are refused whole, unlike pomodoro's per-field
// fallback. A caffeine duration of 600 is not one of the known cases. Empty bytes also count as
// undecodable.
void tst_JSONSettingsStore::undecodableGivesDefault_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("not json") << SettingsKeys::meetings << QByteArray("{\"showTextInMenuBar\":");
    QTest::newRow("meeting key missing") << SettingsKeys::meetings
                                         << QByteArray(R"({"showTextInMenuBar":false,"lookaheadHours":8,)"
                                                       R"("titleMaxChars":20,"alertsEnabled":true})");
    QTest::newRow("caffeine duration unknown")
        << SettingsKeys::caffeine
        << QByteArray(R"({"duration":600,"mode":"systemOnly","showRemainingInMenuBar":true})");
    QTest::newRow("pomodoro array") << SettingsKeys::pomodoro << QByteArray("[1,2]");
    QTest::newRow("empty bytes") << SettingsKeys::caffeine << QByteArray();
}

void tst_JSONSettingsStore::undecodableGivesDefault()
{
    QFETCH(QString, key);
    QFETCH(QByteArray, bytes);
    MemoryDataStore data;
    data.values.insert(key, bytes);
    ToolStores stores(data);
    QCOMPARE(stores.meetings.load(), MeetingBarSettings());
    QCOMPARE(stores.caffeine.load(), CaffeineSettings());
    QCOMPARE(stores.pomodoro.load(), PomodoroSettings());
    // A failed decode leaves the bad bytes in place rather than replacing them with the default.
    QCOMPARE(data.values.value(key), bytes);
}

void tst_JSONSettingsStore::saveSanitizesAndSurvivesReload()
{
    // The first stores and their DefaultsDataStore live in an inner scope, so the reload below can
    // see only what reached the MemoryUserDefaults.
    MemoryUserDefaults defaults;
    {
        DefaultsDataStore data(defaults);
        ToolStores stores(data);
        MeetingBarSettings meetings;
        meetings.titleMaxChars = 100;
        meetings.lookaheadHours = 12;
        stores.meetings.save(meetings);
        PomodoroSettings pomodoro;
        pomodoro.cyclesBeforeLongBreak = 1;
        pomodoro.focusSoundID = u"chuva"_s;
        stores.pomodoro.save(pomodoro);
        stores.caffeine.save({CaffeineDuration::indefinite, CaffeineMode::systemOnly, true});
    }
    // Caffeine is written as given, with indefinite stored as duration 0; the keys come out
    // sorted.
    QCOMPARE(defaults.data(SettingsKeys::caffeine),
        QByteArray(R"({"duration":0,"mode":"systemOnly","showRemainingInMenuBar":true})"));
    // The meeting settings were sanitized before writing: titleMaxChars 100 became 40, while
    // lookaheadHours 12 was kept.
    QCOMPARE(defaults.data(SettingsKeys::meetings),
        QByteArray(R"({"alertsEnabled":false,"leadMinutes":5,"lookaheadHours":12,"showTextInMenuBar":true,)"
                   R"("titleMaxChars":40})"));

    DefaultsDataStore data(defaults);
    ToolStores reloaded(data);
    QCOMPARE(reloaded.meetings.load(), MeetingBarSettings(true, 12, 40, false, 5));
    // A saved cycle count of 1 comes back as 2, the lowest value the clamp allows.
    QCOMPARE(reloaded.pomodoro.load().cyclesBeforeLongBreak, 2);
    QCOMPARE(reloaded.pomodoro.load().focusSoundID, u"chuva"_s);
    QCOMPARE(reloaded.caffeine.load(),
        (CaffeineSettings {CaffeineDuration::indefinite, CaffeineMode::systemOnly, true}));
}

void tst_JSONSettingsStore::storingNoneRemoves()
{
    MemoryUserDefaults defaults;
    DefaultsDataStore data(defaults);
    ToolStores stores(data);
    stores.caffeine.save({CaffeineDuration::hours2, CaffeineMode::systemOnly, false});
    QCOMPARE(stores.caffeine.load().duration, CaffeineDuration::hours2);
    // Storing nullopt removes the key from the defaults instead of writing an empty value, and the
    // next load gives the default.
    data.storeData(std::nullopt, SettingsKeys::caffeine);
    QVERIFY(!defaults.contains(SettingsKeys::caffeine));
    QCOMPARE(stores.caffeine.load(), CaffeineSettings());

    MemoryDataStore memory;
    memory.storeData(QByteArray("x"), u"k"_s);
    QCOMPARE(memory.storedData(u"k"_s), QByteArray("x"));
    memory.storeData(std::nullopt, u"k"_s);
    QCOMPARE(memory.storedData(u"k"_s), std::nullopt);
}

// DefaultsDataStore returns only values stored as data. The same JSON written as a string is
// invisible to it, so the caffeine store falls back to its default.
void tst_JSONSettingsStore::defaultsStoreIgnoresOtherKinds()
{
    MemoryUserDefaults defaults;
    defaults.setString(SettingsKeys::caffeine,
        u"{\"duration\":900,\"mode\":\"systemOnly\",\"showRemainingInMenuBar\":true}"_s);
    DefaultsDataStore data(defaults);
    QCOMPARE(data.storedData(SettingsKeys::caffeine), std::nullopt);
    QCOMPARE(ToolStores(data).caffeine.load(), CaffeineSettings());
}

QTEST_GUILESS_MAIN(tst_JSONSettingsStore)
#include "tst_JSONSettingsStore.moc"
