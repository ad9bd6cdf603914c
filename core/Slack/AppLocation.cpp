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

} // namespace

AppLocation AppLocationClassifier::classify(const QString &bundlePath, const QString &home)
{
    const QString path = standardized(bundlePath, home);
    const QString homePath = standardized(home, home);
    if (path.contains(u"/AppTranslocation/"_s))
        return AppLocation::temporary;
    if (path.contains(u"/DerivedData/"_s))
        return AppLocation::derivedData;
    if (path.contains(u"/Build/Products/"_s))
        return AppLocation::buildFolder;
    for (const QString &prefix :
        {u"/private/var/folders/"_s, u"/var/folders/"_s, u"/tmp/"_s, u"/private/tmp/"_s})
        if (path.startsWith(prefix))
            return AppLocation::temporary;
    if (path.startsWith(u"/Applications/"_s))
        return AppLocation::stable;
    if (homePath.isEmpty())
        return AppLocation::other;
    return path.startsWith(homePath + u"/Applications/"_s) ? AppLocation::stable : AppLocation::other;
}

QString AppLocationClassifier::label(AppLocation location)
{
    switch (location) {
    case AppLocation::stable:
        return u"caminho estável"_s;
    case AppLocation::derivedData:
        return u"DerivedData (build do Xcode)"_s;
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
    case AppLocation::stable:
        return std::nullopt;
    case AppLocation::derivedData:
    case AppLocation::buildFolder:
        return u"Atenção: este Orvi roda de uma pasta de build, que muda a cada compilação; o TCC "
               u"(Acessibilidade) amarra a permissão ao caminho/assinatura. Use a cópia em "_s
            + stableAppPath + u'.';
    case AppLocation::temporary:
        return u"Atenção: este Orvi roda de um local temporário (AppTranslocation/tmp). Mova o app para "_s
            + stableAppPath + u" e abra de lá."_s;
    case AppLocation::other:
        break;
    }
    return u"Este Orvi não está em ~/Applications nem em /Applications. Para a permissão ficar estável, use "_s
        + stableAppPath + u'.';
}

} // namespace orvi
