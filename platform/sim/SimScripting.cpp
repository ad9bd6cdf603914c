/*
 * Records every script sent and every automation request, and delivers replies and request answers
 * later through the main queue, never inside the call.
 */
#include "platform/sim/SimScripting.hpp"

namespace orvi {

void SimScripting::run(const QString &source, std::function<void(ScriptReply)> done)
{
    m_sent.append(source);
    // Text without an exact scripted reply gets the fallback.
    const ScriptReply reply = m_replies.value(source, m_fallback);
    m_mainQueue.after(m_latency, [reply, done = std::move(done)] { done(reply); });
}

qint32 SimScripting::automationStatus(const QString &bundleID) const
{
    // Not running wins over any status set for the bundle.
    if (!isRunning(bundleID))
        return notRunningError;
    return m_automation.value(bundleID, -1744);
}

void SimScripting::requestAutomation(const QString &bundleID, std::function<void(qint32)> done)
{
    m_requests.append(bundleID);
    // The answer is stored, so later automationStatus calls return it; with none set, the current
    // status is kept.
    const qint32 status = m_requestAnswers.value(bundleID, automationStatus(bundleID));
    m_automation.insert(bundleID, status);
    m_mainQueue.post([status, done = std::move(done)] { done(status); });
}

void SimScripting::launch(const QString &bundleID)
{
    m_running.insert(bundleID);
    m_launched.notify(bundleID);
}

void SimScripting::quit(const QString &bundleID)
{
    m_running.remove(bundleID);
    m_terminated.notify(bundleID);
}

void SimScripting::setRunning(const QString &bundleID, bool running)
{
    if (running)
        m_running.insert(bundleID);
    else
        m_running.remove(bundleID);
}

} // namespace orvi
