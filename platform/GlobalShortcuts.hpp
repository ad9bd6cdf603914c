#pragma once

// System-wide key combinations by name: the adapter claims exactly the combinations it is given
// and calls their handlers on key-down, on the main thread. It never listens to other keys.

#include <QKeyCombination>
#include <QString>
#include <functional>

namespace orvi {

class GlobalShortcuts {
public:
    virtual ~GlobalShortcuts() = default;
    // Claims `combination` under `name`, replacing what the name held. False when the system
    // refused it (another program holds the combination); the name then holds nothing.
    virtual bool bind(const QString &name, QKeyCombination combination, std::function<void()> onKeyDown) = 0;
    virtual void unbind(const QString &name) = 0;
};

} // namespace orvi
