/*
 * Runs the whole pipeline for one input text: trim, tokenize, parse, then format. The first stage
 * that fails supplies its error's message as the outcome's failure sentence.
 */
#include "core/Calculator/CalculatorEngine.hpp"

#include "core/Calculator/CalcLexer.hpp"
#include "core/Calculator/CalcParser.hpp"

#include <exception>

using namespace Qt::StringLiterals;

namespace orvi {

CalcOutcome CalculatorEngine::evaluate(QStringView text)
{
    const QStringView trimmed = text.trimmed();
    // Blank or whitespace-only input is empty rather than a failure, so a cleared field shows
    // nothing.
    if (trimmed.isEmpty())
        return CalcOutcome::empty();
    try {
        auto tokens = CalcLexer::tokenize(trimmed);
        if (!tokens)
            return CalcOutcome::ofFailure(tokens.error().message());
        if (tokens->isEmpty())
            return CalcOutcome::empty();
        const auto value = CalcParser(std::move(*tokens)).parseAll();
        if (!value)
            return CalcOutcome::ofFailure(value.error().message());
        const auto result = CalcParser::makeResult(*value);
        if (!result)
            return CalcOutcome::ofFailure(result.error().message());
        return CalcOutcome::ofValue(*result);
    } catch (const std::exception &) {
        return CalcOutcome::ofFailure(u"Não consegui calcular."_s);
    }
}

const QStringList &CalculatorEngine::examples()
{
    // The static list is built once, on the first call.
    static const QStringList list {u"2h30 + 45min"_s, u"15% de 340"_s, u"5km em milhas"_s, u"72 F em C"_s,
        u"1,5 GB em MB"_s, u"3 * (4 + 5)"_s, u"sqrt(144) + pi"_s};
    return list;
}

} // namespace orvi
