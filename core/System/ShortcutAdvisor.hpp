#pragma once

// Advice shown under the panel shortcut's recorder: shortcuts that get in the way of typing or that
// collide with a well-known shortcut of the Linux desktops.

#include "core/System/KeyLabels.hpp"

#include <QList>
#include <QString>

namespace orvi {

struct ShortcutAdvice {
    enum class Kind { knownConflict, interferesWithTyping };

    Kind kind = Kind::interferesWithTyping;
    QString conflictName; // what a known conflict collides with

    static ShortcutAdvice knownConflict(const QString &name) { return {Kind::knownConflict, name}; }
    static ShortcutAdvice interferesWithTyping() { return {Kind::interferesWithTyping, {}}; }

    QString message() const;

    friend bool operator==(const ShortcutAdvice &, const ShortcutAdvice &) = default;
};

namespace ShortcutAdvisor {
// The default panel shortcut as text.
QString defaultDescription();

// At most two items: the typing advice first, then a known conflict (Space only, exact modifiers).
QList<ShortcutAdvice> advice(ShortcutModifiers modifiers, bool isSpace);
} // namespace ShortcutAdvisor

} // namespace orvi
