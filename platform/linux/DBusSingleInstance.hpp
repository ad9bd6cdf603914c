#pragma once

// One Orvi per user session: the first start owns the name app.orvi.Orvi on the session bus and
// answers Activate and Toggle there; a later start finds the name taken and asks the owner to open
// its panel, or to open or close it.
// The bus drops the name when its owner ends, crash or not, so the guard is never left stale.

#include <QDBusConnection>
#include <QObject>
#include <functional>

namespace orvi {

class DBusSingleInstance final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "app.orvi.Orvi")
public:
    enum class Claim { first, running, noBus };

    explicit DBusSingleInstance(
        QDBusConnection bus = QDBusConnection::sessionBus(), QObject *parent = nullptr);

    // Takes the name, or learns that another process holds it. Without a session bus there is
    // nothing to guard with: noBus, and Orvi runs.
    Claim claim();
    // Asks the running Orvi to open its panel, or to open or close it; false when it did not answer.
    bool activateRunning();
    bool toggleRunning();

    // Run on the main thread when a later start asks for the panel, or for the panel toggled.
    std::function<void()> onActivate;
    std::function<void()> onToggle;

    static constexpr QLatin1StringView serviceName {"app.orvi.Orvi"};
    static constexpr QLatin1StringView objectPath {"/app/orvi/Orvi"};

public Q_SLOTS:
    Q_SCRIPTABLE void Activate();
    Q_SCRIPTABLE void Toggle();

private:
    bool callRunning(const QString &method);

    QDBusConnection m_bus;
};

} // namespace orvi
