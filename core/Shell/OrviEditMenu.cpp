/*
 * Holds the fixed table of edit-menu entries: title, action, lowercase key equivalent, and Shift
 * and Option flags. Undo and redo share "z" and differ by Shift, and the plain-text paste uses
 * Shift-Option-V, the combinations that OrviEditShortcut::action() maps back.
 */
#include "core/Shell/OrviEditMenu.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

const QList<OrviEditMenuEntry> &OrviEditMenu::entries()
{
    // Built once on first call; callers get a reference to this one static list.
    static const QList<OrviEditMenuEntry> table {
        {u"Desfazer"_s, OrviEditAction::undo, u"z"_s, false, false},
        {u"Refazer"_s, OrviEditAction::redo, u"z"_s, true, false},
        {u"Recortar"_s, OrviEditAction::cut, u"x"_s, false, false},
        {u"Copiar"_s, OrviEditAction::copy, u"c"_s, false, false},
        {u"Colar"_s, OrviEditAction::paste, u"v"_s, false, false},
        {u"Colar sem formatação"_s, OrviEditAction::pasteAsPlainText, u"v"_s, true, true},
        {u"Selecionar tudo"_s, OrviEditAction::selectAll, u"a"_s, false, false},
    };
    return table;
}

} // namespace orvi
