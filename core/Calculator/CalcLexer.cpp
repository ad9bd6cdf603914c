/*
 * Splits one expression into tokens after first dividing it into user-perceived characters, so
 * positions and the length limit count graphemes, not UTF-16 units. tokenize() segments only
 * slightly past maxLength, then rejects text that is too long. Otherwise a Scanner walks the
 * characters once: it skips spaces but records them on the following token, and reads numbers,
 * words, arrows and one-character operators. Numbers are converted by CalcNumberParser; currency
 * words and symbols fail with their own error.
 */
#include "core/Calculator/CalcLexer.hpp"

#include "core/Calculator/CalcCatalog.hpp"
#include "core/Calculator/CalcNumberParser.hpp"

#include <QTextBoundaryFinder>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
// A user-perceived character: its UTF-16 range in the text.
struct Character {
    // Both measured in UTF-16 units, so one character may span several units.
    qsizetype start = 0;
    qsizetype length = 0;
};

// Below U+0300 no code point joins its neighbour, so each UTF-16 unit is a character of its own
// unless a CR is followed by an LF.
bool isOneUnitPerCharacter(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // Any unit from U+0300 upward, surrogates included, or a CR followed by LF sends the text
        // through the grapheme finder.
        if (c >= 0x300 || (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n'))
            return false;
    }
    return true;
}

// The characters of the text, stopping once there are more than `limit`.
QList<Character> splitCharacters(QStringView text, qsizetype limit)
{
    QList<Character> out;
    if (isOneUnitPerCharacter(text)) {
        // Keeping limit + 1 characters is enough for the caller to tell that the text is too long.
        const qsizetype count = std::min(text.size(), limit + 1);
        out.reserve(count);
        for (qsizetype i = 0; i < count; ++i)
            out.append({i, 1});
        return out;
    }
    // toNextBoundary returns -1 after the last boundary. Each boundary found closes the character
    // that began at the previous one.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.data(), text.size());
    qsizetype start = 0;
    while (out.size() <= limit) {
        const qsizetype next = finder.toNextBoundary();
        if (next < 0)
            break;
        out.append({start, next - start});
        start = next;
    }
    return out;
}

class Scanner {
public:
    Scanner(QStringView text, QList<Character> characters)
        : m_text(text)
        , m_chars(std::move(characters))
    {
    }

    std::expected<QList<CalcToken>, CalcError> run();

private:
    // An out-of-range index gives an empty view, so lookahead such as isDigit(i + 1) at the end is
    // simply false.
    QStringView at(qsizetype i) const
    {
        if (i < 0 || i >= m_chars.size())
            return {};
        return m_text.sliced(m_chars[i].start, m_chars[i].length);
    }
    // Yields 0 for an out-of-range index, and combines a surrogate pair into one code point.
    char32_t firstCodePoint(qsizetype i) const
    {
        const QStringView c = at(i);
        if (c.isEmpty())
            return 0;
        if (c.size() > 1 && c[0].isHighSurrogate() && c[1].isLowSurrogate())
            return QChar::surrogateToUcs4(c[0], c[1]);
        return c[0].unicode();
    }
    bool isDigit(qsizetype i) const
    {
        const QStringView c = at(i);
        // Only a one-unit character counts, so a digit carrying a combining mark is not a digit.
        return c.size() == 1 && c[0] >= u'0' && c[0] <= u'9';
    }
    bool is(qsizetype i, char16_t unit) const
    {
        const QStringView c = at(i);
        return c.size() == 1 && c[0] == unit;
    }
    bool isWordCharacter(qsizetype i) const
    {
        const char32_t first = firstCodePoint(i);
        // The degree and ordinal signs count as word characters, so they stay part of an
        // identifier.
        return QChar::isLetter(first) || first == U'°' || first == U'º';
    }
    // end is exclusive; the text runs from the start of the first character to the end of the
    // last.
    QString textOf(qsizetype first, qsizetype end) const
    {
        const qsizetype from = m_chars[first].start;
        const qsizetype to = m_chars[end - 1].start + m_chars[end - 1].length;
        return m_text.sliced(from, to - from).toString();
    }
    static std::optional<CalcTokenKind> operatorKind(QStringView c);

    QStringView m_text;
    QList<Character> m_chars;
};

std::optional<CalcTokenKind> Scanner::operatorKind(QStringView c)
{
    if (c.size() != 1)
        return std::nullopt;
    // Hyphen, minus sign (the one the keypad types) and en dash all become minus; multiplication
    // and division each accept an ASCII and a typographic sign.
    switch (c[0].unicode()) {
    case u'+':
        return CalcTokenKind::plus;
    case u'-':
    case u'−':
    case u'–':
        return CalcTokenKind::minus;
    case u'*':
    case u'×':
        return CalcTokenKind::star;
    case u'/':
    case u'÷':
        return CalcTokenKind::slash;
    case u'^':
        return CalcTokenKind::caret;
    case u'(':
        return CalcTokenKind::lparen;
    case u')':
        return CalcTokenKind::rparen;
    case u';':
        return CalcTokenKind::semicolon;
    // Only a comma standing outside a number reaches here; a comma followed by a digit inside a
    // number run was already consumed.
    case u',':
        return CalcTokenKind::comma;
    case u'%':
        return CalcTokenKind::percent;
    case u'→':
        return CalcTokenKind::arrow;
    default:
        return std::nullopt;
    }
}

std::expected<QList<CalcToken>, CalcError> Scanner::run()
{
    QList<CalcToken> tokens;
    // Set by whitespace, attached to the next token and then reset.
    bool spaceBefore = false;
    qsizetype i = 0;
    const qsizetype count = m_chars.size();
    while (i < count) {
        const qsizetype first = i;
        const auto append = [&](CalcTokenKind kind, double number, qsizetype end) {
            // Positions are 1-based character indices, the same convention the error messages use.
            tokens.append({kind, number, int(first + 1), spaceBefore, textOf(first, end)});
            spaceBefore = false;
            i = end;
        };

        if (QChar::isSpace(firstCodePoint(i))) {
            spaceBefore = true;
            ++i;
            continue;
        }
        // A number may start with a dot followed by a digit, as in ".5", but not with a comma. A
        // dot or comma continues the run only when a digit follows, so "1.234,56" is one literal
        // while "3," leaves the comma as its own token.
        if (isDigit(i) || (is(i, u'.') && isDigit(i + 1))) {
            qsizetype end = i;
            while (end < count && (isDigit(end) || ((is(end, u'.') || is(end, u',')) && isDigit(end + 1))))
                ++end;
            const QString literal = textOf(first, end);
            const std::optional<double> value = CalcNumberParser::parse(literal);
            if (!value)
                return std::unexpected(CalcError::invalidNumber(literal));
            append(CalcTokenKind::number, *value, end);
            continue;
        }
        if (isWordCharacter(i)) {
            qsizetype end = i;
            while (end < count && isWordCharacter(end))
                ++end;
            // A word that normalizes to a currency name stops tokenizing with the currency error
            // instead of becoming an identifier.
            if (CalcLexer::currencyWords().contains(CalcCatalog::normalize(textOf(first, end))))
                return std::unexpected(CalcError::of(CalcError::Kind::currency));
            append(CalcTokenKind::ident, 0, end);
            continue;
        }
        // Checked before the one-character table; otherwise "->" would give a minus and then an
        // unexpected '>'.
        if (is(i, u'-') && is(i + 1, u'>')) {
            append(CalcTokenKind::arrow, 0, i + 2);
            continue;
        }
        if (const std::optional<CalcTokenKind> kind = operatorKind(at(i))) {
            append(*kind, 0, i + 1);
            continue;
        }
        // These symbols give the currency error instead of the generic unexpected-character error.
        if (is(i, u'$') || is(i, u'€') || is(i, u'£') || is(i, u'¥'))
            return std::unexpected(CalcError::of(CalcError::Kind::currency));
        return std::unexpected(CalcError::unexpectedChar(at(i).toString(), int(i + 1)));
    }
    return tokens;
}
} // namespace

const QSet<QString> &CalcLexer::currencyWords()
{
    static const QSet<QString> words {u"usd"_s, u"brl"_s, u"eur"_s, u"gbp"_s, u"reais"_s, u"real"_s,
        u"dolar"_s, u"dolares"_s, u"euro"_s, u"euros"_s};
    return words;
}

std::expected<QList<CalcToken>, CalcError> CalcLexer::tokenize(QStringView text)
{
    // Segmentation stops after maxLength + 1 characters, so very long input is never fully walked.
    QList<Character> characters = splitCharacters(text, maxLength);
    if (characters.size() > maxLength)
        return std::unexpected(CalcError::of(CalcError::Kind::tooLong));
    return Scanner(text, std::move(characters)).run();
}

} // namespace orvi
