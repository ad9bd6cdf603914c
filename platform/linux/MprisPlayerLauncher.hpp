#pragma once

// Players brought forward the Linux way: the MPRIS Raise call when the player says CanRaise, its
// desktop entry started as a program with arguments (never through a shell), or the window of
// an instance that runs activated through the window manager. The bus is only asked
// asynchronously, so a player that hangs never holds the main loop.

#include "platform/PlayerLauncher.hpp"

#include <QDBusConnection>

namespace orvi {

class Workspace;

class MprisPlayerLauncher final : public PlayerLauncher {
public:
    MprisPlayerLauncher(QDBusConnection bus, Workspace &workspace);

    void raise(const QString &bundleID, std::function<void(const Raise &)> done) override;
    bool hasDesktopEntry(const QString &bundleID) const override;
    void launch(const QString &bundleID, std::function<void(const std::optional<QString> &)> done) override;
    std::optional<bool> activateRunning(const QString &bundleID) override;

    // The desktop entry id a player's bundle id names ("com.spotify.client" → "spotify").
    static QString desktopID(const QString &bundleID);

private:
    std::optional<QStringList> program(const QString &bundleID) const;

    QDBusConnection m_bus;
    Workspace &m_workspace;
};

} // namespace orvi
