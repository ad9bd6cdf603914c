#pragma once

// The desktop's own shortcut service, which sees keys over every window (an X11 grab sees none
// while a Wayland window has the keyboard): Orvi's one binding there, a command run on a key
// combination. The user's other bindings are never touched.

#include "core/System/GnomeKeybinding.hpp"

#include <expected>
#include <functional>
#include <optional>

namespace orvi {

class DesktopKeybindings {
public:
    virtual ~DesktopKeybindings() = default;
    // Writes Orvi's binding, adding it to the desktop's list when it is not there yet, and reads
    // it back. Answers once, later, on the main thread.
    virtual void write(const DesktopKeybinding &binding,
        std::function<void(std::expected<void, DesktopKeybindingError>)> done)
        = 0;
    // Orvi's binding as the desktop has it now: nothing when it is not in the desktop's list (never
    // written, or the user removed it). Answers once, later, on the main thread.
    virtual void read(
        std::function<void(std::expected<std::optional<DesktopKeybinding>, DesktopKeybindingError>)> done)
        = 0;
};

} // namespace orvi
