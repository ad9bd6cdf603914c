#pragma once

// Orvi's own entry among GNOME's custom keybindings, which GNOME acts on over every window, Wayland
// ones included: the accelerator GNOME reads for a recorded combination, the command it runs, and
// the command it runs.

#include <QKeyCombination>
#include <QString>
#include <QStringList>
#include <optional>

namespace orvi {

// What GNOME keeps of one custom keybinding.
struct DesktopKeybinding {
    QString name;
    // A command line GNOME splits by the shell's quoting rules (no shell runs it).
    QString command;
    // A GTK accelerator, "<Control><Alt><Super>space"; empty binds nothing.
    QString binding;

    friend bool operator==(const DesktopKeybinding &, const DesktopKeybinding &) = default;
};

enum class DesktopKeybindingError {
    // gsettings or GNOME's keybinding schema is missing.
    unavailable,
    // The write went through but reading it back gave something else (no dconf behind gsettings).
    notSaved,
    // The desktop's list of custom keybindings is longer than gsettings takes in one argument, and
    // dconf (dconf-cli) did not write it.
    listTooLong,
};

namespace GnomeKeybinding {

inline const QString listSchema = QStringLiteral("org.gnome.settings-daemon.plugins.media-keys");
inline const QString listKey = QStringLiteral("custom-keybindings");
// Where dconf keeps the list's schema.
inline const QString listFolder = QStringLiteral("/org/gnome/settings-daemon/plugins/media-keys/");
inline const QString entrySchema
    = QStringLiteral("org.gnome.settings-daemon.plugins.media-keys.custom-keybinding");
// Orvi's entry: a fixed path, so a second write updates the first.
inline const QString path
    = QStringLiteral("/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/orvi/");
inline const QString name = QStringLiteral("Orvi");

// The accelerator for a recorded combination: modifiers in the order Ctrl, Alt, Shift, Super, then
// the key's X name. None for a key GNOME has no name for here.
std::optional<QString> accelerator(QKeyCombination combination);
// The command line that opens the panel, or closes it when open: the program's absolute path (bare
// when it has nothing a shell would split or expand, else in single quotes), then --toggle.
QString command(const QString &program);
// Whether `stored` is the command earlier Orvis wrote for `program`, which only opened the panel.
bool isEarlierCommand(const QString &stored, const QString &program);

// The Portuguese text for an error.
QString errorText(DesktopKeybindingError error);

} // namespace GnomeKeybinding

} // namespace orvi
