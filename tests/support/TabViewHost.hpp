#pragma once

// A module's tab shown the way the panel shows it: the module's view over its view model, filling
// the host's tab slot in a window of its own.

#include "QuickViewProbe.hpp"
#include "TestScene.hpp"
#include "app/Modules/OrviTabModule.hpp"

#include <QColor>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>
#include <memory>

namespace orvi::test {

// How the host window shows: its background, and whether the test waits for it to take the
// keyboard (a tab that types) or only to be on screen.
struct TabHostLook {
    QColor background = Qt::black;
    bool takesKeyboard = false;
};

// Loads the host scene into `view`; false with the reason in `error`.
inline bool loadTabHost(QQuickView &view, const QColor &background, QString *error)
{
    view.setColor(background);
    return loadTestScene(view, QStringLiteral("CalculatorTabHost.qml"), error);
}

// Makes the view at `url` with those properties and fills the host's tab slot with it: the item, or
// null with the reason in `error`.
inline QQuickItem *placeInTabSlot(
    QQuickView &view, const QUrl &url, const QVariantMap &properties, QString *error)
{
    QQmlComponent component(view.engine(), url);
    // Qt 6.4 dereferences a null pointer when asked to create from a component that failed to load.
    QObject *object = component.isReady() ? component.createWithInitialProperties(properties) : nullptr;
    auto *tab = qobject_cast<QQuickItem *>(object);
    if (!tab) {
        *error = component.errorString();
        return nullptr;
    }
    auto *slot = view.rootObject()->findChild<QQuickItem *>(QStringLiteral("tabSlot"));
    tab->setParent(slot);
    tab->setParentItem(slot);
    QQmlProperty(tab, QStringLiteral("anchors.fill")).write(QVariant::fromValue(slot));
    return tab;
}

// The view at `url` shown in the host's tab slot: the item, or null with the reason in `error`.
inline QQuickItem *showInTabSlot(
    QQuickView &view, const QUrl &url, const QVariantMap &properties, const TabHostLook &look, QString *error)
{
    if (!loadTabHost(view, look.background, error))
        return nullptr;
    QQuickItem *tab = placeInTabSlot(view, url, properties, error);
    if (!tab || !showAndWait(view, look.takesKeyboard, error))
        return nullptr;
    return tab;
}

// The module's tab item, or null with the reason in `error`.
inline QQuickItem *showTab(
    QQuickView &view, const OrviTabModule &module, QString *error, const TabHostLook &look = {})
{
    return showInTabSlot(view, module.tabViewUrl(),
        {{QStringLiteral("viewModel"), QVariant::fromValue(module.viewModel())}}, look, error);
}

} // namespace orvi::test
