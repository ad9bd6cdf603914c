#pragma once

// Orvi's own entry among GNOME's custom keybindings, which GNOME acts on over every window, Wayland
// ones included: the accelerator GNOME reads for a recorded combination, the command it runs, and
// the texts gsettings reads and writes (GVariant text: 'quoted' strings, lists of them).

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
};

namespace GnomeKeybinding {

inline const QString listSchema = QStringLiteral("org.gnome.settings-daemon.plugins.media-keys");
inline const QString listKey = QStringLiteral("custom-keybindings");
inline const QString entrySchema
    = QStringLiteral("org.gnome.settings-daemon.plugins.media-keys.custom-keybinding");
// Orvi's entry: a fixed path, so a second write updates the first.
inline const QString path
    = QStringLiteral("/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/orvi/");
inline const QString name = QStringLiteral("Orvi");

// The accelerator for a recorded combination: modifiers in the order Ctrl, Alt, Shift, Super, then
// the key's X name. None for a key GNOME has no name for here.
std::optional<QString> accelerator(QKeyCombination combination);
// The program's absolute path as a command line: bare when it has nothing a shell would split or
// expand, else in single quotes.
QString command(const QString &program);
// A GVariant string literal: single quotes, with backslash, quote and control characters escaped.
QString quoted(const QString &text);
// A GVariant string array as gsettings prints it ("@as []", "['/a/', '/b/']"); none when it is
// not one.
std::optional<QStringList> parseList(const QString &text);
// The array as a GVariant literal.
QString listText(const QStringList &items);

// The Portuguese text for an error.
QString errorText(DesktopKeybindingError error);

} // namespace GnomeKeybinding

} // namespace orvi
