/*
 * Passes an alert request to the dialogs program and turns its outcome into an alert answer: the
 * pressed button, or the program's error as it came.
 */
#include "platform/linux/ProcessAlerts.hpp"

#include "platform/linux/DialogsProgram.hpp"

namespace orvi {

ProcessAlerts::ProcessAlerts(DialogsProgram &program)
    : m_program(program)
{
}

void ProcessAlerts::show(const AlertRequest &request, std::function<void(AlertAnswer)> done)
{
    m_program.ask(request, [done = std::move(done)](const DialogsProgram::Outcome &outcome) {
        // With an empty callback the alert is still asked for; only its answer is dropped.
        if (done)
            done(outcome ? AlertAnswer(outcome->button) : std::unexpected(outcome.error()));
    });
}

} // namespace orvi
