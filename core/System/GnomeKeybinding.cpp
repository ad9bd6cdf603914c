#include "core/System/GnomeKeybinding.hpp"

#include <array>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {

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

std::optional<QString> keyName(Qt::Key key)
{
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return QString(QChar(u'a' + (key - Qt::Key_A)));
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return QString(QChar(u'0' + (key - Qt::Key_0)));
    if (key >= Qt::Key_F1 && key <= Qt::Key_F35)
        return u"F"_s + QString::number(key - Qt::Key_F1 + 1);
    for (const Named &named : kNamedKeys)
        if (named.key == key)
            return named.name.toString();
    return std::nullopt;
}

bool isPlainCommandCharacter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')
        || QStringView(u"/._+-,:@").contains(c);
}

} // namespace

std::optional<QString> GnomeKeybinding::accelerator(QKeyCombination combination)
{
    const std::optional<QString> key = keyName(combination.key());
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
    if (!program.isEmpty() && std::ranges::all_of(program, isPlainCommandCharacter))
        return program;
    QString out = u"'"_s;
    for (const QChar c : program)
        out += c == u'\'' ? u"'\\''"_s : QString(c);
    return out + u'\'';
}

QString GnomeKeybinding::quoted(const QString &text)
{
    QString out = u"'"_s;
    out.reserve(text.size() + 2);
    for (const QChar c : text) {
        if (c == u'\\' || c == u'\'')
            out += u'\\';
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            out += u"\\u"_s + QString::number(c.unicode(), 16).rightJustified(4, u'0');
        else
            out += c;
    }
    return out + u'\'';
}

std::optional<QStringList> GnomeKeybinding::parseList(const QString &text)
{
    QStringView rest = QStringView(text).trimmed();
    if (rest.startsWith(u"@as"))
        rest = rest.sliced(3).trimmed();
    if (!rest.startsWith(u'[') || !rest.endsWith(u']'))
        return std::nullopt;
    rest = rest.sliced(1, rest.size() - 2).trimmed();
    QStringList items;
    while (!rest.isEmpty()) {
        const QChar quote = rest.front();
        if (quote != u'\'' && quote != u'"')
            return std::nullopt;
        QString item;
        qsizetype i = 1;
        for (; i < rest.size() && rest[i] != quote; ++i) {
            if (rest[i] != u'\\') {
                item += rest[i];
                continue;
            }
            if (++i == rest.size())
                return std::nullopt;
            if (rest[i] == u'u' && i + 4 < rest.size()) {
                bool ok = false;
                const ushort code = rest.sliced(i + 1, 4).toUShort(&ok, 16);
                if (!ok)
                    return std::nullopt;
                item += QChar(code);
                i += 4;
            } else {
                item += rest[i] == u'n' ? QChar(u'\n') : rest[i] == u't' ? QChar(u'\t') : rest[i];
            }
        }
        if (i == rest.size())
            return std::nullopt;
        items.append(item);
        rest = rest.sliced(i + 1).trimmed();
        if (rest.startsWith(u','))
            rest = rest.sliced(1).trimmed();
        else if (!rest.isEmpty())
            return std::nullopt;
    }
    return items;
}

QString GnomeKeybinding::listText(const QStringList &items)
{
    if (items.isEmpty())
        return u"@as []"_s;
    QStringList parts;
    for (const QString &item : items)
        parts.append(quoted(item));
    return u'[' + parts.join(u", "_s) + u']';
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
    }
    return {};
}

} // namespace orvi
