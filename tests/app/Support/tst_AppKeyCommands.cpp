/*
 * Drives a real QML window with QTest key clicks to check AppKeyCommands on the engine. While a
 * text field has focus, Ctrl+, must reach onOpenSettings and Ctrl+Q must reach onQuit. While the
 * ShortcutRecorder is recording, neither callback runs and the recorder gets the keys.
 * QmlModule::install runs on the same engine before the commands are built and the window is
 * created. Each data row gives the expected callback counts, and the recorder's keyRecorded signal
 * is spied on in every row.
 */
#include "app/QmlModule.hpp"
#include "app/Support/AppKeyCommands.hpp"
#include "support/QuickViewProbe.hpp"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

using namespace orvi;
using namespace Qt::StringLiterals;

// One of Orvi's windows with the keyboard: a text field (the panel's search, a settings field) and
// a shortcut recorder below it.
const QByteArray kWindow = R"(
import QtQuick
import Orvi

Window {
    width: 320
    height: 120
    visible: true

    TextInput {
        objectName: "field"
        width: 300
        height: 30
        focus: true
    }
    ShortcutRecorder {
        objectName: "recorder"
        y: 50
        width: 300
        shortcutText: "Nenhum"
        text: "Atalho"
    }
}
)";

class tst_AppKeyCommands : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void keysReachTheCommands_data();
    void keysReachTheCommands();
};

void tst_AppKeyCommands::keysReachTheCommands_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("recording");
    QTest::addColumn<int>("settings");
    QTest::addColumn<int>("quits");
    const Qt::KeyboardModifiers ctrl(Qt::ControlModifier);
    // With recording false, Ctrl+, gives one settings call and Ctrl+Q one quit call; with
    // recording true both counts stay 0 because the recorder keeps the combination.
    QTest::newRow("Ctrl+, in a text field") << int(Qt::Key_Comma) << ctrl << false << 1 << 0;
    QTest::newRow("Ctrl+Q in a text field") << int(Qt::Key_Q) << ctrl << false << 0 << 1;
    QTest::newRow("Q alone types") << int(Qt::Key_Q) << Qt::KeyboardModifiers() << false << 0 << 0;
    QTest::newRow("Ctrl+Q being recorded as a shortcut") << int(Qt::Key_Q) << ctrl << true << 0 << 0;
    QTest::newRow("Ctrl+, being recorded as a shortcut") << int(Qt::Key_Comma) << ctrl << true << 0 << 0;
}

void tst_AppKeyCommands::keysReachTheCommands()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, recording);
    QFETCH(int, settings);
    QFETCH(int, quits);

    QQmlEngine engine;
    QmlModule::install(engine);
    // isInstalled is checked first, so a failed install fails here instead of showing up later as
    // wrong counts.
    AppKeyCommands commands(engine);
    QVERIFY(commands.isInstalled());
    int opened = 0;
    int quitted = 0;
    commands.onOpenSettings = [&] { ++opened; };
    commands.onQuit = [&] { ++quitted; };

    QQmlComponent component(&engine);
    component.setData(kWindow, QUrl(u"qrc:/keys-test.qml"_s));
    // The test owns the created root; qobject_cast gives null if it is not a QQuickWindow, and
    // QVERIFY2 then prints the component's error text.
    std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow *>(component.create()));
    QVERIFY2(window, qPrintable(component.errorString()));
    // The window must be active before any key is sent to it.
    window->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QQuickItem *recorder = test::visibleItem(window->contentItem(), "recorder");
    QSignalSpy recorded(recorder, SIGNAL(keyRecorded(int, int)));
    if (recording) {
        // Clicking the item named recorderField inside the recorder switches it to recording,
        // which the next line confirms.
        test::clickCentre(window.get(), test::visibleItem(window->contentItem(), "recorderField"));
        QVERIFY(recorder->property("recording").toBool());
    }

    QTest::keyClick(window.get(), Qt::Key(key), modifiers);
    QCOMPARE(opened, settings);
    QCOMPARE(quitted, quits);
    // The recorder hears every press (Ctrl first): the last is the combination.
    QCOMPARE(recorded.isEmpty(), !recording);
    if (recording) {
        QCOMPARE(recorded.last().at(0).toInt(), key);
        // Modifiers are compared as an int because the signal's second argument is an int, e.g.
        // Ctrl gives int(Qt::ControlModifier).
        QCOMPARE(recorded.last().at(1).toInt(), int(modifiers));
    }
}

QTEST_MAIN(tst_AppKeyCommands)
#include "tst_AppKeyCommands.moc"
