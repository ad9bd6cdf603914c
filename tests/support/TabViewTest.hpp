#pragma once

// The base of a tab's view test: the window that shows the tab the way the panel does, and what
// the test does with it (find an item by name, read it, click it, type, keep a screenshot).

#include "QuickViewProbe.hpp"
#include "TabViewHost.hpp"

#include <QObject>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickView>
#include <QString>
#include <QTest>
#include <algorithm>
#include <memory>

namespace orvi::test {

class TabViewTest : public QObject {
protected:
    // Shows the view at `url` with those properties in the host's tab slot, in a new window.
    void showInHost(const QUrl &url, const QVariantMap &properties, const TabHostLook &look = {})
    {
        m_tab = nullptr;
        m_view = std::make_unique<QQuickView>();
        QString error;
        m_tab = showInTabSlot(*m_view, url, properties, look, &error);
        QVERIFY2(m_tab, qPrintable(error));
    }
    void showModuleTab(const OrviTabModule &module, const TabHostLook &look = {})
    {
        showInHost(module.tabViewUrl(),
            {{QStringLiteral("viewModel"), QVariant::fromValue(module.viewModel())}}, look);
    }
    // Makes the view at `url` the way the panel's tab loader does while the panel is hidden (the
    // loader parents the view before it sets its properties), then lets it go; what QML printed.
    QStringList warningsWhenLoadedHidden(const QUrl &url, const QVariantMap &properties)
    {
        closeView();
        m_view = std::make_unique<QQuickView>();
        QmlModule::install(*m_view->engine());
        QQmlComponent host(m_view->engine());
        host.setData("import QtQuick\n"
                     "Item {\n"
                     "    function load(url, properties) { loader.setSource(url, properties); }\n"
                     "    visible: false\n"
                     "    Loader { id: loader }\n"
                     "}\n",
            QUrl());
        std::unique_ptr<QObject> root(host.create());
        if (!root)
            return {host.errorString()};
        QmlWarnings::start();
        QMetaObject::invokeMethod(root.get(), "load", Q_ARG(QVariant, url), Q_ARG(QVariant, properties));
        root.reset();
        return QmlWarnings::stop();
    }
    void closeView()
    {
        m_tab = nullptr;
        m_view.reset();
    }

    // Items by name under the tab (or `root`), shown or not; a missing one is warned about.
    QQuickItem *item(const char *name) const { return namedItem(m_tab, name); }
    QQuickItem *item(QQuickItem *root, const char *name) const { return namedItem(root, name); }
    QString text(const char *name) const { return item(name)->property("text").toString(); }
    QString text(QQuickItem *root, const char *name) const
    {
        return item(root, name)->property("text").toString();
    }
    // The visible items with that name, top to bottom (or left to right) as the window shows them.
    QList<QQuickItem *> shownItems(const QString &name, Qt::Orientation order = Qt::Vertical) const
    {
        QList<QQuickItem *> out = visibleItems(m_tab, name);
        std::ranges::sort(out, {}, [order](QQuickItem *item) {
            const QPointF corner = item->mapToScene(QPointF());
            return order == Qt::Vertical ? corner.y() : corner.x();
        });
        return out;
    }
    void click(QQuickItem *target) { clickShown(m_view.get(), target); }
    void typeText(const QString &text) { test::typeText(m_view.get(), text); }
    void saveShot(const QString &name) { test::saveShot(m_view.get(), name); }

    std::unique_ptr<QQuickView> m_view;
    QQuickItem *m_tab = nullptr;
};

} // namespace orvi::test
