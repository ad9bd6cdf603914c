#pragma once

// The desktop's own global-shortcut service (Plasma's), which sees keys over every window, X11 or
// Wayland, and lists each shortcut in the desktop's settings, where the user can change it. Where
// it runs, Orvi's shortcuts live there instead of in X11 grabs.

#include <QKeyCombination>
#include <QKeySequence>
#include <QList>
#include <QString>
#include <algorithm>
#include <functional>
#include <optional>

namespace orvi {

// The keys the service holds for a name: its sequences in order, each of one to four chords (none:
// no keys). A sequence of several chords (Ctrl+K, then Ctrl+L) fires the name as a single one does.
struct DesktopKeys {
    QList<QKeySequence> sequences;

    static DesktopKeys of(std::optional<QKeyCombination> combination)
    {
        return combination ? DesktopKeys {{QKeySequence(*combination)}} : DesktopKeys {};
    }
    // The first sequence of one chord: what a shortcut of Orvi's, one combination, can hold.
    std::optional<QKeyCombination> combination() const
    {
        const auto single
            = std::ranges::find_if(sequences, [](const QKeySequence &s) { return s.count() == 1; });
        return single == sequences.cend() ? std::nullopt : std::optional((*single)[0]);
    }
    // Whether a sequence of several chords is among them, which no shortcut of Orvi's can hold.
    bool hasSequence() const
    {
        return std::ranges::any_of(sequences, [](const QKeySequence &s) { return s.count() > 1; });
    }
    friend bool operator==(const DesktopKeys &, const DesktopKeys &) = default;
};

class DesktopShortcuts {
public:
    // How a registration treats a combination the desktop already holds for the name.
    enum class Assign {
        keepDesktops, // at start: what the user set in the desktop's settings meanwhile stays
        replace, // a change made in Orvi
    };

    virtual ~DesktopShortcuts() = default;
    // Whether the service runs now; learnt shortly after the first bind, then followed.
    virtual bool available() const = 0;
    // Registers `name`, shown as `label` in the desktop's settings, with `combination` (nothing:
    // listed with no keys). Answers later through onHeld or onFailed.
    virtual void bind(
        const QString &name, const QString &label, std::optional<QKeyCombination> combination, Assign assign)
        = 0;
    // The name stops firing; the desktop's settings keep it.
    virtual void unbind(const QString &name) = 0;

    // The service came or went.
    std::function<void(bool available)> onAvailableChanged;
    // The service saw the name's keys.
    std::function<void(const QString &name)> onPressed;
    // A bind's answer: what the service holds for `name` now, for the bind that asked for `asked`.
    // No keys where some were asked means they are taken, by the desktop or another program, or were
    // cleared in the desktop's settings; other keys, that the desktop's settings changed them.
    std::function<void(const QString &name, std::optional<QKeyCombination> asked, const DesktopKeys &held)>
        onRegistered;
    // The user changed the name's keys in the desktop's settings (no keys: cleared).
    std::function<void(const QString &name, const DesktopKeys &held)> onChangedInDesktop;
    // A bind got no answer in time, or an error.
    std::function<void(const QString &name)> onFailed;
};

} // namespace orvi
