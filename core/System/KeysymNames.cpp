/*
 * Maps Qt keys to X keysym names and writes key combinations with modifier spellings chosen by the
 * caller. name() handles letters, digits and function keys by arithmetic on Qt's consecutive key
 * codes, then looks the rest up in a fixed table. combination() builds on name() and refuses the
 * whole combination when the key has no name.
 */
#include "core/System/KeysymNames.hpp"

#include <array>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {

// One row of the table below, which name() scans from the top. The rows cover keys whose keysym
// differs from their character, such as Key_Enter (the keypad's) as "KP_Enter" and Key_QuoteLeft
// as "grave".
struct Named {
    Qt::Key key;
    QStringView name;
};

// Keys whose X name is not the character itself.
constexpr std::array kNamedKeys {
    Named {Qt::Key_Space, u"space"},
    Named {Qt::Key_Return, u"Return"},
    Named {Qt::Key_Enter, u"KP_Enter"},
    Named {Qt::Key_Tab, u"Tab"},
    Named {Qt::Key_Backspace, u"BackSpace"},
    Named {Qt::Key_Escape, u"Escape"},
    Named {Qt::Key_Delete, u"Delete"},
    Named {Qt::Key_Insert, u"Insert"},
    Named {Qt::Key_Home, u"Home"},
    Named {Qt::Key_End, u"End"},
    Named {Qt::Key_PageUp, u"Page_Up"},
    Named {Qt::Key_PageDown, u"Page_Down"},
    Named {Qt::Key_Left, u"Left"},
    Named {Qt::Key_Right, u"Right"},
    Named {Qt::Key_Up, u"Up"},
    Named {Qt::Key_Down, u"Down"},
    Named {Qt::Key_Print, u"Print"},
    Named {Qt::Key_Pause, u"Pause"},
    Named {Qt::Key_Exclam, u"exclam"},
    Named {Qt::Key_QuoteDbl, u"quotedbl"},
    Named {Qt::Key_NumberSign, u"numbersign"},
    Named {Qt::Key_Dollar, u"dollar"},
    Named {Qt::Key_Percent, u"percent"},
    Named {Qt::Key_Ampersand, u"ampersand"},
    Named {Qt::Key_Apostrophe, u"apostrophe"},
    Named {Qt::Key_ParenLeft, u"parenleft"},
    Named {Qt::Key_ParenRight, u"parenright"},
    Named {Qt::Key_Asterisk, u"asterisk"},
    Named {Qt::Key_Plus, u"plus"},
    Named {Qt::Key_Comma, u"comma"},
    Named {Qt::Key_Minus, u"minus"},
    Named {Qt::Key_Period, u"period"},
    Named {Qt::Key_Slash, u"slash"},
    Named {Qt::Key_Colon, u"colon"},
    Named {Qt::Key_Semicolon, u"semicolon"},
    Named {Qt::Key_Less, u"less"},
    Named {Qt::Key_Equal, u"equal"},
    Named {Qt::Key_Greater, u"greater"},
    Named {Qt::Key_Question, u"question"},
    Named {Qt::Key_At, u"at"},
    Named {Qt::Key_BracketLeft, u"bracketleft"},
    Named {Qt::Key_Backslash, u"backslash"},
    Named {Qt::Key_BracketRight, u"bracketright"},
    Named {Qt::Key_AsciiCircum, u"asciicircum"},
    Named {Qt::Key_Underscore, u"underscore"},
    Named {Qt::Key_QuoteLeft, u"grave"},
    Named {Qt::Key_BraceLeft, u"braceleft"},
    Named {Qt::Key_Bar, u"bar"},
    Named {Qt::Key_BraceRight, u"braceright"},
    Named {Qt::Key_AsciiTilde, u"asciitilde"},
    Named {Qt::Key_Ccedilla, u"ccedilla"},
};

} // namespace

std::optional<QString> KeysymNames::name(Qt::Key key)
{
    // Qt's letter codes are the upper-case ASCII letters, so the offset gives the lower-case
    // keysym: Key_V is 21 past Key_A and gives "v".
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return QString(QChar(u'a' + (key - Qt::Key_A)));
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return QString(QChar(u'0' + (key - Qt::Key_0)));
    // Qt numbers F1 to F35 consecutively, so Key_F12 is 11 past Key_F1 and gives "F12".
    if (key >= Qt::Key_F1 && key <= Qt::Key_F35)
        return u"F"_s + QString::number(key - Qt::Key_F1 + 1);
    for (const Named &named : kNamedKeys)
        if (named.key == key)
            return named.name.toString();
    // Any other key, including a modifier key on its own, has no name here.
    return std::nullopt;
}

std::optional<QString> KeysymNames::combination(QKeyCombination combination, const ModifierNames &names)
{
    // The key is checked first, so an unnamed key yields none even with modifiers held.
    const std::optional<QString> key = name(combination.key());
    if (!key)
        return std::nullopt;
    // Only these four modifiers are read; others in the combination, such as the keypad flag,
    // leave no trace.
    const Qt::KeyboardModifiers mods = combination.keyboardModifiers();
    QString out;
    // No separator is added here, so the caller's strings must carry it ("<Control>" or "Ctrl+").
    // The order is fixed, whatever order the keys were pressed in.
    if (mods & Qt::ControlModifier)
        out += names.control;
    if (mods & Qt::AltModifier)
        out += names.alt;
    if (mods & Qt::ShiftModifier)
        out += names.shift;
    if (mods & Qt::MetaModifier)
        out += names.super;
    // For example, Ctrl+Shift+V with sway's names gives "Ctrl+Shift+v".
    return out + *key;
}

} // namespace orvi
