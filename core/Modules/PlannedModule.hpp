#pragma once

// The tab of an announced module that is not built yet: an empty state with the descriptor's symbol
// and title. Nothing creates it in this release; the app layer draws its texts.

#include "core/Modules/OrviModule.hpp"

namespace orvi {

class PlannedModule : public OrviModule {
public:
    // `stage` names when the module is planned.
    PlannedModule(ModuleDescriptor descriptor, QString stage)
        : m_descriptor(std::move(descriptor))
        , m_stage(std::move(stage))
    {
    }
    const ModuleDescriptor &descriptor() const override { return m_descriptor; }
    const QString &stage() const { return m_stage; }

    // The empty state shows the descriptor's symbol and title with this detail.
    QString emptyStateDetail() const;

private:
    ModuleDescriptor m_descriptor;
    QString m_stage;
};

} // namespace orvi
