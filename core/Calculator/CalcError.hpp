#pragma once

// Every way a calculator expression can fail, each with the sentence the tab shows in place of
// a result. Evaluation stops at the first one.

#include "core/Calculator/CalcDimension.hpp"

#include <QString>

namespace orvi {

struct CalcError {
    enum class Kind {
        unexpectedChar,
        invalidNumber,
        unknownName,
        unexpected,
        incompatible,
        cannotConvert,
        badArguments,
        needsInteger,
        tooLong,
        tooComplex,
        currency,
        bits,
        unexpectedEnd,
        missingParen,
        divisionByZero,
        noUnitToConvert,
        negativeSqrt,
        overflow,
        temperatureOp,
        unsupportedMultiplication,
        unsupportedDivision,
        percentMisuse,
        powerNeedsNumbers,
        commaInArguments,
    };

    Kind kind = Kind::overflow;
    // The character, literal, word, token text or function name the error is about.
    QString text;
    // The 1-based character position, or the expected argument count.
    int number = 0;
    CalcDimension left = CalcDimension::none;
    CalcDimension right = CalcDimension::none;

    static CalcError of(Kind kind) { return CalcError {kind, {}, 0, {}, {}}; }
    static CalcError unexpectedChar(const QString &character, int position);
    static CalcError invalidNumber(const QString &literal);
    static CalcError unknownName(const QString &word);
    static CalcError unexpected(const QString &tokenText, int position);
    static CalcError incompatible(CalcDimension left, CalcDimension right);
    static CalcError cannotConvert(CalcDimension value, CalcDimension target);
    static CalcError badArguments(const QString &function, int expectedCount);
    static CalcError needsInteger(const QString &function);

    // The Portuguese sentence shown to the user.
    QString message() const;

    friend bool operator==(const CalcError &, const CalcError &) = default;
};

} // namespace orvi
