/*
 * Keeps the registered modules by id, together with their registration order. Reads enabled flags
 * and the saved order from the settings store, and derives the tab lists and the notch module from
 * them on every call. Each mutation writes the store first and then calls changed, which bumps the
 * revision and fires both callbacks.
 */
#include "core/Modules/ModuleRegistry.hpp"

#include "core/Modules/CompactSelector.hpp"
#include "core/Modules/ModuleLayout.hpp"
#include "core/Modules/OrviModuleAvailability.hpp"

#include <QSet>
#include <algorithm>

namespace orvi {

ModuleRegistry::ModuleRegistry(ModuleSettingsStore store, Admission admits)
    : m_store(store)
    , m_admits(admits ? std::move(admits) : Admission(OrviModuleAvailability::isAvailable))
{
}

bool ModuleRegistry::registerModule(OrviModule *module)
{
    if (!module)
        return false;
    const ModuleID id = module->descriptor().id;
    if (!m_admits(id) || m_modulesByID.contains(id))
        return false;
    m_modulesByID.insert(id, module);
    m_registrationOrder.append(id);
    // The new module starts or stops at once to match its stored or default flag, before listeners
    // hear of it.
    module->setActive(isEnabled(id));
    changed();
    return true;
}

bool ModuleRegistry::isEnabled(const ModuleID &id) const
{
    const OrviModule *m = module(id);
    if (!m)
        return false;
    // Home is always enabled, whatever the store or its descriptor says.
    if (id == OrviModuleAvailability::homeID())
        return true;
    // A flag the user wrote wins; without one, the descriptor's default decides.
    return m_store.enabled(id).value_or(m->descriptor().enabledByDefault);
}

void ModuleRegistry::setEnabled(bool enabled, const ModuleID &id)
{
    if (id == OrviModuleAvailability::homeID())
        return;
    OrviModule *m = module(id);
    // Comparing against the effective state rather than the stored one means that choosing the
    // default value writes nothing and fires no change.
    if (!m || enabled == isEnabled(id))
        return;
    m_store.setEnabled(id, enabled);
    m->setActive(enabled);
    changed();
}

OrviModule *ModuleRegistry::module(const ModuleID &id) const
{
    return m_modulesByID.value(id, nullptr);
}

QList<OrviModule *> ModuleRegistry::allInOrder() const
{
    // Saved order comes first, then registration order for the rest. Home is moved to the front
    // last, so a saved order cannot displace it.
    const QList<ModuleID> order
        = OrviModuleAvailability::homeFirst(ModuleLayout::ordered(m_registrationOrder, m_store.savedOrder()));
    QList<OrviModule *> out;
    for (const ModuleID &id : order)
        if (OrviModule *m = module(id))
            out.append(m);
    return out;
}

QList<OrviModule *> ModuleRegistry::tabs() const
{
    QList<OrviModule *> out;
    for (OrviModule *m : allInOrder())
        if (isEnabled(m->descriptor().id))
            out.append(m);
    return out;
}

QList<OrviModule *> ModuleRegistry::configurableInOrder() const
{
    QList<OrviModule *> out = allInOrder();
    out.removeIf([](const OrviModule *m) { return m->descriptor().id == OrviModuleAvailability::homeID(); });
    return out;
}

std::optional<std::pair<OrviModule *, CompactState>> ModuleRegistry::compactCandidate() const
{
    QList<CompactSelector::Candidate> candidates;
    // Only enabled modules that report a compact state compete. The list is in display order, so a
    // tie goes to the module shown first.
    for (const OrviModule *m : tabs())
        if (const auto state = m->compactState())
            candidates.append({m->descriptor().id, *state});
    const auto picked = CompactSelector::pick(candidates);
    if (!picked)
        return std::nullopt;
    // The winner is looked up again by id to get a non-const pointer, since the candidates were
    // collected through const ones.
    OrviModule *m = module(picked->first);
    if (!m)
        return std::nullopt;
    return std::pair {m, picked->second};
}

void ModuleRegistry::move(const QList<int> &offsets, int destination)
{
    const QList<ModuleID> ids = idsOf(configurableInOrder());
    const qsizetype count = ids.size();
    // A set drops duplicate offsets, so an offset listed twice moves its entry once.
    QSet<int> picked;
    for (const int offset : offsets)
        if (offset >= 0 && offset < count)
            picked.insert(offset);
    destination = std::clamp(destination, 0, static_cast<int>(count));

    QList<ModuleID> moved;
    QList<ModuleID> kept;
    int insertAt = destination;
    for (int i = 0; i < count; ++i) {
        if (picked.contains(i)) {
            moved.append(ids.at(i));
            // Each picked entry before the destination shifts the insertion point one left,
            // because it leaves the kept list; e.g. a,b,c,d with offsets {0} and destination 3
            // gives insertAt 2 and the result b,c,a,d.
            if (i < destination)
                --insertAt;
        } else {
            kept.append(ids.at(i));
        }
    }
    for (qsizetype i = 0; i < moved.size(); ++i)
        kept.insert(insertAt + i, moved.at(i));
    // Only the configurable ids, without home, are saved; allInOrder puts home back at the front
    // when reading.
    m_store.setSavedOrder(kept);
    changed();
}

void ModuleRegistry::applyOrder(const QList<ModuleID> &ids)
{
    // Unknown ids are dropped, and modules missing from ids follow in their current display order.
    // Home is part of the saved list here, but homeFirst still puts it first.
    m_store.setSavedOrder(ModuleLayout::ordered(idsOf(allInOrder()), ids));
    changed();
}

void ModuleRegistry::changed()
{
    // The counter moves before either callback, so both see the new value.
    ++m_revision;
    if (onRevisionChanged)
        onRevisionChanged();
    if (onChange)
        onChange();
}

QList<ModuleID> ModuleRegistry::idsOf(const QList<OrviModule *> &modules)
{
    QList<ModuleID> out;
    for (const OrviModule *m : modules)
        out.append(m->descriptor().id);
    return out;
}

} // namespace orvi
