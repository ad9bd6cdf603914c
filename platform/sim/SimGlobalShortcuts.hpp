#pragma once

// Global shortcuts that tests press by hand; a combination can be marked as held elsewhere.

#include "platform/GlobalShortcuts.hpp"

#include <QHash>
#include <QSet>
#include <optional>

namespace orvi {

class SimGlobalShortcuts final : public GlobalShortcuts {
public:
    bool bind(const QString &name, QKeyCombination combination, std::function<void()> onKeyDown) override;
    void unbind(const QString &name) override;

    // Runs the handler bound to `combination`; false when nothing is bound to it.
    bool press(QKeyCombination combination);
    std::optional<QKeyCombination> bound(const QString &name) const;
    void setHeldElsewhere(QKeyCombination combination) { m_heldElsewhere.insert(combination.toCombined()); }

private:
    struct Binding {
        QKeyCombination combination;
        std::function<void()> handler;
    };
    QHash<QString, Binding> m_bindings;
    QSet<int> m_heldElsewhere;
};

} // namespace orvi
