/*
 * Builds the clipboard tab's Portuguese count phrases by joining NumberText::counted results with
 * fixed words; each function only formats its arguments and keeps no state.
 */
#include "core/Clipboard/ClipboardCountText.hpp"

#include "core/Text/NumberText.hpp"

using namespace Qt::StringLiterals;

namespace orvi::ClipboardCountText {

QString entries(qint64 items, qint64 pinned)
{
    return NumberText::counted(items, u"item", u"itens") + u", "_s
        + NumberText::counted(pinned, u"fixado", u"fixados");
}

QString clearQuestion(qint64 removed, qint64 total)
{
    // Only the total goes through counted, so the noun agrees with the total and not with the
    // removed count.
    return u"Vou apagar "_s + QString::number(removed) + u" de "_s
        + NumberText::counted(total, u"item", u"itens") + u". Não dá para desfazer."_s;
}

QString includePinned(qint64 pinned)
{
    return pinned == 1 ? u"Incluir o fixado"_s : u"Incluir os "_s + QString::number(pinned) + u" fixados"_s;
}

} // namespace orvi::ClipboardCountText
