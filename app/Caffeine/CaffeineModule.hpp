#pragma once

// The keep-awake entry in the panel: its descriptor, its tab, activation passed to the model (off
// switches keep-awake off) and its diagnostics line. It shows nothing in the closed pill.

#include "app/Caffeine/CaffeineModel.hpp"
#include "app/Modules/OrviTabModule.hpp"

namespace orvi {

class CaffeineModule final : public OrviTabModule {
public:
    explicit CaffeineModule(CaffeineModel::Services services);

    const ModuleDescriptor &descriptor() const override { return m_descriptor; }
    QUrl tabViewUrl() const override;
    QObject *viewModel() const override { return const_cast<CaffeineModel *>(&m_model); }
    void setActive(bool active) override { m_model.setModuleEnabled(active); }
    QString diagnosticSummary() const override { return m_model.controller().diagnosticText(); }

    CaffeineModel &model() { return m_model; }

    static ModuleDescriptor makeDescriptor();

private:
    ModuleDescriptor m_descriptor;
    CaffeineModel m_model;
};

} // namespace orvi
