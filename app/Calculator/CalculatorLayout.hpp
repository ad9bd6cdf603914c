#pragma once

// The calculator's layout rules for its QML views: the keypad grid, the tab's fixed sizes and the
// plan that decides whether the keypad fits.

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace orvi {

class CalculatorKeypadModel;

// Whether the keypad shows, and how tall its keys are.
struct CalculatorKeypadPlan {
    Q_GADGET
    QML_VALUE_TYPE(calculatorKeypadPlan)
    Q_PROPERTY(bool showsKeypad MEMBER showsKeypad)
    Q_PROPERTY(qreal keyHeight MEMBER keyHeight)
public:
    bool showsKeypad = false;
    qreal keyHeight = 0;

    friend bool operator==(const CalculatorKeypadPlan &, const CalculatorKeypadPlan &) = default;
};

class CalculatorLayout : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(orvi::CalculatorKeypadModel *keypad READ keypad CONSTANT)
    Q_PROPERTY(int columns READ columns CONSTANT)
    Q_PROPERTY(qreal fieldHeight READ fieldHeight CONSTANT)
    Q_PROPERTY(qreal resultHeight READ resultHeight CONSTANT)
    Q_PROPERTY(qreal sectionSpacing READ sectionSpacing CONSTANT)
    Q_PROPERTY(qreal keySpacing READ keySpacing CONSTANT)
    Q_PROPERTY(qreal verticalPadding READ verticalPadding CONSTANT)
    // The examples the tab offers.
    Q_PROPERTY(QStringList examples READ examples CONSTANT)
public:
    explicit CalculatorLayout(QObject *parent = nullptr);

    CalculatorKeypadModel *keypad() const { return m_keypad; }
    int columns() const;
    qreal fieldHeight() const;
    qreal resultHeight() const;
    qreal sectionSpacing() const;
    qreal keySpacing() const;
    qreal verticalPadding() const;
    QStringList examples() const;

    // The keypad for the tab's height and the user's switch.
    Q_INVOKABLE orvi::CalculatorKeypadPlan plan(qreal availableHeight, bool keypadWanted) const;
    // The width of one grid unit across `width`: never less than 1.
    Q_INVOKABLE qreal unitWidth(qreal width) const;
    // The width of a cell spanning `span` units, the gaps between them included.
    Q_INVOKABLE qreal cellWidth(int span, qreal unit) const;

private:
    CalculatorKeypadModel *m_keypad;
};

} // namespace orvi
