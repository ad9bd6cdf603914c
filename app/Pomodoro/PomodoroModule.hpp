#pragma once

// The pomodoro timer's entry in the panel: its descriptor, its tab, activation passed to the model,
// and its diagnostics line. The closed pill shows the timer through the island's own segment, so
// the module has no compact views.

#include "app/Modules/OrviTabModule.hpp"
#include "app/Pomodoro/PomodoroModel.hpp"

namespace orvi {

class PomodoroModule final : public OrviTabModule {
public:
    explicit PomodoroModule(PomodoroModel::Services services);

    const ModuleDescriptor &descriptor() const override { return m_descriptor; }
    QUrl tabViewUrl() const override;
    QObject *viewModel() const override { return const_cast<PomodoroModel *>(&m_model); }
    void setActive(bool active) override { m_model.setModuleActive(active); }
    QString diagnosticSummary() const override { return m_model.diagnosticText(); }

    PomodoroModel &model() { return m_model; }

    static ModuleDescriptor makeDescriptor();

private:
    ModuleDescriptor m_descriptor;
    PomodoroModel m_model;
};

} // namespace orvi
