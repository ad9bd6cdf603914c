#pragma once

// The clipboard's entry in the panel: its descriptor, its tab over the one clipboard controller,
// its on/off switch and its line in the diagnostics report.

#include "app/Clipboard/ClipboardModel.hpp"
#include "app/Modules/OrviTabModule.hpp"

namespace orvi {

class ClipboardModule final : public OrviTabModule {
public:
    explicit ClipboardModule(ClipboardModel &model);
    ~ClipboardModule() override;

    const ModuleDescriptor &descriptor() const override { return m_descriptor; }
    QUrl tabViewUrl() const override;
    QObject *viewModel() const override { return &m_model; }
    void setActive(bool active) override;
    QString diagnosticSummary() const override;

    static ModuleDescriptor makeDescriptor();

    // The tab's "Ajustes do Clipboard…".
    std::function<void()> onOpenSettings;

private:
    ModuleDescriptor m_descriptor;
    ClipboardModel &m_model;
};

} // namespace orvi
