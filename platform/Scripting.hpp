#pragma once

// Scripts sent to the media players, and what the players say of themselves: whether they run,
// whether Orvi may script them, their launches and quits and their playback notifications.
// Replies come back later on the main thread, so a slow player never holds the main loop.

#include "platform/Subscription.hpp"

#include <QString>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace orvi {

// The raw answer to one script, as the scripting system gives it.
struct ScriptReply {
    enum class Kind { result, error, notCreated };
    Kind kind = Kind::result;
    std::optional<QString> text {}; // result: its text value, none when it has none (a list)
    std::optional<int> errorNumber {}; // error: none when the system gave no number
    std::optional<QString> errorMessage {}; // error: none when the system gave no message

    friend bool operator==(const ScriptReply &, const ScriptReply &) = default;
};

class Scripting {
public:
    // The scripting error a target that is not running answers with.
    static constexpr int notRunningError = -600;

    virtual ~Scripting() = default;

    // Runs `source` toward the target it names; `done` runs exactly once, on a later turn of the
    // main loop.
    virtual void run(const QString &source, std::function<void(ScriptReply)> done) = 0;
    // Whether an application with this bundle id runs now.
    virtual bool isRunning(const QString &bundleID) const = 0;
    // The automation status toward the application (0 allowed, -1743 denied, -1744 not asked,
    // -600 not running), never asking the user.
    virtual qint32 automationStatus(const QString &bundleID) const = 0;
    // Asks the user where the system can; `done` gets the status on the main thread.
    virtual void requestAutomation(const QString &bundleID, std::function<void(qint32)> done) = 0;

    [[nodiscard]] Subscription onLaunched(std::function<void(QString)> fn)
    {
        return m_launched.subscribe(std::move(fn));
    }
    [[nodiscard]] Subscription onTerminated(std::function<void(QString)> fn)
    {
        return m_terminated.subscribe(std::move(fn));
    }
    // A player's playback notification: its name and its payload.
    [[nodiscard]] Subscription onPlayerNotification(std::function<void(QString, QVariantMap)> fn)
    {
        return m_notification.subscribe(std::move(fn));
    }

protected:
    Notifier<QString> m_launched;
    Notifier<QString> m_terminated;
    Notifier<QString, QVariantMap> m_notification;
};

} // namespace orvi
