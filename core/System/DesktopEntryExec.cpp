/*
 * Reads a desktop file's text down to the program and arguments of its Exec value. execValue finds
 * the key and undoes the string escapes. arguments then splits on unquoted spaces and tabs, undoes
 * quote escapes and drops field codes, so the two escape layers come off in that order.
 */
#include "core/System/DesktopEntryExec.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

namespace {

QString unescapeValue(QStringView value)
{
    QString out;
    for (qsizetype i = 0; i < value.size(); ++i) {
        // A trailing backslash, and escapes other than s, n, t, r and backslash, stay as written,
        // backslash included.
        if (value[i] != u'\\' || i + 1 == value.size()) {
            out += value[i];
            continue;
        }
        const QChar next = value[++i];
        if (next == u's')
            out += u' ';
        else if (next == u'n')
            out += u'\n';
        else if (next == u't')
            out += u'\t';
        else if (next == u'r')
            out += u'\r';
        else if (next == u'\\')
            out += u'\\';
        else
            out += u'\\', out += next;
    }
    return out;
}

// Field codes expand to nothing here: a click opens the application without files or URLs.
std::optional<QString> expandFieldCodes(const QString &argument)
{
    QString out;
    for (qsizetype i = 0; i < argument.size(); ++i) {
        if (argument[i] != u'%' || i + 1 == argument.size()) {
            out += argument[i];
            continue;
        }
        const QChar code = argument[++i];
        if (code == u'%')
            out += u'%';
        else if (argument.size() == 2)
            return std::nullopt; // a lone field code is dropped with its argument
    }
    return out;
}

} // namespace

std::optional<QStringList> DesktopEntryExec::arguments(const QString &exec)
{
    QStringList raw;
    QString current;
    bool inQuotes = false;
    bool started = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        if (inQuotes) {
            if (c == u'"') {
                inQuotes = false;
            } else if (c == u'\\' && i + 1 < exec.size() && QStringView(u"\"`$\\").contains(exec[i + 1])) {
                current += exec[++i];
            } else {
                current += c;
            }
        } else if (c == u'"') {
            // `started` keeps an empty "" as an argument; quoted and bare parts that touch join
            // into one, so a"b c"d gives ab cd.
            inQuotes = true;
            started = true;
        } else if (c == u' ' || c == u'\t') {
            if (started)
                raw.append(current);
            current.clear();
            started = false;
        } else {
            current += c;
            started = true;
        }
    }
    if (inQuotes)
        return std::nullopt;
    if (started)
        raw.append(current);
    QStringList out;
    for (const QString &argument : std::as_const(raw))
        if (const auto expanded = expandFieldCodes(argument))
            out.append(*expanded);
    // An all-blank line or a program written as "" leaves no program.
    if (out.isEmpty() || out.first().isEmpty())
        return std::nullopt;
    return out;
}

std::optional<QString> DesktopEntryExec::execValue(const QString &desktopFile)
{
    bool inEntry = false;
    for (const QString &rawLine : desktopFile.split(u'\n')) {
        const QString line = rawLine.trimmed();
        if (line.startsWith(u'[')) {
            // Each group header switches the search on or off, so only the first Exec inside
            // [Desktop Entry] counts.
            inEntry = line == u"[Desktop Entry]"_s;
            continue;
        }
        if (!inEntry || line.startsWith(u'#'))
            continue;
        const qsizetype eq = line.indexOf(u'=');
        if (eq > 0 && line.first(eq).trimmed() == u"Exec"_s)
            return unescapeValue(QStringView(line).sliced(eq + 1).trimmed());
    }
    return std::nullopt;
}

} // namespace orvi
