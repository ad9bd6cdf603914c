#pragma once

// A key of the calculator's on-screen keypad: what it shows, what it types and how it is read
// aloud.

#include <QHashFunctions>
#include <QString>
#include <optional>

namespace orvi {

struct CalcKey {
    enum class Kind {
        digit,
        decimal,
        add,
        subtract,
        multiply,
        divide,
        percent,
        openParen,
        closeParen,
        clear,
        backspace,
        equals,
    };

    Kind kind = Kind::digit;
    // The digit of a `digit` key; 0 for the others.
    int digit = 0;

    static CalcKey digitKey(int n) { return CalcKey {Kind::digit, n}; }
    static CalcKey of(Kind kind) { return CalcKey {kind, 0}; }

    QString label() const;
    // The text the key types; nothing for clear, backspace and equals.
    std::optional<QString> insertion() const;
    QString accessibilityLabel() const;
    bool isOperator() const;

    friend bool operator==(const CalcKey &, const CalcKey &) = default;
};

inline size_t qHash(const CalcKey &key, size_t seed = 0)
{
    return qHashMulti(seed, int(key.kind), key.digit);
}

} // namespace orvi
