#pragma once

// A layer the user opened in a view and may close again without choosing anything in it (a card,
// an inline question or warning): the view says while it is open and closes it when asked. Esc asks
// the innermost open one before the window does anything else with the key.

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQuickItem;
class QQuickWindow;

namespace orvi {

class DismissibleLayer : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool open READ isOpen WRITE setOpen NOTIFY openChanged)
public:
    using QObject::QObject;

    bool isOpen() const { return m_open; }
    void setOpen(bool open);

    // Asks the innermost open layer under `root` to close: among the shown items, the topmost one's
    // first (a later sibling or a higher z draws over an earlier one), and within it the one declared
    // deepest. An open popup met first (a menu, a list, a sheet) stops the search unless a layer in
    // it is open: the popup closes on Esc by itself. True when a layer was asked.
    static bool dismissInnermost(QQuickItem *root);
    // Esc in `window` goes to the innermost open layer before the window's items see it, unless the
    // control with the keyboard claims Esc for itself.
    static void dismissOnEscape(QQuickWindow &window);

Q_SIGNALS:
    void openChanged();
    // The view closes the layer as its own "Cancelar" or close button would.
    void dismissRequested();

private:
    bool m_open = false;
};

} // namespace orvi
