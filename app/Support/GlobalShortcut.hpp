#pragma once

// The named system-wide shortcuts, their defaults, the user's choice of each (kept in the
// user defaults) and the handlers that the owners of their actions install. Where the desktop's
// own shortcut service runs, the shortcuts live there, kept in step with the user's choice both
// ways; elsewhere they are claimed from the system directly.

#include "platform/DesktopShortcuts.hpp"

#include <QKeyCombination>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

namespace orvi {

class GlobalShortcuts;
class UserDefaults;

// The names also appear in settings backups and must not change.
// toggleCaffeine has no handler in this build: it is kept (and carried by backups), never claimed.
enum class ShortcutName { togglePanel, openClipboard, pastePlainText, toggleCaffeine };

namespace ShortcutNames {
inline constexpr std::array all {ShortcutName::togglePanel, ShortcutName::openClipboard,
    ShortcutName::pastePlainText, ShortcutName::toggleCaffeine};
QString rawValue(ShortcutName name);
std::optional<ShortcutName> fromRaw(const QString &raw);
} // namespace ShortcutNames

class GlobalShortcut {
public:
    // `desktop`, when given, must outlive this object.
    GlobalShortcut(UserDefaults &defaults, GlobalShortcuts &system, DesktopShortcuts *desktop = nullptr);

    static std::optional<QKeyCombination> defaultShortcut(ShortcutName name);
    // The user's choice, or the default when the user never chose; nothing when cleared.
    std::optional<QKeyCombination> shortcut(ShortcutName name) const;
    // The shortcut as the settings show it: the desktop service's keys while they hold a sequence of
    // several chords (Ctrl+K, then Ctrl+L), which the shortcut cannot hold.
    QString text(ShortcutName name) const;
    // Stores the choice (nothing = cleared) and claims the new combination at once.
    void setShortcut(ShortcutName name, std::optional<QKeyCombination> combination);
    // Forgets the user's choice: the default holds again.
    void reset(ShortcutName name);

    // Key-down of togglePanel calls `onTrigger` on the main thread.
    void install(std::function<void()> onTrigger);
    void installClipboard(std::function<void()> onOpen, std::function<void()> onPastePlain);

    // The advice texts for the current panel shortcut, in the order of the rules.
    QStringList adviceMessages() const;

    // Called when the system refused a combination (another program holds it).
    std::function<void(ShortcutName, QKeyCombination)> onRefused;
    // Called after a name's combination was set, cleared or reset, whoever did it (the desktop's
    // settings too).
    std::function<void(ShortcutName)> onChanged;

    static QString storageKey(ShortcutName name);

private:
    void claim(ShortcutName name, DesktopShortcuts::Assign assign = DesktopShortcuts::Assign::replace);
    void store(ShortcutName name, std::optional<QKeyCombination> combination);
    void registered(const QString &raw, std::optional<QKeyCombination> asked, const DesktopKeys &held);
    void changedInDesktop(const QString &raw, const DesktopKeys &held);
    // Shows the desktop's keys holding a sequence instead of the shortcut (none: the shortcut again);
    // whether that changed what is shown.
    bool showSequence(ShortcutName name, const DesktopKeys &keys);
    static size_t indexOf(ShortcutName name) { return static_cast<size_t>(name); }

    UserDefaults &m_defaults;
    GlobalShortcuts &m_system;
    DesktopShortcuts *m_desktop;
    std::array<std::function<void()>, ShortcutNames::all.size()> m_handlers;
    // The desktop's keys shown for each name; the stored choice stays as it was meanwhile, since no
    // keys is not what the desktop holds.
    std::array<DesktopKeys, ShortcutNames::all.size()> m_sequences;
};

} // namespace orvi
