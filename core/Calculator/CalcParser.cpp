/*
 * Evaluates a token list while parsing it, with one procedure per precedence level. From lowest to
 * highest: parseConversion handles sums and trailing conversions; parseTerm handles products,
 * quotients and "de"; parseUnary handles signs; parsePower handles a caret; parsePostfix handles a
 * percent sign or an attached unit; parsePrimary handles numbers, parentheses, calls, constants
 * and bare units. Every procedure shares the cursor m_index, which it advances as it consumes
 * tokens, and the nesting counter m_depth raised by DepthGuard. The first error returned ends the
 * whole parse. makeResult then formats the value that parseAll produced.
 */
#include "core/Calculator/CalcParser.hpp"

#include "core/Calculator/CalcCatalog.hpp"
#include "core/Calculator/CalcFormat.hpp"
#include "core/Calculator/CalcFunctions.hpp"
#include "core/Calculator/CalcOps.hpp"

#include <cmath>
#include <numbers>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
// Words that introduce a conversion target. Callers pass keys already run through
// CalcCatalog::normalize.
bool isConversionKey(QStringView key)
{
    return key == u"em" || key == u"para";
}

// Reserved words are never read as units or names, so "em" cannot start an operand.
bool isKeyword(QStringView key)
{
    return isConversionKey(key) || key == u"de";
}

// Constants that parsePrimary reads. readUnit returns no unit for them instead of reporting an
// unknown name.
bool isConstantKey(QStringView key)
{
    return key == u"e" || key == u"pi" || key == u"π";
}
} // namespace

// Counts one level of nesting for as long as it lives.
class CalcParser::DepthGuard {
public:
    // Only parseConversion and parseUnary take a guard. Parentheses and call arguments both pass
    // through parseConversion, so every kind of nesting is counted.
    explicit DepthGuard(int &depth)
        : m_depth(depth)
    {
        ++m_depth;
    }
    // The decrement on destruction restores the depth on every return path, including early error
    // returns.
    ~DepthGuard() { --m_depth; }
    DepthGuard(const DepthGuard &) = delete;
    DepthGuard &operator=(const DepthGuard &) = delete;
    // The count already includes this level, so with maxDepth 48 the 49th nested level fails.
    bool tooDeep() const { return m_depth > maxDepth; }

private:
    int &m_depth;
};

CalcParser::CalcParser(QList<CalcToken> tokens)
    : m_tokens(std::move(tokens))
{
}

// Returns null past the end, so callers test the pointer instead of the list bounds.
const CalcToken *CalcParser::peek(qsizetype ahead) const
{
    const qsizetype at = m_index + ahead;
    return at < m_tokens.size() ? &m_tokens[at] : nullptr;
}

bool CalcParser::peekIs(CalcTokenKind kind) const
{
    const CalcToken *token = peek();
    return token && token->kind == kind;
}

bool CalcParser::peekIsWord(QStringView key) const
{
    const CalcToken *token = peek();
    // Compares the normalized text, so any spelling that normalizes to the key matches.
    return token && token->kind == CalcTokenKind::ident && CalcCatalog::normalize(token->text) == key;
}

CalcError CalcParser::unexpectedToken(const CalcToken &token) const
{
    return CalcError::unexpected(token.text, token.position);
}

// A token left over means the parse stopped early. A stray ")" is reported as a parenthesis error
// rather than as an unexpected token.
std::expected<CalcValue, CalcError> CalcParser::parseAll()
{
    auto value = parseConversion();
    if (!value)
        return value;
    if (const CalcToken *left = peek()) {
        if (left->kind == CalcTokenKind::rparen)
            return std::unexpected(CalcError::of(CalcError::Kind::missingParen));
        return std::unexpected(unexpectedToken(*left));
    }
    return value;
}

// Conversions come after all sums, so in "2h + 30min em min" the whole sum is converted. Several
// targets chain left to right.
CalcParser::Outcome CalcParser::parseConversion()
{
    const DepthGuard guard(m_depth);
    if (guard.tooDeep())
        return std::unexpected(CalcError::of(CalcError::Kind::tooComplex));

    auto running = parseTerm();
    if (!running)
        return running;
    // Left-associative: "10 - 3 - 2" is (10 - 3) - 2 = 5.
    while (peekIs(CalcTokenKind::plus) || peekIs(CalcTokenKind::minus)) {
        const bool subtract = peek()->kind == CalcTokenKind::minus;
        ++m_index;
        const auto term = parseTerm();
        if (!term)
            return term;
        running = CalcOps::add(*running, *term, subtract);
        if (!running)
            return running;
    }
    // Each arrow or "em"/"para" is followed by exactly one target, which convert consumes.
    while (peekIs(CalcTokenKind::arrow) || peekIsWord(u"em") || peekIsWord(u"para")) {
        ++m_index;
        running = convert(*running);
        if (!running)
            return running;
    }
    return running;
}

// A "%" target turns a plain number into a percentage holding the same number. For example, "0,15
// em %" stays 0.15 and is shown as "15%", because percentages store their fraction.
CalcParser::Outcome CalcParser::convert(const CalcValue &value)
{
    const CalcToken *target = peek();
    if (!target)
        return std::unexpected(CalcError::of(CalcError::Kind::unexpectedEnd));
    if (target->kind == CalcTokenKind::percent) {
        ++m_index;
        if (value.hasDimension())
            return std::unexpected(CalcError::cannotConvert(value.dim, CalcDimension::none));
        return CalcValue::percentage(value.number);
    }
    const auto unit = readUnit();
    if (!unit)
        return std::unexpected(unit.error());
    // readUnit reports unknown words itself. A word reaching this point is a keyword, a constant
    // or a function name before "(", and it is named as unknown here.
    if (!*unit) {
        if (target->kind == CalcTokenKind::ident)
            return std::unexpected(CalcError::unknownName(target->text));
        return std::unexpected(unexpectedToken(*target));
    }
    // The number stays in base units and only the unit it is shown in changes. This is why the
    // dimensions must match exactly.
    if (!value.hasDimension())
        return std::unexpected(CalcError::of(CalcError::Kind::noUnitToConvert));
    if ((*unit)->dim != value.dim)
        return std::unexpected(CalcError::cannotConvert(value.dim, (*unit)->dim));
    return CalcValue::measure(value.number, **unit);
}

// Has three outcomes: a unit with its tokens consumed, no unit with nothing consumed, or an error.
// A compound such as "km/h" counts only when the slash and the second word are glued on with no
// space; "km / h" stays a division. When the catalog lacks the compound, the code falls through to
// a single unit and leaves "/" for parseTerm.
std::expected<std::optional<CalcUnit>, CalcError> CalcParser::readUnit()
{
    const CalcToken *word = peek();
    if (!word || word->kind != CalcTokenKind::ident)
        return std::nullopt;
    const QString key = CalcCatalog::normalize(word->text);
    if (isKeyword(key))
        return std::nullopt;

    const CalcToken *slash = peek(1);
    const CalcToken *second = peek(2);
    if (slash && second && slash->kind == CalcTokenKind::slash && !slash->spaceBefore
        && second->kind == CalcTokenKind::ident && !second->spaceBefore) {
        if (auto compound = CalcCatalog::unit(key + u'/' + CalcCatalog::normalize(second->text))) {
            m_index += 3;
            return compound;
        }
    }
    if (CalcCatalog::isBitsSpelling(word->text))
        return std::unexpected(CalcError::of(CalcError::Kind::bits));
    // Here the token after the word is checked for "(", so a function name is left for
    // parsePrimary instead of being read as a unit.
    if (slash && slash->kind == CalcTokenKind::lparen && CalcFunctions::names().contains(key))
        return std::nullopt;
    if (auto unit = CalcCatalog::unit(key)) {
        ++m_index;
        return unit;
    }
    if (isConstantKey(key))
        return std::nullopt;
    return std::unexpected(CalcError::unknownName(word->text));
}

CalcParser::Outcome CalcParser::parseTerm()
{
    auto running = parseUnary();
    if (!running)
        return running;
    while (const CalcToken *token = peek()) {
        if (token->kind == CalcTokenKind::ident && CalcCatalog::normalize(token->text) == u"de") {
            ++m_index;
            // "de" is accepted only after a percentage still flagged as a literal, so "3 de 4"
            // fails. The word is consumed before the check.
            if (!running->percentLiteral)
                return std::unexpected(CalcError::of(CalcError::Kind::percentMisuse));
            const auto whole = parseUnary();
            if (!whole)
                return whole;
            if (whole->isTemperature())
                return std::unexpected(CalcError::of(CalcError::Kind::temperatureOp));
            running = CalcOps::finite(
                CalcValue {whole->number * running->number, whole->dim, whole->unit, false});
        } else if (token->kind == CalcTokenKind::star || token->kind == CalcTokenKind::slash) {
            const bool divides = token->kind == CalcTokenKind::slash;
            ++m_index;
            const auto right = parseUnary();
            if (!right)
                return right;
            running = divides ? CalcOps::divide(*running, *right) : CalcOps::multiply(*running, *right);
        } else {
            break;
        }
        if (!running)
            return running;
    }
    return running;
}

// A sign applies to everything parsePower returns, so "-2^2" is -(2^2) = -4. Chains such as
// "----5" recurse without parentheses, which is why this level also takes a depth guard.
CalcParser::Outcome CalcParser::parseUnary()
{
    const DepthGuard guard(m_depth);
    if (guard.tooDeep())
        return std::unexpected(CalcError::of(CalcError::Kind::tooComplex));
    if (peekIs(CalcTokenKind::minus)) {
        ++m_index;
        const auto operand = parseUnary();
        if (!operand)
            return operand;
        return CalcOps::negate(*operand);
    }
    if (peekIs(CalcTokenKind::plus)) {
        ++m_index;
        return parseUnary();
    }
    return parsePower();
}

// The exponent is parsed by parseUnary, which makes the caret right-associative and allows signs.
// For example, "2^3^2" is 2^9 = 512, and "2^-1" is accepted.
CalcParser::Outcome CalcParser::parsePower()
{
    auto base = parsePostfix();
    if (!base || !peekIs(CalcTokenKind::caret))
        return base;
    ++m_index;
    const auto exponent = parseUnary();
    if (!exponent)
        return exponent;
    return CalcOps::power(*base, *exponent);
}

// A "%" divides a plain number by 100, so "15%" becomes 0.15. It is refused after a measure or
// after another percentage, as in "15%%". A unit word after a plain number converts it to base
// units with stored(), which applies the unit's offset for temperatures.
CalcParser::Outcome CalcParser::parsePostfix()
{
    const auto primary = parsePrimary();
    if (!primary)
        return primary;
    if (peekIs(CalcTokenKind::percent)) {
        if (primary->hasDimension() || primary->percentLiteral)
            return std::unexpected(CalcError::of(CalcError::Kind::percentMisuse));
        ++m_index;
        return CalcValue::percentage(primary->number / 100);
    }
    // A value that already has a dimension (from parentheses or a bare unit word) or a percentage
    // gets no second unit.
    if (primary->hasDimension() || primary->percentLiteral)
        return primary;

    const auto unit = readUnit();
    if (!unit)
        return std::unexpected(unit.error());
    if (!*unit)
        return primary;
    const auto measure = composeTime(CalcValue::measure((*unit)->stored(primary->number), **unit), **unit);
    if (!measure)
        return measure;
    // A percent sign after a measure, as in "5 km %", is refused.
    if (peekIs(CalcTokenKind::percent))
        return std::unexpected(CalcError::of(CalcError::Kind::percentMisuse));
    return measure;
}

// Lets hours and minutes carry a glued count of the next smaller unit. In "2h30", 30 × 60 is added
// to the stored amount of 2 h, and an optional glued "min" after it is consumed too. With a space,
// as in "2h 30", the count is left for the caller.
CalcParser::Outcome CalcParser::composeTime(CalcValue measure, const CalcUnit &unit)
{
    QString subUnit;
    double worth = 0;
    if (unit == CalcCatalog::unit(u"h"_s)) {
        subUnit = u"min"_s;
        worth = 60;
    } else if (unit == CalcCatalog::unit(u"min"_s)) {
        subUnit = u"s"_s;
        worth = 1;
    } else {
        return measure;
    }

    const CalcToken *count = peek();
    if (!count || count->kind != CalcTokenKind::number || count->spaceBefore)
        return measure;
    ++m_index;
    const CalcToken *suffix = peek();
    if (suffix && suffix->kind == CalcTokenKind::ident && !suffix->spaceBefore
        && CalcCatalog::normalize(suffix->text) == subUnit)
        ++m_index;
    measure.number += count->number * worth;
    // The added count can push the number out of range, so finite checks it.
    return CalcOps::finite(measure);
}

// A word is a function call only when it is a known function name followed directly by "(".
// Otherwise it falls through to the constants and then to readUnit.
CalcParser::Outcome CalcParser::parsePrimary()
{
    const CalcToken *token = peek();
    if (!token)
        return std::unexpected(CalcError::of(CalcError::Kind::unexpectedEnd));
    switch (token->kind) {
    case CalcTokenKind::number:
        ++m_index;
        return CalcValue::plain(token->number);
    case CalcTokenKind::lparen: {
        ++m_index;
        // Inside parentheses a full expression, including conversions, is parsed, and it counts
        // toward the depth limit.
        const auto inner = parseConversion();
        if (!inner)
            return inner;
        if (!peekIs(CalcTokenKind::rparen))
            return std::unexpected(CalcError::of(CalcError::Kind::missingParen));
        ++m_index;
        return inner;
    }
    case CalcTokenKind::ident:
        break;
    default:
        return std::unexpected(unexpectedToken(*token));
    }

    const QString key = CalcCatalog::normalize(token->text);
    if (isKeyword(key))
        return std::unexpected(unexpectedToken(*token));
    const CalcToken *next = peek(1);
    if (next && next->kind == CalcTokenKind::lparen && CalcFunctions::names().contains(key)) {
        ++m_index;
        return parseCall(key);
    }
    if (key == u"pi" || key == u"π") {
        ++m_index;
        return CalcValue::plain(std::numbers::pi);
    }
    if (key == u"e") {
        ++m_index;
        return CalcValue::plain(std::numbers::e);
    }
    const auto unit = readUnit();
    if (!unit)
        return std::unexpected(unit.error());
    if (!*unit)
        return std::unexpected(CalcError::unknownName(token->text));
    // A bare unit word is worth one of that unit, so "km em m" gives 1000 m.
    return CalcValue::measure((*unit)->stored(1), **unit);
}

// On entry the cursor is on the "(" that follows the name. Arguments are separated by ";" or ","
// and are each parsed by parseConversion. "f()" passes an empty list. Input that ends inside the
// list is reported as a missing parenthesis.
CalcParser::Outcome CalcParser::parseCall(const QString &name)
{
    ++m_index;
    QList<CalcValue> arguments;
    if (peekIs(CalcTokenKind::rparen)) {
        ++m_index;
        return CalcFunctions::apply(name, arguments);
    }
    while (true) {
        const auto argument = parseConversion();
        if (!argument)
            return argument;
        arguments.append(*argument);
        const CalcToken *next = peek();
        if (!next)
            return std::unexpected(CalcError::of(CalcError::Kind::missingParen));
        if (next->kind == CalcTokenKind::rparen) {
            ++m_index;
            return CalcFunctions::apply(name, arguments);
        }
        if (next->kind != CalcTokenKind::semicolon && next->kind != CalcTokenKind::comma)
            return std::unexpected(unexpectedToken(*next));
        ++m_index;
    }
}

// A percentage is shown times 100 with "%", and its fraction goes on the detail line. For example,
// 0.15 gives "15%". A measure is shown in its own unit through shown(). A plain number carries no
// unit symbol.
std::expected<CalcResult, CalcError> CalcParser::makeResult(const CalcValue &value)
{
    if (!std::isfinite(value.number))
        return std::unexpected(CalcError::of(CalcError::Kind::overflow));
    // A number finite as stored may not be once shown (in a small unit, or times 100 as a
    // percentage); the formatter would write it as "0".
    if (value.percentLiteral) {
        const double figure = 100 * value.number;
        if (!std::isfinite(figure))
            return std::unexpected(CalcError::of(CalcError::Kind::overflow));
        return CalcResult {CalcFormat::number(figure) + u'%', u"= "_s + CalcFormat::number(value.number),
            value.number, u"%"_s};
    }
    if (value.hasDimension() && value.unit) {
        const double shown = value.unit->shown(value.number);
        if (!std::isfinite(shown))
            return std::unexpected(CalcError::of(CalcError::Kind::overflow));
        CalcResult result {
            CalcFormat::number(shown) + u' ' + value.unit->symbol, std::nullopt, shown, value.unit->symbol};
        if (value.dim == CalcDimension::time) {
            // The composite spelling is computed from the base amount and is added only when it
            // differs from the main text, as in "3,25 h" with "= 3 h 15 min".
            const std::optional<QString> spelled = CalcFormat::compositeTime(value.number);
            if (spelled && *spelled != result.text)
                result.detail = u"= "_s + *spelled;
        }
        return result;
    }
    return CalcResult {CalcFormat::number(value.number), std::nullopt, value.number, std::nullopt};
}

} // namespace orvi
