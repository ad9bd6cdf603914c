#pragma once

// The Slack unread badge as a tab module. This build creates it only in tests: the module id is
// among the hidden ones.

#include "app/Modules/OrviTabModule.hpp"
#include "app/Slack/SlackModel.hpp"

namespace orvi {

class SlackModule final : public OrviTabModule {
public:
    explicit SlackModule(SlackModel &model);

    const ModuleDescriptor &descriptor() const override { return m_descriptor; }
    QUrl tabViewUrl() const override;
    QObject *viewModel() const override { return &m_model; }
    // On: reads at once and every 3 s (once, however often it is called). Off: stops the reading.
    void setActive(bool active) override;
    QString diagnosticSummary() const override { return m_model.moduleSummary(); }

    static ModuleDescriptor makeDescriptor();

private:
    ModuleDescriptor m_descriptor;
    SlackModel &m_model;
};

} // namespace orvi
