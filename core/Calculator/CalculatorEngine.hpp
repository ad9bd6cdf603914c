#pragma once

// The calculator's entry point: the text of the input field to its outcome, evaluated on every
// keystroke.

#include "core/Calculator/CalcResult.hpp"

#include <QStringList>
#include <QStringView>

namespace orvi::CalculatorEngine {

// Never fails: errors become the outcome's failure sentence; blank text is `empty`.
CalcOutcome evaluate(QStringView text);

// The sample expressions the tab offers.
const QStringList &examples();

} // namespace orvi::CalculatorEngine
