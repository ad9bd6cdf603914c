#pragma once

// The calculator's entry in the panel: its descriptor, its tab, its on/off switch and its line in
// the diagnostics report. It never shows anything in the closed notch.

#include "app/Calculator/CalculatorKeypadSetting.hpp"
#include "app/Calculator/CalculatorModel.hpp"
#include "app/Modules/OrviTabModule.hpp"

namespace orvi {

class UserDefaults;

class CalculatorModule final : public OrviTabModule {
public:
    CalculatorModule(MainQueue &mainQueue, Clock &clock, Pasteboard &pasteboard, UserDefaults &defaults);

    const ModuleDescriptor &descriptor() const override { return m_descriptor; }
    QUrl tabViewUrl() const override;
    // The tab reads the model, and the keypad switch through it.
    QObject *viewModel() const override { return const_cast<CalculatorModel *>(&m_model); }
    // Switching the calculator off discards the expression; the history stays.
    void setActive(bool active) override;
    QString diagnosticSummary() const override;

    CalculatorModel &model() { return m_model; }
    CalculatorKeypadSetting &keypadSetting() { return m_keypadSetting; }

    static ModuleDescriptor makeDescriptor();

private:
    ModuleDescriptor m_descriptor;
    CalculatorModel m_model;
    CalculatorKeypadSetting m_keypadSetting;
};

} // namespace orvi
