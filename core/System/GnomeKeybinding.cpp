/*
 * Builds Orvi's entry among GNOME's custom keybindings: the accelerator string, the command line
 * with --toggle, a test for the older command without it, and the Portuguese error texts. The key
 * names and shell quoting come from KeysymNames and LaunchArguments.
 */
#include "core/System/GnomeKeybinding.hpp"

#include "core/System/KeysymNames.hpp"
#include "core/System/LaunchArguments.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

std::optional<QString> GnomeKeybinding::accelerator(QKeyCombination combination)
{
    // GTK modifier names carry their own angle brackets, so they join with no separator:
    // Ctrl+Alt+Meta+Space gives "<Control><Alt><Super>space".
    return KeysymNames::combination(combination, {"<Control>"_L1, "<Alt>"_L1, "<Shift>"_L1, "<Super>"_L1});
}

QString GnomeKeybinding::command(const QString &program)
{
    // No PATH result is passed, so the full program path is always written, quoted as shellWord
    // decides.
    return LaunchArguments::toggleCommand(program);
}

bool GnomeKeybinding::isEarlierCommand(const QString &stored, const QString &program)
{
    // The earlier command was the quoted path alone, with no --toggle. Equality is exact, so other
    // spacing or quoting does not match.
    return stored == LaunchArguments::shellWord(program);
}

QString GnomeKeybinding::errorText(DesktopKeybindingError error)
{
    switch (error) {
    case DesktopKeybindingError::unavailable:
        return u"Os atalhos do GNOME não estão ao alcance: falta o gsettings ou o esquema de atalhos do "
               u"gnome-settings-daemon."_s;
    case DesktopKeybindingError::notSaved:
        return u"O GNOME não guardou o atalho (o gsettings não achou o dconf). Tente de novo depois de "
               u"entrar na sessão outra vez."_s;
    case DesktopKeybindingError::listTooLong:
        return u"A lista de atalhos personalizados do GNOME é longa demais para o gsettings, e o dconf "
               u"(pacote "
               u"dconf-cli) não a gravou: o atalho do Orvi ficou de fora."_s;
    }
    return {};
}

} // namespace orvi
