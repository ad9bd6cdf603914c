#pragma once

// A desktop shortcut service in memory: the test starts and stops it, answers the binds waiting,
// presses keys and changes shortcuts as the desktop's settings would.

#include "platform/DesktopShortcuts.hpp"

#include <QHash>
#include <QList>
#include <QSet>

namespace orvi {

class SimDesktopShortcuts final : public DesktopShortcuts {
public:
    struct Bind {
        QString name;
        QString label;
        std::optional<QKeyCombination> combination;
        Assign assign;
        friend bool operator==(const Bind &, const Bind &) = default;
    };

    bool available() const override { return m_available; }
    void bind(const QString &name, const QString &label, std::optional<QKeyCombination> combination,
        Assign assign) override;
    void unbind(const QString &name) override;

    void setAvailable(bool available);
    // Answers the binds waiting, in order, as the service would; false when none waited.
    bool answer();
    // Every waiting bind gets no answer.
    void fail();
    // The service's keys for a name: set in the desktop's settings, announced to Orvi.
    void changeInDesktop(const QString &name, const DesktopKeys &keys);
    void changeInDesktop(const QString &name, std::optional<QKeyCombination> combination)
    {
        changeInDesktop(name, DesktopKeys::of(combination));
    }
    // Keys the desktop's settings hold from an earlier session, announced to no one.
    void hold(const QString &name, const DesktopKeys &keys) { m_held.insert(name, keys); }
    void hold(const QString &name, std::optional<QKeyCombination> combination)
    {
        hold(name, DesktopKeys::of(combination));
    }
    // The service sees keys pressed, one chord or a sequence; false when no active name holds them.
    bool press(const QKeySequence &keys);
    // The first single combination the service holds for a name.
    std::optional<QKeyCombination> held(const QString &name) const
    {
        return m_held.value(name).combination();
    }
    DesktopKeys keys(const QString &name) const { return m_held.value(name); }
    bool active(const QString &name) const { return m_active.contains(name); }
    // Another program holds the combination: a bind asking for it gets no keys.
    void setTaken(QKeyCombination combination) { m_taken.insert(combination.toCombined()); }

    QList<Bind> binds;

private:
    bool m_available = false;
    QList<Bind> m_pending;
    QHash<QString, DesktopKeys> m_held;
    QSet<QString> m_active;
    QSet<int> m_taken;
};

} // namespace orvi
