#pragma once

// The welcome alert's lines for the modules this build registers: a module that is not there is
// never announced, and the clipboard's sentence shows only with the clipboard. In a Wayland session
// a line says where the shortcut falls short, unless the desktop's shortcut service holds it; under
// sway it names the bindsym line that makes it work everywhere. Where no tray host is seen, the
// tray's line says so and how the settings open without it. The last line points to the permissions
// guide in the settings.

#include "core/Modules/ModuleDescriptor.hpp"

#include <QList>
#include <QStringList>

namespace orvi::WelcomeText {

// The alert's title.
QString title();

// What the session changes for the global shortcut.
struct Session {
    // A Wayland session: the shortcut's X11 grab sees no keys over Wayland windows.
    bool wayland = false;
    // The settings offer to write the shortcut into the desktop's own shortcuts.
    bool desktopShortcutAction = false;
    // The desktop's own shortcut service holds the shortcuts: they fire over every window, and its
    // settings list them.
    bool desktopShortcutService = false;
    // A tray shows Orvi's icon: a StatusNotifierItem host or an X11 system tray answers.
    bool trayHost = true;
    // Under sway: the bindsym line of its configuration that runs the shortcut over every window.
    // sway gives Orvi's panel no keyboard: no key is named that only the panel would take.
    QString swayBinding = {};
};

// The informative lines, in order, for the registered modules in display order.
QStringList lines(const QList<ModuleDescriptor> &registered, Session session = {});

// "A", "A e B", "A, B e C".
QString joinedTitles(const QStringList &titles);

} // namespace orvi::WelcomeText
