#pragma once

// The agenda's entry in the panel: its descriptor, its tab, starting and stopping the agenda, and
// its line in the diagnostics report. It never shows anything in the closed notch.

#include "app/Agenda/AgendaModel.hpp"
#include "app/Modules/OrviTabModule.hpp"

namespace orvi {

class AgendaModule final : public OrviTabModule {
public:
    explicit AgendaModule(AgendaServices services);

    const ModuleDescriptor &descriptor() const override { return m_descriptor; }
    QUrl tabViewUrl() const override;
    QObject *viewModel() const override { return const_cast<AgendaModel *>(&m_model); }
    void setActive(bool active) override;
    QString diagnosticSummary() const override;

    AgendaModel &model() { return m_model; }

    static ModuleDescriptor makeDescriptor();

private:
    ModuleDescriptor m_descriptor;
    AgendaModel m_model;
};

} // namespace orvi
