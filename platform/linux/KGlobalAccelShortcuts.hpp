#pragma once

// Plasma's global-shortcut service, KGlobalAccel, over the session bus: Orvi's shortcuts are the
// actions of its component "orvi", registered there and listed in the desktop's shortcut settings.
// Only the service's current owner is heard, and the service is never started by a call (it is
// activatable on machines that merely have it installed).

#include "platform/DesktopShortcuts.hpp"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QHash>
#include <QList>
#include <QObject>
#include <expected>

class QDBusMessage;
class QDBusServiceWatcher;

namespace orvi {

// One key sequence as the service sends it: up to four chords, unused ones zero.
struct KGlobalAccelKeys {
    QList<int> chords;
    // Nothing for no keys; a combination of its one chord.
    static QList<KGlobalAccelKeys> fromCombination(std::optional<QKeyCombination> combination);
    // The sequences the service holds, in its order: each the chords before its first zero, one of
    // zeros only (keys cleared) left out. A chord that is no valid key (a modifier alone, a code Qt
    // does not know, a stray bit), in any place of any sequence read, is the error.
    static std::expected<DesktopKeys, int> toKeys(const QList<KGlobalAccelKeys> &sequences);
    static void registerTypes();
    friend bool operator==(const KGlobalAccelKeys &, const KGlobalAccelKeys &) = default;
};
QDBusArgument &operator<<(QDBusArgument &argument, const KGlobalAccelKeys &keys);
const QDBusArgument &operator>>(const QDBusArgument &argument, KGlobalAccelKeys &keys);

class KGlobalAccelShortcuts final : public QObject, public DesktopShortcuts {
    Q_OBJECT
public:
    explicit KGlobalAccelShortcuts(
        const QDBusConnection &bus, int timeoutMs = 5000, QObject *parent = nullptr);

    bool available() const override { return !m_owner.isEmpty(); }
    void bind(const QString &name, const QString &label, std::optional<QKeyCombination> combination,
        Assign assign) override;
    void unbind(const QString &name) override;

    static constexpr auto serviceName = "org.kde.kglobalaccel";
    static constexpr auto componentName = "orvi";

private Q_SLOTS:
    void handlePressed(const QDBusMessage &message);
    void handleChanged(const QDBusMessage &message);

private:
    void start();
    void setOwner(const QString &owner);
    QStringList actionId(const QString &name) const;
    QDBusMessage call(const QString &method) const;

    QDBusConnection m_bus;
    int m_timeoutMs;
    QDBusServiceWatcher *m_watcher = nullptr;
    QString m_owner;
    // The names bound, with their labels.
    QHash<QString, QString> m_labels;
};

} // namespace orvi

Q_DECLARE_METATYPE(orvi::KGlobalAccelKeys)
