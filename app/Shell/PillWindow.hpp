#pragma once

// The closed pill's window at the top centre of a screen: frameless, above everything, on every
// desktop, out of the taskbar and pager, and never taking the keyboard focus.

#include <QQuickView>

namespace orvi {

class PillWindow final : public QQuickView {
    Q_OBJECT
public:
    static constexpr int pillWidth = 180;
    static constexpr int pillHeight = 28;

    explicit PillWindow(QScreen *screen);

    // Puts the window at the top centre of its screen.
    void placeOnScreen();
};

} // namespace orvi
