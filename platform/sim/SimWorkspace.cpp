/*
 * Implements the scripted workspace's lookups and front changes: activating a listed application,
 * or the app itself, records the call and brings that application to the front, which may take the
 * keyboard from the sim panel window that holds it.
 */
#include "platform/sim/SimWorkspace.hpp"

#include "platform/sim/SimPanelWindows.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

std::optional<qint32> SimWorkspace::pidOfApplication(const QString &name) const
{
    // Returns the first listed application with a matching name; duplicate names resolve to the
    // earliest entry.
    for (const RunningApplication &application : m_running) {
        if (application.name == name)
            return application.pid;
    }
    return std::nullopt;
}

bool SimWorkspace::activate(const RunningApplication &application)
{
    if (!m_running.contains(application))
        return false;
    m_activations.append(application);
    setFrontApplication(application);
    return true;
}

void SimWorkspace::activateSelf()
{
    ++m_selfActivations;
    setFrontApplication(RunningApplication {m_ownPid, u"Orvi"_s});
}

void SimWorkspace::setFrontApplication(std::optional<RunningApplication> application)
{
    // Compares by pid, with 0 meaning no application, so a new front with the same pid under
    // another name is stored but not announced.
    const bool changed = (m_front ? m_front->pid : 0) != (application ? application->pid : 0);
    m_front = std::move(application);
    if (!changed)
        return;
    // Only another application coming forward takes the key away from the sim panel window.
    if (m_windows && m_front && m_front->pid != m_ownPid) {
        if (SimPanelWindow *key = m_windows->keyWindow())
            key->resignKey();
    }
    if (m_front)
        m_applicationActivated.notify();
}

} // namespace orvi
