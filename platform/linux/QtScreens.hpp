#pragma once

// The screens Qt reports (on X11: RandR outputs with their EDID maker, model and serial).

#include "platform/Screens.hpp"

#include <QObject>

class QScreen;

namespace orvi {

class QtScreens final : public QObject, public Screens {
    Q_OBJECT
public:
    explicit QtScreens(QObject *parent = nullptr);
    QList<ScreenInfo> screens() const override;

private:
    void watch(QScreen *screen);
    void changed();
};

} // namespace orvi
