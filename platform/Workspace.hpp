#pragma once

// The applications around Orvi: which one is in front, bringing one back to the front, and the
// notices that may move or hide the pills (desktop switches, waking from sleep, another
// application coming to the front).

#include "platform/Subscription.hpp"

#include <QString>

#include <optional>

namespace orvi {

struct RunningApplication {
    qint32 pid = 0;
    QString name;
    // The desktop entry id where the system tells it, else the executable's name; may be empty.
    QString id = {};
    friend bool operator==(const RunningApplication &, const RunningApplication &) = default;
};

class Workspace {
public:
    virtual ~Workspace() = default;

    // The application whose window has the keyboard, if any.
    virtual std::optional<RunningApplication> frontApplication() const = 0;
    // Orvi's own process.
    virtual qint32 ownPid() const = 0;
    // The first running application with this name, if any.
    virtual std::optional<qint32> pidOfApplication(const QString &name) const = 0;

    // Brings the application's front-most window forward with the keyboard. False when it has none.
    virtual bool activate(const RunningApplication &application) = 0;
    // Brings Orvi forward even when another application has the keyboard.
    virtual void activateSelf() = 0;

    [[nodiscard]] Subscription onDesktopChanged(std::function<void()> fn)
    {
        return m_desktopChanged.subscribe(std::move(fn));
    }
    [[nodiscard]] Subscription onApplicationActivated(std::function<void()> fn)
    {
        return m_applicationActivated.subscribe(std::move(fn));
    }
    [[nodiscard]] Subscription onWake(std::function<void()> fn) { return m_wake.subscribe(std::move(fn)); }

protected:
    Notifier<> m_desktopChanged;
    Notifier<> m_applicationActivated;
    Notifier<> m_wake;
};

} // namespace orvi
