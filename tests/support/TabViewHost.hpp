#pragma once

// A module's tab shown the way the panel shows it: the module's view over its view model, filling
// the host's tab slot in a window of its own.

#include "app/Modules/OrviTabModule.hpp"
#include "app/Support/QmlModule.hpp"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>
#include <memory>

namespace orvi::test {

inline QQuickItem *findNamedItem(QQuickItem *root, const QString &name)
{
    if (!root)
        return nullptr;
    if (root->objectName() == name)
        return root;
    for (QQuickItem *child : root->childItems())
        if (QQuickItem *found = findNamedItem(child, name))
            return found;
    return nullptr;
}

// The tab item, or null with the reason in `error`.
inline QQuickItem *showTab(QQuickView &view, const OrviTabModule &module, QString *error)
{
    QmlModule::install(*view.engine());
    view.setColor(Qt::black);
    view.setSource(QUrl::fromLocalFile(QStringLiteral(ORVI_TEST_DATA "/qml/CalculatorTabHost.qml")));
    if (view.status() != QQuickView::Ready) {
        *error = view.errors().value(0).toString();
        return nullptr;
    }
    QQmlComponent component(view.engine(), module.tabViewUrl());
    QObject *object = component.isReady() ? component.createWithInitialProperties(
                          {{QStringLiteral("viewModel"), QVariant::fromValue(module.viewModel())}})
                                          : nullptr;
    auto *tab = qobject_cast<QQuickItem *>(object);
    if (!tab) {
        *error = component.errorString();
        return nullptr;
    }
    auto *slot = view.rootObject()->findChild<QQuickItem *>(QStringLiteral("tabSlot"));
    tab->setParent(slot);
    tab->setParentItem(slot);
    QQmlProperty(tab, QStringLiteral("anchors.fill")).write(QVariant::fromValue(slot));
    view.show();
    if (!QTest::qWaitForWindowExposed(&view)) {
        *error = QStringLiteral("window not exposed");
        return nullptr;
    }
    return tab;
}

} // namespace orvi::test
