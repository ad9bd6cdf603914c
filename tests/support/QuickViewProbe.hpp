#pragma once

// What view tests do with a shown QML scene: find a visible item by name, read its text, click its
// centre, keep a screenshot.

#include <QDir>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QtQuickTest/quicktest.h>

namespace orvi::test {

// The first visible item under `root` with that object name, or null.
inline QQuickItem *visibleItem(QQuickItem *root, const char *name)
{
    if (!root)
        return nullptr;
    if (root->objectName() == QLatin1String(name) && root->isVisible())
        return root;
    for (QQuickItem *child : root->childItems())
        if (QQuickItem *found = visibleItem(child, name))
            return found;
    return nullptr;
}

// The named item's text, or "<none>" when no such item shows.
inline QString visibleText(QQuickItem *root, const char *name)
{
    QQuickItem *found = visibleItem(root, name);
    return found ? found->property("text").toString() : QStringLiteral("<none>");
}

inline void clickCentre(QQuickWindow *window, QQuickItem *target)
{
    QVERIFY(target);
    // An item just shown is placed by its layout at the next polish: click where it will be.
    QVERIFY(QQuickTest::qWaitForPolish(window));
    const QPoint centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
    QTest::mouseClick(window, Qt::LeftButton, {}, centre);
}

// The warnings QML files print while a test runs (a binding that fails, a type error), kept as they
// pass on to the test's own log.
class QmlWarnings {
public:
    static void start()
    {
        lines().clear();
        previous() = qInstallMessageHandler(record);
    }
    static QStringList stop()
    {
        qInstallMessageHandler(previous());
        return lines();
    }

private:
    static void record(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (type == QtWarningMsg && (message.startsWith(u"qrc:/") || message.startsWith(u"file:/")))
            lines().append(message);
        previous()(type, context, message);
    }
    static QStringList &lines()
    {
        static QStringList kept;
        return kept;
    }
    static QtMessageHandler &previous()
    {
        static QtMessageHandler handler = nullptr;
        return handler;
    }
};

// Keeps what the window shows under the test artifacts, for a person to look at.
inline void saveShot(QQuickWindow *window, const QString &name)
{
    const QImage shot = window->grabWindow();
    QVERIFY(!shot.isNull());
    QDir().mkpath(QStringLiteral(ORVI_TEST_ARTIFACTS));
    QVERIFY(shot.save(QStringLiteral(ORVI_TEST_ARTIFACTS) + u'/' + name));
}

} // namespace orvi::test
