#pragma once

// What kind of desktop session Orvi runs in (an X11 session, or a Wayland one where Orvi is an
// XWayland client) and which desktop it is, as the session's environment tells.

#include <QString>
#include <QStringList>

namespace orvi {

enum class SessionType { x11, wayland };

struct DesktopSessionFacts {
    SessionType type = SessionType::x11;
    // The desktop's names, most specific first ("ubuntu", "GNOME"); empty when unknown.
    QStringList desktops;

    bool isWayland() const { return type == SessionType::wayland; }
    // Whether the desktop goes by `name` (case-insensitive: "GNOME", "KDE").
    bool isDesktop(const QString &name) const;

    // From XDG_SESSION_TYPE, WAYLAND_DISPLAY, XDG_CURRENT_DESKTOP and SWAYSOCK. A Wayland display
    // alone makes a Wayland session (some login managers leave the session type unset or "tty"); sway
    // names no desktop, but gives its programs its socket.
    static DesktopSessionFacts fromEnvironment(const QString &sessionType, const QString &waylandDisplay,
        const QString &currentDesktop, const QString &swaySocket = {});

    friend bool operator==(const DesktopSessionFacts &, const DesktopSessionFacts &) = default;
};

} // namespace orvi
