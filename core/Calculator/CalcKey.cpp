/*
 * Maps each keypad kind to its label, typed text, spoken label and operator flag through one
 * table. The table is indexed by the kind's offset from decimal; digit keys skip the table and use
 * their number.
 */
#include "core/Calculator/CalcKey.hpp"

#include <array>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
struct KeyRow {
    QString label;
    // Whether pressing the key types its label into the expression; false for clear, backspace and
    // equals.
    bool types;
    QString accessibilityLabel;
    bool isOperator;
};

// Every kind but `digit`, in declaration order from `decimal`.
const std::array<KeyRow, 11> &keyTable()
{
    // Rows must follow the Kind declaration order from decimal to equals, because rowOf indexes by
    // that offset. A new kind needs its row at the same place.
    static const std::array<KeyRow, 11> table {{
        {u","_s, true, u"vírgula"_s, false},
        {u"+"_s, true, u"mais"_s, true},
        {u"−"_s, true, u"menos"_s, true},
        {u"×"_s, true, u"vezes"_s, true},
        {u"÷"_s, true, u"dividido por"_s, true},
        {u"%"_s, true, u"por cento"_s, false},
        {u"("_s, true, u"abre parênteses"_s, false},
        {u")"_s, true, u"fecha parênteses"_s, false},
        {u"C"_s, false, u"limpar tudo"_s, false},
        {u"⌫"_s, false, u"apagar"_s, false},
        {u"="_s, false, u"igual"_s, false},
    }};
    return table;
}

const KeyRow &rowOf(CalcKey::Kind kind)
{
    // Kind::digit has no row; every caller in this file handles digit before reaching here.
    return keyTable()[std::size_t(kind) - std::size_t(CalcKey::Kind::decimal)];
}
} // namespace

QString CalcKey::label() const
{
    return kind == Kind::digit ? QString::number(digit) : rowOf(kind).label;
}

std::optional<QString> CalcKey::insertion() const
{
    if (kind == Kind::digit)
        return QString::number(digit);
    const KeyRow &row = rowOf(kind);
    return row.types ? std::optional<QString>(row.label) : std::nullopt;
}

QString CalcKey::accessibilityLabel() const
{
    return kind == Kind::digit ? QString::number(digit) : rowOf(kind).accessibilityLabel;
}

bool CalcKey::isOperator() const
{
    return kind != Kind::digit && rowOf(kind).isOperator;
}

} // namespace orvi
