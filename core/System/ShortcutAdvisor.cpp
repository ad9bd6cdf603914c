/*
 * Builds the advice for a recorded panel shortcut from its modifiers and whether its key is Space,
 * and the text of the default shortcut. The modifier flags follow KeyLabels' table, so control is
 * written Super and command is written Ctrl.
 */
#include "core/System/ShortcutAdvisor.hpp"

#include <array>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
struct Conflict {
    int modifiers;
    QString name;
};

// Space shortcuts that GNOME, KDE, Xfce, Openbox or the input-method frameworks take by default.
const std::array<Conflict, 4> &conflictTable()
{
    using M = ShortcutModifiers;
    // Built on the first call. Its four modifier sets all differ, so at most one entry can match.
    static const std::array<Conflict, 4> table {{
        {M::control, u"trocar fonte de entrada (Super+Espaço)"_s},
        {M::shift | M::control, u"fonte de entrada anterior (Shift+Super+Espaço)"_s},
        {M::command, u"método de entrada do Fcitx (Ctrl+Espaço)"_s},
        {M::option, u"menu da janela ou KRunner (Alt+Espaço)"_s},
    }};
    return table;
}
} // namespace

QString ShortcutAdvice::message() const
{
    switch (kind) {
    case Kind::knownConflict:
        return u"Pode conflitar com: "_s + conflictName + u"."_s;
    case Kind::interferesWithTyping:
        return u"Sem Ctrl, Super ou Alt o atalho atrapalha a digitação. Inclua pelo menos um deles."_s;
    }
    return {};
}

QString ShortcutAdvisor::defaultDescription()
{
    using M = ShortcutModifiers;
    // Super, Alt and Ctrl, written in KeyLabels' order: "Ctrl+Alt+Super+Espaço".
    return KeyLabels::combination({M::control | M::option | M::command}, KeyLabels::space);
}

QList<ShortcutAdvice> ShortcutAdvisor::advice(ShortcutModifiers modifiers, bool isSpace)
{
    using M = ShortcutModifiers;
    QList<ShortcutAdvice> out;
    // Only Shift, or no modifier at all, draws the typing advice. Shift+Space gets it but no
    // conflict, since 4 is no table entry.
    if (!modifiers.contains(M::control) && !modifiers.contains(M::command) && !modifiers.contains(M::option))
        out.append(ShortcutAdvice::interferesWithTyping());
    if (isSpace) {
        // Bits beyond the four flags are masked out, then the comparison is exact: rawValue 5
        // (Shift+Super) matches the second entry, while 9 (Super+Ctrl) matches none.
        const int known = M::control | M::option | M::shift | M::command;
        for (const Conflict &conflict : conflictTable())
            if ((modifiers.rawValue & known) == conflict.modifiers) {
                out.append(ShortcutAdvice::knownConflict(conflict.name));
                break;
            }
    }
    return out;
}

} // namespace orvi
