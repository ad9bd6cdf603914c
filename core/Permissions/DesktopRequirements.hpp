#pragma once

// What Orvi needs from a Linux desktop, each item with its state from the latest probe, what it is
// used for, what stops without it and a real way to fix it: a package to install where one does,
// otherwise what to do. Pure: the probes are the DesktopServices port's.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace orvi {

enum class KeyringState { missing, noDefaultCollection, locked, unlocked };
// Where Orvi draws: an X server of a session of its own, XWayland, or no X server at all.
enum class DisplayServer { x11, xwayland, none };
enum class PerlState { missing, noNetDBus, ready };

// One probe of the desktop.
struct DesktopServicesState {
    KeyringState keyring = KeyringState::missing;
    // A service owns org.freedesktop.Notifications, or the bus can start one.
    bool notificationServer = false;
    // A StatusNotifier host or an X11 system tray.
    bool trayHost = false;
    DisplayServer display = DisplayServer::x11;
    // The X server offers the XTest extension.
    bool xtest = false;
    PerlState perl = PerlState::missing;
    bool xdgOpen = false;
    // A program is chosen for web links: xdg-open has somewhere to send them.
    bool webLinkHandler = false;
    // Debian's package tool is here: the fixes may name its commands.
    bool apt = false;
    // XDG_CURRENT_DESKTOP, as the session sets it ("GNOME", "KDE", "XFCE"…).
    QString desktop;
    // The compositor's scripting answers on the bus (KWin): it moves and places Wayland windows.
    bool compositorScripting = false;
    // The Wayland clipboard is read through the compositor's data-control (KWin, sway).
    bool waylandClipboard = false;

    friend bool operator==(const DesktopServicesState &, const DesktopServicesState &) = default;
};

// `notNeeded`: absent, and nothing this build does uses it, so nothing is wrong.
enum class RequirementStatus { ready, limited, missing, notNeeded };

struct DesktopRequirement {
    QString id;
    QString title;
    // The symbol image shown before the title.
    QString symbol;
    QStringList usedFor;
    QString withoutIt;
    RequirementStatus status = RequirementStatus::missing;
    QString stateText;
    // Empty when nothing needs fixing.
    QString fixText;
    // A command that fixes it, offered for copying; only where one really does.
    std::optional<QString> fixCommand;
    // How the state was learnt, for the debug page.
    QString checkedBy;

    friend bool operator==(const DesktopRequirement &, const DesktopRequirement &) = default;
};

namespace DesktopRequirements {

// The keyring, the notification server, the tray, X11, perl with Net::DBus and xdg-open, in that
// order, judged from `state`.
QList<DesktopRequirement> evaluate(const DesktopServicesState &state);

// "Copiado: <command>. Cole num terminal."
QString copiedMessage(const QString &command);

extern const QString introduction;
extern const QString permissionsNote;
extern const QString clipboardNote;
QStringList troubleshootingSteps();

} // namespace DesktopRequirements

} // namespace orvi
