/*
 * Writes and reads the GVariant text form of a string and of a string array. quoted and
 * stringArray produce single-quoted literals. parseString and parseStringArray read them back
 * through readString, which also takes double quotes. Both parsers refuse input longer than
 * maxTextLength, stray text and any malformed escape.
 */
#include "core/System/GVariantText.hpp"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {

struct Escape {
    char16_t character;
    char16_t letter;
};

// Shared by both directions: quoted looks up by character, readString by letter.
constexpr Escape kLetterEscapes[] {
    {u'\a', u'a'},
    {u'\b', u'b'},
    {u'\f', u'f'},
    {u'\n', u'n'},
    {u'\r', u'r'},
    {u'\t', u't'},
    {u'\v', u'v'},
};

bool printsNothing(char32_t c)
{
    // Control, format, unassigned and surrogate code points are written as hex escapes so the
    // quoted text stays visible.
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_NotAssigned:
    case QChar::Other_Surrogate:
        return true;
    default:
        return false;
    }
}

QString hex(char32_t c, int digits)
{
    // hex(0x200b, 4) gives "200b"; rightJustified pads but never truncates.
    return QString::number(c, 16).rightJustified(digits, u'0');
}

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// Reads the string literal at `at` and moves past it.
std::optional<QString> readString(QStringView text, qsizetype &at)
{
    if (at >= text.size() || (text[at] != u'\'' && text[at] != u'"'))
        return std::nullopt;
    const QChar quote = text[at++];
    QString out;
    while (at < text.size()) {
        const QChar c = text[at++];
        if (c == quote)
            return out;
        if (c != u'\\') {
            out += c;
            continue;
        }
        // A backslash as the last character leaves nothing to escape, so the literal is refused.
        if (at == text.size())
            return std::nullopt;
        const QChar e = text[at++];
        if (e == u'u' || e == u'U') {
            const qsizetype digits = e == u'u' ? 4 : 8;
            if (text.size() - at < digits)
                return std::nullopt;
            char32_t value = 0;
            for (qsizetype i = 0; i < digits; ++i) {
                const int digit = hexDigit(text[at + i]);
                if (digit < 0)
                    return std::nullopt;
                value = value * 16 + char32_t(digit);
                // Checked after each digit, so an eight-digit value can't wrap char32_t before it
                // is refused.
                if (value > 0x10ffff)
                    return std::nullopt;
            }
            at += digits;
            if (value == 0 || QChar::isSurrogate(value))
                return std::nullopt;
            out += QStringView(QChar::fromUcs4(value));
            continue;
        }
        const auto letter = std::ranges::find(kLetterEscapes, e.unicode(), &Escape::letter);
        out += letter != std::end(kLetterEscapes) ? QChar(letter->character) : e;
    }
    // Input ended before the closing quote.
    return std::nullopt;
}

void skipSpaces(QStringView text, qsizetype &at)
{
    while (at < text.size() && text[at].isSpace())
        ++at;
}

} // namespace

QString GVariantText::quoted(QStringView text)
{
    QString out = u"'"_s;
    out.reserve(text.size() + 2);
    for (const char32_t c : text.toUcs4()) {
        const auto letter = std::ranges::find(kLetterEscapes, c, &Escape::character);
        if (c == u'\\' || c == u'\'')
            out += u'\\' + QString(QChar(c));
        else if (letter != std::end(kLetterEscapes))
            out += u'\\' + QString(QChar(letter->letter));
        else if (c == 0 || printsNothing(c))
            // A NUL cannot be written (\u0000 is refused); GLib strings end there anyway.
            out += c == 0 ? QString() : c > 0xffff ? u"\\U"_s + hex(c, 8) : u"\\u"_s + hex(c, 4);
        else
            out += QStringView(QChar::fromUcs4(c));
    }
    return out + u'\'';
}

std::optional<QString> GVariantText::parseString(QStringView text)
{
    if (text.size() > maxTextLength)
        return std::nullopt;
    qsizetype at = 0;
    skipSpaces(text, at);
    std::optional<QString> value = readString(text, at);
    skipSpaces(text, at);
    if (!value || at != text.size())
        return std::nullopt;
    return value;
}

std::optional<QStringList> GVariantText::parseStringArray(QStringView text)
{
    if (text.size() > maxTextLength)
        return std::nullopt;
    qsizetype at = 0;
    skipSpaces(text, at);
    // An optional @as type annotation may precede the array, as stringArray writes for an empty
    // one.
    if (text.sliced(at).startsWith(u"@as")) {
        at += 3;
        skipSpaces(text, at);
    }
    if (at == text.size() || text[at++] != u'[')
        return std::nullopt;
    QStringList items;
    skipSpaces(text, at);
    if (at < text.size() && text[at] == u']') {
        ++at;
    } else {
        for (;;) {
            std::optional<QString> item = readString(text, at);
            if (!item)
                return std::nullopt;
            items.append(std::move(*item));
            skipSpaces(text, at);
            if (at == text.size())
                return std::nullopt;
            const QChar next = text[at++];
            if (next == u']')
                break;
            // After an item only ',' or ']' may follow; a trailing comma is refused because
            // readString then meets ']'.
            if (next != u',')
                return std::nullopt;
            skipSpaces(text, at);
        }
    }
    skipSpaces(text, at);
    // Anything after the closing bracket but spaces makes the whole text invalid.
    if (at != text.size())
        return std::nullopt;
    return items;
}

QString GVariantText::stringArray(const QStringList &items)
{
    // An empty array carries @as since [] alone has no element type.
    if (items.isEmpty())
        return u"@as []"_s;
    QStringList parts;
    for (const QString &item : items)
        parts.append(quoted(item));
    return u'[' + parts.join(u", "_s) + u']';
}

} // namespace orvi
