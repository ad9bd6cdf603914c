/*
 * Wraps the core module registry in a QObject and turns its revision callback into the
 * revisionChanged signal.
 */
#include "app/Modules/ModuleRegistryModel.hpp"

namespace orvi {

ModuleRegistryModel::ModuleRegistryModel(ModuleSettingsStore store, QObject *parent)
    : QObject(parent)
    , m_registry(store)
{
    m_registry.onRevisionChanged = [this] { Q_EMIT revisionChanged(); };
}

} // namespace orvi
