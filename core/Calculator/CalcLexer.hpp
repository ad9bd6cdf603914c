#pragma once

// The first stage of the calculator language: the text of one expression to tokens, refusing
// over-long input, currencies and characters the language does not know.

#include "core/Calculator/CalcError.hpp"
#include "core/Calculator/CalcToken.hpp"

#include <QList>
#include <QSet>
#include <QStringView>
#include <expected>

namespace orvi::CalcLexer {

// The most user-perceived characters an expression may hold.
inline constexpr int maxLength = 300;

// Currency words, normalized ("dolar", "reais", "eur", ...).
const QSet<QString> &currencyWords();

// The tokens of an already trimmed expression; an empty text gives no tokens.
std::expected<QList<CalcToken>, CalcError> tokenize(QStringView text);

} // namespace orvi::CalcLexer
