#include "app/Calculator/CalculatorFieldBridge.hpp"

#include <QQuickItem>
#include <QQuickWindow>
#include <QScopedValueRollback>

namespace orvi {

namespace {

QString textOf(const QQuickItem *field)
{
    return field->property("text").toString();
}

// Being edited: the field holds the keyboard focus of its window.
bool isEditing(const QQuickItem *field)
{
    return field->hasActiveFocus();
}

} // namespace

CalculatorFieldBridge::CalculatorFieldBridge(QObject *parent)
    : QObject(parent)
{
}

void CalculatorFieldBridge::attach(QQuickItem *field)
{
    m_field = field;
}

void CalculatorFieldBridge::rememberSelection(int location, int length)
{
    m_lastSelection = Selection {location, length};
}

QQuickItem *CalculatorFieldBridge::field() const
{
    return m_field.data();
}

CalcEditState CalculatorFieldBridge::currentState(const QString &fallbackText) const
{
    if (m_field && isEditing(m_field)) {
        const int start = m_field->property("selectionStart").toInt();
        const int end = m_field->property("selectionEnd").toInt();
        return CalcEditState {textOf(m_field), start, end - start};
    }
    const QString text = m_field ? textOf(m_field) : fallbackText;
    if (!m_lastSelection)
        return CalcEditState::atEnd(text);
    return CalcEditState {text, m_lastSelection->location, m_lastSelection->length}.clamped();
}

void CalculatorFieldBridge::apply(const CalcEditState &state)
{
    if (!m_field)
        return;
    QQuickItem *field = m_field;
    const QScopedValueRollback applying(m_applying, true);
    if (field->window() && field->window()->isActive() && !isEditing(field))
        field->forceActiveFocus();
    if (isEditing(field)) {
        // Removing and inserting, rather than setting the text, keeps the edit in the field's undo
        // history like a typed one.
        const QString current = textOf(field);
        if (current != state.text) {
            QMetaObject::invokeMethod(field, "remove", Q_ARG(int, 0), Q_ARG(int, int(current.size())));
            QMetaObject::invokeMethod(field, "insert", Q_ARG(int, 0), Q_ARG(QString, state.text));
        }
    } else {
        field->setProperty("text", state.text);
    }
    const int start = state.selectionLocation;
    QMetaObject::invokeMethod(field, "select", Q_ARG(int, start), Q_ARG(int, start + state.selectionLength));
    m_lastSelection = Selection {state.selectionLocation, state.selectionLength};
}

} // namespace orvi
