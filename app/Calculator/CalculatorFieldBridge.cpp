/*
 * Keeps the field's last selection and turns calculator edits into editRequested signals, flagged
 * while they are applied.
 */
#include "app/Calculator/CalculatorFieldBridge.hpp"

#include <QScopedValueRollback>

namespace orvi {

CalculatorFieldBridge::CalculatorFieldBridge(QObject *parent)
    : QObject(parent)
{
}

void CalculatorFieldBridge::rememberSelection(int location, int length)
{
    m_lastSelection = Selection {location, length};
}

CalcEditState CalculatorFieldBridge::currentState(const QString &text) const
{
    // With no remembered selection, the caret goes at the end of the text.
    if (!m_lastSelection)
        return CalcEditState::atEnd(text);
    return CalcEditState {text, m_lastSelection->location, m_lastSelection->length}.clamped();
}

void CalculatorFieldBridge::apply(const CalcEditState &state)
{
    // m_applying is true only during the emit and is restored on return, so change notices raised
    // by directly connected handlers count as ours.
    const QScopedValueRollback applying(m_applying, true);
    const int start = state.selectionLocation;
    Q_EMIT editRequested(state.text, start, start + state.selectionLength);
}

} // namespace orvi
