#pragma once

// What every settings-window test builds the window over, before its own services: motion reduced,
// the sim clock and main queue, defaults in memory, the shell preferences and global shortcuts over
// them, and the sim screens.

#include "ReducedMotion.hpp"
#include "app/Shell/ShellPreferencesModel.hpp"
#include "app/Support/GlobalShortcut.hpp"
#include "core/Settings/MemoryUserDefaults.hpp"
#include "platform/sim/SimClock.hpp"
#include "platform/sim/SimGlobalShortcuts.hpp"
#include "platform/sim/SimMainQueue.hpp"
#include "platform/sim/SimScreens.hpp"

#include <QString>

namespace orvi::test {

struct SettingsWindowBench {
    // One laptop screen, 1512 × 982.
    void useLaptopScreen()
    {
        using namespace Qt::StringLiterals;
        screens.setScreens(
            {{{u"eDP-1"_s, u"Acme"_s, u"M"_s, u"1"_s}, {0, 0, 1512, 982}, {0, 0, 1512, 982}, 0, 1}});
    }

    ReducedMotion motion;
    SimClock clock;
    SimMainQueue queue {clock};
    MemoryUserDefaults defaults;
    ShellPreferencesModel prefs {ShellPreferencesStore(defaults)};
    SimGlobalShortcuts system;
    GlobalShortcut shortcuts {defaults, system};
    SimScreens screens;
};

} // namespace orvi::test
