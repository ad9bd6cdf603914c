#pragma once

// Alerts shown by Orvi's dialogs program, one at a time: an alert asked for while another dialog
// is open waits for that one's answer, so that none covers another (the notice about a set-aside
// settings file, then the welcome).

#include "platform/Alerts.hpp"

namespace orvi {

class DialogsProgram;

class ProcessAlerts final : public Alerts {
public:
    // The program must outlive this.
    explicit ProcessAlerts(DialogsProgram &program);

    void show(const AlertRequest &request, std::function<void(AlertAnswer)> done) override;

private:
    DialogsProgram &m_program;
};

} // namespace orvi
