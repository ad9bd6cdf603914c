/*
 * bind only queues a request, and the test later settles every queued request in order with answer
 * or fail. The keys held per name and the set of active names are kept apart. A name can therefore
 * keep its keys while inactive, and press fires only for a name that both holds the keys and is
 * active.
 */
#include "platform/sim/SimDesktopShortcuts.hpp"

namespace orvi {

void SimDesktopShortcuts::bind(
    const QString &name, const QString &label, std::optional<QKeyCombination> combination, Assign assign)
{
    // Each bind is recorded for inspection and also queued for the next answer or fail.
    binds.append({name, label, combination, assign});
    m_pending.append(binds.last());
}

void SimDesktopShortcuts::unbind(const QString &name)
{
    m_active.remove(name);
}

void SimDesktopShortcuts::setAvailable(bool available)
{
    m_available = available;
    // Going unavailable deactivates every name but keeps the keys they hold.
    if (!available)
        m_active.clear();
    if (onAvailableChanged)
        onAvailableChanged(available);
}

bool SimDesktopShortcuts::answer()
{
    if (m_pending.isEmpty())
        return false;
    while (!m_pending.isEmpty()) {
        const Bind bind = m_pending.takeFirst();
        // As the service does: a name it already holds keeps its keys unless Orvi replaces them.
        if (bind.assign == Assign::replace || !m_held.contains(bind.name)) {
            // A combination marked by setTaken is stored as no combination, so this bind gives the
            // name no keys.
            const bool taken = bind.combination && m_taken.contains(bind.combination->toCombined());
            m_held.insert(bind.name, DesktopKeys::of(taken ? std::nullopt : bind.combination));
        }
        m_active.insert(bind.name);
        // The callback gets the keys actually held, which differ from those asked for when older
        // keys were kept or the combination was taken.
        if (onRegistered)
            onRegistered(bind.name, bind.combination, m_held.value(bind.name));
    }
    return true;
}

void SimDesktopShortcuts::fail()
{
    const QList<Bind> failed = std::exchange(m_pending, {});
    for (const Bind &bind : failed) {
        if (onFailed)
            onFailed(bind.name);
    }
}

void SimDesktopShortcuts::changeInDesktop(const QString &name, const DesktopKeys &keys)
{
    m_held.insert(name, keys);
    if (onChangedInDesktop)
        onChangedInDesktop(name, keys);
}

bool SimDesktopShortcuts::press(const QKeySequence &keys)
{
    for (auto it = m_held.cbegin(); it != m_held.cend(); ++it) {
        if (it.value().sequences.contains(keys) && m_active.contains(it.key())) {
            if (onPressed)
                onPressed(it.key());
            return true;
        }
    }
    return false;
}

} // namespace orvi
