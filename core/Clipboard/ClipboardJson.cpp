/*
 * Builds compact JSON text by hand and reads the clipboard's strict integer and date forms.
 * ClipboardJsonWriter appends to one byte buffer, keeping a stack with one entry per open object
 * or array so that beforeValue can place commas. After a key, the next value is written without a
 * comma. Callers must pair every begin with its end and follow each key with exactly one value.
 * Dates go out through dateText and come back through parseDate as whole-second UTC values.
 */
#include "core/Clipboard/ClipboardJson.hpp"

#include <array>
#include <charconv>
#include <cmath>

namespace orvi {

namespace {
// Writes value as a quoted JSON string, escaping byte by byte over its UTF-8 form; multi-byte
// sequences other than U+FEFF pass through unchanged.
void appendEscaped(QByteArray &out, QStringView value)
{
    static constexpr char hexDigits[] = "0123456789abcdef";
    const QByteArray utf8 = value.toUtf8();
    out.reserve(out.size() + utf8.size() + 2);
    out.append('"');
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const char c = utf8[i];
        const auto byte = static_cast<unsigned char>(c);
        // Qt's reader drops a raw U+FEFF at the start of a string; escaped, it stays.
        if (QByteArrayView(utf8).sliced(i).startsWith("\xEF\xBB\xBF")) {
            out.append("\\ufeff");
            // Skips the two remaining bytes of the three-byte U+FEFF sequence; the loop's ++i then
            // moves past the last one.
            i += 2;
            continue;
        }
        switch (byte) {
        case '"':
            out.append("\\\"");
            break;
        case '\\':
            out.append("\\\\");
            break;
        case '\n':
            out.append("\\n");
            break;
        case '\r':
            out.append("\\r");
            break;
        case '\t':
            out.append("\\t");
            break;
        case '\b':
            out.append("\\b");
            break;
        case '\f':
            out.append("\\f");
            break;
        default:
            if (byte < 0x20) {
                out.append("\\u00");
                out.append(hexDigits[byte >> 4]);
                out.append(hexDigits[byte & 0xf]);
            } else {
                // Bytes from 0x20 up, including every UTF-8 lead and continuation byte, are copied
                // raw.
                out.append(c);
            }
        }
    }
    out.append('"');
}

// Reads count ASCII digits starting at from, e.g. "03" gives 3; any other character gives nullopt.
// The caller keeps from + count within text.
std::optional<int> digits(QStringView text, qsizetype from, qsizetype count)
{
    int value = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c - u'0');
    }
    return value;
}
} // namespace

// Writes the comma a value needs: none right after a key, none for the first value in an object or
// array, and one before each later value. At top level the stack is empty, so no comma is ever
// written there.
void ClipboardJsonWriter::beforeValue()
{
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    if (!m_firstInScope.isEmpty()) {
        if (!m_firstInScope.last())
            m_out.append(',');
        m_firstInScope.last() = false;
    }
}

void ClipboardJsonWriter::beginObject()
{
    beforeValue();
    m_out.append('{');
    m_firstInScope.append(true);
}

// Does not call beforeValue: a closing bracket never takes a comma. Popping needs a matching
// beginObject.
void ClipboardJsonWriter::endObject()
{
    m_out.append('}');
    m_firstInScope.removeLast();
}

void ClipboardJsonWriter::beginArray()
{
    beforeValue();
    m_out.append('[');
    m_firstInScope.append(true);
}

void ClipboardJsonWriter::endArray()
{
    m_out.append(']');
    m_firstInScope.removeLast();
}

void ClipboardJsonWriter::key(QStringView name)
{
    beforeValue();
    appendEscaped(m_out, name);
    m_out.append(':');
    m_afterKey = true;
}

void ClipboardJsonWriter::string(QStringView value)
{
    beforeValue();
    appendEscaped(m_out, value);
}

void ClipboardJsonWriter::integer(qint64 value)
{
    beforeValue();
    m_out.append(QByteArray::number(value));
}

void ClipboardJsonWriter::boolean(bool value)
{
    beforeValue();
    m_out.append(value ? "true" : "false");
}

// A non-finite value, or a to_chars failure, writes null so the text stays well-formed, and sets
// the failed flag for the caller to reject the whole output.
void ClipboardJsonWriter::number(double value)
{
    beforeValue();
    if (!std::isfinite(value)) {
        m_failed = true;
        m_out.append("null");
        return;
    }
    std::array<char, 64> buffer {};
    // to_chars without a format gives the shortest text that reads back as the same double.
    const auto [ptr, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    if (ec != std::errc()) {
        m_failed = true;
        m_out.append("null");
        return;
    }
    m_out.append(buffer.data(), ptr - buffer.data());
}

void ClipboardJsonWriter::date(const QDateTime &value)
{
    string(ClipboardJson::dateText(value));
}

std::optional<qint64> ClipboardJson::integer(const QJsonValue &value)
{
    if (!value.isDouble())
        return std::nullopt;
    // toInteger answers its default for anything that is not a whole qint64; two defaults tell.
    const qint64 a = value.toInteger(0);
    const qint64 b = value.toInteger(1);
    if (a != b)
        return std::nullopt;
    return a;
}

std::optional<QDateTime> ClipboardJson::parseDate(QStringView text)
{
    // 2025-03-01T12:00:00Z or 2025-03-01T12:00:00+02:00
    if (text.size() != 20 && text.size() != 25)
        return std::nullopt;
    // Fixed positions of the separators in the 20- and 25-character forms.
    if (text[4] != u'-' || text[7] != u'-' || text[10] != u'T' || text[13] != u':' || text[16] != u':')
        return std::nullopt;
    const auto year = digits(text, 0, 4);
    const auto month = digits(text, 5, 2);
    const auto day = digits(text, 8, 2);
    const auto hour = digits(text, 11, 2);
    const auto minute = digits(text, 14, 2);
    const auto second = digits(text, 17, 2);
    if (!year || !month || !day || !hour || !minute || !second)
        return std::nullopt;
    // Invalid calendar values such as a 30th of February or hour 24 make the QDate or QTime
    // invalid and are rejected.
    const QDate d(*year, *month, *day);
    const QTime t(*hour, *minute, *second);
    if (!d.isValid() || !t.isValid())
        return std::nullopt;
    int offsetSeconds = 0;
    if (text.size() == 20) {
        if (text[19] != u'Z')
            return std::nullopt;
    } else {
        const QChar sign = text[19];
        const auto offHours = digits(text, 20, 2);
        const auto offMinutes = digits(text, 23, 2);
        if ((sign != u'+' && sign != u'-') || text[22] != u':' || !offHours || !offMinutes || *offHours > 23
            || *offMinutes > 59)
            return std::nullopt;
        // "+02:00" gives 7200 and "-03:30" gives -12600.
        offsetSeconds = (*offHours * 3600 + *offMinutes * 60) * (sign == u'-' ? -1 : 1);
    }
    const QDateTime utc(d, t, Qt::UTC);
    // Subtracting the offset turns local time into UTC, e.g. 12:00:00+02:00 becomes 10:00:00Z.
    return utc.addSecs(-offsetSeconds);
}

std::optional<QDateTime> ClipboardJson::date(const QJsonValue &value)
{
    if (!value.isString())
        return std::nullopt;
    return parseDate(value.toString());
}

// Converts to UTC and zero-pads each field, dropping milliseconds; year 987 becomes "0987".
QString ClipboardJson::dateText(const QDateTime &value)
{
    const QDateTime utc = value.toUTC();
    const QDate d = utc.date();
    const QTime t = utc.time();
    const auto two = [](int n) { return QString::number(n).rightJustified(2, QLatin1Char('0')); };
    return QString::number(d.year()).rightJustified(4, QLatin1Char('0')) + QLatin1Char('-') + two(d.month())
        + QLatin1Char('-') + two(d.day()) + QLatin1Char('T') + two(t.hour()) + QLatin1Char(':')
        + two(t.minute()) + QLatin1Char(':') + two(t.second()) + QLatin1Char('Z');
}

} // namespace orvi
