/*
 * Accepts a link only when strict parsing succeeds, the scheme is https, the authority carries no
 * user information, and the host is an allowed service host or a subdomain of one.
 */
#include "core/Agenda/MeetingLinkValidator.hpp"

#include "core/Agenda/MeetingLinkHosts.hpp"

using namespace Qt::StringLiterals;

namespace orvi::MeetingLinkValidator {

std::optional<QUrl> safeUrl(const QString &link)
{
    const QUrl url(link, QUrl::StrictMode);
    if (link.isEmpty() || !url.isValid() || url.scheme() != u"https"_s)
        return std::nullopt;
    // An "@" in the authority is user information, even an empty one.
    if (!url.userInfo().isEmpty() || url.authority(QUrl::FullyEncoded).contains(u'@'))
        return std::nullopt;
    const QString host = url.host(QUrl::FullyEncoded).toLower();
    if (host.isEmpty())
        return std::nullopt;
    for (const QLatin1StringView allowed : MeetingLinkHosts::allowed) {
        // The character before the suffix must be a dot, so "a.zoom.us" passes and "azoom.us" does
        // not.
        if (host == allowed || (host.endsWith(allowed) && host.at(host.size() - allowed.size() - 1) == u'.'))
            return QUrl::fromEncoded(url.toEncoded(), QUrl::StrictMode);
    }
    return std::nullopt;
}

bool isSafe(const QString &link)
{
    return safeUrl(link).has_value();
}

} // namespace orvi::MeetingLinkValidator
