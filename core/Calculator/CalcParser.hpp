#pragma once

// Parses and computes one expression in a single pass: a recursive-descent parser whose
// procedures return values rather than a tree. Made for one evaluation.

#include "core/Calculator/CalcError.hpp"
#include "core/Calculator/CalcResult.hpp"
#include "core/Calculator/CalcToken.hpp"
#include "core/Calculator/CalcValue.hpp"

#include <QList>
#include <expected>

namespace orvi {

class CalcParser {
public:
    // Nesting of sums and unary signs together; deeper fails as too complex.
    static constexpr int maxDepth = 48;

    explicit CalcParser(QList<CalcToken> tokens);

    // The value of the whole expression, which must use up every token.
    std::expected<CalcValue, CalcError> parseAll();

    // The formatted result of a final value.
    static std::expected<CalcResult, CalcError> makeResult(const CalcValue &value);

private:
    using Outcome = std::expected<CalcValue, CalcError>;
    class DepthGuard;

    Outcome parseConversion();
    Outcome convert(const CalcValue &value);
    std::expected<std::optional<CalcUnit>, CalcError> readUnit();
    Outcome parseTerm();
    Outcome parseUnary();
    Outcome parsePower();
    Outcome parsePostfix();
    Outcome composeTime(CalcValue measure, const CalcUnit &unit);
    Outcome parsePrimary();
    Outcome parseCall(const QString &name);

    const CalcToken *peek(qsizetype ahead = 0) const;
    bool peekIs(CalcTokenKind kind) const;
    bool peekIsWord(QStringView key) const;
    CalcError unexpectedToken(const CalcToken &token) const;

    QList<CalcToken> m_tokens;
    qsizetype m_index = 0;
    int m_depth = 0;
};

} // namespace orvi
