/*
 * Reads and writes the module flags and the tab order in the user defaults. Each module id has one
 * bool key under a common prefix, and the order is one string array. Also runs the one-time
 * migration that rewrites both into this release's shape.
 */
#include "core/Modules/ModuleSettingsStore.hpp"

#include "core/Modules/OrviModuleAvailability.hpp"
#include "core/Settings/UserDefaults.hpp"

namespace orvi {

ModuleSettingsStore::ModuleSettingsStore(UserDefaults &defaults)
    : m_defaults(&defaults)
{
}

std::optional<bool> ModuleSettingsStore::enabled(const ModuleID &id) const
{
    const QString key = enabledKey(id);
    // Absence is checked first, so an unwritten key gives none rather than false.
    if (!m_defaults->contains(key))
        return std::nullopt;
    return m_defaults->boolValue(key);
}

void ModuleSettingsStore::setEnabled(const ModuleID &id, bool enabled)
{
    m_defaults->setBool(enabledKey(id), enabled);
}

QList<ModuleID> ModuleSettingsStore::savedOrder() const
{
    QList<ModuleID> out;
    // Ids are rebuilt from the texts as they are, without checking that they name a registered
    // module; the registry filters them when ordering.
    for (const QString &raw : m_defaults->stringArray(orderKey).value_or(QStringList()))
        out.append(ModuleID(raw));
    return out;
}

void ModuleSettingsStore::setSavedOrder(const QList<ModuleID> &ids)
{
    QStringList raw;
    for (const ModuleID &id : ids)
        raw.append(id.rawValue);
    m_defaults->setStringArray(orderKey, raw);
}

void ModuleSettingsStore::migrateToV01IfNeeded()
{
    // The marker is written last, after both rewrites.
    if (m_defaults->boolValue(migratedV01Key))
        return;
    QHash<ModuleID, bool> stored;
    // Only flags stored explicitly for visible ids are collected; hidden modules' flags are left
    // untouched.
    for (const ModuleID &id : OrviModuleAvailability::visibleOrder())
        if (const auto flag = enabled(id))
            stored.insert(id, *flag);
    const QHash<ModuleID, bool> flags = OrviModuleAvailability::migratedEnabled(stored);
    // Every visible module now gets an explicit flag; migratedEnabled fills every visible id, so
    // the fallback of true is not reached.
    for (const ModuleID &id : OrviModuleAvailability::visibleOrder())
        setEnabled(id, flags.value(id, true));
    // An order is rewritten only if one was stored, so a fresh domain still has no saved order.
    if (m_defaults->contains(orderKey))
        setSavedOrder(OrviModuleAvailability::migratedOrder(savedOrder()));
    m_defaults->setBool(migratedV01Key, true);
}

} // namespace orvi
