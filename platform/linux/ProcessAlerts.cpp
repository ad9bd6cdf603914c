#include "platform/linux/ProcessAlerts.hpp"

#include "platform/linux/DialogsProgram.hpp"

namespace orvi {

ProcessAlerts::ProcessAlerts(QString program, QObject *parent)
    : QObject(parent)
    , m_program(std::move(program))
{
}

QString ProcessAlerts::installedProgramPath()
{
    return DialogsProgram::installedPath();
}

void ProcessAlerts::show(const AlertRequest &request, std::function<void(int)> done)
{
    m_waiting.push_back({request, std::move(done)});
    if (!m_open)
        showNext();
}

void ProcessAlerts::showNext()
{
    if (m_waiting.empty())
        return;
    Pending next = std::move(m_waiting.front());
    m_waiting.pop_front();
    m_open = true;
    DialogsProgram::ask(m_program, next.request, this,
        [this, done = std::move(next.done)](std::optional<DialogsHelperProtocol::Answer> answer) {
            m_open = false;
            // An alert that could not be shown counts as one closed without a button: the first,
            // default one, which every caller already takes as the user letting it go.
            if (done)
                done(answer ? answer->button : 0);
            if (!m_open)
                showNext();
        });
}

} // namespace orvi
