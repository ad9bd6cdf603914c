#include "core/System/SwayBinding.hpp"

#include "core/System/KeysymNames.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

std::optional<QString> SwayBinding::line(QKeyCombination combination, const QString &command)
{
    const std::optional<QString> key = KeysymNames::name(combination.key());
    if (!key)
        return std::nullopt;
    const Qt::KeyboardModifiers mods = combination.keyboardModifiers();
    QString keys;
    if (mods & Qt::ControlModifier)
        keys += u"Ctrl+"_s;
    if (mods & Qt::AltModifier)
        keys += u"Alt+"_s;
    if (mods & Qt::ShiftModifier)
        keys += u"Shift+"_s;
    if (mods & Qt::MetaModifier)
        keys += u"Mod4+"_s;
    return u"bindsym "_s + keys + *key + u" exec "_s + command;
}

} // namespace orvi
