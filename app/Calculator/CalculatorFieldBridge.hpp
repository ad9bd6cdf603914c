#pragma once

// The calculator's side of its input field (a QML TextInput): the field reports the selection it has
// while being edited, and applies the edits keypad presses hand it through editRequested.

#include "core/Calculator/CalcEditState.hpp"

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace orvi {

class CalculatorFieldBridge : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("given by the calculator model")
public:
    struct Selection {
        int location = 0;
        int length = 0;
        friend bool operator==(const Selection &, const Selection &) = default;
    };

    explicit CalculatorFieldBridge(QObject *parent = nullptr);

    // The field's selection, while the field is being edited and after it applied an edit.
    Q_INVOKABLE void rememberSelection(int location, int length);
    // A new expression was pushed into the field: the next key edits at its end.
    Q_INVOKABLE void forgetSelection() { m_lastSelection.reset(); }

    const std::optional<Selection> &lastSelection() const { return m_lastSelection; }
    // True while the field applies an edit: its change notices come from us then.
    bool isApplying() const { return m_applying; }

    // `text` with the remembered selection, else the caret at its end.
    CalcEditState currentState(const QString &text) const;
    // Hands the edit to the field.
    void apply(const CalcEditState &state);

Q_SIGNALS:
    // The field puts `text` in, the way a typed edit does, and selects [selectionStart, selectionEnd).
    void editRequested(const QString &text, int selectionStart, int selectionEnd);

private:
    std::optional<Selection> m_lastSelection;
    bool m_applying = false;
};

} // namespace orvi
