#pragma once

// The tests' own QML scenes (a tab host, a gallery of the design system's parts…): one loaded into a
// view that knows the app's QML module, and a window shown and waited for.

#include "app/QmlModule.hpp"

#include <QQmlEngine>
#include <QQuickView>
#include <QString>
#include <QTest>
#include <QUrl>

namespace orvi::test {

// Loads the scene `file` of the tests' QML folder into `view`; false with the reason in `error`.
inline bool loadTestScene(QQuickView &view, const QString &file, QString *error)
{
    QmlModule::install(*view.engine());
    view.setSource(QUrl::fromLocalFile(QStringLiteral(ORVI_TEST_DATA "/qml/") + file));
    if (view.status() != QQuickView::Ready) {
        *error = view.errors().value(0).toString();
        return false;
    }
    return true;
}

// Shows the window and waits until it is on screen, or (`takesKeyboard`) until it has the keyboard;
// false with the reason in `error`.
inline bool showAndWait(QQuickWindow &window, bool takesKeyboard, QString *error)
{
    window.show();
    if (takesKeyboard) {
        window.requestActivate();
        if (!QTest::qWaitForWindowActive(&window)) {
            *error = QStringLiteral("window not active");
            return false;
        }
        return true;
    }
    if (!QTest::qWaitForWindowExposed(&window)) {
        *error = QStringLiteral("window not exposed");
        return false;
    }
    return true;
}

// Loads the scene `file` into `view` and shows it on screen; false with the reason in `error`.
inline bool showTestScene(QQuickView &view, const QString &file, QString *error)
{
    return loadTestScene(view, file, error) && showAndWait(view, false, error);
}

} // namespace orvi::test
