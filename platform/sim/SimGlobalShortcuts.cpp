/*
 * Keeps named shortcut bindings in a hash and lets a test trigger them by hand: bind() replaces
 * the name's binding unless its combination is marked as held elsewhere, and press() runs the
 * first handler whose combination matches.
 */
#include "platform/sim/SimGlobalShortcuts.hpp"

namespace orvi {

bool SimGlobalShortcuts::bind(
    const QString &name, QKeyCombination combination, std::function<void()> onKeyDown)
{
    // Removing first means a refused bind still drops the name's earlier binding.
    m_bindings.remove(name);
    if (m_heldElsewhere.contains(combination.toCombined()))
        return false;
    m_bindings.insert(name, {combination, std::move(onKeyDown)});
    return true;
}

void SimGlobalShortcuts::unbind(const QString &name)
{
    m_bindings.remove(name);
}

bool SimGlobalShortcuts::press(QKeyCombination combination)
{
    for (const Binding &binding : std::as_const(m_bindings)) {
        if (binding.combination == combination) {
            // The handler is copied before the call, so it stays alive even if it unbinds its own
            // name.
            const auto handler = binding.handler;
            handler();
            return true;
        }
    }
    return false;
}

std::optional<QKeyCombination> SimGlobalShortcuts::bound(const QString &name) const
{
    const auto it = m_bindings.constFind(name);
    if (it == m_bindings.cend())
        return std::nullopt;
    return it->combination;
}

} // namespace orvi
