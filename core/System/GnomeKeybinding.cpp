#include "core/System/GnomeKeybinding.hpp"

#include "core/System/KeysymNames.hpp"
#include "core/System/LaunchArguments.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

std::optional<QString> GnomeKeybinding::accelerator(QKeyCombination combination)
{
    const std::optional<QString> key = KeysymNames::name(combination.key());
    if (!key)
        return std::nullopt;
    const Qt::KeyboardModifiers mods = combination.keyboardModifiers();
    QString out;
    if (mods & Qt::ControlModifier)
        out += u"<Control>"_s;
    if (mods & Qt::AltModifier)
        out += u"<Alt>"_s;
    if (mods & Qt::ShiftModifier)
        out += u"<Shift>"_s;
    if (mods & Qt::MetaModifier)
        out += u"<Super>"_s;
    return out + *key;
}

QString GnomeKeybinding::command(const QString &program)
{
    return LaunchArguments::toggleCommand(program);
}

bool GnomeKeybinding::isEarlierCommand(const QString &stored, const QString &program)
{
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
