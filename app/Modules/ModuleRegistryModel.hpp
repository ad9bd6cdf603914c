#pragma once

// The module registry as views observe it: its rules live in the core registry, and every change
// publishes `revision` before the registry's `onChange` runs.

#include "core/Modules/ModuleRegistry.hpp"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace orvi {

class ModuleRegistryModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("ModuleRegistryModel is made by the application")
    Q_PROPERTY(int revision READ revision NOTIFY revisionChanged)
public:
    explicit ModuleRegistryModel(ModuleSettingsStore store, QObject *parent = nullptr);

    ModuleRegistry &registry() { return m_registry; }
    const ModuleRegistry &registry() const { return m_registry; }
    int revision() const { return m_registry.revision(); }

Q_SIGNALS:
    void revisionChanged();

private:
    ModuleRegistry m_registry;
};

} // namespace orvi
