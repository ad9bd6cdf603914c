#pragma once

// The modules tab's rows: every configurable module in the saved order (Home left out), with its
// switch and the arrows that move it. It edits the registry, which saves and rebuilds the panels.

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

namespace orvi {

class ModuleRegistryModel;
class OrviModule;

class ModuleListModel final : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("ModuleListModel belongs to the settings window")
public:
    enum Role { TitleRole = Qt::UserRole + 1, SymbolRole, EnabledRole, CanMoveUpRole, CanMoveDownRole };

    // The registry must outlive the model.
    explicit ModuleListModel(ModuleRegistryModel &registry, QObject *parent = nullptr);

    Q_INVOKABLE void setModuleEnabled(int row, bool enabled);
    Q_INVOKABLE void moveUp(int row);
    Q_INVOKABLE void moveDown(int row);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    void reload();

    ModuleRegistryModel &m_registry;
    QList<OrviModule *> m_modules;
};

} // namespace orvi
