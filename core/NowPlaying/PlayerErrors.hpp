#pragma once

// A failed player query or command in words: the adapters answer with the scripting port's error
// numbers, which mean nothing to a user (and on Linux come from no script at all).

#include <QString>

namespace orvi::PlayerErrors {

// "o player não respondeu a tempo", "o player recusou o pedido"…; "erro <n>" for a number
// without words.
QString describe(int code);

} // namespace orvi::PlayerErrors
