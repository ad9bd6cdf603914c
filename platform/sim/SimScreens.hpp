#pragma once

// Screens set by the test; changing them sends the change notice.

#include "platform/Screens.hpp"

namespace orvi {

class SimScreens final : public Screens {
public:
    QList<ScreenInfo> screens() const override { return m_screens; }
    void setScreens(QList<ScreenInfo> screens)
    {
        m_screens = std::move(screens);
        notifyChange();
    }

private:
    QList<ScreenInfo> m_screens;
};

} // namespace orvi
