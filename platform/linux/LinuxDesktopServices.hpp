#pragma once

// The desktop's services as this session offers them. The keyring is asked over D-Bus whether its
// default collection is locked (which starts it when the bus can); the notification server is a
// name with an owner or one the bus can start; the tray is a registered StatusNotifierItem host or an XEmbed
// tray; the X server is Qt's platform, the session type and the XTEST extension; perl is run once with
// Net::DBus loaded; xdg-mime is asked for the program chosen for web links; the rest are programs on
// the PATH; the Wayland clipboard is read directly when the clipboard adapter says so. Everything that
// waits is asynchronous.

#include "platform/DesktopServices.hpp"

#include <QDBusConnection>
#include <QObject>

namespace orvi {

// Where each service is looked for; tests point them elsewhere.
struct DesktopServiceNames {
    QString secrets = QStringLiteral("org.freedesktop.secrets");
    QString notifications = QStringLiteral("org.freedesktop.Notifications");
    QString perl = QStringLiteral("/usr/bin/perl");
    QString xdgMime = QStringLiteral("xdg-mime");
    QString statusNotifierWatcher = QStringLiteral("org.kde.StatusNotifierWatcher");
    QString kwin = QStringLiteral("org.kde.KWin");
    // How long perl may take to load the module, and xdg-mime to answer.
    int programTimeoutMs = 5000;
};

class LinuxDesktopServices final : public QObject, public DesktopServices {
    Q_OBJECT
public:
    using Names = DesktopServiceNames;
    // How long the keyring may take to answer (starting it included).
    static constexpr int keyringTimeoutMs = 5000;

    // `readsWaylandClipboard` tells whether the clipboard adapter reads the compositor's clipboard.
    explicit LinuxDesktopServices(QDBusConnection bus, Names names = {},
        std::function<bool()> readsWaylandClipboard = {}, QObject *parent = nullptr);
    ~LinuxDesktopServices() override;

    void probe(std::function<void(const DesktopServicesState &)> done) override;

    // What the session and Qt say, without waiting.
    static DisplayServer displayServer();
    static bool hasXTest();

private:
    struct Probe;

    void probeKeyring(const std::shared_ptr<Probe> &probe);
    void probePerl(const std::shared_ptr<Probe> &probe);
    void probeWebLinkHandler(const std::shared_ptr<Probe> &probe);
    void probeStatusNotifierHost(const std::shared_ptr<Probe> &probe);
    bool hasOwnerOrStarts(const QString &name) const;

    QDBusConnection m_bus;
    Names m_names;
    std::function<bool()> m_readsWaylandClipboard;
};

} // namespace orvi
