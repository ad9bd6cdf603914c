/*
 * Bundles the pomodoro, caffeine and meeting-alerts tools with the simulated notification,
 * scheduler, audio, power and workspace services they use, all driven by a caller's SimMainQueue
 * and SimClock. The constructor grants notification permission, registers and enables the
 * pomodoro, caffeine and agenda modules, and switches the meeting alerts on. sources() then hands
 * the three tools to the island. scheduleMeeting feeds one sample meeting and ticks the alerts, so
 * its state can be checked at once.
 */
#pragma once

// The three carried tool modules the island follows (pomodoro, keep-awake, the agenda's meeting
// alerts) over sim services, in a registry that admits and enables them as a build registering them
// would.

#include "app/Agenda/MeetingAlertsController.hpp"
#include "app/Caffeine/CaffeineModule.hpp"
#include "app/Notifications/NotificationRouter.hpp"
#include "app/Pomodoro/PomodoroModule.hpp"
#include "app/Shell/IslandActivityModel.hpp"
#include "app/Support/ToolsSettingsModel.hpp"
#include "core/Modules/ModuleRegistry.hpp"
#include "core/Modules/PlannedModule.hpp"
#include "core/Settings/MemoryDataStore.hpp"
#include "core/Settings/MemoryUserDefaults.hpp"
#include "platform/sim/SimAudioOutput.hpp"
#include "platform/sim/SimClock.hpp"
#include "platform/sim/SimMainQueue.hpp"
#include "platform/sim/SimNotificationScheduler.hpp"
#include "platform/sim/SimNotifications.hpp"
#include "platform/sim/SimPowerAssertions.hpp"
#include "platform/sim/SimWorkspace.hpp"

namespace orvi::test {

struct CarriedToolModels {
    MemoryUserDefaults defaults;
    // The predicate admits every module ID, so each module registered in the constructor is
    // accepted.
    ModuleRegistry registry {ModuleSettingsStore(defaults), [](const ModuleID &) { return true; }};
    MemoryDataStore store;
    ToolsSettingsModel tools {store};
    SimNotifications notifications;
    SimNotificationScheduler scheduler;
    NotificationRouter router;
    SimAudioOutput audio;
    SimPowerAssertions power;
    SimWorkspace workspace;
    // These tools are declared after the services they take, because members are built in
    // declaration order and the initializers below pass those services in.
    PomodoroModule pomodoro;
    CaffeineModule caffeine;
    MeetingAlertsController meetings;
    // agenda is registered only as a PlannedModule, so it can be enabled in the registry; the
    // meeting alerts themselves live in meetings.
    PlannedModule agenda {ModuleDescriptor {ModuleID(QStringLiteral("agenda")), QStringLiteral("Agenda"),
                              QStringLiteral("calendar"), {}, true},
        QString()};

    CarriedToolModels(SimMainQueue &queue, SimClock &clock)
        : scheduler(queue)
        , router(notifications, queue)
        , pomodoro({tools, router, scheduler, audio, workspace, queue, clock})
        , caffeine({tools, power, workspace, queue, clock})
        , meetings({tools, router, scheduler, queue, clock})
    {
        // Permission is set before any tool runs, so the sim reports notifications as authorized.
        notifications.status = NotificationAuthorization::authorized;
        for (OrviModule *module : std::initializer_list<OrviModule *> {&pomodoro, &caffeine, &agenda}) {
            registry.registerModule(module);
            registry.setEnabled(true, module->descriptor().id);
        }
        // meetings is not a registered module, so it is switched on directly.
        meetings.setActive(true);
    }

    IslandToolSources sources() { return {&pomodoro.model(), &caffeine.model(), &meetings}; }

    // One meeting with a call link (the alerts count no other), as the agenda hands it over.
    void scheduleMeeting(const QString &title, const QDateTime &start)
    {
        const MeetingLink link {MeetingProvider::googleMeet,
            QStringLiteral("https://meet.google.com/abc-defg-hij"), QStringLiteral("notes")};
        // The meeting ends 1800 seconds after it starts; for example, a 10:00 start gives a 10:30
        // end.
        meetings.setSamples({{QStringLiteral("m1"), title, start, start.addSecs(1800), false, false,
            MeetingAttendance::accepted, link}});
        // tick makes the controller take up the new sample right away, without advancing the
        // clock.
        meetings.tick();
    }
};

} // namespace orvi::test
