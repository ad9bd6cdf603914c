#pragma once

// How the clipboard tab counts its entries in words: the footer's counts and the clear question.

#include <QString>

namespace orvi::ClipboardCountText {

// "1 item, 0 fixados", "2 itens, 1 fixado".
QString entries(qint64 items, qint64 pinned);
// "Vou apagar 1 de 2 itens. Não dá para desfazer."
QString clearQuestion(qint64 removed, qint64 total);
// The switch that takes the pinned entries along: "Incluir o fixado", "Incluir os 2 fixados".
QString includePinned(qint64 pinned);

} // namespace orvi::ClipboardCountText
