#include "core/System/ShortcutAdvisor.hpp"

#include <array>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
struct Conflict {
    int modifiers;
    QString name;
};

const std::array<Conflict, 6> &conflictTable()
{
    using M = ShortcutModifiers;
    static const std::array<Conflict, 6> table {{
        {M::control, u"trocar fonte de entrada (⌃Espaço)"_s},
        {M::control | M::option, u"próxima fonte de entrada (⌃⌥Espaço)"_s},
        {M::command, u"Spotlight (⌘Espaço)"_s},
        {M::control | M::command, u"seletor de emojis (⌃⌘Espaço)"_s},
        {M::option | M::command, u"busca do Finder (⌥⌘Espaço)"_s},
        {M::shift | M::command, u"1Password, Acesso Rápido (⌘⇧Espaço, no macOS 26 ou anterior)"_s},
    }};
    return table;
}
} // namespace

QString ShortcutAdvice::message() const
{
    switch (kind) {
    case Kind::knownConflict:
        return u"Pode conflitar com: "_s + conflictName + u"."_s;
    case Kind::optionOnlyBrokenOnThisMacOS:
        return u"Atalhos só com ⌥ não funcionam no macOS 15.0 e 15.1. Inclua ⌘ ou ⌃."_s;
    case Kind::interferesWithTyping:
        return u"Sem ⌘, ⌃ ou ⌥ o atalho atrapalha a digitação. Inclua pelo menos um deles."_s;
    }
    return {};
}

QString ShortcutAdvisor::defaultDescription()
{
    return u"⌃⌥⌘Espaço"_s;
}

QList<ShortcutAdvice> ShortcutAdvisor::advice(
    ShortcutModifiers modifiers, bool isSpace, int macOSMajor, int macOSMinor)
{
    using M = ShortcutModifiers;
    QList<ShortcutAdvice> out;
    if (!modifiers.contains(M::control) && !modifiers.contains(M::command)) {
        if (!modifiers.contains(M::option))
            out.append(ShortcutAdvice::interferesWithTyping());
        else if (macOSMajor == 15 && macOSMinor <= 1)
            out.append(ShortcutAdvice::optionOnlyBrokenOnThisMacOS());
    }
    if (isSpace) {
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
