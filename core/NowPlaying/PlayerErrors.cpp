/*
 * Maps a few known codes to Portuguese phrases through a switch, and falls back to the number for
 * any other code.
 */
#include "core/NowPlaying/PlayerErrors.hpp"

using namespace Qt::StringLiterals;

namespace orvi::PlayerErrors {

QString describe(int code)
{
    switch (code) {
    case -600:
        return u"o player não está aberto"_s;
    case -1708:
        return u"o player recusou o pedido"_s;
    case -1712:
        return u"o player não respondeu a tempo"_s;
    case -1728:
        return u"o player não achou o que foi pedido"_s;
    case -1743:
        return u"acesso ao player negado"_s;
    default:
        break;
    }
    // Any unlisted code, for example -50, gives "erro -50".
    return u"erro "_s + QString::number(code);
}

} // namespace orvi::PlayerErrors
