#pragma once

// The outcome of the expression as the tab shows it: nothing typed, a value with its second line,
// or the sentence of a failure.

#include "core/Calculator/CalcResult.hpp"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace orvi {

// A class rather than a namespace: code compiled ahead of time from QML looks an enum's scope up by
// its meta type, which a namespace does not have.
class CalculatorOutcomeKind : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("holds the kinds of an outcome only")
public:
    enum Kind { Empty, Value, Failure };
    Q_ENUM(Kind)
};

struct CalculatorOutcome {
    Q_GADGET
    QML_VALUE_TYPE(calculatorOutcome)
    // One of CalculatorOutcomeKind::Kind. Read as an int: QML compiled ahead of time by Qt 6.4 reads
    // an enum-typed property of a value type as an int and fails on the type mismatch.
    Q_PROPERTY(int kind READ kindValue)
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
    int kindValue() const { return kind; }

    friend bool operator==(const CalculatorOutcome &, const CalculatorOutcome &) = default;
};

} // namespace orvi
