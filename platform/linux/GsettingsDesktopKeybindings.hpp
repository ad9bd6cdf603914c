#pragma once

// Orvi's binding among GNOME's custom keybindings, read and written with gsettings (an argument
// list, never a shell line) on a pool thread: GNOME's settings daemon reads the same keys.

#include "platform/DesktopKeybindings.hpp"

#include <QObject>

namespace orvi {

class GsettingsDesktopKeybindings final : public QObject, public DesktopKeybindings {
    Q_OBJECT
public:
    // `gsettings` is the program's absolute path; empty when it is not installed.
    explicit GsettingsDesktopKeybindings(QString gsettings, QObject *parent = nullptr);

    void write(const DesktopKeybinding &binding,
        std::function<void(std::expected<void, DesktopKeybindingError>)> done) override;
    void read(
        std::function<void(std::expected<std::optional<DesktopKeybinding>, DesktopKeybindingError>)> done)
        override;

    // Each gsettings run ends within this many seconds.
    static constexpr double runTimeout = 5;

private:
    QString m_gsettings;
};

} // namespace orvi
