#pragma once

// The workspace of an EWMH desktop: the front application is the owner (_NET_WM_PID, WM_CLASS) of
// _NET_ACTIVE_WINDOW; activating sends _NET_ACTIVE_WINDOW for the application's top-most window.
// Desktop switches and activations come from property changes on the root window, waking from
// login1's PrepareForSleep(false) on the system bus.

#include "platform/Workspace.hpp"
#include "platform/linux/XcbConnection.hpp"

#include <QObject>

namespace orvi {

class X11Workspace final : public QObject, public Workspace {
    Q_OBJECT
public:
    explicit X11Workspace(QObject *parent = nullptr);

    std::optional<RunningApplication> frontApplication() const override;
    qint32 ownPid() const override;
    std::optional<qint32> pidOfApplication(const QString &name) const override;
    bool activate(const RunningApplication &application) override;
    void activateSelf() override;

private Q_SLOTS:
    void prepareForSleep(bool sleeping);

private:
    void handleEvent(const xcb_generic_event_t *event);
    std::optional<RunningApplication> applicationOf(xcb_window_t window) const;
    QList<uint32_t> clientsTopFirst() const;

    mutable XcbConnection m_x;
    qint32 m_lastFrontPid = 0;
};

} // namespace orvi
