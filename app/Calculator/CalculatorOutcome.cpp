#include "app/Calculator/CalculatorOutcome.hpp"

namespace orvi {

CalculatorOutcome CalculatorOutcome::from(const CalcOutcome &outcome)
{
    switch (outcome.kind) {
    case CalcOutcome::Kind::value:
        return {
            CalculatorOutcomeKind::Value, outcome.result.text, outcome.result.detail.value_or(QString()), {}};
    case CalcOutcome::Kind::failure:
        return {CalculatorOutcomeKind::Failure, {}, {}, outcome.failure};
    case CalcOutcome::Kind::empty:
        break;
    }
    return {};
}

} // namespace orvi
