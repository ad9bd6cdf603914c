#include "platform/linux/X11GlobalShortcuts.hpp"

#include <QGuiApplication>
#include <QTest>

using namespace orvi;

// Started without a display (the offscreen platform, as in the test runs), the X11 shortcuts must refuse
// bindings rather than use a connection that does not exist.
class tst_GlobalShortcutsOffscreen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void bindingIsRefusedWithoutAnXConnection()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("offscreen"));
        X11GlobalShortcuts shortcuts;
        bool ran = false;
        QVERIFY(!shortcuts.bind(QStringLiteral("toggle"),
            QKeyCombination(Qt::ControlModifier | Qt::AltModifier, Qt::Key_Space), [&ran] { ran = true; }));
        QVERIFY(!ran);
    }
};

QTEST_MAIN(tst_GlobalShortcutsOffscreen)
#include "tst_GlobalShortcutsOffscreen.moc"
