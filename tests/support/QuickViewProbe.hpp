#pragma once

// What view tests do with a shown QML scene: find a visible item by name, read its text, click its
// centre, type, look for rich text, keep a screenshot.

#include <QDir>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QtQuickTest/quicktest.h>
#include <algorithm>
#include <functional>

namespace orvi::test {

// The first visible item under `root` with that object name, or null.
inline QQuickItem *visibleItem(QQuickItem *root, const QString &name)
{
    if (!root)
        return nullptr;
    if (root->objectName() == name && root->isVisible())
        return root;
    for (QQuickItem *child : root->childItems())
        if (QQuickItem *found = visibleItem(child, name))
            return found;
    return nullptr;
}

inline QQuickItem *visibleItem(QQuickItem *root, const char *name)
{
    return visibleItem(root, QString::fromUtf8(name));
}

// Every visible item under `root` with that object name, in the tree's order.
inline QList<QQuickItem *> visibleItems(QQuickItem *root, const QString &name)
{
    QList<QQuickItem *> out;
    const std::function<void(QQuickItem *)> collect = [&](QQuickItem *node) {
        if (node->objectName() == name && node->isVisible())
            out.append(node);
        for (QQuickItem *child : node->childItems())
            collect(child);
    };
    if (root)
        collect(root);
    return out;
}

// The first item under `root` with that object name, shown or not (items that repeaters and
// loaders make hang in this tree too), or null.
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

// The same, with a warning that names it when there is none.
inline QQuickItem *namedItem(QQuickItem *root, const char *name)
{
    QQuickItem *found = findNamedItem(root, QString::fromUtf8(name));
    if (!found)
        qWarning("no %s", name);
    return found;
}

// The items under `root` that show a text: Qt's own text types, or with `anyKind` every item that
// has a text and a text format. With `shownOnly`, only those that show.
inline QList<QQuickItem *> textItems(QQuickItem *root, bool shownOnly, bool anyKind = false)
{
    QList<QQuickItem *> out;
    const std::function<void(QQuickItem *)> collect = [&](QQuickItem *node) {
        const QMetaObject *meta = node->metaObject();
        const bool kind = anyKind ? meta->indexOfProperty("text") >= 0
                                  : QLatin1String(meta->className()).startsWith(QLatin1String("QQuickText"));
        if (kind && meta->indexOfProperty("textFormat") >= 0 && (!shownOnly || node->isVisible()))
            out.append(node);
        for (QQuickItem *child : node->childItems())
            collect(child);
    };
    collect(root);
    return out;
}

// The first visible item with that name; null, with a warning that names it, when none shows.
inline QQuickItem *shownItem(QQuickItem *root, const QString &name)
{
    QQuickItem *found = visibleItem(root, name);
    if (!found)
        qWarning("no %s", qPrintable(name));
    return found;
}

// What scrolls `item`: itself or its nearest ancestor with a content position; null if nothing does.
inline QQuickItem *scrollingItem(QQuickItem *item)
{
    while (item && item->metaObject()->indexOfProperty("contentY") < 0)
        item = item->parentItem();
    return item;
}

// Where `item` starts in the content of `flick`, from the content's top.
inline qreal topInContent(QQuickItem *flick, QQuickItem *item)
{
    return item->mapToItem(flick->property("contentItem").value<QQuickItem *>(), QPointF()).y();
}

// The named item's text, or "<none>" when no such item shows.
inline QString visibleText(QQuickItem *root, const char *name)
{
    QQuickItem *found = visibleItem(root, name);
    return found ? found->property("text").toString() : QStringLiteral("<none>");
}

// A click where the item is now, its layout's pending moves not done yet.
inline void clickNow(QQuickWindow *window, QQuickItem *target, Qt::KeyboardModifiers modifiers = {})
{
    QVERIFY(target);
    const QPoint centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
    QTest::mouseClick(window, Qt::LeftButton, modifiers, centre);
}

inline void clickCentre(QQuickWindow *window, QQuickItem *target)
{
    QVERIFY(target);
    // An item just shown is placed by its layout at the next polish: click where it will be.
    QVERIFY(QQuickTest::qWaitForPolish(window));
    clickNow(window, target);
}

// A click on an item the test expects on screen.
inline void clickShown(QQuickWindow *window, QQuickItem *target)
{
    QVERIFY(target && target->isVisible());
    clickCentre(window, target);
}

// Types the text key by key, a line break as Return.
inline void typeText(QQuickWindow *window, const QString &text)
{
    for (const QChar c : text) {
        if (c == u'\n')
            QTest::keyClick(window, Qt::Key_Return);
        else
            QTest::keyClick(window, c.toLatin1());
    }
}

// "name: text" of every item under `root` that would read its text as markup. A field's own
// placeholder may be left out: it shows a fixed text of ours.
inline QStringList richTexts(QQuickItem *root, bool skipFieldPlaceholders = false)
{
    QStringList rich;
    const std::function<void(QQuickItem *)> sweep = [&](QQuickItem *node) {
        const bool placeholder = skipFieldPlaceholders && node->parentItem()
            && (node->parentItem()->inherits("QQuickTextInput")
                || node->parentItem()->inherits("QQuickTextEdit"));
        const QVariant format = node->property("textFormat");
        if (!placeholder && format.isValid() && format.toInt() != 0 /* Text.PlainText */)
            rich.append(node->objectName() + QStringLiteral(": ") + node->property("text").toString());
        for (QQuickItem *child : node->childItems())
            sweep(child);
    };
    sweep(root);
    return rich;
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
    // Stops, and fails the test if any was printed: a view that warns, while it shows or as it goes
    // (a binding that reads a parent already gone), is wrong even when it looks right.
    static void stopAndExpectNone()
    {
        const QStringList warnings = stop();
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(u'\n')));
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

// Keeps the picture under the test artifacts, for a person to look at.
inline void saveImage(const QImage &shot, const QString &name)
{
    QVERIFY(!shot.isNull());
    QDir().mkpath(QStringLiteral(ORVI_TEST_ARTIFACTS));
    QVERIFY(shot.save(QStringLiteral(ORVI_TEST_ARTIFACTS) + u'/' + name));
}

// Keeps what the window shows.
inline void saveShot(QQuickWindow *window, const QString &name)
{
    saveImage(window->grabWindow(), name);
}

} // namespace orvi::test
