#include "app/Calculator/CalculatorLayout.hpp"

#include "core/Calculator/CalculatorEngine.hpp"
#include "core/Calculator/CalculatorKeypadLayout.hpp"
#include "core/Calculator/CalculatorLayoutMetrics.hpp"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace orvi {

CalculatorLayout::CalculatorLayout(QObject *parent)
    : QObject(parent)
{
}

QVariantList CalculatorLayout::keypadRows() const
{
    QVariantList rows;
    for (const QList<CalcKeyCell> &row : CalculatorKeypadLayout::rows()) {
        QVariantList cells;
        for (const CalcKeyCell &cell : row) {
            const CalcKey &key = cell.key;
            cells.append(QVariantMap {
                {u"kind"_s, int(key.kind)},
                {u"digit"_s, key.digit},
                {u"span"_s, cell.span},
                {u"label"_s, key.label()},
                {u"accessibilityLabel"_s, key.accessibilityLabel()},
                {u"symbol"_s, key.kind == CalcKey::Kind::backspace ? u"delete.left"_s : QString()},
                {u"emphasized"_s, key.isOperator() || key.kind == CalcKey::Kind::equals},
            });
        }
        rows.append(QVariant(cells));
    }
    return rows;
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

QVariantMap CalculatorLayout::plan(qreal availableHeight, bool keypadWanted) const
{
    const CalculatorLayoutMetrics::Plan plan = CalculatorLayoutMetrics::plan(availableHeight, keypadWanted);
    return {{u"showsKeypad"_s, plan.showsKeypad}, {u"keyHeight"_s, plan.keyHeight}};
}

qreal CalculatorLayout::unitWidth(qreal width) const
{
    const double gaps = CalculatorLayoutMetrics::keySpacing * (CalculatorKeypadLayout::columns - 1);
    return std::max(1.0, (width - gaps) / CalculatorKeypadLayout::columns);
}

qreal CalculatorLayout::cellWidth(int span, qreal unit) const
{
    return span * unit + CalculatorLayoutMetrics::keySpacing * (span - 1);
}

} // namespace orvi
