/*
 * Lists the registry's configurable modules as QML rows and passes each switch or arrow press back
 * to the registry. The list is a snapshot that is replaced in a full model reset whenever the
 * registry reports a new revision.
 */
#include "app/Settings/ModuleListModel.hpp"

#include "app/Modules/ModuleRegistryModel.hpp"

namespace orvi {

ModuleListModel::ModuleListModel(ModuleRegistryModel &registry, QObject *parent)
    : QAbstractListModel(parent)
    , m_registry(registry)
    , m_modules(registry.registry().configurableInOrder())
{
    // Toggles and moves edit the registry, not m_modules; this connection is the only place the
    // snapshot is refreshed.
    connect(&m_registry, &ModuleRegistryModel::revisionChanged, this, &ModuleListModel::reload);
}

void ModuleListModel::reload()
{
    beginResetModel();
    m_modules = m_registry.registry().configurableInOrder();
    endResetModel();
}

void ModuleListModel::setModuleEnabled(int row, bool enabled)
{
    // Rows outside the snapshot are ignored; the module is named to the registry by its id, not by
    // its row.
    if (row >= 0 && row < m_modules.size())
        m_registry.registry().setEnabled(enabled, m_modules[row]->descriptor().id);
}

void ModuleListModel::moveUp(int row)
{
    // Row 0 cannot go up; moving row 2 up passes destination 1, the slot before the entry above
    // it.
    if (row > 0 && row < m_modules.size())
        m_registry.registry().move({row}, row - 1);
}

void ModuleListModel::moveDown(int row)
{
    // The destination counts before the removal: after the next entry is row + 2.
    if (row >= 0 && row + 1 < m_modules.size())
        m_registry.registry().move({row}, row + 2);
}

int ModuleListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_modules.size());
}

QVariant ModuleListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const OrviModule *module = m_modules[index.row()];
    switch (role) {
    case TitleRole:
        return module->descriptor().title;
    case SymbolRole:
        return module->descriptor().systemImage;
    case EnabledRole:
        // Read from the registry on every call, not kept in the snapshot.
        return m_registry.registry().isEnabled(module->descriptor().id);
    case CanMoveUpRole:
        // The first row has no up arrow and the last row has no down arrow, matching the guards in
        // moveUp and moveDown.
        return index.row() > 0;
    case CanMoveDownRole:
        return index.row() + 1 < m_modules.size();
    }
    return {};
}

QHash<int, QByteArray> ModuleListModel::roleNames() const
{
    return {{TitleRole, "title"}, {SymbolRole, "symbol"}, {EnabledRole, "moduleEnabled"},
        {CanMoveUpRole, "canMoveUp"}, {CanMoveDownRole, "canMoveDown"}};
}

} // namespace orvi
