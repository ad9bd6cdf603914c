#pragma once

// The software-update service: whether a check may start now, starting one, and the events of
// an update that a scheduled check found.

#include <QString>
#include <functional>

namespace orvi {

class Updater {
public:
    virtual ~Updater() = default;
    virtual bool canCheckForUpdates() const = 0;
    virtual void checkForUpdates() = 0;

    std::function<void(bool)> onCanCheckChanged;
    // An update was found: its display version, whether the service shows it itself, and whether
    // the user started the check.
    std::function<void(const QString &version, bool showsItself, bool userInitiated)> onUpdateFound;
    // The user looked at the update, or the service finished with it.
    std::function<void()> onUserAttention;
    std::function<void()> onUpdateRunFinished;
};

} // namespace orvi
