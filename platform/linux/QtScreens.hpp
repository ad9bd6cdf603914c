#pragma once

// The screens Qt reports (on X11: RandR outputs with their EDID maker, model and serial), with each
// screen's own work area where the window manager publishes one per monitor, or where the
// compositor tells it (sway, which publishes none to X11).

#include "platform/Screens.hpp"

#include <QAbstractNativeEventFilter>
#include <QObject>

#include <optional>

class QScreen;

namespace orvi {

class QtScreens final : public QObject, public Screens, private QAbstractNativeEventFilter {
    Q_OBJECT
public:
    explicit QtScreens(QObject *parent = nullptr);
    ~QtScreens() override;
    QList<ScreenInfo> screens() const override;
    // The compositor's work areas (X11 root pixels), used instead of X11's while there are any; a
    // change is a change of the screens.
    void setCompositorWorkAreas(const QList<QRect> &areas);

private:
    void watch(QScreen *screen);
    void changed();
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;
    // The work areas of the monitors, in X11's root coordinates; empty where none are published.
    QList<QRect> monitorWorkAreas() const;

    mutable std::optional<uint32_t> m_workAreasAtom;
    QList<QRect> m_compositorWorkAreas;
};

} // namespace orvi
