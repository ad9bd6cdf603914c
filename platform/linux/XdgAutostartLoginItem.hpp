#pragma once

// The login item as an XDG autostart entry: "app.orvi.Orvi.desktop" in the autostart folder
// ($XDG_CONFIG_HOME/autostart), which starts the given executable.

#include "platform/LoginItem.hpp"

namespace orvi {

class XdgAutostartLoginItem final : public LoginItem {
public:
    XdgAutostartLoginItem(QString autostartFolder, QString executablePath);
    // The autostart folder of this user.
    static QString defaultFolder();

    LoginItemStatus status() const override;
    std::expected<void, QString> registerItem() override;
    std::expected<void, QString> unregisterItem() override;

    QString entryPath() const;
    // The Exec= value: the path quoted as the desktop entry format asks.
    static QString execValue(const QString &executablePath);

private:
    QString m_folder;
    QString m_executable;
};

} // namespace orvi
