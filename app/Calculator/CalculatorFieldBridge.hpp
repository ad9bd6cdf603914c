#pragma once

// The calculator's weak link to its input field (a QML TextInput): keypad presses read the field's
// text and selection through it and write their edit back, and it remembers the last selection
// seen while the field was being edited.

#include "core/Calculator/CalcEditState.hpp"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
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

    // The field registers itself when it is made; the link empties when the field goes away.
    Q_INVOKABLE void attach(QQuickItem *field);
    // The field's selection observer, while the field is being edited.
    Q_INVOKABLE void rememberSelection(int location, int length);
    // A new expression was pushed into the field: the next key edits at its end.
    Q_INVOKABLE void forgetSelection() { m_lastSelection.reset(); }

    QQuickItem *field() const;
    const std::optional<Selection> &lastSelection() const { return m_lastSelection; }
    // True while apply() writes into the field: the field's change notices come from us then.
    bool isApplying() const { return m_applying; }

    // The field's text and selection now; `fallbackText` with the remembered selection (else the
    // caret at the end) when the field is gone or not being edited.
    CalcEditState currentState(const QString &fallbackText) const;
    // Puts the text and selection into the field; nothing when the field is gone.
    void apply(const CalcEditState &state);

private:
    QPointer<QQuickItem> m_field;
    std::optional<Selection> m_lastSelection;
    bool m_applying = false;
};

} // namespace orvi
