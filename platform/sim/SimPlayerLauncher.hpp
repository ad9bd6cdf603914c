#pragma once

// A player launcher the test scripts: which players raise, which have a desktop entry, which run,
// and what each step answers; every call is recorded.

#include "platform/PlayerLauncher.hpp"

#include <QHash>
#include <QSet>
#include <QStringList>

namespace orvi {

class SimPlayerLauncher final : public PlayerLauncher {
public:
    QHash<QString, Raise> raises; // absent: cannotRaise
    QSet<QString> desktopEntries;
    QHash<QString, std::optional<QString>> launchFailures; // absent: launches
    QHash<QString, bool> running; // absent: not running; value: whether it accepts activation
    QStringList calls;

    void raise(const QString &bundleID, std::function<void(const Raise &)> done) override
    {
        calls.append(QStringLiteral("raise ") + bundleID);
        done(raises.value(bundleID));
    }
    bool hasDesktopEntry(const QString &bundleID) const override { return desktopEntries.contains(bundleID); }
    void launch(const QString &bundleID, std::function<void(const std::optional<QString> &)> done) override
    {
        calls.append(QStringLiteral("launch ") + bundleID);
        done(launchFailures.value(bundleID));
    }
    std::optional<bool> activateRunning(const QString &bundleID) override
    {
        calls.append(QStringLiteral("activate ") + bundleID);
        const auto it = running.constFind(bundleID);
        return it == running.cend() ? std::nullopt : std::optional(*it);
    }
};

} // namespace orvi
