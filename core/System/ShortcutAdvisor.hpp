#pragma once

// Advice shown under the panel shortcut's recorder: shortcuts that get in the way of typing, that
// the running system breaks, or that collide with a well-known shortcut.

#include <QList>
#include <QString>

namespace orvi {

struct ShortcutModifiers {
    enum Flag : int { control = 1, option = 2, shift = 4, command = 8 };
    int rawValue = 0;

    bool contains(Flag flag) const { return (rawValue & flag) != 0; }
    friend bool operator==(const ShortcutModifiers &, const ShortcutModifiers &) = default;
};

struct ShortcutAdvice {
    enum class Kind { knownConflict, optionOnlyBrokenOnThisMacOS, interferesWithTyping };

    Kind kind = Kind::interferesWithTyping;
    QString conflictName; // what a known conflict collides with

    static ShortcutAdvice knownConflict(const QString &name) { return {Kind::knownConflict, name}; }
    static ShortcutAdvice optionOnlyBrokenOnThisMacOS() { return {Kind::optionOnlyBrokenOnThisMacOS, {}}; }
    static ShortcutAdvice interferesWithTyping() { return {Kind::interferesWithTyping, {}}; }

    QString message() const;

    friend bool operator==(const ShortcutAdvice &, const ShortcutAdvice &) = default;
};

namespace ShortcutAdvisor {
// The default panel shortcut as text.
QString defaultDescription();

// At most two items: the typing advice first, then a known conflict (Space only, exact modifiers).
QList<ShortcutAdvice> advice(ShortcutModifiers modifiers, bool isSpace, int macOSMajor, int macOSMinor);
} // namespace ShortcutAdvisor

} // namespace orvi
