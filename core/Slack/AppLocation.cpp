#include "core/Slack/AppLocation.hpp"

#include <QDir>

using namespace Qt::StringLiterals;

namespace orvi {

namespace {

QString standardized(const QString &path, const QString &home)
{
    QString expanded = path;
    if (!home.isEmpty() && (expanded == u"~"_s || expanded.startsWith(u"~/"_s)))
        expanded = home + expanded.mid(1);
    return expanded.isEmpty() ? expanded : QDir::cleanPath(expanded);
}

// A folder of the path (never its last part) named as build folders are: build, _build, build-…,
// cmake-build-….
bool inBuildFolder(const QString &path)
{
    const QStringList parts = path.split(u'/');
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        const QString &part = parts[i];
        if (part == u"build"_s || part == u"_build"_s || part.startsWith(u"build-"_s)
            || part.startsWith(u"cmake-build-"_s))
            return true;
    }
    return false;
}

} // namespace

AppLocation AppLocationClassifier::classify(const QString &bundlePath, const QString &home)
{
    const QString path = standardized(bundlePath, home);
    const QString homePath = standardized(home, home);
    // A build folder is named as one wherever it lies, a checkout under /tmp included.
    if (inBuildFolder(path))
        return AppLocation::buildFolder;
    // The user's own prefix is that also where the home lies in a temporary folder (a guest session's).
    if (!homePath.isEmpty() && homePath != u"/"_s && path.startsWith(homePath + u"/.local/"_s))
        return AppLocation::userPrefix;
    for (const QString &prefix : {u"/tmp/"_s, u"/var/tmp/"_s, u"/dev/shm/"_s})
        if (path.startsWith(prefix))
            return AppLocation::temporary;
    if (path.startsWith(u"/usr/"_s))
        return AppLocation::systemPrefix;
    if (path.startsWith(u"/opt/"_s))
        return AppLocation::optFolder;
    return AppLocation::other;
}

QString AppLocationClassifier::label(AppLocation location)
{
    switch (location) {
    case AppLocation::systemPrefix:
        return u"prefixo do sistema"_s;
    case AppLocation::userPrefix:
        return u"prefixo do usuário (~/.local)"_s;
    case AppLocation::optFolder:
        return u"pasta /opt"_s;
    case AppLocation::buildFolder:
        return u"pasta de build do projeto"_s;
    case AppLocation::temporary:
        return u"local temporário"_s;
    case AppLocation::other:
        break;
    }
    return u"outro local"_s;
}

std::optional<QString> AppLocationClassifier::warning(AppLocation location)
{
    switch (location) {
    case AppLocation::systemPrefix:
    case AppLocation::userPrefix:
    case AppLocation::optFolder:
        return std::nullopt;
    case AppLocation::buildFolder:
        return u"Atenção: este Orvi roda de uma pasta de build, que muda a cada compilação. Instale com "
               u"cmake --install e use a cópia instalada, como "_s
            + stableAppPath + u'.';
    case AppLocation::temporary:
        return u"Atenção: este Orvi roda de um local temporário. Instale-o num caminho fixo, como "_s
            + stableAppPath + u'.';
    case AppLocation::other:
        break;
    }
    return u"Este Orvi não está num prefixo de instalação (~/.local, /usr ou /opt). Para um caminho fixo, use "_s
        + stableAppPath + u'.';
}

} // namespace orvi
