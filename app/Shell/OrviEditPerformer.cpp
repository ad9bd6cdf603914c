/*
 * Turns Qt key events into the shared key-input type and runs edit actions on a responder object
 * through reflection. perform looks up a public method named after the action's raw value and
 * invokes it with no arguments. Before that, undo and redo are refused unless the responder's
 * canUndo or canRedo property is true, and copy is first offered to a handleEmptySelectionCopy
 * hook. Lookups go through QMetaObject, so QML items and C++ objects are both served.
 */
#include "app/Shell/OrviEditPerformer.hpp"

#include <QKeyEvent>
#include <QMetaMethod>
#include <QObject>
#include <QVariant>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {

// The key's character with no modifier applied, or empty for keys that have none.
QString charactersIgnoringModifiers(int key)
{
    // Codes at or above Key_Escape are Qt's special keys rather than characters, and surrogate or
    // non-positive values are not one character; for example Qt::Key_A (0x41) gives "a" after
    // toLower.
    if (key <= 0 || key >= Qt::Key_Escape || QChar::isSurrogate(char32_t(key)))
        return {};
    // The int is read as a single UTF-32 code unit, which the range checks above keep to a code
    // point.
    const QString text = QString::fromUcs4(reinterpret_cast<const char32_t *>(&key), 1);
    // A non-printable character, such as a control code, yields empty text.
    return text.front().isPrint() ? text.toLower() : QString();
}

int methodIndex(const QObject *object, const char *name)
{
    const QMetaObject *meta = object->metaObject();
    // The search starts at index 0, so inherited methods count, and the first public method with a
    // matching name wins whatever its parameters; callers check the parameter count themselves.
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.name() == name && (method.access() == QMetaMethod::Public))
            return i;
    }
    return -1;
}

std::optional<bool> askEmptySelectionCopy(QObject *responder)
{
    const int index = methodIndex(responder, "handleEmptySelectionCopy");
    if (index < 0)
        return std::nullopt;
    const QMetaMethod method = responder->metaObject()->method(index);
    if (method.parameterCount() != 1)
        return std::nullopt;
    // A missing selection property reads as 0, so an object without them reports a length of 0.
    const int length
        = responder->property("selectionEnd").toInt() - responder->property("selectionStart").toInt();
    // A QML function takes and returns QVariant; a C++ method takes an int and returns a bool.
    if (method.parameterMetaType(0) == QMetaType::fromType<QVariant>()) {
        QVariant handled;
        // A failed invoke yields nullopt, so perform falls through to the ordinary copy method.
        if (!method.invoke(responder, Qt::DirectConnection, Q_RETURN_ARG(QVariant, handled),
                Q_ARG(QVariant, QVariant(length))))
            return std::nullopt;
        return handled.toBool();
    }
    bool handled = false;
    if (!method.invoke(responder, Qt::DirectConnection, Q_RETURN_ARG(bool, handled), Q_ARG(int, length)))
        return std::nullopt;
    return handled;
}

} // namespace

OrviKeyInput OrviEditPerformer::input(const QKeyEvent &event)
{
    OrviKeyInput input;
    switch (event.key()) {
    case Qt::Key_Escape:
        input.key = OrviKeyKind::escape();
        break;
    case Qt::Key_Left:
        input.key = OrviKeyKind::leftArrow();
        break;
    case Qt::Key_Right:
        input.key = OrviKeyKind::rightArrow();
        break;
    default: {
        const QString characters = charactersIgnoringModifiers(event.key());
        input.key = characters.isEmpty() ? OrviKeyKind::other() : OrviKeyKind::character(characters);
    }
    }
    const Qt::KeyboardModifiers mods = event.modifiers();
    // ControlModifier fills command and MetaModifier fills control; on macOS Qt reports the
    // Command key as Control, so Command there and Ctrl elsewhere both count as command.
    input.command = mods.testFlag(Qt::ControlModifier);
    input.shift = mods.testFlag(Qt::ShiftModifier);
    input.option = mods.testFlag(Qt::AltModifier);
    input.control = mods.testFlag(Qt::MetaModifier);
    return input;
}

QString OrviEditPerformer::selector(OrviEditAction action)
{
    // Appends a colon to the raw value, so a raw value of paste would give paste:.
    return OrviEditActions::rawValue(action) + u':';
}

bool OrviEditPerformer::perform(OrviEditAction action, QObject *responder)
{
    if (!responder)
        return false;
    if (action == OrviEditAction::undo || action == OrviEditAction::redo) {
        // The item's own undo history: nothing to undo or redo, or none at all, performs nothing.
        const char *can = action == OrviEditAction::undo ? "canUndo" : "canRedo";
        // A responder without the property reads as false, so undo and redo are refused on it.
        if (!responder->property(can).toBool())
            return false;
    }
    // Only a hook that exists and returns true ends the copy here; nullopt or false goes on to the
    // ordinary copy method.
    if (action == OrviEditAction::copy && askEmptySelectionCopy(responder) == true)
        return true;
    const QByteArray name = OrviEditActions::rawValue(action).toLatin1();
    const int index = methodIndex(responder, name.constData());
    // The action's method must take no arguments; otherwise nothing is invoked and false is
    // returned.
    if (index < 0 || responder->metaObject()->method(index).parameterCount() != 0)
        return false;
    // Returns whether the invoke succeeded, not whether the method had any effect.
    return responder->metaObject()->method(index).invoke(responder, Qt::DirectConnection);
}

} // namespace orvi
