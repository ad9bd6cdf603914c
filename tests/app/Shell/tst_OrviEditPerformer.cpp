/*
 * Covers OrviEditPerformer's static helpers. input turns a QKeyEvent into an OrviKeyInput,
 * selector names each OrviEditAction as an action message, and perform runs an action on a
 * responder object. Responders are QML objects built by make from inline QML. The tests check that
 * perform reports false when there is no responder, when the responder lacks the method, or when
 * undo or redo has nothing to act on. QTEST_MAIN is used because the clipboard and QML items need
 * a GUI application.
 */
#include "app/Shell/OrviEditPerformer.hpp"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>

#include <memory>

using namespace orvi;
using namespace Qt::StringLiterals;

class tst_OrviEditPerformer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void input_data();
    void input();
    void selectorsAreTheActionMessages();
    void noResponderPerformsNothing();
    void editsActOnTheFocusedField();
    void undoWithNothingToUndoPerformsNothing();
    void emptySelectionCopyProvider_data();
    void emptySelectionCopyProvider();
    void missingMethodPerformsNothing();

private:
    std::unique_ptr<QObject> make(const QByteArray &qml);
    QQmlEngine m_engine;
};

// Prepends the QtQuick import and creates the object with the test's engine, handing ownership to
// the caller. On a QML error it logs the errors and returns null, which each caller checks with
// QVERIFY.
std::unique_ptr<QObject> tst_OrviEditPerformer::make(const QByteArray &qml)
{
    QQmlComponent component(&m_engine);
    component.setData("import QtQuick\n" + qml, QUrl());
    std::unique_ptr<QObject> object(component.create());
    if (!object)
        qWarning() << component.errors();
    return object;
}

void tst_OrviEditPerformer::input_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    // The flags after the key kind are, in order, Control and Shift, then the Alt and Meta pair,
    // as the rows below show.
    QTest::addColumn<OrviKeyInput>("expected");

    const int ctrl = Qt::ControlModifier;
    // The character comes out lower-case, although Qt's key code is the upper-case letter.
    QTest::newRow("Ctrl+C") << int(Qt::Key_C) << ctrl << OrviKeyInput {OrviKeyKind::character(u"c"_s), true};
    QTest::newRow("Ctrl+Shift+Z") << int(Qt::Key_Z) << int(ctrl | Qt::ShiftModifier)
                                  << OrviKeyInput {OrviKeyKind::character(u"z"_s), true, true};
    QTest::newRow("Ctrl+1") << int(Qt::Key_1) << ctrl << OrviKeyInput {OrviKeyKind::character(u"1"_s), true};
    QTest::newRow("Escape keeps its flags") << int(Qt::Key_Escape) << int(Qt::AltModifier | Qt::MetaModifier)
                                            << OrviKeyInput {OrviKeyKind::escape(), false, false, true, true};
    QTest::newRow("left") << int(Qt::Key_Left) << 0 << OrviKeyInput {OrviKeyKind::leftArrow()};
    QTest::newRow("right") << int(Qt::Key_Right) << 0 << OrviKeyInput {OrviKeyKind::rightArrow()};
    // Qt reports the pressed modifier key among the modifiers.
    QTest::newRow("bare modifier") << int(Qt::Key_Shift) << 0
                                   << OrviKeyInput {OrviKeyKind::other(), false, true};
    // A dead key yields no character, only the other kind.
    QTest::newRow("dead key") << int(Qt::Key_Dead_Acute) << 0 << OrviKeyInput {OrviKeyKind::other()};
    // Key_Ccedilla also maps to the lower-case letter.
    QTest::newRow("ç") << int(Qt::Key_Ccedilla) << 0 << OrviKeyInput {OrviKeyKind::character(u"ç"_s)};
}

void tst_OrviEditPerformer::input()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(OrviKeyInput, expected);
    // The event carries no text, so the mapping works from the key code and modifiers alone.
    const QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(OrviEditPerformer::input(event), expected);
}

void tst_OrviEditPerformer::selectorsAreTheActionMessages()
{
    // Each selector is the action's name followed by a colon.
    QCOMPARE(OrviEditPerformer::selector(OrviEditAction::selectAll), u"selectAll:"_s);
    QCOMPARE(OrviEditPerformer::selector(OrviEditAction::pasteAsPlainText), u"pasteAsPlainText:"_s);
    QCOMPARE(OrviEditPerformer::selector(OrviEditAction::redo), u"redo:"_s);
}

void tst_OrviEditPerformer::noResponderPerformsNothing()
{
    // Every action from allCases fails when there is no responder.
    for (OrviEditAction action : OrviEditActions::allCases())
        QVERIFY(!OrviEditPerformer::perform(action, nullptr));
}

void tst_OrviEditPerformer::editsActOnTheFocusedField()
{
    auto field = make("TextInput { text: 'olá mundo' }");
    QVERIFY(field);
    QVERIFY(OrviEditPerformer::perform(OrviEditAction::selectAll, field.get()));
    QCOMPARE(field->property("selectedText").toString(), u"olá mundo"_s);
    // The steps share one field: cut empties it and places the text on the clipboard, undo and
    // redo flip it back and forth, and paste restores the text from that clipboard.
    QVERIFY(OrviEditPerformer::perform(OrviEditAction::cut, field.get()));
    QCOMPARE(field->property("text").toString(), QString());
    QVERIFY(OrviEditPerformer::perform(OrviEditAction::undo, field.get()));
    QCOMPARE(field->property("text").toString(), u"olá mundo"_s);
    QVERIFY(OrviEditPerformer::perform(OrviEditAction::redo, field.get()));
    QCOMPARE(field->property("text").toString(), QString());
    QVERIFY(OrviEditPerformer::perform(OrviEditAction::paste, field.get()));
    QCOMPARE(field->property("text").toString(), u"olá mundo"_s);
}

void tst_OrviEditPerformer::undoWithNothingToUndoPerformsNothing()
{
    auto field = make("TextInput { text: 'abc' }");
    QVERIFY(field);
    // A freshly created field has no undo history, so undo and redo both report false and leave
    // the text alone.
    QVERIFY(!OrviEditPerformer::perform(OrviEditAction::undo, field.get()));
    QVERIFY(!OrviEditPerformer::perform(OrviEditAction::redo, field.get()));
    QCOMPARE(field->property("text").toString(), u"abc"_s);
}

void tst_OrviEditPerformer::emptySelectionCopyProvider_data()
{
    QTest::addColumn<bool>("providerHandles");
    QTest::newRow("provider copies the result") << true;
    QTest::newRow("ordinary copy") << false;
}

void tst_OrviEditPerformer::emptySelectionCopyProvider()
{
    QFETCH(bool, providerHandles);
    // The QML function records the number it is called with and returns the handles flag, so the
    // test sees both the call and the provider's answer.
    auto field = make("TextInput {\n"
                      "  property bool handles\n"
                      "  property var askedWith: -1\n"
                      "  text: '2+2'\n"
                      "  function handleEmptySelectionCopy(n) { askedWith = n; return handles }\n"
                      "}");
    QVERIFY(field);
    field->setProperty("handles", providerHandles);
    // Seeds the clipboard so the test can tell whether the ordinary copy ran.
    QGuiApplication::clipboard()->setText(u"antes"_s);
    QMetaObject::invokeMethod(field.get(), "select", Q_ARG(int, 0), Q_ARG(int, 1));
    QVERIFY(OrviEditPerformer::perform(OrviEditAction::copy, field.get()));
    // The provider is called with 1 in both rows.
    QCOMPARE(field->property("askedWith").toInt(), 1);
    // If the provider returns true, the ordinary copy is skipped and the clipboard keeps its
    // earlier text; if false, the selected '2' is copied.
    QCOMPARE(QGuiApplication::clipboard()->text(), providerHandles ? u"antes"_s : u"2"_s);
}

void tst_OrviEditPerformer::missingMethodPerformsNothing()
{
    auto field = make("TextInput { text: 'abc' }");
    QVERIFY(field);
    // TextInput offers no pasteAsPlainText and a plain Item offers no copy, so both report false.
    QVERIFY(!OrviEditPerformer::perform(OrviEditAction::pasteAsPlainText, field.get()));
    auto plain = make("Item {}");
    QVERIFY(plain);
    QVERIFY(!OrviEditPerformer::perform(OrviEditAction::copy, plain.get()));
}

QTEST_MAIN(tst_OrviEditPerformer)
#include "tst_OrviEditPerformer.moc"
