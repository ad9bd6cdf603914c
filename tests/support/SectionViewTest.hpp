#pragma once

// The base of a view test for a part of a page (a settings section, the sources strip): the part
// alone in a window of a fixed size, 16 px in from its corner, at its natural height; and what the
// test does with it. Only what shows counts: a hidden item reads as absent.

#include "QuickViewProbe.hpp"
#include "app/QmlModule.hpp"

#include <QColor>
#include <QObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSize>
#include <QTest>
#include <memory>

namespace orvi::test {

class SectionViewTest : public QObject {
protected:
    // The part made from `url` and shown in `m_view`, or null (with a warning) when it cannot be.
    QQuickItem *showAlone(
        const QUrl &url, const QVariantMap &properties, const QColor &background, const QSize &window)
    {
        QmlModule::install(*m_view->engine());
        m_view->setColor(background);
        m_view->resize(window);
        QQmlComponent component(m_view->engine(), url);
        // Qt 6.4 dereferences a null pointer when asked to create from a component that failed to load.
        if (!component.isReady()) {
            qWarning() << component.errorString();
            return nullptr;
        }
        auto *item = qobject_cast<QQuickItem *>(component.createWithInitialProperties(properties));
        if (!item) {
            qWarning() << component.errorString();
            return nullptr;
        }
        // The window keeps its size; the item sits inside it at its natural height.
        m_view->setResizeMode(QQuickView::SizeRootObjectToView);
        m_view->setContent(component.url(), &component, item);
        m_view->show();
        if (!QTest::qWaitForWindowExposed(m_view.get()))
            return nullptr;
        item->setX(16);
        item->setY(16);
        item->setWidth(window.width() - 32);
        item->resetHeight();
        m_root = item;
        return item;
    }

    QQuickItem *item(const char *name) const { return visibleItem(m_root, name); }
    QString text(const char *name) const { return visibleText(m_root, name); }
    void click(QQuickItem *target) { clickCentre(m_view.get(), target); }
    void saveShot(const QString &name) { test::saveShot(m_view.get(), name); }

    std::unique_ptr<QQuickView> m_view;
    QQuickItem *m_root = nullptr;
};

} // namespace orvi::test
