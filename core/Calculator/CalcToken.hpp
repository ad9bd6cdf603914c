#pragma once

// One token of a calculator expression, as the lexer hands it to the parser.

#include <QString>

namespace orvi {

enum class CalcTokenKind {
    number,
    ident,
    plus,
    minus,
    star,
    slash,
    caret,
    lparen,
    rparen,
    semicolon,
    comma,
    percent,
    arrow,
};

struct CalcToken {
    CalcTokenKind kind = CalcTokenKind::number;
    // The value of a number token; 0 for the others. A word's payload is its text.
    double number = 0;
    // 1-based index, in user-perceived characters, of the token's first character.
    int position = 1;
    // Whether the character right before the token is whitespace.
    bool spaceBefore = false;
    // The characters exactly as typed ("1.234,5", "km", "×", "->").
    QString text;

    friend bool operator==(const CalcToken &, const CalcToken &) = default;
};

} // namespace orvi
