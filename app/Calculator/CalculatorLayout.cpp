/*
 * Hands QML the layout metrics, column count and examples as constants, converts the metrics' plan
 * into a QML value type, and computes key widths on the grid.
 */
#include "app/Calculator/CalculatorLayout.hpp"

#include "app/Calculator/CalculatorKeypadModel.hpp"
#include "core/Calculator/CalculatorEngine.hpp"
#include "core/Calculator/CalculatorKeypadLayout.hpp"
#include "core/Calculator/CalculatorLayoutMetrics.hpp"

#include <algorithm>

namespace orvi {

CalculatorLayout::CalculatorLayout(QObject *parent)
    : QObject(parent)
    , m_keypad(new CalculatorKeypadModel(this))
{
}

int CalculatorLayout::columns() const
{
    return CalculatorKeypadLayout::columns;
}

qreal CalculatorLayout::fieldHeight() const
{
    return CalculatorLayoutMetrics::fieldHeight;
}

qreal CalculatorLayout::resultHeight() const
{
    return CalculatorLayoutMetrics::resultHeight;
}

qreal CalculatorLayout::sectionSpacing() const
{
    return CalculatorLayoutMetrics::sectionSpacing;
}

qreal CalculatorLayout::keySpacing() const
{
    return CalculatorLayoutMetrics::keySpacing;
}

qreal CalculatorLayout::verticalPadding() const
{
    return CalculatorLayoutMetrics::verticalPadding;
}

QStringList CalculatorLayout::examples() const
{
    return CalculatorEngine::examples();
}

CalculatorKeypadPlan CalculatorLayout::plan(qreal availableHeight, bool keypadWanted) const
{
    const CalculatorLayoutMetrics::Plan plan = CalculatorLayoutMetrics::plan(availableHeight, keypadWanted);
    // Only showsKeypad and keyHeight are copied into the QML value type.
    return {plan.showsKeypad, plan.keyHeight};
}

qreal CalculatorLayout::unitWidth(qreal width) const
{
    // For n columns there are n − 1 gaps. The rest is split evenly, with a floor of 1 so that a
    // narrow or negative width never gives a zero or negative unit.
    const double gaps = CalculatorLayoutMetrics::keySpacing * (CalculatorKeypadLayout::columns - 1);
    return std::max(1.0, (width - gaps) / CalculatorKeypadLayout::columns);
}

qreal CalculatorLayout::cellWidth(int span, qreal unit) const
{
    // Span 2 covers two units plus the one gap between them; span 1 adds no gap.
    return span * unit + CalculatorLayoutMetrics::keySpacing * (span - 1);
}

} // namespace orvi
