/*
 * Static parts of the adapter runner: the fixed argument and variable lists, the search for the
 * adapter's files, a printable command line, and the child's environment.
 */
#include "app/MediaSources/AdapterRunner.hpp"

#include "core/MediaSources/SystemNowPlayingReport.hpp"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace orvi {

// The perl variables that childEnvironment removes from the child's environment.
const QStringList AdapterRunner::cleanedEnvironment {
    u"PERL5OPT"_s, u"PERL5LIB"_s, u"PERLLIB"_s, u"PERL5DB"_s};
const QStringList AdapterRunner::streamArguments {u"stream"_s, u"--micros"_s, u"--debounce=150"_s};
const QStringList AdapterRunner::getArguments {u"get"_s, u"--micros"_s, u"--no-artwork"_s};

// The directory is joined with '/' to the two fixed file names.
AdapterFiles AdapterFiles::in(const QString &directory)
{
    return {directory, directory + u'/' + AdapterRunner::scriptName,
        directory + u'/' + AdapterRunner::frameworkName};
}

// Every candidate is recorded in searched, the matching one included, with the home folder
// shortened. The first candidate with a script file and a framework directory wins, and reason
// stays empty.
AdapterLocation AdapterRunner::locate(const QStringList &candidates, const QString &home)
{
    AdapterLocation location;
    bool scriptWithoutFramework = false;
    for (const QString &candidate : candidates) {
        location.searched.append(SystemNowPlayingReport::shortPath(candidate, home));
        const AdapterFiles files = AdapterFiles::in(candidate);
        const bool hasScript = QFileInfo(files.script).isFile();
        if (hasScript && QFileInfo(files.framework).isDir()) {
            location.files = files;
            return location;
        }
        scriptWithoutFramework = scriptWithoutFramework || hasScript;
    }
    // If any candidate had the script without the framework, the framework is named as missing;
    // otherwise the whole adapter folder is.
    location.reason = scriptWithoutFramework
        ? u"falta %1 ao lado do script; a instalação do Orvi está incompleta, reinstale o Orvi"_s.arg(
            frameworkName)
        : u"falta a pasta %1 em lib/orvi; a instalação do Orvi está incompleta, reinstale o Orvi"_s.arg(
            folderName);
    return location;
}

// Every word after perl is shortened the same way, the mode arguments included. Words are joined
// with single spaces.
QString AdapterRunner::commandText(const AdapterFiles &files, const QStringList &tail, const QString &home)
{
    QStringList words {SystemNowPlayingReport::shortPath(perl, home),
        SystemNowPlayingReport::shortPath(files.script, home),
        SystemNowPlayingReport::shortPath(files.framework, home)};
    for (const QString &word : tail)
        words.append(SystemNowPlayingReport::shortPath(word, home));
    return words.join(u' ');
}

// Starts from the full environment of this process, so everything except the listed variables is
// passed on.
QProcessEnvironment AdapterRunner::childEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString &name : cleanedEnvironment)
        environment.remove(name);
    return environment;
}

} // namespace orvi
