#pragma once

// A workspace the test scripts: the running applications, which one is in front, and the
// desktop, wake and activation notices. When another application comes to the front, the sim
// panel window that has the keyboard loses it.

#include "platform/Workspace.hpp"

#include <QList>

namespace orvi {

class SimPanelWindows;

class SimWorkspace final : public Workspace {
public:
    explicit SimWorkspace(SimPanelWindows *windows = nullptr)
        : m_windows(windows)
    {
    }

    std::optional<RunningApplication> frontApplication() const override { return m_front; }
    qint32 ownPid() const override { return m_ownPid; }
    std::optional<qint32> pidOfApplication(const QString &name) const override;
    bool activate(const RunningApplication &application) override;
    void activateSelf() override;

    void setOwnPid(qint32 pid) { m_ownPid = pid; }
    void setRunningApplications(QList<RunningApplication> applications)
    {
        m_running = std::move(applications);
    }
    // Puts an application in front (nothing for none), announcing it when it is a different one.
    void setFrontApplication(std::optional<RunningApplication> application);
    void switchDesktop() { m_desktopChanged.notify(); }
    void wake() { m_wake.notify(); }

    const QList<RunningApplication> &activations() const { return m_activations; }
    int selfActivations() const { return m_selfActivations; }
    bool isSelfInFront() const { return m_front && m_front->pid == m_ownPid; }

private:
    SimPanelWindows *m_windows;
    qint32 m_ownPid = 4242;
    std::optional<RunningApplication> m_front;
    QList<RunningApplication> m_running;
    QList<RunningApplication> m_activations;
    int m_selfActivations = 0;
};

} // namespace orvi
