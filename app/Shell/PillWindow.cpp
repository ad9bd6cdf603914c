/*
 * Builds the pill's QML view on a given screen, installs the QML module into its engine, loads the
 * pill scene, places the window and then applies the X11 panel traits.
 */
#include "app/Shell/PillWindow.hpp"

#include "app/Support/QmlModule.hpp"
#include "platform/linux/X11WindowTraits.hpp"

#include <QScreen>

using namespace Qt::StringLiterals;

namespace orvi {

PillWindow::PillWindow(QScreen *screen)
{
    setScreen(screen);
    setTitle(u"Orvi"_s);
    setFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus);
    setColor(Qt::transparent);
    setResizeMode(QQuickView::SizeRootObjectToView);
    QmlModule::install(*engine());
    setSource(QUrl(u"qrc:/qt/qml/Orvi/Shell/qml/SeedPill.qml"_s));
    placeOnScreen();
    X11WindowTraits::applyFloatingPanelTraits(this);
}

void PillWindow::placeOnScreen()
{
    const QRect area = screen()->geometry();
    // Centred by integer division: a 1920-wide screen at x 0 gives x (1920 − 180) / 2 = 870.
    setGeometry(area.x() + (area.width() - pillWidth) / 2, area.y(), pillWidth, pillHeight);
}

} // namespace orvi
