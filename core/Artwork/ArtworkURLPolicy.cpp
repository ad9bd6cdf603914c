#include "core/Artwork/ArtworkURLPolicy.hpp"

#include "core/Text/UserText.hpp"

using namespace Qt::StringLiterals;

namespace orvi {

namespace {

// The authority's host as it stands in the text: after "scheme://" and any user information, up to
// the port, path, query or fragment; empty when the text has no authority.
QStringView writtenHost(QStringView text)
{
    const qsizetype slashes = text.indexOf(u"://");
    if (slashes < 0)
        return {};
    QStringView authority = text.sliced(slashes + 3);
    for (qsizetype i = 0; i < authority.size(); ++i)
        if (authority[i] == u'/' || authority[i] == u'?' || authority[i] == u'#') {
            authority.truncate(i);
            break;
        }
    if (const qsizetype at = authority.lastIndexOf(u'@'); at >= 0)
        authority = authority.sliced(at + 1);
    if (authority.startsWith(u'[')) {
        const qsizetype close = authority.indexOf(u']');
        return close < 0 ? QStringView() : authority.sliced(1, close - 1);
    }
    if (const qsizetype colon = authority.indexOf(u':'); colon >= 0)
        authority.truncate(colon);
    return authority;
}

} // namespace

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
    if (host.isEmpty())
        return u"?"_s;
    // The parser lower-cases the host: the text itself still has it as the user would recognise it.
    const QStringView written = writtenHost(text);
    return written.compare(host, Qt::CaseInsensitive) == 0 ? written.toString() : host;
}

} // namespace orvi
