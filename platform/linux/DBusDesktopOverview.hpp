#pragma once

// The desktop's overview over the session bus: GNOME Shell's OverviewActive property (with its
// change signal), else KWin's list of active effects, asked again on each refresh since KWin
// announces no change to it. Whichever desktop owns its bus name answers; GNOME Shell goes first.
// While neither name has an owner nothing is asked: the bus tells when one appears.

#include "platform/DesktopOverview.hpp"

#include <QDBusConnection>
#include <QObject>
#include <QStringList>

class QDBusMessage;
class QDBusServiceWatcher;

namespace orvi {

class DBusDesktopOverview final : public QObject, public DesktopOverview {
    Q_OBJECT
public:
    explicit DBusDesktopOverview(const QDBusConnection &bus, int timeoutMs = 2000, QObject *parent = nullptr);

    QString source() const override;
    std::optional<bool> isShown() const override;
    bool needsAsking() const override;
    void refresh() override;

    // KWin's effects that cover the screens with every window.
    static bool showsOverview(const QStringList &activeEffects);

private Q_SLOTS:
    void handlePropertiesChanged(const QDBusMessage &message);

private:
    void startWatching();
    void setOwner(const QString &name, const QString &owner);
    void askGnome();
    void askKWin();
    void setShown(std::optional<bool> shown);

    QDBusConnection m_bus;
    int m_timeoutMs;
    QDBusServiceWatcher *m_watcher;
    QString m_gnomeOwner;
    QString m_kwinOwner;
    std::optional<bool> m_shown;
    bool m_kwinAsking = false;
};

} // namespace orvi
