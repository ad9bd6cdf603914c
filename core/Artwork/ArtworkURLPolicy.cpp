#include "core/Artwork/ArtworkURLPolicy.hpp"

#include "core/Text/UserText.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

const QStringList &ArtworkURLPolicy::allowedHostSuffixes()
{
    static const QStringList hosts {u"i.scdn.co"_s, u"mosaic.scdn.co"_s, u"mzstatic.com"_s};
    return hosts;
}

bool ArtworkURLPolicy::allows(const QUrl &url)
{
    if (!url.isValid() || url.scheme().toLower() != u"https"_s)
        return false;
    if (!url.userName().isEmpty() || !url.password().isEmpty() || url.userInfo().contains(u':'))
        return false;
    const QString host = url.host().toLower();
    if (host.isEmpty())
        return false;
    for (const QString &domain : allowedHostSuffixes())
        if (host == domain || host.endsWith(u'.' + domain))
            return true;
    return false;
}

std::optional<QUrl> ArtworkURLPolicy::validate(const QString &raw)
{
    const QString trimmed = raw.trimmed();
    if (trimmed.isEmpty() || UserText::characterCount(trimmed) > maxCharacters)
        return std::nullopt;
    const QUrl url(trimmed, QUrl::StrictMode);
    if (!allows(url))
        return std::nullopt;
    return url;
}

QString ArtworkURLPolicy::hostForDiagnostics(const QString &text)
{
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid())
        return u"?"_s;
    const QString host = url.host(QUrl::PrettyDecoded);
    return host.isEmpty() ? u"?"_s : host;
}

} // namespace orvi
