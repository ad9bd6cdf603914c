#pragma once

// The clipboard's entry in the panel: its descriptor, its tab over the one clipboard controller,
// its on/off switch and its line in the diagnostics report.

#include "app/Clipboard/ClipboardModel.hpp"
#include "app/Modules/FirstSwitchDeferral.hpp"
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

    // The first switch on or off takes effect `seconds` later: at launch the history's
    // key comes from the keyring, which may take a while, and the pill shows first.
    void deferFirstActivation(MainQueue &queue, double seconds) { m_switch.defer(queue, seconds); }

    static ModuleDescriptor makeDescriptor();

    // The tab's "Ajustes do Clipboard…".
    std::function<void()> onOpenSettings;

private:
    void apply(bool active);

    ModuleDescriptor m_descriptor;
    ClipboardModel &m_model;
    FirstSwitchDeferral m_switch {[this](bool active) { apply(active); }};
};

} // namespace orvi
