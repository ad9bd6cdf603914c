#pragma once

// The outcome of the expression as the tab shows it: nothing typed, a value with its second line,
// or the sentence of a failure.

#include "core/Calculator/CalcResult.hpp"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace orvi {

namespace CalculatorOutcomeKind {
Q_NAMESPACE
QML_ELEMENT
enum Kind { Empty, Value, Failure };
Q_ENUM_NS(Kind)
} // namespace CalculatorOutcomeKind

struct CalculatorOutcome {
    Q_GADGET
    QML_VALUE_TYPE(calculatorOutcome)
    Q_PROPERTY(orvi::CalculatorOutcomeKind::Kind kind MEMBER kind)
    // The value as shown and copied; empty unless `kind` is Value.
    Q_PROPERTY(QString text MEMBER text)
    // The value's second line ("= 3 h 15 min"), empty when it has none.
    Q_PROPERTY(QString detail MEMBER detail)
    // The failure's sentence; empty unless `kind` is Failure.
    Q_PROPERTY(QString failure MEMBER failure)
public:
    CalculatorOutcomeKind::Kind kind = CalculatorOutcomeKind::Empty;
    QString text;
    QString detail;
    QString failure;

    static CalculatorOutcome from(const CalcOutcome &outcome);

    friend bool operator==(const CalculatorOutcome &, const CalculatorOutcome &) = default;
};

} // namespace orvi
