#pragma once

// Bringing a player's application to the front after a click on its cover: through its own media
// service when it says it can raise itself, else by starting its desktop entry, else by
// activating the window of an instance that runs.

#include <QString>
#include <functional>
#include <optional>

namespace orvi {

class PlayerLauncher {
public:
    struct Raise {
        enum class Kind { raised, cannotRaise, failed };
        Kind kind = Kind::cannotRaise;
        QString reason {}; // failed
    };

    virtual ~PlayerLauncher() = default;
    // Asks the player's media service to raise it; cannotRaise when none runs or it says it cannot.
    virtual void raise(const QString &bundleID, std::function<void(const Raise &)> done) = 0;
    // Whether the system knows a desktop entry that starts this application.
    virtual bool hasDesktopEntry(const QString &bundleID) const = 0;
    // Starts the desktop entry's program with its argument list (no shell) and activates its
    // window; `done` gets a failure reason, or none.
    virtual void launch(const QString &bundleID, std::function<void(const std::optional<QString> &)> done)
        = 0;
    // Activates the window of a running instance: none when none runs, else whether it came forward.
    virtual std::optional<bool> activateRunning(const QString &bundleID) = 0;
};

} // namespace orvi
