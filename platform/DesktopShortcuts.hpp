#pragma once

// The desktop's own global-shortcut service (Plasma's), which sees keys over every window, X11 or
// Wayland, and lists each shortcut in the desktop's settings, where the user can change it. Where
// it runs, Orvi's shortcuts live there instead of in X11 grabs.

#include <QKeyCombination>
#include <QString>
#include <functional>
#include <optional>

namespace orvi {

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
    // A bind's answer: what the service holds for `name` now (nothing: no keys), for the bind that
    // asked for `asked`. Holding less than asked means the keys are taken, by the desktop or another
    // program, or were cleared in the desktop's settings.
    std::function<void(
        const QString &name, std::optional<QKeyCombination> asked, std::optional<QKeyCombination> held)>
        onRegistered;
    // The user changed the name's keys in the desktop's settings (nothing: cleared).
    std::function<void(const QString &name, std::optional<QKeyCombination> held)> onChangedInDesktop;
    // A bind got no answer in time, or an error.
    std::function<void(const QString &name)> onFailed;
};

} // namespace orvi
