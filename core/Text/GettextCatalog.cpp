/*
 * Reads one translation out of a compiled gettext catalogue, and lists the language folder names
 * gettext would try. translate checks the size and the magic word, which also fixes the byte order
 * for every later read. It then takes the entry count and the offsets of the two string tables
 * from the header. It scans the originals in order for an exact byte match and returns the first
 * form of the matching translation. languages picks the locale the way gettext does, then expands
 * each name into its forms through appendForms.
 */
#include "core/Text/GettextCatalog.hpp"

#include <QtEndian>

using namespace Qt::StringLiterals;

namespace orvi::GettextCatalog {

namespace {

constexpr quint32 kMagic = 0x950412de;
constexpr qsizetype kHeaderSize = 28;

class Reader {
public:
    explicit Reader(QByteArrayView bytes)
        : m_bytes(bytes)
    {
    }

    std::optional<quint32> word(qsizetype offset) const
    {
        // The bound is written as size minus 4 so that adding 4 to the offset can never overflow;
        // an offset in the last three bytes, or any offset when there are fewer than four bytes,
        // gives nothing.
        if (offset < 0 || offset > m_bytes.size() - 4)
            return std::nullopt;
        const quint32 value = qFromLittleEndian<quint32>(m_bytes.data() + offset);
        // Every word is decoded little-endian, then byte-swapped when readMagic only matched after
        // swapping, so a big-endian catalogue reads the same as a little-endian one.
        return m_swapped ? qbswap(value) : value;
    }

    bool readMagic()
    {
        const std::optional<quint32> magic = word(0);
        if (magic == kMagic)
            return true;
        // readMagic must run before any other read, since it alone sets the byte order used by
        // every later word.
        m_swapped = true;
        return word(0) == kMagic;
    }

    // The string the table entry at `offset` points to, checked against the catalogue's end.
    std::optional<QByteArrayView> string(qsizetype offset) const
    {
        const std::optional<quint32> length = word(offset);
        const std::optional<quint32> start = word(offset + 4);
        // The length is checked against what remains after the start rather than by adding the
        // two, which could overflow: in a 100-byte catalogue, a string starting at 90 may be at
        // most 10 bytes long.
        if (!length || !start || qsizetype(*start) > m_bytes.size()
            || qsizetype(*length) > m_bytes.size() - qsizetype(*start))
            return std::nullopt;
        return m_bytes.sliced(*start, *length);
    }

private:
    QByteArrayView m_bytes;
    bool m_swapped = false;
};

void appendForms(QStringList &out, const QString &name)
{
    QString rest = name;
    QString modifier;
    // For "pt_BR.UTF-8@euro", the modifier is "@euro" and the codeset is dropped, giving
    // pt_BR@euro, pt@euro, pt_BR and then pt.
    if (const qsizetype at = rest.indexOf(u'@'); at >= 0) {
        modifier = rest.mid(at);
        rest.truncate(at);
    }
    if (const qsizetype dot = rest.indexOf(u'.'); dot >= 0)
        rest.truncate(dot);
    const QString language = rest.section(u'_', 0, 0);
    // A name that starts with '_', '.' or '@' has no language part and adds no forms.
    if (language.isEmpty())
        return;
    QStringList forms;
    if (!modifier.isEmpty())
        forms << rest + modifier << language + modifier;
    forms << rest << language;
    for (const QString &form : std::as_const(forms))
        if (!out.contains(form))
            out.append(form);
}

bool isCLocale(const QString &locale)
{
    return locale.isEmpty() || locale == u"C"_s || locale == u"POSIX"_s || locale.startsWith(u"C."_s);
}

} // namespace

std::optional<QString> translate(QByteArrayView catalogue, QByteArrayView message)
{
    // A catalogue smaller than the 28-byte header, or larger than maximumSize, is not read.
    if (catalogue.size() < kHeaderSize || catalogue.size() > maximumSize)
        return std::nullopt;
    Reader reader(catalogue);
    if (!reader.readMagic())
        return std::nullopt;
    const std::optional<quint32> revision = reader.word(4);
    const std::optional<quint32> count = reader.word(8);
    const std::optional<quint32> originals = reader.word(12);
    const std::optional<quint32> translations = reader.word(16);
    // Major revisions above 1 are a format this reader does not know.
    if (!revision || (*revision >> 16) > 1 || !count || !originals || !translations)
        return std::nullopt;
    // Each entry takes 8 bytes in each table: a count beyond the file is a damaged file.
    if (*count > quint32(catalogue.size() / 8))
        return std::nullopt;
    // Originals are compared byte for byte in table order, and the first equal one decides. An
    // unreadable original entry ends the search with nothing, even if a later entry would match.
    for (quint32 i = 0; i < *count; ++i) {
        const std::optional<QByteArrayView> original
            = reader.string(qsizetype(*originals) + 8 * qsizetype(i));
        if (!original)
            return std::nullopt;
        if (*original != message)
            continue;
        std::optional<QByteArrayView> text = reader.string(qsizetype(*translations) + 8 * qsizetype(i));
        if (!text)
            return std::nullopt;
        // A plural entry holds its forms one after the other: the first is the singular.
        if (const qsizetype end = text->indexOf('\0'); end >= 0)
            text = text->first(end);
        // An empty translation gives nothing, the same as when no entry matches.
        if (text->isEmpty())
            return std::nullopt;
        return QString::fromUtf8(*text);
    }
    return std::nullopt;
}

QStringList languages(const LocaleVariables &variables)
{
    // LC_ALL takes precedence over LC_MESSAGES, which takes precedence over LANG; an empty value
    // counts as unset.
    const QString locale = !variables.lcAll.isEmpty() ? variables.lcAll
        : !variables.lcMessages.isEmpty()             ? variables.lcMessages
                                                      : variables.lang;
    // In the C locale, even LANGUAGE is ignored.
    if (isCLocale(locale))
        return {};
    const QStringList names = variables.language.isEmpty()
        ? QStringList {locale}
        : variables.language.split(u':', Qt::SkipEmptyParts);
    QStringList out;
    for (const QString &name : names) {
        // "C" in the list ends it: gettext keeps the untranslated text from there on.
        if (isCLocale(name))
            break;
        appendForms(out, name);
    }
    return out;
}

} // namespace orvi::GettextCatalog
