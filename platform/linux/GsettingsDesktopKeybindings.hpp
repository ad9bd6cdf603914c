#pragma once

// Orvi's binding among GNOME's custom keybindings, read and written with gsettings (an argument
// list, never a shell line) on a pool thread: GNOME's settings daemon reads the same keys. A list
// too long for one argument is written by dconf, from its standard input. A list that cannot be
// written leaves none of Orvi's entry behind.

#include "platform/DesktopKeybindings.hpp"

#include <QObject>

namespace orvi {

class GsettingsDesktopKeybindings final : public QObject, public DesktopKeybindings {
    Q_OBJECT
public:
    // `gsettings` and `dconf` are the programs' absolute paths; empty when not installed.
    GsettingsDesktopKeybindings(QString gsettings, QString dconf, QObject *parent = nullptr);

    void write(const DesktopKeybinding &binding,
        std::function<void(std::expected<void, DesktopKeybindingError>)> done) override;
    void read(
        std::function<void(std::expected<std::optional<DesktopKeybinding>, DesktopKeybindingError>)> done)
        override;

    // Each gsettings or dconf run ends within this many seconds.
    static constexpr double runTimeout = 5;
    // The longest text one argument to a program can be (Linux's MAX_ARG_STRLEN, its final zero
    // left out).
    static constexpr qsizetype maxArgumentBytes = 32 * 4096 - 1;

private:
    QString m_gsettings;
    QString m_dconf;
};

} // namespace orvi
