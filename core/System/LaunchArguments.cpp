/*
 * Reads the --toggle request from a start's arguments and builds the shell-quoted command line a
 * desktop shortcut runs to send it.
 */
#include "core/System/LaunchArguments.hpp"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {
bool isPlainCommandCharacter(QChar c)
{
    // Only ASCII letters, digits and /._+-,:@ count as plain; any other character, non-ASCII ones
    // included, gets the word quoted.
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')
        || QStringView(u"/._+-,:@").contains(c);
}
} // namespace

LaunchRequest LaunchArguments::request(const QList<QByteArray> &arguments)
{
    const QByteArray wanted = toggle.toLatin1();
    // Index 0 is the program's own path and is skipped. --toggle anywhere after it, matched byte
    // for byte, wins.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == wanted)
            return LaunchRequest::toggle;
    }
    return LaunchRequest::open;
}

QString LaunchArguments::shellWord(const QString &word)
{
    // An empty word is quoted too and gives '', so it stays one argument.
    if (!word.isEmpty() && std::ranges::all_of(word, isPlainCommandCharacter))
        return word;
    QString out = u"'"_s;
    for (const QChar c : word)
        out += c == u'\'' ? u"'\\''"_s : QString(c);
    return out + u'\'';
}

QString LaunchArguments::toggleCommand(const QString &program, const QString &programOnPath)
{
    const QString name = program.section(u'/', -1);
    // The bare name is used only when PATH resolves to this very program. A path ending in "/"
    // leaves name empty and keeps the full path.
    const QString word = !name.isEmpty() && programOnPath == program ? name : program;
    return shellWord(word) + u' ' + toggle;
}

} // namespace orvi
